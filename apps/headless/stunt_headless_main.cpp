// stunt_headless: the game's levels without a window.
//   --validate            drive every level of every ladder with the autopilot
//                         and print a table (mode, level, finished, time, clock);
//                         levels with loops or switch zones are driven in the
//                         real gameplay scene, the others on the course alone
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
#include "content/gameplay/gameplay_run.h"
#include "content/json_file.h"
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "content/track/level_layout_json.h"
#include "platform/io/persistent_data.h"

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

// Loops and switch zones need the stunt behaviours of the real scene (the
// guided run, the vehicle swap), so those levels are driven there.
bool UsesStuntBehaviours(const LevelLayout& level) {
    for (const TrackPiece& p : level.pieces)
        if (p.type == PieceType::Loop) return true;
    return !level.switchZones.empty();
}

CourseDriveOptions CourseOptions(CourseDriveOptions o, GAME_MODES mode) {
    o.mode = mode;
    return o;
}

// A run in the gameplay scene, from a fresh progress record in its own
// folder, reported as a course drive: on a timed mission a loss is the clock.
CourseDriveResult DriveInGameplayScene(GAME_MODES mode, const LevelLayout& level, const std::string& scratch) {
    const std::string folder = scratch + "/" + LevelFileName(mode, level.number);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const std::string kept = engine::PersistentDataPath();
    engine::SetPersistentDataPath(folder);
    gameplay::GameplayRunResult run = gameplay::PlayInGameplayScene(mode, level.number);
    engine::SetPersistentDataPath(kept);
    std::filesystem::remove_all(folder, ec);
    CourseDriveResult r;
    r.finished = run.win;
    r.withinTime = !(level.isTimedMission && mode == GAME_MODES::LEVEL) || run.win;
    r.time = run.endTime;
    r.stars = run.stars;
    r.totalStars = int(level.stars.size());
    r.totalCheckpoints = int(level.checkpoints.size()) + (level.laps > 0 ? 0 : 1);
    if (run.win) r.checkpoints = r.totalCheckpoints;  // a win passes every one
    r.resets = run.resets;
    r.reason = !run.error.empty()     ? run.error
               : !run.resultsShown    ? "gave up in the gameplay scene"
               : run.win              ? "won in the gameplay scene"
                                      : "lost in the gameplay scene: " + run.reason;
    return r;
}

int Validate(const std::vector<GAME_MODES>& modes) {
    CourseDriveOptions base = StartingVehicle();
    // Gameplay-scene runs save progress: into the --data folder when given,
    // else a scratch folder of this validation.
    const std::string scratch = (engine::PersistentDataPath().empty()
                                     ? (std::filesystem::temp_directory_path() / "stunt_headless_validate").string()
                                     : engine::PersistentDataPath()) +
                                "/validate";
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
            CourseDriveResult r = UsesStuntBehaviours(level) ? DriveInGameplayScene(mode, level, scratch)
                                                             : DriveCourse(level, CourseOptions(base, mode));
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
    std::error_code ec;
    std::filesystem::remove(scratch, ec);  // only when empty: the level folders went with their runs
    std::printf("\n%d of %d levels finished by the autopilot%s\n", passed, total,
                unreadable ? (", " + std::to_string(unreadable) + " files unreadable").c_str() : "");
    return passed == total ? 0 : 1;
}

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
    gameplay::GameplayRunResult r = gameplay::PlayInGameplayScene(mode, number);
    if (!r.error.empty()) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        return 1;
    }
    if (!r.resultsShown) {
        std::printf("mode %s level %d: the results screen did not open in %.0f s (resets %d)\n", ModeName(mode), number,
                    r.endTime, r.resets);
        return 1;
    }
    std::printf("mode %s level %d in \"%s\"\n", ModeName(mode), number, r.sceneName.c_str());
    std::printf("outcome: %s\n", r.win ? "win" : "loss");
    if (!r.win) std::printf("reason: %s\n", r.reason.c_str());
    std::printf("stars: %d\n", r.stars);
    std::printf("gold: %s (saved %+d)\n", r.goldShown.c_str(), r.goldSaved);
    std::printf("cash: %+d\nexperience: %+d\n", r.cash, r.experience);
    std::printf("time: %.1f s\n", r.endTime);
    std::printf("resets: %d\n", r.resets);
    return r.win ? 0 : 1;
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
