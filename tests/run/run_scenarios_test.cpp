// Whole runs on a small test level, stepped frame by frame: the car is moved
// through the course's volumes and the test checks what the player sees.
#include "gameplay_scene.h"
#include "vehicle/switch/player_follow_target.h"

#include <gtest/gtest.h>

namespace {

TEST(Scenario, LevelWinThroughTheCourseOpensTheResultsNineSecondsAfterTheFinish) {
    GameplayRun run(GAME_MODES::LEVEL, 1);
    TestCourse& course = run.world.course;
    ASSERT_TRUE(run.world.car());
    EXPECT_EQ(run.world.car()->name, "Car1");
    // Until a checkpoint is passed, a reset leads back to the level's own start marker.
    EXPECT_EQ(run.world.controller->resetPoint, run.world.levels.levels[0]->LastKnownPosition);
    EXPECT_EQ(run.world.controller->targetCheckPoint, course.targets[0]);

    // Just past the first checkpoint, which switches itself off, becomes the place to reset to and
    // hands the target on to the second.
    run.DriveTo(21);
    EXPECT_FALSE(course.checkPoints[0]->gameObject()->activeSelf());
    EXPECT_EQ(run.world.controller->resetPoint, course.targets[0]);
    EXPECT_EQ(run.world.controller->targetCheckPoint, course.targets[1]);
    EXPECT_TRUE(run.hud().checkPointBadge->activeSelf());

    // Passes the second and third checkpoints in one drive, so the reset point is now the third
    // target, and both stars have been collected.
    run.DriveTo(61);
    EXPECT_EQ(StarsCheckPoint::starsCounter, 2);
    EXPECT_EQ(run.world.controller->resetPoint, course.targets[2]);
    EXPECT_FALSE(MConstants::isGameOver);

    run.DriveTo(80);  // the finish
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_TRUE(MConstants::isPlayerWin);
    // From here the waits add up from the finish: 1.2 s for the effect on the course, 2.2 s for
    // the one on the screen, 8.7 s with the results still closed and 9.2 s with them open.
    run.engine().RunSeconds(1.2f);
    EXPECT_TRUE(course.winEffect->activeSelf());
    EXPECT_TRUE(CheckPoint::isLevelComplete);
    run.engine().RunSeconds(1.0f);
    EXPECT_TRUE(run.Shown(run.hud().winScreenFx));
    run.engine().RunSeconds(6.5f);  // 8.7 s after the finish
    EXPECT_FALSE(run.Shown(run.hud().results.root));
    EXPECT_FALSE(run.world.car()->activeSelf());  // the win dance replaced the vehicle
    run.engine().RunSeconds(0.5f);
    EXPECT_TRUE(run.Shown(run.hud().results.manager->WinUI));
    EXPECT_FALSE(course.winEffect->activeSelf());
    // Level 1 is entry 0 of the list. The stars and the newly unlocked level 2 must be in the
    // stored record too, not only in the live one.
    EXPECT_EQ(RunStore::Record().StarsList[0], 2);
    EXPECT_EQ(run.scene.store.Saved()->StarsList[0], 2);
    EXPECT_EQ(run.scene.store.Saved()->LastUnlockedLevel, 2);
}

TEST(Scenario, StuntWinOpensTheResultsFiveSecondsAfterTheFinish) {
    GameplayRun run(GAME_MODES::STUNTMODE, 1);
    run.DriveTo(80);
    // Checks at 4.6 s and 5.2 s enclose the five seconds. Unlike a LEVEL win, this one shows no
    // screen effect on the way.
    run.engine().RunSeconds(4.6f);
    EXPECT_FALSE(run.Shown(run.hud().results.root));
    EXPECT_FALSE(run.Shown(run.hud().winScreenFx));
    run.engine().RunSeconds(0.6f);
    EXPECT_TRUE(run.Shown(run.hud().results.manager->WinUI));
    EXPECT_EQ(run.world.chase->cameraMode, engine::ChaseCamera::CameraMode::TPS);
}

TEST(Scenario, RaceWithTwoArrivalsBeforeThePlayerIsLostInThirdPlace) {
    RunScene::Options o;
    o.ads = true;  // a video is ready, but a race is never revived
    GameplayRun run(GAME_MODES::MULTIPLAYER, 1, o);
    // Long enough for the countdown to finish; the assertion below stops the test if the race has
    // not started.
    run.engine().RunSeconds(8.5f);  // the countdown
    ASSERT_TRUE(MConstants::isGameStarted);
    // The rivals go one after the other, each put down short of the finish and driven through to z
    // = 90, so each adds one arrival to playerPosition.
    for (int i = 0; i < 2; ++i) {
        auto car = BuildTestCar("Rival" + std::to_string(i), true);
        car->transform.SetPosition({0, 1, 75});
        // Instantiate takes over the object and `car` is empty afterwards, so the rival is driven
        // through the returned pointer.
        engine::GameObject* rival = engine::Instantiate(std::move(car));
        ::DriveTo(run.engine(), *rival, {0, 1, 80});
        ::DriveTo(run.engine(), *rival, {0, 1, 90});
    }
    EXPECT_EQ(MConstants::playerPosition, 2);
    run.DriveTo(80);
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_FALSE(MConstants::isPlayerWin);
    EXPECT_FALSE(run.Shown(run.hud().revive.root));
    // Checked right after the drive with no wait: a lost race opens the results without the delay
    // a win has.
    EXPECT_TRUE(run.Shown(run.hud().results.manager->FailUI));
    EXPECT_EQ(run.hud().results.reasonToFail->text, "You Lost The Race");
    EXPECT_EQ(run.hud().results.failPosition->text, "Your Postion : 3rd");
    // In the level win above the effect is on 1.2 s after the finish, so 2 s would be enough to
    // see it here.
    run.engine().RunSeconds(2);
    EXPECT_FALSE(run.world.course.winEffect->activeSelf());
}

TEST(Scenario, RaceWonFirstIgnoresLaterArrivals) {
    GameplayRun run(GAME_MODES::MULTIPLAYER, 1);
    run.engine().RunSeconds(8.5f);
    run.DriveTo(80);
    auto car = BuildTestCar("Rival", true);
    // Comes through at x = 3, beside the line the player's car took.
    car->transform.SetPosition({3, 1, 75});
    engine::GameObject* rival = engine::Instantiate(std::move(car));
    ::DriveTo(run.engine(), *rival, {3, 1, 85});
    // Arrivals stop counting once the player is in, so the place shown below stays 1st.
    EXPECT_EQ(MConstants::playerPosition, 0);
    run.engine().RunSeconds(5.2f);
    EXPECT_TRUE(run.Shown(run.hud().results.manager->WinUI));
    EXPECT_EQ(run.hud().results.positionNum->text, "1st");
}

TEST(Scenario, FailZoneOffersTheResetButtonWithoutEndingTheRun) {
    GameplayRun run(GAME_MODES::LEVEL, 1);
    // Wired by hand so that the fail zone has a button to light up. Its Highlight child starts
    // switched off, so finding it on later proves that the zone did it.
    engine::GameObject* reset = run.world.vehicles->resetButton = engine::CreateGameObject("ResetButton");
    engine::GameObject* highlight = reset->CreateChild("Highlight");
    highlight->SetActive(false);
    // Passing the first checkpoint makes it the reset point, which is where the car is expected
    // after the reset.
    run.DriveTo(21);
    run.DriveTo(40, 30);  // off the road into the fail zone
    EXPECT_TRUE(highlight->activeSelf());
    EXPECT_FALSE(MConstants::isGameOver);
    run.world.vehicles->ResetCar();  // the player presses it
    run.engine().RunFrames(2);
    engine::Vec3 at = run.world.car()->transform.position();
    EXPECT_NEAR(at.z, run.world.course.targets[0]->transform.position().z, 0.01f);
    // The reset also takes the highlight away again.
    EXPECT_FALSE(highlight->activeSelf());
}

// A timed LEVEL mission lost at the second checkpoint with a video ready.
struct ReviveRun : GameplayRun {
    // Options() is called to build the base class argument, before any part of the object exists,
    // so it has to be static. Level 2 is entry 1 of the level list.
    ReviveRun() : GameplayRun(GAME_MODES::LEVEL, 2, Options()) {}
    static RunScene::Options Options() {
        RunScene::Options o;
        o.ads = true;
        return o;
    }
    // Gives the level its 30 s limit, then drives past the second checkpoint so that a revive has
    // targets[1] to return to. The 31 s alone outlast the limit, however long the drive took.
    void LoseOnTime() {
        Level* level = world.levels.levels[1];
        level->isTimedMission = true;
        level->time = 30;
        DriveTo(41);
        engine().RunSeconds(31);
    }
};

TEST(Scenario, ReviveOfferFreezesTheGameAndACompletedVideoResumesAtTheLastCheckpoint) {
    ReviveRun run;
    run.LoseOnTime();
    ASSERT_TRUE(run.Shown(run.hud().revive.root));
    EXPECT_FALSE(run.Shown(run.hud().results.root));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.001f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0);
    EXPECT_EQ(run.hud().clock->text, "00 : 00");
    // Accepting only closes the offer and marks a revive as pending. The run itself resumes once
    // the video reports that it was watched to the end.
    run.hud().revive.yes->Click();
    EXPECT_TRUE(AdsManager::isRevive);
    EXPECT_FALSE(run.Shown(run.hud().revive.root));
    run.scene.ads->admobRewardedAdCallBack(true);  // the video was watched to the end
    // The revive is checked a few frames after the callback, when the car has been moved and the
    // clock restarted.
    run.engine().RunFrames(3);
    EXPECT_FALSE(MConstants::isGameOver);
    EXPECT_FALSE(MConstants::isTimeOver);
    EXPECT_FALSE(AdsManager::isRevive);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_FLOAT_EQ(run.world.vehicles->resetCount, 1);
    engine::Vec3 at = run.world.car()->transform.position();
    engine::Vec3 target = run.world.course.targets[1]->transform.position();
    EXPECT_NEAR(at.z, target.z, 0.01f);
    // The car is put back 1 above the target, the same height it gets over its marker when it
    // spawns.
    EXPECT_NEAR(at.y, target.y + 1, 0.01f);
    EXPECT_EQ(run.hud().clock->text, "00 : 29");  // the full clock again
    // Ten seconds take the clock from 29 to 19, so it runs at normal speed again and the run stays
    // open.
    run.engine().RunSeconds(10);
    EXPECT_EQ(run.hud().clock->text, "00 : 19");
    EXPECT_FALSE(run.Shown(run.hud().results.root));
}

TEST(Scenario, DeclinedOrUnfinishedReviveOpensTheResultsWithTheReason) {
    for (bool declined : {true, false}) {
        ReviveRun run;
        // The offer mutes the game, and closing it must not turn the sound on for a player who has
        // it off. That is why the volume is still expected to be 0 at the end.
        RunStore::Record().isSoundOn = false;
        run.LoseOnTime();
        if (declined) {
            run.hud().revive.no->Click();
        } else {
            run.hud().revive.yes->Click();
            // A video closed early reports false and ends the same way as declining the offer.
            run.scene.ads->admobRewardedAdCallBack(false);  // closed early
        }
        run.engine().RunFrames(1);
        EXPECT_TRUE(run.Shown(run.hud().results.manager->FailUI)) << declined;
        EXPECT_EQ(run.hud().results.reasonToFail->text, "Time Over!");
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0);  // sound is off in the settings
    }
}

TEST(Scenario, TrialVehicleLastsTwoSceneStarts) {
    RunScene::Options o;
    o.ads = true;
    GameplayRun run(GAME_MODES::LEVEL, 5, o);  // no vehicle gift on the way to level 5
    // The player's own choice, which the third start has to fall back to.
    RunStore::Record().CurrentSelectedVehicle = 1;
    EXPECT_EQ(run.world.car()->name, "Car1");
    run.EndRun(false);
    ASSERT_TRUE(run.Shown(run.hud().revive.root));
    run.hud().revive.no->Click();
    run.engine().RunFrames(1);
    ASSERT_TRUE(run.Shown(run.hud().results.manager->VehicleMenu));  // vehicles 2 to 5 are locked
    // The test reads which vehicle is offered instead of expecting a fixed one; any number from 2
    // up will do.
    const int offered = TryVehicleController::SelectedVehicle;
    ASSERT_GE(offered, 2);
    run.hud().results.watchForTrial->Click();
    EXPECT_TRUE(AdsManager::TryVehicle);
    run.scene.ads->admobRewardedAdCallBack(true);
    // The count is the number of scene starts the trial still covers.
    EXPECT_EQ(TryVehicleController::LevelsCount, 2);
    EXPECT_EQ(MConstants::CurrentLevelNumber, 5);  // a lost run keeps its level

    std::vector<std::string> driven;
    // The finished video has already begun a load, so the first pass needs no press before it. The
    // original scene was build 1, which makes these builds 2, 3 and 4. Each spawn uses up one
    // trial start: the count goes from 2 to 1 to 0, and the third start finds none left.
    for (int start = 0; start < 3; ++start) {
        run.engine().RunFrames(6);  // the background load, then the new scene's first frame
        ASSERT_EQ(run.world.builds, start + 2);
        driven.push_back(run.world.car()->name);
        run.world.hud.results.manager->Retry();  // straight from the results screen
    }
    const std::string trial = "Car" + std::to_string(offered);
    EXPECT_EQ(driven, (std::vector<std::string>{trial, trial, "Car1"}));
    EXPECT_EQ(TryVehicleController::LevelsCount, 0);
    // A trial changes neither the selected vehicle nor the lock on the one that was tried.
    EXPECT_EQ(RunStore::Record().CurrentSelectedVehicle, 1);
    EXPECT_TRUE(RunStore::Record().CarsList[offered - 1].isLocked);
}

}  // namespace

namespace {

TEST(Scenario, SpawnTakesTheTrialVehicleInFreeDriveAndLeavesItsMarkerOn) {
    struct Case {
        GAME_MODES mode;
        int trialLeft;
        const char* car;
        bool markerOn;
    };
    // The trial vehicle 4 is used only while starts are left. With 0 left the player's own vehicle
    // 2 spawns, although SelectedVehicle still says 4. Free drive keeps its marker on, a level
    // switches its own off.
    for (Case c : {Case{GAME_MODES::FREE, 1, "Car4", true}, Case{GAME_MODES::FREE, 0, "Car2", true},
                   Case{GAME_MODES::LEVEL, 2, "Car4", false}}) {
        // The scene is put together by hand because the trial has to be set before the spawn. The
        // run state is static, so it is cleared before and after each case to keep one from
        // leaking into the next.
        ResetRunState();
        RunStore store;
        engine::Engine engine;
        engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
        store.Create();
        RunStore::Record().CurrentSelectedVehicle = 2;
        MConstants::CurrentGameMode = c.mode;
        MConstants::CurrentLevelNumber = 1;
        // A trial started in an earlier scene, still running.
        TryVehicleController::LevelsCount = c.trialLeft;
        TryVehicleController::SelectedVehicle = 4;
        GameplayWorld world;
        BuildGameplayScene(world);
        auto* follower = engine::CreateGameObject("Follower")->AddComponent<PlayerFollowTarget>();
        // Starts off and without a target, so both checks below can only pass if the spawn sets it
        // up.
        follower->SetEnabled(false);
        world.vehicles->PlayerFollower = follower;
        // The car is spawned within this first frame.
        engine.RunFrames(1);
        ASSERT_TRUE(world.car());
        EXPECT_EQ(follower->target, &world.car()->transform);
        EXPECT_TRUE(follower->enabled());
        EXPECT_EQ(world.car()->name, c.car);
        // Each spawn takes one start from the trial but never goes below zero: 2 becomes 1, while
        // 1 and 0 both end at 0.
        EXPECT_EQ(TryVehicleController::LevelsCount, std::max(0, c.trialLeft - 1));
        engine::GameObject* marker = c.mode == GAME_MODES::FREE ? world.levels.freeSpawn
                                                                : world.levels.levels[0]->LastKnownPosition;
        EXPECT_EQ(marker->activeSelf(), c.markerOn);
        EXPECT_EQ(world.controller->resetPoint, marker);
        EXPECT_EQ(world.chase->playerCar(), &world.car()->transform);
        EXPECT_NEAR(world.car()->transform.position().y, marker->transform.position().y + 1, 1e-4f);
        ResetRunState();
    }
}

TEST(Scenario, DriveNowTakesTheGiftedVehicleIntoTheNextRun) {
    GameplayRun run(GAME_MODES::LEVEL, 2);
    run.EndRun(true);
    run.engine().RunFrames(1);
    run.hud().results.nextLevel->gameObject()->SetActive(true);
    run.hud().results.manager->NextLevel();  // towards level 3: vehicle 2 is given
    ASSERT_TRUE(run.Shown(run.hud().results.manager->VehicleUnlockMenu));
    // Selects the gifted vehicle and starts the load in one press, so the second scene is built
    // without another call to NextLevel.
    run.hud().results.driveGift->Click();
    EXPECT_EQ(RunStore::Record().CurrentSelectedVehicle, 2);
    run.engine().RunFrames(6);
    ASSERT_EQ(run.world.builds, 2);
    EXPECT_EQ(run.world.car()->name, "Car2");
    // NextLevel had already moved on from 2 to 3, and driving the gift does not advance the level
    // a second time.
    EXPECT_EQ(MConstants::CurrentLevelNumber, 3);
}

}  // namespace
