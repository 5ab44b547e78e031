// Writes the fuzzers' seed corpus: the game's own progress and promotion
// files (new, full, migrated shapes), the hand-written test streams, and,
// with --large, the bigger files made by the real writer that are kept in
// fuzz/seeds (a long-played record, a long promotion list, shapes that a
// naive walk of the graph expands without end).
//
//   make_seeds DIR            the small seeds, made afresh on every run
//   make_seeds --large DIR    the large seeds (fuzz/seeds holds their output)
#include "core/progress_codec.h"
#include "platform/io/nrbf_writer.h"
#include "services/promo/promo_codec.h"
#include "tests/core/progress_test_data.h"
#include "tests/platform/io/nrbf_fixtures.h"

#include <fstream>
#include <string>

namespace {

namespace nrbf = engine::nrbf;

void Put(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SmallSeeds(const std::string& dir) {
    Put(dir, "progress-new", EncodeProgress(PlayerDataSerializeable{}));
    Put(dir, "progress-full", EncodeProgress(progress_test::FullRecord()));
    Put(dir, "progress-old", progress_test::SaveWithout(progress_test::FullRecord(), {"StarListMultiPlayer", "LastUnlockedLevelMegaRamp"}));
    PromoDataSrialized promo;
    promo.PromoListList = {{1, "https://example.com/a", false}, {2, "https://example.com/b", true}};
    Put(dir, "promo", EncodePromo(promo));
    Put(dir, "dotnet-layout", fixtures::DotNetLayout());
    Put(dir, "rare-records", fixtures::RareRecords());
}

// A player far past the shipped content: many vehicles, long star lists,
// many environments (about 20 KB).
PlayerDataSerializeable LongPlayedRecord() {
    PlayerDataSerializeable r = progress_test::FullRecord();
    for (int i = 6; i <= 120; ++i) r.CarsList.push_back(progress_test::Car(i, i % 3 == 0));
    for (std::vector<int>* stars : {&r.StarsList, &r.StarListStunt, &r.StarListChallenge, &r.StarListmegaRamp,
                                    &r.StarListMultiPlayer}) {
        for (int i = 0; i < 300; ++i) stars->push_back(i % 4);
    }
    for (int i = 4; i <= 40; ++i) r.envioronmentList.push_back({i, 1000 * i, i % 2 == 0});
    r.CurrentSelectedVehicle = 77;
    return r;
}

nrbf::ArrayObject ObjectArray(std::vector<nrbf::Value> elements) {
    nrbf::ArrayObject a;
    a.kind = nrbf::ArrayKind::SingleObject;
    a.lengths = {static_cast<int32_t>(elements.size())};
    a.elements = std::move(elements);
    return a;
}

// 600 objects each referring to the next (about 8 KB).
std::vector<uint8_t> Chain() {
    nrbf::GraphBuilder b;
    auto link = std::make_shared<nrbf::ClassMetadata>();
    link->name = "Link";
    link->libraryId = b.AddLibrary(std::string(kGameLibrary));
    nrbf::MemberInfo next;
    next.name = "next";
    next.type = nrbf::BinaryType::Object;
    link->members = {next};
    nrbf::Value v = nrbf::Value::Null();
    for (int i = 0; i < 600; ++i) v = nrbf::Value::Reference(b.AddClass(link, {v}));
    b.SetRoot(v.ref);
    return nrbf::Write(b.Finish());
}

// 30 levels of arrays of two references to the array below, plus strings
// shared from many places.
std::vector<uint8_t> SharedArrays() {
    nrbf::GraphBuilder b;
    nrbf::ObjectId shortText = b.AddString("bottom");
    nrbf::ObjectId longText = b.AddString(std::string(200, 'w'));
    nrbf::ObjectId below =
        b.AddArray(ObjectArray({nrbf::Value::Reference(shortText), nrbf::Value::Reference(longText),
                                nrbf::Value::Reference(shortText), nrbf::Value::Reference(longText)}));
    for (int i = 0; i < 30; ++i) below = b.AddArray(ObjectArray({nrbf::Value::Reference(below), nrbf::Value::Reference(below)}));
    b.SetRoot(below);
    return nrbf::Write(b.Finish());
}

void LargeSeeds(const std::string& dir) {
    Put(dir, "progress-long-played", EncodeProgress(LongPlayedRecord()));
    PromoDataSrialized promo;
    for (int i = 1; i <= 150; ++i)
        promo.PromoListList.push_back({i, "https://play.example.com/store/apps/details?id=com.example.game" + std::to_string(i), i % 5 == 0});
    Put(dir, "promo-long", EncodePromo(promo));
    Put(dir, "graph-chain", Chain());
    Put(dir, "graph-shared-arrays", SharedArrays());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        SmallSeeds(argv[1]);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--large") {
        LargeSeeds(argv[2]);
        return 0;
    }
    return 2;
}
