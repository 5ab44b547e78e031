// The small popups and dialogs: buy and upgrade confirmations, the reward
// popup, the rate prompt, the no-video dialog, the intro sequence and the
// loading panel's hints and advert.
#include "menu_fixture.h"

#include "menus/boot/loading.h"
#include "menus/congrats_popup.h"
#include "menus/intro_story.h"
#include "menus/no_video_alert_dialog_manager.h"
#include "menus/rate_ui_menu_manager.h"
#include "platform/io/device/open_address.h"
#include "platform/tween/tween_animation.h"

using namespace menus_test;
using S = SubMenuNames;

namespace {

// The tests drive popups by taps and simulated frames, then compare what is on screen with the
// player record in memory and, where saving matters, with the record read back from the save. Some
// enter the whole menu scene through the fixture. The no-video dialog and the intro are built
// alone, and the rate prompt gets a bare parent object. Values that a popup reads when it appears
// are set before it is activated.
class Popups : public MenuTest {};

TEST_F(Popups, ConfirmationsShowTheirOwnPriceOfTheSameVehicle) {
    EnterMenus();
    // The selection is written before either panel is activated, so both fill their texts for
    // vehicle 3. The two figures differ in amount and in currency, so a popup that reads the
    // other's price fails here.
    Record().CurrentSelectedVehicle = 3;
    menu.carUnlock.root->SetActive(true);
    menu.carUpgrade.root->SetActive(true);
    EXPECT_EQ(menu.carUnlock.price->text, "1500 GOLD");
    EXPECT_EQ(menu.carUpgrade.price->text, "300 CASH");
}

TEST_F(Popups, ClaimingTheVideoRewardAddsItAndSaves) {
    EnterMenus();
    Record().PlayerGold = 120;
    Nav().showSubMenu(S::CONGRATS_POPUP);
    Settle();
    EXPECT_EQ(menu.congrats.reward->text, "50 GOLD");
    Tap(menu.congrats.claim);
    // The 120 held plus the 50 on the popup make 170. Memory and save are both checked before the
    // Settle, so the reward may not depend on the popup having finished closing.
    EXPECT_EQ(Record().PlayerGold, 170);
    EXPECT_EQ(SavedRecord().PlayerGold, 170);
    Settle();
    EXPECT_TRUE(VisiblePopups().empty());
}

TEST_F(Popups, RatePromptStepsAndItsMark) {
    std::vector<std::string> opened;
    // Recording the address and returning true reports the page as opened without leaving the
    // test. The handler refers to a local vector, so it has to be removed before this function
    // ends.
    engine::SetOpenUrlHandler([&](const std::string& a) {
        opened.push_back(a);
        return true;
    });
    EnterMenus();
    engine::GameObject* results = engine::CreateGameObject("Results");
    RatePrompt prompt = BuildRatePrompt(results);
    prompt.root->SetActive(true);
    engine::GameObject* ask = prompt.prompt->UI1;
    engine::GameObject* rate = prompt.prompt->UI2;
    EXPECT_TRUE(Showing(ask));
    EXPECT_FALSE(Showing(rate));
    Tap(prompt.yes);
    EXPECT_FALSE(Showing(ask));
    EXPECT_TRUE(Showing(rate));
    Tap(prompt.rate);
    EXPECT_FALSE(Showing(prompt.root));
    EXPECT_EQ(opened, std::vector<std::string>{MConstants::RATE_US});
    EXPECT_TRUE(Record().isRateUSDone);
    // Kept in memory: a player who quits before the next save loses the mark.
    EXPECT_FALSE(SavedRecord().isRateUSDone);

    prompt.root->SetActive(true);
    EXPECT_TRUE(Showing(ask));  // each showing starts with the first question
    // The first round left the mark set. Clearing it means the refusal has to set it by itself for
    // the later check to pass.
    Record().isRateUSDone = false;
    Tap(prompt.yes);
    Tap(prompt.never);
    EXPECT_FALSE(Showing(prompt.root));
    EXPECT_TRUE(Record().isRateUSDone);
    // Still the one address from the first round, because refusing opens nothing.
    EXPECT_EQ(opened.size(), 1u);
    engine::SetOpenUrlHandler(nullptr);
}

TEST_F(Popups, NoVideoDialogGoesAwayWhole) {
    NoVideoDialog dialog = BuildNoVideoAlertDialog();
    // The weak handle is taken before the move, which leaves dialog.root empty. It then tells
    // whether the whole tree is gone, not just hidden.
    engine::Weak<engine::GameObject> root = dialog.root.get();
    engine::Instantiate(std::move(dialog.root));
    engine->RunFrames(1);
    EXPECT_EQ(dialog.dialog->description->text, "No video is available right now. Please try again later.");
    Tap(dialog.ok);
    engine->RunFrames(1);
    EXPECT_FALSE(root);
}

TEST_F(Popups, IntroReleasesTheBikeThenSlidesAwayTwoSecondsLater) {
    auto intro = std::make_unique<engine::GameObject>("Intro");
    auto* story = intro->AddComponent<IntroStory>();
    engine::GameObject* holder = intro->CreateChild("Holder");
    holder->transform.SetLocalPosition({5, 0, 0});
    engine::GameObject* bike = holder->CreateChild("Bike");
    bike->transform.SetLocalPosition({1, 2, 3});
    engine::GameObject* panel = intro->CreateChild("Panel");
    auto* slide = panel->AddComponent<engine::TweenAnimation>();
    slide->animationType = engine::TweenAnimation::Type::LocalMove;
    slide->endValueV3 = {0, 720, 0};
    slide->duration = 0.5f;
    story->bike = &bike->transform;
    story->verticalAnimation = slide;
    engine::Instantiate(std::move(intro));
    // The slide lasts 0.5 s, so 0.7 s leaves it resting at 720. This is asserted because the rest
    // of the test starts from that position.
    engine->RunSeconds(0.7f);  // the slide has played in
    ASSERT_NEAR(panel->transform.localPosition().y, 720, 1e-3);

    story->StartGame();
    EXPECT_EQ(bike->parent(), nullptr);
    // The holder's 5 plus the bike's own 1 give 6. Detaching has to keep the world position, since
    // keeping the local one would put the bike at 1.
    EXPECT_NEAR(bike->transform.position().x, 6, 1e-4);
    EXPECT_FALSE(bike->activeSelf());
    // Just short of the two-second wait, so the panel must not have moved yet.
    engine->RunSeconds(1.9f);
    EXPECT_NEAR(panel->transform.localPosition().y, 720, 1e-3);
    // This makes 2.7 s since StartGame, enough for the 2 s wait and the 0.5 s slide back to 0.
    engine->RunSeconds(0.8f);
    EXPECT_TRUE(slide->isBackwards());
    EXPECT_NEAR(panel->transform.localPosition().y, 0, 1e-3);
}

TEST_F(Popups, LoadingPanelHintsByMode) {
    EnterMenus();
    for (GAME_MODES mode : {GAME_MODES::MULTIPLAYER, GAME_MODES::LEVEL, GAME_MODES::STUNTMODE}) {
        MConstants::CurrentGameMode = mode;
        // Several showings per mode, so the count has to hold each time the panel appears and not
        // just the first time.
        for (int showing = 0; showing < 6; ++showing) {
            menu.loading.root->SetActive(true);
            const bool race = mode == GAME_MODES::MULTIPLAYER;
            int general = 0;
            // Each visible hint adds one, so the sum catches two general hints at once as well as
            // none.
            for (engine::Text* hint : menu.loading.hints) general += Showing(hint->gameObject());
            EXPECT_EQ(Showing(menu.loading.raceHint), race);
            EXPECT_EQ(general, race ? 0 : 1);
            menu.loading.root->SetActive(false);
        }
    }
}

TEST_F(Popups, LoadingPanelShowsTheNativeAdvertOrThePlaceholder) {
    EnterMenus();
    // Entering the menus may already have made advert calls, and the list below is compared whole.
    Ads().calls.clear();
    MConstants::ISNATIVE_AD_LOADED = true;
    menu.loading.root->SetActive(true);
    EXPECT_FALSE(Showing(menu.loading.nativeAdPlaceholder));
    menu.loading.root->SetActive(false);
    EXPECT_EQ(Ads().calls, (std::vector<std::string>{"ShowHideNativeAd(true)", "ShowHideNativeAd(false)"}));

    MConstants::ISNATIVE_AD_LOADED = false;
    menu.loading.root->SetActive(true);
    EXPECT_TRUE(Showing(menu.loading.nativeAdPlaceholder));
}

}  // namespace
