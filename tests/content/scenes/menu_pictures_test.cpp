// The menus drawn for real (SDL's offscreen driver, real GL, the game's
// pictures): the main menu and the garage are not blank, their buttons show
// in the button colour where the layout puts them, with rounded corners, and
// the garage shows the selected vehicle on its stage. The two frames are also
// written as PNG files next to the test binary; with GAME_WRITE_DOCS=1 they
// also replace docs/main_menu.png and docs/garage.png, the screenshots the
// README shows.
#include "game_fixture.h"

#include "content/scenes/ui_palette.h"
#include "content/vehicles/vehicle_prefabs.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <cstdlib>
#include <set>

using namespace scenes_test;

namespace {

using engine::Color;

class MenuPicturesTest : public GameTest {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        GameTest::SetUp();
        engine::RenderOptions window;
        window.backend = engine::RenderBackendKind::OpenGL;
        window.vsync = false;
        BootIntoMenus(window);
        ASSERT_FALSE(systems.render->headless()) << "no GL context through the offscreen driver";
    }

    std::shared_ptr<engine::Texture2D> Frame(const std::string& pngName) {
        systems.render->CaptureScreenshot(std::string(SCREENSHOT_DIR) + "/" + pngName);
        if (const char* docs = std::getenv("GAME_WRITE_DOCS"); docs && std::string(docs) == "1")
            systems.render->CaptureScreenshot(std::string(DOCS_DIR) + "/" + pngName);
        engine->RunFrames(1);
        auto shot = systems.render->ReadScreen();
        EXPECT_NE(shot, nullptr);
        return shot;
    }

    // The pixel at a point of the canvas (units of the 1280x720 layout).
    static Color At(const engine::Texture2D& shot, engine::Vec2 canvasPoint, const engine::RectTransform& any) {
        engine::Vec2 p = any.canvas()->CanvasToScreen(canvasPoint);
        float sx = shot.width() / any.canvas()->screenSize().x, sy = shot.height() / any.canvas()->screenSize().y;
        return shot.GetPixel(int(std::lround(p.x * sx)), int(std::lround(p.y * sy)));
    }

    // A point of the button's face: in from its left edge at mid height,
    // clear of the rounded corners, the shaded lip along the bottom and the caption.
    static Color ButtonFace(const engine::Texture2D& shot, engine::Button* button) {
        auto& rect = *button->gameObject()->GetComponent<engine::RectTransform>();
        engine::UIRect r = rect.worldRect();
        return At(shot, {r.x + 8, r.y + r.height * 0.55f}, rect);
    }

    static bool Near(Color got, Color want, float tolerance = 0.08f) {
        return std::fabs(got.r - want.r) < tolerance && std::fabs(got.g - want.g) < tolerance &&
               std::fabs(got.b - want.b) < tolerance;
    }

    // Distinct colours on a coarse grid: a blank or single-colour frame has one or two.
    static size_t Variety(const engine::Texture2D& shot) {
        std::set<uint32_t> colours;
        for (int y = 0; y < shot.height(); y += 16)
            for (int x = 0; x < shot.width(); x += 16) {
                Color c = shot.GetPixel(x, y);
                colours.insert(uint32_t(c.r * 31) << 10 | uint32_t(c.g * 31) << 5 | uint32_t(c.b * 31));
            }
        return colours.size();
    }

    static bool HasBrightText(const engine::Texture2D& shot, engine::Text* label) {
        auto& rect = *label->gameObject()->GetComponent<engine::RectTransform>();
        engine::UIRect r = rect.worldRect();
        for (float y = r.y; y < r.y + r.height; y += 2)
            for (float x = r.x; x < r.x + r.width; x += 2) {
                Color c = At(shot, {x, y}, rect);
                if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) return true;
            }
        return false;
    }
};

TEST_F(MenuPicturesTest, MainMenuShowsItsButtonsAndTitle) {
    engine->RunFrames(3);
    auto shot = Frame("main_menu.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(Variety(*shot), 12u) << "the main menu looks blank";
    for (engine::Button* b : {menu.main.play, menu.main.settings, menu.main.freeGold, menu.main.exit}) {
        EXPECT_TRUE(Near(ButtonFace(*shot, b), scenes::palette::kButton)) << b->gameObject()->name;
        // The button's picture is rounded: its very corner is not the button's colour.
        auto& rect = *b->gameObject()->GetComponent<engine::RectTransform>();
        engine::UIRect r = rect.worldRect();
        EXPECT_FALSE(Near(At(*shot, {r.x + 1, r.y + r.height - 1}, rect), scenes::palette::kButton, 0.2f))
            << b->gameObject()->name << " has square corners";
    }
    auto* title = menu.main.root->FindChild("Title")->GetComponent<engine::Text>();
    EXPECT_TRUE(HasBrightText(*shot, title)) << "no title text";
    EXPECT_TRUE(HasBrightText(*shot, menu.main.play->gameObject()->FindChild("Caption")->GetComponent<engine::Text>()));
}

TEST_F(MenuPicturesTest, GarageShowsTheSelectedVehicleOnItsStage) {
    Tap(menu.main.play);
    engine->RunSeconds(1.6f);  // the vehicle drives onto the turntable
    auto shot = Frame("garage.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(Variety(*shot), 12u) << "the garage looks blank";
    for (engine::Button* b : {menu.garage.play, menu.garage.upgrade, menu.garage.next, menu.garage.back})
        EXPECT_TRUE(Near(ButtonFace(*shot, b), scenes::palette::kButton)) << b->gameObject()->name;

    // The starter car's red body where the camera sees it: the bonnet beside
    // its stripes, ahead of the windscreen (a point just under its skin; the
    // camera looks down onto it).
    engine::GameObject* model = menu.garage.models[0];
    ASSERT_TRUE(model->activeInHierarchy());
    ASSERT_NE(model->FindChild("Body"), nullptr);
    const content::VehicleDesign& starter = content::VehicleDesignOf(1);
    const engine::Vec3 bonnet{starter.track * 0.28f, 2 * starter.wheelRadius - 0.1f, starter.body.z / 2 - 0.5f};
    engine::Vec3 body = engine::Camera::main()->WorldToScreenPoint(model->transform.TransformPoint(bonnet));
    Color c = shot->GetPixel(int(body.x), int(body.y));
    EXPECT_TRUE(c.r > 0.3f && c.r > 2 * c.g && c.r > 2 * c.b)
        << "no red car body at the stage: " << c.r << " " << c.g << " " << c.b;
    // The owned starter car shows no lock.
    EXPECT_FALSE(menu.garage.carLock->activeInHierarchy());
}

}  // namespace
