// Real pixels through SDL's offscreen driver: a lit box on a floor under a
// gradient sky, checked where the sky, the box and the box's shadow must be;
// quality 2 against 4; shared texture swaps; the UI overlay; screenshots.
// Skipped, with the reason, where no GL context can be made.
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sky.h"
#include "platform/render/texture_factory.h"
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <imgui.h>

#include <cmath>
#include <filesystem>

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::Vec3;

constexpr int kWidth = 320, kHeight = 180;

float ColourDistance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

class GlRenderTest : public ::testing::TestWithParam<engine::RenderBackendKind> {
protected:
    void SetUp() override {
        engine::RenderOptions o;
        o.backend = GetParam();
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.qualityLevel = 2;
        render = engine_.AddSystem(std::make_unique<engine::RenderSystem>(o));
        if (render->headless())
            GTEST_SKIP() << "no GL context could be made (set SDL_VIDEODRIVER=offscreen or run with a display)";
        BuildScene();
    }

    void BuildScene() {
        sky = Material::GradientSky({0.10f, 0.30f, 0.90f}, {0.80f, 0.85f, 0.90f}, {0.4f, 0.4f, 0.4f}, 1.5f);
        render->settings.skybox = sky;
        render->settings.ambientLight = {0.3f, 0.3f, 0.3f, 1};

        auto* camObj = engine::CreateGameObject("Camera");
        camObj->tag = "MainCamera";
        camObj->transform.SetPosition({0, 4, -10});
        camObj->transform.LookAt(Vec3{0, 1, 0});
        cam = camObj->AddComponent<engine::Camera>();

        auto* sunObj = engine::CreateGameObject("Sun");
        sunObj->transform.SetEulerAngles({50, 60, 0});
        sun = sunObj->AddComponent<engine::Light>();
        sun->intensity = 0.9f;
        sun->shadowStrength = 0.8f;

        floorMat = std::make_shared<Material>(Shader::Find("Standard"), "floor");
        floorMat->color = {0.6f, 0.6f, 0.6f, 1};
        auto* floor = engine::CreateGameObject("Floor");
        floor->transform.SetPosition({0, -0.1f, 0});
        engine::AddMeshRenderer(*floor, engine::MeshBuilder::Box({60, 0.2f, 60}), floorMat);

        boxMat = std::make_shared<Material>(Shader::Find("Standard"), "box");
        boxMat->color = {0.9f, 0.1f, 0.1f, 1};
        auto* box = engine::CreateGameObject("Box");
        box->transform.SetPosition({0, 1, 0});
        engine::AddMeshRenderer(*box, engine::MeshBuilder::Box({2, 2, 2}), boxMat);
    }

    std::shared_ptr<engine::Texture2D> Draw() {
        engine_.RunFrames(1);
        auto shot = render->ReadScreen();
        EXPECT_NE(shot, nullptr);
        return shot;
    }

    // Pixel (x, y) from the bottom left of the drawable.
    static Color At(const engine::Texture2D& t, Vec3 screen) {
        return t.GetPixel(int(std::lround(screen.x)), int(std::lround(screen.y)));
    }

    // The world direction of the view ray through a drawable pixel.
    Vec3 RayThrough(float px, float py) const {
        float tanHalf = std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
        float nx = (px + 0.5f) / kWidth * 2 - 1, ny = (py + 0.5f) / kHeight * 2 - 1;
        Vec3 local{nx * tanHalf * cam->aspect(), ny * tanHalf, 1};
        return cam->transform().rotation() * local;
    }

    // A floor point in the box's shadow: from just inside the box's top
    // right back corner along the light down to the floor.
    Vec3 ShadowedFloorPoint() const {
        Vec3 dir = sun->transform().forward();
        Vec3 c{0.7f, 1.8f, 0.7f};
        return c + dir * (c.y / -dir.y);
    }

    Color LitColour(Color albedo, Vec3 normal, float sunShare) const {
        float ndl = std::max(0.0f, Vec3::Dot(normal, -sun->transform().forward()));
        float k = 0.3f + sun->intensity * ndl * sunShare;
        return {albedo.r * k, albedo.g * k, albedo.b * k, 1};
    }

    engine::Engine engine_;
    engine::RenderSystem* render = nullptr;
    engine::Camera* cam = nullptr;
    engine::Light* sun = nullptr;
    engine::MaterialPtr sky, floorMat, boxMat;
};

TEST_P(GlRenderTest, SkyBoxAndFloorAppearWhereTheyShould) {
    auto shot = Draw();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), kWidth);
    ASSERT_EQ(shot->height(), kHeight);

    // Not blank: the picture has many different colours.
    std::vector<uint32_t> seen;
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7) {
            const uint8_t* p = &shot->pixels()[size_t(y * kWidth + x) * 4];
            uint32_t c = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    EXPECT_GT(seen.size(), 20u);

    // The top row is sky, coloured as the gradient says for that view direction.
    for (int x : {10, kWidth / 2, kWidth - 10}) {
        Color want = engine::SkyColor(*sky, RayThrough(float(x), float(kHeight - 1)));
        Color got = shot->GetPixel(x, kHeight - 1);
        EXPECT_LT(ColourDistance(got, want), 0.03f) << "x " << x;
        EXPECT_GT(got.b, got.r);  // blue above
    }

    // The box's front face, lit by the sun from the camera's side.
    Vec3 front = cam->WorldToScreenPoint({0, 1, -1});
    Color want = LitColour(boxMat->color, {0, 0, -1}, 1);
    EXPECT_LT(ColourDistance(At(*shot, front), want), 0.03f);
    // Its top is lit more steeply than its front.
    Vec3 top = cam->WorldToScreenPoint({0, 2, 0});
    EXPECT_LT(ColourDistance(At(*shot, top), LitColour(boxMat->color, {0, 1, 0}, 1)), 0.03f);

    // The floor in front of the box is the floor's lit grey.
    Vec3 floorPt = cam->WorldToScreenPoint({-3, 0, -3});
    EXPECT_LT(ColourDistance(At(*shot, floorPt), LitColour(floorMat->color, {0, 1, 0}, 1)), 0.03f);
}

TEST_P(GlRenderTest, TheDefaultAndHighQualityCastTheSunsShadowAndLowQualityDoesNot) {
    Vec3 shadowPt = ShadowedFloorPoint();
    Vec3 screen = cam->WorldToScreenPoint(shadowPt);
    // The chosen point must be on screen and beside the box, not behind it.
    ASSERT_GT(screen.x, 5);
    ASSERT_LT(screen.x, kWidth - 5);
    ASSERT_GT(screen.y, 5);
    float boxRight = 0;
    for (int i = 0; i < 8; ++i)
        boxRight = std::max(boxRight, cam->WorldToScreenPoint({i & 1 ? 1.f : -1.f, i & 2 ? 2.f : 0.f,
                                                               i & 4 ? 1.f : -1.f}).x);
    ASSERT_GT(screen.x, boxRight + 3) << "the shadow point is hidden by the box";

    render->SetQualityLevel(1);
    auto low = Draw();
    render->SetQualityLevel(2);
    auto normal = Draw();
    render->SetQualityLevel(4);
    auto high = Draw();
    ASSERT_NE(low, nullptr);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(high, nullptr);

    Color lit = LitColour(floorMat->color, {0, 1, 0}, 1);
    Color shaded = LitColour(floorMat->color, {0, 1, 0}, 1 - sun->shadowStrength);
    EXPECT_LT(ColourDistance(At(*low, screen), lit), 0.03f);
    EXPECT_LT(ColourDistance(At(*normal, screen), shaded), 0.04f);
    EXPECT_LT(ColourDistance(At(*high, screen), shaded), 0.04f);
    // Far from the box the floor looks the same at every level.
    Vec3 open = cam->WorldToScreenPoint({-4, 0, -2});
    EXPECT_LT(ColourDistance(At(*low, open), At(*high, open)), 0.02f);
    EXPECT_LT(ColourDistance(At(*normal, open), At(*high, open)), 0.02f);

    // The levels differ visibly: shadow plus smoothed, full-resolution edges.
    int differing = 0;
    for (size_t i = 0; i < normal->pixels().size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(normal->pixels()[i + c]) - int(high->pixels()[i + c])) > 8) {
                ++differing;
                break;
            }
    EXPECT_GT(differing, kWidth * kHeight / 400);
}

// Where nothing is scaled or resolved, a moving picture is drawn into the
// window itself: no window-sized copy at all. The scaled and multisampled
// levels pay for their copies; the picture read back is the one shown.
TEST_P(GlRenderTest, AnUnscaledMovingPictureGoesStraightIntoTheWindow) {
    struct Case {
        int quality;
        bool straight;
        int copies;  // scaled into the frame target and shown; resolved too with samples
    };
    const Case cases[] = {{2, true, 0}, {0, false, 2}, {1, false, 2}, {4, false, 2}};
    auto* box = engine::FindByName("Box");
    for (const Case& c : cases) {
        render->SetQualityLevel(c.quality);
        for (int frame = 0; frame < 3; ++frame) {
            box->transform.SetPosition({float(frame) * 0.5f, 1, 0});  // moves: never a kept picture
            auto shot = Draw();
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(render->stats().drawnToWindow, c.straight) << "quality " << c.quality;
            EXPECT_EQ(render->stats().fullFrameCopies, c.copies) << "quality " << c.quality;
            EXPECT_FALSE(render->stats().sceneReused);
            // The red box is read where it was drawn, whichever way the frame went.
            Vec3 face = cam->WorldToScreenPoint({float(frame) * 0.5f, 1, -1});
            Color got = At(*shot, face);
            EXPECT_GT(got.r, 2 * got.g) << "quality " << c.quality << " frame " << frame;
        }
    }
}

// The sun's shadow map covers the stretch of view nearest the camera; what
// stands beyond it is drawn, but not into the map, and the near box's
// shadow is unchanged.
TEST_P(GlRenderTest, OnlyCastersInTheSunsReachAreDrawnIntoTheShadowMap) {
    const Vec3 shadowPt = cam->WorldToScreenPoint(ShadowedFloorPoint());
    auto before = Draw();
    ASSERT_NE(before, nullptr);
    const engine::FrameStats near = render->stats();
    ASSERT_GT(near.shadowDrawCalls, 0);

    auto* far = engine::CreateGameObject("FarTower");
    far->transform.SetPosition({0, 10, 150});  // straight ahead, far past the shadows' 50 m
    engine::AddMeshRenderer(*far, engine::MeshBuilder::Box({8, 20, 8}), boxMat);
    auto after = Draw();
    ASSERT_NE(after, nullptr);
    const Vec3 tower = cam->WorldToScreenPoint({0, 10, 146});
    ASSERT_GT(tower.z, 0);
    EXPECT_GT(At(*after, tower).r, 2 * At(*after, tower).g) << "the far tower is not drawn";
    EXPECT_EQ(render->stats().drawCalls, near.drawCalls + 1);
    EXPECT_EQ(render->stats().shadowDrawCalls, near.shadowDrawCalls);
    EXPECT_EQ(At(*after, shadowPt), At(*before, shadowPt));
}

TEST_P(GlRenderTest, SwappingTheSharedTextureRepaintsEveryBox) {
    auto shared = std::make_shared<Material>(Shader::Find("Unlit/Texture"), "container");
    shared->mainTexture = engine::TextureFactory::Solid(Color::white());
    std::vector<Vec3> spots;
    for (float x : {-4.0f, 4.0f}) {
        auto* go = engine::CreateGameObject("Container");
        go->transform.SetPosition({x, 1, -4});
        engine::AddMeshRenderer(*go, engine::MeshBuilder::Box({1.5f, 1.5f, 1.5f}), shared);
        spots.push_back(cam->WorldToScreenPoint({x, 1, -4.75f}));
    }
    auto before = Draw();
    ASSERT_NE(before, nullptr);
    for (Vec3 s : spots) EXPECT_LT(ColourDistance(At(*before, s), Color::white()), 0.02f);

    shared->mainTexture = engine::TextureFactory::Solid({0.1f, 0.8f, 0.2f});
    auto after = Draw();
    ASSERT_NE(after, nullptr);
    for (Vec3 s : spots) EXPECT_LT(ColourDistance(At(*after, s), {0.1f, 0.8f, 0.2f}), 0.02f);

    shared->SetShader(Shader::Find("Mobile/Diffuse"));
    auto mobile = Draw();
    ASSERT_NE(mobile, nullptr);
    for (Vec3 s : spots) {
        Color got = At(*mobile, s);
        EXPECT_GT(ColourDistance(got, {0.1f, 0.8f, 0.2f}), 0.05f) << "now lit, so no longer flat";
        EXPECT_GT(got.g, got.r);
    }
}

TEST_P(GlRenderTest, OverlaysDrawOverTheSceneInWindowPixels) {
    ASSERT_TRUE(render->hasImGui());
    render->AddOverlay([] {
        ImGui::GetForegroundDrawList()->AddRectFilled({10, 10}, {40, 40}, IM_COL32(255, 0, 255, 255));
    });
    auto shot = Draw();
    ASSERT_NE(shot, nullptr);
    // ImGui's origin is the top left; textures start at the bottom row.
    EXPECT_EQ(shot->GetPixel(25, kHeight - 25), Color::FromBytes(255, 0, 255));
    EXPECT_NE(shot->GetPixel(60, kHeight - 25), Color::FromBytes(255, 0, 255));
}

// A picture that stands still is shown again from the kept image: the same
// pixels as when it was drawn, with the UI drawn over it afresh, and drawn
// anew as soon as anything in the world moves.
TEST_P(GlRenderTest, AStillPictureIsShownAgainAsItWasDrawn) {
    bool badge = false;  // a UI square that comes and goes over the still world
    render->AddOverlay([&badge] {
        if (badge) ImGui::GetForegroundDrawList()->AddRectFilled({10, 10}, {40, 40}, IM_COL32(255, 0, 255, 255));
    });
    auto drawn = Draw();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(render->stats().sceneReused);
    Draw();  // the same picture again: now kept
    auto again = Draw();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(render->stats().sceneReused);
    EXPECT_EQ(render->stats().drawCalls, 0);
    EXPECT_EQ(again->pixels(), drawn->pixels()) << "the kept image is not the picture that was drawn";

    // The UI over the kept image.
    badge = true;
    auto withBadge = Draw();
    ASSERT_NE(withBadge, nullptr);
    EXPECT_TRUE(render->stats().sceneReused);
    EXPECT_EQ(withBadge->GetPixel(25, kHeight - 25), Color::FromBytes(255, 0, 255));
    EXPECT_EQ(withBadge->GetPixel(kWidth / 2, kHeight / 2), drawn->GetPixel(kWidth / 2, kHeight / 2));
    badge = false;
    EXPECT_EQ(Draw()->pixels(), drawn->pixels()) << "the badge stayed on the kept image";

    // The box moves away: the world is drawn again, without the box where it stood.
    const Vec3 boxFace = cam->WorldToScreenPoint({0, 1, -1});
    ASSERT_GT(At(*drawn, boxFace).r, 2 * At(*drawn, boxFace).g) << "the red box is not where expected";
    engine::FindByName("Box")->transform.SetPosition({8, 1, 0});
    auto moved = Draw();
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(render->stats().sceneReused);
    EXPECT_GT(render->stats().drawCalls, 0);
    EXPECT_LT(At(*moved, boxFace).r, 2 * At(*moved, boxFace).g) << "the box is still shown where it was";
    // A material's colour is part of the picture too.
    Draw();
    floorMat->color = {0.1f, 0.1f, 0.8f, 1};
    auto repainted = Draw();
    EXPECT_FALSE(render->stats().sceneReused);
    EXPECT_NE(repainted->pixels(), moved->pixels());
}

TEST_P(GlRenderTest, ScreenshotWritesThePngOfTheFrame) {
    // One file per backend and process: the two backends' cases run in parallel.
    auto path = std::filesystem::temp_directory_path() /
                ("render_test_shot_" + std::to_string(static_cast<int>(GetParam())) + "_" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(path.string()));
    auto frame = Draw();
    ASSERT_TRUE(std::filesystem::exists(path));
    auto file = engine::Texture2D::Load(path.string());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->width(), kWidth);
    EXPECT_EQ(file->height(), kHeight);
    EXPECT_EQ(file->pixels(), frame->pixels());
    std::filesystem::remove(path);
}

TEST_P(GlRenderTest, PerLayerDistanceHidesFarPropsOnScreen) {
    auto prop = std::make_shared<Material>(Shader::Find("Unlit/Color"), "prop");
    prop->color = Color::green();
    auto* go = engine::CreateGameObject("FarProp");
    go->layer = 16;
    go->transform.SetPosition({0, 8, 90});
    engine::AddMeshRenderer(*go, engine::MeshBuilder::Box({6, 6, 6}), prop);
    Vec3 spot = cam->WorldToScreenPoint({0, 8, 87});
    EXPECT_EQ(At(*Draw(), spot), Color::green());
    cam->layerCullDistances[16] = 80;
    EXPECT_NE(At(*Draw(), spot), Color::green());
}

TEST_P(GlRenderTest, FogFadesDistantObjectsIntoTheFogColour) {
    auto prop = std::make_shared<Material>(Shader::Find("Unlit/Color"), "prop");
    prop->color = Color::green();
    auto* near = engine::CreateGameObject("Near");
    near->transform.SetPosition({-3, 1, -5});
    engine::AddMeshRenderer(*near, engine::MeshBuilder::Box({1, 1, 1}), prop);
    auto* far = engine::CreateGameObject("Far");
    far->transform.SetPosition({0, 6, 60});
    engine::AddMeshRenderer(*far, engine::MeshBuilder::Box({8, 8, 8}), prop);
    render->settings.fog = true;
    render->settings.fogMode = engine::FogMode::Linear;
    render->settings.fogColor = {0.9f, 0.9f, 0.95f, 1};
    render->settings.fogStartDistance = 10;
    render->settings.fogEndDistance = 40;
    auto shot = Draw();
    ASSERT_NE(shot, nullptr);
    // Nearer than the fog's start: untouched; beyond its end: all fog.
    EXPECT_LT(ColourDistance(At(*shot, cam->WorldToScreenPoint({-3, 1, -5.5f})), Color::green()), 0.02f);
    EXPECT_LT(ColourDistance(At(*shot, cam->WorldToScreenPoint({0, 6, 56})), {0.9f, 0.9f, 0.95f}), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Backends, GlRenderTest,
                         ::testing::Values(engine::RenderBackendKind::OpenGL, engine::RenderBackendKind::OpenGLES),
                         [](const auto& info) {
                             return info.param == engine::RenderBackendKind::OpenGL ? "GL33" : "GLES30";
                         });

}  // namespace
