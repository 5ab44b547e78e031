// The start sequence and the run clock, as the player sees them: countdown
// pictures, the briefing, when control and the clock start, and how a
// mission's clock ends the run.
#include "run/ready_to_go.h"
#include "run/timer.h"
#include "run_scene.h"
#include "test_levels.h"

#include "platform/ui/text.h"
#include "run/run_links.h"
#include "vehicle/drive_buttons.h"

#include <gtest/gtest.h>

namespace {

// A null object counts as not shown, and so does one whose parent is switched off.
bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

// A gameplay scene with levels and the HUD, on `mode` level 1.
struct ClockRun {
    // Declared first, so its constructor resets the run-wide statics before the body below sets
    // mode and level number, and it is destroyed last. The level and HUD pointers belong to its
    // scene.
    RunScene scene;
    TestLevels levels;
    HudScreen* hud = nullptr;
    // The level data is filled in while the tree is still detached, so it is in place when the
    // level objects join the scene. The HUD comes last and finds mode, level number and levels
    // ready.
    ClockRun(GAME_MODES mode, float missionTime, bool timed, bool survival, bool storyCamera)
        : scene(RunScene::Options{}) {
        MConstants::CurrentGameMode = mode;
        MConstants::CurrentLevelNumber = 1;
        auto tree = BuildTestLevels(levels);
        // Level numbers count from 1 and the list from 0, so this is the level selected above.
        Level* level = levels.levels[0];
        level->time = missionTime;
        level->isTimedMission = timed;
        level->isSurvivalMission = survival;
        // A story camera is what gives a LEVEL run its briefing; without one the run starts within
        // the first frame. It is created switched off, so a test that sees it on knows the start
        // sequence did it.
        if (storyCamera) {
            level->storyCamera = level->gameObject()->CreateChild("StoryCamera");
            level->storyCamera->SetActive(false);
        }
        engine::Instantiate(std::move(tree));
        hud = &scene.AddHud();
    }
    std::string Clock() const { return hud->clock->text; }
};

TEST(Timer, ClockTextTruncatesMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 59.983 is the telling case: rounding to whole seconds would show a full minute, while
    // truncation keeps 59. Likewise 125.7 is 2 minutes and 5.7 seconds, shown as 02 : 05.
    for (Case c : {Case{125.7f, "02 : 05"}, Case{9.99f, "00 : 09"}, Case{59.983f, "00 : 59"}, Case{0, "00 : 00"},
                   Case{600, "10 : 00"}})
        EXPECT_EQ(Timer::ClockText(c.seconds), c.text) << c.seconds;
}

TEST(Timer, TimedMissionShowsItsTimeCountsAfterGoAndEndsAsTimeOver) {
    ClockRun run(GAME_MODES::LEVEL, 60, true, false, true);  // the briefing holds the start for 10 s
    run.scene.engine->RunFrames(1);
    // Anything just below 60 truncates to 59. The same text after another 9.5 s shows that the
    // clock is held during the briefing.
    EXPECT_EQ(run.Clock(), "00 : 59");
    run.scene.engine->RunSeconds(9.5f);
    EXPECT_EQ(run.Clock(), "00 : 59");
    EXPECT_FALSE(MConstants::isGameStarted);
    // This passes the 10 s mark, leaving the run about half a second old. The later steps build on
    // that: 30 s more leaves about 29.5 s, then 29 s more leaves about 0.5 s, and the last second
    // crosses zero.
    run.scene.engine->RunSeconds(1.0f);
    EXPECT_TRUE(MConstants::isGameStarted);
    run.scene.engine->RunSeconds(30.0f);
    EXPECT_EQ(run.Clock(), "00 : 29");
    run.scene.engine->RunSeconds(29.0f);
    EXPECT_FALSE(Shown(run.hud->results.root));
    run.scene.engine->RunSeconds(1.0f);
    EXPECT_EQ(run.Clock(), "00 : 00");
    EXPECT_TRUE(MConstants::isTimeOver);
    EXPECT_TRUE(Shown(run.hud->results.root));
    EXPECT_TRUE(Shown(run.hud->results.manager->FailUI));
    EXPECT_EQ(run.hud->results.reasonToFail->text, "Time Over!");
}

TEST(Timer, SurvivalMissionWinsWhenTheClockRunsOut) {
    // With no briefing the clock starts at once, so 20.5 s is just past the 20 s limit. The
    // survival flag turns the same expiry into a win, and isTimeOver stays false.
    ClockRun run(GAME_MODES::LEVEL, 20, true, true, false);
    run.scene.engine->RunSeconds(20.5f);
    EXPECT_EQ(run.Clock(), "00 : 00");
    EXPECT_TRUE(MConstants::isPlayerWin);
    EXPECT_FALSE(MConstants::isTimeOver);
    EXPECT_TRUE(Shown(run.hud->results.manager->WinUI));
}

TEST(Timer, OtherModesCountUpOnTheTimedLevelAndNeverEnd) {
    // The level is timed at 20 s, but outside LEVEL mode that limit is ignored: the clock counts
    // up past it to 65 s, shown as 01 : 05.
    ClockRun run(GAME_MODES::STUNTMODE, 20, true, false, false);
    run.scene.engine->RunSeconds(65.5f);
    EXPECT_EQ(run.Clock(), "01 : 05");
    EXPECT_FALSE(MConstants::isGameOver);
    EXPECT_FALSE(Shown(run.hud->results.root));
}

TEST(Timer, PauseSlowsTheClockWithThePhysics) {
    // An untimed mission counts up from zero. On real time the clock would read 13 s after the
    // pause; on game time it stays near 3.51 s.
    ClockRun run(GAME_MODES::LEVEL, 0, false, false, false);
    run.scene.engine->RunSeconds(3.5f);
    EXPECT_EQ(run.Clock(), "00 : 03");
    run.hud->pause->Click();
    run.scene.engine->RunSeconds(10.0f);  // 0.01 s of game time
    EXPECT_EQ(run.Clock(), "00 : 03");
}

TEST(ReadyToGO, RaceCountdownRunsOnRealTimeUnderALowTimeScale) {
    ClockRun run(GAME_MODES::MULTIPLAYER, 0, false, false, false);
    CountdownScreen& c = run.hud->countdown;
    // The driving controls, held until go.
    engine::GameObject* controlsObject = engine::CreateGameObject("DriveButtons");
    auto* controls = controlsObject->AddComponent<DriveButtons>();
    controls->gasButton = controlsObject->CreateChild("Gas")->AddComponent<engine::Button>();
    c.ready->rcMobileButton = controls;
    int released = 0;  // the opponents' spawner
    // The callback captures a local counter by reference, so it must not outlive this test.
    RunLinks::startAi = [&] { ++released; };
    run.scene.engine->RunFrames(1);
    EXPECT_FALSE(controls->enabled());
    EXPECT_FALSE(controls->gasButton->gameObject()->activeSelf());
    engine::Time::timeScale = 0.4f;  // a slow-motion shot during the countdown
    // One character per picture, '#' for shown, so a single comparison also catches two pictures
    // overlapping.
    auto shown = [&] {
        std::string s;
        for (auto* p : c.pictures) s += Shown(p) ? '#' : '.';
        return s;
    };
    EXPECT_EQ(shown(), "#...");
    EXPECT_FALSE(Shown(run.hud->pause->gameObject()));
    // Each picture lasts 2 s of real time. The steps add up to 1.9, 2.1, 3.9, 4.1, 5.9, 6.1, 7.9
    // and 8.1 s, which samples just before and just after each change. On scaled time 8.1 s would
    // be only 3.24 s, still within the second picture.
    const float steps[] = {1.9f, 0.2f, 1.8f, 0.2f, 1.8f, 0.2f, 1.8f, 0.2f};
    const char* expected[] = {"#...", ".#..", ".#..", "..#.", "..#.", "...#", "...#", "...."};
    for (int i = 0; i < 8; ++i) {
        run.scene.engine->RunSeconds(steps[i]);
        EXPECT_EQ(shown(), expected[i]) << i;
        EXPECT_EQ(MConstants::isGameStarted, i == 7) << i;
        // The opponents are released once, in the same step that starts the game, and not again.
        EXPECT_EQ(released, i == 7 ? 1 : 0) << i;
    }
    EXPECT_TRUE(Shown(run.hud->pause->gameObject()));
    EXPECT_FALSE(Shown(c.flash));
    EXPECT_TRUE(controls->enabled());
    EXPECT_TRUE(controls->gasButton->gameObject()->activeSelf());
    RunLinks::Clear();
}

TEST(ReadyToGO, NoCountdownPictureOutsideTheRace) {
    // A new scene is built for each mode, so the started flag from one pass does not carry into
    // the next.
    for (GAME_MODES mode : {GAME_MODES::LEVEL, GAME_MODES::FREE, GAME_MODES::CHALLENGE_MODE}) {
        ClockRun run(mode, 0, false, false, false);
        run.scene.engine->RunFrames(1);
        EXPECT_TRUE(MConstants::isGameStarted);
        EXPECT_EQ(ReadyToGO::count, 5);
        // Longer than the 8 s a race countdown takes.
        run.scene.engine->RunSeconds(12);
        for (auto* p : run.hud->countdown.pictures) EXPECT_FALSE(Shown(p));
    }
}

TEST(ReadyToGO, BriefingStartsTheRunAfterTenSecondsOfScaledTime) {
    ClockRun run(GAME_MODES::LEVEL, 0, false, false, true);
    engine::GameObject* story = run.levels.levels[0]->storyCamera;
    run.scene.engine->RunFrames(1);
    // Halved only after the first frame has opened the briefing. A real-time wait would be over by
    // 19.8 s; on scaled time the total reaches about 10.1 s only after the further 0.4 s.
    engine::Time::timeScale = 0.5f;
    EXPECT_TRUE(Shown(run.hud->countdown.missionInfo));
    EXPECT_TRUE(Shown(story));
    run.scene.engine->RunSeconds(19.8f);  // 9.9 s of game time
    EXPECT_FALSE(MConstants::isGameStarted);
    EXPECT_FALSE(Shown(run.hud->pause->gameObject()));
    run.scene.engine->RunSeconds(0.4f);
    EXPECT_TRUE(MConstants::isGameStarted);
    EXPECT_FALSE(Shown(run.hud->countdown.missionInfo));
    EXPECT_FALSE(Shown(story));
    EXPECT_TRUE(Shown(run.hud->pause->gameObject()));
}

TEST(ReadyToGO, StartButtonEndsTheBriefingEarly) {
    ClockRun run(GAME_MODES::LEVEL, 0, false, false, true);
    // Well short of the 10 s wait, so only the click can have started the run. No frame runs
    // between the click and the checks: it takes effect at once.
    run.scene.engine->RunSeconds(2);
    run.hud->countdown.startButton->Click();
    EXPECT_TRUE(MConstants::isGameStarted);
    EXPECT_FALSE(Shown(run.hud->countdown.missionInfo));
}

}  // namespace
