// stunt_headless: the game's levels without a window.
//   --validate            play every level of every ladder in its real gameplay
//                         scene with the autopilot, from a fresh progress record
//                         each, and print a table (result, time, the clock's
//                         margin, stars, damage, the opponents' gap, resets),
//                         the wins per five levels of each ladder and whether
//                         they are what the skill should give
//   --play MODE LEVEL     play one level (1 to 25) in its gameplay scene with the
//                         autopilot and print what the results screen shows
//   --generate DIR        write the generated level files into DIR (hand-made
//                         files already there are kept)
//   --data DIR            the data folder for anything that saves, so a
//                         player's own save is never touched; --play needs it,
//                         --validate uses a scratch folder without it
//   --content DIR         read levels and data from DIR instead of the game's folder
//   --modes A,B           validate only these modes
//   --levels A-B          validate only these levels (1-25)
//   --jobs N              spread the validation over N processes (default: one
//                         per core); the table is the same for any N
//   --skill NAME          how well the autopilot drives: expert (default), steady
//                         (the expert without nitro) or novice
//   --seed N              the random seed of every run (0 to 4294967295, printed;
//                         1 when not given): the same seed, content and data
//                         folder play the same run on any machine, at any load
// A flag it does not know, a missing or empty value and a level or seed that
// is not a whole number in range are refused with a message and exit status 2.
#include "apps/headless/validation.h"
#include "content/gameplay/gameplay_run.h"
#include "content/json_file.h"
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "content/track/level_layout_json.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/number_text.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace content;

namespace {

constexpr const char* kUsage =
    "usage: stunt_headless [--data DIR] [--content DIR] [--seed N] [--skill expert|steady|novice]\n"
    "                      (--validate [--modes A,B] [--levels A-B] [--jobs N] | --play MODE LEVEL |\n"
    "                       --generate DIR)\n"
    "  MODE: FREE, LEVEL, STUNTMODE, MULTIPLAYER, CHALLENGE_MODE or MEGARAMP; LEVEL: 1 to 25\n";

// A command line that cannot be run: what is wrong, then the usage.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "stunt_headless: %s\n%s", why.c_str(), kUsage);
    return 2;
}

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

// The run in the real gameplay scene: the progress store from the default
// data (in the --data folder), the scene loaded as the menus load it, the
// autopilot at the wheel, until the results screen opens.
int Play(GAME_MODES mode, int number, const gameplay::GameplayRunOptions& options) {
    std::printf("seed %u\n", options.seed);
    gameplay::GameplayRunResult r = gameplay::PlayInGameplayScene(mode, number, options);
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
bool ParseModes(const std::string& list, std::vector<GAME_MODES>& modes, std::string& why) {
    modes.clear();
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        GAME_MODES m;
        if (!ParseModeName(name, m)) {
            why = "--modes: unknown mode \"" + name + "\"";
            return false;
        }
        modes.push_back(m);
    }
    if (modes.empty()) why = "--modes needs at least one mode";
    return !modes.empty();
}

struct CommandLine {
    std::string action;  // --validate, --play or --generate
    std::string generateDir, dataFolder, contentFolder;
    GAME_MODES playMode = GAME_MODES::LEVEL;
    int playLevel = 1;
    std::optional<std::vector<GAME_MODES>> modes;
    bool levelsGiven = false, jobsGiven = false;
    int firstLevel = 1, lastLevel = MConstants::MAX_LEVELS;
    int jobs = 1;
    uint32_t seed = gameplay::kDefaultRunSeed;
    content::AutopilotSkill skill;
};

// Reads the whole command line before anything runs; an empty `why` means it
// can be run.
CommandLine Read(const std::vector<std::string>& args, std::string& why) {
    CommandLine c;
    size_t i = 0;
    // The value after a flag: missing (the flag ended the line) and empty are refused.
    auto value = [&](const std::string& flag, const char* what) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            why = flag + " needs " + what;
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (v.empty()) why = flag + " needs " + what + ", not an empty value";
        return v.empty() ? std::nullopt : std::optional<std::string>(v);
    };
    auto action = [&](const std::string& a) {
        if (!c.action.empty() && c.action != a) why = "choose one of --validate, --play and --generate";
        c.action = a;
    };
    for (; i < args.size() && why.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--validate") {
            action(a);
        } else if (a == "--data") {
            if (auto v = value(a, "a folder")) c.dataFolder = *v;
        } else if (a == "--content") {
            if (auto v = value(a, "a folder")) c.contentFolder = *v;
        } else if (a == "--modes") {
            std::vector<GAME_MODES> modes;
            if (auto v = value(a, "a list of modes"); v && ParseModes(*v, modes, why)) c.modes = modes;
        } else if (a == "--levels") {
            if (auto v = value(a, "a range of levels")) {
                const size_t dash = v->find('-');
                auto first = engine::ParseInteger(v->substr(0, dash), 1, MConstants::MAX_LEVELS);
                auto last = dash == std::string::npos ? first
                                                      : engine::ParseInteger(v->substr(dash + 1), 1, MConstants::MAX_LEVELS);
                if (first && last && *first <= *last) {
                    c.levelsGiven = true;
                    c.firstLevel = int(*first);
                    c.lastLevel = int(*last);
                } else {
                    why = "--levels wants A-B with 1 <= A <= B <= " + std::to_string(MConstants::MAX_LEVELS) +
                          ", not \"" + *v + "\"";
                }
            }
        } else if (a == "--jobs") {
            if (auto v = value(a, "a number")) {
                if (auto n = engine::ParseInteger(*v, 1, 256)) {
                    c.jobsGiven = true;
                    c.jobs = int(*n);
                } else {
                    why = "--jobs wants a whole number from 1 to 256, not \"" + *v + "\"";
                }
            }
        } else if (a == "--skill") {
            if (auto v = value(a, "a skill")) {
                if (auto skill = content::SkillNamed(*v)) c.skill = *skill;
                else why = "--skill: unknown skill \"" + *v + "\" (expert, steady or novice)";
            }
        } else if (a == "--generate") {
            action(a);
            if (auto v = value(a, "a folder")) c.generateDir = *v;
        } else if (a == "--seed") {
            if (auto v = value(a, "a number")) {
                if (auto n = engine::ParseInteger(*v, 0, UINT32_MAX)) c.seed = static_cast<uint32_t>(*n);
                else why = "--seed wants a whole number from 0 to 4294967295, not \"" + *v + "\"";
            }
        } else if (a == "--play") {
            action(a);
            auto mode = value(a, "a mode and a level");
            if (!mode) continue;
            if (!ParseModeName(*mode, c.playMode)) {
                why = "--play: unknown mode \"" + *mode + "\"";
                continue;
            }
            auto level = value(a, "a level after the mode");
            if (!level) continue;
            if (auto n = engine::ParseInteger(*level, 1, MConstants::MAX_LEVELS)) c.playLevel = static_cast<int>(*n);
            else why = "--play: the level is a whole number from 1 to " + std::to_string(MConstants::MAX_LEVELS) +
                       ", not \"" + *level + "\"";
        } else {
            why = "unknown option \"" + a + "\"";
        }
    }
    if (!why.empty()) return c;
    if (c.action.empty()) why = "nothing to do";
    else if (c.action == "--play" && c.dataFolder.empty())
        why = "--play needs --data DIR: the run saves its progress there, never in a player's own save";
    else if (c.modes && c.action != "--validate") why = "--modes goes with --validate only";
    else if (c.levelsGiven && c.action != "--validate") why = "--levels goes with --validate only";
    else if (c.jobsGiven && c.action != "--validate") why = "--jobs goes with --validate only";
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    std::string why;
    const CommandLine c = Read(std::vector<std::string>(argv + 1, argv + argc), why);
    if (!why.empty()) return Refuse(why);
    if (!c.dataFolder.empty()) engine::SetPersistentDataPath(c.dataFolder);  // made when missing
    if (!c.contentFolder.empty()) SetContentDirectory(c.contentFolder);
    gameplay::GameplayRunOptions options;
    options.seed = c.seed;
    options.skill = c.skill;
    if (c.action == "--validate") {
        headless::ValidationOptions v;
        v.modes = c.modes.value_or(std::vector<GAME_MODES>{GAME_MODES::FREE, GAME_MODES::LEVEL, GAME_MODES::STUNTMODE,
                                                           GAME_MODES::MULTIPLAYER, GAME_MODES::CHALLENGE_MODE,
                                                           GAME_MODES::MEGARAMP});
        v.dataFolder = c.dataFolder;
        v.firstLevel = c.firstLevel;
        v.lastLevel = c.lastLevel;
        v.jobs = c.jobsGiven ? c.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
        v.run = options;
        return headless::Validate(v);
    }
    if (c.action == "--generate") return Generate(c.generateDir);
    return Play(c.playMode, c.playLevel, options);
}
