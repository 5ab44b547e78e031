// stunt_headless: the game's levels without a window.
//   --validate            play every level of every ladder in its real gameplay
//                         scene with the autopilot, from a fresh progress record
//                         each, and print a table (mode, level, finished, time,
//                         clock)
//   --play MODE LEVEL     play one level in its gameplay scene with the autopilot
//                         and print what the results screen shows
//   --generate DIR        write the generated level files into DIR (hand-made
//                         files already there are kept)
//   --data DIR            the data folder for anything that saves, so a
//                         player's own save is never touched
//   --content DIR         read levels and data from DIR instead of the game's folder
//   --modes A,B           validate only these modes
#include "content/gameplay/gameplay_run.h"
#include "content/json_file.h"
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "content/track/level_layout_json.h"
#include "core/player_data_controller.h"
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

// One validation row: a run in the real gameplay scene from a fresh progress
// record in a folder of its own, so no level's result helps or hinders another.
struct ValidationRow {
    bool finished = false;
    bool withinTime = true;  // timed missions only
    gameplay::GameplayRunResult run;
};

ValidationRow ValidateLevel(GAME_MODES mode, const LevelLayout& level, const std::string& scratch) {
    const std::string folder = scratch + "/" + LevelFileName(mode, level.number);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const std::string kept = engine::PersistentDataPath();
    engine::SetPersistentDataPath(folder);
    ValidationRow row;
    row.run = gameplay::PlayInGameplayScene(mode, level.number);
    engine::SetPersistentDataPath(kept);
    std::filesystem::remove_all(folder, ec);
    row.finished = row.run.resultsShown && row.run.win;
    // A timed mission is lost when its clock runs out, so a win is within time.
    if (mode == GAME_MODES::LEVEL && level.isTimedMission) row.withinTime = row.finished;
    return row;
}

std::string RowNotes(const ValidationRow& row, const LevelLayout& level) {
    const gameplay::GameplayRunResult& r = row.run;
    std::string notes = !r.error.empty()     ? r.error
                        : !r.resultsShown    ? "no results screen in " + std::to_string(int(r.endTime)) + " s"
                        : r.win              ? "won"
                                             : "lost: " + r.reason;
    notes += ", stars " + std::to_string(r.stars) + "/" + std::to_string(level.stars.size());
    notes += ", resets " + std::to_string(r.resets);
    if (level.laps) notes += ", " + std::to_string(level.laps + 1) + " laps";
    return notes;
}

int Validate(const std::vector<GAME_MODES>& modes) {
    // The runs save progress: into the --data folder when given, else a
    // scratch folder of this validation.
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
            const ValidationRow row = ValidateLevel(mode, level, scratch);
            const bool timed = mode == GAME_MODES::LEVEL && level.isTimedMission;
            const bool ok = row.finished && row.withinTime;
            ++total;
            passed += ok ? 1 : 0;
            char time[16], clock[32];
            std::snprintf(time, sizeof time, "%.1fs", row.run.endTime);
            if (timed) std::snprintf(clock, sizeof clock, "%s (%.0fs%s)", YesNo(row.withinTime), level.time,
                                     level.isSurvivalMission ? " survival" : "");
            else std::snprintf(clock, sizeof clock, "-");
            std::printf("%-15s %5d  %-8s %8s  %-11s %s\n", ModeName(mode), level.number, YesNo(row.finished), time,
                        clock, RowNotes(row, level).c_str());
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
    // The run's progress is only "saved" when the file holds it.
    const ProgressSaveReport& saves = PlayerDataController::saveReport;
    std::printf("gold: %s (%s %+d)\n", r.goldShown.c_str(), saves.lastFailed ? "not saved" : "saved", r.goldSaved);
    std::printf("cash: %+d\nexperience: %+d\n", r.cash, r.experience);
    std::printf("time: %.1f s\n", r.endTime);
    std::printf("resets: %d\n", r.resets);
    if (saves.lastFailed) {
        std::printf("progress not saved: %s\n", saves.lastError.c_str());
        return 3;
    }
    return r.win ? 0 : 1;
}

// A misspelt mode is an error, not a shorter table that passes.
bool ParseModes(const std::string& list, std::vector<GAME_MODES>& modes) {
    modes.clear();
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        GAME_MODES m;
        if (!ParseModeName(name, m)) {
            std::fprintf(stderr, "unknown mode \"%s\"\n", name.c_str());
            return false;
        }
        modes.push_back(m);
    }
    return !modes.empty();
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
        else if (a == "--modes" && more) {
            if (!ParseModes(args[++i], modes)) return Usage();
        }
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
