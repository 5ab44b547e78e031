// The headless run: set up as a fresh start of the game would, step at 50
// frames a second, read the results off the screen and the record.
//
// A run is a function of the content, the record it starts from and the seed:
// every random draw comes from the engine's generator, seeded here; the real
// clock (the race countdown's 2 s steps) is the engine's, which advances by the
// same fixed frame length as game time rather than by the wall clock; and no
// thread takes part (no advert machinery, no connectivity probe, no analytics
// service), so neither the machine's load nor its clock can change an outcome.
#include "content/gameplay/gameplay_run.h"

#include "content/autopilot/autopilot.h"
#include "content/data/default_data.h"
#include "content/levels/level_catalog.h"
#include "core/m_constants.h"
#include "core/mode_progress.h"
#include "core/player_data_controller.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/ui/ui.h"
#include "run/game_over_menu_manager.h"
#include "run/run_state.h"
#include "run/stars_check_point.h"

namespace gameplay {

namespace {

constexpr float kStep = 1.0f / 50;

bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

GameplayRunResult PlayInGameplayScene(GAME_MODES mode, int level, const GameplayRunOptions& options) {
    GameplayRunResult result;
    content::DefaultData defaults;
    if (!content::ReadDefaultData(content::DataFile("default_data.json"), defaults, result.error)) return result;
    ResetRunWideState(mode, level);
    engine::Random::InitState(options.seed);
    {
        engine::Engine engine;
        engine.AddSystem(std::make_unique<engine::InputSystem>())->pollPlatform = false;
        engine.AddSystem(std::make_unique<engine::UISystem>())->SetScreenSize({1280, 720});
        engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(defaults));
        engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
        // Level selection marks the level it starts as the mode's selected one,
        // and the results screen stores the stars there.
        if (ModeProgress progress = ProgressOf(*controller->playerData, mode)) *progress.selected = level;
        const PlayerDataSerializeable before = *controller->playerData;
        engine::SceneManager::RegisterScene("UIScene", [](engine::Scene&) {});
        GameplayScene scene;
        GameplayOptions sceneOptions;
        sceneOptions.autopilot = true;
        sceneOptions.out = &scene;
        RegisterGameplayScenes(sceneOptions);
        engine::SceneManager::LoadScene(MConstants::Env_1);

        float time = 0, endTime = -1;
        auto open = [&] {
            GameOverMenuManager* results = scene.hud.results.manager;
            return results && (Shown(results->WinUI) || Shown(results->FailUI));
        };
        auto gaveUp = [&] { return scene.autopilot && scene.autopilot->gaveUp(); };
        while (time < options.giveUpSeconds && !open() && !gaveUp()) {
            if (scene.autopilot) scene.autopilot->skill = options.skill;
            engine.Frame(kStep);
            time += kStep;
            if (endTime < 0 && MConstants::isGameOver) endTime = time;
            if (options.eachFrame) options.eachFrame(scene, time);
        }
        result.sceneName = scene.name;
        result.endTime = endTime >= 0 ? endTime : time;
        result.resets = scene.autopilot ? scene.autopilot->resets : 0;
        result.gaveUp = gaveUp();
        result.resultsShown = open();
        if (result.resultsShown) {
            result.win = Shown(scene.hud.results.manager->WinUI);
            if (!result.win && scene.hud.results.reasonToFail) result.reason = scene.hud.results.reasonToFail->text;
            if (scene.hud.results.goldReward) result.goldShown = scene.hud.results.goldReward->text;
            const PlayerDataSerializeable& after = *controller->playerData;
            result.goldSaved = after.PlayerGold - before.PlayerGold;
            result.cash = after.PlayerCash - before.PlayerCash;
            result.experience = after.xpoints - before.xpoints;
        }
        result.stars = StarsCheckPoint::starsCounter;
    }
    ResetRunWideState(GAME_MODES::LEVEL, 1);
    return result;
}

}  // namespace gameplay
