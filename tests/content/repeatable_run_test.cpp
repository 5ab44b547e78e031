// Headless runs repeat exactly: the same level, seed and starting record give
// the same run, figure for figure and save byte for byte, whatever ran before
// in the process and whatever the random generator and the clocks were left
// at. And a run stores its stars in the slot of the level it played.
#include "content/gameplay/gameplay_run.h"
#include "core/progress_codec.h"
#include "core/m_constants.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/runtime/transform.h"
#include "tests/platform/io/temp_folder.h"
#include "vehicle/player_vehicle_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Played {
    gameplay::GameplayRunResult result;
    std::vector<float> track;       // the player vehicle's x, y, z every half second of the run
    std::vector<uint8_t> saveFile;  // GameState.Gd after the run
};

// One run in a data folder of its own, from a fresh record.
Played Play(GAME_MODES mode, int level, uint32_t seed) {
    TempFolder folder;
    engine::SetPersistentDataPath(folder.path());
    Played p;
    gameplay::GameplayRunOptions options;
    options.seed = seed;
    int frame = 0;
    options.eachFrame = [&](const gameplay::GameplayScene&, float) {
        PlayerVehicleManager* vehicles = PlayerVehicleManager::instance;
        if (++frame % 25 != 0 || !vehicles || !vehicles->PlayerVehicle) return;
        const engine::Vec3 at = vehicles->PlayerVehicle->transform.position();
        p.track.insert(p.track.end(), {at.x, at.y, at.z});
    };
    p.result = gameplay::PlayInGameplayScene(mode, level, options);
    p.saveFile = TempFolder::ReadBytes(folder.File("GameState.Gd"));
    engine::SetPersistentDataPath("");
    return p;
}

// What a later run must not inherit from an earlier one.
void Disturb() {
    engine::Random::InitState(987654);
    for (int i = 0; i < 37; ++i) engine::Random::value();
    engine::Time::timeScale = 0.4f;
    MConstants::CurrentEnvSkyID = 7;  // asks for a random sky
}

void ExpectSameRun(const Played& a, const Played& b, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(a.result.error.empty()) << a.result.error;
    EXPECT_TRUE(a.result.resultsShown) << "the results screen did not open";
    EXPECT_EQ(a.result.resultsShown, b.result.resultsShown);
    EXPECT_EQ(a.result.win, b.result.win);
    EXPECT_EQ(a.result.reason, b.result.reason);
    EXPECT_EQ(a.result.goldShown, b.result.goldShown);
    EXPECT_EQ(a.result.stars, b.result.stars);
    EXPECT_EQ(a.result.goldSaved, b.result.goldSaved);
    EXPECT_EQ(a.result.cash, b.result.cash);
    EXPECT_EQ(a.result.experience, b.result.experience);
    EXPECT_EQ(a.result.endTime, b.result.endTime);
    EXPECT_EQ(a.result.resets, b.result.resets);
    EXPECT_EQ(a.result.sceneName, b.result.sceneName);
    EXPECT_FALSE(a.track.empty());
    EXPECT_EQ(a.track, b.track) << "the vehicle took another path";
    EXPECT_FALSE(a.saveFile.empty()) << "the run saved nothing";
    EXPECT_TRUE(a.saveFile == b.saveFile) << "the save files differ (" << a.saveFile.size() << " and " << b.saveFile.size() << " bytes)";
}

// A race (a countdown on the real clock, opponents, their random pick) and a
// challenge level whose times used to differ from run to run, played in turn
// so each second run follows a run of the other level.
TEST(RepeatableRun, TheSameSeedPlaysTheSameRunAgainInOneProcess) {
    const Played race1 = Play(GAME_MODES::MULTIPLAYER, 2, gameplay::kDefaultRunSeed);
    Disturb();
    const Played challenge1 = Play(GAME_MODES::CHALLENGE_MODE, 9, gameplay::kDefaultRunSeed);
    Disturb();
    const Played race2 = Play(GAME_MODES::MULTIPLAYER, 2, gameplay::kDefaultRunSeed);
    Disturb();
    const Played challenge2 = Play(GAME_MODES::CHALLENGE_MODE, 9, gameplay::kDefaultRunSeed);
    ExpectSameRun(race1, race2, "MULTIPLAYER 2");
    ExpectSameRun(challenge1, challenge2, "CHALLENGE_MODE 9");
}

// On a fresh record (level 1 selected), STUNTMODE 3 keeps its stars in entry 3
// of the stunt ladder's list and leaves level 1's entry alone.
TEST(RepeatableRun, AHeadlessRunStoresItsStarsInThePlayedLevelsSlot) {
    const Played p = Play(GAME_MODES::STUNTMODE, 3, gameplay::kDefaultRunSeed);
    ASSERT_TRUE(p.result.resultsShown);
    ASSERT_GT(p.result.stars, 0) << "the test needs a run that picks up stars";
    PlayerDataSerializeable saved;
    std::string error;
    ASSERT_TRUE(DecodeProgress(p.saveFile, saved, error)) << error;
    ASSERT_EQ(saved.StarListStunt.size(), size_t(MConstants::MAX_LEVELS));
    for (size_t i = 0; i < saved.StarListStunt.size(); ++i)
        EXPECT_EQ(saved.StarListStunt[i], i == 2 ? p.result.stars : 0) << "stunt level " << i + 1;
    EXPECT_EQ(saved.CurrentSelectStuntLevel, 3);
    EXPECT_EQ(saved.LastUnlockedLevelStuntMode, 1) << "playing a level past the unlocked one unlocks nothing";
    for (int stars : saved.StarsList) EXPECT_EQ(stars, 0) << "the main ladder's stars were touched";
}

}  // namespace
