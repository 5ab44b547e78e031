// Level files: a bad file is reported with its name and the line or field at
// fault, never half-read; a written layout reads back the same.
#include "content/levels/level_generator.h"
#include "content/track/level_layout_json.h"
#include "content/json_file.h"

#include <gtest/gtest.h>

using namespace content;

namespace {

struct BadFile {
    const char* text;
    const char* expected;  // part of the message
};

const BadFile kBadFiles[] = {
    {"{\"mode\": \"LEVEL\",\n \"level\": 1,\n \"pieces\": [ {\"type\": \"straight\" \"length\": 4} ]}", "lvl.json:3:"},
    {"{\"mode\": \"LEVELS\", \"level\": 1, \"pieces\": []}", "field \"mode\" is \"LEVELS\""},
    {"{\"mode\": \"LEVEL\", \"level\": 30, \"pieces\": []}", "field \"level\" is 30"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": []}", "field \"pieces\" must list at least one piece"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"wormhole\", \"length\": 4}]}",
     "field \"pieces[0].type\" is \"wormhole\""},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"straight\", \"length\": \"long\"}]}",
     "field \"pieces[0].length\" must be a number"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"curve\", \"angle\": 90}]}",
     "field \"pieces[0].radius\" is missing"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"ramp\", \"length\": 20}]}",
     "field \"pieces[0].rise\" is missing"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"straight\", \"length\": 9}],"
     " \"checkpoints\": [{\"piece\": 3}]}",
     "field \"checkpoints[0].piece\" is 3"},
    {"{\"mode\": \"MULTIPLAYER\", \"level\": 2, \"pieces\": [{\"type\": \"straight\", \"length\": 9}]}",
     "field \"startOffsets\" must give"},
    {"{\"mode\": \"MEGARAMP\", \"level\": 2, \"mission\": {\"time\": 60},"
     " \"pieces\": [{\"type\": \"straight\", \"length\": 9}]}",
     "field \"mission\" is only played in LEVEL levels"},
    {"[1, 2, 3]", "the file is not an object"},
};

}  // namespace

TEST(LevelLayoutJson, BadFilesAreReportedWithNameAndPlaceAndLeaveTheLayoutUntouched) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.text);
        nlohmann::json j;
        std::string error;
        LevelLayout layout;
        layout.name = "untouched";
        bool ok = ParseJsonText(bad.text, "lvl.json", j, error) && ParseLevelLayout(j, "lvl.json", layout, error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find("lvl.json"), std::string::npos) << error;
        EXPECT_NE(error.find(bad.expected), std::string::npos) << error;
        EXPECT_EQ(layout.name, "untouched");
    }
}

TEST(LevelLayoutJson, MissingFileIsReportedByName) {
    LevelLayout layout;
    std::string error;
    EXPECT_FALSE(ReadLevelLayout("/nonexistent/level_01.json", layout, error));
    EXPECT_NE(error.find("/nonexistent/level_01.json"), std::string::npos);
}

TEST(LevelLayoutJson, WrittenLayoutsReadBackTheSame) {
    for (GAME_MODES ladder : kLadders)
        for (int n : {1, 9, 25}) {
            LevelLayout a = GenerateLevel(ladder, n, DefaultSeed(ladder, n));
            nlohmann::json j;
            std::string error;
            ASSERT_TRUE(ParseJsonText(LevelLayoutText(a), "x", j, error)) << error;
            LevelLayout b;
            ASSERT_TRUE(ParseLevelLayout(j, "x", b, error)) << error;
            EXPECT_EQ(LevelLayoutText(a), LevelLayoutText(b));
            EXPECT_EQ(b.pieces.size(), a.pieces.size());
            EXPECT_EQ(b.checkpoints.size(), a.checkpoints.size());
            EXPECT_EQ(b.isTimedMission, a.isTimedMission);
            EXPECT_EQ(b.laps, a.laps);
        }
}
