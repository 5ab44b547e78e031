// The MS-NRBF writer: byte-exact against the .NET layout, and consistent with
// the reader for whatever graph the reader accepts.
#include "nrbf_fixtures.h"
#include "platform/io/nrbf_dotnet.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/nrbf_writer.h"

#include <gtest/gtest.h>

using namespace engine::nrbf;

namespace {

// Passes graphs through Write and Read in turn and checks that nothing is lost on the way. The
// graphs come from the fixtures, from GraphBuilder, or from fixtures with one byte changed. Only
// the .NET layout is compared with its source bytes; elsewhere the test reads the output back and
// looks at the values, or writes it again and expects the same bytes.
TEST(NrbfWriter, RewritesTheDotNetLayoutByteForByte) {
    auto original = fixtures::DotNetLayout();
    ReadResult r = Read(original);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(Write(*r.graph), original);
}

TEST(NrbfWriter, RareRecordsSurviveARewrite) {
    ReadResult first = Read(fixtures::RareRecords());
    ASSERT_TRUE(first.ok()) << first.error;
    // This output is not held against the fixture's bytes, because untyped members gain a type
    // when written. Its own rewrite is the yardstick instead.
    auto written = Write(*first.graph);
    ReadResult second = Read(written);
    ASSERT_TRUE(second.ok()) << second.error;
    // Untyped members come back typed as Object with the same values; the
    // second rewrite is stable.
    EXPECT_EQ(Write(*second.graph), written);
    const ClassObject* bag = second.graph->Root();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Find("num")->AsInteger(), 42);
    EXPECT_EQ(bag->Find("ch")->bits, 0x20ACu);
    EXPECT_EQ(bag->Find("dec")->decimal, "12.50");
    const ArrayObject* objs = second.graph->FindArray(bag->Find("objs")->ref);
    ASSERT_NE(objs, nullptr);
    EXPECT_EQ(objs->elements.size(), 300u);
    const ArrayObject* grid = second.graph->FindArray(bag->Find("grid")->ref);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->lowerBounds, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(*grid->elements[5].AsInteger(), -6);
}

TEST(NrbfWriter, BuiltListsReadBackWithTheirEntries) {
    GraphBuilder b;
    // The library comes first, since its id goes into the metadata of each class that belongs to
    // it.
    int32_t lib = b.AddLibrary("Lib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // All three Things share this one metadata object, which is what lets the later ones be
    // written with ClassWithId.
    auto item = std::make_shared<ClassMetadata>();
    item->name = "Thing";
    item->libraryId = lib;
    item->members = {PrimitiveMember("v", PrimitiveType::Int32), StringMember("label")};
    std::vector<ObjectId> things;
    // Values follow the order of the metadata's members: v, then label. Each string is added first
    // because the label holds its id.
    for (int i = 0; i < 3; ++i) things.push_back(b.AddClass(item, {Value::Int32(i), Value::Reference(b.AddString("t" + std::to_string(i)))}));
    std::vector<int32_t> numbers = {5, 6, 7, 8, 9};
    ObjectId ints = AddInt32List(b, numbers);
    ObjectId list = AddClassList(b, "Thing", lib, "Lib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", things);
    auto root = std::make_shared<ClassMetadata>();
    root->name = "Holder";
    root->libraryId = lib;
    root->members = {SystemClassMember("ints", Int32ListTypeName()),
                     SystemClassMember("things", GenericListTypeName("Thing", "Lib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null")),
                     SystemClassMember("none", Int32ListTypeName())};
    // The three values match ints, things and none in order, and the null stands for a list that
    // was never set.
    b.SetRoot(b.AddClass(root, {Value::Reference(ints), Value::Reference(list), Value::Null()}));
    auto bytes = Write(b.Finish());

    ReadResult r = Read(bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    const Graph& g = *r.graph;
    std::string error;
    // One view serves all four ReadList calls, so the exact sizes and the final absent list also
    // show that nothing is left over from the call before.
    ListView view;
    ASSERT_TRUE(ReadList(g, *g.Root()->Find("ints"), view, error)) << error;
    ASSERT_EQ(view.items.size(), 5u);
    EXPECT_EQ(view.items[4]->AsInteger(), 9);
    ASSERT_TRUE(ReadList(g, *g.Root()->Find("things"), view, error)) << error;
    ASSERT_EQ(view.items.size(), 3u);
    const ClassObject* third = g.FindClass(view.items[2]->ref);
    ASSERT_NE(third, nullptr);
    std::string label;
    ASSERT_TRUE(GetString(g, *third, "label", label, error));
    EXPECT_EQ(label, "t2");
    // A null list is no error: the call succeeds and reports the absence through present.
    ASSERT_TRUE(ReadList(g, *g.Root()->Find("none"), view, error));
    EXPECT_FALSE(view.present);

    // The later Things were written with ClassWithId: they share the first one's metadata.
    ASSERT_TRUE(ReadList(g, *g.Root()->Find("things"), view, error));
    EXPECT_EQ(g.FindClass(view.items[1]->ref)->metadata, g.FindClass(view.items[0]->ref)->metadata);
    EXPECT_EQ(g.FindClass(view.items[2]->ref)->metadata, g.FindClass(view.items[0]->ref)->metadata);
}

TEST(NrbfWriter, AnyGraphTheReaderAcceptsIsWrittenAndReadBackTheSame) {
    // Single-byte corruptions of both fixtures: whatever still reads must
    // rewrite to a stream that reads back and rewrites identically.
    int accepted = 0;
    for (const auto& original : {fixtures::DotNetLayout(), fixtures::RareRecords()}) {
        for (size_t i = 0; i < original.size(); ++i) {
            for (uint8_t replacement : {uint8_t(0x00), uint8_t(0x01), uint8_t(0x7f), uint8_t(0xff)}) {
                auto bytes = original;
                // Where the byte already had this value the stream is unchanged, and it still
                // counts as accepted.
                bytes[i] = replacement;
                ReadResult r = Read(bytes);
                if (!r.ok()) continue;
                ++accepted;
                auto once = Write(*r.graph);
                ReadResult again = Read(once);
                ASSERT_TRUE(again.ok()) << "byte " << i << " = " << int(replacement) << ": " << again.error;
                // Compared with the first rewrite, not with the changed input, which the writer
                // may lay out differently.
                ASSERT_EQ(Write(*again.graph), once) << "byte " << i;
            }
        }
    }
    // Guards against an empty pass: a reader that refused every changed stream would never reach
    // the checks in the loop.
    EXPECT_GT(accepted, 100);  // most value bytes can change without breaking the stream
}

}  // namespace
