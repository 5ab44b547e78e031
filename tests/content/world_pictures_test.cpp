// Each gameplay scene's world drawn for real (SDL's offscreen driver, real
// GL): LEVEL 1 of the desert stadium, the endless coast and the sky city,
// under one of each scene's skies, a moment after the autopilot drives off.
// Every frame must show the three things a player sees at once: the sky
// overhead in its gradient, the ground (sand, sea or cloud deck) in its own
// colours under the light and fog of that sky, and the car in its paint. A
// run that draws an empty sky, loses its ground or hides the car fails here.
// The frames are written next to the test binary; with GAME_WRITE_DOCS=1 they
// also replace the README's screenshots of each environment.
#include "content/data/default_data.h"
#include "content/gameplay/gameplay_look.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/levels/level_catalog.h"
#include "content/scenery/scenery.h"
#include "content/vehicles/vehicle_prefabs.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_types.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/chase_camera.h"
#include "content/pictures/game_pictures.h"
#include "run/run_state.h"
#include "tests/platform/io/temp_folder.h"
#include "vehicle/player_vehicle_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

// Mesa, EGL and dbus keep allocations alive until the process ends on purpose.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using engine::Color;
using engine::Vec3;

struct WorldCase {
    const char* label;
    std::string scene;
    int sky;  // environment index
    const char* picture;
};

std::ostream& operator<<(std::ostream& os, const WorldCase& c) { return os << c.label; }

std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

bool Between(Color c, Color a, Color b, float tolerance) {
    auto in = [tolerance](float v, float x, float y) {
        return v >= std::min(x, y) - tolerance && v <= std::max(x, y) + tolerance;
    };
    return in(c.r, a.r, b.r) && in(c.g, a.g, b.g) && in(c.b, a.b, b.b);
}

// The same dominant channel, clearly ahead of the others.
bool SameHue(Color got, Color want) {
    auto top = [](Color c) { return c.r >= c.g && c.r >= c.b ? 0 : c.g >= c.b ? 1 : 2; };
    const float channels[] = {got.r, got.g, got.b};
    const float strongest = channels[top(got)];
    float second = 0;
    for (int i = 0; i < 3; ++i)
        if (i != top(got)) second = std::max(second, channels[i]);
    return top(got) == top(want) && strongest > 0.15f && strongest > 1.5f * second;
}

Color Clamped(Color c) { return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1}; }

class WorldPicturesTest : public ::testing::TestWithParam<WorldCase> {
protected:
    void SetUp() override {
        ResetRunWideState();
        MConstants::CurrentGameMode = GAME_MODES::LEVEL;
        MConstants::CurrentLevelNumber = 1;
        MConstants::CurrentEnvSkyID = GetParam().sky;
        engine::SetPersistentDataPath(folder_.path());
        engine_.AddSystem(std::make_unique<engine::InputSystem>())->pollPlatform = false;
        ui_ = engine_.AddSystem(std::make_unique<engine::UISystem>());
        engine::RenderOptions window;
        window.backend = engine::RenderBackendKind::OpenGL;
        window.vsync = false;
        // A quarter of the pixels keeps the software rasteriser quick; the
        // README's pictures are drawn at the game's own size.
        const bool docs = WritingDocs();
        window.width = docs ? 1280 : 640;
        window.height = docs ? 720 : 360;
        ui_->SetScreenSize({float(window.width), float(window.height)});
        render_ = engine_.AddSystem(std::make_unique<engine::RenderSystem>(window));
        render_->AddOverlay([ui = ui_] { ui->Draw(); });
        pictures::InstallPictures(*render_, *ui_);
        engine_.AddSystem(std::make_unique<engine::PhysicsWorld>());
        ASSERT_FALSE(render_->headless()) << "no GL context through the offscreen driver";

        content::DefaultData defaults;
        std::string error;
        ASSERT_TRUE(content::ReadDefaultData(content::DataFile("default_data.json"), defaults, error)) << error;
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(defaults));
        engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
        engine::SceneManager::RegisterScene("UIScene", [](engine::Scene&) {});
        gameplay::GameplayOptions options;
        options.autopilot = true;
        options.out = &scene_;
        gameplay::RegisterGameplayScenes(options);
        engine::SceneManager::LoadScene(GetParam().scene);
        engine_.Frame(kStep);
    }

    void TearDown() override {
        engine::SetPersistentDataPath("");
        ResetRunWideState();
    }

    static bool WritingDocs() {
        const char* docs = std::getenv("GAME_WRITE_DOCS");
        return docs && std::string(docs) == "1";
    }

    // Steps the game until `done`, in frames of `step` game seconds.
    template <typename F>
    bool RunUntil(F done, float seconds, float step) {
        for (int i = 0; i < int(seconds / step); ++i) {
            if (done()) return true;
            engine_.Frame(step);
        }
        return done();
    }

    std::shared_ptr<engine::Texture2D> Picture(const std::string& name) {
        render_->CaptureScreenshot(std::string(PICTURES_DIR) + "/" + name);
        if (WritingDocs()) render_->CaptureScreenshot(std::string(DOCS_DIR) + "/" + name);
        engine_.Frame(kStep);
        return render_->ReadScreen();
    }

    static Color PixelOf(const engine::Texture2D& shot, Vec3 screen) {
        return shot.GetPixel(std::clamp(int(screen.x), 0, shot.width() - 1),
                             std::clamp(int(screen.y), 0, shot.height() - 1));
    }

    static constexpr float kStep = 1.0f / 50;
    gameplay::GameplayScene scene_;
    engine::RenderSystem* render_ = nullptr;
    engine::UISystem* ui_ = nullptr;

private:
    TempFolder folder_;
    engine::Engine engine_;
};

TEST_P(WorldPicturesTest, SkyGroundAndCarAreAllInThePicture) {
    const WorldCase& c = GetParam();
    // The briefing and the standing start go by in long frames (physics
    // still steps every 0.02 s); the drive itself in the game's own.
    ASSERT_TRUE(RunUntil([&] { return scene_.vehicles->PlayerVehicle != nullptr; }, 2, kStep));
    ASSERT_TRUE(RunUntil([] { return MConstants::isGameStarted; }, 20, 0.2f)) << "the run never started";
    engine::GameObject* car = scene_.vehicles->PlayerVehicle;
    const Vec3 spawn = car->transform.position();
    ASSERT_TRUE(RunUntil([&] { return (car->transform.position() - spawn).Magnitude() > 10; }, 10, 0.1f))
        << "the autopilot did not drive off";
    RunUntil([] { return false; }, 0.6f, kStep);  // the chase camera settles behind the car
    auto* scenery = engine::FindObjectOfType<scenery::Scenery>();
    ASSERT_NE(scenery, nullptr) << "the scene has no scenery";
    ASSERT_EQ(scenery->dressedFor(), c.sky) << "the scenery is not dressed for the run's sky";
    ASSERT_FALSE(std::isnan(scenery->groundHeight())) << "the ground never found the run's track";
    auto shot = Picture(c.picture);
    ASSERT_NE(shot, nullptr);
    const int w = shot->width(), h = shot->height();

    engine::RenderSettings* look = engine::RenderSettings::Current();
    ASSERT_TRUE(look && look->skybox);
    const gameplay::SceneLook sceneLook = gameplay::MakeSceneLook(c.scene);
    const gameplay::WorldLook& world = sceneLook.worlds[size_t(c.sky)];
    engine::Camera* camera = scene_.chase->cameraObject->GetComponent<engine::Camera>();

    // The sky: the upper band between the pause button and the clock is in
    // the sky's gradient (its sun's glow brightens it a little; a cloud may
    // cross it), not the camera's clear colour.
    const Color zenith = look->skybox->GetColor("_TopColor"), horizon = look->skybox->GetColor("_HorizonColor");
    // As bright as the horizon under the glow round the sun's (or moon's) disc.
    const Color glow = Clamped(horizon + look->skybox->GetColor("_SunColor") * 0.45f);
    int skySeen = 0, skySamples = 0;
    std::string offSky;
    for (int y = int(h * 0.82f); y < int(h * 0.97f); y += 4)
        for (int x = int(w * 0.26f); x < int(w * 0.38f); x += 3, ++skySamples) {
            const Color p = shot->GetPixel(x, y);
            if (Between(p, zenith, horizon, 0.06f) || Between(p, horizon, glow, 0.06f)) ++skySeen;
            else if (offSky.size() < 120) offSky += " " + Describe(p);
        }
    EXPECT_GT(skySeen, skySamples / 2) << "the sky is missing: " << skySeen << " of " << skySamples
                                       << " samples in " << Describe(zenith) << ".." << Describe(horizon) << ";"
                                       << offSky;

    // The ground: points of it out to the sides and ahead, each in the
    // colour its two tones take under this sky's light and fog.
    const engine::Light* sun = engine::FindObjectOfType<engine::Light>();
    ASSERT_NE(sun, nullptr);
    const Vec3 toSun = sun->transform().forward() * -1.0f;
    const Color lit = look->ambientLight + sun->color * (sun->intensity * std::max(0.0f, toSun.y));
    const Vec3 eye = camera->transform().position();
    Vec3 ahead = camera->transform().forward();
    ahead.y = 0;
    ahead = ahead.Normalized();
    const Vec3 side = Vec3::Cross(Vec3::up(), ahead).Normalized();
    int groundSeen = 0, groundSamples = 0;
    std::string offGround;
    // Off to the sides, where the road beside the low camera does not hide it.
    const std::pair<float, float> places[] = {{200, 170}, {300, 250}, {450, 350}, {600, 450}, {300, 130}, {450, 200}};
    for (const auto& [along, reach] : places)
        for (float across : {-reach, reach}) {
            Vec3 at = eye + ahead * along + side * across;
            at.y = scenery->groundHeight();
            const Vec3 screen = camera->WorldToScreenPoint(at);
            if (screen.z <= 0 || screen.x < 2 || screen.x >= w - 2 || screen.y < h * 0.3f || screen.y >= h - 2)
                continue;  // off the picture or under the driving controls
            const float d = Vec3::Distance(at, eye);
            // The guard rails are open between their beams: only the road
            // and what stands on it hide the ground.
            std::string blocker;
            for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
                     eye, (at - eye).Normalized(), d - 1, engine::LayerMask::DefaultRaycastLayers, false))
                if (hit.gameObject()->name.rfind("Rail", 0) != 0) blocker = hit.gameObject()->name;
            if (!blocker.empty()) {
                if (offGround.size() < 600) offGround += " hidden by " + blocker;
                continue;
            }
            ++groundSamples;
            const float f = std::clamp((look->fogEndDistance - d) / (look->fogEndDistance - look->fogStartDistance),
                                       0.0f, 1.0f);
            const Color light = Color::Lerp(look->fogColor, Clamped(world.ground * lit), f);
            const Color dark = Color::Lerp(look->fogColor, Clamped(world.groundDark * lit), f);
            // A guard rail's beam may cross the point: a few pixels above or
            // below it the ground shows between the beams.
            Color p = PixelOf(*shot, screen);
            bool shown = false;
            for (float dy : {0.0f, 4.0f, -4.0f, 8.0f, -8.0f}) {
                const Color q = PixelOf(*shot, screen + Vec3{0, dy, 0});
                if (Between(q, light, dark, 0.07f)) shown = true;
            }
            if (shown) ++groundSeen;
            else if (offGround.size() < 600) offGround += " at " + std::to_string(int(screen.x)) + "," + std::to_string(int(screen.y)) + " " + Describe(p) + " not " + Describe(dark) + ".." + Describe(light);
        }
    ASSERT_GE(groundSamples, 4) << "the camera sees too little of the ground to judge it:" << offGround;
    EXPECT_GE(groundSeen * 3, groundSamples * 2) << "the ground is missing: " << groundSeen << " of " << groundSamples
                                                 << " points show it;" << offGround;

    // The car in its paint where the camera sees it.
    const engine::Transform& body = car->transform;
    const Color paint = content::VehicleDesignOf(1).paint;
    const Color carSeen = PixelOf(*shot, camera->WorldToScreenPoint(body.position() + body.up() * 0.2f));
    EXPECT_TRUE(SameHue(carSeen, paint)) << "no car body in its paint: " << Describe(carSeen);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, WorldPicturesTest,
    ::testing::Values(WorldCase{"DesertStadium", MConstants::Env_1, 0, "world_desert.png"},
                      WorldCase{"CoastAtNight", MConstants::Env_2, 2, "world_coast_night.png"},
                      WorldCase{"SkyCityAtSunrise", MConstants::Env_3, 1, "world_sky_city.png"}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.label); });

}  // namespace
