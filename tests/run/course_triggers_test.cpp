// The course volumes one by one: stars, the finish with several opponent
// colliders, the start-line prop, the lap race gates and the fail barrier.
#include "gameplay_scene.h"
#include "run/finish_line_controller.h"
#include "run/finish_point_mechanism.h"
#include "run/opponents/car_ai_control.h"
#include "run/run_links.h"
#include "run/create_check_point.h"
#include "run/mt_reset_point.h"
#include "run/start_hider.h"
#include "platform/vehicle/waypoints.h"

#include <gtest/gtest.h>

namespace {

// A bumper child fixed 6 ahead of the body gives the car two player colliders, which reach the
// same star at different times. The first touch counts the star and swaps its model for the
// effect, but the star object stays on for about a second. The body must therefore arrive inside
// that second to show that a second touch adds nothing.
TEST(CourseTriggers, AStarTouchedByTwoPlayerCollidersWithinASecondCountsOnce) {
    GameplayRun run(GAME_MODES::LEVEL, 1);
    engine::GameObject* car = run.world.car();
    engine::GameObject* bumper = car->CreateChild("Bumper");
    bumper->tag = "PlayerCollider";
    bumper->AddComponent<engine::BoxCollider>()->size = {2, 1, 1};
    bumper->transform.SetLocalPosition({0, 0, 6});  // reaches the star well before the body
    StarsCheckPoint* star = run.world.course.stars[0];
    // At z=26 the bumper's centre is already at z=32, since it rides 6 ahead.
    run.DriveTo(26);  // the bumper has passed the star, the body not yet
    EXPECT_EQ(StarsCheckPoint::starsCounter, 1);
    EXPECT_FALSE(star->starModel->activeSelf());
    EXPECT_TRUE(star->effectPosition->activeSelf());
    run.DriveTo(30.5f, 0);  // the body arrives within the second
    EXPECT_EQ(StarsCheckPoint::starsCounter, 1);
    // The star object itself goes off only after the second has passed; 1.1 s leaves a small
    // margin.
    run.engine().RunSeconds(1.1f);
    EXPECT_FALSE(star->gameObject()->activeSelf());
}

// The count goes by collider, not by car: one rival with its own collider and the Spoiler takes
// playerPosition from 0 to 2. A change that counts each car once would break this.
TEST(CourseTriggers, EachOpponentColliderAtTheFinishCountsOneArrival) {
    GameplayRun run(GAME_MODES::MULTIPLAYER, 1);
    run.engine().RunSeconds(8.5f);
    auto car = BuildTestCar("Rival", true);
    engine::GameObject* second = car->CreateChild("Spoiler");
    second->tag = "AICarCollider";
    second->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    // The rival is placed before it enters the scene, so it starts short of the finish instead of
    // touching anything at the origin. Instantiate takes the object over, so only the returned
    // pointer may be used afterwards.
    car->transform.SetPosition({0, 1, 75});
    engine::GameObject* rival = engine::Instantiate(std::move(car));
    ::DriveTo(run.engine(), *rival, {0, 1, 90});
    EXPECT_EQ(MConstants::playerPosition, 2);
}

// The trigger is 1 deep around z=5, so it spans 4.5 to 5.5. The stop at z=1 shows that the prop
// stays until it is touched, and the drive to z=6 takes the car into it.
TEST(CourseTriggers, StartHiderVanishesWhenThePlayerTouchesIt) {
    GameplayRun run(GAME_MODES::LEVEL, 1);
    engine::GameObject* prop = engine::CreateGameObject("StartProp");
    prop->transform.SetPosition({0, 1, 5});
    AddTriggerBox(*prop, {6, 6, 1});
    prop->AddComponent<StartHider>();
    run.DriveTo(1);
    EXPECT_TRUE(prop->activeSelf());
    run.DriveTo(6);
    EXPECT_FALSE(prop->activeSelf());
}

// A lap race course: a checker gate at z=10, a counting gate at z=20 and the
// fail barrier at x=20, z=20.
struct LapRace {
    // Declared first, so the scene exists before the constructor creates gates in it. The pointers
    // below only refer to objects that the scene holds.
    GameplayRun run{GAME_MODES::MULTIPLAYER, 1};
    // The gate at z=10. Passing it makes the next crossing of the counting gate valid.
    FinishPointMechanism* checker = nullptr;
    // The gate at z=15, which adds a lap only if the checker was passed since the last counted
    // one.
    FinishPointMechanism* counter = nullptr;
    FinishLineController* barrier = nullptr;
    engine::GameObject* hurdle = nullptr;
    engine::GameObject* cylinder = nullptr;

    LapRace() {
        // Both gates run the same component, and the flag alone decides which role a gate plays.
        // Each box is 12 wide around x=0, so it ends at x=-6 and a car at x=-10 passes beside it.
        auto gate = [](const char* name, float z, bool checks) {
            engine::GameObject* g = engine::CreateGameObject(name);
            g->transform.SetPosition({0, 1, z});
            AddTriggerBox(*g, {12, 6, 1});
            auto* m = g->AddComponent<FinishPointMechanism>();
            m->isfinishLineCorectChecker = checks;
            return m;
        };
        checker = gate("Checker", 10, true);
        // The same object is kept in the gate, which switches it off, and in the fixture, where
        // the tests look at it.
        hurdle = checker->hurdle = engine::CreateGameObject("Hurdle");
        counter = gate("Counter", 15, false);
        engine::GameObject* line = engine::CreateGameObject("FailBarrier");
        line->transform.SetPosition({20, 1, 15});
        // The box covers x 17 to 23 and z 12 to 18, well away from the lap route, which stays
        // between x=-10 and x=0.
        AddTriggerBox(*line, {6, 6, 6});
        barrier = line->AddComponent<FinishLineController>();
        cylinder = barrier->cylinder = engine::CreateGameObject("Cylinder");
        run.engine().RunSeconds(8.5f);
    }
    // Through both gates, then back to the start beside them (x = -10).
    void Lap() {
        // Going up from z=5, the car meets the checker at 10 before the counter at 15, the order a
        // valid lap needs. The lap ends at z=5 in front of both gates, so calls can follow one
        // another directly.
        run.DriveTo(17);
        run.DriveTo(17, -10);
        run.DriveTo(5, -10);
        run.DriveTo(5);
    }
};

TEST(LapRace, ThreeValidCrossingsEndTheRaceWithThePlayersPlace) {
    LapRace race;
    LevelsManager* levels = LevelsManager::instance;
    race.Lap();
    EXPECT_FALSE(race.hurdle->activeSelf());
    EXPECT_EQ(levels->PlayerLaps, 1);
    race.run.DriveTo(5, -10);  // round the checker, through the counting gate only: no lap
    // z=13 lies between the boxes, since the checker ends at 10.5 and the counter begins at 14.5.
    // Turning in here reaches the counter without touching the checker.
    race.run.DriveTo(13, -10);
    race.run.DriveTo(13);
    race.run.DriveTo(17);
    EXPECT_EQ(levels->PlayerLaps, 1);
    // Back round to z=5 without a gate, so the next lap starts with the checker again.
    race.run.DriveTo(17, -10);
    race.run.DriveTo(5, -10);
    race.run.DriveTo(5);
    race.Lap();
    EXPECT_EQ(levels->PlayerLaps, 2);
    EXPECT_FALSE(MConstants::isGameOver);
    // Stands for one opponent already home. The player's place is this count plus one, here 2, and
    // it is fixed when the third lap is counted, so the value must be set before that lap.
    levels->totalVehicleReachedBeforePlayer = 1;
    race.Lap();
    EXPECT_EQ(levels->PlayerLaps, 3);
    EXPECT_EQ(levels->PlayerPosition, 2);
    EXPECT_GT(levels->endTime, 0);
    EXPECT_TRUE(MConstants::isGameOver);
}

// What the results screen shows after the last lap follows from the
// opponents that finished first.
TEST(LapRace, TheResultsShowTheRaceOutcomeAfterTheLastLap) {
    // The number of opponents already home decides the outcome: with 0 ahead the player wins, with
    // 1 or 2 the race is lost and the place reads 2nd or 3rd. The place text is not checked for a
    // win.
    struct Case {
        int ahead;
        bool win;
        const char* place;
    };
    for (Case c : {Case{0, true, ""}, Case{1, false, "Your Postion : 2nd"}, Case{2, false, "Your Postion : 3rd"}}) {
        SCOPED_TRACE(c.ahead);
        LapRace race;
        LevelsManager::instance->totalVehicleReachedBeforePlayer = c.ahead;
        for (int lap = 0; lap < 3; ++lap) race.Lap();
        // Gives the results screen time to open before its panels are read.
        race.run.engine().RunSeconds(1.5f);
        ASSERT_TRUE(MConstants::isGameOver);
        const auto& results = race.run.hud().results;
        // Exactly one of the two panels may show, so both are checked in each case.
        EXPECT_EQ(race.run.Shown(results.manager->WinUI), c.win);
        EXPECT_EQ(race.run.Shown(results.manager->FailUI), !c.win);
        if (!c.win) {
            EXPECT_EQ(results.reasonToFail->text, "You Lost The Race");
            EXPECT_EQ(results.failPosition->text, c.place);
        }
    }
}

TEST(LapRace, OpponentLapsCountAndTheLastOneBrakes) {
    LapRace race;
    auto car = BuildTestCar("Rival", true);
    auto* scripted = car->AddComponent<engine::ScriptedCar>();
    // Switched off before it enters the scene, so the car does not drive itself against the test's
    // moves. Its laps are still counted while it is disabled.
    scripted->SetEnabled(false);
    car->transform.SetPosition({0, 1, 5});
    engine::GameObject* rival = engine::Instantiate(std::move(car));
    // The same loop as the player's lap: up through both gates, aside to x=-10, back down and in
    // again. The third valid crossing sets the brake flag, stamps endTime and counts one car home
    // ahead of the player.
    for (int lap = 1; lap <= 3; ++lap)
        for (engine::Vec3 to : {engine::Vec3(0, 1, 17), engine::Vec3(-10, 1, 17), engine::Vec3(-10, 1, 5),
                                engine::Vec3(0, 1, 5)})
            ::DriveTo(race.run.engine(), *rival, to);
    EXPECT_EQ(scripted->lapCount, 3);
    EXPECT_TRUE(scripted->isInBrakeZone);
    EXPECT_EQ(LevelsManager::instance->totalVehicleReachedBeforePlayer, 1);
    EXPECT_GT(scripted->endTime, 0);
}

// A race opponent on its grid in front of the counting gate: the start is no
// lap; a lap is a counting gate crossing after the checker, and after the
// last one it is counted ahead of the player and brakes.
TEST(LapRace, RaceOpponentLapsCountFromTheCheckerOnAndTheLastOneBrakes) {
    LapRace race;
    auto car = BuildTestCar("Opponent", true);
    auto* driver = car->AddComponent<CarAIControl>();
    driver->SetEnabled(false);  // standing, moved by the test
    // z=12 is between the two gates, so the first drive to z=20 meets the counter without the
    // checker.
    car->transform.SetPosition({0, 1, 12});
    engine::GameObject* opponent = engine::Instantiate(std::move(car));
    auto to = [&](float x, float z) { ::DriveTo(race.run.engine(), *opponent, {x, 1, z}); };
    to(0, 20);  // off the grid through the counting gate only
    EXPECT_EQ(driver->lapCount, 0);
    to(-10, 20);
    to(-10, 5);
    for (int lap = 1; lap <= 3; ++lap) {
        to(0, 5);
        to(0, 20);  // checker, then counter
        EXPECT_EQ(driver->lapCount, lap);
        // The brake flag and the count of cars home must change on lap 3 and not before, so both
        // are checked after each lap.
        EXPECT_EQ(driver->isInBrakeZone, lap == 3);
        EXPECT_EQ(LevelsManager::instance->totalVehicleReachedBeforePlayer, lap == 3 ? 1 : 0);
        to(-10, 20);
        to(-10, 5);
    }
    EXPECT_GT(driver->endTime, 0);
    // A finished opponent that crosses again must not be counted home twice, as that would push
    // the player's place down. Its finish does not end the player's race either.
    to(0, 5);
    to(0, 20);  // more laps after the race change nothing
    EXPECT_EQ(LevelsManager::instance->totalVehicleReachedBeforePlayer, 1);
    EXPECT_FALSE(MConstants::isGameOver);
}

// The delay before the loss depends on the explode link: about 5 s when it is set and 1 s when it
// is not.
TEST(LapRace, TouchingTheBarrierWithoutAValidCrossingLosesTheRace) {
    for (bool explosion : {false, true}) {
        LapRace race;
        bool exploded = false;
        // The link holds a reference to the local flag, so it has to be cleared before this pass
        // of the loop ends.
        if (explosion) RunLinks::explode = [&] { exploded = true; };
        // DriveTo takes z first and x second, so this is the barrier's centre at x=20, z=15.
        race.run.DriveTo(15, 20);
        EXPECT_EQ(exploded, explosion);
        EXPECT_FALSE(MConstants::isPlayerWin);
        const float delay = explosion ? 5.0f : 1.0f;
        // The two waits bracket the delay: with an explosion the race is still on at 4.8 s and
        // over at 5.1 s, without one at 0.8 s and 1.1 s.
        race.run.engine().RunSeconds(delay - 0.2f);
        EXPECT_FALSE(MConstants::isGameOver) << explosion;
        race.run.engine().RunSeconds(0.3f);
        EXPECT_TRUE(MConstants::isGameOver) << explosion;
        EXPECT_TRUE(race.run.Shown(race.run.hud().results.manager->FailUI));
        RunLinks::Clear();
    }
}

TEST(LapRace, StayingInTheBarrierAfterAValidCrossingRemovesTheCylinder) {
    LapRace race;
    // z=11 is past the checker's centre but short of the counter at 15, so the crossing stays
    // open. With it pending, the barrier does not end the race.
    race.run.DriveTo(11);  // a valid crossing is pending
    race.barrier->enterTime = engine::Time::time;
    race.run.DriveTo(15, 20);
    EXPECT_FALSE(MConstants::isGameOver);
    EXPECT_TRUE(race.cylinder->activeSelf());
    // The cylinder is still there on arrival and goes only after the car has stayed about 3 s.
    race.run.engine().RunSeconds(3.2f);
    EXPECT_FALSE(race.cylinder->activeSelf());
}

}  // namespace

namespace {

TEST(CreateCheckPoint, CopiesTheTemplateToTheMarkerUnderTheParent) {
    engine::Engine engine;
    engine::GameObject* marker = engine::CreateGameObject("Marker");
    marker->transform.SetPosition({3, 4, 5});
    engine::GameObject* parent = engine::CreateGameObject("Course");
    // The parent is offset on purpose. If the marker's position were applied as a local one, the
    // copy would land at x=4 instead of 3.
    parent->transform.SetPosition({1, 0, 0});
    auto* creator = engine::CreateGameObject("Creator")->AddComponent<CreateCheckPoint>();
    // The template is a factory that hands over a new object on each call, so copies never share
    // state.
    creator->clone = [] { return std::make_unique<engine::GameObject>("CheckPoint"); };
    creator->transformPos = marker;
    creator->parent = parent;
    engine::GameObject* copy = creator->createObject();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_NEAR(copy->transform.position().x, 3, 1e-4f);
    EXPECT_NEAR(copy->transform.position().z, 5, 1e-4f);
    EXPECT_NE(creator->createObject(), copy);  // every call makes a fresh copy
    EXPECT_EQ(parent->childCount(), 2u);
}

}  // namespace

namespace {

TEST(MtResetPoint, HandsAPassingOpponentItsResetData) {
    GameplayRun run(GAME_MODES::MULTIPLAYER, 1);
    engine::GameObject* marker = engine::CreateGameObject("MtResetPoint");
    marker->transform.SetPosition({-20, 1, 10});
    AddTriggerBox(*marker, {6, 6, 2});
    auto* reset = marker->AddComponent<MtResetPoint>();
    // Any transform will do here, because the test only checks that this very one is handed on.
    reset->resetTarget = &engine::CreateGameObject("ResetTarget")->transform;
    // Keeps what the link was called with, so the test can compare it after the drive. The
    // position argument is ignored.
    struct Handed {
        engine::GameObject* opponent = nullptr;
        engine::Transform* target = nullptr;
        float distance = 0;
        int index = 0;
    } handed;
    RunLinks::setOpponentResetData = [&](engine::GameObject& o, engine::Transform* t, float d, int i, engine::Vec3) {
        handed = {&o, t, d, i};
        return true;
    };
    auto car = BuildTestCar("Rival", true);
    auto* tracker = car->AddComponent<engine::WaypointProgressTracker>();
    car->transform.SetPosition({-20, 1, 0});
    engine::GameObject* rival = engine::Instantiate(std::move(car));
    run.DriveTo(10, -20);  // the player passing it changes nothing
    EXPECT_EQ(handed.opponent, nullptr);
    tracker->SetEnabled(false);  // no circuit here: hold the progress the test sets
    // Values unlike the defaults of 0, so a match proves they came from the rival's tracker.
    tracker->progressDistance = 123;
    tracker->progressNum = 4;
    ::DriveTo(run.engine(), *rival, {-20, 1, 10});
    EXPECT_EQ(handed.opponent, rival);
    EXPECT_EQ(handed.target, reset->resetTarget);
    EXPECT_FLOAT_EQ(handed.distance, 123);
    EXPECT_EQ(handed.index, 4);
    // The link refers to this test's locals and must not outlive them.
    RunLinks::Clear();
}

}  // namespace
