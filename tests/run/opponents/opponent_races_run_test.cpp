// The race opponents in the real race levels, built from the level files,
// with the player standing on the grid: they drive the course at close to
// their own top speed, faster along the ladder, and home before a player who
// never sets off; in a lap race their laps are counted and one of them wins.
#include "content/levels/level_catalog.h"
#include "core/m_constants.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoints.h"
#include "run/check_point.h"
#include "run/levels_manager.h"
#include "run/opponents/car_ai_control.h"
#include "run/opponents/enemy_creator.h"
#include "tests/content/real_gameplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using content_test::RealGameplay;

constexpr uint32_t kSeed = 20261225;

RealGameplay::Options Seeded() {
    RealGameplay::Options o;
    o.seed = kSeed;
    return o;
}

// One opponent over a race: where it started along its route, where the
// finish line lies on it, and when it got there.
struct Drive {
    CarAIControl* driver = nullptr;
    engine::WaypointProgressTracker* tracker = nullptr;
    float from = 0;
    float finish = 0;
    float finishY = 0;  // the height of the finish line on its route
    float homeTime = -1;
    float topSpeed = 0;  // km/h

    float AverageKmh(float go) const { return (finish - from) / (homeTime - go) * 3.6f; }
};

// The race's opponents, released at go, raced home while the player stands
// on the grid. (The finish line counts no one then: it is armed by the
// player's last checkpoint. An opponent is home when its route passes the
// line, where its race is done.)
struct StandingStart {
    RealGameplay run;
    LevelsManager* levels = nullptr;
    std::vector<Drive> drives;
    float go = 0;

    explicit StandingStart(int race) : run(GAME_MODES::MULTIPLAYER, race, Seeded()) {}

    // False (with a failure) when the race never started or has no
    // opponents, or, in a race to a finish line, has no line.
    bool Start(bool toALine = true) {
        EXPECT_TRUE(run.UntilGo());
        levels = LevelsManager::instance;
        if (!levels || !levels->enemyCreator || levels->enemyCreator->aiCars.empty()) {
            ADD_FAILURE() << "no opponents";
            return false;
        }
        const CheckPoint* line = nullptr;
        for (const CheckPoint* point : engine::FindObjectsOfType<CheckPoint>(true))
            if (point->isFinishPoint) line = point;
        if (toALine && !line) {
            ADD_FAILURE() << "no finish line";
            return false;
        }
        go = engine::Time::time;
        for (CarAIControl* driver : levels->enemyCreator->aiCars) {
            Drive d;
            d.driver = driver;
            d.tracker = driver->gameObject()->GetComponent<engine::WaypointProgressTracker>();
            d.topSpeed = driver->m_CarController->maxSpeed;
            if (!d.tracker || !d.tracker->circuit) {
                ADD_FAILURE() << "an opponent without its route";
                return false;
            }
            d.from = d.tracker->progressDistance;
            d.finish = driver->finishDistance;
            if (line) {
                const engine::Vec3 there = d.tracker->circuit->GetRoutePosition(d.finish);
                d.finishY = there.y;
                EXPECT_LT(engine::Vec3::Distance(there, line->transform().position()), 8)
                    << "its race ends where the finish line lies on its route";
            }
            drives.push_back(d);
        }
        return true;
    }

    int home() const {
        return int(std::count_if(drives.begin(), drives.end(), [](const Drive& d) { return d.homeTime >= 0; }));
    }

    // Steps until every opponent is home (or `seconds` of game time pass).
    bool RaceHome(float seconds) {
        return run.RunUntil(
            [&] {
                for (Drive& d : drives)
                    if (d.homeTime < 0 && d.driver->isInBrakeZone) d.homeTime = d.driver->endTime;
                return home() == int(drives.size());
            },
            seconds);
    }
};

// A table over the race ladder, from the first race to the last: each
// opponent drives its route home at close to its own top speed (bends, the
// start and jumps included), and the field is faster race by race.
TEST(OpponentRaces, OpponentsDriveNearTheirTopSpeedAndFasterAlongTheLadder) {
    // Of its top speed an opponent averages at least, from its standing start
    // to the line, bends and jumps included.
    constexpr float kNearTop = 0.75f;
    const int races[] = {1, 13, 25};
    const content::LadderLoad ladder = content::LoadLadder(GAME_MODES::MULTIPLAYER);
    float slowerField = 0, lowerTop = 0;
    for (const int number : races) {
        SCOPED_TRACE("race " + std::to_string(number));
        ASSERT_LE(size_t(number), ladder.levels.size());
        ASSERT_EQ(ladder.levels[size_t(number - 1)].laps, 0) << "the table holds point-to-point races";
        StandingStart race(number);
        ASSERT_TRUE(race.Start());
        for (const Drive& d : race.drives) ASSERT_GT(d.finish - d.from, 300) << "no finish line on its route";
        ASSERT_TRUE(race.RaceHome(150)) << race.home() << " of " << race.drives.size() << " opponents came home";
        EXPECT_FALSE(MConstants::isGameOver) << "the player has not finished";
        float slowest = 1e9f, lowestTop = 1e9f;
        for (const Drive& d : race.drives) {
            const float average = d.AverageKmh(race.go);
            std::printf("race %2d %-8s: top %5.1f km/h, average %5.1f km/h (%.0f%%), %.0f m in %.1f s\n", number,
                        d.driver->gameObject()->name.c_str(),
                        d.topSpeed, average, 100 * average / d.topSpeed, d.finish - d.from,
                        d.homeTime - race.go);
            EXPECT_GE(average, kNearTop * d.topSpeed) << "top " << d.topSpeed;
            EXPECT_LE(average, d.topSpeed * 1.15f) << "faster than its top speed and boosts allow";
            slowest = std::min(slowest, average);
            lowestTop = std::min(lowestTop, d.topSpeed);
        }
        EXPECT_GT(lowestTop, lowerTop) << "the field's top speeds are no higher than the race before";
        lowerTop = lowestTop;
        EXPECT_GT(slowest, slowerField) << "the field is no faster than the race before";
        slowerField = slowest;
        // Their race done, they pull up on the run-out, not off the end of
        // the course.
        race.run.Seconds(8);
        for (const Drive& d : race.drives) {
            EXPECT_LT(d.driver->m_CarController->speed, 3);
            EXPECT_LT(d.tracker->progressDistance, d.finish + 60);
            EXPECT_GT(d.driver->transform().position().y, d.finishY - 3) << "fell off the run-out";
        }
    }
}

// A lap race where the player never leaves the grid: the opponents' laps are
// counted by the line, the first to do them all wins, and when the player
// then drives the race it is lost.
TEST(OpponentRaces, InALapRaceAnOpponentDrivesEveryLapAndBeatsAPlayerWhoStandsStill) {
    const content::LadderLoad ladder = content::LoadLadder(GAME_MODES::MULTIPLAYER);
    auto lapRace = std::find_if(ladder.levels.begin(), ladder.levels.end(),
                                [](const content::LevelLayout& l) { return l.laps > 0; });
    ASSERT_NE(lapRace, ladder.levels.end()) << "no lap race in the race ladder";
    StandingStart race(lapRace->number);
    ASSERT_TRUE(race.Start(false));
    const int laps = race.levels->currentLevelsNumbersOfLaps;
    ASSERT_EQ(laps, lapRace->laps);
    for (const Drive& d : race.drives) EXPECT_EQ(d.finish, 0) << "a lap race has no finish line to stop at";

    ASSERT_TRUE(race.run.RunUntil([&] { return race.levels->totalVehicleReachedBeforePlayer >= 1; }, 240))
        << "no opponent finished its laps";
    const CarAIControl* winner = nullptr;
    for (const Drive& d : race.drives)
        if (d.driver->isInBrakeZone) winner = d.driver;
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->lapCount, laps + 1) << "every lap counted, the start from the grid not";
    auto* tracker = winner->gameObject()->GetComponent<engine::WaypointProgressTracker>();
    EXPECT_GT(tracker->progressDistance, (laps + 1) * tracker->circuit->Length() * 0.9f);
    EXPECT_EQ(race.levels->PlayerLaps, 0);
    EXPECT_FALSE(MConstants::isGameOver) << "an opponent's finish does not end the player's race";
    EXPECT_FALSE(MConstants::isPlayerWin);

    // Done, it crawls on and keeps clear of the road's racing speed.
    race.run.Seconds(5);
    EXPECT_LT(winner->m_CarController->speed, winner->brakeZoneSpeed + 8);
}

}  // namespace
