// The MS-NRBF reader on hand-written streams: every record kind the game's
// files can contain, and malformed input of each kind giving a clear error.
#include "nrbf_fixtures.h"
#include "platform/io/nrbf_dotnet.h"
#include "platform/io/nrbf_reader.h"

#include <gtest/gtest.h>

using namespace engine::nrbf;

namespace {

// Runs streams through Read and checks either the graph that comes back or the text of the error.
// The tests of good streams start at the root object, fetch values by member name and follow each
// reference id with FindClass, FindArray or FindString. The tests of bad streams take their rows
// from BadStreams, and the last few push one limit at a time. The lookup helper here records a
// failure for an absent member and hands back a shared empty value, so the calling test goes on
// without touching a null pointer.
const Value& Member(const ClassObject& o, const char* name) {
    const Value* v = o.Find(name);
    EXPECT_NE(v, nullptr) << name;
    static const Value none;
    return v ? *v : none;
}

TEST(NrbfReader, ReadsTheDotNetLayoutOfClassesListsArraysAndStrings) {
    ReadResult r = Read(fixtures::DotNetLayout());
    // Stops the test on failure, because the graph is dereferenced right after.
    ASSERT_TRUE(r.ok()) << r.error << " at " << r.errorOffset;
    const Graph& g = *r.graph;
    ASSERT_EQ(g.libraries.size(), 1u);
    EXPECT_EQ(g.libraries.at(2), "Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");

    const ClassObject* root = g.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Root");
    EXPECT_FALSE(root->metadata->isSystem);
    // AsInteger gives an optional result. Comparing it whole makes a missing number fail the check
    // instead of being dereferenced.
    EXPECT_EQ(Member(*root, "a").AsInteger(), -7);

    // s is written inline, t refers back to the same string object.
    const Value& s = Member(*root, "s");
    ASSERT_TRUE(s.IsReference());
    EXPECT_EQ(g.FindString(s.ref)->value, "hello");
    EXPECT_EQ(Member(*root, "t"), s);

    // The list: first _size entries of a longer _items array.
    ListView list;
    std::string error;
    ASSERT_TRUE(ReadList(g, Member(*root, "l"), list, error)) << error;
    ASSERT_TRUE(list.present);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0]->AsInteger(), 10);
    EXPECT_EQ(list.items[1]->AsInteger(), 20);
    EXPECT_EQ(g.FindClass(Member(*root, "l").ref)->Name(), fixtures::kIntListType);
    EXPECT_TRUE(g.FindClass(Member(*root, "l").ref)->metadata->isSystem);

    // c refers forward to an Item whose next was written with ClassWithId.
    const ClassObject* c = g.FindClass(Member(*root, "c").ref);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Member(*c, "n").AsFloating(), 1.5);
    const ClassObject* next = g.FindClass(Member(*c, "next").ref);
    ASSERT_NE(next, nullptr);
    // Compares pointers, not contents: an object written with ClassWithId names an earlier object,
    // whose metadata it must share.
    EXPECT_EQ(next->metadata, c->metadata);
    EXPECT_EQ(Member(*next, "n").AsFloating(), 2.5);
    EXPECT_TRUE(Member(*next, "next").IsNull());

    // The Item[] array: one reference, then a run of three nulls.
    const ArrayObject* arr = g.FindArray(Member(*root, "arr").ref);
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(arr->kind, ArrayKind::General);
    EXPECT_EQ(arr->element.type, BinaryType::Class);
    EXPECT_EQ(arr->element.typeName, "Item");
    // The null run is spread out to one slot per null, so 1 reference + 3 nulls give 4 elements.
    ASSERT_EQ(arr->elements.size(), 4u);
    EXPECT_EQ(arr->elements[0], Member(*root, "c"));
    EXPECT_TRUE(arr->elements[1].IsNull() && arr->elements[2].IsNull() && arr->elements[3].IsNull());
}

TEST(NrbfReader, ReadsUntypedMembersNestedRecordsNullRunsAndGeneralArrays) {
    ReadResult r = Read(fixtures::RareRecords());
    ASSERT_TRUE(r.ok()) << r.error << " at " << r.errorOffset;
    const Graph& g = *r.graph;
    const ClassObject* bag = g.Root();
    ASSERT_NE(bag, nullptr);
    // The class record carries no member types, so the types checked below have to come from the
    // records of the values themselves.
    EXPECT_FALSE(bag->metadata->hasMemberTypes);
    EXPECT_EQ(g.libraries.at(bag->metadata->libraryId), "Other");

    const Value& num = Member(*bag, "num");
    EXPECT_EQ(num.type, PrimitiveType::Int32);
    EXPECT_EQ(num.AsInteger(), 42);
    EXPECT_EQ(Member(*bag, "ch").type, PrimitiveType::Char);
    // A char is kept as its decoded code, not as the three UTF-8 bytes (e2 82 ac) that spell
    // 0x20AC in the stream.
    EXPECT_EQ(Member(*bag, "ch").bits, 0x20ACu);
    // Decimals stay text, which keeps the trailing zero that a conversion to a number would lose.
    EXPECT_EQ(Member(*bag, "dec").decimal, "12.50");

    const ArrayObject* strs = g.FindArray(Member(*bag, "strs").ref);
    ASSERT_NE(strs, nullptr);
    EXPECT_EQ(strs->kind, ArrayKind::SingleString);
    ASSERT_EQ(strs->elements.size(), 3u);
    EXPECT_EQ(g.FindString(strs->elements[0].ref)->value, "x");
    EXPECT_EQ(strs->elements[1], strs->elements[0]);
    EXPECT_TRUE(strs->elements[2].IsNull());

    const ArrayObject* objs = g.FindArray(Member(*bag, "objs").ref);
    ASSERT_NE(objs, nullptr);
    EXPECT_EQ(objs->kind, ArrayKind::SingleObject);
    // One tuple and 299 nulls. A run with a one-byte count covers at most 255 slots, so no single
    // short run could fill the rest.
    ASSERT_EQ(objs->elements.size(), 300u);
    const ClassObject* tuple = g.FindClass(objs->elements[0].ref);
    ASSERT_NE(tuple, nullptr);
    EXPECT_TRUE(tuple->metadata->isSystem);
    EXPECT_EQ(Member(*tuple, "Item1").AsBool(), true);
    for (size_t i = 1; i < 300; ++i) ASSERT_TRUE(objs->elements[i].IsNull()) << i;

    const ArrayObject* grid = g.FindArray(Member(*bag, "grid").ref);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->shape, BinaryArrayType::RectangularOffset);
    // The first index runs from 1 to 2 and the second from 0 to 2. The 2 * 3 = 6 cells lie in one
    // flat vector, whatever the rank.
    EXPECT_EQ(grid->lengths, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(grid->lowerBounds, (std::vector<int32_t>{1, 0}));
    std::vector<int64_t> cells;
    for (const auto& v : grid->elements) cells.push_back(*v.AsInteger());
    EXPECT_EQ(cells, (std::vector<int64_t>{1, -2, 3, -4, 5, -6}));
}

TEST(NrbfReader, IgnoresBytesAfterMessageEnd) {
    auto bytes = fixtures::DotNetLayout();
    bytes.push_back(0x42);
    EXPECT_TRUE(Read(bytes).ok());
}

TEST(NrbfReader, EveryTruncationIsAnErrorNotACrash) {
    for (const auto& full : {fixtures::DotNetLayout(), fixtures::RareRecords()}) {
        for (size_t n = 0; n < full.size(); ++n) {
            // The prefix gets a vector of its own, so a read past the cut cannot quietly find the
            // rest of the stream behind it.
            std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            ReadResult r = Read(cut);
            ASSERT_FALSE(r.ok()) << "prefix of " << n << " bytes";
            ASSERT_FALSE(r.error.empty());
            // An offset equal to n is allowed: that is where the first missing byte would have
            // been.
            ASSERT_LE(r.errorOffset, n);
        }
    }
}

// One row of the malformed table. The label only names the row in failure output, and the error is
// matched as a substring, so messages may carry more detail around it.
struct BadStream {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;  // a fragment of the expected message
};

// Names object 1 as the root, so rows that define an object with id 1 do not also fail for lack of
// a root.
StreamBytes H() { return StreamBytes().Header(1); }

std::vector<BadStream> BadStreams() {
    std::vector<BadStream> cases;
    // The chained calls return a reference to a temporary. Taking the stream by value copies it
    // while that temporary still lives.
    auto add = [&](const char* what, StreamBytes s, const char* error) { cases.push_back({what, s.bytes, error}); };
    add("empty", StreamBytes(), "empty stream");
    add("no header", StreamBytes().U8(11), "does not start with a header");
    add("version 2", StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11), "unsupported format version");
    add("no MessageEnd", H(), "before the MessageEnd");
    add("unknown record", H().U8(0x20), "unexpected record type 32");
    add("method call", H().U8(21), "unexpected record type 21");
    add("root not present", StreamBytes().Header(5).U8(6).I32(1).Str("x").U8(11), "root object id 5");
    add("negative array length", H().U8(15).I32(1).I32(-1).U8(8).U8(11), "negative array length");
    add("array longer than the limit", H().U8(15).I32(1).I32(0x7fffffff).U8(8).U8(11), "too long");
    // A thousand four-byte values need 4000 bytes and only five follow, so the length alone shows
    // the fault.
    add("array past the end", H().U8(15).I32(1).I32(1000).U8(8).I32(1).U8(11), "runs past the end");
    // Here the length cannot be weighed against the bytes left, since a short null run may fill
    // many slots. The error comes only when the elements run out.
    add("object array past the end", H().U8(16).I32(1).I32(1000).U8(10), "stream ends inside an object");
    add("bad primitive code", H().U8(15).I32(1).I32(1).U8(18).U8(11), "bad primitive type code 18");
    add("string past the end", H().U8(6).I32(1).U8(100).Raw({'a', 'b'}), "runs past the end");
    // Four groups of seven set bits and a last 0x0f make 0xffffffff, more than a signed 32-bit
    // length can hold.
    add("string length overflow", H().U8(6).I32(1).Raw({0xff, 0xff, 0xff, 0xff, 0x0f}), "string length out of range");
    // The fifth byte, 0x81, still has its continuation bit set, but a 32-bit length fits in five
    // groups.
    add("six-byte string length", H().U8(6).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x81, 0x00}),
        "string length out of range");
    add("unknown metadata id", H().U8(1).I32(1).I32(99).U8(11), "unknown metadata id 99");
    // References may point forward, so an unknown id is no fault when it is met, only once the
    // stream has ended without defining it.
    add("reference to nothing",
        H().U8(4).I32(1).Str("S").I32(1).Str("m").U8(2).U8(9).I32(99).U8(11), "missing object id 99");
    add("duplicate object id", H().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11), "used twice");
    add("duplicate library id", H().U8(12).I32(2).Str("a").U8(12).I32(2).Str("b").U8(11), "library id 2 used twice");
    add("missing library", H().U8(5).I32(1).Str("C").I32(0).I32(9).U8(11), "missing library id 9");
    add("null run past the array end", H().U8(16).I32(1).I32(2).U8(13).U8(5).U8(11), "null run goes past");
    add("null run as a member", H().U8(4).I32(1).Str("S").I32(1).Str("m").U8(2).U8(13).U8(2).U8(11),
        "outside an array");
    add("huge member count", H().U8(2).I32(1).Str("S").I32(0x10000000).U8(11), "too many members");
    add("bad member type", H().U8(4).I32(1).Str("S").I32(1).Str("m").U8(9).U8(11), "bad member type code 9");
    add("rank 0", H().U8(7).I32(1).U8(0).I32(0).U8(11), "bad array rank 0");
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and would pass for an empty array.
    add("lengths overflow", H().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(0).U8(8).U8(11),
        "too many elements");
    add("bad array shape", H().U8(7).I32(1).U8(6).I32(1).I32(1).U8(11), "bad array shape code 6");
    add("bad UTF-8 char", H().U8(4).I32(1).Str("S").I32(1).Str("c").U8(0).U8(3).U8(0xff).U8(11), "bad UTF-8");
    add("typed String primitive", H().U8(4).I32(1).Str("S").I32(1).Str("m").U8(2).U8(8).U8(18).U8(11),
        "bad primitive type code 18");
    return cases;
}

TEST(NrbfReader, MalformedStreamsGiveAClearError) {
    for (const auto& c : BadStreams()) {
        ReadResult r = Read(c.bytes);
        // These checks do not stop the loop, so one bad row does not hide the results of the rows
        // after it.
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": got \"" << r.error << "\"";
    }
}

TEST(NrbfReader, DeepNestingStopsAtTheDepthLimit) {
    StreamBytes s = H();
    for (int i = 0; i < 200; ++i) s.U8(16).I32(i + 1).I32(1);  // each array's only element is the next array
    // A null fills the innermost array and MessageEnd follows, so the stream is complete and only
    // its depth can make it fail.
    s.U8(10);
    s.U8(11);
    ReadResult r = Read(s.bytes);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("nested too deeply"), std::string::npos) << r.error;
}

TEST(NrbfReader, NullRunsCannotInflateTheGraphPastTheCellBudget) {
    // Five bytes of ObjectNullMultiple ask for a million slots.
    StreamBytes s = H();
    s.U8(16).I32(1).I32(1000000).U8(14).I32(1000000).U8(11);
    ReadResult r = Read(s.bytes);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("more values than the limit"), std::string::npos) << r.error;

    // The same bytes pass with a larger budget, which shows that the refusal came from the limit
    // and not from the form of the stream.
    ReadLimits roomy;
    roomy.maxTotalCells = 2000000;
    EXPECT_TRUE(Read(s.bytes, roomy).ok());
}

TEST(NrbfReader, OversizedInputIsRefusedBeforeParsing) {
    ReadLimits small;
    // Less than the 17 bytes of the stream header alone (one type byte and four 32-bit numbers).
    small.maxInputBytes = 16;
    ReadResult r = Read(fixtures::DotNetLayout(), small);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("larger than the limit"), std::string::npos);
}

}  // namespace
