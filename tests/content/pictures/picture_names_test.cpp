// Every picture name the game's screens use has a picture: the splash, the
// menus with their popups and the house advert, the advert overlay, and a
// run's HUD, driving controls, countdown, results, revive and pause screens,
// all built headless the way the game builds them. The names screens swap in
// later (earned stars, the chosen steering, the promoted games' pictures)
// are taken from the lists they are swapped from. The driving controls show
// what they do with pictures and captions that leave every touch to the button.
#include "tests/content/scenes/game_fixture.h"

#include "content/gameplay/gameplay_registry.h"
#include "content/pictures/game_pictures.h"
#include "content/scenes/ad_overlay_screen.h"
#include "content/scenes/promo_content.h"
#include "menus/level_ui_controller.h"
#include "menus/setting_menu_manger.h"
#include "platform/ui/image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "vehicle/drive_buttons.h"
#include "services/promo/promo_click_controller.h"
#include "services/promo/promo_controller.h"

#include <set>

using namespace scenes_test;

namespace {

class PictureNamesTest : public GameTest {
protected:
    void Collect(engine::GameObject& root) {
        for (engine::Image* image : root.GetComponentsInChildren<engine::Image>(true)) Add(image->sprite);
    }
    void CollectScene() {
        for (engine::Image* image : engine::FindObjectsOfType<engine::Image>(true)) Add(image->sprite);
    }
    void Add(const std::string& sprite) {
        if (!sprite.empty()) names.insert(sprite);
    }
    void Add(const std::vector<std::string>& sprites) {
        for (const std::string& s : sprites) Add(s);
    }

    // From the menus into LEVEL 1's run, as the game goes there.
    void OpenRun() {
        MConstants::CurrentGameMode = GAME_MODES::LEVEL;
        MConstants::CurrentLevelNumber = 1;
        engine::SceneManager::LoadScene(MConstants::Env_1);
        ASSERT_TRUE(engine->RunUntil([this] { return SceneName() == MConstants::Env_1; }, 60));
        engine->RunFrames(2);
        ASSERT_NE(run.driveButtons, nullptr) << "the run was not built";
    }

    void SetUp() override {
        GameTest::SetUp();
        gameplay::GameplayOptions gameplayOptions;
        gameplayOptions.out = &run;
        gameplay::AddGameplayScenesToGame(gameplayOptions);
    }

    gameplay::GameplayScene run;
    std::set<std::string> names;
};

TEST_F(PictureNamesTest, EveryPictureTheScreensNameHasBeenMade) {
    Boot();
    CollectScene();  // the splash
    ASSERT_TRUE(engine->RunUntil([this] { return SceneName() == scenes::kMenuScene; }, 5 * 60));
    engine->RunFrames(2);
    CollectScene();
    for (LevelUIController* level : engine::FindObjectsOfType<LevelUIController>(true)) Add(level->starsSpriteList);
    for (SettingMenuManger* settings : engine::FindObjectsOfType<SettingMenuManger>(true)) {
        Add(settings->TiltSprite);
        Add(settings->SteeringSprite);
        Add(settings->buttonsSprite);
    }
    Add(Nav().promoSpriteList);
    for (PromoClickController* link : engine::FindObjectsOfType<PromoClickController>(true)) Add(link->promoSpriteList);
    for (PromoController* catalogue : engine::FindObjectsOfType<PromoController>(true))
        for (const AdsList& game : catalogue->adsList) {
            Add(game.Icon);
            Add(game.RectangleIcon);
        }
    Collect(*scenes::HouseAdvertPopup()());
    Collect(*scenes::BuildAdOverlay());

    OpenRun();
    CollectScene();

    // The screens were really collected: a menu button, a level star, a
    // driving control, the results' star and a promoted game are among them.
    for (const char* expected : {"ui/button", "ui/star_earned", "hud/gas", "star", "promo/link_1"})
        EXPECT_TRUE(names.count(expected)) << expected << " is not among the names the screens use";
    for (const std::string& name : names) EXPECT_NE(pictures::MakePicture(name), nullptr) << "no picture named " << name;
}

TEST_F(PictureNamesTest, DrivingControlsShowWhatTheyDoAndKeepTheirTouches) {
    BootIntoMenus();
    OpenRun();
    DriveButtons& db = *run.driveButtons;
    // The controls come once the run has started.
    ASSERT_TRUE(engine->RunUntil([&db] { return db.gasButton->gameObject()->activeInHierarchy(); }, 60 * 30));
    engine::Button* reset = run.resetButton->GetComponent<engine::Button>();
    const struct {
        engine::Button* button;
        const char* icon;     // null: no icon
        const char* caption;  // null: no caption
    } controls[] = {
        {db.leftButton, "hud/steer_left", nullptr}, {db.rightButton, "hud/steer_right", nullptr},
        {db.gasButton, "hud/gas", "GAS"},           {db.brakeButton, "hud/brake", "BRAKE"},
        {db.NOSButton, nullptr, "NOS"},             {db.handbrakeButton, nullptr, "HAND\nBRAKE"},
        {reset, "hud/reset", nullptr},
    };
    for (const auto& c : controls) {
        ASSERT_NE(c.button, nullptr);
        engine::GameObject* object = c.button->gameObject();
        const std::string name = object->name;
        std::vector<engine::GameObject*> marks;
        engine::GameObject* icon = object->FindChild("Icon");
        engine::GameObject* caption = object->FindChild("Caption");
        if (c.icon) {
            ASSERT_NE(icon, nullptr) << name << " has no icon";
            EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, c.icon) << name;
            marks.push_back(icon);
        }
        if (c.caption) {
            ASSERT_NE(caption, nullptr) << name << " has no caption";
            EXPECT_EQ(caption->GetComponent<engine::Text>()->text, c.caption) << name;
            marks.push_back(caption);
        }
        // A touch on the icon or the caption presses the button itself.
        if (!object->activeInHierarchy()) continue;  // not offered in this run
        for (engine::GameObject* mark : marks) {
            const engine::RectTransform& rect = *mark->GetComponent<engine::RectTransform>();
            const engine::Vec2 at = rect.canvas()->CanvasToScreen(rect.worldRect().center());
            systems.input->InjectTouchDown(0, at);
            engine->RunFrames(1);
            EXPECT_TRUE(c.button->isPressed()) << "a touch on " << name << "'s " << mark->name << " does not press it";
            EXPECT_EQ(systems.ui->PressedBy(0), c.button) << name << "'s " << mark->name;
            systems.input->InjectTouchUp(0, at);
            engine->RunFrames(1);
        }
    }
    // The reset button's first child is still the highlight the vehicle manager shows after a fall.
    EXPECT_EQ(run.resetButton->GetChild(0)->name, "Highlight");
}

}  // namespace
