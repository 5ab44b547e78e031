// The main ladder's clocks in the real gameplay scene, played as the headless
// tool's validation plays them (the autopilot at the wheel, the default run
// seed): a timed level's clock is the autopilot's measured time to the finish
// with a margin that shrinks from the first timed level to the last, and the
// autopilot still beats it; a survival run is won by lasting out its clock.
#include "content/gameplay/gameplay_run.h"
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "core/m_constants.h"
#include "platform/io/persistent_data.h"
#include "run/check_point.h"
#include "run/hud_menu_manager.h"
#include "run/timer.h"
#include "tests/platform/io/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A level played to its results screen, with what the clock and the health
// bar showed when the run ended.
struct ClockRun {
    gameplay::GameplayRunResult result;
    float runTime = -1;  // the clock's count of seconds from go to the end
    float clockShown = -1;
    float health = -1;
};

ClockRun PlayLevel(int number) {
    TempFolder folder;
    engine::SetPersistentDataPath(folder.path());
    ClockRun run;
    gameplay::GameplayRunOptions options;
    options.eachFrame = [&run](const gameplay::GameplayScene&, float) {
        if (run.runTime >= 0 || !MConstants::isGameOver || !Timer::Instance) return;
        run.runTime = Timer::Instance->time;
        run.clockShown = Timer::Instance->tempTime;
        if (HudMenuManager::instance) run.health = HudMenuManager::instance->currentHealth;
    };
    run.result = gameplay::PlayInGameplayScene(GAME_MODES::LEVEL, number, options);
    engine::SetPersistentDataPath("");
    return run;
}

const content::LevelLayout* Layout(int number) {
    static const content::LadderLoad ladder = content::LoadLadder(GAME_MODES::LEVEL);
    for (const content::LevelLayout& l : ladder.levels)
        if (l.number == number) return &l;
    return nullptr;
}

// The clocks as the level files set them: the margin over the autopilot's
// time falls from +60 % at the first timed level to +15 % at the last, and
// each clock is that time plus its margin, in whole seconds; a survival run's
// clock runs out before the autopilot would reach the finish.
#ifndef SURVIVAL_LEVELS
TEST(LadderClocks, MarginsShrinkAlongTheLadder) {
    std::vector<const content::LevelLayout*> timed;
    for (int n = 1; n <= content::kLevelsPerLadder; ++n) {
        const content::LevelLayout* l = Layout(n);
        ASSERT_NE(l, nullptr) << n;
        if (!l->isTimedMission) continue;
        SCOPED_TRACE(l->file);
        EXPECT_GT(l->measuredTime, 10);
        EXPECT_NEAR(l->time, l->measuredTime * (1 + l->clockMargin), 1.0f);
        if (l->isSurvivalMission) {
            EXPECT_LT(l->time, l->measuredTime * 0.9f);
            EXPECT_GT(l->time, l->measuredTime * 0.5f);
        } else {
            timed.push_back(l);
        }
    }
    ASSERT_GE(timed.size(), 4u);
    EXPECT_NEAR(timed.front()->clockMargin, 0.6f, 0.005f);
    EXPECT_NEAR(timed.back()->clockMargin, 0.15f, 0.005f);
    for (size_t i = 1; i < timed.size(); ++i) EXPECT_LT(timed[i]->clockMargin, timed[i - 1]->clockMargin) << timed[i]->file;
}
#endif

class TimedLevelTest : public ::testing::TestWithParam<int> {};

// The autopilot drives the level as the validation does, to much the time
// its clock was set from, and beats the clock by about the level's margin.
TEST_P(TimedLevelTest, TheAutopilotBeatsAClockSetFromItsOwnTime) {
    const content::LevelLayout* l = Layout(GetParam());
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->isTimedMission && !l->isSurvivalMission) << l->file;
    const ClockRun run = PlayLevel(GetParam());
    ASSERT_TRUE(run.result.resultsShown);
    EXPECT_TRUE(run.result.win) << run.result.reason;
    EXPECT_NEAR(run.runTime, l->measuredTime, l->measuredTime * 0.05f) << "re-measure the level's time";
    EXPECT_NEAR(run.clockShown, l->time - run.runTime, 0.05f) << "the HUD's clock shows the time left";
    EXPECT_NEAR((l->time - run.runTime) / run.runTime, l->clockMargin, 0.08f);
}

std::string LevelName(const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); }

INSTANTIATE_TEST_SUITE_P(Timed, TimedLevelTest, ::testing::Values(TIMED_LEVELS), LevelName);

#ifdef SURVIVAL_LEVELS
class SurvivalLevelTest : public ::testing::TestWithParam<int> {};

// Lasting out the clock is a win: the clock reaches zero before the finish,
// with health still on the bar.
TEST_P(SurvivalLevelTest, IsWonByLastingOutTheClock) {
    const content::LevelLayout* l = Layout(GetParam());
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->isSurvivalMission) << l->file;
    const ClockRun run = PlayLevel(GetParam());
    ASSERT_TRUE(run.result.resultsShown);
    EXPECT_TRUE(run.result.win) << run.result.reason;
    EXPECT_NEAR(run.runTime, l->time, 0.05f);
    EXPECT_FLOAT_EQ(run.clockShown, 0);
    EXPECT_GT(run.health, 0);
    EXPECT_FALSE(CheckPoint::isLevelComplete) << "the clock, not the finish, ended the run";
}

INSTANTIATE_TEST_SUITE_P(Survival, SurvivalLevelTest, ::testing::Values(SURVIVAL_LEVELS), LevelName);
#endif

}  // namespace
