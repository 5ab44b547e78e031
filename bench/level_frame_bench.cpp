// The frame of a real level in each environment, drawn for real: the game's
// own gameplay scene ("MegaRampLevels_New" with LEVEL 1, "EndlessMode" with
// the race MULTIPLAYER 1 and its opponents, "Sky_Stunts_Levels" with MEGA
// RAMP 1) through SDL's offscreen
// driver (the CPU rasteriser where there is no GPU) at 1280x720, the game's
// engine systems, the UI and HUD, and the autopilot driving so the world
// moves every frame. The still-picture reuse is off so every frame pays for
// the whole scene. Each environment at the default quality (Medium, 2), and
// the first one also at the lowest (0) and the highest (4) quality.
//
// One iteration is one frame of 1/60 s of game time. Counters: fps, the
// process's CPU time per frame over all its threads (the rasteriser's
// included: on a busy machine the frame rate drops but this figure holds
// better), draw calls per frame (mean and most) and those of the shadow pass,
// triangles, window-sized copies per frame (0 where the frame is drawn
// straight into the window), and the process's resident peak (VmHWM, GL
// driver included). Run
// one case per process for a peak of its own:
// --benchmark_filter=BM_LevelFrame/environment:0/quality:2/ (bench/compare.sh does).
#include "content/data/default_data.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/game_systems.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/io/persistent_data.h"
#include "platform/ui/button.h"
#include "vehicle/player_vehicle_manager.h"
#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace {

struct EnvironmentLevel {
    const char* scene;
    int environment;  // the record's CurrentEnvironment
    GAME_MODES mode;
    int level;
};

const EnvironmentLevel kLevels[] = {
    {"MegaRampLevels_New", 1, GAME_MODES::LEVEL, 1},
    {"EndlessMode", 2, GAME_MODES::MULTIPLAYER, 1},
    {"Sky_Stunts_Levels", 3, GAME_MODES::MEGARAMP, 1},
};

// A line of /proc/self/status in megabytes ("VmHWM", "VmRSS"); -1 when unreadable.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
    return -1;
}

// User and system time of every thread of the process.
double ProcessCpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "level-frame-XXXXXX").string();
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

void BM_LevelFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const EnvironmentLevel& at = kLevels[state.range(0)];
    state.SetLabel(at.scene);
    DataFolder folder;
    MConstants::CurrentGameMode = at.mode;
    MConstants::CurrentLevelNumber = at.level;
    MConstants::isGameOver = MConstants::isPlayerWin = false;

    engine::Engine engine;
    scenes::GameScenesOptions options = scenes::ShippedGameScenesOptions();
    options.offline = true;
    engine::RenderOptions window;
    window.backend = engine::RenderBackendKind::OpenGL;
    window.width = 1280;
    window.height = 720;
    window.vsync = false;
    window.reuseStillScene = false;
    window.qualityLevel = int(state.range(1));
    scenes::GameSystems systems = scenes::AddGameSystems(engine, window, options.adServices);
    if (systems.render->headless()) {
        state.SkipWithError("no GL window (the offscreen driver is unavailable)");
        return;
    }
    systems.input->pollPlatform = false;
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
    PlayerDataController::Instance->playerData->CurrentEnvironment = at.environment;
    engine::SceneManager::LoadScene(at.scene);
    // The mission briefing's start tapped where there is one; past the start
    // and the first uploads the autopilot is under way.
    engine.RunSeconds(1, 1.0f / 60);
    if (!scene.levels || !scene.vehicles || !scene.vehicles->PlayerVehicle) {
        state.SkipWithError("the level was not built");
        return;
    }
    if (engine::Button* start = scene.hud.countdown.startButton; start && start->gameObject()->activeInHierarchy())
        start->Click();
    engine.RunSeconds(5, 1.0f / 60);  // a race's countdown too
    const engine::Vec3 from = scene.vehicles->PlayerVehicle->transform.position();

    const double cpuBefore = ProcessCpuSeconds();
    double drawCalls = 0, shadowDrawCalls = 0, triangles = 0, copies = 0;
    int mostDrawCalls = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        const engine::FrameStats& s = systems.render->stats();
        copies += s.fullFrameCopies;
        drawCalls += s.drawCalls;
        shadowDrawCalls += s.shadowDrawCalls;
        triangles += s.triangles;
        mostDrawCalls = std::max(mostDrawCalls, s.drawCalls);
    }
    const double frames = double(state.iterations());
    state.counters["cpu_ms"] = 1000 * (ProcessCpuSeconds() - cpuBefore) / frames;
    // A frame of a standing car would flatter the figures.
    const float driven = (scene.vehicles->PlayerVehicle->transform.position() - from).Magnitude();
    if (driven < 10) state.SkipWithError("the autopilot did not drive");
    state.counters["metres_driven"] = driven;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["draw_calls_most"] = mostDrawCalls;
    state.counters["shadow_draw_calls"] = shadowDrawCalls / frames;
    state.counters["triangles"] = triangles / frames;
    state.counters["window_copies"] = copies / frames;
    state.counters["peak_MB"] = StatusMegabytes("VmHWM");
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"environment", "quality"})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Args({0, 0})
    ->Args({0, 4})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
