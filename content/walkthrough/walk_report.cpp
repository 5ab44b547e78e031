// The printed summary.
#include "content/walkthrough/walk_report.h"

#include "run/run_names.h"

#include <cstdio>

namespace walkthrough {

// Counts runs, not levels: a level lost once and then won adds two entries to runs and one to
// this.
int ModeOutcome::won() const {
    int n = 0;
    for (const LevelOutcome& run : runs) n += run.won ? 1 : 0;
    return n;
}

std::string Summary(const WalkReport& report) {
    // Reused for each formatted piece, which snprintf cuts at 159 characters; the run list and the
    // failure text have no fixed length, so they are appended to the string directly.
    char line[160];
    std::snprintf(line, sizeof line, "walkthrough %s: %d steps in %.1f s of game time (%.1f s of real time)\n",
                  report.complete ? "complete" : "FAILED", report.steps, report.gameSeconds, report.realSeconds);
    std::string out = line;
    for (const ModeOutcome& mode : report.modes) {
        std::snprintf(line, sizeof line, "%s: won %d of %zu runs (", ModeTitle(mode.mode).c_str(), mode.won(),
                      mode.runs.size());
        out += line;
        for (size_t i = 0; i < mode.runs.size(); ++i) {
            const LevelOutcome& run = mode.runs[i];
            if (i) out += ", ";
            // Level 0 marks the free drive, which has no number to print.
            out += run.level ? std::string("level ") + std::to_string(run.level) : std::string("the free drive");
            out += run.won ? " won" : " lost";
        }
        out += ")\n";
    }
    std::snprintf(line, sizeof line, "balance: gold %d, cash %d\n", report.gold, report.cash);
    out += line;
    if (!report.complete) out += "stopped at " + report.failure + "\n";
    return out;
}

}  // namespace walkthrough
