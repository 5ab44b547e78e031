// savetool on real files: JSON for a progress and a promotion file, a clear
// failure and exit status for anything else, and hostile files (long chains
// of references, shared arrays that expand exponentially, cycles, output far
// past the cap) printed in bounded space as valid JSON.
#include "core/progress_codec.h"
#include "platform/io/nrbf_dotnet.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/nrbf_writer.h"
#include "services/promo/promo_codec.h"
#include "tests/core/progress_test_data.h"
#include "tests/platform/io/temp_folder.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun Savetool(const TempFolder& dir, const std::string& args) {
    std::string cmd = "'" SAVETOOL_PATH "' " + args + " >'" + dir.File("out") + "' 2>'" + dir.File("err") + "'";
    int raw = std::system(cmd.c_str());
    auto out = TempFolder::ReadBytes(dir.File("out"));
    auto err = TempFolder::ReadBytes(dir.File("err"));
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {out.begin(), out.end()}, {err.begin(), err.end()}};
}

TEST(Savetool, PrintsAProgressFileAsJson) {
    TempFolder dir;
    TempFolder::WriteBytes(dir.File("GameState.Gd"), EncodeProgress(progress_test::FullRecord()));
    ToolRun r = Savetool(dir, "'" + dir.File("GameState.Gd") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["$class"], "PlayerDataSerializeable");
    EXPECT_EQ(j["PlayerGold"], 1234);
    EXPECT_EQ(j["isSoundOn"], false);
    EXPECT_EQ(j["BestTime"], 61.5);
    EXPECT_EQ(j["StarsList"].size(), 25u);
    ASSERT_EQ(j["CarsList"].size(), 5u);
    EXPECT_EQ(j["CarsList"][1]["UnlockPrice"], 2000);
    EXPECT_EQ(j["envioronmentList"][2]["isLocked"], true);
}

TEST(Savetool, PrintsAPromotionFileAsJson) {
    TempFolder dir;
    PromoDataSrialized s;
    s.PromoListList = {{3, "https://example.com/x", true}};
    TempFolder::WriteBytes(dir.File("Promodata.Gd"), EncodePromo(s));
    ToolRun r = Savetool(dir, "'" + dir.File("Promodata.Gd") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["PromoListList"].size(), 1u);
    EXPECT_EQ(j["PromoListList"][0]["gameLink"], "https://example.com/x");
}

TEST(Savetool, BadFilesExitNonZeroWithTheReason) {
    TempFolder dir;
    auto good = EncodeProgress(progress_test::FullRecord());
    TempFolder::WriteBytes(dir.File("cut"), std::vector<uint8_t>(good.begin(), good.begin() + 100));
    TempFolder::WriteBytes(dir.File("text"), {'h', 'e', 'l', 'l', 'o'});
    ASSERT_EQ(::mkfifo(dir.File("GameState.Gd").c_str(), 0644), 0);  // must not wait for a writer
    struct Case {
        std::string args;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {"'" + dir.File("cut") + "'", 1, "byte "},
        {"'" + dir.File("text") + "'", 1, "header"},
        {"'" + dir.File("missing") + "'", 1, "no such file"},
        {"'" + dir.path() + "'", 1, "not a regular file"},
        {"'" + dir.File("GameState.Gd") + "'", 1, "not a regular file"},
        {"", 2, "usage"},
    };
    for (const auto& c : cases) {
        ToolRun r = Savetool(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

// ---- hostile files -------------------------------------------------------------

namespace nrbf = engine::nrbf;

nrbf::MemberInfo ObjectMember(std::string name, nrbf::BinaryType type = nrbf::BinaryType::Object) {
    nrbf::MemberInfo m;
    m.name = std::move(name);
    m.type = type;
    return m;
}

std::shared_ptr<nrbf::ClassMetadata> ClassOf(std::string name, int32_t library, std::vector<std::string> members) {
    auto m = std::make_shared<nrbf::ClassMetadata>();
    m->name = std::move(name);
    m->libraryId = library;
    for (auto& member : members) m->members.push_back(ObjectMember(std::move(member)));
    return m;
}

nrbf::ArrayObject ObjectArray(std::vector<nrbf::Value> elements) {
    nrbf::ArrayObject a;
    a.kind = nrbf::ArrayKind::SingleObject;
    a.lengths = {static_cast<int32_t>(elements.size())};
    a.elements = std::move(elements);
    return a;
}

// Link objects, each referring to the next by id: `length` of them, the root first.
std::vector<uint8_t> Chain(int length) {
    nrbf::GraphBuilder b;
    auto link = ClassOf("Link", b.AddLibrary("Hostile"), {"next"});
    nrbf::Value next = nrbf::Value::Null();
    for (int i = 0; i < length; ++i) next = nrbf::Value::Reference(b.AddClass(link, {next}));
    b.SetRoot(next.ref);
    return nrbf::Write(b.Finish());
}

// Arrays of `width` references to the array below, `levels` deep: printed
// naively the bottom array appears width^levels times.
std::vector<uint8_t> SharedArrays(int levels, int width) {
    nrbf::GraphBuilder b;
    nrbf::ObjectId below = b.AddString("bottom");
    for (int i = 0; i < levels; ++i) below = b.AddArray(ObjectArray(std::vector(width, nrbf::Value::Reference(below))));
    b.SetRoot(below);
    return nrbf::Write(b.Finish());
}

// Generic lists whose _items is one shared array, each level's array holding
// the lists of the level below.
std::vector<uint8_t> SharedListItems(int levels) {
    nrbf::GraphBuilder b;
    auto list = std::make_shared<nrbf::ClassMetadata>();
    list->name = nrbf::GenericListTypeName("System.Object", nrbf::kCoreLibrary);
    list->isSystem = true;
    list->members = {ObjectMember("_items", nrbf::BinaryType::ObjectArray), nrbf::PrimitiveMember("_size", nrbf::PrimitiveType::Int32),
                     nrbf::PrimitiveMember("_version", nrbf::PrimitiveType::Int32)};
    nrbf::ObjectId below = b.AddString("bottom");
    for (int i = 0; i < levels; ++i) {
        nrbf::ObjectId items = b.AddArray(ObjectArray(std::vector(4, nrbf::Value::Reference(below))));
        std::vector<nrbf::Value> lists;
        for (int k = 0; k < 4; ++k)
            lists.push_back(nrbf::Value::Reference(
                b.AddClass(list, {nrbf::Value::Reference(items), nrbf::Value::Int32(4), nrbf::Value::Int32(4)})));
        below = b.AddArray(ObjectArray(std::move(lists)));
    }
    b.SetRoot(below);
    return nrbf::Write(b.Finish());
}

// A class whose members are named like the print's own keys, one name twice.
std::vector<uint8_t> OddNames() {
    nrbf::GraphBuilder b;
    auto c = ClassOf("Odd", b.AddLibrary("Hostile"), {"$id", "$ref", "$$class", "x", "x"});
    nrbf::ObjectId text = b.AddString("not an id");
    b.SetRoot(b.AddClass(c, {nrbf::Value::Reference(text), nrbf::Value::Int32(5), nrbf::Value::Null(),
                             nrbf::Value::Int32(1), nrbf::Value::Int32(2)}));
    return nrbf::Write(b.Finish());
}

// Two objects that refer to each other and to themselves.
std::vector<uint8_t> Cycle() {
    nrbf::GraphBuilder b;
    auto node = ClassOf("Node", b.AddLibrary("Hostile"), {"self", "other"});
    // Ids are handed out in order: the first node is 2 (after the library), the second 3.
    nrbf::ObjectId first = b.AddClass(node, {nrbf::Value::Reference(2), nrbf::Value::Reference(3)});
    b.AddClass(node, {nrbf::Value::Reference(3), nrbf::Value::Reference(first)});
    b.SetRoot(first);
    return nrbf::Write(b.Finish());
}

// 200,000 references to one short string in an array 28 arrays deep: about a
// megabyte of file that is honestly over 8 MiB of indented JSON.
std::vector<uint8_t> ManyRepeatedStrings() {
    nrbf::GraphBuilder b;
    nrbf::ObjectId s = b.AddString("x");
    nrbf::ObjectId below = b.AddArray(ObjectArray(std::vector(200000, nrbf::Value::Reference(s))));
    for (int i = 0; i < 27; ++i) below = b.AddArray(ObjectArray({nrbf::Value::Reference(below)}));
    b.SetRoot(below);
    return nrbf::Write(b.Finish());
}

// The game's own progress file with the chain hung on a member the record
// does not declare, so the tool takes it as a progress file (no --any).
std::vector<uint8_t> ProgressWithChain(int length) {
    nrbf::ReadResult read = nrbf::Read(EncodeProgress(progress_test::FullRecord()));
    nrbf::Graph g = std::move(*read.graph);
    nrbf::ObjectId nextId = 1;
    for (const auto& o : g.objects()) nextId = std::max(nextId, o.id + 1);
    const int32_t library = g.Root()->metadata->libraryId;
    auto link = ClassOf("Link", library, {"next"});
    nrbf::Value next = nrbf::Value::Null();
    for (int i = 0; i < length; ++i) {
        g.Add(nrbf::Object{nextId, nrbf::ClassObject{link, {next}}});
        next = nrbf::Value::Reference(nextId++);
    }
    auto& root = std::get<nrbf::ClassObject>(g.FindMutable(g.rootId)->body);
    auto extended = std::make_shared<nrbf::ClassMetadata>(*root.metadata);
    extended->members.push_back(ObjectMember("tail"));
    root.metadata = extended;
    root.values.push_back(next);
    return nrbf::Write(g);
}

int MaxDepth(const nlohmann::json& j) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> todo{{&j, 1}};
    while (!todo.empty()) {
        auto [v, d] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, d);
        for (const auto& e : *v) todo.push_back({&e, d + 1});
    }
    return deepest;
}

// Every JSON object below `j` (itself included), without recursion.
std::vector<const nlohmann::json*> Objects(const nlohmann::json& j) {
    std::vector<const nlohmann::json*> out, todo{&j};
    while (!todo.empty()) {
        const auto* v = todo.back();
        todo.pop_back();
        if (v->is_object()) out.push_back(v);
        if (v->is_structured())
            for (const auto& e : *v) todo.push_back(&e);
    }
    return out;
}

struct Printed {
    std::map<int, int> ids;  // "$id" -> times printed
    std::map<int, int> refs;  // "$ref" -> times referred to
    int classes = 0;          // objects with "$class" of the given name
    bool capped = false;
};

Printed Census(const nlohmann::json& j, const std::string& className) {
    Printed p;
    for (const auto* o : Objects(j)) {
        if (o->contains("$id")) ++p.ids[(*o)["$id"].get<int>()];
        if (o->contains("$ref")) ++p.refs[(*o)["$ref"].get<int>()];
        if (o->contains("$class") && (*o)["$class"] == className) ++p.classes;
        if (o->contains("$capped")) p.capped = true;
    }
    return p;
}

TEST(Savetool, HostileFilesPrintEachObjectOnceInBoundedSpace) {
    const std::string list = nrbf::GenericListTypeName("System.Object", nrbf::kCoreLibrary);
    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>()> file;
        bool any;                // needs --any (not the game's own kind of file)
        size_t maxOutputBytes;   // a naive print is far larger (or never ends)
        std::string className;   // counted in Printed::classes
        size_t ids;              // objects printed with "$id"
        int classes;
    };
    const Case cases[] = {
        // Every link is printed; each run of about 30 continues under $objects.
        {"a chain of 60,000 references", [] { return Chain(60000); }, true, 8u << 20, "Link", 0, 60000},
        // 39 shared arrays (all but the root), each printed once.
        {"40 levels of arrays of two references to the array below", [] { return SharedArrays(40, 2); }, true,
         64u << 10, "", 39, 0},
        // The 12 shared items arrays and 11 shared arrays of lists carry ids; the
        // 48 lists are printed as classes, their items by reference.
        {"lists sharing one items array, 12 levels", [] { return SharedListItems(12); }, true, 256u << 10, list, 23, 48},
        {"two objects referring to themselves and each other", Cycle, true, 4u << 10, "Node", 2, 2},
        {"a progress file with a 60,000-link tail", [] { return ProgressWithChain(60000); }, false, 8u << 20, "Link", 0,
         60000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        TempFolder::WriteBytes(dir.File("hostile"), c.file());
        ToolRun r = Savetool(dir, std::string(c.any ? "--any " : "") + "'" + dir.File("hostile") + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_LE(r.out.size(), c.maxOutputBytes);
        EXPECT_EQ(r.err.find("capped"), std::string::npos) << r.err;
        nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_LE(MaxDepth(j), 32) << "deep objects are printed under $objects";
        Printed p = Census(j, c.className);
        EXPECT_FALSE(p.capped);
        EXPECT_EQ(p.classes, c.classes);
        // Deferred objects carry an id as well: they are found by it.
        const size_t deferred = j.contains("$objects") ? j["$objects"].size() : 0;
        EXPECT_GE(p.ids.size(), c.ids);
        EXPECT_LE(p.ids.size(), c.ids + deferred);
        for (const auto& [id, times] : p.ids) EXPECT_EQ(times, 1) << "id " << id << " printed more than once";
        for (const auto& [id, times] : p.refs) EXPECT_EQ(p.ids.count(id), 1u) << "$ref " << id << " has no $id";
    }
}

TEST(Savetool, HostileFilesKeepWhatTheyHold) {
    TempFolder dir;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool any;
        std::function<void(const nlohmann::json&)> check;
    };
    const Case cases[] = {
        {"a cycle", Cycle(), true,
         [](const nlohmann::json& j) {
             EXPECT_EQ(j["self"]["$ref"], j["$id"]);
             EXPECT_EQ(j["other"]["other"]["$ref"], j["$id"]);
             EXPECT_EQ(j["other"]["self"]["$ref"], j["other"]["$id"]);
         }},
        {"members named like the print's keys, one name twice", OddNames(), true,
         [](const nlohmann::json& j) {
             EXPECT_EQ(j, nlohmann::json::parse(R"({"$class": "Odd", "$$id": "not an id", "$$ref": 5,
                                                    "$$$class": null, "x": 1, "$2:x": 2})"));
         }},
        {"shared arrays", SharedArrays(3, 2), true,
         [](const nlohmann::json& j) {
             // [A1, A1] where A1 = [A0, A0] and A0 = ["bottom", "bottom"]
             ASSERT_EQ(j.size(), 2u);
             const auto& a1 = j[0];
             EXPECT_EQ(j[1]["$ref"], a1["$id"]);
             EXPECT_EQ(a1["$values"][1]["$ref"], a1["$values"][0]["$id"]);
             EXPECT_EQ(a1["$values"][0]["$values"], nlohmann::json::parse(R"(["bottom", "bottom"])"));
         }},
        {"a progress file with a tail", ProgressWithChain(100), false,
         [](const nlohmann::json& j) {
             // The record as the plain print shows it, the tail continued under $objects.
             EXPECT_EQ(j["$root"]["isSoundOn"], false);
             EXPECT_EQ(j["$root"]["CarsList"][1]["UnlockPrice"], 2000);
             const auto* link = &j["$root"]["tail"];
             int links = 0;
             std::map<int, const nlohmann::json*> byId;
             for (const auto& o : j["$objects"]) byId[o["$id"].get<int>()] = &o;
             while (!link->is_null()) {
                 if (link->contains("$ref")) link = byId.at((*link)["$ref"].get<int>());
                 ++links;
                 link = &(*link)["next"];
             }
             EXPECT_EQ(links, 100);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder::WriteBytes(dir.File("f"), c.file);
        ToolRun r = Savetool(dir, std::string(c.any ? "--any " : "") + "'" + dir.File("f") + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        c.check(nlohmann::json::parse(r.out));
    }
}

TEST(Savetool, OutputPastTheCapIsClosedAsValidJsonThatSaysSo) {
    TempFolder dir;
    TempFolder::WriteBytes(dir.File("repeats"), ManyRepeatedStrings());
    TempFolder::WriteBytes(dir.File("GameState.Gd"), EncodeProgress(progress_test::FullRecord()));
    struct Case {
        std::string args;
        size_t cap;
    };
    const Case cases[] = {
        {"--any '" + dir.File("repeats") + "'", 8u << 20},
        {"--max-bytes 2000 '" + dir.File("GameState.Gd") + "'", 2000},
        {"--max-bytes 1 '" + dir.File("GameState.Gd") + "'", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = Savetool(dir, c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("output capped at " + std::to_string(c.cap) + " bytes"), std::string::npos) << r.err;
        // The cap is checked between values: the last value and a note in each
        // open array (28 of them here) go past it a little.
        EXPECT_LE(r.out.size(), c.cap + 16384);
        nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_TRUE(Census(j, "").capped);
        EXPECT_NE(r.out.find("\"$capped\": \"output capped at " + std::to_string(c.cap) + " bytes\""), std::string::npos);
    }
    // The uncut print of the same progress file has no note.
    ToolRun whole = Savetool(dir, "'" + dir.File("GameState.Gd") + "'");
    ASSERT_EQ(whole.status, 0);
    EXPECT_GT(whole.out.size(), 2000u);
    EXPECT_EQ(whole.out.find("$capped"), std::string::npos);
    EXPECT_EQ(whole.out.find("$id"), std::string::npos) << "the game's own files share nothing";
}

}  // namespace
