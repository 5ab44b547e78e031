// The tools' command lines as a person types them: every unknown flag, missing
// or empty value and bad number is refused before anything runs (exit 2, a
// message naming it, the usage), nothing is written to the player's own data
// folder, and a headless play repeats exactly from one process to the next.
#include "tests/platform/io/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// The tool run with a home and a data home of its own, so that whatever it
// would write into a player's folder lands in `home` where the test sees it.
class Tools : public ::testing::Test {
protected:
    ToolRun Run(const char* tool, const std::string& args) {
        const std::string cmd = "env HOME='" + home() + "' XDG_DATA_HOME='" + home() + "/data' '" + tool + "' " +
                                args + " >'" + scratch.File("out") + "' 2>'" + scratch.File("err") + "'";
        const int raw = std::system(cmd.c_str());
        auto out = TempFolder::ReadBytes(scratch.File("out"));
        auto err = TempFolder::ReadBytes(scratch.File("err"));
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {out.begin(), out.end()}, {err.begin(), err.end()}};
    }
    std::string home() const { return scratch.File("home"); }
    // Every file the tools made under the home folder.
    std::vector<std::string> PlayerFiles() const {
        std::vector<std::string> files;
        std::error_code ec;
        if (!std::filesystem::exists(home())) return files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home(), ec)) files.push_back(e.path().string());
        return files;
    }
    std::string Data(const std::string& name) const { return scratch.File(name); }

    TempFolder scratch;
};

struct Refusal {
    const char* args;
    const char* named;  // the part of the message that names what is wrong
};

void ExpectRefused(const ToolRun& r, const Refusal& c) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.named), std::string::npos) << "the message does not name it: " << r.err;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "something ran";
}

TEST_F(Tools, StuntHeadlessRefusesBadCommandLinesBeforeRunningAnything) {
    // D is the data folder; a refused command line never makes it.
    const Refusal cases[] = {
        {"--play LEVEL 0 --data D", "not \"0\""},
        {"--play LEVEL 26 --data D", "not \"26\""},
        {"--play LEVEL -1 --data D", "not \"-1\""},
        {"--play LEVEL abc --data D", "not \"abc\""},
        {"--play LEVEL 1.5 --data D", "not \"1.5\""},
        {"--play LEVEL 99999999999 --data D", "not \"99999999999\""},
        {"--play CHALLENGE_MODE 4294967305 --data D", "not \"4294967305\""},  // 9 after wrapping 32 bits
        {"--play LEVEL '' --data D", "--play needs a level after the mode, not an empty value"},
        {"--play LEVEL", "--play needs a level after the mode"},
        {"--play NOPE 3 --data D", "unknown mode \"NOPE\""},
        {"--play LEVEL 3", "--play needs --data DIR"},
        {"--play LEVEL 3 --data ''", "--data needs a folder, not an empty value"},
        {"--play LEVEL 3 --data", "--data needs a folder"},
        {"--play LEVEL 3 --data D --seed -1", "not \"-1\""},
        {"--play LEVEL 3 --data D --seed 4294967296", "not \"4294967296\""},
        {"--play LEVEL 3 --data D --seed 1.5", "not \"1.5\""},
        {"--play LEVEL 3 --data D --seed", "--seed needs a number"},
        {"--play LEVEL 3 --data D --modes LEVEL", "--modes goes with --validate only"},
        {"--validate --modes LEVEL,NOPE --data D", "unknown mode \"NOPE\""},
        {"--validate --modes '' --data D", "--modes needs a list of modes, not an empty value"},
        {"--validate --content '' --data D", "--content needs a folder, not an empty value"},
        {"--validate --play LEVEL 1 --data D", "choose one of --validate, --play and --generate"},
        {"--generate", "--generate needs a folder"},
        {"--generate ''", "--generate needs a folder, not an empty value"},
        {"--bogus", "unknown option \"--bogus\""},
        {"--validate --data D extra", "unknown option \"extra\""},
        {"", "nothing to do"},
    };
    for (const Refusal& c : cases) {
        std::string args = c.args;
        for (size_t at; (at = args.find(" D")) != std::string::npos && (at + 2 == args.size() || args[at + 2] == ' ');)
            args.replace(at, 2, " '" + Data("D") + "'");
        ExpectRefused(Run(STUNT_HEADLESS_PATH, args), c);
        EXPECT_FALSE(std::filesystem::exists(Data("D"))) << c.args;
    }
    EXPECT_EQ(PlayerFiles(), std::vector<std::string>{}) << "the player's folder was touched";
}

TEST_F(Tools, GameRefusesBadCommandLinesBeforeStarting) {
    const Refusal cases[] = {
        {"--seconds inf", "not \"inf\""},
        {"--seconds nan", "not \"nan\""},
        {"--seconds 1e999", "not \"1e999\""},
        {"--seconds 0", "not \"0\""},
        {"--seconds -1", "not \"-1\""},
        {"--seconds abc", "not \"abc\""},
        {"--seconds 99999999999", "not \"99999999999\""},
        {"--seconds", "--seconds needs a number of seconds"},
        {"--data-folder", "--data-folder needs a folder"},
        {"--data-folder ''", "--data-folder needs a folder, not an empty value"},
        {"--width 0", "not \"0\""},
        {"--width -1", "not \"-1\""},
        {"--width abc", "not \"abc\""},
        {"--width 1.5", "not \"1.5\""},
        {"--height 99999999999", "not \"99999999999\""},
        {"--width", "--width needs a number of pixels"},
        {"--walk-fps 0", "not \"0\""},
        {"--seed -1", "not \"-1\""},
        {"--seed 1.5", "not \"1.5\""},
        {"--seed abc", "not \"abc\""},
        {"--seed 99999999999", "not \"99999999999\""},
        {"--quality=9", "not \"9\""},
        {"--quality=", "not \"\""},
        {"--bogus", "unknown option \"--bogus\""},
        {"--seconds 1 --frobnicate", "unknown option \"--frobnicate\""},
        {"level", "unknown option \"level\""},
    };
    for (const Refusal& c : cases) ExpectRefused(Run(GAME_PATH, std::string("--headless ") + c.args), c);
    EXPECT_EQ(PlayerFiles(), std::vector<std::string>{}) << "the player's folder was touched";
}

// Good values still start the game, in the folder asked for, with the seed printed.
TEST_F(Tools, GameRunsHeadlessWithGoodValuesInTheFolderAskedFor) {
    const ToolRun r = Run(GAME_PATH, "--headless --seconds 4 --seed 7 --quality=3 --data-folder '" + Data("D") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("4.0 s of game time, seed 7"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("stopped on scene \"UIScene\""), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(Data("D/GameState.Gd"))) << "the menus' first save went elsewhere";
    EXPECT_EQ(PlayerFiles(), std::vector<std::string>{});
}

// Two levels, each played by two processes into two fresh folders: the same
// printed figures and the same save file, byte for byte; the seed is printed.
TEST_F(Tools, StuntHeadlessPlaysRepeatAcrossProcesses) {
    for (const char* level : {"MULTIPLAYER 2", "CHALLENGE_MODE 9"}) {
        SCOPED_TRACE(level);
        std::vector<ToolRun> runs;
        std::vector<std::vector<uint8_t>> saves;
        for (const char* folder : {"first", "second"}) {
            runs.push_back(Run(STUNT_HEADLESS_PATH, std::string("--play ") + level + " --data '" + Data(folder) + "'"));
            saves.push_back(TempFolder::ReadBytes(Data(folder) + "/GameState.Gd"));
        }
        ASSERT_EQ(runs[0].status, 0) << runs[0].out << runs[0].err;
        EXPECT_EQ(runs[0].out.rfind("seed 1\n", 0), 0u) << "the default seed is not printed first: " << runs[0].out;
        EXPECT_NE(runs[0].out.find("time: "), std::string::npos) << runs[0].out;
        EXPECT_EQ(runs[0].out, runs[1].out);
        EXPECT_EQ(runs[0].status, runs[1].status);
        EXPECT_FALSE(saves[0].empty());
        EXPECT_TRUE(saves[0] == saves[1]) << "the save files differ";
    }
    EXPECT_EQ(PlayerFiles(), std::vector<std::string>{}) << "the player's folder was touched";
}

// Without --data the validation saves in a scratch folder, not the player's.
TEST_F(Tools, StuntHeadlessValidationWithoutADataFolderLeavesThePlayersFolderAlone) {
    const ToolRun r = Run(STUNT_HEADLESS_PATH, "--validate --modes LEVEL --levels 1-1 --seed 3");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("seed 3, skill expert\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("1 of 1 levels won by the expert autopilot"), std::string::npos) << r.out;
    EXPECT_EQ(PlayerFiles(), std::vector<std::string>{}) << "the player's folder was touched";
}

// The validation spread over worker processes prints the very table one
// process prints: the same rows in the same order, the same curves and count.
TEST(StuntHeadlessValidation, SpreadOverProcessesGivesTheTableOfOneProcess) {
    TempFolder scratch;
    std::vector<std::string> outs;
    for (const char* jobs : {"1", "4"}) {
        const std::string data = scratch.File(std::string("data-") + jobs), out = scratch.File(std::string("out-") + jobs);
        const std::string cmd = std::string("'") + STUNT_HEADLESS_PATH +
                                "' --validate --modes LEVEL,MULTIPLAYER --levels 1-2 --jobs " + jobs + " --data '" +
                                data + "' >'" + out + "' 2>&1";
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << jobs;
        auto bytes = TempFolder::ReadBytes(out);
        outs.emplace_back(bytes.begin(), bytes.end());
        EXPECT_EQ(WEXITSTATUS(raw), 0) << "--jobs " << jobs << ":\n" << outs.back();
    }
    EXPECT_NE(outs[0].find("\nLEVEL               1  won"), std::string::npos) << outs[0];
    EXPECT_NE(outs[0].find("\nMULTIPLAYER         2  "), std::string::npos) << outs[0];
    EXPECT_NE(outs[0].find("of 4 levels won"), std::string::npos) << outs[0];
    EXPECT_EQ(outs[0], outs[1]);
    // The game time of the whole validation covers at least the time driven
    // in each run (the rows' time column), the briefings and results on top.
    std::istringstream lines(outs[0]);
    double driven = 0, played = -1;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string mode, level, result, time;
        if (line.find(" s of game time played") != std::string::npos) played = std::atof(line.c_str());
        else if (fields >> mode >> level >> result >> time && (mode == "LEVEL" || mode == "MULTIPLAYER") &&
                 !time.empty() && time.back() == 's')
            driven += std::atof(time.c_str());
    }
    EXPECT_GT(driven, 4 * 5.0) << outs[0];
    EXPECT_GT(played, driven) << outs[0];
}

}  // namespace
