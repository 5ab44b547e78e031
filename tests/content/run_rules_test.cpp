// The level run's rules as a player meets them, in the real gameplay scenes
// built from the level files: a lap race lost to the opponents that finished
// their laps first, the mission briefing's text, the checkpoint and jump
// pop-ups of the HUD, and the revive offer's countdown.
#include "content/levels/level_catalog.h"
#include "core/m_constants.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoints.h"
#include "run/check_point.h"
#include "run/game_over_menu_manager.h"
#include "run/levels_manager.h"
#include "run/opponents/car_ai_control.h"
#include "run/opponents/enemy_creator.h"
#include "tests/content/real_gameplay_run.h"
#include "vehicle/cameramovement.h"
#include "vehicle/player_vehicle_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

const content::LevelLayout* FirstLayout(GAME_MODES mode, const std::function<bool(const content::LevelLayout&)>& matches) {
    static std::vector<content::LadderLoad> ladders(6);
    content::LadderLoad& ladder = ladders[size_t(mode)];
    if (ladder.levels.empty()) ladder = content::LoadLadder(mode);
    for (const content::LevelLayout& l : ladder.levels)
        if (matches(l)) return &l;
    return nullptr;
}

const content::LevelLayout& LevelLayoutOf(int number) {
    const content::LevelLayout* l =
        FirstLayout(GAME_MODES::LEVEL, [number](const content::LevelLayout& l) { return l.number == number; });
    EXPECT_NE(l, nullptr) << number;
    static const content::LevelLayout none;
    return l ? *l : none;
}

// An on/off watch of one object over a run, in scaled time.
struct ShownWatch {
    bool was = false;
    int shows = 0, hides = 0;
    float since = 0;
    std::vector<float> periods;  // how long each showing lasted

    void Sample(const GameObject* o) {
        const bool now = o && o->activeInHierarchy();
        if (now && !was) {
            ++shows;
            since = engine::Time::time;
        } else if (!now && was) {
            ++hides;
            periods.push_back(engine::Time::time - since);
        }
        was = now;
    }
};

std::string Ordinal(int place) {
    const char* suffix[] = {"th", "st", "nd", "rd"};
    return std::to_string(place) + suffix[place >= 1 && place <= 3 ? place : 0];
}

}  // namespace

namespace {

// Drives an opponent round its own circuit as a flawless driver would, at
// `metresPerFrame` along the route its driver follows: its body is carried
// along, kinematic, while its driver is off. Returns the distance reached.
float DriveAlongCircuit(CarAIControl& driver, float from, float metresPerFrame) {
    auto* tracker = driver.gameObject()->GetComponent<engine::WaypointProgressTracker>();
    const engine::WaypointCircuit::RoutePoint p = tracker->circuit->GetRoutePoint(from + metresPerFrame);
    const engine::Vec3 at = p.position + engine::Vec3(0, 0.5f, 0);
    const engine::Quat heading = engine::Quat::LookRotation(p.direction);
    driver.m_Rigidbody->MovePosition(at);
    driver.m_Rigidbody->MoveRotation(heading);
    return from + metresPerFrame;
}

}  // namespace

// The player dawdles on the grid while an opponent drives every lap, then
// races: the opponent finished first, so the player's last lap is a lost race
// with the player placed behind every opponent that got there first.
TEST(RunRules, LapRaceOpponentsThatFinishTheirLapsFirstBeatThePlayer) {
    const content::LevelLayout* layout =
        FirstLayout(GAME_MODES::MULTIPLAYER, [](const content::LevelLayout& l) { return l.laps > 0; });
    ASSERT_NE(layout, nullptr) << "no lap race in the race ladder";
    GameplayRun run(GAME_MODES::MULTIPLAYER, layout->number);
    ASSERT_NE(run.scene.autopilot, nullptr);
    run.scene.autopilot->SetEnabled(false);
    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameStarted; }, 12));
    LevelsManager* levels = LevelsManager::instance;
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->enemyCreator, nullptr);
    ASSERT_GE(levels->enemyCreator->aiCars.size(), 1u);
    const int laps = levels->currentLevelsNumbersOfLaps;
    EXPECT_EQ(laps, layout->laps);

    CarAIControl* rival = levels->enemyCreator->aiCars[0];
    auto* tracker = rival->gameObject()->GetComponent<engine::WaypointProgressTracker>();
    ASSERT_TRUE(tracker && tracker->circuit && rival->m_Rigidbody);
    const float lap = tracker->circuit->Length();
    rival->SetEnabled(false);
    rival->m_Rigidbody->isKinematic = true;
    float along = tracker->progressDistance;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            if (levels->totalVehicleReachedBeforePlayer >= 1 || along > (laps + 2) * lap) return true;
            along = DriveAlongCircuit(*rival, along, 0.8f);  // 40 m/s
            return false;
        },
        400))
        << "the opponent's laps were never counted";
    ASSERT_EQ(levels->totalVehicleReachedBeforePlayer, 1) << "driven " << along / lap << " laps";
    // Every lap driven counts, and the start from the grid, short of the
    // line, is not one of them.
    EXPECT_EQ(rival->lapCount, laps + 1);
    EXPECT_GT(along, (laps + 1) * lap);
    EXPECT_LT(along, (laps + 1.5f) * lap);
    EXPECT_TRUE(rival->isInBrakeZone);
    EXPECT_GT(rival->endTime, 0);
    EXPECT_EQ(levels->PlayerLaps, 0);
    EXPECT_FALSE(MConstants::isGameOver) << "an opponent's finish does not end the player's race";
    // Done, it rolls on under its own driver at a crawl.
    rival->m_Rigidbody->isKinematic = false;
    rival->SetEnabled(true);

    run.scene.autopilot->SetEnabled(true);
    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameOver; }, 400)) << "the player never finished the race";
    EXPECT_EQ(levels->PlayerLaps, laps + 1);
    const int ahead = levels->totalVehicleReachedBeforePlayer;
    EXPECT_GE(ahead, 1);
    EXPECT_EQ(levels->PlayerPosition, ahead + 1);
    EXPECT_FALSE(MConstants::isPlayerWin);
    const ResultsScreen& results = run.scene.hud.results;
    ASSERT_TRUE(run.RunUntil([&] { return GameplayRun::Shown(results.manager->FailUI); }, 5));
    EXPECT_FALSE(GameplayRun::Shown(results.manager->WinUI));
    EXPECT_EQ(results.reasonToFail->text, "You Lost The Race");
    EXPECT_EQ(results.failPosition->text, "Your Postion : " + Ordinal(ahead + 1));
}

namespace {

struct BriefingCase {
    const char* name;
    GAME_MODES mode;
    int level;
    int storyOf;  // the LEVEL level whose briefing shows; 0 for none
};

void PrintTo(const BriefingCase& c, std::ostream* os) { *os << c.name; }

class Briefing : public ::testing::TestWithParam<BriefingCase> {};

}  // namespace

// The briefing is the story of the LEVEL ladder's level of that number, in
// every mode that shows it; its text is the one in that level's file.
TEST_P(Briefing, ShowsTheLevelsMissionTextUntilStart) {
    const BriefingCase c = GetParam();
    GameplayRun run(c.mode, c.level);
    run.Run(0.2f);
    const CountdownScreen& countdown = run.scene.hud.countdown;
    if (!c.storyOf) {
        EXPECT_FALSE(GameplayRun::Shown(countdown.missionInfo));
        EXPECT_TRUE(MConstants::isGameStarted);
        return;
    }
    const std::string& text = LevelLayoutOf(c.storyOf).missionText;
    ASSERT_FALSE(text.empty()) << "the level file holds no mission text";
    ASSERT_TRUE(GameplayRun::Shown(countdown.missionInfo));
    EXPECT_EQ(countdown.missionText->text, text);
    EXPECT_FALSE(MConstants::isGameStarted);
    countdown.startButton->Click();
    run.Run(0.1f);
    EXPECT_FALSE(GameplayRun::Shown(countdown.missionInfo));
    EXPECT_TRUE(MConstants::isGameStarted);
}

INSTANTIATE_TEST_SUITE_P(Levels, Briefing,
                         ::testing::Values(BriefingCase{"level1", GAME_MODES::LEVEL, 1, 1},
                                           BriefingCase{"timedLevel4", GAME_MODES::LEVEL, 4, 4},
                                           BriefingCase{"stunt6", GAME_MODES::STUNTMODE, 6, 6},
                                           BriefingCase{"challenge1", GAME_MODES::CHALLENGE_MODE, 1, 1},
                                           BriefingCase{"megaRamp11", GAME_MODES::MEGARAMP, 11, 11},
                                           BriefingCase{"levelWithoutStory", GAME_MODES::LEVEL, 2, 0},
                                           BriefingCase{"freeDrive", GAME_MODES::FREE, 1, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

// A level with checkpoints and a jump, driven by the autopilot: every
// checkpoint brings the badge up for half a second, every stunt camera shot
// the "wow" badge for a second (scaled time), and both are off again after.
TEST(RunRules, CheckpointAndJumpPopUpsComeAndGoThroughARealRun) {
    const content::LevelLayout* layout = FirstLayout(GAME_MODES::LEVEL, [](const content::LevelLayout& l) {
        bool jump = false;
        for (size_t i = 0; i + 1 < l.pieces.size(); ++i)
            jump |= l.pieces[i].type == content::PieceType::Ramp && l.pieces[i + 1].type == content::PieceType::Gap;
        return jump && l.checkpoints.size() >= 2 && !l.isTimedMission;
    });
    ASSERT_NE(layout, nullptr);
    GameplayRun run(GAME_MODES::LEVEL, layout->number);
    ShownWatch badge, wow, shot;
    int passed = 0;
    bool wowAtEveryShot = true;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            const int before = shot.shows;
            badge.Sample(run.scene.hud.checkPointBadge);
            wow.Sample(run.scene.hud.jumpBadge);
            GameObject* car = run.scene.vehicles ? run.scene.vehicles->PlayerVehicle : nullptr;
            auto* rig = car ? car->GetComponentInChildren<Cameramovement>(true) : nullptr;
            shot.Sample(rig ? rig->Camera : nullptr);
            if (shot.shows > before) wowAtEveryShot &= GameplayRun::Shown(run.scene.hud.jumpBadge);
            passed = 0;
            for (CheckPoint* cp : engine::FindObjectsOfType<CheckPoint>(true))
                passed += !cp->isFinishPoint && !cp->gameObject()->activeSelf();
            return MConstants::isGameOver;
        },
        300))
        << "the autopilot never finished";
    run.Run(1.5f);
    badge.Sample(run.scene.hud.checkPointBadge);
    wow.Sample(run.scene.hud.jumpBadge);

    EXPECT_EQ(passed, int(layout->checkpoints.size()));
    EXPECT_EQ(badge.shows, passed);
    EXPECT_EQ(badge.hides, passed) << "the checkpoint badge stayed up";
    for (float p : badge.periods) EXPECT_NEAR(p, 0.5f, 0.05f);

    ASSERT_GE(shot.shows, 1) << "no stunt camera shot on the jump";
    EXPECT_TRUE(wowAtEveryShot) << "the jump badge did not come up with the shot";
    EXPECT_GE(wow.shows, 1);
    EXPECT_EQ(wow.hides, wow.shows);
    for (float p : wow.periods) EXPECT_GE(p, 0.95f);
    EXPECT_FALSE(GameplayRun::Shown(run.scene.hud.checkPointBadge));
    EXPECT_FALSE(GameplayRun::Shown(run.scene.hud.jumpBadge));
}

// The clock of a timed level runs out with the player standing still, a
// rewarded video is ready: the revive offer freezes the game, and its count
// goes 4, 3, 2, 1, 0 a second of real time apart, then the panel goes.
TEST(RunRules, ReviveCountdownCountsDownOnRealTimeWhileTheGameIsFrozen) {
    const content::LevelLayout* layout = FirstLayout(GAME_MODES::LEVEL, [](const content::LevelLayout& l) {
        return l.isTimedMission && !l.isSurvivalMission;
    });
    ASSERT_NE(layout, nullptr);
    GameplayRun run(GAME_MODES::LEVEL, layout->number, GameplayRun::Options{true});
    run.scene.autopilot->SetEnabled(false);
    const ReviveScreen& revive = run.scene.hud.revive;
    ASSERT_TRUE(run.RunUntil([&] { return GameplayRun::Shown(revive.root); }, layout->time + 30))
        << "no revive offer after the time ran out";
    EXPECT_TRUE(MConstants::isTimeOver);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.001f);
    ASSERT_TRUE(GameplayRun::Shown(revive.countdown));
    std::string seen = revive.countdownText->text;
    run.Run(0.5f);  // samples fall between the steps
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(GameplayRun::Shown(revive.countdown)) << i;
        run.Run(1.0f);
        seen += revive.countdownText->text;
    }
    EXPECT_EQ(seen, "43210");
    EXPECT_FALSE(GameplayRun::Shown(revive.countdown));
    EXPECT_TRUE(GameplayRun::Shown(revive.root)) << "the offer itself stays up for an answer";

    revive.no->Click();
    const ResultsScreen& results = run.scene.hud.results;
    ASSERT_TRUE(run.RunUntil([&] { return GameplayRun::Shown(results.manager->FailUI); }, 5));
    EXPECT_EQ(results.reasonToFail->text, "Time Over!");
}
