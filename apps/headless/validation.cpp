// The validation table, its curve and its check, and the worker processes.
#include "apps/headless/validation.h"

#include "apps/headless/run_watch.h"
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "platform/io/persistent_data.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace content;

namespace headless {

namespace {

// One level to play, in table order.
struct Entry {
    GAME_MODES mode;
    LevelLayout level;
};

// A played level: its table line and whether it was won.
struct Row {
    bool won = false;
    float gameSeconds = 0;  // of the whole run, briefing and results included
    std::string line;
};

const char* ResultWord(const gameplay::GameplayRunResult& r) {
    if (!r.error.empty()) return "error";
    if (r.gaveUp) return "gave up";
    if (!r.resultsShown) return "stuck";
    return r.win ? "won" : "lost";
}

// A run in the real gameplay scene from a fresh progress record in a folder of
// its own, so no level's result helps or hinders another.
Row PlayRow(const Entry& e, const std::string& scratch, const gameplay::GameplayRunOptions& base) {
    // Named by mode and number: two ladders may share a level file, and their
    // runs may be played at the same time.
    const std::string folder = scratch + "/" + ModeName(e.mode) + "-" + std::to_string(e.level.number);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    engine::SetPersistentDataPath(folder);
    RunWatch watch;
    gameplay::GameplayRunOptions options = base;
    float gameSeconds = 0;
    options.eachFrame = [&watch, &base, &gameSeconds](const gameplay::GameplayScene& scene, float time) {
        gameSeconds = time;
        watch.Frame(scene);
        if (base.eachFrame) base.eachFrame(scene, time);
    };
    const gameplay::GameplayRunResult r = gameplay::PlayInGameplayScene(e.mode, e.level.number, options);
    engine::SetPersistentDataPath(scratch);
    std::filesystem::remove_all(folder, ec);

    Row row;
    row.won = r.error.empty() && r.resultsShown && r.win;
    row.gameSeconds = gameSeconds;
    const bool timed = e.mode == GAME_MODES::LEVEL && e.level.isTimedMission;
    // A timed level's clock: its length, the margin it was set with over the
    // expert's measured time, and what this run left on it.
    char clock[48] = "-";
    if (timed)
        std::snprintf(clock, sizeof clock, "%3.0fs %+4.0f%% %+5.1fs", e.level.time, e.level.clockMargin * 100,
                      e.level.time - watch.runTime());
    char line[320];
    std::snprintf(line, sizeof line, "%-15s %5d  %-8s %7.1fs  %-19s %2d/%-2zu %6.0f  %-8s %3d  %s", ModeName(e.mode),
                  e.level.number, ResultWord(r), watch.runTime(), clock, r.stars, e.level.stars.size(), watch.damage(),
                  watch.GapText().c_str(), r.resets,
                  !r.error.empty() ? r.error.c_str() : (!row.won && !r.reason.empty()) ? r.reason.c_str() : "");
    row.line = line;
    while (!row.line.empty() && row.line.back() == ' ') row.line.pop_back();
    return row;
}

// Plays entries job, job + jobs, ... into `file`: one "index won seconds line" per row.
void Work(const std::vector<Entry>& entries, int job, int jobs, const std::string& scratch,
          const gameplay::GameplayRunOptions& options, const std::string& file) {
    std::ofstream out(file);
    for (size_t i = size_t(job); i < entries.size(); i += size_t(jobs)) {
        Row row = PlayRow(entries[i], scratch, options);
        // The seconds in full precision, so the total is the one a single process adds up.
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%a", double(row.gameSeconds));
        out << i << ' ' << (row.won ? 1 : 0) << ' ' << seconds << ' ' << row.line << '\n';
        out.flush();
    }
}

// Plays every entry across `jobs` processes; rows in entry order.
std::vector<Row> PlayAll(const std::vector<Entry>& entries, int jobs, const std::string& scratch,
                         const gameplay::GameplayRunOptions& options) {
    std::vector<Row> rows(entries.size());
    jobs = std::max(1, std::min<int>(jobs, int(entries.size())));
    if (jobs == 1) {
        for (size_t i = 0; i < entries.size(); ++i) {
            rows[i] = PlayRow(entries[i], scratch, options);
            std::printf("%s\n", rows[i].line.c_str());
            std::fflush(stdout);
        }
        return rows;
    }
    std::fflush(stdout);
    std::vector<pid_t> workers;
    std::vector<std::string> files;
    for (int job = 0; job < jobs; ++job) {
        files.push_back(scratch + "/rows-" + std::to_string(job));
        pid_t pid = fork();
        if (pid == 0) {
            Work(entries, job, jobs, scratch, options, files.back());
            std::fflush(nullptr);
            _exit(0);
        }
        if (pid < 0) {  // no process to be had: this one plays that share
            Work(entries, job, jobs, scratch, options, files.back());
            continue;
        }
        workers.push_back(pid);
    }
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    std::vector<bool> seen(entries.size(), false);
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::string text;
        while (std::getline(in, text)) {
            std::istringstream fields(text);
            size_t index = 0;
            int won = 0;
            std::string seconds;
            if (!(fields >> index >> won >> seconds) || index >= rows.size()) continue;
            rows[index].gameSeconds = float(std::strtod(seconds.c_str(), nullptr));
            fields.get();
            std::getline(fields, rows[index].line);
            rows[index].won = won != 0;
            seen[index] = true;
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!seen[i]) {
            char line[128];
            std::snprintf(line, sizeof line, "%-15s %5d  %-8s (its worker process died)", ModeName(entries[i].mode),
                          entries[i].level.number, "error");
            rows[i].line = line;
        }
        std::printf("%s\n", rows[i].line.c_str());
    }
    return rows;
}

// Whether a ladder's wins (by level number) are what the skill should give.
bool CheckLadder(const std::string& skill, GAME_MODES mode, const std::map<int, bool>& won, std::string& why) {
    int lostEarly = 0, lateLevels = 0, lateLosses = 0, losses = 0;
    for (auto [n, w] : won) {
        losses += w ? 0 : 1;
        if (n <= 5 && !w) ++lostEarly;
        if (n > kLevelsPerLadder - 5) {
            ++lateLevels;
            lateLosses += w ? 0 : 1;
        }
    }
    if (skill == "expert") {
        if (losses) why = std::to_string(losses) + " not won";
        return losses == 0;
    }
    if (skill == "steady") {
        // Clean driving wins the opening levels everywhere; the last race of
        // the ladder is not won without the nitro.
        if (lostEarly) why = std::to_string(lostEarly) + " of the first five not won";
        else if (auto last = won.find(kLevelsPerLadder); mode == GAME_MODES::MULTIPLAYER && last != won.end() && last->second)
            why = "the last race won without the nitro";
        return why.empty();
    }
    if (lostEarly) why = std::to_string(lostEarly) + " of the first five not won";
    else if (lateLevels == 5 && lateLosses < 2) why = "only " + std::to_string(lateLosses) + " of the last five lost";
    return why.empty();
}

}  // namespace

int Validate(const ValidationOptions& o) {
    // The runs save progress: into the data folder when given, else a scratch
    // folder of this validation; never into the player's own folder.
    const std::string scratch = (o.dataFolder.empty()
                                     ? (std::filesystem::temp_directory_path() / "stunt_headless_validate").string()
                                     : o.dataFolder) +
                                "/validate";
    std::error_code ec;
    std::filesystem::create_directories(scratch, ec);
    std::printf("seed %u, skill %s\n", o.run.seed, o.run.skill.name.c_str());

    std::vector<Entry> entries;
    std::vector<std::string> unreadable;
    for (GAME_MODES mode : o.modes) {
        LadderLoad ladder = LoadLadder(mode);
        for (const std::string& e : ladder.errors) unreadable.push_back(std::string(ModeName(mode)) + ": " + e);
        for (const LevelLayout& level : ladder.levels)
            // The free drive is level 0 of its own: --levels picks ladder levels only.
            if (mode == GAME_MODES::FREE || (level.number >= o.firstLevel && level.number <= o.lastLevel))
                entries.push_back({mode, level});
    }
    std::printf("%-15s %5s  %-8s %8s  %-19s %5s %6s  %-8s %3s  %s\n", "mode", "level", "result", "time", "clock",
                "stars", "damage", "rivals", "res", "notes");
    for (const std::string& e : unreadable) std::printf("unreadable: %s\n", e.c_str());
    const std::vector<Row> rows = PlayAll(entries, o.jobs, scratch, o.run);

    // The curve: wins per group of five levels, ladder by ladder.
    std::printf("\n");
    bool ok = unreadable.empty();
    int wins = 0;
    for (GAME_MODES mode : o.modes) {
        std::map<int, bool> won;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].mode == mode) won[entries[i].level.number] = rows[i].won;
        if (won.empty()) continue;
        std::string curve;
        for (int group = 0; group * 5 < kLevelsPerLadder; ++group) {
            int present = 0, w = 0;
            for (int n = group * 5 + 1; n <= group * 5 + 5; ++n)
                if (auto it = won.find(n); it != won.end()) {
                    ++present;
                    w += it->second ? 1 : 0;
                }
            if (present) curve += " " + std::to_string(w) + "/" + std::to_string(present);
        }
        if (auto free = won.find(0); free != won.end()) curve += free->second ? " 1/1" : " 0/1";
        for (auto [n, w] : won) wins += w ? 1 : 0;
        std::string why;
        const bool fits = CheckLadder(o.run.skill.name, mode, won, why);
        ok = ok && fits;
        std::printf("curve %-15s %s:%s  %s\n", ModeName(mode), o.run.skill.name.c_str(), curve.c_str(),
                    fits ? "as expected" : ("NOT as expected: " + why).c_str());
    }
    std::filesystem::remove(scratch, ec);  // only when empty: the level folders went with their runs
    std::printf("\n%d of %zu levels won by the %s autopilot%s\n", wins, entries.size(), o.run.skill.name.c_str(),
                unreadable.empty() ? "" : (", " + std::to_string(unreadable.size()) + " files unreadable").c_str());
    // Added in table order, so every --jobs gives the same sum; bench/ divides
    // it by the processor time the validation took.
    double gameSeconds = 0;
    for (const Row& row : rows) gameSeconds += row.gameSeconds;
    std::printf("%.1f s of game time played\n", gameSeconds);
    return ok ? 0 : 1;
}

}  // namespace headless
