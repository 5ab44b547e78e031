// The main menu's actions: links and their reports, the popups they open,
// the share request, and the house-advert button's pick among the promoted
// games with the clicked ones skipped.
#include "menu_fixture.h"

#include "menus/store_links.h"
#include "platform/io/device/open_address.h"
#include "platform/io/device/share.h"
#include "services/promo/promo_codec.h"
#include "services/promo/promo_data_controller.h"

using namespace menus_test;
using S = SubMenuNames;

namespace {

// These tests press main menu actions and compare what leaves the game: addresses opened, share
// requests and analytics reports. SetUp installs handlers that append each request to a list and
// answer true, so no browser or share sheet opens. The promotion tests also build a store from
// (id, clicked) pairs, which has to exist before the menus load, and then read the picture on the
// button to learn which game was picked.
class MainMenuActions : public MenuTest {
protected:
    std::vector<std::string> opened;
    std::vector<engine::ShareRequest> shared;

    void SetUp() override {
        MenuTest::SetUp();
        engine::SetOpenUrlHandler([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        engine::SetShareHandler([this](const engine::ShareRequest& r) {
            shared.push_back(r);
            return true;
        });
    }
    // The engine goes first, while its handlers still work; then the handlers are cleared, because
    // they capture this fixture and would outlive it. FreshStart runs this override and SetUp
    // again, but leaves the opened and shared lists as they are.
    void TearDown() override {
        MenuTest::TearDown();
        engine::SetOpenUrlHandler(nullptr);
        engine::SetShareHandler(nullptr);
    }

    // The promotion store with its authored games: (id, clicked).
    void CreatePromoStore(const std::vector<std::pair<int, bool>>& games) {
        auto store = std::make_unique<engine::GameObject>("PromoDataController");
        auto* controller = store->AddComponent<PromoDataController>();
        engine::GameObject* defaults = store->CreateChild("PromoDefaults");
        auto* data = defaults->AddComponent<PromoData>();
        for (auto [id, clicked] : games) {
            // Ids need not be unique. Two pairs with id 1 give two entries with the same link, and
            // one test relies on that.
            auto* entry = defaults->CreateChild("Game" + std::to_string(id))->AddComponent<PromoDataScript>();
            entry->Id = id;
            entry->gameLink = "https://play.google.com/store/apps/details?id=game" + std::to_string(id);
            entry->isPromoClicked = clicked;
            data->PromoListList.push_back(entry);
        }
        controller->defaultPlayerDataObject = defaults;
        // Ownership passes to the engine here. The default data is attached beforehand, so the
        // controller is never in the scene without its list.
        engine::Instantiate(std::move(store));
    }
    void EnterWithPromotion(const std::vector<std::pair<int, bool>>& games) {
        CreatePromoStore(games);
        // The picture for a game sits at its id minus one: id 3 shows the third entry,
        // "promo/game3".
        setup.promoSpriteList = {"promo/game1", "promo/game2", "promo/game3"};
        EnterMenus();
    }
    // The picture the promotion button shows, or "" when it is hidden.
    std::string PromoShown() {
        engine::Image* image = Nav().promoImage;
        return image->gameObject()->activeInHierarchy() ? image->sprite : "";
    }
};

TEST_F(MainMenuActions, LinksOpenTheirAddressesAndReport) {
    struct Case {
        std::function<void(MainMenuManager&)> action;
        std::string address;
        std::string event;  // "" = none
    };
    const Case cases[] = {
        {[](MainMenuManager& m) { m.RateUs(); }, MConstants::RATE_US, "Rate Us"},
        {[](MainMenuManager& m) { m.FB(); }, kMakerSocialPage, "FB"},
        {[](MainMenuManager& m) { m.youtubeSub(); }, kMakerVideoChannel, "Youtube"},
        {[](MainMenuManager& m) { m.MoreGames("x.y.z"); }, "https://play.google.com/store/apps/details?id=x.y.z", ""},
    };
    EnterMenus();
    for (const Case& c : cases) {
        // The menus are entered once for the whole table, so both recorders are emptied to make
        // each case count only its own action.
        opened.clear();
        analytics.events.clear();
        c.action(Nav());
        EXPECT_EQ(opened, std::vector<std::string>{c.address});
        EXPECT_EQ(analytics.events.size(), c.event.empty() ? 0u : 1u) << c.address;
        if (!c.event.empty()) {
            EXPECT_EQ(analytics.events[0], (Event{c.event, {}}));
        }
    }
    EXPECT_NE(kMakerVideoChannel.find("sub_confirmation=1"), std::string::npos);
}

TEST_F(MainMenuActions, PopupButtonsReportAtOnceAndOpenHalfASecondLater) {
    struct Case {
        // A pointer to member names the button without holding it. It is resolved against
        // menu.main after each entry, because every FreshStart builds new screens.
        engine::Button* MainMenuScreen::*button;
        S popup;
        Event event;
    };
    const Case cases[] = {
        {&MainMenuScreen::privacyPolicy, S::PRIVACY_POLICY, {"Privacy Policy", {}}},
        {&MainMenuScreen::moreGames, S::MoreGames, {"More Games", {}}},
        {&MainMenuScreen::freeGold, S::FREE_GOLD_POPUP, {"FreeGold", {{"position", "MainMenu"}}}},
    };
    for (const Case& c : cases) {
        FreshStart();
        EnterMenus();
        Tap(menu.main.*c.button);
        // FreshStart does not empty the recorded events, so only the newest one is compared.
        EXPECT_EQ(analytics.events.back(), c.event);
        // The popup waits 0.5 s. At 0.4 s nothing may show yet, and 0.2 s more brings the time to
        // 0.6 s, just past the wait.
        engine->RunSeconds(0.4f);
        EXPECT_TRUE(VisiblePopups().empty()) << c.event.name;
        engine->RunSeconds(0.2f);
        EXPECT_EQ(VisiblePopups(), std::vector<S>{c.popup}) << c.event.name;
    }
}

TEST_F(MainMenuActions, LeaderboardOnlyReports) {
    EnterMenus();
    Tap(menu.main.leaderboard);
    Settle();
    EXPECT_EQ(analytics.events.back(), (Event{"Leaderboard", {}}));
    EXPECT_TRUE(VisiblePopups().empty());
    EXPECT_EQ(VisibleMenus(), std::vector<MenuNames>{MenuNames::MAIN_MENU});
    EXPECT_TRUE(opened.empty());
}

TEST_F(MainMenuActions, ShareSendsTheSubjectAndTheStoreLink) {
    EnterMenus();
    Tap(menu.main.share);
    // Stops the test here when nothing was shared, since the lines below read the first request.
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].action, "ACTION_SEND");
    EXPECT_EQ(shared[0].type, "text/plain");
    EXPECT_EQ(shared[0].subject, "Velmora");
    EXPECT_EQ(shared[0].text, "Free Download Quillfire from Google Play Store. " + MConstants::RATE_US);
}

TEST_F(MainMenuActions, FreeGoldPopupWatchLeadsToTheReward) {
    EnterMenus();
    Tap(menu.main.freeGold);
    Settle();
    Tap(menu.freeGold.ok);
    // No reward flag is set on this route, so FakeAds answers a completed video with the
    // congratulations popup.
    Ads().FinishVideo(true);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::CONGRATS_POPUP});

    Tap(menu.congrats.claim);
    Settle();
    // With the video gone, the same OK button must end at the no-video popup. The reward is
    // claimed first, so that its popup is closed before the second round.
    Ads().videoLoaded = false;
    Tap(menu.main.freeGold);
    Settle();
    Tap(menu.freeGold.ok);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::NO_VIDEO_POPUP});
}

TEST_F(MainMenuActions, PromotionShowsOnlyGamesNotYetOpened) {
    EnterWithPromotion({{1, true}, {2, true}, {3, false}});
    int hidden = 0;
    for (int i = 0; i < 200; ++i) {
        Nav().refreshPromoData();
        const std::string shown = PromoShown();
        if (shown.empty()) ++hidden;
        else EXPECT_EQ(shown, "promo/game3");
    }
    // Twelve picks that all miss the one open game are rare (about 1 in 130).
    EXPECT_LT(hidden, 10);
}

TEST_F(MainMenuActions, PromotionHidesWhenEveryGameWasOpened) {
    EnterWithPromotion({{1, true}, {2, true}, {3, true}});
    EXPECT_EQ(PromoShown(), "");
    Nav().refreshPromoData();
    EXPECT_EQ(PromoShown(), "");
}

TEST_F(MainMenuActions, OpeningThePromotedGameMarksItSavesAndPicksAnother) {
    EnterWithPromotion({{1, false}, {1, false}, {2, true}});
    // Two of the three entries are open, so twelve random picks miss both only about once in
    // 531441 runs.
    ASSERT_EQ(PromoShown(), "promo/game1");  // game 1 is the only one not yet opened
    Tap(menu.main.promo);
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=game1"});
    EXPECT_EQ(analytics.events.back(), (Event{"PromoClicked", {}}));
    // Both entries of game 1 are marked, in memory and in the promotion file.
    for (const auto& e : PromoDataController::Instance->playerData->PromoListList) EXPECT_TRUE(e.isPromoClicked);
    // Decoded into a fresh object, because the check in memory alone would not show that the click
    // was written to disk.
    PromoDataSrialized saved;
    std::string error;
    ASSERT_TRUE(DecodePromo(TempFolder::ReadBytes(dir.File("Promodata.Gd")), saved, error)) << error;
    // Without the size check, the loop below would pass on an empty list.
    ASSERT_EQ(saved.PromoListList.size(), 3u);
    for (const auto& e : saved.PromoListList) EXPECT_TRUE(e.isPromoClicked);
    // Marking both entries left no game to offer, so the new pick hides the button straight away.
    EXPECT_EQ(PromoShown(), "");
}

TEST_F(MainMenuActions, PromotionButtonWithNothingPickedDoesNothing) {
    EnterMenus();  // no promotion store in this scene
    EXPECT_FALSE(Showing(menu.main.promo->gameObject()));
    // Called directly, because Tap refuses a button that is not on screen.
    Nav().PromoteGame();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(analytics.Count("PromoClicked"), 0);
}

TEST_F(MainMenuActions, RecordedPromoClickHidesTheIcon) {
    EnterMenus();
    EXPECT_TRUE(Showing(Nav().promoIcon));
    // This flag belongs to the progress record, not to an entry in the promotion store. The icon
    // follows it once RefreshData runs.
    Record().isPromoClicked = true;
    Nav().RefreshData();
    EXPECT_FALSE(Showing(Nav().promoIcon));
}

}  // namespace
