// The results screen: what a finished run pays and records, what it shows,
// and where its buttons lead.
#include "run/game_over_menu_manager.h"
#include "run/hud_menu_manager.h"
#include "run_scene.h"

#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

using Options = RunScene::Options;

// Runs the results screen of one run of `mode` level `n` with U = `unlocked`.
struct Settled {
    RunScene scene;
    // Copy of the record taken before the run ends, so that tests can check what the run paid as a
    // difference. Without a store it keeps its default values.
    PlayerDataSerializeable before;
    explicit Settled(Options o) : scene(o) {}
};

// Order matters here: the mode, the level and the record are in place before the HUD is built and
// the run ends. `stars` is what this run collected, `bestStars` the earlier best, stored at index
// n - 1 because levels count from 1. The last frame lets the screen open before the test looks at
// it.
std::unique_ptr<Settled> Settle(GAME_MODES mode, int n, int unlocked, bool win, Options o = {},
                                int stars = 0, int bestStars = 0) {
    auto s = std::make_unique<Settled>(o);
    MConstants::CurrentGameMode = mode;
    MConstants::CurrentLevelNumber = n;
    // With Options::store off there is no record to seed, and `before` stays as constructed.
    if (PlayerDataController::Instance) {
        PlayerDataSerializeable& r = RunStore::Record();
        // Only a mode for which ProgressOf finds progress fields gets its levels and stars seeded.
        if (ModeProgress p = ProgressOf(r, mode)) {
            *p.lastUnlocked = unlocked;
            *p.selected = n;
            (*p.stars)[n - 1] = bestStars;
        }
        // Taken after the seeding, so the seeded values never show up as something the run paid.
        s->before = r;
    }
    s->scene.AddHud();
    s->scene.engine->RunFrames(1);
    // Set after the HUD's first frame, so nothing done in that frame can change the count the run
    // ends with.
    StarsCheckPoint::starsCounter = stars;
    s->scene.EndRun(win);
    s->scene.engine->RunFrames(1);
    return s;
}

// Takes null as not shown. It asks for activeInHierarchy, so an object that is on under a hidden
// parent does not count as shown.
bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

TEST(ResultsScreen, WinOnTheHighestLevelPaysUnlocksAndSaves) {
    auto s = Settle(GAME_MODES::LEVEL, 5, 5, true, {}, 2, 1);
    ResultsScreen& ui = s->scene.hud.results;
    EXPECT_TRUE(Shown(ui.root));
    EXPECT_TRUE(Shown(ui.manager->WinUI));
    EXPECT_FALSE(Shown(ui.manager->FailUI));
    EXPECT_EQ(ui.goldReward->text, "500");

    const PlayerDataSerializeable& r = RunStore::Record();
    EXPECT_EQ(r.PlayerGold, s->before.PlayerGold + 500);
    // Cash and experience are checked as ranges with the upper bound left out: 500 to 999 cash,
    // 200 to 299 points. Only the gold is a fixed sum.
    EXPECT_GE(r.PlayerCash - s->before.PlayerCash, 500);
    EXPECT_LT(r.PlayerCash - s->before.PlayerCash, 1000);
    EXPECT_GE(r.xpoints - s->before.xpoints, 200);
    EXPECT_LT(r.xpoints - s->before.xpoints, 300);
    // Level 5 was both the selected and the highest unlocked one, so the win moves both numbers to
    // 6.
    EXPECT_EQ(r.LastUnlockedLevel, 6);
    EXPECT_EQ(r.currentSelectLevel, 6);
    EXPECT_EQ(r.StarsList[4], 2);
    EXPECT_TRUE(Shown(ui.manager->RateUsUI));  // C = 6 is a multiple of 3

    // `r` refers to the live record, so comparing it whole with the stored one shows that the save
    // came after the last change.
    auto saved = s->scene.store.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, r);
}

TEST(ResultsScreen, KeepsTheBestStarsOnWinsAndLosses) {
    struct Case {
        bool win;
        int collected, best, kept;
    };
    // The kept value is the larger of collected and best, whatever the outcome: a loss with 2
    // stars over a best of 1 keeps 2, a win with 1 over a best of 3 keeps 3. Level 4 is entry 3 of
    // the list.
    for (Case c : {Case{false, 2, 1, 2}, Case{true, 1, 3, 3}, Case{false, 0, 2, 2}, Case{true, 3, 0, 3}}) {
        auto s = Settle(GAME_MODES::STUNTMODE, 4, 9, c.win, {}, c.collected, c.best);
        EXPECT_EQ(RunStore::Record().StarListStunt[3], c.kept) << c.win << c.collected << c.best;
        EXPECT_EQ(s->scene.store.Saved()->StarListStunt[3], c.kept);
    }
}

TEST(ResultsScreen, RatePromptAtMultiplesOfThreeUntilRated) {
    struct Case {
        int n, unlocked;
        bool rated, prompt;
    };
    // What counts is the highest unlocked level after the win. Winning 2 of 2 makes it 3 and
    // prompts, 3 of 3 makes it 4 and does not. 5 of 5 makes it 6, but the player has rated
    // already. Replaying 2 with 4 unlocked leaves it at 4, so no prompt.
    for (Case c : {Case{2, 2, false, true}, Case{3, 3, false, false}, Case{5, 5, true, false},
                   Case{2, 4, false, false}, Case{8, 8, false, true}}) {
        // Set up by hand because Settle ends the run before it returns, too late to set
        // isRateUSDone.
        RunScene scene({});
        RunStore::Record().isRateUSDone = c.rated;
        MConstants::CurrentGameMode = GAME_MODES::MEGARAMP;
        MConstants::CurrentLevelNumber = c.n;
        RunStore::Record().LastUnlockedLevelMegaRamp = c.unlocked;
        RunStore::Record().CurrentSelectMegaRampLevel = c.n;
        scene.AddHud();
        scene.engine->RunFrames(1);
        scene.EndRun(true);
        scene.engine->RunFrames(1);
        EXPECT_EQ(Shown(scene.hud.results.manager->RateUsUI), c.prompt) << c.n << " " << c.unlocked;
    }
}

TEST(ResultsScreen, LossTextsByReason) {
    struct Case {
        GAME_MODES mode;
        int position;
        bool timeOver;
        const char* reason;
        const char* place;  // "" = the place block is hidden
    };
    // `position` counts the opponents that arrived before the player, so 1 reads as 2nd and 2 as
    // 3rd. A race lost with nobody in yet is a crash and shows no place.
    for (Case c : {Case{GAME_MODES::LEVEL, 0, true, "Time Over!", ""},
                   Case{GAME_MODES::LEVEL, 0, false, "You Crashed!", ""},
                   Case{GAME_MODES::MULTIPLAYER, 1, false, "You Lost The Race", "Your Postion : 2nd"},
                   Case{GAME_MODES::MULTIPLAYER, 2, false, "You Lost The Race", "Your Postion : 3rd"},
                   Case{GAME_MODES::MULTIPLAYER, 0, false, "You Crashed!", ""}}) {
        RunScene scene({});
        MConstants::CurrentGameMode = c.mode;
        MConstants::CurrentLevelNumber = 4;
        scene.AddHud();
        scene.engine->RunFrames(1);
        MConstants::playerPosition = c.position;
        MConstants::isTimeOver = c.timeOver;
        scene.EndRun(false);
        scene.engine->RunFrames(1);
        ResultsScreen& ui = scene.hud.results;
        EXPECT_TRUE(Shown(ui.manager->FailUI));
        EXPECT_EQ(ui.reasonToFail->text, c.reason);
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses, not text.
        EXPECT_EQ(Shown(ui.manager->FailPositionData), std::string(c.place) != "");
        if (std::string(c.place) != "") {
            EXPECT_EQ(ui.failPosition->text, c.place);
        }
        EXPECT_EQ(ui.goldReward->text, "0");
        EXPECT_EQ(MConstants::playerPosition, 0);  // shown once, then cleared
    }
}

TEST(ResultsScreen, RaceWinShowsFirstPlace) {
    // playerPosition is left alone here: with no opponent in before the player, the place is 1st.
    auto s = Settle(GAME_MODES::MULTIPLAYER, 2, 2, true);
    ResultsScreen& ui = s->scene.hud.results;
    EXPECT_TRUE(Shown(ui.manager->positionData));
    EXPECT_EQ(ui.positionNum->text, "1st");
    EXPECT_FALSE(Shown(ui.manager->failReward));
}

TEST(ResultsScreen, FreeDriveLossPaysALittleGold) {
    auto s = Settle(GAME_MODES::FREE, 1, 1, false);
    // The amount is not fixed, only its range of 20 to 49, so the text is compared with what the
    // record really gained.
    const int gold = RunStore::Record().PlayerGold - s->before.PlayerGold;
    EXPECT_GE(gold, 20);
    EXPECT_LT(gold, 50);
    EXPECT_EQ(s->scene.hud.results.goldReward->text, std::to_string(gold));
    EXPECT_FALSE(s->scene.hud.results.skip->gameObject()->activeSelf());
}

TEST(ResultsScreen, SkipOfferedWithFiveHundredGoldAndUnlocksTheNextLevel) {
    // Both sides of the price: 400 is too little, exactly 500 is enough. Starting from 500 also
    // leaves 0 after one skip, so a second one cannot be paid for.
    for (int gold : {400, 500}) {
        Options o;
        o.gold = gold;
        auto s = Settle(GAME_MODES::CHALLENGE_MODE, 7, 7, false, o);
        ResultsScreen& ui = s->scene.hud.results;
        // The skip button waits in its row, which appears after the stars effect.
        EXPECT_EQ(ui.skip->gameObject()->activeSelf(), gold >= 500) << gold;
        if (gold < 500) continue;
        // Chosen before the confirm, since it decides which environment the skip loads: Env_2 is
        // expected below.
        RunStore::Record().CurrentEnvironment = 2;
        s->scene.engine->RunSeconds(3.0f);  // the buttons appear after the stars effect
        ui.skip->Click();
        EXPECT_TRUE(Shown(ui.manager->SkipUI));
        ui.skipYes->Click();
        // A second confirm (the gold is spent now) charges and skips nothing.
        s->scene.hud.results.manager->skipLevelYesClick();
        EXPECT_EQ(RunStore::Record().PlayerGold, 0);
        // Level 7 was the highest unlocked, so the skip opens 8 and makes it the current level.
        EXPECT_EQ(RunStore::Record().LastUnlockedChalllengeLevel, 8);
        EXPECT_EQ(MConstants::CurrentLevelNumber, 8);
        EXPECT_TRUE(Shown(s->scene.hud.loading));
        s->scene.engine->RunFrames(5);
        // One load after two confirms: the second did not start another.
        EXPECT_EQ(s->scene.LoadsOf(MConstants::Env_2), 1);
        EXPECT_EQ(s->scene.store.Saved()->PlayerGold, 0);
    }
}

TEST(ResultsScreen, ButtonsAppearAfterTheStarReveal) {
    struct Case {
        bool win;
        int stars;
        float buttonsAt;  // seconds after the screen opened
    };
    // A win with two stars takes a second longer than one with one star or none, which take the
    // same time. On a loss the buttons come at 1.0 s even with stars collected.
    for (Case c : {Case{true, 2, 2.5f}, Case{true, 1, 1.5f}, Case{true, 0, 1.5f}, Case{false, 2, 1.0f}}) {
        auto s = Settle(GAME_MODES::LEVEL, 6, 9, c.win, {}, c.stars);
        ResultsScreen& ui = s->scene.hud.results;
        engine::GameObject* row = c.win ? ui.manager->winButtons : ui.manager->failButtons;
        // Looks 0.1 s before and 0.1 s after the expected moment, for example at 2.4 s and 2.6 s
        // for 2.5 s. The margin also covers the frame Settle has already run since the end.
        s->scene.engine->RunSeconds(c.buttonsAt - 0.1f);
        EXPECT_FALSE(Shown(row)) << c.win << c.stars;
        s->scene.engine->RunSeconds(0.2f);
        EXPECT_TRUE(Shown(row)) << c.win << c.stars;
    }
}

TEST(ResultsScreen, RetryHandsOutTheVehicleGiftAndLeavesOnTheSecondPress) {
    struct Case {
        int level;
        int vehicle;  // 0-based entry that level gifts
        bool alreadyUnlocked;
        int trial;
    };
    // Levels 3, 7 and 13 give entries 1, 2 and 4. The second case owns the vehicle already, and
    // the last one has a trial running; both go straight to loading.
    for (Case c : {Case{3, 1, false, 0}, Case{3, 1, true, 0}, Case{7, 2, false, 0}, Case{13, 4, false, 0},
                   Case{4, 1, false, 1}}) {
        auto s = Settle(GAME_MODES::LEVEL, c.level, 20, false);
        RunStore::Record().CarsList[c.vehicle].isLocked = !c.alreadyUnlocked;
        TryVehicleController::LevelsCount = c.trial;
        ResultsScreen& ui = s->scene.hud.results;
        ui.manager->Retry();
        s->scene.engine->RunFrames(5);
        // With a gift the first press opens the unlock menu in place of loading; otherwise that
        // press loads at once.
        const bool gift = !c.alreadyUnlocked && c.trial == 0;
        EXPECT_EQ(s->scene.AnyLoads(), gift ? 0 : 1) << c.level;
        if (!gift) continue;
        EXPECT_FALSE(RunStore::Record().CarsList[c.vehicle].isLocked);
        EXPECT_FALSE(s->scene.store.Saved()->CarsList[c.vehicle].isLocked);
        EXPECT_TRUE(Shown(ui.manager->VehicleUnlockMenu));
        // SelectedVehicle counts from 1 while CarsList is indexed from 0, so entry 1 is vehicle 2.
        EXPECT_EQ(TryVehicleController::SelectedVehicle, c.vehicle + 1);
        ui.manager->Retry();
        s->scene.engine->RunFrames(5);
        EXPECT_EQ(s->scene.LoadsOf(MConstants::Env_1), 1);
    }
}

TEST(ResultsScreen, NextLevelFromLevelTwoGivesTheLevelThreeGiftThenAdvancesAgain) {
    auto s = Settle(GAME_MODES::LEVEL, 2, 2, true);
    ResultsScreen& ui = s->scene.hud.results;
    ui.manager->NextLevel();
    // The level number moves on before the gift menu opens, and the menu holds back the load. The
    // next press therefore advances from 3 to 4, and level 4 is what gets loaded.
    EXPECT_EQ(MConstants::CurrentLevelNumber, 3);
    EXPECT_TRUE(Shown(ui.manager->VehicleUnlockMenu));
    EXPECT_EQ(s->scene.AnyLoads(), 0);
    ui.manager->NextLevel();
    EXPECT_EQ(MConstants::CurrentLevelNumber, 4);
    s->scene.engine->RunFrames(5);
    EXPECT_EQ(s->scene.LoadsOf(MConstants::Env_1), 1);
}

TEST(ResultsScreen, NextLevelOnTheLastLevelPaysTheModeBonusAndStays) {
    auto s = Settle(GAME_MODES::STUNTMODE, 25, 25, true);
    ResultsScreen& ui = s->scene.hud.results;
    // Read after the win has been paid, so the differences below hold the mode bonus alone.
    const int gold = RunStore::Record().PlayerGold, cash = RunStore::Record().PlayerCash;
    ui.manager->NextLevel();
    ui.manager->NextLevel();  // tapped again under the banner: paid once
    EXPECT_TRUE(Shown(ui.manager->ModeCompleteUI));
    EXPECT_EQ(ui.modeName->text, "STUNT MODE");
    EXPECT_EQ(RunStore::Record().PlayerGold, gold + 1000);
    EXPECT_EQ(RunStore::Record().PlayerCash, cash + 1000);
    EXPECT_EQ(s->scene.store.Saved()->PlayerGold, gold + 1000);
    // There is no level after 25 to go to, so the number stays and nothing is loaded.
    EXPECT_EQ(MConstants::CurrentLevelNumber, 25);
    s->scene.engine->RunFrames(5);
    EXPECT_EQ(s->scene.AnyLoads(), 0);
}

TEST(ResultsScreen, FirstLevelsOfTheLadderHideRetryAndMenu) {
    // 3 is the last level with the two buttons hidden, 4 the first that has them.
    for (int n : {1, 3, 4}) {
        auto s = Settle(GAME_MODES::LEVEL, n, n, true);
        EXPECT_EQ(s->scene.hud.results.manager->retryBtn->activeSelf(), n > 3) << n;
        EXPECT_EQ(s->scene.hud.results.manager->menuBtn->activeSelf(), n > 3) << n;
    }
}

TEST(ResultsScreen, WithoutAStoreShowsTextsAndPaysNothing) {
    Options o;
    o.store = false;
    auto s = Settle(GAME_MODES::LEVEL, 5, 5, true, o);
    EXPECT_EQ(s->scene.hud.results.goldReward->text, "500");
    EXPECT_FALSE(s->scene.store.Saved());
    // A win without stars shows its buttons after 1.5 s, so 2 s is past that point even with no
    // store.
    s->scene.engine->RunSeconds(2.0f);
    EXPECT_TRUE(Shown(s->scene.hud.results.manager->winButtons));
}

TEST(ResultsScreen, MenuButtonOpensTheGarage) {
    auto s = Settle(GAME_MODES::LEVEL, 6, 9, false);
    s->scene.hud.results.manager->Continue();
    // The flag is static, so it outlives the change of scene to UIScene.
    EXPECT_TRUE(MainMenuManager::isGoToGrage);
    EXPECT_TRUE(Shown(s->scene.hud.loading));
    s->scene.engine->RunFrames(5);
    EXPECT_EQ(s->scene.LoadsOf("UIScene"), 1);
}

}  // namespace
