// How .NET types look inside an MS-NRBF graph: the runtime library's name,
// generic List<T> (members _items, _size, _version), and typed access to
// class members for code that maps its own records to and from a graph.
#pragma once

#include "platform/io/nrbf_graph.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// The runtime library that System types such as List<T> and Int32 live in.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "System.Collections.Generic.List`1[[<element>, <assembly>]]"
std::string GenericListTypeName(std::string_view elementType, std::string_view elementAssembly);
// The List<T> type name of a list of Int32.
std::string Int32ListTypeName();

MemberInfo PrimitiveMember(std::string name, PrimitiveType type);
MemberInfo StringMember(std::string name);
MemberInfo SystemClassMember(std::string name, std::string typeName);

// A List<int> holding exactly the given values (capacity = count).
ObjectId AddInt32List(GraphBuilder& builder, std::span<const int32_t> values);
// A List<T> of class objects of type className from the given library.
ObjectId AddClassList(GraphBuilder& builder, std::string_view className, int32_t libraryId,
                      std::string_view libraryName, std::span<const ObjectId> elements);

// The first _size entries of the List<T> a member refers to. A null member
// reads as absent (present = false). Anything that is not a well-formed list
// is an error.
struct ListView {
    bool present = false;
    std::vector<const Value*> items;
};
bool ReadList(const Graph& graph, const Value& member, ListView& out, std::string& error);

// Typed member access. A member the object does not have leaves `out` as it
// was; a member whose value does not fit the type is an error.
bool GetInt32(const ClassObject& object, std::string_view name, int32_t& out, std::string& error);
bool GetSingle(const ClassObject& object, std::string_view name, float& out, std::string& error);
bool GetBool(const ClassObject& object, std::string_view name, bool& out, std::string& error);
// A string member; null reads as the empty string.
bool GetString(const Graph& graph, const ClassObject& object, std::string_view name, std::string& out,
               std::string& error);

// The same conversions for a single value (a list entry, say).
bool ToInt32(const Value& v, int32_t& out);
bool ToSingle(const Value& v, float& out);

}  // namespace engine::nrbf
