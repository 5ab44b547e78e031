// Hand-written MS-NRBF streams shared by the reader and writer tests.
#pragma once

#include "stream_bytes.h"

#include <string>

namespace fixtures {

inline const std::string kIntListType =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// A stream laid out exactly as .NET's BinaryFormatter lays out this graph:
//   class Root { int a = -7; string s = "hello"; List<int> l = {10, 20} (capacity 4);
//                Item c; string t = s; Item[] arr = {c, null, null, null}; }
//   class Item { float n; Item next; }   c = {1.5, next = {2.5, null}}
// Records: header, BinaryLibrary, ClassWithMembersAndTypes, inline
// BinaryObjectString, forward MemberReferences, a string reference,
// SystemClassWithMembersAndTypes (the list), ClassWithMembersAndTypes with a
// Class-typed member, BinaryArray of Class elements with ObjectNullMultiple256,
// ArraySinglePrimitive, ClassWithId reusing Item's metadata, ObjectNull, MessageEnd.
inline std::vector<uint8_t> DotNetLayout() {
    StreamBytes s;
    s.Header(1);
    s.U8(12).I32(2).Str("Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    s.U8(5).I32(1).Str("Root").I32(6).Str("a").Str("s").Str("l").Str("c").Str("t").Str("arr");
    s.Raw({0, 1, 3, 4, 1, 4});
    s.U8(8).Str(kIntListType).Str("Item").I32(2).Str("Item[]").I32(2);
    s.I32(2);
    s.I32(-7);
    s.U8(6).I32(3).Str("hello");
    s.U8(9).I32(4);
    s.U8(9).I32(5);
    s.U8(9).I32(3);
    s.U8(9).I32(6);
    s.U8(4).I32(4).Str(kIntListType).I32(3).Str("_items").Str("_size").Str("_version");
    s.Raw({7, 0, 0}).Raw({8, 8, 8});
    s.U8(9).I32(7).I32(2).I32(2);
    s.U8(5).I32(5).Str("Item").I32(2).Str("n").Str("next").Raw({0, 4}).U8(11).Str("Item").I32(2).I32(2);
    s.F32(1.5f).U8(9).I32(8);
    s.U8(7).I32(6).U8(0).I32(1).I32(4).U8(4).Str("Item").I32(2);
    s.U8(9).I32(5).U8(13).U8(3);
    s.U8(15).I32(7).I32(4).U8(8).I32(10).I32(20).I32(0).I32(0);
    s.U8(1).I32(8).I32(5).F32(2.5f).U8(10);
    s.U8(11);
    return s.bytes;
}

// The record kinds .NET uses less often, in one stream:
//   ClassWithMembers (no member types: every value is a record) holding
//   MemberPrimitiveTyped Int32, Char and Decimal values; ArraySingleString with
//   a string reused by reference and a null; ArraySingleObject whose first
//   element is a nested SystemClassWithMembers written inline, then an
//   ObjectNullMultiple run; a BinaryArray of shape RectangularOffset (rank 2,
//   lower bounds) of Int16 primitives.
inline std::vector<uint8_t> RareRecords() {
    StreamBytes s;
    s.Header(1);
    s.U8(12).I32(2).Str("Other");
    s.U8(3).I32(1).Str("Bag").I32(6).Str("num").Str("ch").Str("dec").Str("strs").Str("objs").Str("grid").I32(2);
    s.U8(8).U8(8).I32(42);
    s.U8(8).U8(3).Raw({0xE2, 0x82, 0xAC});  // U+20AC
    s.U8(8).U8(5).Str("12.50");
    s.U8(9).I32(3).U8(9).I32(4).U8(9).I32(5);
    s.U8(17).I32(3).I32(3).U8(6).I32(6).Str("x").U8(9).I32(6).U8(10);
    s.U8(16).I32(4).I32(300);
    s.U8(2).I32(7).Str("System.Tuple").I32(1).Str("Item1").U8(8).U8(1).U8(1);
    s.U8(14).I32(299);
    s.U8(7).I32(5).U8(5).I32(2).I32(2).I32(3).I32(1).I32(0).U8(0).U8(7);
    for (int16_t v : {1, -2, 3, -4, 5, -6}) s.I16(v);
    s.U8(11);
    return s.bytes;
}

}  // namespace fixtures
