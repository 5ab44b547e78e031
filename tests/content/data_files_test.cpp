// Every data file of the game loads, and the default data makes the first
// progress record a new player starts with.
#include "content/data/default_data.h"
#include "content/data/promoted_games.h"
#include "content/json_file.h"
#include "content/levels/level_catalog.h"
#include "content/track/level_layout_json.h"
#include "core/player_data_controller.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/runtime.h"
#include "services/promo/promo_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

using namespace content;

// The stunt ladder loads the same files as the level ladder, so a broken level file shows up under
// both modes here.
TEST(DataFiles, EveryLevelOfEveryLadderLoads) {
    const GAME_MODES modes[] = {GAME_MODES::FREE, GAME_MODES::LEVEL, GAME_MODES::STUNTMODE, GAME_MODES::MULTIPLAYER,
                                GAME_MODES::CHALLENGE_MODE, GAME_MODES::MEGARAMP};
    for (GAME_MODES mode : modes) {
        LadderLoad ladder = LoadLadder(mode);
        // The message is built only when the check fails, so front() is never called on an empty
        // error list.
        EXPECT_TRUE(ladder.errors.empty()) << ladder.errors.front();
        // Free drive is a single level; each other ladder must hold exactly 25, so adding or
        // dropping a level file means changing this number.
        EXPECT_EQ(ladder.levels.size(), mode == GAME_MODES::FREE ? 1u : 25u) << ModeName(mode);
    }
    LevelLayout first;
    std::string error;
    ASSERT_TRUE(ReadLevelLayout(LevelFilePath(GAME_MODES::LEVEL, 1), first, error));
    EXPECT_TRUE(first.handMade);
}

// A ladder's files are read once per process and kept, apart for each levels
// folder: a tool pointed at another content folder reads that folder's.
TEST(DataFiles, EachLaddersFilesAreReadOncePerLevelsFolder) {
    // The content folder is one setting for the whole process, so the shipped path is kept to be
    // put back below.
    const std::string shipped = ContentDirectory();
    const LadderLoad& first = LoadLadder(GAME_MODES::LEVEL);
    ASSERT_EQ(first.levels.size(), 25u);
    // Comparing addresses rather than contents shows that the second call handed back the stored
    // ladder and did not build an equal one.
    EXPECT_EQ(&LoadLadder(GAME_MODES::LEVEL), &first) << "read once";
    EXPECT_EQ(&LoadLadder(GAME_MODES::STUNTMODE), &first) << "the stunt ladder plays the same files";

    // The process id in the name keeps test runs going at the same time out of each other's
    // folder.
    const auto other =
        std::filesystem::temp_directory_path() / ("data_files_other_content_" + std::to_string(::getpid()));
    // Leftovers go first, because copy_file fails when its target already exists.
    std::filesystem::remove_all(other);
    std::filesystem::create_directories(other / "levels");
    std::filesystem::copy_file(LevelFilePath(GAME_MODES::FREE, 0), other / "levels" / "free_drive.json");
    SetContentDirectory(other.string());
    // The new folder holds the free drive file alone, so the 25 level files each give one error
    // and no level, while the free ladder still loads its one.
    const LadderLoad& elsewhere = LoadLadder(GAME_MODES::LEVEL);
    EXPECT_NE(&elsewhere, &first);
    EXPECT_TRUE(elsewhere.levels.empty());
    EXPECT_EQ(elsewhere.errors.size(), 25u);
    EXPECT_EQ(LoadLadder(GAME_MODES::FREE).levels.size(), 1u);
    // Put back before the last checks, which need the shipped folder's ladder, and for the tests
    // that run later in this process.
    SetContentDirectory(shipped);

    // The reference taken at the start must still be good: loading another folder may neither move
    // nor drop a ladder already handed out.
    EXPECT_EQ(&LoadLadder(GAME_MODES::LEVEL), &first);
    EXPECT_EQ(first.levels.size(), 25u);
    std::filesystem::remove_all(other);
}

TEST(DataFiles, DefaultDataGivesFiveVehiclesWithVehicleOneOwnedAndThreePricedEnvironments) {
    DefaultData d;
    std::string error;
    ASSERT_TRUE(ReadDefaultData(DataFile("default_data.json"), d, error)) << error;
    ASSERT_EQ(d.vehicles.size(), 5u);
    EXPECT_FALSE(d.vehicles[0].isLocked);
    // Starts at 1 so that each price has one before it to beat: prices must rise strictly along
    // the list, and two equal ones fail.
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_TRUE(d.vehicles[i].isLocked);
        EXPECT_GT(d.vehicles[i].UnlockPrice, d.vehicles[i - 1].UnlockPrice);
    }
    ASSERT_EQ(d.environments.size(), 3u);
    EXPECT_FALSE(d.environments[0].isLocked);
    EXPECT_GT(d.environments[2].UnlockPrice, d.environments[1].UnlockPrice);
}

TEST(DataFiles, FirstStartRecordComesFromTheDefaultDataFile) {
    std::string dir = (std::filesystem::temp_directory_path() / "content_first_start").string();
    // Emptied so that no record saved by an earlier run can stand in for the defaults.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::SetPersistentDataPath(dir);
    DefaultData d;
    std::string error;
    ASSERT_TRUE(ReadDefaultData(DataFile("default_data.json"), d, error)) << error;
    engine::Engine engine;
    engine::GameObject* defaults = engine::Instantiate(BuildDefaultDataObject(d));
    auto store = std::make_unique<engine::GameObject>("Store");
    // The defaults are set before the store is instantiated, because the record is read straight
    // after that with no frame run in between.
    store->AddComponent<PlayerDataController>()->defaultPlayerDataObject = defaults;
    engine::Instantiate(std::move(store));
    ASSERT_NE(PlayerDataController::Instance, nullptr);
    const PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    EXPECT_EQ(r.PlayerGold, d.PlayerGold);
    EXPECT_EQ(r.PlayerCash, d.PlayerCash);
    ASSERT_EQ(r.CarsList.size(), 5u);
    // Different entries are sampled for lock, price and control, so a record that repeated one
    // vehicle or lost the order would be caught.
    EXPECT_FALSE(r.CarsList[0].isLocked);
    EXPECT_TRUE(r.CarsList[4].isLocked);
    EXPECT_EQ(r.CarsList[2].UnlockPrice, d.vehicles[2].UnlockPrice);
    EXPECT_FLOAT_EQ(r.CarsList[3].Control, d.vehicles[3].stats.Control);
    ASSERT_EQ(r.envioronmentList.size(), 3u);
    EXPECT_EQ(r.envioronmentList[1].UnlockPrice, d.environments[1].UnlockPrice);
    std::filesystem::remove_all(dir);
}

TEST(DataFiles, PromotedGamesLoadWithStoreLinks) {
    PromotedGames games;
    std::string error;
    ASSERT_TRUE(ReadPromotedGames(DataFile("promoted_games.json"), games, error)) << error;
    ASSERT_GE(games.catalogue.size(), 2u);
    auto object = BuildPromoDefaultsObject(games);
    auto* data = object->GetComponent<PromoData>();
    ASSERT_EQ(data->PromoListList.size(), games.catalogue.size());
    // Ids count from 1 while the catalogue counts from 0.
    EXPECT_EQ(data->PromoListList[0]->Id, 1);
    EXPECT_NE(data->PromoListList[0]->gameLink.find("id=" + games.catalogue[0].BundleId), std::string::npos);
}

TEST(DataFiles, BrokenDefaultDataIsReportedWithTheField) {
    std::string path = (std::filesystem::temp_directory_path() / "broken_default_data.json").string();
    std::string error;
    // The gold is valid and the cash is negative, so the error has to name PlayerCash, along with
    // the file, to pass.
    ASSERT_TRUE(WriteTextFile(path, "{\"PlayerGold\": 10, \"PlayerCash\": -5}", error));
    DefaultData d;
    EXPECT_FALSE(ReadDefaultData(path, d, error));
    EXPECT_NE(error.find("broken_default_data.json"), std::string::npos);
    EXPECT_NE(error.find("PlayerCash"), std::string::npos);
    std::filesystem::remove(path);
}
