// Drawing through the real renderer on SDL's offscreen driver: a filled image
// and a text label appear where the layout puts them, in the font's pixels.
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

TEST(UIDraw, ImagesAndLabelsAreDrawnWhereTheLayoutPutsThem) {
    // Real GL pixels without an X server, unless the runner chose a driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    engine.AddSystem(std::make_unique<InputSystem>());  // owns SDL's event queue
    RenderOptions options;
    options.backend = RenderBackendKind::OpenGL;
    options.vsync = false;
    auto* ui = engine.AddSystem(std::make_unique<UISystem>());
    auto* render = engine.AddSystem(std::make_unique<RenderSystem>(options));
    if (render->headless()) GTEST_SKIP() << "no GL context on this machine";
    render->settings.ambientLight = Color::black();
    render->AddOverlay([ui] { ui->Draw(); });

    GameObject* root = CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // Full-screen black backdrop, a red bar filled to 50 % from the left, and a white label.
    GameObject* back = root->CreateChild("back");
    back->AddComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>()->color = Color::black();
    GameObject* bar = root->CreateChild("bar");
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->AnchorAt({0, 0});
    barRect->pivot = {0, 0};
    barRect->anchoredPosition = {100, 100};
    barRect->sizeDelta = {400, 100};
    auto* barImage = bar->AddComponent<Image>();
    barImage->color = Color::red();
    barImage->type = Image::Type::Filled;
    barImage->fillAmount = 0.5f;
    GameObject* label = root->CreateChild("label");
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->AnchorAt({0, 0});
    labelRect->pivot = {0, 0};
    labelRect->anchoredPosition = {700, 400};
    labelRect->sizeDelta = {400, 120};
    auto* text = label->AddComponent<Text>();
    text->text = "STUNT";
    text->fontSize = 96;
    text->color = Color::white();

    engine.RunFrames(3);
    EXPECT_TRUE(ui->fontLoaded());
    EXPECT_EQ(ui->lastDrawnWidgets(), 3);
    auto screen = render->ReadScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->width(), 1280);
    auto isRed = [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
    auto isBlack = [](Color c) { return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f; };
    EXPECT_TRUE(isRed(screen->GetPixel(150, 150)));
    EXPECT_TRUE(isRed(screen->GetPixel(290, 190)));
    EXPECT_TRUE(isBlack(screen->GetPixel(320, 150)));  // past the 50 % fill
    EXPECT_TRUE(isBlack(screen->GetPixel(90, 150)));
    // The label: some white pixels inside its box, none outside it.
    int white = 0;
    for (int y = 400; y < 520; ++y)
        for (int x = 700; x < 1100; ++x) {
            Color c = screen->GetPixel(x, y);
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++white;
        }
    EXPECT_GT(white, 1000);
    EXPECT_TRUE(isBlack(screen->GetPixel(650, 460)));

    // Hiding the bar's image leaves the backdrop there.
    barImage->SetEnabled(false);
    engine.RunFrames(2);
    screen = render->ReadScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(isBlack(screen->GetPixel(150, 150)));
}

}  // namespace
