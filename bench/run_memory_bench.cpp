// Peak memory of a whole run: LEVEL 1 of "MegaRampLevels_New" played headless
// with the autopilot at the wheel until the results screen opens, in a
// process of its own so nothing else has raised the peak. The figures are the
// process's resident set high-water mark (VmHWM) before the engine starts and
// after the run, and the game seconds the run took.
#include "content/data/default_data.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/game_systems.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/runtime.h"
#include "run/game_over_menu_manager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr float kStep = 1.0f / 50;

// A line of /proc/self/status in megabytes ("VmHWM", "VmRSS"); -1 when unreadable.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
    return -1;
}

void BM_PeakMemoryOfLevelOneRun(benchmark::State& state) {
    for (auto _ : state) {
        const double before = StatusMegabytes("VmHWM");
        std::string pattern = (std::filesystem::temp_directory_path() / "run-memory-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            state.SkipWithError("no data folder");
            return;
        }
        engine::SetPersistentDataPath(pattern);
        MConstants::CurrentGameMode = GAME_MODES::LEVEL;
        MConstants::CurrentLevelNumber = 1;
        float driven = 0;
        bool won = false;
        {
            engine::Engine engine;
            scenes::GameScenesOptions options = scenes::ShippedGameScenesOptions();
            engine::RenderOptions headless;
            headless.backend = engine::RenderBackendKind::Null;
            headless.imgui = false;
            scenes::AddGameSystems(engine, headless, options.adServices).input->pollPlatform = false;
            auto store = std::make_unique<engine::GameObject>("PlayerDataController");
            auto* controller = store->AddComponent<PlayerDataController>();
            controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(options.defaultData));
            engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
            engine::SceneManager::RegisterScene(scenes::kMenuScene, [](engine::Scene&) {});
            gameplay::GameplayScene scene;
            gameplay::GameplayOptions gameplayOptions;
            gameplayOptions.autopilot = true;
            gameplayOptions.out = &scene;
            gameplay::RegisterGameplayScenes(gameplayOptions);
            engine::SceneManager::LoadScene(MConstants::Env_1);
            engine.Frame(kStep);
            for (; driven < 300 && !(MConstants::isGameOver && scene.hud.results.manager->WinUI->activeInHierarchy());
                 driven += kStep)
                engine.Frame(kStep);
            won = MConstants::isPlayerWin;
        }
        engine::SetPersistentDataPath("");
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
        if (!won) state.SkipWithError("the autopilot did not win LEVEL 1");
        state.counters["VmHWM_before_MB"] = before;
        state.counters["VmHWM_peak_MB"] = StatusMegabytes("VmHWM");
        state.counters["game_seconds"] = driven;
    }
}
BENCHMARK(BM_PeakMemoryOfLevelOneRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
