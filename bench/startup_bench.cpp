// How long the player waits: from the engine's start to the first frame of
// the main menu (the splash's 3 s hold left out: the splash scene runs one
// frame, then "UIScene" is loaded at once), and the load of each gameplay
// scene (LoadScene and the frame that builds it, which switches on LEVEL 1
// and builds its track), and the first switch-on of a level whose track has
// not been built yet. All headless, with the game's engine systems, a fresh
// data folder per start and the connectivity probe offline.
#include "content/data/default_data.h"
#include "content/gameplay/gameplay_registry.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/game_systems.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "menus/main_menu_manager.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/runtime.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "run/run_state.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kStep = 1.0f / 50;

// A data folder of its own, so no player's save is read or written.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "startup-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        engine::SetPersistentDataPath(path_);
    }
    ~DataFolder() {
        engine::SetPersistentDataPath("");
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

engine::RenderOptions Headless() {
    engine::RenderOptions o;
    o.backend = engine::RenderBackendKind::Null;
    o.imgui = false;
    return o;
}

void ResetRunState() {
    ResetRunWideState();
    MainMenuManager::isGoToGrage = MainMenuManager::isgotolevel = MainMenuManager::isRankUp = false;
}

// A first start as the main program makes it: the shipped data files read,
// the engine systems, the game's scenes, one splash frame, then the menus.
void BM_StartToMainMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<DataFolder>();
        ResetRunState();
        state.ResumeTiming();

        auto engine = std::make_unique<engine::Engine>();
        scenes::GameScenesOptions options = scenes::ShippedGameScenesOptions();
        options.offline = true;
        scenes::GameSystems systems = scenes::AddGameSystems(*engine, Headless(), options.adServices);
        systems.input->pollPlatform = false;
        gameplay::AddGameplayScenesToGame();
        scenes::RegisterGameScenes(options);
        engine::SceneManager::LoadScene(scenes::kSplashScene);
        engine->Frame(1.0f / 60);
        engine::SceneManager::LoadScene(scenes::kMenuScene);
        engine->Frame(1.0f / 60);
        if (!MainMenuManager::Instance) state.SkipWithError("the main menu did not open");

        state.PauseTiming();
        engine.reset();
        scenes::ClearGameplaySceneRegistrars();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToMainMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The engine of a run with the progress store from the default data, as the
// menu scene leaves it when it loads a gameplay scene.
class GameplayEngine {
public:
    GameplayEngine() {
        ResetRunState();
        scenes::GameScenesOptions options = scenes::ShippedGameScenesOptions();
        systems_ = scenes::AddGameSystems(engine_, Headless(), options.adServices);
        systems_.input->pollPlatform = false;
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(options.defaultData));
        engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
        engine::SceneManager::RegisterScene(scenes::kMenuScene, [](engine::Scene&) {});
        gameplay::GameplayOptions gameplayOptions;
        gameplayOptions.out = &scene;
        gameplay::RegisterGameplayScenes(gameplayOptions);
    }

    void Load(const std::string& name) {
        ResetRunState();
        engine::SceneManager::LoadScene(name);
        engine_.Frame(kStep);
    }

    gameplay::GameplayScene scene;

private:
    DataFolder folder_;
    engine::Engine engine_;
    scenes::GameSystems systems_;
};

const char* const kScenes[] = {"MegaRampLevels_New", "EndlessMode", "Sky_Stunts_Levels"};

// The very first gameplay scene of the process: the level files of every
// ladder are read and kept, then the scene is built.
void BM_FirstGameplaySceneLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<GameplayEngine>();
        state.ResumeTiming();
        run->Load(kScenes[0]);
        if (!run->scene.levels) state.SkipWithError("no level manager");
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstGameplaySceneLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each gameplay scene loaded from the menus (the level files already read).
void BM_GameplaySceneLoad(benchmark::State& state) {
    const std::string name = kScenes[state.range(0)];
    state.SetLabel(name);
    GameplayEngine run;
    for (auto _ : state) {
        run.Load(name);
        if (!run.scene.levels || !run.scene.levels->Levels[0]->gameObject()->activeSelf())
            state.SkipWithError("LEVEL 1 was not switched on");
        state.PauseTiming();
        run.Load(scenes::kMenuScene);  // the gameplay scene is torn down outside the timing
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameplaySceneLoad)->Unit(benchmark::kMillisecond)->DenseRange(0, 2)->MinTime(2.0);

// The first switch-on of a level: its track meshes and colliders are built
// and the level assembled. Args: ladder (0 LEVEL .. 3 MEGARAMP), level index.
void BM_LevelFirstSwitchOn(benchmark::State& state) {
    GameplayEngine run;
    const int ladder = int(state.range(0)), index = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        run.Load(kScenes[0]);  // a fresh scene, so the level is not built yet
        LevelsManager* levels = run.scene.levels;
        const std::vector<Level*>* lists[] = {&levels->Levels, &levels->MultiLevels, &levels->ChallengeLevels,
                                              &levels->MegaLevels};
        engine::GameObject* level = (*lists[ladder])[size_t(index)]->gameObject();
        state.SetLabel(level->name);
        state.ResumeTiming();
        level->SetActive(true);
    }
}
BENCHMARK(BM_LevelFirstSwitchOn)
    ->Unit(benchmark::kMillisecond)
    ->Args({0, 4})
    ->Args({1, 24})
    ->Args({2, 24})
    ->Args({3, 24})
    ->MinTime(1.0);

}  // namespace
