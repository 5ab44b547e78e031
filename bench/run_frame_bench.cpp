// Frame cost of a real run: LEVEL 1 of each gameplay scene, with the game's
// own systems, drawn at 1280 x 720 through SDL's offscreen driver (on this
// machine, the CPU rasteriser) while the autopilot drives. One iteration is
// one whole frame (game step, scene, UI); the counters give the frames a
// second and the draw calls of the busiest frame measured.
#include "content/data/default_data.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/game_systems.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Sets up a temporary data folder and the static level choice, builds the engine with its systems
// and player data, loads the gameplay scene, and times frames once the drive is under way. The
// player data object and the scene builders must be in place before LoadScene names the scene.
// Waiting, warm-up and measured frames share one fixed step, so game time per frame doesn't depend
// on drawing speed.
constexpr float kStep = 1.0f / 60;

void BM_RunFrame(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string scenesByNumber[] = {MConstants::Env_1, MConstants::Env_2, MConstants::Env_3};
    // Scene numbers start at 1 and the array at 0: argument 3 picks index 2, and anything outside
    // 1 to 3 is clamped to the nearest end.
    const std::string sceneName = scenesByNumber[std::clamp(int(state.range(0)), 1, 3) - 1];
    std::string folder = (std::filesystem::temp_directory_path() / "run-frame-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, so from here folder holds the
    // real path.
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no data folder");
        return;
    }
    engine::SetPersistentDataPath(folder);
    MConstants::CurrentGameMode = GAME_MODES::LEVEL;
    MConstants::CurrentLevelNumber = 1;
    MConstants::CurrentEnvSkyID = 0;
    {
        engine::Engine engine;
        scenes::GameScenesOptions options = scenes::ShippedGameScenesOptions();
        engine::RenderOptions window;
        window.backend = engine::RenderBackendKind::OpenGL;
        window.width = 1280;
        window.height = 720;
        // Waiting for the display's refresh would hide the cost of a frame.
        window.vsync = false;
        window.qualityLevel = int(state.range(1));
        scenes::GameSystems systems = scenes::AddGameSystems(engine, window, options.adServices);
        systems.input->pollPlatform = false;
        if (systems.render->headless()) {
            state.SkipWithError("no GL context (offscreen driver unavailable)");
            return;
        }
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(options.defaultData));
        engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
        // The menu scene gets an empty builder, so loading it by name builds no menus.
        engine::SceneManager::RegisterScene(scenes::kMenuScene, [](engine::Scene&) {});
        gameplay::GameplayScene scene;
        gameplay::GameplayOptions gameplayOptions;
        gameplayOptions.autopilot = true;
        gameplayOptions.out = &scene;
        gameplay::RegisterGameplayScenes(gameplayOptions);
        engine::SceneManager::LoadScene(sceneName);
        // Past the briefing and a few seconds into the drive.
        for (int i = 0; i < 60 * 30 && !MConstants::isGameStarted; ++i) engine.Frame(kStep);
        // The wait before this ends when the game starts, or after 1800 frames (30 s of game
        // time). These 180 more, 3 s, are untimed too.
        for (int i = 0; i < 60 * 3; ++i) engine.Frame(kStep);
        // The two peaks are kept separately and may come from different frames.
        int worstDraws = 0, worstTriangles = 0;
        for (auto _ : state) {
            engine.Frame(kStep);
            worstDraws = std::max(worstDraws, systems.render->stats().drawCalls);
            worstTriangles = std::max(worstTriangles, systems.render->stats().triangles);
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = worstDraws;
        // Unlike the peaks, this is the last frame's figure alone.
        state.counters["shadow_draws"] = systems.render->stats().shadowDrawCalls;
        state.counters["triangles"] = worstTriangles;
    }
    engine::SetPersistentDataPath("");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
// The fixed 240 iterations cover 4 s of game time in each case, so fast and slow quality levels
// are measured over the same length of drive.
BENCHMARK(BM_RunFrame)
    ->ArgNames({"scene", "quality"})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Args({3, 2})
    ->Args({1, 0})
    ->Args({1, 4})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
