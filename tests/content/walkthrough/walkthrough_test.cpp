// The scripted player on the whole game booted headless as the main program
// boots it, on a fresh data folder: the full route (LEVEL 1-4, two levels of
// each other ladder, a free drive) played through the real screens, then
// what the player is left looking at and what the save file holds. Also the
// player's own guarantees: a covered button is not tapped, a popup is closed
// with its own button, the adverts of an online game are closed on the way,
// and a step that cannot be done says which and why.
#include "tests/content/scenes/game_fixture.h"

#include "content/gameplay/gameplay_registry.h"
#include "content/scenes/ad_overlay_screen.h"
#include "content/walkthrough/finger.h"
#include "content/walkthrough/popups.h"
#include "content/walkthrough/walkthrough.h"
#include "core/mode_progress.h"
#include "core/progress_file.h"
#include "run/run_names.h"
#include "services/ads/internet_check.h"
#include "services/promo/cross_promotion.h"
#include "tests/platform/io/http/local_http_server.h"

#include <numeric>

using namespace scenes_test;

namespace {

class WalkthroughTest : public GameTest {
protected:
    std::vector<std::string> lines;
    walkthrough::Walkthrough walker{[this](const std::string& line) { lines.push_back(line); }};

    // The game as the main program builds it for --walkthrough.
    void BootForWalk() {
        walker.Attach(options);
        gameplay::AddGameplayScenesToGame(walker.GameplayOptions());
        Boot();
    }
    std::string Log() const {
        return std::accumulate(lines.begin(), lines.end(), std::string(),
                               [](std::string all, const std::string& l) { return all + l + "\n"; });
    }
    walkthrough::Finger MakeFinger() { return walkthrough::Finger(*systems.input, *systems.ui); }
};

TEST_F(WalkthroughTest, ANewPlayerPlaysEveryModeAndEndsOnTheMainMenuWithTheProgressSaved) {
    BootForWalk();
    const walkthrough::Route route = walkthrough::FullRoute();
    const walkthrough::WalkReport report = walker.Play(*engine, route);
    ASSERT_TRUE(report.complete) << report.failure << "\n" << Log();

    // Every ladder of the route was won level by level, and the free drive driven.
    ASSERT_EQ(report.modes.size(), route.visits.size());
    int wins = 0, runs = 0;
    for (size_t i = 0; i < route.visits.size(); ++i) {
        const walkthrough::ModeOutcome& mode = report.modes[i];
        EXPECT_EQ(mode.mode, route.visits[i].mode);
        EXPECT_EQ(mode.won(), route.visits[i].levels) << ModeTitle(mode.mode) << "\n" << Log();
        wins += mode.won();
        runs += static_cast<int>(mode.runs.size());
    }

    // What the player is looking at: the main menu, nothing over it, the gold as saved.
    ProgressFile::LoadResult saved = ProgressFile(dir.File("GameState.Gd")).Load();
    ASSERT_EQ(saved.status, engine::RecordFileLoad::Status::Loaded) << saved.error;
    const PlayerDataSerializeable& r = saved.record;
    EXPECT_EQ(scenes::DescribeScreen(), "scene \"UIScene\": main menu, history of 1");
    EXPECT_TRUE(Nav().menusList[0]->activeInHierarchy());
    EXPECT_FALSE(Nav().isSubMenuVisible);
    for (const engine::Text* gold : Nav().PlayerGoldText) EXPECT_EQ(gold->text, std::to_string(r.PlayerGold));

    // The save file: every ladder played is unlocked one level past the last
    // one won, and the first levels hold their stars.
    const struct {
        GAME_MODES mode;
        int lastUnlocked;
    } ladders[] = {{GAME_MODES::LEVEL, 5},
                   {GAME_MODES::STUNTMODE, 3},
                   {GAME_MODES::MULTIPLAYER, 3},
                   {GAME_MODES::CHALLENGE_MODE, 3},
                   {GAME_MODES::MEGARAMP, 3}};
    for (const auto& ladder : ladders) {
        ModeProgress p = ProgressOf(saved.record, ladder.mode);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p.lastUnlocked, ladder.lastUnlocked) << ModeTitle(ladder.mode);
        EXPECT_EQ(*p.selected, ladder.lastUnlocked) << ModeTitle(ladder.mode);
    }
    // Gold: 500 for every win and nothing spent; cash 500 to 999 and
    // experience 200 to 299 for every run, won or lost.
    const content::DefaultData& start = options.defaultData;
    EXPECT_EQ(r.PlayerGold, start.PlayerGold + 500 * wins);
    EXPECT_GE(r.PlayerCash, start.PlayerCash + 500 * runs);
    EXPECT_LE(r.PlayerCash, start.PlayerCash + 999 * runs);
    EXPECT_GE(r.xpoints, 200 * runs);
    EXPECT_LE(r.xpoints, 299 * runs);
    EXPECT_EQ(report.gold, r.PlayerGold);
    EXPECT_EQ(report.cash, r.PlayerCash);
    // The vehicle handed out on the way to level 3 of LEVEL is the player's and was driven on.
    ASSERT_GE(r.CarsList.size(), 2u);
    EXPECT_FALSE(r.CarsList[1].isLocked);
    EXPECT_EQ(r.CurrentSelectedVehicle, 2);
}

TEST_F(WalkthroughTest, ACoveredButtonIsNotTappedAndTheTapGoesWhereAPlayersWould) {
    walker.Attach(options);
    BootIntoMenus();
    walkthrough::Finger finger = MakeFinger();
    const MenuScene& screen = *options.menuOut;
    ASSERT_TRUE(finger.Check(screen.main.play).ok) << finger.Check(screen.main.play).why;

    // The settings popup over the main menu takes the touch meant for PLAY.
    Nav().openSettings();
    engine->RunSeconds(1);
    const walkthrough::Reach covered = finger.Check(screen.main.play);
    EXPECT_FALSE(covered.ok);
    EXPECT_NE(covered.why.find("\"PLAY\""), std::string::npos) << covered.why;
    EXPECT_NE(covered.why.find("covered by"), std::string::npos) << covered.why;
    EXPECT_FALSE(finger.Tap(screen.main.play));
    engine->RunFrames(3);
    EXPECT_EQ(Nav().currentMenuName, MenuNames::MAIN_MENU);

    // The popup is the one in the way, and its own button closes it.
    walkthrough::Popup popup;
    ASSERT_TRUE(walkthrough::FindPopup(&screen, nullptr, popup));
    EXPECT_EQ(popup.name, "the settings");
    ASSERT_TRUE(finger.Tap(popup.dismiss));
    engine->RunSeconds(1);
    EXPECT_FALSE(Nav().isSubMenuVisible);
    EXPECT_FALSE(walkthrough::FindPopup(&screen, nullptr, popup)) << popup.name;

    // Now the same tap reaches PLAY, through the UI's own routing.
    ASSERT_TRUE(finger.Tap(screen.main.play));
    engine->RunFrames(3);
    EXPECT_EQ(Nav().currentMenuName, MenuNames::VEHICLE_MENU);
}

TEST_F(WalkthroughTest, AHouseAdvertOverTheMenusIsClosedWithItsCloseButton) {
    walker.Attach(options);
    BootIntoMenus();
    // Offline, the menus' interstitial point shows a house advert.
    ASSERT_TRUE(engine->RunUntil([] { return InternetCheck::Instance->probeFinished; }, 60));
    AdsManager::instance->showChartBoostInterstial();
    engine->RunFrames(2);
    ASSERT_NE(engine::FindObjectOfType<CrossPromotion>(), nullptr);

    walkthrough::Finger finger = MakeFinger();
    EXPECT_FALSE(finger.Check(options.menuOut->main.play).ok) << "the advert does not cover the menus";
    walkthrough::Popup popup;
    ASSERT_TRUE(walkthrough::FindPopup(options.menuOut, nullptr, popup));
    EXPECT_EQ(popup.name, "the house advert");
    ASSERT_TRUE(finger.Tap(popup.dismiss));
    engine->RunFrames(3);
    EXPECT_EQ(engine::FindObjectOfType<CrossPromotion>(), nullptr);
    EXPECT_TRUE(opened.empty()) << "closing the advert opened " << opened.front();
}

// Online, with a network that always fills: the adverts the game places on
// the way (on the results screens and at the mode selection) come up over the
// screens the player heads for, and are closed with their CLOSE button.
TEST_F(WalkthroughTest, OnlineTheAdvertsOnTheWayAreClosedAndTheLadderIsPlayed) {
    LocalHttpServer probe{200, LocalHttpServer::Mode::Answer, 120};
    options.offline = false;
    options.adServices.probeAddress = probe.url("/generate_204");
    options.adServices.networkSettingsText =
        R"({"adapters": {"GoogleMobileAdsMediation": "ready"}, "initDelaySeconds": 0.01,
            "loadDelaySeconds": 0.01, "showSeconds": 3, "rewarded": "watchedToEnd"})";
    BootForWalk();
    walkthrough::Route route;
    route.visitGarage = false;
    route.visits = {{GAME_MODES::LEVEL, 4}, {GAME_MODES::STUNTMODE, 1}};
    const walkthrough::WalkReport report = walker.Play(*engine, route);
    ASSERT_TRUE(report.complete) << report.failure << "\n" << Log();
    EXPECT_EQ(report.modes[0].won(), 4);
    EXPECT_EQ(report.modes[1].won(), 1);
    EXPECT_NE(Log().find("closed the network advert (\"CLOSE\")"), std::string::npos) << Log();
    EXPECT_FALSE(engine::FindObjectOfType<scenes::AdOverlayScreen>()->panel->activeSelf());
}

// A mode a new player has not opened yet: the walk stops at that step and
// says what is in the way and what is on screen.
TEST_F(WalkthroughTest, AStepThatCannotBeDoneStopsTheWalkNamingTheStepAndTheScreen) {
    BootForWalk();
    walkthrough::Route route;
    route.visits = {{GAME_MODES::MEGARAMP, 1}};
    walker.stepSeconds = 5;
    const walkthrough::WalkReport report = walker.Play(*engine, route);
    EXPECT_FALSE(report.complete);
    EXPECT_NE(report.failure.find("mode selection → MEGA RAMP"), std::string::npos) << report.failure;
    EXPECT_NE(report.failure.find("covered by"), std::string::npos) << report.failure;
    EXPECT_NE(report.failure.find("MegaRampLock"), std::string::npos) << report.failure;
    EXPECT_NE(report.failure.find("on screen: scene \"UIScene\": mode selection"), std::string::npos)
        << report.failure;
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("FAILED"), std::string::npos) << Log();
    EXPECT_NE(walkthrough::Summary(report).find("walkthrough FAILED"), std::string::npos);
}

}  // namespace
