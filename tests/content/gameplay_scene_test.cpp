// Whole runs in the real gameplay scene, headless: the scene is loaded by
// name as the menus load it, the autopilot drives the player's vehicle
// through the on-screen driving buttons, and the level-run behaviours on the
// built track decide the outcome and pay it on the results screen.
#include "content/autopilot/autopilot.h"
#include "content/data/default_data.h"
#include "content/effects/effect_art.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/levels/level_catalog.h"
#include "content/sounds/sound_set.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "core/progress_file.h"
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/check_point.h"
#include "run/game_over_menu_manager.h"
#include "run/hud_menu_manager.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "run/opponents/enemy_creator.h"
#include "run/ready_to_go.h"
#include "run/run_state.h"
#include "run/stars_check_point.h"
#include "tests/content/real_gameplay_run.h"
#include "vehicle/player_vehicle_manager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(GameplayScene, AutopilotWinsLevelOneAndTheResultsScreenPays) {
    GameplayRun run(GAME_MODES::LEVEL, 1);
    ASSERT_NE(run.scene.levels, nullptr);
    EXPECT_EQ(run.scene.levels->Levels.size(), 25u);
    EXPECT_EQ(run.scene.levels->MultiLevels.size(), 25u);
    EXPECT_EQ(run.scene.levels->ChallengeLevels.size(), 25u);
    EXPECT_EQ(run.scene.levels->MegaLevels.size(), 25u);
    // Only the run's level is on and built.
    EXPECT_TRUE(run.scene.levels->Levels[0]->gameObject()->activeSelf());
    EXPECT_FALSE(run.scene.levels->Levels[1]->gameObject()->activeSelf());
    ASSERT_NE(run.scene.vehicles, nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return run.scene.vehicles->PlayerVehicle != nullptr; }, 1));

    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameOver; }, 300)) << "the autopilot never reached the finish";
    EXPECT_TRUE(MConstants::isPlayerWin);
    GameOverMenuManager* results = run.scene.hud.results.manager;
    ASSERT_TRUE(run.RunUntil([&] { return GameplayRun::Shown(results->WinUI); }, 15));
    EXPECT_FALSE(GameplayRun::Shown(results->FailUI));

    auto saved = run.Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_GT(saved->PlayerGold, run.defaults.PlayerGold);
    EXPECT_GT(saved->PlayerCash, run.defaults.PlayerCash);
    EXPECT_GT(saved->xpoints, 0);
    EXPECT_EQ(saved->LastUnlockedLevel, 2);
    EXPECT_EQ(run.scene.hud.results.goldReward->text, std::to_string(saved->PlayerGold - run.defaults.PlayerGold));
}

// With no screen and no sound device nothing draws or listens: the scene's
// pictures stay unpainted and the music unsynthesised through a whole run,
// and each is made, as it would be in a window, the moment it is read.
TEST(GameplayScene, AHeadlessRunPaintsNoPicturesAndSynthesisesNoMusic) {
    GameplayRun run(GAME_MODES::LEVEL, 1);
    ASSERT_NE(run.scene.levels, nullptr);
    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameOver; }, 300));
    run.Run(3);
    std::vector<engine::TexturePtr> pictures = run.scene.levels->platFormTextures;
    for (const auto* list : {&run.scene.levels->ContainerTextures, &run.scene.levels->ContainerTexturesMega,
                             &run.scene.levels->platFormTexturesChallegeMode})
        pictures.insert(pictures.end(), list->begin(), list->end());
    pictures.push_back(content::SpeedStreaksMaterial()->mainTexture);
    ASSERT_GE(pictures.size(), 13u);
    for (const engine::TexturePtr& t : pictures) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->painted()) << t->name;
    }
    const sounds::SoundSet& set = sounds::GameSounds();
    for (const sounds::Clip& music : {set.menuMusic, set.runMusic}) EXPECT_FALSE(music->made()) << music->name();

    // A road with its edge lines: painted when read, not white.
    const engine::TexturePtr& road = run.scene.levels->platFormTextures.front();
    EXPECT_NE(road->GetPixel(road->width() / 4, 0), engine::Color::white());
    EXPECT_TRUE(road->painted());
    EXPECT_GT(set.runMusic->length(), 1.0f);
    EXPECT_TRUE(set.runMusic->made());
}

TEST(GameplayScene, RaceStartsAfterTheCountdownAndReleasesTheOpponents) {
    GameplayRun run(GAME_MODES::MULTIPLAYER, 1);
    ASSERT_TRUE(run.RunUntil([&] { return run.scene.vehicles->PlayerVehicle != nullptr; }, 1));
    engine::GameObject* car = run.scene.vehicles->PlayerVehicle;
    const engine::Vec3 start = car->transform.position();
    // During the countdown the pictures show and the car is held.
    ASSERT_TRUE(run.RunUntil([&] { return GameplayRun::Shown(run.scene.hud.countdown.pictures[0]); }, 3));
    EXPECT_FALSE(MConstants::isGameStarted);
    run.RunUntil([] { return false; }, 2);
    EXPECT_FALSE(MConstants::isGameStarted);
    EXPECT_LT((car->transform.position() - start).Magnitude(), 2.0f);

    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameStarted; }, 10));
    ASSERT_NE(run.scene.levels->enemyCreator, nullptr);
    EXPECT_GE(run.scene.levels->enemyCreator->aiCars.size(), 1u);
    run.RunUntil([] { return false; }, 6);
    EXPECT_GT((car->transform.position() - start).Magnitude(), 20.0f) << "the player's car did not go";
    EXPECT_FALSE(MConstants::isGameOver);
}

}  // namespace
