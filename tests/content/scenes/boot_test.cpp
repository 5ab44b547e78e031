// The game's start as a player meets it: the splash card, the hand-over to the
// menus after 3 s, the first menu, and the run-wide objects that the menus
// find (and must not duplicate) on every later entry.
#include "game_fixture.h"

#include "platform/analytics/engine_analytics.h"
#include "services/ads/admob_ad_listener.h"
#include "services/ads/internet_check.h"
#include "services/ads/main_thread_dispatcher.h"
#include "services/analytics/platform_analytics_script.h"
#include "services/analytics/tavik_analysis_manager.h"
#include "services/promo/cross_promotion.h"
#include "services/promo/promo_controller.h"
#include "services/promo/promo_data_controller.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace scenes_test;

namespace {

// Walks the booted game through its first seconds and later scene changes, checking what is on
// screen and in the data folder. Each test starts with Boot, which stops on the splash after one
// frame, or BootIntoMenus, which goes on until the menu scene is up. That has to come first,
// because Nav() and Record() dereference singleton pointers. The fixture resets the static menu
// and advert flags beforehand, and Count tells a surviving singleton from one that gained a
// duplicate.
template <class T>
size_t Count() {
    return engine::FindObjectsOfType<T>(true).size();
}

TEST_F(GameTest, SplashHandsOverToTheMainMenuAfterThreeSeconds) {
    Boot();
    EXPECT_EQ(SceneName(), scenes::kSplashScene);
    // Boot has already stepped one frame, so the wait must stay a little short of 3 s to end
    // before the hand-over.
    engine->RunSeconds(2.9f);
    EXPECT_EQ(SceneName(), scenes::kSplashScene) << "the menus opened before the splash's 3 s";

    // The limit of 60 frames makes a late hand-over fail as well as an early one.
    ASSERT_TRUE(engine->RunUntil([this] { return SceneName() == scenes::kMenuScene; }, 60));
    engine->RunFrames(2);
    ASSERT_NE(MainMenuManager::Instance, nullptr);
    EXPECT_EQ(Nav().currentMenuName, MenuNames::MAIN_MENU);
    EXPECT_EQ(Nav().menusStack, std::vector<MenuNames>{MenuNames::MAIN_MENU});
    EXPECT_FALSE(Nav().isSubMenuVisible);
    // One comparison covers both directions: menu 0 must be active, and a later menu left active
    // fails too.
    for (size_t i = 0; i < Nav().menusList.size(); ++i)
        EXPECT_EQ(Nav().menusList[i]->activeInHierarchy(), i == 0) << "menu " << i;
    EXPECT_TRUE(menu.main.play->gameObject()->activeInHierarchy());

    // A new player's record was made from the default data file and saved.
    ASSERT_NE(PlayerDataController::Instance, nullptr);
    // Expected values come from the loaded defaults, so editing the data file does not break this
    // test.
    const content::DefaultData& defaults = options.defaultData;
    EXPECT_EQ(Record().PlayerGold, defaults.PlayerGold);
    EXPECT_EQ(menu.main.gold->text, std::to_string(defaults.PlayerGold));
    ASSERT_EQ(Record().CarsList.size(), defaults.vehicles.size());
    // Stops the test before index 1 is read from a shorter list.
    ASSERT_GE(Record().CarsList.size(), 2u);
    EXPECT_FALSE(Record().CarsList[0].isLocked);
    EXPECT_TRUE(Record().CarsList[1].isLocked);
    EXPECT_TRUE(std::filesystem::exists(dir.File("GameState.Gd")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("Promodata.Gd")));
    EXPECT_EQ(scenes::DescribeScreen(), "scene \"UIScene\": main menu, history of 1");
}

TEST_F(GameTest, OfflineStartTurnsNetworkAdvertsOffAtOnce) {
    BootIntoMenus();
    ASSERT_NE(InternetCheck::Instance, nullptr);
    // The availability flag is only worth reading once the probe has ended.
    ASSERT_TRUE(engine->RunUntil([] { return InternetCheck::Instance->probeFinished; }, 60));
    EXPECT_FALSE(InternetCheck::Instance->isInternetAvailable);
    EXPECT_EQ(systems.ads->initializeCount(), 0);
    EXPECT_TRUE(systems.ads->loadRequests().empty());

    // The probe's result went to analytics once, as "Net_False".
    std::ifstream in(dir.File("analytics_events.jsonl"));
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("Net_False"), std::string::npos) << log;
    // An unreadable file gives an empty string, which would pass this check alone; the search for
    // Net_False above catches that case.
    EXPECT_EQ(log.find("Net_True"), std::string::npos) << log;
}

TEST_F(GameTest, EnteringTheMenusAgainKeepsOneOfEachRunWideObject) {
    BootIntoMenus();
    PlayerDataController* store = PlayerDataController::Instance;
    AdsManager* policy = AdsManager::instance;
    ASSERT_NE(policy, nullptr);
    ASSERT_NE(AdmobAdListener::instance, nullptr);
    // A recognisable amount, changed in memory with no save requested here, to be looked for after
    // the reload.
    Record().PlayerGold = 777;

    // Into the garage and back to the menu scene, as the results screen does.
    Tap(menu.main.play);
    // Set before the load, because the new menu scene reads it to choose its opening menu.
    MainMenuManager::isGoToGrage = true;
    engine::SceneManager::LoadScene(scenes::kMenuScene);
    engine->RunFrames(3);

    // The same address shows that the object was not replaced; the counts below show that no
    // second one lives beside it.
    EXPECT_EQ(PlayerDataController::Instance, store);
    EXPECT_EQ(AdsManager::instance, policy);
    EXPECT_EQ(Count<PlayerDataController>(), 1u);
    EXPECT_EQ(Count<AdsManager>(), 1u);
    EXPECT_EQ(Count<AdmobAdListener>(), 1u);
    EXPECT_EQ(Count<InternetCheck>(), 1u);
    EXPECT_EQ(Count<MainThreadDispatcher>(), 1u);
    EXPECT_EQ(Count<PlatformAnalyticsScript>(), 1u);
    EXPECT_EQ(Count<TavikAnalysisManager>(), 1u);
    EXPECT_EQ(Count<PromoDataController>(), 1u);
    EXPECT_EQ(Count<PromoController>(), 1u);
    EXPECT_EQ(Count<MainMenuManager>(), 1u);

    // The new menus read the record kept in memory, and honoured the flag.
    EXPECT_EQ(menu.main.gold->text, "777");
    EXPECT_EQ(Nav().currentMenuName, MenuNames::VEHICLE_MENU);
    // The main menu lies beneath the garage in the history although the garage was opened
    // directly, so there is a menu to go back to.
    EXPECT_EQ(Nav().menusStack, (std::vector<MenuNames>{MenuNames::MAIN_MENU, MenuNames::VEHICLE_MENU}));
    // The flag is used up by one entry; left set, it would still be there for the next one.
    EXPECT_FALSE(MainMenuManager::isGoToGrage);
}

TEST_F(GameTest, OfflineAdvertPointShowsAHouseAdvertOverTheMenus) {
    BootIntoMenus();
    ASSERT_TRUE(engine->RunUntil([] { return InternetCheck::Instance->probeFinished; }, 60));
    AdsManager::instance->showChartBoostInterstial();
    engine->RunFrames(2);

    auto* popup = engine::FindObjectOfType<CrossPromotion>();
    ASSERT_NE(popup, nullptr) << "no house advert";
    bool listed = false;
    // Which game is picked is not fixed here, so the whole catalogue is searched; name and bundle
    // must match within the same entry.
    for (const AdsList& game : options.promotedGames.catalogue)
        listed |= popup->gameName->text == game.Name && popup->bundleID == game.BundleId;
    EXPECT_TRUE(listed) << popup->gameName->text;
    // It sits over the menus: a touch on the main menu's play button reaches the popup.
    auto* play = menu.main.play->gameObject()->GetComponent<engine::RectTransform>();
    // The button's centre is in canvas units and is converted to a screen point for the raycast.
    engine::Graphic* hit = systems.ui->RaycastAt(play->canvas()->CanvasToScreen(play->worldRect().center()));
    ASSERT_NE(hit, nullptr);
    // The graphic hit may be a child of the popup, so its parents are searched.
    EXPECT_EQ(hit->gameObject()->GetComponentInParent<CrossPromotion>(), popup);

    auto* install = popup->gameObject()->FindChild("Dim/Install")->GetComponent<engine::Button>();
    // Copied before the tap, since the popup is gone by the time the address is compared.
    const std::string bundleId = popup->bundleID;
    Tap(install);
    engine->RunFrames(1);
    // Comparing the whole list also proves that just one address was opened.
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + bundleId});
    EXPECT_EQ(engine::FindObjectOfType<CrossPromotion>(), nullptr) << "the popup stayed after install";
}

TEST_F(GameTest, GameplayScenesComeInThroughTheHook) {
    std::vector<std::string> registered;
    // Added before booting, because Boot registers the game's scenes.
    scenes::AddGameplaySceneRegistrar([&registered](const scenes::GameScenesOptions&) {
        for (const std::string& name : {MConstants::Env_1, MConstants::Env_2, MConstants::Env_3}) {
            engine::SceneManager::RegisterScene(name, [](engine::Scene& s) { s.CreateObject("Level"); });
            registered.push_back(name);
        }
    });
    BootIntoMenus();
    // Three names mean the hook ran once; a second run would make six.
    EXPECT_EQ(registered.size(), 3u);
    engine::SceneManager::LoadScene(MConstants::Env_2);
    engine->RunFrames(2);
    EXPECT_EQ(SceneName(), MConstants::Env_2);
    // The run-wide objects went along.
    EXPECT_NE(PlayerDataController::Instance, nullptr);
    EXPECT_NE(AdsManager::instance, nullptr);
    // With no menus in this scene, the description is the scene name alone, without a menu or
    // history part.
    EXPECT_EQ(scenes::DescribeScreen(), "scene \"" + MConstants::Env_2 + "\"");
}

}  // namespace
