// The progress record in the save-file format: round trips, members missing
// or extra, and files that are not a progress record.
#include "core/progress_codec.h"
#include "platform/io/nrbf_dotnet.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/nrbf_writer.h"
#include "progress_test_data.h"

#include <gtest/gtest.h>

namespace nrbf = engine::nrbf;
using progress_test::FullRecord;
using progress_test::SaveWithout;

namespace {

// Pins how the progress record maps to its save-file stream, in both directions. Whole records go
// through EncodeProgress and DecodeProgress, while other tests parse the bytes into a graph with
// nrbf::Read, inspect it or change its root, and write it back for DecodeProgress to load. In such
// a change the member descriptions and the values run in parallel, so both have to be altered at
// the same index. A successful decode replaces the target as a whole, and a failed one leaves it
// untouched.
TEST(ProgressCodec, FullRecordRoundTripsAndReencodesByteForByte) {
    PlayerDataSerializeable record = FullRecord();
    auto bytes = EncodeProgress(record);
    PlayerDataSerializeable loaded;
    loaded.CarsList.push_back(PlayerCar{});  // decoding replaces, never appends
    std::string error;
    ASSERT_TRUE(DecodeProgress(bytes, loaded, error)) << error;
    EXPECT_EQ(loaded, record);
    EXPECT_EQ(EncodeProgress(loaded), bytes);
}

TEST(ProgressCodec, FileHasTheLayoutADotNetReaderExpects) {
    auto bytes = EncodeProgress(FullRecord());
    nrbf::ReadResult read = nrbf::Read(bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    // Refers into read, which has to stay alive for as long as the graph is used.
    const nrbf::Graph& g = *read.graph;
    ASSERT_EQ(g.libraries.size(), 1u);
    EXPECT_EQ(g.libraries.begin()->second, kGameLibrary);
    const nrbf::ClassObject* root = g.Root();
    EXPECT_EQ(root->Name(), "PlayerDataSerializeable");
    // Order is part of the layout as well as the count: PlayerGold is at index 0 and BestTime at
    // 31, the last of 32.
    ASSERT_EQ(root->metadata->members.size(), 32u);
    EXPECT_EQ(root->metadata->members[0].name, "PlayerGold");
    EXPECT_EQ(root->metadata->members[31].name, "BestTime");
    EXPECT_EQ(root->metadata->members[31].primitive, nrbf::PrimitiveType::Single);
    EXPECT_EQ(root->metadata->members[15].primitive, nrbf::PrimitiveType::Boolean);  // isSoundOn
    const auto& cars = root->metadata->members[4];
    EXPECT_EQ(cars.type, nrbf::BinaryType::SystemClass);
    EXPECT_EQ(cars.typeName, "System.Collections.Generic.List`1[[PlayerCar, Assembly-CSharp, Version=0.0.0.0, "
                             "Culture=neutral, PublicKeyToken=null]]");
    // The root does not hold the list itself but a reference to it, which is looked up in the
    // graph. The vehicle array inside the list is reached the same way through _items.
    const nrbf::ClassObject* list = g.FindClass(root->Find("CarsList")->ref);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->metadata->isSystem);
    ASSERT_EQ(list->metadata->members.size(), 3u);
    EXPECT_EQ(list->metadata->members[0].name, "_items");
    EXPECT_EQ(list->metadata->members[0].typeName, "PlayerCar[]");
    EXPECT_EQ(list->metadata->members[1].name, "_size");
    EXPECT_EQ(list->metadata->members[2].name, "_version");
    const nrbf::ClassObject* car = g.FindClass(g.FindArray(list->Find("_items")->ref)->elements[0].ref);
    std::vector<std::string> carMembers;
    for (const auto& m : car->metadata->members) carMembers.push_back(m.name);
    // Comparing whole vectors fixes the order of the names too, not just their presence.
    EXPECT_EQ(carMembers, (std::vector<std::string>{"ID", "UnlockPrice", "UpgradePrice", "UpgradeLevel", "Speed",
                                                    "Acceleration", "Control", "N2O", "isLocked", "isFullyUpgraded",
                                                    "brake", "SpeedLevel", "handlingLevel", "brakinglevel",
                                                    "WheelIndex", "SelectedColor"}));
}

TEST(ProgressCodec, MissingMembersLoadAsZeroNotAsConstructorDefaults) {
    auto bytes = SaveWithout(FullRecord(), {"PlayerGold", "isSoundOn", "BestTime", "StarListStunt", "CarsList"});
    // A new record starts with its constructor's defaults, so any of them left standing after the
    // decode would show up below.
    PlayerDataSerializeable loaded;
    std::string error;
    ASSERT_TRUE(DecodeProgress(bytes, loaded, error)) << error;
    EXPECT_EQ(loaded.PlayerGold, 0);
    EXPECT_FALSE(loaded.isSoundOn);
    EXPECT_EQ(loaded.BestTime, 0.0f);
    EXPECT_TRUE(loaded.StarListStunt.empty());
    EXPECT_TRUE(loaded.CarsList.empty());
    // Members next to the removed ones still get their own values, so a gap in the file does not
    // shift the rest.
    EXPECT_EQ(loaded.PlayerCash, 56789);
    EXPECT_EQ(loaded.StarsList.size(), 25u);
}

TEST(ProgressCodec, MembersTheRecordDoesNotDeclareAreIgnored) {
    nrbf::ReadResult read = nrbf::Read(EncodeProgress(FullRecord()));
    nrbf::Graph& g = *read.graph;
    auto& root = std::get<nrbf::ClassObject>(g.FindMutable(g.rootId)->body);
    // A copy is changed and then swapped in, since metadata is held through a shared pointer and
    // may have other holders.
    auto meta = std::make_shared<nrbf::ClassMetadata>(*root.metadata);
    // Inserted at index 2, it moves every later member up by one, so the decode succeeds only if
    // it matches by name and not by position.
    meta->members.insert(meta->members.begin() + 2, nrbf::PrimitiveMember("FutureField", nrbf::PrimitiveType::Int64));
    root.values.insert(root.values.begin() + 2, nrbf::Value::Primitive(nrbf::PrimitiveType::Int64, 99));
    meta->members.push_back(nrbf::StringMember("Nickname"));
    root.values.push_back(nrbf::Value::Null());
    // Assigned after both inserts, so the root gets the new descriptions and the matching values
    // together.
    root.metadata = meta;
    PlayerDataSerializeable loaded;
    std::string error;
    ASSERT_TRUE(DecodeProgress(nrbf::Write(g), loaded, error)) << error;
    EXPECT_EQ(loaded, FullRecord());
}

// Bytes of a stream whose root is some other class.
std::vector<uint8_t> OtherRoot() {
    nrbf::GraphBuilder b;
    int32_t lib = b.AddLibrary(std::string(kGameLibrary));
    auto meta = std::make_shared<nrbf::ClassMetadata>();
    meta->name = "PromoDataSrialized";
    meta->libraryId = lib;
    // The single member has a name and type that a progress record also has, so the class name is
    // what must cause the rejection.
    meta->members = {nrbf::PrimitiveMember("PlayerGold", nrbf::PrimitiveType::Int32)};
    b.SetRoot(b.AddClass(meta, {nrbf::Value::Int32(5)}));
    return nrbf::Write(b.Finish());
}

// The full record with one root member's value replaced.
std::vector<uint8_t> WithMember(const char* name, nrbf::MemberInfo info, nrbf::Value value) {
    nrbf::ReadResult read = nrbf::Read(EncodeProgress(FullRecord()));
    nrbf::Graph& g = *read.graph;
    auto& root = std::get<nrbf::ClassObject>(g.FindMutable(g.rootId)->body);
    auto meta = std::make_shared<nrbf::ClassMetadata>(*root.metadata);
    // The name has to be an existing member of the root, as the index is used below without a
    // further check.
    int i = meta->IndexOf(name);
    // Overwrites whatever name the caller put into info, which is why the cases below can pass an
    // empty one.
    info.name = name;
    meta->members[static_cast<size_t>(i)] = info;
    root.values[static_cast<size_t>(i)] = value;
    root.metadata = meta;
    return nrbf::Write(g);
}

TEST(ProgressCodec, StreamsThatAreNotAProgressRecordAreRejected) {
    auto good = EncodeProgress(FullRecord());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The third field is a fragment expected in the error text. The type cases name the member, so
    // the message has to say where the mismatch lies.
    const Case cases[] = {
        {"garbage", {0xde, 0xad, 0xbe, 0xef}, "header"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "byte"},
        {"another root class", OtherRoot(), "not a PlayerDataSerializeable"},
        {"gold as a string", WithMember("PlayerGold", nrbf::StringMember(""), nrbf::Value::Null()), "PlayerGold is not an Int32"},
        {"sound as an int", WithMember("isSoundOn", nrbf::PrimitiveMember("", nrbf::PrimitiveType::Int32), nrbf::Value::Int32(1)),
         "isSoundOn is not a Boolean"},
        {"star list is an int", WithMember("StarsList", nrbf::PrimitiveMember("", nrbf::PrimitiveType::Int32), nrbf::Value::Int32(1)),
         "StarsList"},
    };
    for (const auto& c : cases) {
        // Starts out full rather than new, so a decode that filled some members before failing
        // would be noticed.
        PlayerDataSerializeable untouched = FullRecord();
        std::string error;
        EXPECT_FALSE(DecodeProgress(c.bytes, untouched, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(untouched, FullRecord()) << c.what;
    }
}

}  // namespace
