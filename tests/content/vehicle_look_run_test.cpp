// The five vehicles as a player sees them: a shaped body in its own livery
// with windows and lamps, wheels that spin with speed and steer, brake lamps
// that glow while braking, a rider who leans into the turn on the bikes, and
// a vehicle that draws in a handful of calls in the real gameplay scene.
#include "content/vehicles/livery.h"
#include "content/vehicles/rider_lean.h"
#include "content/vehicles/vehicle_models.h"
#include "content/vehicles/vehicle_prefabs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/ambience/lights_controller.h"
#include "tests/content/real_gameplay.h"
#include "vehicle/drive_buttons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using content_test::RealGameplay;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

Vec2 ScreenPoint(const engine::Behaviour* widget) {
    const auto* rt = widget->gameObject()->GetComponent<engine::RectTransform>();
    Vec2 c = rt->worldRect().center();
    return rt->canvas()->CanvasToScreen({c.x, c.y});
}

// What a surface shows, by the colour of its texel.
enum class Seen { Paint, Glass, Lamp, TailLens, Dark, Other };

float Hue(Color c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    if (mx - mn < 1e-4f) return 0;
    float h = mx == c.r ? (c.g - c.b) / (mx - mn) : mx == c.g ? 2 + (c.b - c.r) / (mx - mn) : 4 + (c.r - c.g) / (mx - mn);
    return std::fmod(h * 60 + 360, 360);
}
bool SameHue(Color a, Color b) {
    const float d = std::fabs(Hue(a) - Hue(b));
    return std::min(d, 360 - d) < 12 && std::max({a.r, a.g, a.b}) - std::min({a.r, a.g, a.b}) > 0.3f;
}

Seen Classify(Color c, Color paint) {
    if (SameHue(c, paint) && std::fabs(std::max({c.r, c.g, c.b}) - std::max({paint.r, paint.g, paint.b})) < 0.08f)
        return Seen::Paint;
    if (c.r > 0.9f && c.g > 0.9f && c.b > 0.75f && c.b < 0.9f) return Seen::Lamp;  // warm white
    if (c.b > c.r + 0.04f && c.b > c.g && std::max({c.r, c.g, c.b}) < 0.6f) return Seen::Glass;
    if (c.r > 0.3f && c.g < 0.1f && c.b < 0.1f) return Seen::TailLens;
    if (std::max({c.r, c.g, c.b}) < 0.12f) return Seen::Dark;
    return Seen::Other;
}

// The surface area of a vehicle's parts by what they show, with where each
// kind lies (area-weighted centre, in the vehicle's own space).
struct Survey {
    std::map<Seen, float> area;
    std::map<Seen, Vec3> centre;
    float total = 0;
    int triangles = 0;
    float sloped = 0;  // area whose normal lies off the three axes: shaped, not boxed
};

Survey SurveyOf(GameObject& vehicle, Color paint) {
    Survey s;
    for (engine::MeshRenderer* r : vehicle.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Material* m = r->sharedMaterial().get();
        if (!m || !m->mainTexture || r->gameObject()->name == "CheckpointArrow") continue;
        const engine::Mesh& mesh = *r->drawMesh();
        auto toHere = [&](Vec3 p) { return vehicle.transform.InverseTransformPoint(r->transform().TransformPoint(p)); };
        s.triangles += mesh.triangleCount();
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
            const Vec3 pa = toHere(mesh.vertices[a]), pb = toHere(mesh.vertices[b]), pc = toHere(mesh.vertices[c]);
            const Vec3 n = Vec3::Cross(pb - pa, pc - pa);
            const float area = n.Magnitude() * 0.5f;
            if (area <= 0) continue;
            const Vec2 uv = (mesh.uv[a] + mesh.uv[b] + mesh.uv[c]) * (1.0f / 3);  // parts map one swatch or a smooth region
            const engine::Texture2D& t = *m->mainTexture;
            const Color texel = t.GetPixel(std::clamp(int(uv.x * float(t.width())), 0, t.width() - 1),
                                           std::clamp(int(uv.y * float(t.height())), 0, t.height() - 1));
            const Seen kind = Classify(texel, paint);
            s.area[kind] += area;
            s.centre[kind] = s.centre[kind] + (pa + pb + pc) * (area / 3);
            s.total += area;
            const Vec3 u = n.Normalized();
            if (std::max({std::fabs(u.x), std::fabs(u.y), std::fabs(u.z)}) < 0.97f) s.sloped += area;
        }
    }
    for (auto& [kind, at] : s.centre) at = at / s.area[kind];
    return s;
}

int ShownRenderers(const GameObject* o) {
    int n = 0;
    for (engine::MeshRenderer* r : o->GetComponentsInChildren<engine::MeshRenderer>())
        if (r->enabled() && r->gameObject()->activeInHierarchy()) ++n;
    return n;
}

GameObject* Lamps(GameObject& vehicle) {
    GameObject* lights = vehicle.FindChild("BrakeLights");
    if (!lights) lights = vehicle.FindChild("MainBody/BrakeLights");
    return lights ? lights->FindChild("BrakeLamps") : nullptr;
}

class EveryVehicle : public ::testing::TestWithParam<int> {};

// Built as the game ships it: more than boxes, a paint job most of the
// surface shows, glass above the waist, headlamps at the nose, tail lenses
// at the back with dark brake lamps over them, and its wheels.
TEST_P(EveryVehicle, ShowsAShapedBodyWindowsLampsAndItsWheels) {
    const int v = GetParam();
    const content::VehicleDesign& d = content::VehicleDesignOf(v);
    engine::Engine engine;
    GameObject* vehicle = engine::Instantiate(content::BuildVehicle(v, {}, content::ShippedLook(v)));
    engine.Frame(0.02f);
    const Survey s = SurveyOf(*vehicle, d.paint);
    SCOPED_TRACE(d.name);
    EXPECT_GT(s.triangles, 600) << "a vehicle of a few boxes";
    EXPECT_GT(s.sloped / s.total, 0.25f) << "its surfaces are nearly all flat boxes";
    EXPECT_GT(s.area.at(Seen::Paint) / s.total, 0.12f) << "its paint hardly shows";
    ASSERT_TRUE(s.area.count(Seen::Lamp)) << "no headlamp";
    EXPECT_GT(s.centre.at(Seen::Lamp).z, d.wheelBase * 0.4f) << "the headlamp is not at the front";
    ASSERT_TRUE(s.area.count(Seen::TailLens)) << "no tail lamp";
    EXPECT_LT(s.centre.at(Seen::TailLens).z, -d.wheelBase * 0.3f) << "the tail lamp is not at the back";
    if (d.isBike) {
        // The rider's visor is his window on the road.
        ASSERT_TRUE(s.area.count(Seen::Glass));
        EXPECT_GT(s.centre.at(Seen::Glass).y, 1.2f) << "the visor is not at head height";
    } else {
        ASSERT_TRUE(s.area.count(Seen::Glass));
        EXPECT_GT(s.area.at(Seen::Glass) / s.total, 0.06f) << "no windows to speak of";
        EXPECT_GT(s.centre.at(Seen::Glass).y, 2 * d.wheelRadius) << "the windows are not above the wheels";
    }

    // The brake lamps: behind, in an unlit red so they glow, dark at rest.
    GameObject* lamps = Lamps(*vehicle);
    ASSERT_NE(lamps, nullptr);
    EXPECT_FALSE(lamps->activeInHierarchy());
    auto* glow = lamps->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->sharedMaterial()->shader(), engine::Shader::Find("Unlit/Color"));
    EXPECT_GT(glow->sharedMaterial()->color.r, 0.8f);
    EXPECT_LT(glow->bounds().center().z - vehicle->transform.position().z, -d.wheelBase * 0.3f);

    // The wheels: a car's four on the suspension's pivots, a bike's two on its body.
    auto* controller = vehicle->GetComponent<engine::VehicleController>();
    int wheels = 0;
    for (engine::Transform* pivot : {controller->frontLeftWheelModel, controller->frontRightWheelModel,
                                     controller->rearLeftWheelModel, controller->rearRightWheelModel})
        wheels += ShownRenderers(pivot->gameObject());
    if (d.isBike) {
        EXPECT_EQ(wheels, 0);
        EXPECT_EQ(ShownRenderers(vehicle->FindChild("MainBody/FrontWheel")), 1);
        EXPECT_EQ(ShownRenderers(vehicle->FindChild("MainBody/RearWheel")), 1);
    } else {
        EXPECT_EQ(wheels, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryVehicle, ::testing::Range(1, content::kVehicleCount + 1),
                         [](const auto& i) { return content::VehicleDesignOf(i.param).name; });

// Five liveries a player tells apart: each its own main colour and pattern,
// and the rivals in a livery of their own.
TEST(VehicleLiveries, EveryVehicleWearsItsOwn) {
    std::set<std::string> mains;
    for (int a = 1; a <= content::kVehicleCount; ++a) {
        const engine::Texture2D& ta = *content::VehiclePaint(a)->mainTexture;
        const Color paint = content::VehicleDesignOf(a).paint;
        mains.insert(std::to_string(int(Hue(paint))));
        const engine::Texture2D& rival = *content::VehiclePaint(a, true)->mainTexture;
        EXPECT_NE(ta.pixels(), rival.pixels()) << content::VehicleDesignOf(a).name << ": the rival looks the same";
        for (int b = a + 1; b <= content::kVehicleCount; ++b) {
            const engine::Texture2D& tb = *content::VehiclePaint(b)->mainTexture;
            // Over the body's region the two differ nearly everywhere.
            int differ = 0, pixels = 0;
            for (int y = 0; y < ta.height(); ++y)
                for (int x = 0; x < ta.width() / 2; ++x, ++pixels) {
                    const Color p = ta.GetPixel(x, y), q = tb.GetPixel(x, y);
                    differ += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.2f;
                }
            EXPECT_GT(differ, pixels * 7 / 10) << "vehicles " << a << " and " << b << " share a livery";
        }
        // A pattern over the paint: more than one colour over the body.
        std::set<uint32_t> colours;
        for (int y = 0; y < ta.height(); y += 2)
            for (int x = 0; x < ta.width() / 2; x += 2) {
                const Color c = ta.GetPixel(x, y);
                colours.insert(uint32_t(Color::ToByte(c.r)) << 16 | uint32_t(Color::ToByte(c.g)) << 8 | Color::ToByte(c.b));
            }
        EXPECT_GE(colours.size(), 3u) << content::VehicleDesignOf(a).name << " is painted in one colour";
    }
    EXPECT_EQ(mains.size(), size_t(content::kVehicleCount));
}

// Driving each vehicle in LEVEL 1 through the on-screen controls.
class DrivenVehicle : public ::testing::TestWithParam<int> {
protected:
    static content_test::RealGameplayOptions With(int vehicle) {
        content_test::RealGameplayOptions o;
        o.record = [vehicle](PlayerDataSerializeable& r) { r.CurrentSelectedVehicle = vehicle; };
        return o;
    }
};

// Angle in degrees between two directions.
float Between(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(Vec3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

TEST_P(DrivenVehicle, BrakeLampsGlowWhileTheBrakeIsHeld) {
    RealGameplay run(GAME_MODES::LEVEL, 1, With(GetParam()));
    ASSERT_TRUE(run.UntilGo());
    GameObject* lamps = Lamps(*run.car());
    ASSERT_NE(lamps, nullptr);
    DriveButtons& db = *run.scene.driveButtons;
    run.input->InjectTouchDown(0, ScreenPoint(db.gasButton));
    run.Seconds(1);
    EXPECT_FALSE(lamps->activeInHierarchy()) << "brake lamps lit under throttle";
    run.input->InjectTouchUp(0, ScreenPoint(db.gasButton));
    run.input->InjectTouchDown(1, ScreenPoint(db.brakeButton));
    run.Frames(3);
    EXPECT_TRUE(lamps->activeInHierarchy()) << "the brake lamps stay dark under braking";
    EXPECT_EQ(ShownRenderers(lamps), 1);
    run.input->InjectTouchUp(1, ScreenPoint(db.brakeButton));
    run.Frames(3);
    EXPECT_FALSE(lamps->activeInHierarchy()) << "the brake lamps stay lit after the brake";
}

INSTANTIATE_TEST_SUITE_P(Shipped, DrivenVehicle, ::testing::Range(1, content::kVehicleCount + 1),
                         [](const auto& i) { return content::VehicleDesignOf(i.param).name; });

class DrivenCar : public DrivenVehicle {};

// A car's wheels stand still at rest and turn on their axles once it rolls;
// steering turns the front pair against the body and leaves the rear pair.
TEST_P(DrivenCar, WheelsSpinWithSpeedAndTheFrontOnesSteer) {
    RealGameplay run(GAME_MODES::LEVEL, 1, With(GetParam()));
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    auto* c = car->GetComponent<engine::VehicleController>();
    auto spinOf = [&](engine::Transform* wheel) {
        const Vec3 before = wheel->up();
        run.Frames(1);
        return Between(before, wheel->up());
    };
    run.Frames(20);
    EXPECT_LT(spinOf(c->rearLeftWheelModel), 1.0f) << "the wheels turn at rest";

    DriveButtons& db = *run.scene.driveButtons;
    run.input->InjectTouchDown(0, ScreenPoint(db.gasButton));
    run.input->InjectTouchDown(1, ScreenPoint(db.rightButton));
    run.Seconds(1.2f);
    ASSERT_GT(c->speed, 15);
    for (engine::Transform* w : {c->frontLeftWheelModel, c->rearRightWheelModel})
        EXPECT_GT(spinOf(w), 4.0f) << w->gameObject()->name << " does not spin with speed";
    const Vec3 across = car->transform.right();
    EXPECT_GT(Between(c->frontLeftWheelModel->right(), across), 5) << "the front wheels do not steer";
    EXPECT_GT(Between(c->frontRightWheelModel->right(), across), 5);
    EXPECT_LT(Between(c->rearLeftWheelModel->right(), across), 2) << "the rear wheels steer";
    // The wheel's rim faces outwards along its axle: the axle lies across the car.
    EXPECT_GT(std::fabs(Vec3::Dot(c->rearLeftWheelModel->right(), across)), 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Cars, DrivenCar, ::testing::Values(1, 2, 3),
                         [](const auto& i) { return content::VehicleDesignOf(i.param).name; });

class DrivenBike : public DrivenVehicle {};

// The rider's lean, degrees to the right, in the bike's body.
float LeanOf(GameObject& bike) {
    GameObject* rider = bike.FindChild("MainBody/Rider");
    GameObject* body = bike.FindChild("MainBody");
    const Vec3 up = body->transform.InverseTransformDirection(rider->transform.up());
    return std::atan2(up.x, up.y) * engine::Mathf::Rad2Deg;
}

TEST_P(DrivenBike, TheRiderLeansIntoTheTurn) {
    RealGameplay run(GAME_MODES::LEVEL, 1, With(GetParam()));
    ASSERT_TRUE(run.UntilGo());
    GameObject* bike = run.car();
    ASSERT_NE(bike->FindChild("MainBody/Rider")->GetComponent<content::RiderLean>(), nullptr);
    EXPECT_NEAR(LeanOf(*bike), 0, 0.5f) << "he leans on a straight";
    DriveButtons& db = *run.scene.driveButtons;
    run.input->InjectTouchDown(0, ScreenPoint(db.gasButton));
    run.Seconds(1);
    for (auto [button, sign] : {std::pair{db.rightButton, 1.0f}, std::pair{db.leftButton, -1.0f}}) {
        SCOPED_TRACE(sign > 0 ? "steering right" : "steering left");
        run.input->InjectTouchDown(1, ScreenPoint(button));
        run.Seconds(0.8f);
        EXPECT_GT(LeanOf(*bike) * sign, 6) << "he does not lean into the turn";
        run.input->InjectTouchUp(1, ScreenPoint(button));
        run.Seconds(1.2f);
        EXPECT_LT(std::fabs(LeanOf(*bike)), 3) << "he does not sit up again";
    }
}

INSTANTIATE_TEST_SUITE_P(Bikes, DrivenBike, ::testing::Values(4, 5),
                         [](const auto& i) { return content::VehicleDesignOf(i.param).name; });

// The real gameplay scene drawn through the null backend, which keeps the
// frame's draw list: how many draws the player's vehicle costs.
class VehicleDraws : public ::testing::TestWithParam<int> {};

TEST_P(VehicleDraws, AVehicleDrawsInAHandfulOfCalls) {
    const int v = GetParam();
    engine::RenderSystem* render = nullptr;
    content_test::RealGameplayOptions options;
    options.record = [v](PlayerDataSerializeable& r) { r.CurrentSelectedVehicle = v; };
    options.systems = [&render](engine::Engine& e) {
        engine::RenderOptions o;
        o.backend = engine::RenderBackendKind::Null;
        o.imgui = false;
        render = e.AddSystem(std::make_unique<engine::RenderSystem>(o));
    };
    RealGameplay run(GAME_MODES::LEVEL, 1, options);
    ASSERT_TRUE(run.UntilGo());
    ASSERT_NE(render, nullptr);
    GameObject* car = run.car();
    DriveButtons& db = *run.scene.driveButtons;
    run.input->InjectTouchDown(1, ScreenPoint(db.brakeButton));  // the brake lamps lit too
    run.Frames(3);
    int draws = 0;
    std::set<const engine::Material*> materials;
    const engine::FrameList& frame = render->lastFrame();
    for (int p = 0; p < frame.passCount; ++p)
        for (const auto* list : {&frame.passes[size_t(p)].opaque, &frame.passes[size_t(p)].transparent})
            for (const engine::DrawItem& d : *list) {
                if (!d.renderer) continue;
                const GameObject* o = d.renderer->gameObject();
                while (o && o != car) o = o->parent();
                if (!o || d.renderer->gameObject()->name == "CheckpointArrow") continue;
                ++draws;
                materials.insert(d.material);
            }
    // A car: its shell, four wheels and the lamps; a bike: frame, rider,
    // handlebar, two wheels and the lamp.
    EXPECT_GE(draws, content::VehicleDesignOf(v).isBike ? 6 : 5) << "parts of the vehicle are not drawn";
    EXPECT_LE(draws, 6);
    EXPECT_EQ(materials.size(), 2u) << "the paint and the lamps' glow";
    // The whole frame's figures, for the record of the frame budget.
    RecordProperty("frame_draw_calls", render->stats().drawCalls);
    RecordProperty("shadow_draw_calls", render->stats().shadowDrawCalls);
    RecordProperty("vehicle_draw_calls", draws);
}

INSTANTIATE_TEST_SUITE_P(Shipped, VehicleDraws, ::testing::Range(1, content::kVehicleCount + 1),
                         [](const auto& i) { return content::VehicleDesignOf(i.param).name; });

}  // namespace
