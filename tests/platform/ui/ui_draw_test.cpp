// Drawing through the real renderer on SDL's offscreen driver: a filled image
// and a text label appear where the layout puts them, in the font's pixels;
// images naming the renderer's textures draw those textures' pixels, tinted,
// filled and nine-sliced, and an unknown name draws the plain rectangle.
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/render/texture_factory.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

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

// The renderer's textures handed to the UI the way the game hands them over.
void ConnectPictures(RenderSystem* render, UISystem* ui) {
    ui->SetTextureLookup([render](const std::string& name) {
        UISystem::Picture picture;
        if (TexturePtr texture = render->textures().Find(name)) {
            picture.texture = render->UiTextureId(name);
            picture.size = {float(texture->width()), float(texture->height())};
            picture.border = texture->sliceBorder;
        }
        return picture;
    });
}

// Four quarters: red bottom left, green bottom right, blue top left, white
// top right, so a picture drawn mirrored or upside down is caught.
TexturePtr Quarters() {
    auto t = std::make_shared<Texture2D>(16, 16, "quarters");
    t->filterMode = FilterMode::Point;
    t->wrapMode = WrapMode::Clamp;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t->SetPixel(x, y, y < 8 ? (x < 8 ? Color::red() : Color::green()) : (x < 8 ? Color::blue() : Color::white()));
    return t;
}

// A 16-pixel picture with a 4-pixel red frame round a white middle, to be nine-sliced.
TexturePtr Framed() {
    auto t = std::make_shared<Texture2D>(16, 16, "framed");
    t->filterMode = FilterMode::Point;
    t->wrapMode = WrapMode::Clamp;
    t->sliceBorder = 4;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t->SetPixel(x, y, (x < 4 || y < 4 || x >= 12 || y >= 12) ? Color::red() : Color::white());
    return t;
}

class UIPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine.AddSystem(std::make_unique<InputSystem>());
        ui = engine.AddSystem(std::make_unique<UISystem>());
        RenderOptions options;
        options.backend = RenderBackendKind::OpenGL;
        options.vsync = false;
        render = engine.AddSystem(std::make_unique<RenderSystem>(options));
        if (render->headless()) GTEST_SKIP() << "no GL context on this machine";
        render->AddOverlay([ui = ui] { ui->Draw(); });
        ConnectPictures(render, ui);
        render->textures().Register("test/quarters", Quarters());
        render->textures().Register("test/framed", Framed());

        root = CreateGameObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* back = root->CreateChild("back");
        back->AddComponent<RectTransform>()->Stretch();
        back->AddComponent<Image>()->color = Color::black();
    }

    // An image `size` big with its bottom left corner at `corner` (canvas units = pixels).
    Image* Picture(const std::string& sprite, Vec2 corner, Vec2 size, Color colour = Color::white()) {
        GameObject* o = root->CreateChild(sprite);
        auto* rect = o->AddComponent<RectTransform>();
        rect->AnchorAt({0, 0});
        rect->pivot = {0, 0};
        rect->anchoredPosition = corner;
        rect->sizeDelta = size;
        auto* image = o->AddComponent<Image>();
        image->sprite = sprite;
        image->color = colour;
        return image;
    }

    std::shared_ptr<Texture2D> Draw() {
        engine.RunFrames(2);
        return render->ReadScreen();
    }

    static bool Near(Color got, Color want) {
        return std::fabs(got.r - want.r) < 0.04f && std::fabs(got.g - want.g) < 0.04f && std::fabs(got.b - want.b) < 0.04f;
    }
    static std::string Describe(Color c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }

    Engine engine;
    UISystem* ui = nullptr;
    RenderSystem* render = nullptr;
    GameObject* root = nullptr;
};

TEST_F(UIPictureTest, ImagesDrawTheirPictureTintedByTheirColour) {
    Picture("test/quarters", {100, 100}, {200, 200});
    Picture("test/quarters", {400, 100}, {200, 200}, {0.5f, 1, 0.25f, 1});
    auto shot = Draw();
    ASSERT_NE(shot, nullptr);
    const struct {
        Vec2 at;  // screen pixel, y up
        Color want;
    } cases[] = {
        {{150, 150}, Color::red()},   {{250, 150}, Color::green()},
        {{150, 250}, Color::blue()},  {{250, 250}, Color::white()},
        // The tinted copy: each quarter multiplied by (0.5, 1, 0.25).
        {{450, 150}, {0.5f, 0, 0, 1}}, {{550, 150}, {0, 1, 0, 1}},
        {{450, 250}, {0, 0, 0.25f, 1}}, {{550, 250}, {0.5f, 1, 0.25f, 1}},
        // Outside both pictures: the backdrop.
        {{350, 200}, Color::black()},
    };
    for (const auto& c : cases) {
        Color got = shot->GetPixel(int(c.at.x), int(c.at.y));
        EXPECT_TRUE(Near(got, c.want)) << "at " << c.at.x << "," << c.at.y << ": " << Describe(got);
    }
}

TEST_F(UIPictureTest, FilledPicturesShowOnlyTheirFraction) {
    const struct {
        Image::FillMethod method;
        int origin;
        Vec2 shown, hidden;  // points of the 200x200 picture at (100, 100)
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, {140, 150}, {240, 150}},
        {Image::FillMethod::Horizontal, Image::Right, {260, 150}, {160, 150}},
        {Image::FillMethod::Vertical, Image::Bottom, {150, 140}, {150, 240}},
        {Image::FillMethod::Vertical, Image::Top, {150, 260}, {150, 160}},
    };
    Image* image = Picture("test/quarters", {100, 100}, {200, 200});
    image->type = Image::Type::Filled;
    image->fillAmount = 0.25f;
    for (const auto& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        auto shot = Draw();
        ASSERT_NE(shot, nullptr);
        // The shown part keeps the picture's own pixels there (not the whole
        // picture squeezed into the fraction).
        Color want = c.shown.y < 200 ? (c.shown.x < 200 ? Color::red() : Color::green())
                                     : (c.shown.x < 200 ? Color::blue() : Color::white());
        Color shown = shot->GetPixel(int(c.shown.x), int(c.shown.y));
        Color hidden = shot->GetPixel(int(c.hidden.x), int(c.hidden.y));
        EXPECT_TRUE(Near(shown, want)) << int(c.method) << "/" << c.origin << " shown " << Describe(shown);
        EXPECT_TRUE(Near(hidden, Color::black())) << int(c.method) << "/" << c.origin << " hidden " << Describe(hidden);
    }
}

TEST_F(UIPictureTest, SlicedPicturesKeepTheirBorderOnAnySize) {
    Picture("test/framed", {100, 100}, {400, 100});
    auto shot = Draw();
    ASSERT_NE(shot, nullptr);
    // 4 canvas units of frame at every edge; stretched it would be 100 wide.
    EXPECT_TRUE(Near(shot->GetPixel(102, 150), Color::red()));
    EXPECT_TRUE(Near(shot->GetPixel(110, 150), Color::white()));
    EXPECT_TRUE(Near(shot->GetPixel(300, 102), Color::red()));
    EXPECT_TRUE(Near(shot->GetPixel(300, 110), Color::white()));
    EXPECT_TRUE(Near(shot->GetPixel(490, 150), Color::white()));
    EXPECT_TRUE(Near(shot->GetPixel(497, 150), Color::red()));
}

TEST_F(UIPictureTest, AnUnknownPictureDrawsThePlainRectangleAndIsReportedOnce) {
    test_support::LogCapture log;
    Picture("test/nobody_made_this", {100, 100}, {200, 200}, {0, 0.5f, 1, 1});
    Picture("test/quarters", {400, 100}, {200, 200});
    auto shot = Draw();
    ASSERT_NE(shot, nullptr);
    engine.RunFrames(3);
    EXPECT_TRUE(Near(shot->GetPixel(150, 150), {0, 0.5f, 1, 1}));
    EXPECT_TRUE(Near(shot->GetPixel(250, 250), {0, 0.5f, 1, 1}));
    EXPECT_TRUE(Near(shot->GetPixel(450, 150), Color::red()));
    EXPECT_EQ(log.CountContaining("test/nobody_made_this"), 1);
    EXPECT_EQ(log.CountContaining("test/quarters"), 0);
}

}  // namespace
