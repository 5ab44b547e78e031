// The network's full-screen advert as the player sees it: a rewarded video
// asked for from the main menu covers the menus, counts down, and can be
// closed. Closed early it pays nothing; left to run out it pays.
#include "game_fixture.h"

#include "content/scenes/ad_overlay_screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/ads/admob_ad_listener.h"
#include "tests/platform/io/http/local_http_server.h"

#include <optional>

using namespace scenes_test;

namespace {

class AdOverlayTest : public GameTest {
protected:
    LocalHttpServer server{200};
    scenes::AdOverlayScreen* overlay = nullptr;

    // Online through a loopback probe, with a network that fills at once and
    // shows a rewarded video for 3 s.
    void BootOnline() {
        options.offline = false;
        options.adServices.probeAddress = server.url("/generate_204");
        options.adServices.networkSettingsText =
            R"({"adapters": {"GoogleMobileAdsMediation": "ready"}, "initDelaySeconds": 0.01,
                "loadDelaySeconds": 0.01, "showSeconds": 3, "rewarded": "watchedToEnd"})";
        BootIntoMenus();
        overlay = engine::FindObjectOfType<scenes::AdOverlayScreen>(true);
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(StepUntil([] { return AdmobAdListener::instance->isAdmobRewardedAdLoaded; }))
            << "no rewarded video loaded";
    }

    // Main menu → FREE GOLD → watch: the rewarded video opens.
    void AskForFreeGold() {
        Tap(menu.main.freeGold);
        engine->RunSeconds(0.6f);
        ASSERT_TRUE(PopupShown(SubMenuNames::FREE_GOLD_POPUP));
        Tap(menu.freeGold.ok);
        ASSERT_TRUE(StepUntil([this] { return overlay->panel->activeInHierarchy(); })) << "no advert on screen";
    }

    std::optional<engine::Vec2> ScreenCentre(engine::Button* button) {
        auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
        return rect->canvas()->CanvasToScreen(rect->worldRect().center());
    }
};

TEST_F(AdOverlayTest, ClosingARewardedVideoEarlyPaysNothing) {
    BootOnline();
    const int gold = Record().PlayerGold;
    AskForFreeGold();

    EXPECT_EQ(overlay->kind->text, "REWARDED VIDEO");
    EXPECT_EQ(overlay->countdown->text, "Reward in 3 s");
    EXPECT_EQ(scenes::DescribeScreen().find("under a full-screen advert") != std::string::npos, true);
    // The advert covers the menus: a touch on the menu's play button lands on it.
    engine::Graphic* hit = systems.ui->RaycastAt(*ScreenCentre(menu.main.play));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject()->GetComponentInParent<scenes::AdOverlayScreen>(), overlay);

    StepRealSeconds(1.2);
    EXPECT_EQ(overlay->countdown->text, "Reward in 2 s");
    EXPECT_EQ(systems.ui->RaycastAt(*ScreenCentre(overlay->close))->gameObject(), overlay->close->gameObject());
    Tap(overlay->close);

    ASSERT_TRUE(StepUntil([this] { return !overlay->panel->activeSelf(); })) << "the advert did not close";
    StepRealSeconds(1.5);  // longer than the video had left: nothing more arrives
    EXPECT_FALSE(PopupShown(SubMenuNames::CONGRATS_POPUP));
    EXPECT_FALSE(AdConstants::sawCompleteRewardedAd);
    EXPECT_EQ(Record().PlayerGold, gold);
    // A new video is loading already for the next request.
    EXPECT_EQ(systems.ads->LoadRequestCount(engine::ads::AdFormat::Rewarded), 2);
}

TEST_F(AdOverlayTest, ARewardedVideoWatchedToTheEndPays) {
    BootOnline();
    AskForFreeGold();
    ASSERT_TRUE(StepUntil([this] { return !overlay->panel->activeSelf(); }, 5)) << "the advert never ended";
    ASSERT_TRUE(StepUntil([this] { return PopupShown(SubMenuNames::CONGRATS_POPUP); }, 3));
    EXPECT_EQ(menu.main.play->gameObject()->activeInHierarchy(), true);
}

}  // namespace
