// Mode, environment and level selection: the mode locks by progress, the
// interstitial offer, the level buttons' looks, the scroll position, the
// 2 s start of a level, the unlock by video and the environment unlock.
#include "menu_fixture.h"

#include "menus/enviornment_selection_menu.h"
#include "menus/environment_lock_controller.h"
#include "menus/level_ui_controller.h"
#include "menus/mode_selection_menu.h"

using namespace menus_test;
using M = MenuNames;
using S = SubMenuNames;

namespace {

// These tests walk from the main menu through the garage and the modes to the level buttons, and
// check which screen, popup or lock shows and what reaches the record. OpenModes takes the shared
// first steps and OpenLevels goes on from there, passing the environment screen in the modes that
// have one. Cases with particular level progress write the record between EnterMenus and the taps,
// so the screens open on those values. Loops over cases call FreshStart first, which keeps one
// case's progress out of the next.
class Selection : public MenuTest {
protected:
    void OpenModes() {
        EnterMenus();
        Tap(menu.main.play);
        Tap(menu.garage.play);
    }
    // Button ids start at 1 and the list at 0. Id 2 goes straight to the levels, while ids from 3
    // up stop at the environments, where the first one is taken. Id 1 starts free drive and has no
    // level screen, so it does not belong here.
    void OpenLevels(int mode) {  // mode = the mode button id
        OpenModes();
        Tap(menu.modes.modeButtons[static_cast<size_t>(mode - 1)]);
        if (mode >= 3) Tap(menu.environments.selectButtons[0]);
    }
    LevelUIController& Level(int id) { return *menu.levels.levels[static_cast<size_t>(id - 1)]; }
    // Parents count too, so a part of a closed screen is off even if its own switch is on. Look
    // and Stars therefore mean something only while the level screen is open; on a closed one Look
    // gives "mixed".
    static bool On(engine::GameObject* o) { return o->activeInHierarchy(); }
    // What a level button looks like: "current", "open", "free lock", "lock".
    static std::string Look(LevelUIController& l) {
        // Each look demands that its own layer is on and the other three are off. The number must
        // show on the two playable looks and be hidden under both locks.
        if (On(l.levelButtonCurrent) && !On(l.levelButton) && !On(l.lockImage) && !On(l.freeLockedImage) &&
            On(l.levelNoText->gameObject()))
            return "current";
        if (On(l.levelButton) && !On(l.levelButtonCurrent) && !On(l.lockImage) && !On(l.freeLockedImage) &&
            On(l.levelNoText->gameObject()))
            return "open";
        if (On(l.freeLockedImage) && !On(l.lockImage) && !On(l.levelButton) && !On(l.levelButtonCurrent) &&
            !On(l.levelNoText->gameObject()))
            return "free lock";
        if (On(l.lockImage) && !On(l.freeLockedImage) && !On(l.levelButton) && !On(l.levelButtonCurrent) &&
            !On(l.levelNoText->gameObject()))
            return "lock";
        // Any other mix, such as two layers at once or a number over a lock, gets its own word, so
        // it can't pass for one of the four looks.
        return "mixed";
    }
    // One character per star in list order: '*' for earned, 'o' for shown but empty, '-' for
    // hidden. A level with two of three stars earned reads "**o".
    static std::string Stars(LevelUIController& l) {
        std::string s;
        for (engine::Image* star : l.starsList) s += !On(star->gameObject()) ? '-' : star->sprite == "ui/star_earned" ? '*' : 'o';
        return s;
    }
};

TEST_F(Selection, ModeLocksFollowProgressOverAllModes) {
    struct Case {
        int level, stunt, race, challenge, mega;  // highest unlocked per mode
        bool stuntLocked, raceLocked, challengeLocked, megaLocked, freeLocked;
    };
    // The P noted beside each row is the sum of its five numbers less 4, so a new player stands at
    // 1 and 4 + 2 + 1 + 1 + 1 = 9 gives 5. Every row after the first opens one more lock, from
    // left to right.
    const Case cases[] = {
        {1, 1, 1, 1, 1, true, true, true, true, true},        // P = 1
        {3, 1, 1, 1, 1, false, true, true, true, true},       // P = 3
        {4, 2, 1, 1, 1, false, false, true, true, true},      // P = 5
        {5, 2, 2, 2, 1, false, false, false, true, true},     // P = 8
        {6, 2, 2, 2, 2, false, false, false, false, true},    // P = 10 (mega at exactly its threshold)
        {5, 3, 3, 3, 2, false, false, false, false, false},   // P = 12
    };
    for (const Case& c : cases) {
        FreshStart();
        EnterMenus();
        // The reference is taken anew in each round, after FreshStart and EnterMenus, and filled
        // before the taps that open the mode screen.
        PlayerDataSerializeable& r = Record();
        r.LastUnlockedLevel = c.level;
        r.LastUnlockedLevelStuntMode = c.stunt;
        r.LastUnlockedLevelMultiPlayer = c.race;
        r.LastUnlockedChalllengeLevel = c.challenge;
        r.LastUnlockedLevelMegaRamp = c.mega;
        Tap(menu.main.play);
        Tap(menu.garage.play);
        // P only labels a failure. The expected locks come from the table, so a wrong sum can't
        // hide a wrong lock.
        const int P = ModeSelectionMenu::Progress();
        EXPECT_EQ(On(menu.modes.stuntLock->gameObject()), c.stuntLocked) << "P=" << P;
        EXPECT_EQ(On(menu.modes.raceLock->gameObject()), c.raceLocked) << "P=" << P;
        EXPECT_EQ(On(menu.modes.challengeLock->gameObject()), c.challengeLocked) << "P=" << P;
        EXPECT_EQ(On(menu.modes.megaRampLock->gameObject()), c.megaLocked) << "P=" << P;
        EXPECT_EQ(On(menu.modes.freeLock->gameObject()), c.freeLocked) << "P=" << P;
    }
}

TEST_F(Selection, ModeButtonsSetTheModeAndOpenTheNextScreen) {
    struct Case {
        int id;
        GAME_MODES mode;
        M next;
    };
    // Id 1 is left out because free drive loads a scene instead of opening a screen. Id 2 is the
    // only one here that skips the environments.
    const Case cases[] = {{2, GAME_MODES::LEVEL, M::LEVEL_SELECTION},
                          {3, GAME_MODES::STUNTMODE, M::ENVIORNMENT_SELECTION},
                          {4, GAME_MODES::MULTIPLAYER, M::ENVIORNMENT_SELECTION},
                          {5, GAME_MODES::CHALLENGE_MODE, M::ENVIORNMENT_SELECTION},
                          {6, GAME_MODES::MEGARAMP, M::ENVIORNMENT_SELECTION}};
    for (const Case& c : cases) {
        FreshStart();
        OpenModes();
        menu.modes.menu->SelectMode(c.id);  // the lock overlays are not in the way of code
        EXPECT_EQ(MConstants::CurrentGameMode, c.mode) << c.id;
        EXPECT_EQ(VisibleMenus(), std::vector<M>{c.next}) << c.id;
        // The report has to be the last event, so opening the next screen may not send another one
        // after it.
        EXPECT_EQ(analytics.events.back(), (Event{"SelectMode", {{"GameMode", std::to_string(c.id)}}}));
    }
}

TEST_F(Selection, FreeDriveLoadsItsSceneBehindTheLoadingPopup) {
    OpenModes();
    // A leftover choice of 3 shows that free drive itself puts the environment back to 1.
    Record().CurrentEnvironment = 3;
    menu.modes.menu->SelectMode(1);
    EXPECT_EQ(MConstants::CurrentGameMode, GAME_MODES::FREE);
    EXPECT_EQ(Record().CurrentEnvironment, 1);
    // The limit makes a scene that never loads fail the test instead of stalling it.
    EXPECT_TRUE(engine->RunUntil([&] { return !loadedScenes.empty(); }, 120));
    EXPECT_EQ(loadedScenes, std::vector<std::string>{MConstants::Env_1});
}

TEST_F(Selection, InterstitialIsOfferedOncePerVisitToTheMenus) {
    EnterMenus();
    // With no advert ready, this entry shows nothing and must not use up the offer, so isAdShown
    // stays false.
    Ads().menuAdReady = false;
    Tap(menu.main.play);
    Tap(menu.garage.play);
    Settle();
    EXPECT_TRUE(VisiblePopups().empty());
    EXPECT_FALSE(menu.modes.menu->isAdShown);

    PressBack();
    Settle();
    // Same visit, but now an advert is ready, so the unused offer is taken up on this second
    // entry.
    Ads().menuAdReady = true;
    Tap(menu.garage.play);
    // Long enough for the popup to be up and short enough to catch it, since it goes away by
    // itself during the Settle below.
    engine->RunSeconds(0.55f);
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::viewads});
    EXPECT_EQ(Ads().interstitialsShown, 1);
    Settle();
    EXPECT_TRUE(VisiblePopups().empty());

    PressBack();
    Settle();
    // A third entry with the advert still ready. The count must stay at 1 because this visit has
    // had its offer.
    Tap(menu.garage.play);
    Settle(1.2f);
    EXPECT_EQ(Ads().interstitialsShown, 1);

    // A new visit to the menu scene offers it again.
    engine::SceneManager::LoadScene("UIScene");
    engine->RunFrames(2);
    Tap(menu.main.play);
    Tap(menu.garage.play);
    Settle(1.2f);
    EXPECT_EQ(Ads().interstitialsShown, 2);
}

TEST_F(Selection, MegaRampLockExplainsHowItOpens) {
    OpenModes();
    Tap(menu.modes.megaRampLock);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::UNLOCK_Mega_MODE_INFO});
    // Tapping the lock only explains; the mode screen stays and no mode is entered.
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::MODE_SELCT_MENU});
}

TEST_F(Selection, NewPlayerLevelButtons) {
    for (bool video : {true, false}) {
        FreshStart();
        EnterMenus();
        // Set before the level screen opens, as it decides how the level right after the last
        // unlocked one looks. Levels further on show the plain lock either way.
        Ads().videoLoaded = video;
        Tap(menu.main.play);
        Tap(menu.garage.play);
        Tap(menu.modes.modeButtons[1]);
        EXPECT_EQ(Look(Level(1)), "current");
        EXPECT_EQ(Level(1).levelNoText->text, "1");
        EXPECT_EQ(Look(Level(2)), video ? "free lock" : "lock");
        EXPECT_EQ(Look(Level(3)), "lock");
        EXPECT_EQ(Look(Level(25)), "lock");
        EXPECT_EQ(Stars(Level(3)), "ooo");  // locked levels show their empty stars
    }
}

TEST_F(Selection, LevelButtonsShowProgressStarsAndHighlight) {
    EnterMenus();
    // Stunt mode has progress, selection and stars of its own. With 4 unlocked, levels 1 to 4 are
    // playable and 5 is the one offered for a video. The star lists start at 0, so entry 0 belongs
    // to level 1.
    Record().LastUnlockedLevelStuntMode = 4;
    Record().CurrentSelectStuntLevel = 2;
    Record().StarListStunt[0] = 3;
    Record().StarListStunt[1] = 2;
    Record().StarsList[2] = 3;  // another mode's stars stay out of it
    Tap(menu.main.play);
    Tap(menu.garage.play);
    menu.modes.menu->SelectMode(3);
    Tap(menu.environments.selectButtons[0]);
    EXPECT_EQ(Look(Level(1)), "open");
    EXPECT_EQ(Look(Level(2)), "current");
    EXPECT_EQ(Look(Level(4)), "open");
    EXPECT_EQ(Look(Level(5)), "free lock");
    EXPECT_EQ(Stars(Level(1)), "***");
    EXPECT_EQ(Stars(Level(2)), "**o");
    EXPECT_EQ(Stars(Level(3)), "ooo");
    // No level was tapped: opening the screen already takes over the stored selection.
    EXPECT_EQ(MConstants::CurrentLevelNumber, 2);
}

TEST_F(Selection, ScrollPositionFollowsTheSelectedLevel) {
    struct Case {
        int selected;
        float position;
    };
    // The positions fit n/25, less 0.1 up to level 7: 1/25 - 0.1 = -0.06 and 7/25 - 0.1 = 0.18,
    // but 8/25 = 0.32 and 25/25 = 1. Levels 7 and 8 sit on either side of the step. The first
    // value is below 0, so it must not be clamped.
    for (Case c : {Case{1, -0.06f}, Case{7, 0.18f}, Case{8, 0.32f}, Case{25, 1.0f}}) {
        FreshStart();
        EnterMenus();
        // All 25 levels are unlocked, so each selection in the table is a level the player could
        // have picked.
        Record().LastUnlockedLevel = 25;
        Record().currentSelectLevel = c.selected;
        Tap(menu.main.play);
        Tap(menu.garage.play);
        Tap(menu.modes.modeButtons[1]);
        EXPECT_NEAR(menu.levels.scroll->horizontalNormalizedPosition(), c.position, 1e-5) << c.selected;
    }
}

TEST_F(Selection, TappingAnOpenLevelLoadsTheModesSceneTwoSecondsLater) {
    struct Case {
        int modeButton;
        std::string scene;
    };
    for (const Case& c : {Case{2, MConstants::Env_1}, Case{3, MConstants::Env_2}, Case{4, MConstants::Env_2},
                          Case{5, MConstants::Env_2}, Case{6, MConstants::Env_2}}) {
        FreshStart();
        OpenLevels(c.modeButton);
        // Level 1 is a new player's selected level, so its highlighted button is the one showing
        // and the plain one is off.
        Tap(Level(1).levelButtonCurrent->GetComponent<engine::Button>());
        engine->RunSeconds(0.55f);
        EXPECT_EQ(VisiblePopups(), std::vector<S>{S::LOADING}) << c.modeButton;
        // 0.55 + 1.3 = 1.85 s since the tap, still inside the wait, so no scene may have been
        // loaded.
        engine->RunSeconds(1.3f);
        EXPECT_TRUE(loadedScenes.empty()) << "loaded before 2 s";
        EXPECT_TRUE(engine->RunUntil([&] { return !loadedScenes.empty(); }, 30));
        EXPECT_EQ(loadedScenes, std::vector<std::string>{c.scene});
        EXPECT_EQ(MConstants::CurrentLevelNumber, 1);
    }
}

TEST_F(Selection, TappingLockedLevels) {
    OpenLevels(2);
    // A new player has U = 1, so level 3 is two steps ahead and its tap does nothing, while level
    // 2 is the next step and brings up the offer.
    Tap(Level(3).lockImage->GetComponent<engine::Button>());  // U + 2
    Settle();
    EXPECT_TRUE(VisiblePopups().empty());
    Tap(Level(2).freeLockedImage->GetComponent<engine::Button>());  // U + 1
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::LEVEL_UNLOCK_POPUP});
    EXPECT_TRUE(loadedScenes.empty());
}

TEST_F(Selection, UnlockByVideoRaisesTheLadderAndTheSelection) {
    struct Case {
        int unlocked, selected;
        int highlighted;  // the level shown as selected afterwards
    };
    // In the first case the ladder and the selection both go from 1 to 2, so the new level is also
    // the highlighted one. In the second the ladder goes from 4 to 5 but the selection from 2 to
    // 3, so level 5 is merely open.
    for (Case c : {Case{1, 1, 2}, Case{4, 2, 3}}) {
        FreshStart();
        EnterMenus();
        Record().LastUnlockedLevel = c.unlocked;
        Record().currentSelectLevel = c.selected;
        Tap(menu.main.play);
        Tap(menu.garage.play);
        Tap(menu.modes.modeButtons[1]);
        Tap(Level(c.unlocked + 1).freeLockedImage->GetComponent<engine::Button>());
        Settle();
        Tap(menu.levelUnlock.ok);
        // The flags tell which reward the running video pays for, so exactly this one of the three
        // may be set.
        EXPECT_TRUE(Ads().isUnLockLevelFlag);
        EXPECT_FALSE(Ads().isReviveFlag || Ads().tryVehicleFlag);
        Ads().FinishVideo(true);
        EXPECT_EQ(Record().LastUnlockedLevel, c.unlocked + 1);
        EXPECT_EQ(Record().currentSelectLevel, c.selected + 1);
        EXPECT_EQ(MConstants::CurrentLevelNumber, c.selected + 1);
        EXPECT_EQ(SavedRecord().LastUnlockedLevel, c.unlocked + 1);
        // The looks are checked before the Settle, so the buttons must be redrawn when the reward
        // arrives and not when the popup has closed.
        EXPECT_EQ(Look(Level(c.highlighted)), "current");
        EXPECT_EQ(Look(Level(c.unlocked + 1)), c.unlocked + 1 == c.highlighted ? "current" : "open");
        EXPECT_EQ(Look(Level(c.unlocked + 2)), "free lock");
        Settle();
        EXPECT_TRUE(VisiblePopups().empty());
    }
}

TEST_F(Selection, UnlockVideoClosedEarlyOrMissingLeavesTheLevelLocked) {
    OpenLevels(2);
    Tap(Level(2).freeLockedImage->GetComponent<engine::Button>());
    Settle();
    Tap(menu.levelUnlock.ok);
    Ads().FinishVideo(false);
    EXPECT_EQ(Record().LastUnlockedLevel, 1);
    EXPECT_EQ(Look(Level(2)), "free lock");

    // The buttons were drawn while a video was available, so the free lock is still there to tap.
    // The missing video is noticed only on confirming, which leads to the no-video popup.
    Ads().videoLoaded = false;
    Settle();
    Tap(Level(2).freeLockedImage->GetComponent<engine::Button>());
    Settle();
    Tap(menu.levelUnlock.ok);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::NO_VIDEO_POPUP});
    EXPECT_EQ(Record().LastUnlockedLevel, 1);
}

TEST_F(Selection, EnvironmentButtonsShowPriceAndLock) {
    OpenModes();
    menu.modes.menu->SelectMode(3);
    const auto& envs = menu.environments.environments;
    EXPECT_EQ(envs[0]->priceText->text, "0 GOLD");
    EXPECT_EQ(envs[1]->priceText->text, "200 GOLD");
    EXPECT_EQ(envs[2]->priceText->text, "900 GOLD");
    EXPECT_FALSE(On(envs[0]->lockOverLay));
    EXPECT_TRUE(On(envs[1]->lockOverLay));
    EXPECT_TRUE(On(envs[2]->lockOverLay));

    // The call takes an id from 1 and goes through although environment 3 still shows its lock:
    // the overlay over the button holds the player back, not this method.
    menu.environments.menu->SelectEnviornMent(3);
    EXPECT_EQ(MConstants::CurrentEnvSkyID, 3);
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::LEVEL_SELECTION});
    // Back from the levels returns to the environments in this mode, not to the modes.
    PressBack();
    Settle();
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::ENVIORNMENT_SELECTION});
}

TEST_F(Selection, TappingALockedEnvironmentOffersTheUnlock) {
    // Set before the menus are entered, so that the new record starts with this gold.
    defaultGold = 300;
    OpenModes();
    menu.modes.menu->SelectMode(3);
    // Position 1 in the lists is environment 2. That is why the lock is read at [1] while the sky
    // id and the report say 2.
    Tap(menu.environments.lockButtons[1]);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::ENV_UNLOCK_POPUP});
    EXPECT_EQ(menu.environmentUnlock.price->text, "200 GOLD");
    Tap(menu.environmentUnlock.confirm);
    // 300 held less the price of 200 leaves 100.
    EXPECT_EQ(Record().PlayerGold, 100);
    EXPECT_FALSE(Record().envioronmentList[1].isLocked);
    EXPECT_EQ(MConstants::CurrentEnvSkyID, 2);
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::LEVEL_SELECTION});
    EXPECT_EQ(menu.levels.gold->text, "100");
    // One copy of the save serves both checks, so the payment and the opened lock have to be in
    // the same saved state.
    const PlayerDataSerializeable saved = SavedRecord();
    EXPECT_EQ(saved.PlayerGold, 100);
    EXPECT_FALSE(saved.envioronmentList[1].isLocked);
    EXPECT_EQ(analytics.events.back(), (Event{"UnlockEnviroment", {{"Enviroment", "2"}}}));
    Settle();
    EXPECT_TRUE(VisiblePopups().empty());
    PressBack();
    Settle();
    // The environment screen was first shown with this lock on, so returning to it has to refresh
    // the button.
    EXPECT_FALSE(On(menu.environments.environments[1]->lockOverLay));
}

TEST_F(Selection, LockedEnvironmentTooDearShowsTheMissingGold) {
    defaultGold = 500;
    OpenModes();
    // A failed vehicle purchase earlier must not leak into the environment's figures.
    Nav().openCarUnlockPopup();
    OutOfCashMenu::isCarBuy = true;
    menu.modes.menu->SelectMode(3);
    Tap(menu.environments.lockButtons[2]);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::OUT_OF_CASH});
    // The price of 900 less the 500 held leaves 400 missing. The total shows what the player
    // holds, not the price.
    EXPECT_EQ(menu.outOfCash.missing->text, "400 GOLD");
    EXPECT_EQ(menu.outOfCash.total->text, "500 GOLD");
    // A refused purchase changes neither the lock nor the gold.
    EXPECT_TRUE(Record().envioronmentList[2].isLocked);
    EXPECT_EQ(Record().PlayerGold, 500);
}

}  // namespace
