// The effects a player sees in a real run: tyre marks only where the tyres
// slip, dark and see-through; flames and streaks of speed only while the
// nitro burns; dust where the car lands a jump; confetti at a won finish;
// rain falling as streaks in a rainy run.
#include "tests/content/real_gameplay.h"

#include "content/gameplay/gameplay_run.h"
#include "effects/finish_confetti.h"
#include "effects/impact_sparks.h"
#include "effects/landing_dust.h"
#include "effects/speed_blur.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/skid_marks.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/ambience/weather_effcet_manager.h"
#include "tests/platform/io/temp_folder.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/nos_press.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

using content_test::RealGameplay;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;

namespace {

Vec2 ScreenPoint(const engine::Behaviour* widget) {
    const auto* rt = widget->gameObject()->GetComponent<engine::RectTransform>();
    Vec2 c = rt->worldRect().center();
    return rt->canvas()->CanvasToScreen(c);
}

// The particles of every system under `root` that is switched on.
int LiveParticles(const GameObject& root) {
    int n = 0;
    for (auto* ps : root.GetComponentsInChildren<ParticleSystem>())
        if (ps->gameObject()->activeInHierarchy()) n += ps->particleCount();
    return n;
}

// How far the farthest particle of `ps` is from `at`.
float Spread(const ParticleSystem& ps, Vec3 at) {
    float far = 0;
    for (const auto& p : ps.particles()) far = std::max(far, Vec3::Distance(ps.WorldPosition(p), at));
    return far;
}

}  // namespace

// Driving straight leaves the road clean; a handbrake turn at speed lays dark,
// see-through rubber; standing still on the grid leaves nothing.
TEST(EffectsRun, TyresMarkTheRoadOnlyWhileTheySlip) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    auto* marks = engine::FindObjectOfType<engine::Skidmarks>();
    ASSERT_NE(marks, nullptr) << "the gameplay scene has no skid-mark builder";
    ASSERT_TRUE(run.UntilGo());
    run.Seconds(0.5f);
    EXPECT_EQ(marks->addedCount(), 0) << "a car standing on the grid marks the road";

    DriveButtons& db = *run.scene.driveButtons;
    auto* car = run.car()->GetComponent<engine::VehicleController>();
    run.input->InjectTouchDown(0, ScreenPoint(db.gasButton));
    ASSERT_TRUE(run.RunUntil([&] { return car->speed > 45; }, 8)) << "the car never got going";
    run.input->InjectTouchUp(0, ScreenPoint(db.gasButton));
    run.Seconds(0.3f);
    const long long cruising = marks->addedCount();
    run.Seconds(1);
    EXPECT_EQ(marks->addedCount(), cruising) << "rolling straight at " << car->speed << " km/h marks the road";

    // A handbrake turn: the rear slides and the tyres scrub.
    run.input->InjectTouchDown(1, ScreenPoint(db.rightButton));
    run.input->InjectTouchDown(2, ScreenPoint(db.handbrakeButton));
    run.Seconds(1);
    run.input->InjectTouchUp(1, ScreenPoint(db.rightButton));
    run.input->InjectTouchUp(2, ScreenPoint(db.handbrakeButton));
    run.Frames(1);
    EXPECT_GT(marks->addedCount() - cruising, 20) << "a handbrake slide left no marks";
    ASSERT_GT(marks->quadCount(), 5);
    float strongest = 0;
    for (int i = 0; i < engine::Skidmarks::MAX_MARKS; ++i)
        if (marks->section(i).used) strongest = std::max(strongest, marks->section(i).intensity);
    EXPECT_GT(strongest, 0.3f);

    // As drawn: see-through, over the road, and dark.
    auto* strip = marks->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(strip, nullptr);
    const engine::Material& rubber = *strip->sharedMaterial();
    ASSERT_NE(rubber.shader(), nullptr);
    EXPECT_TRUE(rubber.shader()->transparent) << "tyre marks are drawn opaque";
    ASSERT_NE(rubber.mainTexture, nullptr);
    const engine::Texture2D& tex = *rubber.mainTexture;
    // The middle of the tread at the strongest mark the road can show.
    engine::Color c = tex.GetPixel(tex.width() / 2, tex.height() - 1) * rubber.color * strip->color;
    EXPECT_LT(std::max({c.r, c.g, c.b}), 0.15f) << "tyre marks are not dark";
    EXPECT_GT(c.a, 0.4f);
    EXPECT_LT(c.a, 0.9f) << "even a full slide's mark hides the road";
    engine::Color faint = tex.GetPixel(tex.width() / 2, 1);
    EXPECT_LT(faint.a, c.a * 0.3f) << "a light slip's mark is as dark as a full slide's";
}

// Nitro at speed: flames at the tail and streaks of speed over the picture
// while it burns; neither before nor after.
TEST(EffectsRun, NitroShowsFlamesAndSpeedStreaksOnlyWhileBoosting) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    GameObject* flames = car->FindChild("NosFlames");
    ASSERT_NE(flames, nullptr);
    auto* streaks = run.scene.chase->cameraObject->GetComponent<SpeedBlur>();
    ASSERT_NE(streaks, nullptr) << "the chase camera has no speed streaks";
    ASSERT_NE(streaks->overlay, nullptr);
    auto shown = [&] { return RealGameplay::Shown(flames) && LiveParticles(*flames) > 5; };
    auto streaking = [&] { return streaks->overlay->enabled() && streaks->overlay->color.a > 0.2f; };

    DriveButtons& db = *run.scene.driveButtons;
    run.input->InjectTouchDown(0, ScreenPoint(db.gasButton));
    run.Seconds(1.5f);
    EXPECT_FALSE(shown()) << "flames without nitro";
    EXPECT_FALSE(streaking()) << "speed streaks without nitro";

    run.input->InjectTouchDown(1, ScreenPoint(db.NOSButton));
    run.Seconds(0.5f);
    ASSERT_TRUE(NosPress::isNos);
    EXPECT_TRUE(shown()) << "no flames while boosting";
    EXPECT_TRUE(streaking()) << "no speed streaks while boosting";
    // The flames come out of the tail, behind the car.
    for (auto* jet : flames->GetComponentsInChildren<ParticleSystem>()) {
        ASSERT_GT(jet->particleCount(), 0);
        Vec3 local = car->transform.InverseTransformPoint(jet->WorldPosition(jet->particles().front()));
        EXPECT_LT(local.z, -1) << jet->gameObject()->name << " burns in front of the tail";
    }

    run.input->InjectTouchUp(1, ScreenPoint(db.NOSButton));
    run.Seconds(0.5f);
    EXPECT_FALSE(shown()) << "the flames outlast the nitro";
    EXPECT_FALSE(streaks->overlay->enabled()) << "the speed streaks outlast the nitro";
}

namespace {

struct Watch {
    int landingsSeen = 0;
    int dustedLandings = 0;
    int confettiMost = 0;
    int confettiBeforeWin = 0;
    int colours = 0;
    bool confettiNearCar = false;
};

// Level 1 with the autopilot: the ramps' jumps and the finish.
Watch WatchLevelOne() {
    TempFolder folder;
    engine::SetPersistentDataPath(folder.path());
    Watch w;
    int landings = 0, checkDustIn = -1;
    bool won = false;
    gameplay::GameplayRunOptions options;
    options.giveUpSeconds = 240;
    options.eachFrame = [&](const gameplay::GameplayScene& scene, float t) {
        GameObject* car = scene.vehicles ? scene.vehicles->PlayerVehicle : nullptr;
        auto* dust = car ? car->GetComponent<LandingDust>() : nullptr;
        if (dust && dust->landings > landings) {
            landings = dust->landings;
            ++w.landingsSeen;
            checkDustIn = 3;  // frames: the puffs are out and rising
        }
        if (dust && checkDustIn >= 0 && checkDustIn-- == 0) {
            const ParticleSystem& puffs = *dust->dust;
            if (puffs.particleCount() > 0 && Spread(puffs, car->transform.position()) < 8) ++w.dustedLandings;
        }
        auto* party = engine::FindObjectOfType<FinishConfetti>();
        if (!party || !party->confetti) return;
        const int flakes = party->confetti->particleCount();
        if (!MConstants::isPlayerWin) {
            if (!won) w.confettiBeforeWin = std::max(w.confettiBeforeWin, flakes);
            return;
        }
        won = true;
        if (flakes > w.confettiMost && car && car->activeInHierarchy()) {
            w.confettiMost = flakes;
            w.confettiNearCar = Spread(*party->confetti, car->transform.position()) < 30;
            std::set<std::tuple<int, int, int>> seen;
            for (const auto& p : party->confetti->particles())
                seen.insert({int(p.color.r * 10), int(p.color.g * 10), int(p.color.b * 10)});
            w.colours = int(seen.size());
        }
    };
    gameplay::GameplayRunResult result = gameplay::PlayInGameplayScene(GAME_MODES::LEVEL, 1, options);
    engine::SetPersistentDataPath("");
    EXPECT_TRUE(result.resultsShown && result.win) << "level 1 was not won: " << result.reason;
    return w;
}

}  // namespace

// Coming down from level 1's jumps raises dust under the wheels; winning it
// fills the air round the car with confetti of many colours, and nothing
// before.
TEST(EffectsRun, JumpsLandInDustAndTheWinBurstsIntoConfetti) {
    Watch w = WatchLevelOne();
    EXPECT_GE(w.landingsSeen, 2) << "level 1's two jumps were not landed";
    EXPECT_EQ(w.dustedLandings, w.landingsSeen) << "a landing raised no dust by the car";
    EXPECT_EQ(w.confettiBeforeWin, 0) << "confetti before the finish";
    EXPECT_GE(w.confettiMost, 100) << "no confetti at the win";
    EXPECT_TRUE(w.confettiNearCar) << "the confetti is not where the car finished";
    EXPECT_GE(w.colours, 4) << "confetti of too few colours";
}

// A car driven hard into the side of the road knocks the rail and throws
// sparks from where it hit.
TEST(EffectsRun, HittingTheRailThrowsSparks) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    auto* knocks = car->GetComponent<ImpactSparks>();
    ASSERT_NE(knocks, nullptr);
    DriveButtons& db = *run.scene.driveButtons;
    run.input->InjectTouchDown(0, ScreenPoint(db.gasButton));
    run.Seconds(1.5f);
    run.input->InjectTouchDown(1, ScreenPoint(db.rightButton));
    int most = 0;
    float at = 99;
    run.RunUntil([&] {
        if (knocks->sparks->particleCount() > most) {
            most = knocks->sparks->particleCount();
            at = Spread(*knocks->sparks, car->transform.position());
        }
        return knocks->hits > 0 && most > 0;
    }, 6);
    EXPECT_GT(knocks->hits, 0) << "the car never hit the rail";
    EXPECT_GE(most, 12) << "the knock threw no sparks";
    EXPECT_LT(at, 6) << "the sparks are not by the car";
}

namespace {

int FirstWeatherLevel() {
    for (const content::LevelLayout& l : content::LoadLadder(GAME_MODES::LEVEL).levels)
        if (l.weather) return l.number;
    return 0;
}

}  // namespace

// A rainy run: a steady fall of streaks around and ahead of the camera,
// falling fast and drawn longer than wide.
TEST(EffectsRun, RainFallsAsStreaksAroundTheCamera) {
    const int level = FirstWeatherLevel();
    ASSERT_GT(level, 0) << "no LEVEL level has weather";
    TempFolder folder;
    engine::SetPersistentDataPath(folder.path());
    bool rainy = false;
    for (uint32_t seed = 1; seed <= 12 && !rainy; ++seed) {
        int frames = 0;
        gameplay::GameplayRunOptions options;
        options.seed = seed;
        options.giveUpSeconds = 20;
        options.eachFrame = [&](const gameplay::GameplayScene& scene, float) {
            auto* weather = engine::FindObjectOfType<WeatherEffcetManager>();
            if (!weather || !weather->rainEffect || !weather->rainEffect->activeInHierarchy()) return;
            if (!MConstants::isGameStarted || ++frames != 100) return;  // two seconds of falling
            rainy = true;
            auto* drops = weather->rainEffect->GetComponentInChildren<ParticleSystem>();
            ASSERT_NE(drops, nullptr);
            const Vec3 eye = scene.chase->cameraObject->transform.position();
            const Vec3 ahead = scene.chase->cameraObject->transform.forward();
            int near = 0, falling = 0, inFront = 0;
            for (const auto& p : drops->particles()) {
                Vec3 at = drops->WorldPosition(p), v = drops->WorldVelocity(p);
                Vec3 flat{at.x - eye.x, 0, at.z - eye.z};
                if (flat.Magnitude() < 15) ++near;
                if (v.y < -15 && std::fabs(v.x) + std::fabs(v.z) < 0.3f * -v.y) ++falling;
                if (Vec3::Dot(flat, ahead) > 0 && std::fabs(at.y - eye.y) < 10) ++inFront;
                // Drawn as a streak along its fall: several times longer than wide.
                EXPECT_GT(v.Magnitude() * drops->stretch, 5 * p.size);
            }
            const int all = drops->particleCount();
            EXPECT_GT(all, 800) << "too little rain to read as rain";
            EXPECT_GT(falling, all * 9 / 10) << "the rain does not fall straight down";
            EXPECT_GT(near, all / 3) << "the rain is not around the camera";
            EXPECT_GT(inFront, 100) << "no rain in view ahead of the camera";
        };
        gameplay::PlayInGameplayScene(GAME_MODES::LEVEL, level, options);
    }
    engine::SetPersistentDataPath("");
    EXPECT_TRUE(rainy) << "no seed gave a rainy run";
}
