// The game. With a display it opens the window and runs in real time until
// the player quits; without one (or with --headless) it runs the same game on
// fixed 1/60 s frames for --seconds of game time, prints what is on screen
// when it stops, and exits.
//
//   game [--headless] [--seconds N] [--offline | --online] [--data-folder DIR]
//        [--gles] [--quality=N] [--width W] [--height H]
//        [--walkthrough | --walkthrough=short] [--walk-fps N]
//
// Headless runs are offline unless --online is given: the advert machinery's
// connectivity probe then fails at once, as on a phone with no connection,
// and nothing leaves the machine. The window is online unless --offline.
// --data-folder keeps the progress in DIR (made when missing) instead of the
// player's own folder. --width and --height size the window.
//
// --walkthrough: a scripted player plays the game from the splash through the
// garage and several levels of every mode back to the main menu, tapping the
// screens' buttons and leaving the driving to the autopilot; it prints a line
// per step and a summary, and the game exits 0 when the whole route was
// played, 1 otherwise. --walkthrough=short plays LEVEL 1-4 and level 1 of
// STUNT MODE and MULTIPLAYER only. It runs in whatever backend is up, offline
// unless --online is given, on fixed frames of game time: 1/60 s headless;
// 1/30 s in a window, a phone's usual rate, which halves the frames to draw.
// Every frame is rendered, but as fast as the machine draws it rather than in
// real time (vsync is off). --walk-fps N sets the frames per game second
// (to play a window's walk again headless, say). --seconds does not apply.
#include "content/gameplay/gameplay_registry.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/game_systems.h"
#include "content/walkthrough/walkthrough.h"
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
    std::optional<int> width, height;
    std::optional<int> walkFps;
    bool walkthrough = false;
    bool shortWalk = false;
    bool valid = true;
};

// A positive number from the argument after `flag`, or nothing (and the command line is invalid).
template <typename T>
std::optional<T> Positive(const char* flag, const char* text, CommandLine& c) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v > 0)) {
        std::fprintf(stderr, "%s wants a positive number, not \"%s\"\n", flag, text);
        c.valid = false;
        return std::nullopt;
    }
    return static_cast<T>(v);
}

CommandLine ReadCommandLine(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            c.seconds = Positive<float>("--seconds", argv[++i], c);
        } else if (arg == "--width" && i + 1 < argc) {
            c.width = Positive<int>("--width", argv[++i], c);
        } else if (arg == "--height" && i + 1 < argc) {
            c.height = Positive<int>("--height", argv[++i], c);
        } else if (arg == "--offline") {
            c.offline = true;
        } else if (arg == "--online") {
            c.offline = false;
        } else if (arg == "--data-folder" && i + 1 < argc) {
            c.dataFolder = argv[++i];
        } else if (arg == "--walkthrough" || arg == "--walkthrough=short") {
            c.walkthrough = true;
            c.shortWalk = arg != "--walkthrough";
        } else if (arg == "--walk-fps" && i + 1 < argc) {
            c.walkFps = Positive<int>("--walk-fps", argv[++i], c);
        }
        // Everything else (--headless, --gles, --quality=N) is the renderer's.
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = ReadCommandLine(argc, argv);
    if (!args.valid) return 2;
    if (!args.dataFolder.empty()) engine::SetPersistentDataPath(args.dataFolder);  // made when missing

    scenes::GameScenesOptions options = scenes::ShippedGameScenesOptions();
    walkthrough::Walkthrough walker;

    engine::RenderOptions render = engine::RenderOptions::FromArgs(argc, argv);
    if (args.width) render.width = *args.width;
    if (args.height) render.height = *args.height;
    if (args.walkthrough) render.vsync = false;
    engine::Engine engine;
    const scenes::GameSystems systems = scenes::AddGameSystems(engine, render, options.adServices);
    const bool headless = systems.render->headless();
    // A window was wanted and cannot be had (the render system has logged
    // why): the headless game runs instead, bounded by --seconds, rather than
    // a game nobody can see that runs until it is killed.
    const bool noWindow = !systems.render->fallbackReason().empty();
    options.offline = args.offline.value_or(headless || args.walkthrough);
    if (headless || args.walkthrough) {
        // Nothing is handed to a browser from a run nobody watches.
        engine::SetOpenUrlHandler([](const std::string& address) {
            engine::Log::Info("would open " + address);
            return true;
        });
    }

    if (args.walkthrough) {
        walker.Attach(options);
        gameplay::AddGameplayScenesToGame(walker.GameplayOptions());
    } else {
        gameplay::AddGameplayScenesToGame();
    }
    scenes::RegisterGameScenes(options);
    engine::SceneManager::LoadScene(scenes::kSplashScene);

    if (args.walkthrough) {
        walker.frameSeconds = 1.0f / static_cast<float>(args.walkFps.value_or(headless ? 60 : 30));
        std::printf("walkthrough (%s route), %s, %s, %.0f frames per game second\n", args.shortWalk ? "short" : "full",
                    headless ? "headless" : "in a window", options.offline ? "offline" : "online",
                    1 / walker.frameSeconds);
        const walkthrough::WalkReport report =
            walker.Play(engine, args.shortWalk ? walkthrough::ShortRoute() : walkthrough::FullRoute());
        std::printf("%s", walkthrough::Summary(report).c_str());
        if (!systems.render->failure().empty()) {
            std::fprintf(stderr, "game: %s\n", systems.render->failure().c_str());
            return 1;
        }
        return report.complete ? 0 : 1;
    }

    if (headless) {
        const float seconds = args.seconds.value_or(6.0f);
        std::printf("headless game%s, %s, %.1f s of game time\n", noWindow ? " (no window could be opened)" : "",
                    options.offline ? "offline" : "online", seconds);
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
    if (!systems.render->failure().empty()) {
        std::fprintf(stderr, "game: %s\n", systems.render->failure().c_str());
        return 1;
    }
    return 0;
}
