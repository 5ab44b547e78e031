// The autopilot finishes real levels from the checked-in files on the
// physics alone: level 1 of every ladder, the last LEVEL level, a timed and a
// survival mission, a lap race and the free-drive level. Levels with loops
// need the guided run of the real scene: stunt_run_test drives one there.
#include "content/autopilot/course_drive.h"
#include "content/levels/level_catalog.h"
#include "content/track/level_layout_json.h"

#include <gtest/gtest.h>

using namespace content;

namespace {
struct Case {
    GAME_MODES mode;
    int level;
};
const Case kCases[] = {{GAME_MODES::FREE, 0},       {GAME_MODES::LEVEL, 1},         {GAME_MODES::STUNTMODE, 1},
                       {GAME_MODES::MULTIPLAYER, 1}, {GAME_MODES::MULTIPLAYER, 3},  {GAME_MODES::CHALLENGE_MODE, 1},
                       {GAME_MODES::MEGARAMP, 1},    {GAME_MODES::LEVEL, 12},       {GAME_MODES::LEVEL, 10}};
}  // namespace

TEST(Validation, AutopilotFinishesLevelsOfEveryLadder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(ModeName(c.mode)) + " " + std::to_string(c.level));
        LevelLayout layout;
        std::string error;
        ASSERT_TRUE(ReadLevelLayout(LevelFilePath(c.mode, c.level), layout, error)) << error;
        CourseDriveOptions o;
        o.mode = c.mode;
        CourseDriveResult r = DriveCourse(layout, o);
        EXPECT_TRUE(r.finished) << r.reason;
        EXPECT_TRUE(r.withinTime) << r.reason;
        if (layout.laps > 0) {
            EXPECT_GT(r.laps, layout.laps);
        } else if (!(layout.isSurvivalMission && c.mode == GAME_MODES::LEVEL)) {
            EXPECT_EQ(r.checkpoints, r.totalCheckpoints);
        }
        if (c.mode == GAME_MODES::LEVEL && layout.isTimedMission && !layout.isSurvivalMission) {
            EXPECT_LT(r.time, layout.time);
        }
    }
}
