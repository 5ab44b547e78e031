// How often the game asks the window to draw, and what it draws again: the
// frame rate each real scene asks for, the idle menus showing their last 3D
// image again under the UI, and a run that draws its world every frame.
// Headless (the null backend counts draws as the GL one does), with the
// game's UI drawn through ImGui so the whole picture is compared.
#include "game_fixture.h"

#include "content/gameplay/gameplay_registry.h"
#include "content/scenes/game_scenes.h"
#include "platform/render/render_system.h"
#include "run/hud_menu_manager.h"
#include "run/run_state.h"
#include "vehicle/player_vehicle_manager.h"

using namespace scenes_test;

namespace {

class FramePaceTest : public GameTest {
protected:
    gameplay::GameplayScene run;
    gameplay::GameplayOptions gameplayOptions;

    void SetUp() override {
        GameTest::SetUp();
        gameplayOptions.out = &run;
    }

    static engine::RenderOptions HeadlessWithUi() {
        engine::RenderOptions o = Headless();
        o.imgui = true;
        return o;
    }

    const engine::FrameStats& Stats() const { return systems.render->stats(); }

    // Frames of 1/30 s (the menus' pace) until the 3D picture stands still.
    bool SettleMenu(int maxFrames = 10 * 30) {
        return engine->RunUntil([this] { return Stats().sceneReused; }, maxFrames, 1.0f / 30);
    }

    void EnterRun(const std::string& scene, bool autopilot) {
        gameplayOptions.autopilot = autopilot;
        gameplay::AddGameplayScenesToGame(gameplayOptions);
        BootIntoMenus(HeadlessWithUi());
        Record().CurrentEnvironment = scene == MConstants::Env_1 ? 1 : scene == MConstants::Env_2 ? 2 : 3;
        ResetRunWideState(scene == MConstants::Env_1 ? GAME_MODES::LEVEL : GAME_MODES::STUNTMODE, 1);
        engine::SceneManager::LoadScene(scene);
        ASSERT_TRUE(engine->RunUntil([&] { return SceneName() == scene; }, 60));
        engine->RunFrames(2);
        ASSERT_NE(run.hud.hud, nullptr) << "the run was not built";
    }
};

TEST_F(FramePaceTest, SplashAndMenusAskForThirtyFramesASecond) {
    Boot(HeadlessWithUi());
    EXPECT_EQ(SceneName(), scenes::kSplashScene);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    ASSERT_TRUE(engine->RunUntil([this] { return SceneName() == scenes::kMenuScene; }, 5 * 60));
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // A popup over the menus keeps the pace.
    Tap(menu.main.settings);
    engine->RunSeconds(1);
    ASSERT_TRUE(menu.settings.root->activeInHierarchy());
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

class RunPaceTest : public FramePaceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RunPaceTest, ARunAsksForSixtyAndTheMenusAfterItForThirty) {
    const std::string scene = GetParam();
    EnterRun(scene, false);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60) << scene;
    engine::SceneManager::LoadScene(scenes::kMenuScene);
    ASSERT_TRUE(engine->RunUntil([this] { return SceneName() == scenes::kMenuScene; }, 60));
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

INSTANTIATE_TEST_SUITE_P(EveryEnvironment, RunPaceTest,
                         ::testing::Values("MegaRampLevels_New", "EndlessMode", "Sky_Stunts_Levels"));

TEST_F(FramePaceTest, TheIdleMainMenuShowsItsLastImageAgain) {
    BootIntoMenus(HeadlessWithUi());
    ASSERT_TRUE(SettleMenu()) << "the main menu's showroom never stood still";
    ASSERT_TRUE(menu.main.root->activeInHierarchy());
    // From here on nothing moves: no frame draws the 3D world again, and the
    // whole picture, the UI included, is the same frame after frame.
    const int stillBefore = systems.render->stillFrames();
    for (int i = 0; i < 60; ++i) {
        engine->Frame(1.0f / 30);
        ASSERT_TRUE(Stats().sceneReused) << "frame " << i << " drew the showroom again";
        ASSERT_EQ(Stats().drawCalls, 0) << "frame " << i;
    }
    EXPECT_GE(systems.render->stillFrames(), stillBefore + 60) << "something on the main menu keeps moving";
    // The showroom is still what the frame would show: the stage's draws are listed.
    EXPECT_GT(systems.render->lastFrame().passes[0].opaque.size(), 3u);
}

TEST_F(FramePaceTest, TheGarageDrawsItsStageWhileTheCarDrivesInAndReusesItOnceParked) {
    BootIntoMenus(HeadlessWithUi());
    ASSERT_TRUE(SettleMenu());
    Tap(menu.main.play);
    engine::GameObject* model = menu.garage.models[0];
    // The starter car drives onto the turntable: each frame of that is drawn.
    int drawn = 0;
    engine::Vec3 from = model->transform.position();
    for (int i = 0; i < 20; ++i) {
        engine->Frame(1.0f / 30);
        if (!Stats().sceneReused && Stats().drawCalls > 0) ++drawn;
    }
    EXPECT_TRUE(menu.garage.root->activeInHierarchy());
    EXPECT_GT((model->transform.position() - from).Magnitude(), 1.0f) << "the car did not drive in";
    EXPECT_GE(drawn, 18) << "frames of the car's entrance were not drawn";
    // Parked, the stage stands still again.
    ASSERT_TRUE(SettleMenu(3 * 30)) << "the garage never stood still";
    const engine::Vec3 parked = model->transform.position();
    engine->RunFrames(10, 1.0f / 30);
    EXPECT_TRUE(Stats().sceneReused);
    EXPECT_EQ((model->transform.position() - parked).Magnitude(), 0.0f);

    // The next vehicle drives in: drawn again at once.
    Tap(menu.garage.next);
    engine->RunFrames(3, 1.0f / 30);
    EXPECT_FALSE(Stats().sceneReused) << "the next vehicle's entrance was not drawn";
    EXPECT_GT(Stats().drawCalls, 0);
}

TEST_F(FramePaceTest, EveryFrameInWhichTheCarMovesIsDrawn) {
    EnterRun(MConstants::Env_1, true);
    // The mission briefing's start, as the player taps it; then the autopilot drives.
    engine->RunSeconds(1, 1.0f / 60);
    if (engine::Button* start = run.hud.countdown.startButton; start && start->gameObject()->activeInHierarchy())
        start->Click();
    engine->RunSeconds(2, 1.0f / 60);
    engine::GameObject* car = run.vehicles->PlayerVehicle;
    ASSERT_NE(car, nullptr);
    int moving = 0;
    for (int i = 0; i < 120; ++i) {
        const engine::Vec3 before = car->transform.position();
        engine->Frame(1.0f / 60);
        if ((car->transform.position() - before).Magnitude() < 1e-4f) continue;
        ++moving;
        ASSERT_FALSE(Stats().sceneReused) << "frame " << i << ": the car moved and an old image was shown";
        ASSERT_GT(Stats().drawCalls, 0) << "frame " << i;
        EXPECT_EQ(systems.render->stillFrames(), 0);
    }
    EXPECT_GE(moving, 60) << "the autopilot hardly drove";
}

}  // namespace
