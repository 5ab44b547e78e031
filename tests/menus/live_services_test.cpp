// The menus with the game's own advert policy and analytics forwarder in
// place of the stand-ins: the reward routes the screens bind, the no-video
// popup, and reports reaching the forwarder.
#include "menu_fixture.h"

#include "menus/level_ui_controller.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/platform_analytics_script.h"

#include <fstream>
#include <iterator>

using namespace menus_test;
using S = SubMenuNames;

namespace {

// The menu scene runs here with AdsManager and PlatformAnalyticsScript components where the
// fixture otherwise puts FakeAds and FakeAnalytics. A test calls EnterWithTheRealPolicy first,
// because that call creates the forwarder, registers the scene and loads it. Taps then drive the
// screens, admobRewardedAdCallBack stands for the end of a video, and results are read from the
// record, the save file and the analytics event file.
class LiveServices : public MenuTest {
protected:
    void EnterWithTheRealPolicy() {
        // SetUp pointed this at FakeAnalytics. Clearing it before the forwarder is created keeps
        // reports from landing in the recorder.
        MenuServices::analytics = nullptr;
        engine::CreateGameObject("Analytics")->AddComponent<PlatformAnalyticsScript>();
        setup.playerDataTemplate = StoreTemplate();
        engine::SceneManager::RegisterScene("UIScene", [this](engine::Scene& scene) {
            menu = MenuScene{};
            MenuSceneSetup live = setup;
            live.adsManagerTemplate = [] {
                auto ads = std::make_unique<engine::GameObject>("AdsManager");
                ads->AddComponent<AdsManager>();
                return ads;
            };
            scene.Add(BuildMenuNavigator(live, menu));
        });
        engine::SceneManager::LoadScene("UIScene");
        engine->RunFrames(2);
        ASSERT_NE(AdsManager::instance, nullptr);
    }
};

TEST_F(LiveServices, NoLoadedVideoOpensTheNoVideoPopup) {
    EnterWithTheRealPolicy();
    Tap(menu.main.play);
    // Plays the part of an unlock request left over from earlier. The free gold button has to
    // clear it, or a later completed video could be taken for a level unlock.
    AdsManager::isUnLockLevel = true;
    Tap(menu.garage.freeGold);
    EXPECT_FALSE(AdsManager::isUnLockLevel || AdsManager::isRevive || AdsManager::TryVehicle);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::NO_VIDEO_POPUP});
}

TEST_F(LiveServices, CompletedVideosReachTheScreensThatAskedForThem) {
    EnterWithTheRealPolicy();
    Tap(menu.main.play);
    Tap(menu.garage.play);
    Tap(menu.modes.modeButtons[1]);
    LevelUIController& level2 = *menu.levels.levels[1];
    Tap(level2.lockImage->GetComponent<engine::Button>());  // no video loaded: the plain lock
    Settle();
    Tap(menu.levelUnlock.ok);
    EXPECT_TRUE(AdsManager::isUnLockLevel);
    // No video plays; the result is passed in by hand. With the unlock flag set, it must raise the
    // last unlocked level to 2 and save it.
    AdsManager::instance->admobRewardedAdCallBack(true);
    EXPECT_EQ(Record().LastUnlockedLevel, 2);
    EXPECT_EQ(SavedRecord().LastUnlockedLevel, 2);

    Settle();
    Nav().BackToStartMenu();
    Tap(menu.main.freeGold);
    Settle();
    Tap(menu.freeGold.ok);
    AdsManager::instance->admobRewardedAdCallBack(true);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::CONGRATS_POPUP});

    // The reports went to the engine's analytics through the forwarder.
    std::ifstream events(dir.File("analytics_events.jsonl"));
    const std::string log{std::istreambuf_iterator<char>(events), std::istreambuf_iterator<char>()};
    for (const char* name : {"MainMenuPlay", "VehicleMenuPlay", "SelectMode", "FreeGold"})
        EXPECT_NE(log.find(name), std::string::npos) << name;
    // The log is searched as raw text, so this matches only the spelling without a space after the
    // colon.
    EXPECT_NE(log.find("\"position\":\"MainMenu\""), std::string::npos) << log;
}

}  // namespace
