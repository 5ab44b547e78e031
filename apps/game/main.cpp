// The game. With a display it opens the window and runs in real time until
// the player quits; without one (or with --headless) it runs the same game on
// fixed 1/60 s frames for --seconds of game time, prints what is on screen
// when it stops, and exits.
//
//   game [--headless] [--seconds N] [--offline | --online] [--data-folder DIR]
//        [--seed N] [--gles] [--quality=N] [--width W] [--height H]
//        [--walkthrough | --walkthrough=short] [--walk-fps N] [--pace]
//
// An unknown flag, a flag without its value (or with an empty one) and a value
// out of range or not a number are refused with a message and exit status 2.
// --seed N (0 to 4294967295) seeds the game's random draws; a headless run and
// the walkthrough use 1 when it is not given and print it, so they repeat
// exactly; a window draws a fresh seed every launch unless one is given.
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
//
// --pace: in a window, one line a second of real time with the frames drawn
// in that second, those whose 3D image was shown again, and the screen on
// show (for bench/window_pace.sh and anyone checking the frame-rate cap).
#include "content/gameplay/gameplay_registry.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/game_systems.h"
#include "content/walkthrough/walkthrough.h"
#include "platform/io/device/open_address.h"
#include "platform/io/persistent_data.h"
#include "platform/render/quality_settings.h"
#include "platform/runtime/log.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime.h"

#ifdef __EMSCRIPTEN__
#include "apps/game/web_hooks.h"
#include "platform/web/browser_page.h"
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: game [--headless] [--seconds N] [--offline | --online] [--data-folder DIR] [--seed N]\n"
    "            [--gles] [--quality=N] [--width W] [--height H]\n"
    "            [--walkthrough | --walkthrough=short] [--walk-fps N] [--pace]\n";

// The seed of a run nobody watches (headless, the walkthrough) unless --seed gives one.
constexpr uint32_t kUnwatchedRunSeed = 1;

// The longest --seconds: its frames at 60 a second must still be counted in an int.
constexpr double kMostSeconds = 30000000;

struct CommandLine {
    std::optional<float> seconds;
    std::optional<bool> offline;
    std::string dataFolder;
    std::optional<int> width, height;
    std::optional<int> walkFps;
    std::optional<uint32_t> seed;
    bool walkthrough = false;
    bool shortWalk = false;
    bool pace = false;
    std::string why;  // what is wrong with the command line; empty when it can be run
};

// Every flag is known and every value checked before the game starts: a typo
// must not silently give a different game (a player's own folder instead of
// the one asked for, a run that never ends).
CommandLine ReadCommandLine(int argc, char** argv) {
    CommandLine c;
    int i = 1;
    auto refuse = [&](std::string why) {
        if (c.why.empty()) c.why = std::move(why);
    };
    // The text after `flag`; a missing or empty one is refused.
    auto value = [&](const std::string& flag, const char* what) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            refuse(flag + " needs " + what);
            return std::nullopt;
        }
        std::string v = argv[++i];
        if (v.empty()) refuse(flag + " needs " + what + ", not an empty value");
        return v.empty() ? std::nullopt : std::optional<std::string>(v);
    };
    auto whole = [&](const std::string& flag, const std::string& text, int64_t lo, int64_t hi) -> std::optional<int64_t> {
        std::optional<int64_t> n = engine::ParseInteger(text, lo, hi);
        if (!n)
            refuse(flag + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" +
                   text + "\"");
        return n;
    };
    for (; i < argc && c.why.empty(); ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds") {
            if (auto v = value(arg, "a number of seconds")) {
                if (auto n = engine::ParseNumber(*v, 0, kMostSeconds); n && *n > 0) c.seconds = static_cast<float>(*n);
                else refuse("--seconds wants a number of seconds above 0 and at most 30000000, not \"" + *v + "\"");
            }
        } else if (arg == "--width" || arg == "--height") {
            if (auto v = value(arg, "a number of pixels"))
                if (auto n = whole(arg, *v, 1, 16384)) (arg == "--width" ? c.width : c.height) = static_cast<int>(*n);
        } else if (arg == "--walk-fps") {
            if (auto v = value(arg, "a number of frames"))
                if (auto n = whole(arg, *v, 1, 1000)) c.walkFps = static_cast<int>(*n);
        } else if (arg == "--seed") {
            if (auto v = value(arg, "a number"))
                if (auto n = whole(arg, *v, 0, UINT32_MAX)) c.seed = static_cast<uint32_t>(*n);
        } else if (arg == "--pace") {
            c.pace = true;
        } else if (arg == "--offline") {
            c.offline = true;
        } else if (arg == "--online") {
            c.offline = false;
        } else if (arg == "--data-folder") {
            if (auto v = value(arg, "a folder")) c.dataFolder = *v;
        } else if (arg == "--walkthrough" || arg == "--walkthrough=short") {
            c.walkthrough = true;
            c.shortWalk = arg != "--walkthrough";
        } else if (arg.rfind("--quality=", 0) == 0) {
            // The renderer reads the level itself; here it is only checked.
            const int most = static_cast<int>(engine::QualitySettings::Levels().size()) - 1;
            whole("--quality", arg.substr(10), 0, most);
        } else if (arg != "--headless" && arg != "--gles") {
            refuse("unknown option \"" + arg + "\"");
        }
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = ReadCommandLine(argc, argv);
    if (!args.why.empty()) {
        std::fprintf(stderr, "game: %s\n%s", args.why.c_str(), kUsage);
        return 2;
    }
    if (!args.dataFolder.empty()) engine::SetPersistentDataPath(args.dataFolder);  // made when missing
#ifdef __EMSCRIPTEN__
    // The page's copy of the data folder, kept in the browser's storage.
    engine::SetPersistentDataPath("/save");
#endif

    scenes::GameScenesOptions options = scenes::ShippedGameScenesOptions();
    walkthrough::Walkthrough walker;

    engine::RenderOptions render = engine::RenderOptions::FromArgs(argc, argv);
    if (args.width) render.width = *args.width;
    if (args.height) render.height = *args.height;
    if (args.walkthrough) render.vsync = false;
#ifdef __EMSCRIPTEN__
    // WebGL 2 is the GLES 3.0 path; the canvas fills the page and follows it.
    render.backend = engine::RenderBackendKind::OpenGLES;
    render.width = engine::web::PageWidth();
    render.height = engine::web::PageHeight();
    render.resizable = true;
#endif
    engine::Engine engine;
    const scenes::GameSystems systems = scenes::AddGameSystems(engine, render, options.adServices);
    const bool headless = systems.render->headless();
    // A window was wanted and cannot be had (the render system has logged
    // why): the headless game runs instead, bounded by --seconds, rather than
    // a game nobody can see that runs until it is killed.
    const bool noWindow = !systems.render->fallbackReason().empty();
    options.offline = args.offline.value_or(headless || args.walkthrough);
#ifdef __EMSCRIPTEN__
    options.offline = engine::web::PageIsLocal();
#endif
    const uint32_t seed = args.seed.value_or(kUnwatchedRunSeed);
    if (args.seed || headless) engine::Random::InitState(seed);
    if (args.walkthrough) walker.seed = seed;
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
        std::printf("walkthrough (%s route), %s, %s, %.0f frames per game second, seed %u\n",
                    args.shortWalk ? "short" : "full", headless ? "headless" : "in a window",
                    options.offline ? "offline" : "online", 1 / walker.frameSeconds, seed);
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
        std::printf("headless game%s, %s, %.1f s of game time, seed %u\n", noWindow ? " (no window could be opened)" : "",
                    options.offline ? "offline" : "online", seconds, seed);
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

#ifdef __EMSCRIPTEN__
    // The browser paces the frames. The console gets a line per screen and
    // the frame rate every few seconds, for the player's developer tools and
    // the page's tests.
    std::printf("web game, %s, %dx%d\n", options.offline ? "offline" : "online", render.width, render.height);
    struct PageRun {
        std::string lastScreen;
        int frames = 0, framesAtLastCount = 0;
        std::chrono::steady_clock::time_point lastCount = std::chrono::steady_clock::now();
    };
    auto* page = new PageRun;  // lives as long as the page
    engine::web::RunFrames([&engine, page](float frameSeconds) {
        engine.Frame(frameSeconds);
        if (++page->frames == 1) engine::web::TellPageFirstFrame();
        const std::string screen = DescribePageScreen();
        if (screen != page->lastScreen) std::printf("screen: %s\n", screen.c_str());
        page->lastScreen = screen;
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - page->lastCount).count();
        if (seconds >= 2) {
            std::printf("fps %.1f on %s\n", (page->frames - page->framesAtLastCount) / seconds, screen.c_str());
            page->framesAtLastCount = page->frames;
            page->lastCount = now;
        }
    });
#endif

    // Real time: each frame is as long as the last one took (vsync paces it).
    auto last = std::chrono::steady_clock::now();
    const auto start = last;
    auto paceFrom = last;
    int paceFrames = systems.render->framesRendered(), reused = 0;
    while (!engine.quitRequested()) {
        const auto now = std::chrono::steady_clock::now();
        engine.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
        if (args.pace) {
            reused += systems.render->stats().sceneReused ? 1 : 0;
            if (now - paceFrom >= std::chrono::seconds(1)) {
                const int drawn = systems.render->framesRendered() - paceFrames;
                std::printf("pace %.1f s: %d frames (%d shown again), %d draw calls, cap %d, %s\n",
                            std::chrono::duration<double>(now - start).count(), drawn, reused,
                            systems.render->stats().drawCalls, engine::Application::targetFrameRate(),
                            scenes::DescribeScreen().c_str());
                std::fflush(stdout);
                paceFrom = now;
                paceFrames = systems.render->framesRendered();
                reused = 0;
            }
        }
        if (args.seconds && std::chrono::duration<float>(now - start).count() >= *args.seconds) break;
    }
    if (!systems.render->failure().empty()) {
        std::fprintf(stderr, "game: %s\n", systems.render->failure().c_str());
        return 1;
    }
    return 0;
}
