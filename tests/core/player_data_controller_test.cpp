// The progress store driven through the engine: first start, loading and
// migrating older saves, damaged files and failed writes, as the game sees
// them right after the store's creation.
#include "core/player_data_controller.h"
#include "core/progress_codec.h"
#include "platform/io/file_syscalls.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/engine.h"
#include "progress_test_data.h"
#include "tests/platform/io/temp_folder.h"
#include "tests/support/log_capture.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace engine;
using progress_test::FullRecord;
using progress_test::SaveWithout;

namespace {

// Runs the progress store inside a real engine on a temporary folder and checks what ends up in
// memory, on disk, in the log and in the notice. A test typically puts a save file in place,
// creates the store through CreateStore or Restart, then looks at playerData and reads the file
// back. The data path has to point at the folder before a store is created, which SetUp sees to.
// Restart drops the old engine, so progress reaches the next store only through the folder. Disk
// errors come from replacing entries of the file call table for a limited scope.
class ProgressStore : public ::testing::Test {
protected:
    // The members are built before SetUp runs, so the engine already exists here; the path only
    // has to be set before the first store is created.
    void SetUp() override { SetPersistentDataPath(dir.path()); }
    void TearDown() override { SetPersistentDataPath(""); }

    std::string SaveFile() const { return dir.File("GameState.Gd"); }

    // The store's template as the menu navigator copies it: the store with its
    // default-data object as a child, `vehicles` vehicle templates and three
    // environments.
    PlayerDataController* CreateStore(int vehicles = 5, int gold = 300, int cash = 700, int totalLevels = 25) {
        auto store = std::make_unique<GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        GameObject* defaults = store->CreateChild("DefaultData");
        auto* data = defaults->AddComponent<PlayerData>();
        data->PlayerGold = gold;
        data->PlayerCash = cash;
        data->TotalLevels = totalLevels;
        // The numbers follow from the ID so that tests can recompute them: vehicle 3 costs 1500 to
        // unlock and 120 to upgrade, with speed 13, acceleration 1.5 and N2O 0.75. Only vehicle 1
        // starts unlocked.
        for (int i = 1; i <= vehicles; ++i) {
            auto* car = defaults->CreateChild("Car" + std::to_string(i))->AddComponent<DataContainerCar>();
            car->ID = i;
            car->UnlockPrice = 500 * i;
            car->UpgradePrice = 40 * i;
            car->UpgradeLevel = 0;
            car->Speed = 10.0f + i;
            car->Acceleration = 0.5f * i;
            car->Control = 2.0f;
            car->N2O = 0.25f * i;
            car->isLocked = i > 1;
            // Authored values that must not reach a new record.
            car->isFullyUpgraded = true;
            car->BreakDefault = 9;
            car->SpeedLevel = 9;
            car->handlingLevel = 9;
            car->brakinglevel = 9;
            car->WheelIndex = 9;
            data->CarsList.push_back(car);
        }
        for (int i = 1; i <= 3; ++i) {
            auto* env = defaults->CreateChild("Env" + std::to_string(i))->AddComponent<PlayerEnvironmentDefaultData>();
            env->ID = i;
            // Environment 3 comes out locked at 9000, the entry the first-start test compares as a
            // whole.
            env->UnlockPrice = i == 1 ? 0 : 3000 * i;
            env->isLocked = i > 1;
            data->envioronmentList.push_back(env);
        }
        // The template has to be complete before Instantiate: the tests read the finished record
        // as soon as this function returns.
        controller->defaultPlayerDataObject = defaults;
        // Ownership moves to the engine here. The raw controller pointer stays valid, as the
        // first-start test confirms by comparing it with Instance.
        Instantiate(std::move(store));
        return controller;
    }

    // A fresh application run: the old engine (and its store) is gone.
    PlayerDataController* Restart(int vehicles = 5) {
        // Reset first, because a plain assignment would construct the new engine while the old one
        // and its store were still alive.
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        return CreateStore(vehicles);
    }

    // Decodes the file itself instead of asking the store, so a test sees what is really on disk.
    // A file that does not decode fails the test through EXPECT_TRUE, but the function still
    // returns a record and the caller runs on.
    PlayerDataSerializeable FileRecord() const {
        PlayerDataSerializeable r;
        std::string error;
        EXPECT_TRUE(DecodeProgress(TempFolder::ReadBytes(SaveFile()), r, error)) << error;
        return r;
    }

    // Declared before engine_ on purpose: members are destroyed in reverse order, so the engine
    // and its store go while the folder still exists.
    TempFolder dir;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
};

TEST_F(ProgressStore, FirstStartBuildsTheDefaultRecordAndSavesItAtOnce) {
    PlayerDataController* store = CreateStore();
    ASSERT_EQ(PlayerDataController::Instance, store);
    ASSERT_TRUE(store->playerData);
    // Being in the persistent scene is what lets the store outlive a scene change.
    EXPECT_EQ(store->gameObject()->scene(), &engine_->persistentScene());

    const PlayerDataSerializeable& r = *store->playerData;
    EXPECT_EQ(r.PlayerGold, 300);
    EXPECT_EQ(r.PlayerCash, 700);
    EXPECT_EQ(r.Rank, 1);
    EXPECT_TRUE(r.isSoundOn);
    EXPECT_EQ(r.BestTime, 500000.0f);
    // The five star lists take their length from the template's TotalLevels, 25 by default in
    // CreateStore.
    for (const auto* stars : {&r.StarsList, &r.StarListStunt, &r.StarListChallenge, &r.StarListmegaRamp, &r.StarListMultiPlayer}) {
        EXPECT_EQ(*stars, std::vector<int>(25, 0));
    }
    ASSERT_EQ(r.CarsList.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        const PlayerCar& car = r.CarsList[static_cast<size_t>(i - 1)];
        EXPECT_EQ(car.ID, i);
        EXPECT_EQ(car.UnlockPrice, 500 * i);
        EXPECT_EQ(car.UpgradePrice, 40 * i);
        EXPECT_EQ(car.Speed, 10.0f + i);
        EXPECT_EQ(car.Acceleration, 0.5f * i);
        EXPECT_EQ(car.N2O, 0.25f * i);
        EXPECT_EQ(car.isLocked, i > 1);
        // The template says true here and 9 for several level fields. False and the zeros below
        // show that those authored values are not copied into a new record.
        EXPECT_FALSE(car.isFullyUpgraded);
        EXPECT_EQ(car.brake + car.SpeedLevel + car.handlingLevel + car.brakinglevel, 0.0f);
        EXPECT_EQ(car.WheelIndex + car.SelectedColor, 0);
    }
    ASSERT_EQ(r.envioronmentList.size(), 3u);
    EXPECT_EQ(r.envioronmentList[2], (PlayerEnvironment{3, 9000, true}));

    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    // The test has not called Save, so the file can only come from the start itself.
    EXPECT_EQ(FileRecord(), r);
}

TEST_F(ProgressStore, StarListLengthOfANewRecordFollowsTheDefaultData) {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    // The last argument is a TotalLevels of 0. The lists stay empty, so the padding to 25 that
    // loaded saves get does not apply to a record that has just been built.
    PlayerDataController* store = CreateStore(5, 100, 100, 0);
    EXPECT_TRUE(store->playerData->StarsList.empty());
}

TEST_F(ProgressStore, VehiclesAddedSinceTheSaveAreAppendedAndOldOnesKeepTheirState) {
    PlayerDataController* store = CreateStore(5);
    // The template for vehicle 2 is locked, at level 0 and speed 12. The three new values all
    // differ from it, so copying the template over the saved vehicle would show.
    PlayerCar& second = store->playerData->CarsList[1];
    second.isLocked = false;
    second.UpgradeLevel = 3;
    second.Speed = 42.0f;
    ASSERT_TRUE(store->Save());
    // A copy rather than a reference, since Restart destroys the store that owns the record.
    PlayerDataSerializeable saved = *store->playerData;

    store = Restart(7);
    const auto& cars = store->playerData->CarsList;
    ASSERT_EQ(cars.size(), 7u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(cars[i], saved.CarsList[i]) << i;
    EXPECT_EQ(cars[5].ID, 6);
    EXPECT_EQ(cars[6].ID, 7);
    // Vehicle 7 comes from its template: 500 * 7 = 3500.
    EXPECT_EQ(cars[6].UnlockPrice, 3500);
    EXPECT_TRUE(cars[6].isLocked);

    // Fewer templates than saved vehicles: every saved vehicle stays.
    store = Restart(3);
    // The record of seven vehicles was never saved, so the file still holds five. Three templates
    // neither cut that down nor remove a vehicle.
    EXPECT_EQ(store->playerData->CarsList.size(), 5u);
}

TEST_F(ProgressStore, StarListsArePaddedTo25AndLongerOnesKept) {
    struct Case {
        const char* what;
        size_t savedLength;  // 0 with missing = true: the member is not in the file
        bool missing;
        size_t loadedLength;
    };
    const Case cases[] = {
        {"short list", 20, false, 25},
        {"empty list", 0, false, 25},
        {"missing list", 0, true, 25},
        {"longer list", 30, false, 30},
    };
    for (const auto& c : cases) {
        PlayerDataSerializeable record = FullRecord();
        record.StarListMultiPlayer.assign(c.savedLength, 3);
        // An empty list and an absent one are different files: the first has the member with no
        // entries, the second lacks the member altogether. Both have to load as 25 zeros.
        TempFolder::WriteBytes(SaveFile(), c.missing ? SaveWithout(record, {"StarListMultiPlayer"}) : EncodeProgress(record));
        PlayerDataController* store = Restart();
        const auto& stars = store->playerData->StarListMultiPlayer;
        ASSERT_EQ(stars.size(), c.loadedLength) << c.what;
        // For the short list, entries 0 to 19 keep their 3 and entries 20 to 24 are the added
        // zeros. With a saved length of 0, zero is expected throughout.
        for (size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(stars[i], i < c.savedLength ? 3 : 0) << c.what << " " << i;
        // Padding one list must leave its neighbours as they were saved.
        EXPECT_EQ(store->playerData->StarsList, record.StarsList) << c.what;
    }
}

TEST_F(ProgressStore, MissingUnlockedLevelsAreRaisedExceptTheMainLadder) {
    TempFolder::WriteBytes(SaveFile(), SaveWithout(FullRecord(), {"LastUnlockedLevelMegaRamp", "LastUnlockedLevel",
                                                                  "LastUnlockedLevelStuntMode", "currentSelectLevel"}));
    PlayerDataController* store = CreateStore();
    const PlayerDataSerializeable& r = *store->playerData;
    // Absent numbers decode as 0. The store then lifts these two modes to 1, while
    // LastUnlockedLevel and currentSelectLevel below keep the 0.
    EXPECT_EQ(r.LastUnlockedLevelMegaRamp, 1);
    EXPECT_EQ(r.LastUnlockedLevelStuntMode, 1);
    EXPECT_EQ(r.LastUnlockedLevel, 0);
    EXPECT_EQ(r.currentSelectLevel, 0);
    EXPECT_EQ(r.LastUnlockedChalllengeLevel, 6);  // present members as saved
}

TEST_F(ProgressStore, LoadingNeverWritesAndTheMigrationRepeatsTheSame) {
    PlayerDataSerializeable record = FullRecord();
    // Gives the load several things to migrate at once: a list of 20 to pad, an absent unlocked
    // level and, with seven templates against five saved vehicles, two vehicles to append.
    record.StarsList.resize(20);
    auto bytes = SaveWithout(record, {"LastUnlockedLevelMegaRamp"});
    TempFolder::WriteBytes(SaveFile(), bytes);
    // The time catches a rewrite that happens to produce the same bytes, which the byte comparison
    // alone would miss.
    auto stamp = std::filesystem::last_write_time(SaveFile());

    PlayerDataSerializeable first = *CreateStore(7)->playerData;
    EXPECT_EQ(TempFolder::ReadBytes(SaveFile()), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(SaveFile()), stamp);
    // A single name also rules out a leftover temporary or a copy set aside.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameState.Gd"});

    // The file still has its old shape, so this start migrates from scratch and has to reach the
    // same record.
    PlayerDataSerializeable second = *Restart(7)->playerData;
    EXPECT_EQ(second, first);
    EXPECT_EQ(first.StarsList.size(), 25u);
    EXPECT_EQ(first.CarsList.size(), 7u);
    EXPECT_EQ(TempFolder::ReadBytes(SaveFile()), bytes);
}

TEST_F(ProgressStore, ADamagedFileIsKeptAsideAndReplacedByTheDefaultRecord) {
    auto good = EncodeProgress(FullRecord());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Three ways to be unreadable: bytes that are no save at all, a real save without its last 40
    // bytes, and a file of length zero, which counts as damaged and not as a first start.
    const Case cases[] = {
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 40)},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, so the two names expected below are its own.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        TempFolder::WriteBytes(SaveFile(), c.bytes);
        // Capture begins before Restart because the message is written while the store loads.
        test_support::LogCapture log;
        PlayerDataController* store = Restart();

        EXPECT_EQ(store->playerData->PlayerGold, 300) << c.what;
        EXPECT_EQ(store->playerData->CarsList.size(), 5u) << c.what;
        EXPECT_EQ(FileRecord(), *store->playerData) << c.what;
        auto names = dir.Names();
        ASSERT_EQ(names.size(), 2u) << c.what;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. What follows the prefix is left open.
        EXPECT_EQ(names[1].rfind("GameState.Gd.damaged-", 0), 0u) << names[1];
        // The copy set aside has to hold the damaged bytes unchanged, so nothing of the player's
        // file is lost.
        EXPECT_EQ(TempFolder::ReadBytes(dir.File(names[1])), c.bytes) << c.what;
        EXPECT_EQ(log.CountContaining("cannot be read"), 1) << c.what;
    }
}

TEST_F(ProgressStore, OutOfRangeSelectionsAreBroughtBackToTheFirstEntry) {
    PlayerDataSerializeable record = FullRecord();
    // FullRecord has five vehicles, so 9 lies past the end. CurrentEnvironment is left out of the
    // file and decodes as 0, which lies before the first entry, as selections count from 1. Both
    // ends of the range are covered.
    record.CurrentSelectedVehicle = 9;
    TempFolder::WriteBytes(SaveFile(), SaveWithout(record, {"CurrentEnvironment"}));
    const PlayerDataSerializeable& r = *CreateStore()->playerData;
    EXPECT_EQ(r.CurrentSelectedVehicle, 1);
    EXPECT_EQ(r.CurrentEnvironment, 1);
}

TEST_F(ProgressStore, AFailedWriteKeepsTheOldFileAndTheChangeAndTheNextSaveRetries) {
    struct Case {
        const char* what;
        void (*inject)(FileSyscalls&);
    };
    // Each case breaks a different step of a save: writing the data, creating the temporary file
    // and flushing it. The comma expression sets errno and then yields -1, as a failing call does.
    const Case cases[] = {
        {"full disk", [](FileSyscalls& s) { s.write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; }; }},
        {"read-only disk", [](FileSyscalls& s) { s.mkstemp = [](char*) { return errno = EROFS, -1; }; }},
        {"i/o error at flush", [](FileSyscalls& s) { s.fsync = [](int) { return errno = EIO, -1; }; }},
    };
    for (const auto& c : cases) {
        // No file exists at this point in any round, so the start builds the default record and
        // saves it; that file is the one that must survive.
        PlayerDataController* store = Restart();
        auto before = TempFolder::ReadBytes(SaveFile());
        // Taken as a baseline, so that the check below counts only the notice of this failure.
        const int notices = store->noticeCount;

        test_support::LogCapture log;
        store->playerData->PlayerGold = 999;
        {
            // The replacement calls last until the end of this block. The reads and the second
            // save below need the real ones.
            ScopedFileSyscalls calls;
            c.inject(*calls);
            EXPECT_FALSE(store->Save()) << c.what;
        }
        EXPECT_EQ(TempFolder::ReadBytes(SaveFile()), before) << c.what;
        // The failed attempt must not leave its temporary file behind.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameState.Gd"}) << c.what;
        EXPECT_EQ(store->playerData->PlayerGold, 999) << c.what;
        EXPECT_EQ(log.CountContaining("progress not saved"), 1) << c.what;
        EXPECT_EQ(store->notice, kProgressNotSavedNotice) << c.what;
        EXPECT_EQ(store->noticeCount, notices + 1) << c.what;
        EXPECT_TRUE(PlayerDataController::saveReport.lastFailed) << c.what;

        // A second change, so the next save is seen to carry both the one that failed (gold 999)
        // and the new one (cash 5).
        store->playerData->PlayerCash = 5;
        EXPECT_TRUE(store->Save()) << c.what;
        EXPECT_FALSE(PlayerDataController::saveReport.lastFailed) << c.what;
        PlayerDataSerializeable onDisk = FileRecord();
        EXPECT_EQ(onDisk.PlayerGold, 999) << c.what;
        EXPECT_EQ(onDisk.PlayerCash, 5) << c.what;
        // Without this the next round would load gold 999 from the file, and its checks for 999
        // would pass without proving anything.
        std::filesystem::remove(SaveFile());
    }
}

// A read error says nothing about the file: a good save (gold 8000) must not
// be moved aside and replaced by the default record (gold 300). The run plays
// on the default record in memory, never saves over the file, says so once,
// and the next start with a readable file has the player's progress back.
TEST_F(ProgressStore, AReadErrorKeepsTheSaveWhereItIsAndThisRunDoesNotSaveOverIt) {
    PlayerDataSerializeable saved = FullRecord();
    saved.PlayerGold = 8000;
    const std::vector<uint8_t> good = EncodeProgress(saved);
    struct Case {
        const char* what;
        void (*inject)(FileSyscalls&);
        bool fifo;
    };
    const Case cases[] = {
        {"permission denied",
         [](FileSyscalls& s) { s.open = [](const char*, int, mode_t) { return errno = EACCES, -1; }; }, false},
        {"too many open files",
         [](FileSyscalls& s) { s.open = [](const char*, int, mode_t) { return errno = EMFILE, -1; }; }, false},
        {"i/o error", [](FileSyscalls& s) { s.read = [](int, void*, size_t) -> ssize_t { return errno = EIO, -1; }; },
         false},
        // A FIFO must neither hang the start nor be replaced.
        {"fifo", nullptr, true},
    };
    for (const auto& c : cases) {
        // The previous round's store goes before its folder is deleted and rebuilt.
        engine_.reset();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        if (c.fifo) {
            // Opening a FIFO for reading normally blocks until a writer appears, and none ever
            // does here, so a plain blocking open would hang the start.
            ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0644), 0);
        } else {
            TempFolder::WriteBytes(SaveFile(), good);
        }
        test_support::LogCapture log;
        PlayerDataController* store;
        {
            // The errors are in force only during the start. The Save calls below run on working
            // file calls, so they fail because saving is off and not because of the disk.
            ScopedFileSyscalls calls;
            if (c.inject) c.inject(*calls);
            store = Restart();
        }
        // Gold tells the records apart: 300 is the default one, 8000 the one in the file.
        EXPECT_EQ(store->playerData->PlayerGold, 300) << c.what;
        EXPECT_EQ(store->playerData->CarsList.size(), 5u) << c.what;
        EXPECT_FALSE(store->savingOffReason.empty()) << c.what;
        EXPECT_EQ(store->notice, kProgressUnreadableNotice) << c.what;
        EXPECT_EQ(store->noticeCount, 1) << c.what;

        store->playerData->PlayerGold += 500;
        // Saving twice checks that the refusal is quiet: the log line and the notice from the
        // start stay at one each, although both calls return false.
        EXPECT_FALSE(store->Save()) << c.what;
        EXPECT_FALSE(store->Save()) << c.what;
        EXPECT_EQ(log.CountContaining("could not be read"), 1) << c.what;
        EXPECT_EQ(log.CountContaining("progress not saved"), 0) << c.what;
        EXPECT_EQ(store->noticeCount, 1) << c.what;
        EXPECT_TRUE(PlayerDataController::saveReport.lastFailed) << c.what;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameState.Gd"}) << c.what;
        // The FIFO holds no save to compare or load again, and reading it here could block.
        if (c.fifo) continue;
        EXPECT_EQ(TempFolder::ReadBytes(SaveFile()), good) << c.what;

        // Gold of 8000 shows that neither the 300 of the default record nor the 800 reached in
        // this run got into the file.
        EXPECT_EQ(Restart()->playerData->PlayerGold, 8000) << c.what;
    }
}

TEST_F(ProgressStore, InterruptedOpensAndReadsAreRetried) {
    PlayerDataSerializeable saved = FullRecord();
    saved.PlayerGold = 8000;
    TempFolder::WriteBytes(SaveFile(), EncodeProgress(saved));
    // A static can be used by both lambdas without a capture, which keeps them convertible to
    // plain function pointers. It outlives the test, hence the separate reset to 0 for repeated
    // runs.
    static int calls;
    calls = 0;
    ScopedFileSyscalls s;
    // Odd calls fail with EINTR and even ones go through: call 1 is interrupted and call 2, the
    // retry, really opens the file. The read below shares the counter.
    s->open = [](const char* p, int f, mode_t m) { return ++calls % 2 ? (errno = EINTR, -1) : ::open(p, f, m); };
    s->read = [](int fd, void* d, size_t n) -> ssize_t { return ++calls % 2 ? (errno = EINTR, -1) : ::read(fd, d, n); };
    PlayerDataController* store = CreateStore();
    EXPECT_EQ(store->playerData->PlayerGold, 8000);
    EXPECT_TRUE(store->savingOffReason.empty());
}

// A second copy of the game on the same data folder: it reads the progress
// but never writes (nor moves a damaged file aside, nor clears temporaries);
// it says so, and the first copy's file stays as it was.
TEST_F(ProgressStore, ASecondCopyOnTheSameFolderReadsButNeverWrites) {
    PlayerDataSerializeable saved = FullRecord();
    saved.PlayerGold = 8000;
    const std::vector<uint8_t> good = EncodeProgress(saved);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int gold;
    };
    const Case cases[] = {
        {"good save", good, 8000},
        {"damaged save", {'x', 'y'}, 300},
    };
    for (const auto& c : cases) {
        engine_.reset();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        TempFolder::WriteBytes(SaveFile(), c.file);
        // A store that holds the folder would clear this file, so its survival shows that the
        // second copy leaves the other one's work alone.
        TempFolder::WriteBytes(SaveFile() + ".tmp-Other1", {1});  // the first copy's save in flight
        // The first copy's lock: flock through a descriptor of its own, as another process holds it.
        int other = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
        // A flock lock belongs to the open file description, so one taken through a separate open
        // conflicts even within one process. LOCK_NB makes a conflict fail at once instead of
        // waiting.
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

        test_support::LogCapture log;
        PlayerDataController* store = Restart();
        // The good save is still loaded and played at 8000; the damaged one falls back to the
        // default 300 in memory only.
        EXPECT_EQ(store->playerData->PlayerGold, c.gold) << c.what;
        EXPECT_EQ(store->notice, kProgressInUseNotice) << c.what;
        EXPECT_EQ(log.CountContaining("another copy"), 1) << c.what;
        store->playerData->PlayerGold += 500;
        EXPECT_FALSE(store->Save()) << c.what;
        // For the damaged case this also shows that the file was neither renamed nor replaced.
        EXPECT_EQ(TempFolder::ReadBytes(SaveFile()), c.file) << c.what;
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"GameState.Gd", "GameState.Gd.tmp-Other1"})) << c.what;

        // Once the first copy has gone, the next start writes again and
        // clears the temporary file it left.
        ::close(other);
        engine_.reset();
        store = Restart();
        EXPECT_TRUE(store->savingOffReason.empty()) << c.what;
        EXPECT_TRUE(store->Save()) << c.what;
        // Only the first name is checked, because the damaged case now also has its copy set aside
        // in the folder.
        EXPECT_EQ(dir.Names().front(), "GameState.Gd") << c.what;
        EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".tmp-Other1")) << c.what;
    }
}

TEST_F(ProgressStore, TheStoreSurvivesSceneLoads) {
    SceneManager::RegisterScene("Other", [](Scene&) {});
    PlayerDataController* store = CreateStore();
    SceneManager::LoadScene("Other");
    // Frames have to run for the scene change to take place before the checks.
    engine_->RunFrames(2);
    EXPECT_EQ(PlayerDataController::Instance, store);
    // Instance alone could still hold the old address after the object was destroyed, so the
    // object's own state is checked too.
    EXPECT_TRUE(store->alive());
    EXPECT_EQ(store->playerData->CarsList.size(), 5u);
}

}  // namespace
