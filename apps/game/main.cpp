// The game. With a display it opens the window and runs in real time until
// the player quits; without one (or with --headless) it runs the same game on
// fixed 1/60 s frames for --seconds of game time, prints what is on screen
// when it stops, and exits.
//
//   game [--headless] [--seconds N] [--offline | --online] [--data-folder DIR]
//        [--gles] [--quality=N]
//
// Headless runs are offline unless --online is given: the advert machinery's
// connectivity probe then fails at once, as on a phone with no connection,
// and nothing leaves the machine. The window is online unless --offline.
#include "content/gameplay/gameplay_registry.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/game_systems.h"
#include "platform/io/device/open_address.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct CommandLine {
    std::optional<float> seconds;
    std::optional<bool> offline;
    std::string dataFolder;
    bool valid = true;
};

CommandLine ReadCommandLine(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            const float s = std::strtof(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || !(s > 0)) {
                std::fprintf(stderr, "--seconds wants a positive number, not \"%s\"\n", argv[i]);
                c.valid = false;
            }
            c.seconds = s;
        } else if (arg == "--offline") {
            c.offline = true;
        } else if (arg == "--online") {
            c.offline = false;
        } else if (arg == "--data-folder" && i + 1 < argc) {
            c.dataFolder = argv[++i];
        }
        // Everything else (--headless, --gles, --quality=N) is the renderer's.
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = ReadCommandLine(argc, argv);
    if (!args.valid) return 2;
    if (!args.dataFolder.empty()) engine::SetPersistentDataPath(args.dataFolder);

    scenes::GameScenesOptions options = scenes::ShippedGameScenesOptions();

    engine::Engine engine;
    const scenes::GameSystems systems =
        scenes::AddGameSystems(engine, engine::RenderOptions::FromArgs(argc, argv), options.adServices);
    const bool headless = systems.render->headless();
    options.offline = args.offline.value_or(headless);
    if (headless) {
        // Nothing is handed to a browser from a run nobody watches.
        engine::SetOpenUrlHandler([](const std::string& address) {
            engine::Log::Info("would open " + address);
            return true;
        });
    }

    gameplay::AddGameplayScenesToGame();
    scenes::RegisterGameScenes(options);
    engine::SceneManager::LoadScene(scenes::kSplashScene);

    if (headless) {
        const float seconds = args.seconds.value_or(6.0f);
        std::printf("headless game, %s, %.1f s of game time\n", options.offline ? "offline" : "online", seconds);
        std::string lastScreen;
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) {
            engine.Frame(1.0f / 60.0f);
            const std::string screen = scenes::DescribeScreen();
            if (screen != lastScreen) std::printf("[%6.2f s] %s\n", engine::Time::time, screen.c_str());
            lastScreen = screen;
        }
        std::printf("[%6.2f s] stopped on %s\n", engine::Time::time, scenes::DescribeScreen().c_str());
        return 0;
    }

    // Real time: each frame is as long as the last one took (vsync paces it).
    auto last = std::chrono::steady_clock::now();
    const auto start = last;
    while (!engine.quitRequested()) {
        const auto now = std::chrono::steady_clock::now();
        engine.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
        if (args.seconds && std::chrono::duration<float>(now - start).count() >= *args.seconds) break;
    }
    return 0;
}
