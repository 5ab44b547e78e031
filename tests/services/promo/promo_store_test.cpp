// The promotion store and its file: first start from the defaults, the file
// winning over later defaults, damaged files and failed writes.
#include "platform/io/file_syscalls.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/engine.h"
#include "services/promo/promo_codec.h"
#include "services/promo/promo_data_controller.h"
#include "tests/platform/io/temp_folder.h"
#include "tests/support/log_capture.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The codec is tested alone first, then the store that uses it. CreateStore starts a fresh engine
// with a given number of default games, which acts as a restart of the game on the same folder;
// tests then compare the store's memory with the file, read back by OnDisk. A readable file wins
// over the defaults, a damaged one is set aside and replaced, and one that cannot be read turns
// saving off. File system calls are replaced for a limited scope to produce the failures.
PromoDataSrialized Sample() {
    PromoDataSrialized s;
    s.PromoListList = {{1, "https://example.com/a?id=1", false},
                       {2, "https://example.com/\xC3\xA9t\xC3\xA9", true},
                       {2, "", false}};
    return s;
}

TEST(PromoCodec, RoundTripsAndRejectsOtherRoots) {
    auto bytes = EncodePromo(Sample());
    PromoDataSrialized loaded;
    std::string error;
    ASSERT_TRUE(DecodePromo(bytes, loaded, error)) << error;
    EXPECT_EQ(loaded, Sample());
    EXPECT_EQ(EncodePromo(loaded), bytes);

    // The raw records are read as well, since a round trip alone would not notice a wrong type
    // name. .NET finds the list's element type by this exact text, assembly part included.
    auto graph = nrbf::Read(bytes);
    ASSERT_TRUE(graph.ok());
    const nrbf::ClassObject* root = graph.graph->Root();
    EXPECT_EQ(root->Name(), "PromoDataSrialized");
    ASSERT_EQ(root->metadata->members.size(), 1u);
    EXPECT_EQ(root->metadata->members[0].typeName,
              "System.Collections.Generic.List`1[[PromoDataSerializeableScript, Assembly-CSharp, Version=0.0.0.0, "
              "Culture=neutral, PublicKeyToken=null]]");

    // Starts with real content, so a decoder that cleared or partly filled its output before
    // failing would be caught.
    PromoDataSrialized untouched = Sample();
    EXPECT_FALSE(DecodePromo(std::vector<uint8_t>{0, 1, 2}, untouched, error));
    EXPECT_EQ(untouched, Sample());
}

class PromoStore : public ::testing::Test {
protected:
    void SetUp() override { SetPersistentDataPath(dir.path()); }
    void TearDown() override { SetPersistentDataPath(""); }

    // Returns a store that has already loaded, with no frame needed. The pointer belongs to the
    // current engine and is dead after the next call.
    PromoDataController* CreateStore(int games) {
        // The old engine goes first; assigning directly would build the new one while the old one
        // was still alive.
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        auto store = std::make_unique<GameObject>("PromoDataController");
        auto* controller = store->AddComponent<PromoDataController>();
        GameObject* defaults = store->CreateChild("PromoData");
        auto* data = defaults->AddComponent<PromoData>();
        for (int i = 1; i <= games; ++i) {
            auto* s = defaults->CreateChild("Game" + std::to_string(i))->AddComponent<PromoDataScript>();
            s->Id = i;
            s->gameLink = "https://example.com/game" + std::to_string(i);
            data->PromoListList.push_back(s);
        }
        controller->defaultPlayerDataObject = defaults;
        // Comes last because the store loads as it joins the scene, and by then it needs its
        // defaults.
        Instantiate(std::move(store));
        return controller;
    }
    std::string File() const { return dir.File("Promodata.Gd"); }
    // A file that fails to decode is reported as a failure, but the test goes on with whatever was
    // decoded.
    PromoDataSrialized OnDisk() const {
        PromoDataSrialized s;
        std::string error;
        EXPECT_TRUE(DecodePromo(TempFolder::ReadBytes(File()), s, error)) << error;
        return s;
    }

    TempFolder dir;
    std::unique_ptr<Engine> engine_;
};

TEST_F(PromoStore, FirstStartWritesTheDefaultsAndLaterDefaultsDoNotReachTheFile) {
    PromoDataController* store = CreateStore(2);
    EXPECT_EQ(PromoDataController::Instance, store);
    ASSERT_EQ(store->playerData->PromoListList.size(), 2u);
    EXPECT_EQ(store->playerData->PromoListList[1].gameLink, "https://example.com/game2");
    EXPECT_EQ(OnDisk(), *store->playerData);

    store->playerData->PromoListList[0].isPromoClicked = true;
    ASSERT_TRUE(store->Save());
    auto bytes = TempFolder::ReadBytes(File());

    // A restart with four defaults over a file with two: the file's two entries and the click are
    // kept, and the new defaults are not merged in.
    store = CreateStore(4);
    ASSERT_EQ(store->playerData->PromoListList.size(), 2u);
    EXPECT_TRUE(store->playerData->PromoListList[0].isPromoClicked);
    EXPECT_EQ(TempFolder::ReadBytes(File()), bytes);  // loading does not write
}

TEST_F(PromoStore, ADamagedFileIsKeptAsideAndRebuiltFromTheDefaults) {
    std::vector<uint8_t> damaged = EncodePromo(Sample());
    // Cutting off the end makes a file that begins correctly but cannot be decoded in full.
    damaged.resize(damaged.size() - 10);
    TempFolder::WriteBytes(File(), damaged);
    test_support::LogCapture log;
    PromoDataController* store = CreateStore(3);
    EXPECT_EQ(store->playerData->PromoListList.size(), 3u);
    EXPECT_EQ(OnDisk(), *store->playerData);
    auto names = dir.Names();
    ASSERT_EQ(names.size(), 2u);
    // The new file and the set-aside copy are all the folder holds. The copy's name extends the
    // original's with a suffix, so only its beginning is compared.
    EXPECT_EQ(names[1].rfind("Promodata.Gd.damaged-", 0), 0u);
    EXPECT_EQ(TempFolder::ReadBytes(dir.File(names[1])), damaged);
    EXPECT_EQ(log.CountContaining("promotion file"), 1);
}

TEST_F(PromoStore, AFailedWriteLeavesTheOldFile) {
    PromoDataController* store = CreateStore(2);
    auto before = TempFolder::ReadBytes(File());
    test_support::LogCapture log;
    store->playerData->PromoListList[1].isPromoClicked = true;
    {
        engine::ScopedFileSyscalls full;
        // Every write fails as on a full disk until the block ends. The comma sets errno first and
        // then returns -1.
        full->write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
        EXPECT_FALSE(store->Save());
    }
    EXPECT_EQ(TempFolder::ReadBytes(File()), before);
    // The failed save does not undo the change in memory, so the next save, with writes working
    // again, still carries it to the file.
    EXPECT_TRUE(store->playerData->PromoListList[1].isPromoClicked);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(OnDisk().PromoListList[1].isPromoClicked);
}

// A promotion file that could not be read (or a FIFO at its name, which must
// not hang the start) is left as it is; the run uses the defaults and does not
// write over it.
TEST_F(PromoStore, AnUnreadableFileIsLeftInPlaceAndNotSavedOver) {
    struct Case {
        const char* what;
        bool fifo;
    };
    for (const Case& c : {Case{"i/o error", false}, Case{"fifo", true}}) {
        // The folder is emptied for each round, because the check on its names below expects the
        // promotion file and nothing else.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        std::vector<uint8_t> good = EncodePromo(Sample());
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
        } else {
            TempFolder::WriteBytes(File(), good);
        }
        PromoDataController* store;
        {
            engine::ScopedFileSyscalls calls;
            // Reads fail only while the store starts. They work again afterwards, so Save()
            // refuses because of what happened at the start and not because of a fresh error.
            if (!c.fifo) calls->read = [](int, void*, size_t) -> ssize_t { return errno = EIO, -1; };
            store = CreateStore(3);
        }
        EXPECT_EQ(store->playerData->PromoListList.size(), 3u) << c.what;
        // The reason text doubles as the switch: while it is not empty, Save() returns false and
        // leaves the file alone.
        EXPECT_FALSE(store->savingOffReason.empty()) << c.what;
        store->playerData->PromoListList[0].isPromoClicked = true;
        EXPECT_FALSE(store->Save()) << c.what;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"Promodata.Gd"}) << c.what;
        // The FIFO's content is not read back, since opening one for reading waits for a writer.
        if (!c.fifo) {
            EXPECT_EQ(TempFolder::ReadBytes(File()), good) << c.what;
        }
        engine_.reset();
    }
}

}  // namespace
