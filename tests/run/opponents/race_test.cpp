// A whole race, headless: the race level with its countdown, course and
// finish, two opponents spawned beside the player on an oval circuit of a
// flat floor, released at go, racing round to the finish. Their arrivals
// before the player's decide whether the player wins or loses.
//
//   course (x = 0): spawn z=0 | CP1 z=20 | CP2 z=40 | CP3 z=60 | finish z=80
//   circuits: up x = -2 / +2 from z = -10 to 130, round a 55 m bend, back down
//   x = 108 / 112 and round the other bend; opponents start at z = -10;
//   a reset marker for the opponents across the course at z = 20
#include "opponent_fixture.h"

#include "run/opponents/enemy_creator.h"
#include "run/opponents/multi_player_id.h"
#include "run/mt_reset_point.h"
#include "run/ready_to_go.h"
#include "run/run_links.h"
#include "tests/run/gameplay_scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The player's car is kinematic: the test moves it. It waits here, beside the
// course and outside the oval, while the opponents race.
const Vec3 kWaitingSpot{-25, 1, 65};

struct Race {
    GameplayRun run{GAME_MODES::MULTIPLAYER, 1};
    EnemyCreator* creator = nullptr;
    Transform* resetTarget = nullptr;

    Race() {
        Random::InitState(21);
        opponent_test::Floor();
        auto object = std::make_unique<GameObject>("EnemyCreator");
        object->AddComponent<MultiPlayerId>();
        creator = object->AddComponent<EnemyCreator>();
        for (int i = 0; i < 2; ++i) {
            creator->wavePoints.push_back(
                opponent_test::OvalCircuit("Circuit" + std::to_string(i), -2.0f + 4 * i, -10, 130, 55));
            creator->AiSpawnPoint.push_back(opponent_test::Marker("AiSpawn" + std::to_string(i), {-4.0f + 8 * i, 0, -10}));
        }
        for (int t = 0; t < 3; ++t) creator->aiCarTemplates.push_back(opponent_test::OpponentTemplate("Opponent"));
        Instantiate(std::move(object));
        GameObject* marker = CreateGameObject("MtResetPoint");
        marker->transform.SetPosition({0, 1, 20});
        AddTriggerBox(*marker, {16, 6, 2});
        resetTarget = opponent_test::Marker("MtResetTarget", {0, 0, 22});
        marker->AddComponent<MtResetPoint>()->resetTarget = resetTarget;
        // During the countdown the player arms the course up to its last
        // checkpoint (which arms the finish) and parks out of the opponents' way.
        run.DriveTo(60);
        ::DriveTo(run.engine(), *run.world.car(), kWaitingSpot);
    }
    ~Race() { RunLinks::Clear(); }

    bool Go() const { return ReadyToGO::count >= 4 && MConstants::isGameStarted; }
    float Lead(size_t i) const { return creator->aiCars[i]->transform().position().z; }
};

TEST(Race, OpponentsWaitForGoThenRaceRoundAndBothFinishBeforeThePlayer) {
    Race race;
    ASSERT_EQ(race.creator->aiCars.size(), 2u);
    EXPECT_FALSE(race.Go());
    // Still on the grid while the countdown runs.
    race.run.engine().RunUntil([&] { return race.Go(); }, 60 * 10);
    ASSERT_TRUE(race.Go());
    EXPECT_GT(Time::time, 7.5f);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(race.Lead(i), -10, 1.0f);

    // Both reach the finish; each arrival is counted for the race position.
    ASSERT_TRUE(race.run.engine().RunUntil([] { return MConstants::playerPosition == 2; }, 60 * 40));
    EXPECT_EQ(MConstants::playerPosition, 2);

    // They race on round the circuit: each reaches the far straight.
    ASSERT_TRUE(race.run.engine().RunUntil(
        [&] {
            for (CarAIControl* d : race.creator->aiCars)
                if (d->transform().position().x < 90) return false;
            return true;
        },
        60 * 40));

    // The player's arrival now is a loss, and the win effect stays off.
    ::DriveTo(race.run.engine(), *race.run.world.car(), {0, 1, 70});
    ::DriveTo(race.run.engine(), *race.run.world.car(), {0, 1, 90});
    race.run.engine().RunSeconds(2);
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_FALSE(MConstants::isPlayerWin);
    EXPECT_FALSE(race.run.Shown(race.run.world.course.winEffect));
}

TEST(Race, ThePlayerAheadOfTheOpponentsWinsAndLaterArrivalsDoNotCount) {
    Race race;
    // The player waits on the course this time, just before the finish.
    ::DriveTo(race.run.engine(), *race.run.world.car(), {0, 1, 66});
    ASSERT_TRUE(race.run.engine().RunUntil([&] { return race.Go(); }, 60 * 10));
    race.run.engine().RunSeconds(1);
    ASSERT_GT(race.Lead(0), -9);  // the opponents are off

    ::DriveTo(race.run.engine(), *race.run.world.car(), {0, 1, 90});
    EXPECT_EQ(MConstants::playerPosition, 0);
    EXPECT_TRUE(MConstants::isPlayerWin);
    ::DriveTo(race.run.engine(), *race.run.world.car(), {-25, 1, 90});
    race.run.engine().RunSeconds(0.5f);
    EXPECT_TRUE(race.run.Shown(race.run.world.course.winEffect));

    // Both opponents come through the finish after the player.
    ASSERT_TRUE(race.run.engine().RunUntil(
        [&] { return race.Lead(0) > 95 && race.Lead(1) > 95; }, 60 * 40));
    EXPECT_EQ(MConstants::playerPosition, 0);
    EXPECT_TRUE(MConstants::isPlayerWin);
}

TEST(Race, AnOpponentThrownOffTheCourseComesBackAtItsResetMarkerAndStillFinishes) {
    Race race;
    ASSERT_TRUE(race.run.engine().RunUntil([&] { return race.Go(); }, 60 * 10));
    CarAIControl* thrown = race.creator->aiCars[0];
    ASSERT_TRUE(race.run.engine().RunUntil([&] { return race.Lead(0) > 30; }, 60 * 20));
    EXPECT_EQ(thrown->resetTarget, race.resetTarget);

    // Off the edge of the world, flying: after 5 s in the air it is put back.
    thrown->m_Rigidbody->SetPosition({0, 40, -400});
    const float thrownAt = Time::time;
    auto back = [&] { return Vec3::Distance(thrown->transform().position(), {0, 1, 22}) < 1.5f; };
    ASSERT_TRUE(race.run.engine().RunUntil(back, 60 * 8));
    EXPECT_NEAR(Time::time - thrownAt, 5, 0.2f);
    EXPECT_GT(thrown->m_CarController->nitroAmount, 99);
    EXPECT_EQ(thrown->boostInput, 2);

    // It races on from there and crosses the finish with the other one.
    ASSERT_TRUE(race.run.engine().RunUntil([] { return MConstants::playerPosition == 2; }, 60 * 40));
    // The second arrival is this one, its nose in the finish volume.
    EXPECT_NEAR(race.Lead(0), 78, 2.5f);
}

// Nose against a wall across its lane, an opponent makes no headway along
// its route; a few seconds on it is put back on its lane past the spot, and
// races on to the finish.
TEST(Race, AnOpponentStuckAgainstAWallIsPutBackFurtherAlongAndStillFinishes) {
    Race race;
    ASSERT_TRUE(race.run.engine().RunUntil([&] { return race.Go(); }, 60 * 10));
    CarAIControl* stuck = race.creator->aiCars[0];
    auto* tracker = stuck->gameObject()->GetComponent<WaypointProgressTracker>();
    ASSERT_NE(tracker, nullptr);
    // A wall across its own lane only (x = -2), short of the finish.
    GameObject* wall = CreateGameObject("Wall");
    wall->transform.SetPosition({-3.5f, 1.5f, 45});
    wall->AddComponent<BoxCollider>()->size = {3, 3, 1};
    ASSERT_TRUE(race.run.engine().RunUntil([&] { return race.Lead(0) > 40; }, 60 * 20));
    // It stands at the wall: no further than its near face.
    race.run.engine().RunSeconds(1);
    EXPECT_LT(race.Lead(0), 44.5f);
    EXPECT_LT(stuck->m_CarController->speed, 10);
    const float at = tracker->progressDistance;

    // Put back past the wall on its lane, heading along the route.
    ASSERT_TRUE(race.run.engine().RunUntil([&] { return race.Lead(0) > 46; }, 60 * 8))
        << "left at the wall";
    EXPECT_GT(tracker->progressDistance, at + 5);
    EXPECT_NEAR(stuck->transform().position().x, -2, 1.5f);
    EXPECT_GT(stuck->transform().forward().z, 0.9f);
    // Both opponents reach the finish.
    ASSERT_TRUE(race.run.engine().RunUntil([] { return MConstants::playerPosition == 2; }, 60 * 40));
}

}  // namespace
