// Level files: a bad file is reported with its name and the line or field at
// fault, never half-read; a written layout reads back the same.
#include "content/levels/level_generator.h"
#include "content/track/level_layout_json.h"
#include "content/json_file.h"

#include <gtest/gtest.h>

using namespace content;

namespace {

// One row of the table below: the whole content of a level file, not a path to one, and the words
// its refusal must contain.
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
    // The stunt props: the parked vehicle is one of the game's, after its
    // zone; balls hang beside the road; the drums only stand by a lap race's
    // line; pulsing is a yes or no.
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"straight\", \"length\": 90}],"
     " \"fixedSwitchZones\": [{\"piece\": 0, \"at\": 0.1, \"vehicle\": 7, \"park\": {\"piece\": 0, \"at\": 0.5}}]}",
     "field \"fixedSwitchZones[0].vehicle\" is 7, outside 1..5"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"straight\", \"length\": 90}],"
     " \"fixedSwitchZones\": [{\"piece\": 0, \"at\": 0.5, \"vehicle\": 2, \"park\": {\"piece\": 0, \"at\": 0.2}}]}",
     "field \"fixedSwitchZones[0].park\" must lie further along the course than the zone"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"straight\", \"length\": 90}],"
     " \"fixedSwitchZones\": [{\"piece\": 0, \"at\": 0.5, \"vehicle\": 2, \"park\": 3}]}",
     "field \"fixedSwitchZones[0].park\" is not an object"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"straight\", \"length\": 90}],"
     " \"explosion\": {\"piece\": 0, \"at\": 0.9, \"offset\": -12}}",
     "field \"explosion\" only goes off at a lap race's finish line"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"roadWidth\": 12, \"pieces\": [{\"type\": \"straight\", \"length\": 90}],"
     " \"ballDrops\": [{\"piece\": 0, \"at\": 0.2, \"offset\": 4}]}",
     "field \"ballDrops[0].offset\" puts the balls over the road"},
    {"{\"mode\": \"LEVEL\", \"level\": 1, \"pieces\": [{\"type\": \"straight\", \"length\": 90, \"pulse\": 1}]}",
     "field \"pieces[0].pulse\" must be true or false"},
};

}  // namespace

TEST(LevelLayoutJson, BadFilesAreReportedWithNameAndPlaceAndLeaveTheLayoutUntouched) {
    for (const BadFile& bad : kBadFiles) {
        // The rows share the same checks, so the trace prints the text of the row that failed.
        SCOPED_TRACE(bad.text);
        nlohmann::json j;
        std::string error;
        LevelLayout layout;
        // A marker to compare after the failed parse: a reader that filled in the name before
        // finding the fault would overwrite it.
        layout.name = "untouched";
        // The && stops at the first failing step, so a syntax error never reaches ParseLevelLayout
        // and error holds the message of the step that failed. Both steps get the same file name,
        // as either may have to report it.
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
    // Unlike the parse calls above, this one takes a path and opens the file itself, so the
    // failure comes before there is any text to parse.
    EXPECT_FALSE(ReadLevelLayout("/nonexistent/level_01.json", layout, error));
    EXPECT_NE(error.find("/nonexistent/level_01.json"), std::string::npos);
}

TEST(LevelLayoutJson, WrittenLayoutsReadBackTheSame) {
    for (GAME_MODES ladder : kLadders)
        for (int n : {1, 9, 25}) {
            // The seed is derived from the same ladder and number, so a failure can be traced to
            // one pair.
            LevelLayout a = GenerateLevel(ladder, n, DefaultSeed(ladder, n));
            nlohmann::json j;
            std::string error;
            // An ASSERT, because the layout is parsed from j next; a failure here ends the whole
            // test, including the remaining levels.
            ASSERT_TRUE(ParseJsonText(LevelLayoutText(a), "x", j, error)) << error;
            LevelLayout b;
            ASSERT_TRUE(ParseLevelLayout(j, "x", b, error)) << error;
            // Comparing the two texts covers every field the writer puts out. A field it left out
            // would be missing from both and go unnoticed, which is why some members are also
            // compared directly below.
            EXPECT_EQ(LevelLayoutText(a), LevelLayoutText(b));
            EXPECT_EQ(b.pieces.size(), a.pieces.size());
            EXPECT_EQ(b.checkpoints.size(), a.checkpoints.size());
            EXPECT_EQ(b.isTimedMission, a.isTimedMission);
            EXPECT_EQ(b.laps, a.laps);
        }
}

// The stunt props' fields survive a write and a read: the fixed zone with its
// parked vehicle, the ball drop, the pulsing rails and the drums by a lap
// race's line.
TEST(LevelLayoutJson, StuntPropsReadBackTheSame) {
    LevelLayout a = GenerateLevel(GAME_MODES::MULTIPLAYER, 3, 7);
    // The reader accepts an explosion only in a lap race, so without laps the layout built here
    // would be refused.
    ASSERT_GT(a.laps, 0);
    a.hasExplosion = true;
    a.explosion = {3, 0.9f, -11.5f};
    a.pieces[1].pulse = true;
    // Zone, parking place, vehicle. The values keep the reader's rules: piece 2 lies further along
    // than piece 0, and vehicle 4 is within 1..5.
    a.fixedSwitchZones = {{{0, 0.1f, 0}, {2, 0.4f, 1.5f}, 4}};
    a.ballDrops = {{2, 0.3f, -14}};
    nlohmann::json j;
    std::string error;
    ASSERT_TRUE(ParseJsonText(LevelLayoutText(a), "x", j, error)) << error;
    LevelLayout b;
    ASSERT_TRUE(ParseLevelLayout(j, "x", b, error)) << error;
    EXPECT_EQ(LevelLayoutText(a), LevelLayoutText(b));
    EXPECT_TRUE(b.pieces[1].pulse);
    // The neighbouring piece was left alone, so a flag applied to the whole track would show here.
    EXPECT_FALSE(b.pieces[0].pulse);
    ASSERT_TRUE(b.hasExplosion);
    EXPECT_EQ(b.explosion.piece, 3);
    EXPECT_FLOAT_EQ(b.explosion.offset, -11.5f);
    // Must stop the test on a wrong size, since element 0 is read next.
    ASSERT_EQ(b.fixedSwitchZones.size(), 1u);
    EXPECT_EQ(b.fixedSwitchZones[0].vehicle, 4);
    // Zone and park were given different values, so mixing up the two places on the way out or
    // back would fail here.
    EXPECT_EQ(b.fixedSwitchZones[0].park.piece, 2);
    EXPECT_FLOAT_EQ(b.fixedSwitchZones[0].park.at, 0.4f);
    EXPECT_FLOAT_EQ(b.fixedSwitchZones[0].park.offset, 1.5f);
    EXPECT_FLOAT_EQ(b.fixedSwitchZones[0].zone.at, 0.1f);
    ASSERT_EQ(b.ballDrops.size(), 1u);
    EXPECT_FLOAT_EQ(b.ballDrops[0].offset, -14);
}
