// stunt_headless: the game's levels without a window.
//   --validate            drive every level of every ladder with the autopilot
//                         and print a table (mode, level, finished, time, clock)
//   --play MODE LEVEL     play one level in its gameplay scene with the autopilot
//                         and print what the results screen shows
//   --generate DIR        write the generated level files into DIR (hand-made
//                         files already there are kept)
//   --data DIR            the data folder for anything that saves, so a
//                         player's own save is never touched
//   --content DIR         read levels and data from DIR instead of the game's folder
//   --modes A,B           validate only these modes
#include "content/autopilot/course_drive.h"
#include "content/data/default_data.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/json_file.h"
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "content/track/level_layout_json.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "run/game_over_menu_manager.h"
#include "run/stars_check_point.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace content;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: stunt_headless [--data DIR] [--content DIR] (--validate [--modes A,B] | --play MODE LEVEL | "
                 "--generate DIR)\n");
    return 2;
}

CourseDriveOptions StartingVehicle() {
    CourseDriveOptions o;
    DefaultData data;
    std::string error;
    if (ReadDefaultData(DataFile("default_data.json"), data, error)) o.stats = data.vehicles[0].stats;
    else std::fprintf(stderr, "%s (driving with the built-in statistics)\n", error.c_str());
    return o;
}

const char* YesNo(bool b) { return b ? "yes" : "no"; }

int Generate(const std::string& dir) {
    std::filesystem::create_directories(dir);
    int written = 0, kept = 0;
    auto write = [&](const LevelLayout& l) {
        std::string path = dir + "/" + LevelFileName(l.mode, l.number);
        LevelLayout existing;
        std::string error;
        if (ReadLevelLayout(path, existing, error) && existing.handMade) {
            ++kept;
            return true;
        }
        if (!WriteTextFile(path, LevelLayoutText(l), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        ++written;
        return true;
    };
    for (GAME_MODES ladder : kLadders)
        for (int n = 1; n <= kLevelsPerLadder; ++n)
            if (!write(GenerateLevel(ladder, n, DefaultSeed(ladder, n)))) return 1;
    if (!write(GenerateFreeDriveLevel())) return 1;
    std::printf("%d level files written, %d hand-made kept, in %s\n", written, kept, dir.c_str());
    return 0;
}

int Validate(const std::vector<GAME_MODES>& modes) {
    CourseDriveOptions base = StartingVehicle();
    int total = 0, passed = 0, unreadable = 0;
    std::printf("%-15s %5s  %-8s %8s  %-11s %s\n", "mode", "level", "finished", "time", "within time", "notes");
    for (GAME_MODES mode : modes) {
        LadderLoad ladder = LoadLadder(mode);
        for (const std::string& e : ladder.errors) {
            std::printf("%-15s %5s  %-8s %8s  %-11s %s\n", ModeName(mode), "?", "no", "-", "-", e.c_str());
            ++unreadable;
            ++total;
        }
        for (const LevelLayout& level : ladder.levels) {
            CourseDriveOptions o = base;
            o.mode = mode;
            CourseDriveResult r = DriveCourse(level, o);
            bool timed = mode == GAME_MODES::LEVEL && level.isTimedMission;
            bool ok = r.finished && r.withinTime;
            ++total;
            passed += ok ? 1 : 0;
            char time[16], clock[32];
            std::snprintf(time, sizeof time, "%.1fs", r.time);
            if (timed) std::snprintf(clock, sizeof clock, "%s (%.0fs%s)", YesNo(r.withinTime), level.time,
                                     level.isSurvivalMission ? " survival" : "");
            else std::snprintf(clock, sizeof clock, "-");
            std::printf("%-15s %5d  %-8s %8s  %-11s %s, checkpoints %d/%d, stars %d/%d, resets %d%s\n", ModeName(mode),
                        level.number, YesNo(r.finished), time, clock, r.reason.c_str(), r.checkpoints,
                        r.totalCheckpoints, r.stars, r.totalStars, r.resets,
                        level.laps ? (", laps " + std::to_string(r.laps)).c_str() : "");
            std::fflush(stdout);
        }
    }
    std::printf("\n%d of %d levels finished by the autopilot%s\n", passed, total,
                unreadable ? (", " + std::to_string(unreadable) + " files unreadable").c_str() : "");
    return passed == total ? 0 : 1;
}

const char* Shown(engine::GameObject* o) { return o && o->activeInHierarchy() ? "yes" : "no"; }
std::string TextOf(engine::Text* t) { return t ? t->text : std::string(); }

// The run in the real gameplay scene: the progress store from the default
// data (in the --data folder), the scene loaded as the menus load it, the
// autopilot at the wheel, until the results screen opens.
int Play(GAME_MODES mode, int number) {
    if (engine::PersistentDataPath().empty()) {
        std::fprintf(stderr, "--play needs --data DIR, so no player's save is touched\n");
        return 2;
    }
    std::error_code made;
    std::filesystem::create_directories(engine::PersistentDataPath(), made);
    DefaultData defaults;
    std::string error;
    if (!ReadDefaultData(DataFile("default_data.json"), defaults, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    MConstants::CurrentGameMode = mode;
    MConstants::CurrentLevelNumber = number;
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::InputSystem>())->pollPlatform = false;
    engine.AddSystem(std::make_unique<engine::UISystem>())->SetScreenSize({1280, 720});
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    auto store = std::make_unique<engine::GameObject>("PlayerDataController");
    auto* controller = store->AddComponent<PlayerDataController>();
    controller->defaultPlayerDataObject = store->AddChild(BuildDefaultDataObject(defaults));
    engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
    const PlayerDataSerializeable before = *controller->playerData;
    engine::SceneManager::RegisterScene("UIScene", [](engine::Scene&) {});
    gameplay::GameplayScene scene;
    gameplay::GameplayOptions options;
    options.autopilot = true;
    options.out = &scene;
    gameplay::RegisterGameplayScenes(options);
    engine::SceneManager::LoadScene(MConstants::Env_1);

    constexpr float kStep = 1.0f / 50;
    float time = 0, endTime = -1;
    GameOverMenuManager* results = nullptr;
    auto open = [&] {
        results = scene.hud.results.manager;
        return results && (results->WinUI && results->WinUI->activeInHierarchy() ||
                            results->FailUI && results->FailUI->activeInHierarchy());
    };
    while (time < 600 && !open()) {
        engine.Frame(kStep);
        time += kStep;
        if (endTime < 0 && MConstants::isGameOver) endTime = time;
    }
    if (!open()) {
        std::printf("mode %s level %d: the results screen did not open in %.0f s\n", ModeName(mode), number, time);
        return 1;
    }
    const PlayerDataSerializeable& after = *controller->playerData;
    const bool win = results->WinUI->activeInHierarchy();
    std::printf("mode %s level %d in \"%s\"\n", ModeName(mode), number, scene.name.c_str());
    std::printf("outcome: %s\n", win ? "win" : "loss");
    if (!win) std::printf("reason: %s\n", TextOf(scene.hud.results.reasonToFail).c_str());
    std::printf("stars: %d\n", StarsCheckPoint::starsCounter);
    std::printf("gold: %s (saved %+d)\n", TextOf(scene.hud.results.goldReward).c_str(),
                after.PlayerGold - before.PlayerGold);
    std::printf("cash: %+d\nexperience: %+d\n", after.PlayerCash - before.PlayerCash, after.xpoints - before.xpoints);
    std::printf("time: %.1f s\n", endTime >= 0 ? endTime : time);
    return win ? 0 : 1;
}

std::vector<GAME_MODES> ParseModes(const std::string& list) {
    std::vector<GAME_MODES> modes;
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        GAME_MODES m;
        if (ParseModeName(name, m)) modes.push_back(m);
        else std::fprintf(stderr, "unknown mode \"%s\"\n", name.c_str());
    }
    return modes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string action, generateDir, playMode;
    int playLevel = 1;
    std::vector<GAME_MODES> modes = {GAME_MODES::FREE, GAME_MODES::LEVEL, GAME_MODES::STUNTMODE,
                                     GAME_MODES::MULTIPLAYER, GAME_MODES::CHALLENGE_MODE, GAME_MODES::MEGARAMP};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool more = i + 1 < args.size();
        if (a == "--validate") action = a;
        else if (a == "--data" && more) engine::SetPersistentDataPath(args[++i]);
        else if (a == "--content" && more) SetContentDirectory(args[++i]);
        else if (a == "--modes" && more) modes = ParseModes(args[++i]);
        else if (a == "--generate" && more) {
            action = a;
            generateDir = args[++i];
        } else if (a == "--play" && i + 2 < args.size()) {
            action = a;
            playMode = args[++i];
            playLevel = std::atoi(args[++i].c_str());
        } else {
            return Usage();
        }
    }
    if (action == "--validate") return Validate(modes);
    if (action == "--generate") return Generate(generateDir);
    if (action == "--play") {
        GAME_MODES mode;
        if (!ParseModeName(playMode, mode)) return Usage();
        return Play(mode, playLevel);
    }
    return Usage();
}
