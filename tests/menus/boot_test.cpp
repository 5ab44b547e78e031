// Boot and the back-key behaviours outside the navigator: the splash hands
// over to the menu scene after 3 s, the test-scene menu, OnBack and the
// gameplay scenes' BackController.
#include "menu_fixture.h"

#include "menus/back_controller.h"
#include "menus/boot/menu_manager.h"
#include "menus/boot/splash.h"
#include "menus/on_back.h"

using namespace menus_test;

namespace {

// Follows scene changes and quit requests through a running engine. Scenes are registered by name,
// a component is placed in one, and the test then runs time or presses back and reads the active
// scene's name or the quit flag. RegisterNamed gives empty scenes, enough where only the loaded
// scene's name matters. Each target is registered before the step that loads it.
class Boot : public MenuTest {
protected:
    void RegisterNamed(const std::string& name) {
        engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
    }
};

TEST_F(Boot, SplashLoadsTheMenusInTheBackgroundAfterThreeSeconds) {
    engine::SceneManager::RegisterScene("Splash", [](engine::Scene& s) { s.CreateObject("Splash")->AddComponent<Splash>(); });
    setup.playerDataTemplate = StoreTemplate();
    // This builder fills the menu's pointers, so they are read only after the wait for UIScene
    // below.
    engine::SceneManager::RegisterScene("UIScene", [this](engine::Scene& scene) {
        scene.Add(BuildMenuNavigator(setup, menu));
    });
    engine::SceneManager::LoadScene("Splash");
    engine->RunSeconds(2.9f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
    // A background load ends at no exact moment after the 3 s, so this polls with a limit.
    EXPECT_TRUE(engine->RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "UIScene"; }, 30));
    // The record exists before the first menu is shown.
    ASSERT_NE(PlayerDataController::Instance, nullptr);
    EXPECT_TRUE(Showing(menu.main.root));
    EXPECT_EQ(menu.main.gold->text, "1000");
}

TEST_F(Boot, TestSceneMenuQuitsOnBackAndLoadsTheTracks) {
    RegisterNamed("Race_Track_01");
    RegisterNamed("Race_Track_02-2");
    auto* manager = engine::CreateGameObject("Menu")->AddComponent<MenuManager>();
    manager->playCarScene();
    // One frame lets the requested load take place before the name is read.
    engine->RunFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Race_Track_01");
    manager = engine::CreateGameObject("Menu")->AddComponent<MenuManager>();
    manager->playBikeScene();
    engine->RunFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Race_Track_02-2");

    engine::CreateGameObject("Menu")->AddComponent<MenuManager>();
    // Ties the quit request to the key press and not to the scene loads above.
    EXPECT_FALSE(engine::Application::isQuitRequested());
    PressBack();
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(Boot, OnBackHidesItsBackObjectAndQuitsOnBack) {
    auto screen = std::make_unique<engine::GameObject>("Screen");
    engine::GameObject* back = screen->CreateChild("Back");
    screen->AddComponent<OnBack>()->back = back;
    engine::Instantiate(std::move(screen));
    // No frame has run yet, so the object must be hidden during instantiation.
    EXPECT_FALSE(back->activeSelf());
    engine->RunFrames(2);
    EXPECT_FALSE(engine::Application::isQuitRequested());
    PressBack();
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(Boot, GameplayBackKeyReturnsToTheMenusAtOnce) {
    RegisterNamed("UIScene");
    engine::CreateGameObject("Back")->AddComponent<BackController>();
    engine->RunFrames(3);
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "UIScene");
    PressBack();
    // The test runs no further frames after the key press, so a delayed return would fail here.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "UIScene");
}

}  // namespace
