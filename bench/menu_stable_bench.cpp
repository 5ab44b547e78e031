// How soon the menus are ready to use, in the window: the game started as
// the main program starts it (the shipped data, the engine systems, a fresh
// data folder, offline), the splash drawn, then the menus asked for as the
// splash asks for them after its hold (in the background), and frames run in
// real time, paced as the game paces them, until the picture stands still:
// the first frame that is the same, 3D and UI, as the one after it. Through
// SDL's offscreen driver (the CPU rasteriser where there is no GPU) at
// 1280x720, default quality.
//
// Counters, in milliseconds from the splash's hand-over: the menu scene's
// first frame and the first still frame of the menus; and the start of the
// engine to the splash's first frame.
#include "content/gameplay/gameplay_registry.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/game_systems.h"
#include "menus/main_menu_manager.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/runtime.h"
#include "run/run_state.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_SplashToStableMenu(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    double splash = 0, firstMenu = 0, stable = 0;
    int runs = 0;
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "menu-stable-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            state.SkipWithError("no data folder");
            return;
        }
        engine::SetPersistentDataPath(pattern);
        ResetRunWideState();
        MainMenuManager::isGoToGrage = MainMenuManager::isgotolevel = MainMenuManager::isRankUp = false;
        bool settled = false;
        {
            const Clock::time_point start = Clock::now();
            engine::Engine engine;
            scenes::GameScenesOptions options = scenes::ShippedGameScenesOptions();
            options.offline = true;
            engine::RenderOptions window;
            window.backend = engine::RenderBackendKind::OpenGL;
            scenes::GameSystems systems = scenes::AddGameSystems(engine, window, options.adServices);
            if (systems.render->headless()) {
                state.SkipWithError("no GL window (the offscreen driver is unavailable)");
                return;
            }
            systems.input->pollPlatform = false;
            gameplay::AddGameplayScenesToGame();
            scenes::RegisterGameScenes(options);
            engine::SceneManager::LoadScene(scenes::kSplashScene);
            engine.Frame(1.0f / 30);
            const Clock::time_point handOver = Clock::now();
            splash += Ms(start, handOver);
            engine::SceneManager::LoadSceneAsync(scenes::kMenuScene);

            // Real-time frames as the game runs them; the still frame is the
            // one before the first that matched it.
            Clock::time_point last = handOver, shown = handOver, menuAt{};
            while (Ms(handOver, last) < 10000) {
                const Clock::time_point now = Clock::now();
                engine.Frame(std::chrono::duration<float>(now - last).count());
                last = now;
                const bool inMenus = engine::SceneManager::GetActiveScene().name() == scenes::kMenuScene;
                if (inMenus && menuAt == Clock::time_point{}) menuAt = Clock::now();
                if (inMenus && systems.render->stillFrames() > 0) {
                    settled = true;
                    break;
                }
                shown = Clock::now();
            }
            firstMenu += Ms(handOver, menuAt);
            stable += Ms(handOver, shown);
            ++runs;
        }
        engine::SetPersistentDataPath("");
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
        scenes::ClearGameplaySceneRegistrars();
        if (!settled) {
            state.SkipWithError("the menus never stood still");
            return;
        }
    }
    state.counters["engine_to_splash_ms"] = splash / runs;
    state.counters["first_menu_frame_ms"] = firstMenu / runs;
    state.counters["stable_menu_ms"] = stable / runs;
}
BENCHMARK(BM_SplashToStableMenu)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
