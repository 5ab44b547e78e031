// What the render system keeps and would draw, asserted on the null backend:
// shared materials, per-layer view distances, quality levels, visibility,
// static batching, settings and backend choice.
#include "render_fixture.h"

#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen_capture.h"
#include "platform/render/static_batching.h"
#include "platform/render/texture_factory.h"
#include "tests/support/log_capture.h"

#include <imgui.h>

#include <cstdlib>
#include <optional>

namespace render_test {
namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::Vec3;

// Builds small scenes, runs frames on the null backend and inspects the record of what would have
// been drawn. Most tests use the shared fixture: they add a camera and boxes, call RunFrames, then
// read Pass, lastFrame or stats. A scene change shows up there only after another frame, so tests
// that alter something run and read again. The later tests make their own Engine to check
// adoption, backend choice and missing systems, or need none at all for flags, shaders and
// materials.
TEST_F(NullRenderTest, SwappingASharedMaterialsTextureAndShaderChangesEverySharer) {
    AddCamera({0, 5, -20}, {0, 0, 0});
    auto platform = std::make_shared<Material>(Shader::Find("Standard"), "platform");
    auto container = std::make_shared<Material>(Shader::Find("Standard"), "container");
    auto desert = engine::TextureFactory::Checker(64, 8, Color::white(), Color::gray());
    auto snow = engine::TextureFactory::Noise(64, 4, Color::white(), Color::blue());
    platform->mainTexture = desert;
    std::vector<engine::MeshRenderer*> sharers;
    for (int i = 0; i < 4; ++i) sharers.push_back(AddBox("p" + std::to_string(i), {float(i) * 2 - 3, 0, 0}, platform));
    auto* other = AddBox("c", {0, 2, 0}, container);
    engine_.RunFrames(1);

    // Only the material object is edited; no renderer is touched, so the new look can reach the
    // four boxes only through the shared pointer.
    platform->mainTexture = snow;
    platform->SetShader(Shader::Find("Mobile/Diffuse"));
    engine_.RunFrames(1);

    int seen = 0;
    for (const auto& d : Pass().opaque) {
        bool sharer = std::find(sharers.begin(), sharers.end(), d.renderer) != sharers.end();
        if (sharer) {
            ++seen;
            EXPECT_EQ(d.texture, snow.get());
            EXPECT_EQ(d.shader->name, "Mobile/Diffuse");
        } else {
            EXPECT_EQ(d.renderer, other);
            // The container material was given no texture and must not pick up its neighbour's.
            EXPECT_EQ(d.texture, nullptr);
            EXPECT_EQ(d.shader->name, "Standard");
        }
    }
    // Makes sure the loop really met all four sharers, since its checks would pass on an empty
    // list.
    EXPECT_EQ(seen, 4);
}

TEST_F(NullRenderTest, StaticBatchesFollowTheirMaterialAndHideDisabledMembers) {
    AddCamera({0, 10, -40}, {0, 0, 0});
    auto platform = std::make_shared<Material>(nullptr, "platform");
    auto* root = engine::CreateGameObject("Level");
    std::vector<engine::MeshRenderer*> pieces;
    for (int i = 0; i < 20; ++i) {
        auto* piece = root->CreateChild("piece" + std::to_string(i));
        piece->transform.SetPosition({float(i) - 10, 0, 0});
        pieces.push_back(engine::AddMeshRenderer(*piece, box_, platform));
    }
    // Combining comes after the children exist. All 20 share one material, so they form a single
    // batch.
    ASSERT_EQ(engine::StaticBatching::Combine(root), 1);
    engine_.RunFrames(1);
    ASSERT_EQ(Pass().opaque.size(), 1u);
    EXPECT_EQ(Pass().opaque[0].batchMembers, 20);
    // A box has 6 faces of 2 triangles, 36 indices, so the run holds 720.
    EXPECT_EQ(Pass().opaque[0].indexCount, 20u * 36u);

    auto tex = engine::TextureFactory::Checker(32, 4, Color::red(), Color::white());
    platform->mainTexture = tex;
    // Two ways of hiding a member are covered: a disabled renderer and an inactive object.
    pieces[7]->SetEnabled(false);
    pieces[12]->gameObject()->SetActive(false);
    engine_.RunFrames(1);
    // Two holes split the run in three.
    ASSERT_EQ(Pass().opaque.size(), 3u);
    // The runs are pieces 0 to 6, 8 to 11 and 13 to 19: 7 + 4 + 7 = 18 members.
    int members = 0;
    for (const auto& d : Pass().opaque) {
        EXPECT_EQ(d.texture, tex.get());
        members += d.batchMembers;
    }
    EXPECT_EQ(members, 18);
    // Visibility is still tracked per piece, although the pieces are drawn together.
    EXPECT_FALSE(pieces[7]->isVisible());
    EXPECT_TRUE(pieces[8]->isVisible());
    EXPECT_EQ(render->stats().drawCalls, 3);
}

TEST_F(NullRenderTest, ParticlesBecomeCameraFacingSquaresInOneDraw) {
    auto* cam = AddCamera({0, 0, -10}, {0, 0, 0});
    auto* go = engine::CreateGameObject("Rain");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSize = 2;
    // Without speed or radius the particles stay at the emitter, so just the shape of the squares
    // is measured.
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->Emit(5);
    engine_.RunFrames(1);
    ASSERT_EQ(Pass().particles.size(), 1u);
    const auto& draw = Pass().particles[0];
    // Five particles of two triangles each, with no shared vertices: 5 * 6 = 30.
    EXPECT_EQ(draw.vertexCount, 30u);
    EXPECT_EQ(draw.system, ps);
    // Each square is 2 x 2 across the camera's right and up.
    const auto& v = Pass().particleVertices;
    // The first triangle's corners: a to b runs along the width, b to c along the height, and a to
    // c is the diagonal.
    Vec3 a{v[0].x, v[0].y, v[0].z}, b{v[1].x, v[1].y, v[1].z}, c{v[2].x, v[2].y, v[2].z};
    Vec3 right = cam->transform.right();
    EXPECT_NEAR(Vec3::Dot(b - a, right), 2, 1e-4f);
    EXPECT_NEAR(Vec3::Dot(c - b, cam->transform.up()), 2, 1e-4f);
    // The diagonal has no part along the view direction, so the square lies flat to the camera.
    EXPECT_NEAR(Vec3::Dot(c - a, cam->transform.forward()), 0, 1e-4f);
    EXPECT_EQ(render->stats().drawCalls, 1);
}

// A stretched particle is a streak along its motion: falling rain seen from
// the side is drawn tall and thin, and still faces the camera.
TEST_F(NullRenderTest, StretchedParticlesAreStreaksAlongTheirMotion) {
    auto* cam = AddCamera({0, 0, -10}, {0, 0, 0});
    auto* go = engine::CreateGameObject("Rain");
    go->transform.SetEulerAngles({90, 0, 0});  // emitting straight down
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSize = 0.1f;
    ps->startSpeed = 20;
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    // The streak's length is speed times this value, about 20 * 0.05 = 1, while its width stays at
    // the start size of 0.1.
    ps->stretch = 0.05f;
    ps->Emit(1);
    engine_.RunFrames(1);
    ASSERT_EQ(Pass().particles.size(), 1u);
    const auto& v = Pass().particleVertices;
    ASSERT_EQ(v.size(), 6u);
    // Each extreme starts far on the wrong side, so the first vertex replaces it.
    float top = -1e9f, bottom = 1e9f, left = 1e9f, rightmost = -1e9f;
    for (const auto& p : v) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
        left = std::min(left, p.x);
        rightmost = std::max(rightmost, p.x);
        EXPECT_NEAR(p.z, 0, 1e-3f) << "the streak does not face the camera";
    }
    // The speed is read back after the frame instead of assuming the start speed, because the
    // streak is drawn from the current velocity.
    const float speed = ps->particles()[0].velocity.Magnitude();
    EXPECT_NEAR(top - bottom, speed * 0.05f, 0.02f) << "the streak is not as long as its motion";
    EXPECT_NEAR(rightmost - left, 0.1f, 1e-3f);
    (void)cam;
}

// The distance is that of the box's near face, and the cases sit just inside and just outside each
// limit.
struct CullCase {
    int layer;
    float distance;
    bool drawn;
};

class LayerCullTest : public NullRenderTest, public ::testing::WithParamInterface<CullCase> {};

// The view distances the ambience sets: 14 at 120, 16 at 80, 21 at 60, the
// rest 0 (the far plane, here 500).
TEST_P(LayerCullTest, PerLayerViewDistances) {
    auto* cam = AddCamera({0, 0, 0}, {0, 0, 1})->GetComponent<engine::Camera>();
    cam->farClipPlane = 500;
    // Clears every layer first, so only the three set below have a limit of their own.
    cam->layerCullDistances.fill(0);
    cam->layerCullDistances[14] = 120;
    cam->layerCullDistances[16] = 80;
    cam->layerCullDistances[21] = 60;
    // The box's near face is at distance - 0.5.
    auto* r = AddBox("b", {0, 0, GetParam().distance + 0.5f}, std::make_shared<Material>(), GetParam().layer);
    engine_.RunFrames(1);
    EXPECT_EQ(DrawsOf(r) == 1, GetParam().drawn);
    EXPECT_EQ(r->isVisible(), GetParam().drawn);
    // A box beyond the far plane is also counted here: layer 0 at 510 is past 500 and gives 1.
    EXPECT_EQ(Pass().culledByDistance, GetParam().drawn ? 0 : 1);
}

// Layer 15 lies between two limited layers but has no limit itself, so a box at 300 is still
// drawn.
INSTANTIATE_TEST_SUITE_P(Layers, LayerCullTest,
                         ::testing::Values(CullCase{14, 119, true}, CullCase{14, 121, false},
                                           CullCase{16, 79, true}, CullCase{16, 81, false},
                                           CullCase{21, 59, true}, CullCase{21, 61, false},
                                           CullCase{0, 490, true}, CullCase{0, 510, false},
                                           CullCase{15, 300, true}));

TEST_F(NullRenderTest, CullsOutsideTheViewAndByLayerMask) {
    auto* cam = AddCamera({0, 0, 0}, {0, 0, 1})->GetComponent<engine::Camera>();
    auto m = std::make_shared<Material>();
    auto* ahead = AddBox("ahead", {0, 0, 10}, m);
    auto* behind = AddBox("behind", {0, 0, -10}, m);
    // Placed well inside the view, so that nothing but the mask can exclude it.
    auto* ui = AddBox("onUiLayer", {0, 0, 12}, m, 5);
    // All bits set except bit 5, which drops layer 5 and keeps the others.
    cam->cullingMask = ~(1u << 5);
    engine_.RunFrames(1);
    EXPECT_EQ(DrawsOf(ahead), 1);
    EXPECT_EQ(DrawsOf(behind), 0);
    EXPECT_EQ(DrawsOf(ui), 0);
    // Counts just the box behind the camera; the masked one is left out of the frustum count.
    EXPECT_EQ(Pass().culledByFrustum, 1);
}

TEST_F(NullRenderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    auto m = std::make_shared<Material>();
    auto* a = AddBox("a", {-1, 0, 0}, m);
    auto* b = AddBox("b", {1, 0, 0}, m);
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    engine_.RunFrames(1);
    EXPECT_TRUE(Pass().opaque.empty());
    // Both boxes must come back, which shows that hiding them did not lose their registration.
    a->SetEnabled(true);
    b->gameObject()->SetActive(true);
    engine_.RunFrames(1);
    EXPECT_EQ(DrawsOf(a), 1);
    EXPECT_EQ(DrawsOf(b), 1);
    // The object is destroyed while its renderer is being drawn; afterwards the other box alone
    // must remain.
    engine::Destroy(b->gameObject());
    engine_.RunFrames(2);
    EXPECT_EQ(Pass().opaque.size(), 1u);
}

TEST_F(NullRenderTest, OwnMaterialCopiesDoNotReachOtherSharers) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    auto shared = std::make_shared<Material>();
    auto* a = AddBox("a", {-1, 0, 0}, shared);
    auto* b = AddBox("b", {1, 0, 0}, shared);
    // Asking for material() gives this renderer its own copy, so painting it red leaves the shared
    // one white, as checked at the end.
    a->material()->color = Color::red();
    // This is the renderer's own tint, applied over the white shared material without changing it.
    b->color = Color{0.5f, 0.5f, 0.5f, 1};
    engine_.RunFrames(1);
    for (const auto& d : Pass().opaque) {
        if (d.renderer == a) {
            EXPECT_EQ(d.color, Color::red());
        } else {
            EXPECT_EQ(d.color, (Color{0.5f, 0.5f, 0.5f, 1}));
        }
    }
    EXPECT_EQ(shared->color, Color::white());
}

struct QualityCase {
    int level;
    int samples;
    bool shadows;
    float scale;
};

class QualityTest : public NullRenderTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityTest, LevelsReachTheFrame) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    // The level is set once the fixture's render system exists, and the frame run next records it
    // with the settings it stands for.
    engine::QualitySettings::SetQualityLevel(GetParam().level, true);
    engine_.RunFrames(1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), GetParam().level);
    const auto& f = render->lastFrame();
    EXPECT_EQ(f.qualityLevel, GetParam().level);
    EXPECT_EQ(f.quality.antiAliasing, GetParam().samples);
    EXPECT_EQ(f.quality.shadows, GetParam().shadows);
    EXPECT_FLOAT_EQ(f.quality.resolutionScale, GetParam().scale);
}

// The two levels differ in their sample count, 0 against 4, while shadows and scale agree.
INSTANTIATE_TEST_SUITE_P(SettingsLevels, QualityTest,
                         ::testing::Values(QualityCase{2, 0, true, 1.0f}, QualityCase{4, 4, true, 1.0f}));

TEST_F(NullRenderTest, QualityLevelOutOfRangeIsClampedAndReported) {
    test_support::LogCapture log;
    // There are six levels, 0 to 5, so 9 becomes 5 and one message is logged.
    engine::QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(log.CountContaining("out of range"), 1);
    EXPECT_EQ(engine::QualitySettings::names().size(), 6u);
}

TEST_F(NullRenderTest, SkyAmbientAndSunReachTheFrame) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    auto sky = Material::GradientSky(Color::blue(), Color::white(), Color::gray());
    engine::RenderSettings* rs = engine::RenderSettings::Current();
    // Stops the test here if there are no settings, as the next lines write through the pointer.
    ASSERT_NE(rs, nullptr);
    rs->skybox = sky;
    rs->ambientLight = Color{0.3088235f, 0.2997405f, 0.2997405f, 1};
    auto* sunObj = engine::CreateGameObject("Sun");
    sunObj->transform.SetEulerAngles({50, 0, 0});
    sunObj->AddComponent<engine::Light>()->intensity = 1.2f;
    engine_.RunFrames(1);
    const auto& f = render->lastFrame();
    EXPECT_EQ(f.settings.skybox.get(), sky.get());
    EXPECT_EQ(f.settings.ambientLight, (Color{0.3088235f, 0.2997405f, 0.2997405f, 1}));
    ASSERT_TRUE(f.sun.present);
    EXPECT_FLOAT_EQ(f.sun.intensity, 1.2f);
    // The downward part of the direction is sin 50, about 0.77, so y is near -0.77.
    EXPECT_LT(f.sun.direction.y, -0.7f);  // pitched 50 degrees down
    EXPECT_EQ(render->stats().drawCalls, 1);  // the sky
}

TEST_F(NullRenderTest, CamerasDrawInDepthOrderAndMainIsTagged) {
    auto* a = AddCamera({0, 0, -10}, {0, 0, 0}, "Untagged")->GetComponent<engine::Camera>();
    auto* b = AddCamera({0, 0, -10}, {0, 0, 0}, "MainCamera")->GetComponent<engine::Camera>();
    // The depths run against the order of creation, so creation order alone would fail the checks
    // below.
    a->depth = 5;
    b->depth = -1;
    engine_.RunFrames(1);
    ASSERT_EQ(render->lastFrame().passCount, 2);
    EXPECT_EQ(render->lastFrame().passes[0].camera, b);
    EXPECT_EQ(render->lastFrame().passes[1].camera, a);
    EXPECT_EQ(engine::Camera::main(), b);
    b->SetEnabled(false);
    engine_.RunFrames(1);
    EXPECT_EQ(render->lastFrame().passCount, 1);
    // The remaining camera is untagged, and main does not fall back to it.
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(NullRenderTest, ScreenToWorldAgreesWithTheViewDirection) {
    auto* cam = AddCamera({0, 0, 0}, {0, 0, 1})->GetComponent<engine::Camera>();
    // A point straight ahead lands in the middle of the 640 x 360 window, and z reports its
    // distance from the camera.
    Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 320, 1e-3f);
    EXPECT_NEAR(centre.y, 180, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // x is to the right and y up on screen, as in the world.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 320);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 180);
}

TEST_F(NullRenderTest, OverlaysRunInsideAnImGuiFrameUntilRemoved) {
    ASSERT_TRUE(render->hasImGui());
    int calls = 0;
    ImVec2 display{};
    // The callback writes to local variables by reference, so it must be removed before they go
    // out of scope.
    auto id = render->AddOverlay([&] {
        ++calls;
        display = ImGui::GetIO().DisplaySize;
        // A draw list can be used only between the start and end of an ImGui frame, so this call
        // also shows that one is open.
        ImGui::GetForegroundDrawList()->AddRectFilled({10, 10}, {50, 50}, IM_COL32(255, 0, 0, 255));
    });
    engine_.RunFrames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(display.x, 640);
    EXPECT_FLOAT_EQ(display.y, 360);
    render->RemoveOverlay(id);
    // One more frame after removal must leave the count at 3.
    engine_.RunFrames(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(NullRenderTest, WindowSizeFollowsResizesAndCaptureIsRefusedHeadless) {
    EXPECT_EQ(render->windowSize().width, 640);
    // The null backend has no window to send a resize, so the handler is called directly.
    render->OnWindowResized(800, 600);
    EXPECT_EQ(render->drawableSize().width, 800);
    EXPECT_EQ(render->drawableSize().height, 600);
    test_support::LogCapture log;
    // Without a screen the capture returns false and logs once.
    EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot("/tmp/never.png"));
    EXPECT_EQ(log.CountContaining("not taken"), 1);
    EXPECT_EQ(render->ReadScreen(), nullptr);
}

TEST_F(NullRenderTest, ComponentsEnabledBeforeTheSystemAreAdopted) {
    // A second engine, made while the fixture's is still alive; the objects created next belong to
    // this one.
    engine::Engine other;
    auto* cam = engine::CreateGameObject("Camera");
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    auto* go = engine::CreateGameObject("Box");
    auto* r = engine::AddMeshRenderer(*go, box_, std::make_shared<Material>());
    engine::RenderOptions o;
    o.backend = engine::RenderBackendKind::Null;
    o.imgui = false;
    // The camera and the box are already enabled at this point, so the new system has to find them
    // itself instead of being told as they appear.
    auto* late = other.AddSystem(std::make_unique<engine::RenderSystem>(o));
    other.RunFrames(1);
    ASSERT_EQ(late->lastFrame().passCount, 1);
    ASSERT_EQ(late->lastFrame().passes[0].opaque.size(), 1u);
    EXPECT_EQ(late->lastFrame().passes[0].opaque[0].renderer, r);
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because setenv may invalidate the pointer returned by getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means the variable should be absent during the test.
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional records that the variable was not set, which differs from being set to
        // an empty string, so it is removed again.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Holds the pointer and not a copy, so the name must outlive this object; the string literals
    // used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RenderBackendChoiceTest, NoDisplayMeansTheNullBackend) {
    // All three variables are cleared before the render system is made, as they decide the choice.
    // Being declared first, the guards restore them after the engine is gone.
    ScopedEnv d("DISPLAY", nullptr), w("WAYLAND_DISPLAY", nullptr), v("SDL_VIDEODRIVER", nullptr);
    EXPECT_TRUE(engine::RenderOptions::NoDisplay());
    engine::Engine e;
    // No backend is named, so the missing display settles it.
    engine::RenderOptions o;
    o.imgui = false;
    auto* rs = e.AddSystem(std::make_unique<engine::RenderSystem>(o));
    EXPECT_TRUE(rs->headless());
    EXPECT_EQ(rs->nativeWindow(), nullptr);
}

TEST(RenderBackendChoiceTest, AnyVideoDriverCountsAsADisplay) {
    // Even the offscreen driver counts, with both display variables absent.
    ScopedEnv d("DISPLAY", nullptr), w("WAYLAND_DISPLAY", nullptr), v("SDL_VIDEODRIVER", "offscreen");
    EXPECT_FALSE(engine::RenderOptions::NoDisplay());
}

TEST(RenderBackendChoiceTest, CommandLineFlags) {
    const char* args[] = {"game", "--quality=4", "--headless"};
    // The first argument is the program's name, and the two flags after it are read independently.
    auto o = engine::RenderOptions::FromArgs(3, args);
    EXPECT_EQ(o.backend, engine::RenderBackendKind::Null);
    EXPECT_EQ(o.qualityLevel, 4);
    const char* gles[] = {"game", "--gles"};
    EXPECT_EQ(engine::RenderOptions::FromArgs(2, gles).backend, engine::RenderBackendKind::OpenGLES);
    const char* none[] = {"game"};
    EXPECT_EQ(engine::RenderOptions::FromArgs(1, none).backend, engine::RenderBackendKind::Auto);
}

TEST(RenderSettingsTest, NoRenderSystemMeansNoSettingsAndIgnoredQuality) {
    engine::Engine e;
    test_support::LogCapture log;
    EXPECT_EQ(engine::RenderSettings::Current(), nullptr);
    engine::QualitySettings::SetQualityLevel(4);
    // With no render system to keep a level, the request is dropped and the level reads as 0.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    // Exactly one message: the setter reports the problem, while the two reads stay silent.
    EXPECT_EQ(log.CountContaining("no render system"), 1);
}

TEST(ShaderTest, LookUpByName) {
    test_support::LogCapture log;
    const Shader* mobile = Shader::Find("Mobile/Diffuse");
    ASSERT_NE(mobile, nullptr);
    EXPECT_EQ(mobile->kind, engine::ShaderKind::MobileDiffuse);
    EXPECT_FALSE(mobile->receiveShadows);
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    // Counted before the second failing lookup below, which could log again.
    EXPECT_EQ(log.CountContaining("No/Such"), 1);
    Material m;
    // The failed lookup passes null, and the material falls back to the Standard shader.
    m.SetShader(Shader::Find("No/Such"));
    EXPECT_EQ(m.shader()->name, "Standard");
}

TEST(MaterialTest, LerpBlendsColoursAndFloats) {
    Material a, b, out;
    a.color = Color::black();
    b.color = Color::white();
    a.SetFloat("_Glow", 0);
    b.SetFloat("_Glow", 2);
    // A texture cannot be mixed, so the blend takes one side's whole: a's, which is none, at 0.25
    // and b's at 0.75.
    b.mainTexture = engine::TextureFactory::Solid(Color::red());
    out.Lerp(a, b, 0.25f);
    EXPECT_FLOAT_EQ(out.color.r, 0.25f);
    // A quarter of the way from 0 to 2.
    EXPECT_FLOAT_EQ(out.GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(out.mainTexture, nullptr);
    out.Lerp(a, b, 0.75f);
    EXPECT_EQ(out.mainTexture, b.mainTexture);
    // Blending into one of the inputs works on copies.
    a.Lerp(a, b, 1);
    EXPECT_EQ(a.color, Color::white());
}

}  // namespace
}  // namespace render_test
