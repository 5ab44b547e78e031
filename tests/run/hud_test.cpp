// The race HUD: how a run ends, the win sequence's timings, health and the
// auto-assist switch, and the pause menu.
#include "run/hud_menu_manager.h"
#include "run/pause_menu_manager.h"
#include "run_scene.h"
#include "vehicle/vehicle_run_links.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

namespace {

// Asks for visibility through the whole hierarchy, so an active object under a hidden parent
// counts as hidden. A null pointer also gives false, so a negative check alone does not prove that
// the object exists.
bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

struct HudRun {
    RunScene scene;
    HudScreen* hud = nullptr;
    explicit HudRun(GAME_MODES mode, RunScene::Options o = {}) : scene(o) {
        // Mode and level are set before the HUD is added, so whatever it reads while starting
        // belongs to this run. The one frame afterwards completes its start.
        MConstants::CurrentGameMode = mode;
        MConstants::CurrentLevelNumber = 6;
        hud = &scene.AddHud();
        scene.engine->RunFrames(1);
    }
};

// The run counts as won and over at once, while the results wait. The celebration belongs to LEVEL
// alone and must be gone when the results open.
TEST(Hud, WinOpensTheResultsNineSecondsAfterTheFinishInLevelAndFiveElsewhere) {
    struct Case {
        GAME_MODES mode;
        float resultsAt;
        bool celebration;
    };
    for (Case c : {Case{GAME_MODES::LEVEL, 9, true}, Case{GAME_MODES::STUNTMODE, 5, false},
                   Case{GAME_MODES::MEGARAMP, 5, false}}) {
        HudRun run(c.mode);
        run.hud->hud->GameComplete();
        EXPECT_TRUE(MConstants::isPlayerWin);
        EXPECT_TRUE(MConstants::isGameOver);
        run.scene.engine->RunSeconds(2.1f);
        EXPECT_EQ(Shown(run.hud->winScreenFx), c.celebration);
        // The waits add up to just before and just after the opening: for LEVEL 2.1 + 6.8 = 8.9 s,
        // still closed, then 9.1 s, open. For the other modes it is 4.9 s and 5.1 s.
        run.scene.engine->RunSeconds(c.resultsAt - 2.2f);
        EXPECT_FALSE(Shown(run.hud->results.root));
        run.scene.engine->RunSeconds(0.2f);
        EXPECT_TRUE(Shown(run.hud->results.root));
        EXPECT_TRUE(Shown(run.hud->results.manager->WinUI));
        EXPECT_FALSE(Shown(run.hud->winScreenFx));
    }
}

TEST(Hud, LossWithoutAVideoGoesStraightToTheResults) {
    HudRun run(GAME_MODES::LEVEL);
    // Set beforehand, so the last check shows that the loss clears the flag.
    AdsManager::isRevive = true;
    run.scene.EndRun(false);
    EXPECT_TRUE(Shown(run.hud->results.root));
    EXPECT_FALSE(Shown(run.hud->revive.root));
    EXPECT_FALSE(AdsManager::isRevive);
}

TEST(Hud, RaceLossNeverOffersTheRevive) {
    RunScene::Options o;
    o.ads = true;
    // LEVEL is the counterpart: with ads on it does offer the revive, and the results wait behind
    // it. This shows that the race goes straight to the results because of its mode and not for
    // want of a video.
    for (GAME_MODES mode : {GAME_MODES::MULTIPLAYER, GAME_MODES::LEVEL}) {
        HudRun run(mode, o);
        run.scene.EndRun(false);
        const bool offered = mode != GAME_MODES::MULTIPLAYER;
        EXPECT_EQ(Shown(run.hud->revive.root), offered);
        EXPECT_EQ(Shown(run.hud->results.root), !offered);
        EXPECT_TRUE(MConstants::isGameOver);
    }
}

TEST(Hud, HealthKitsRestoreOneHitAndDamageEndsTheRun) {
    HudRun run(GAME_MODES::LEVEL);
    HudMenuManager* hud = run.hud->hud;
    EXPECT_FLOAT_EQ(run.hud->health->fillAmount, 1.0f);
    struct Case {
        float before, after;
    };
    // One hit is 20 points and health stops at 100: 30 becomes 50, 90 becomes 100 rather than 110,
    // and a full bar stays full. The bar shows health divided by 100.
    for (Case c : {Case{30, 50}, Case{90, 100}, Case{100, 100}}) {
        hud->currentHealth = c.before;
        hud->AddHealth(55);  // whatever the kit asks for, one hit comes back
        EXPECT_FLOAT_EQ(hud->currentHealth, c.after);
        EXPECT_FLOAT_EQ(run.hud->health->fillAmount, c.after / 100);
    }
    hud->doDamage();
    hud->doDamage();
    EXPECT_FLOAT_EQ(hud->currentHealth, 60);
    EXPECT_FALSE(Shown(run.hud->results.root));
    // Starting from 100, two hits leave 60 and three more bring it to 0, which opens the failed
    // results at once.
    for (int i = 0; i < 3; ++i) hud->doDamage();
    EXPECT_TRUE(Shown(run.hud->results.root));
    EXPECT_TRUE(Shown(run.hud->results.manager->FailUI));
    EXPECT_EQ(run.hud->results.reasonToFail->text, "You Crashed!");
}

// The toggle is the inverse of the stored flag: a disabled assist shows as off. A flip has to
// reach both the running game's flag and the record, or the two would disagree at the next start.
TEST(Hud, AutoAssistSwitchFollowsTheRecord) {
    for (bool disabled : {false, true}) {
        RunScene scene({});
        RunStore::Record().isAutoAssistDisabled = disabled;
        HudScreen& hud = scene.AddHud();
        scene.engine->RunFrames(1);
        EXPECT_EQ(MConstants::isAutoAssistDisabled, disabled);
        EXPECT_EQ(hud.autoAssist->isOn(), !disabled);
        hud.autoAssist->SetIsOn(disabled);  // the player flips it
        EXPECT_EQ(MConstants::isAutoAssistDisabled, !disabled);
        EXPECT_EQ(RunStore::Record().isAutoAssistDisabled, !disabled);
    }
}

TEST(Hud, RunStartResetsTheOutcome) {
    RunScene scene({});
    // Leftovers of an earlier run. These are static values that outlive a scene, so the HUD must
    // clear them: isGameOver by the time it is added, the other two by the end of the first frame.
    MConstants::isPlayerWin = true;
    MConstants::playerPosition = 2;
    MConstants::isGameOver = true;
    scene.AddHud();
    EXPECT_FALSE(MConstants::isGameOver);  // at creation
    scene.engine->RunFrames(1);
    EXPECT_FALSE(MConstants::isPlayerWin);
    EXPECT_EQ(MConstants::playerPosition, 0);
}

// Resuming restores the volume from the record instead of always setting 1, so a player with the
// sound off stays muted. The pause slows time to a thousandth, not to a full stop.
TEST(PauseMenu, FreezesAndResumesWithTheSoundSetting) {
    for (bool soundOn : {true, false}) {
        RunScene scene({});
        RunStore::Record().isSoundOn = soundOn;
        HudScreen& hud = scene.AddHud();
        scene.engine->RunFrames(1);
        hud.pause->Click();
        EXPECT_TRUE(Shown(hud.pauseMenu.root));
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.001f);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0);
        hud.pauseMenu.resume->Click();
        EXPECT_FALSE(Shown(hud.pauseMenu.root));
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume, soundOn ? 1 : 0);
    }
}

TEST(PauseMenu, RetryReloadsTheEnvironmentAndQuitOpensTheGarage) {
    {
        RunScene scene({});
        // The retry loads the scene of the recorded environment, here 3 for Env_3.
        RunStore::Record().CurrentEnvironment = 3;
        HudScreen& hud = scene.AddHud();
        scene.engine->RunFrames(1);
        hud.pause->Click();
        hud.pauseMenu.retry->Click();
        EXPECT_TRUE(Shown(hud.loading));
        // The time scale must be back to 1 before the reload, as it is global and would leave the
        // next scene frozen. The load itself comes a frame after the click.
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
        scene.engine->RunFrames(1);
        EXPECT_EQ(scene.LoadsOf(MConstants::Env_3), 1);
    }
    {
        // A separate block, so the first scene is gone before this one is built.
        RunScene scene({});
        HudScreen& hud = scene.AddHud();
        scene.engine->RunFrames(1);
        hud.pause->Click();
        hud.pauseMenu.menu->Click();
        EXPECT_TRUE(MainMenuManager::isGoToGrage);
        scene.engine->RunFrames(1);
        EXPECT_EQ(scene.LoadsOf("UIScene"), 1);
    }
}

}  // namespace

namespace {

TEST(Hud, VehicleRecoveryReachesTheRunThroughItsLinks) {
    RunScene scene({});
    // The links are empty without a HUD, filled while one lives and emptied when it goes, so
    // callers must test them before calling.
    EXPECT_FALSE(VehicleRunLinks::addHealth);
    HudScreen& hud = scene.AddHud();
    hud.hud->layerMask = 0x0F;
    int32_t mask = 0;
    ASSERT_TRUE(VehicleRunLinks::hudLayerMask);
    EXPECT_TRUE(VehicleRunLinks::hudLayerMask(mask));
    EXPECT_EQ(mask, 0x0F);
    hud.hud->currentHealth = 30;
    ASSERT_TRUE(VehicleRunLinks::addHealth);
    EXPECT_TRUE(VehicleRunLinks::addHealth());
    EXPECT_FLOAT_EQ(hud.hud->currentHealth, 50);
    engine::Destroy(hud.root);
    // The links are checked only after a frame has let the destruction take effect.
    scene.engine->RunFrames(1);
    EXPECT_FALSE(VehicleRunLinks::addHealth);
    EXPECT_FALSE(VehicleRunLinks::hudLayerMask);
}

}  // namespace

namespace {

TEST(Hud, LoadingPanelShowsTheRaceHintOnlyInTheRace) {
    for (GAME_MODES mode : {GAME_MODES::MULTIPLAYER, GAME_MODES::LEVEL}) {
        RunScene scene({});
        MConstants::CurrentGameMode = mode;
        HudScreen& hud = scene.AddHud();
        scene.engine->RunFrames(1);
        hud.loading->SetActive(true);  // as a retry or quit shows it
        engine::GameObject* raceHint = hud.loading->FindChild("RaceHint");
        // Adds up two yes-or-no answers: outside the race exactly one of the general hints shows,
        // whichever it is, and in the race neither does.
        int general = Shown(hud.loading->FindChild("Hint1")) + Shown(hud.loading->FindChild("Hint2"));
        const bool race = mode == GAME_MODES::MULTIPLAYER;
        EXPECT_EQ(Shown(raceHint), race);
        EXPECT_EQ(general, race ? 0 : 1);
    }
}

}  // namespace
