// The patch of shade under each vehicle of a real race, at the quality level
// where the sun casts no shadows: on the road right under the vehicle, dark
// while it drives, fainter and wider over a drop, and not drawn at all at
// the default quality, whose sun shadows already fall under the car.
#include "tests/content/real_gameplay.h"

#include "effects/blob_shadow.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using content_test::RealGameplay;
using engine::Vec3;

namespace {

RealGameplay::Options AtQuality(int level) {
    RealGameplay::Options o;
    o.autopilot = true;
    o.seed = 5;
    o.systems = [level](engine::Engine& e) {
        engine::RenderOptions render;
        render.backend = engine::RenderBackendKind::Null;
        render.qualityLevel = level;
        e.AddSystem(std::make_unique<engine::RenderSystem>(render));
    };
    return o;
}

float Horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(BlobShadow, AtTheLowestQualityEachVehicleOfARaceHasItsShadeOnTheRoadUnderIt) {
    RealGameplay run(GAME_MODES::MULTIPLAYER, 1, AtQuality(0));
    ASSERT_TRUE(run.UntilGo());
    run.Seconds(3);
    const auto shades = engine::FindObjectsOfType<BlobShadow>();
    ASSERT_GE(shades.size(), 2u) << "the player and at least one opponent";
    int onTheRoad = 0;
    for (const BlobShadow* shade : shades) {
        const engine::Transform& vehicle = shade->transform();
        if (vehicle.up().y < 0.9f) continue;  // a rare opponent in a tumble
        ++onTheRoad;
        ASSERT_TRUE(shade->shown()) << shade->gameObject()->name << " drives without its shade";
        const Vec3 at = shade->patch->transform().position();
        EXPECT_LT(Horizontal(at, vehicle.position()), 0.6f) << shade->gameObject()->name;
        // On the road the wheels stand on: below the body, not far under the wheels.
        EXPECT_LT(at.y, vehicle.position().y + 0.2f);
        EXPECT_GT(at.y, vehicle.position().y - 0.8f);
        EXPECT_GT(shade->patch->color.a, 0.6f);
        EXPECT_GT(shade->patch->transform().up().y, 0.9f) << "the patch does not lie flat on the road";
    }
    EXPECT_GE(onTheRoad, 2);
}

TEST(BlobShadow, ItFadesAndSpreadsWithHeightAndIsGoneHighUp) {
    RealGameplay run(GAME_MODES::LEVEL, 1, AtQuality(0));
    ASSERT_TRUE(run.UntilGo());
    run.Seconds(1);
    engine::GameObject* car = run.car();
    auto* shade = car->GetComponent<BlobShadow>();
    ASSERT_NE(shade, nullptr);
    ASSERT_TRUE(shade->shown());
    const float onRoad = shade->patch->color.a, roadY = shade->patch->transform().position().y;
    const float width = shade->patch->transform().localScale().x;

    // Lifted five metres and held there for a frame.
    auto* body = car->GetComponent<engine::Rigidbody>();
    const Vec3 at = car->transform.position();
    car->transform.SetPosition(at + Vec3{0, 5, 0});
    body->SetVelocity({});
    run.Frames(1);
    ASSERT_TRUE(shade->shown());
    EXPECT_LT(shade->patch->color.a, onRoad * 0.7f);
    EXPECT_GT(shade->patch->transform().localScale().x, width);
    EXPECT_NEAR(shade->patch->transform().position().y, roadY, 0.5f) << "the shade left the road";

    // Far above anything it could fall on.
    car->transform.SetPosition(at + Vec3{0, 40, 0});
    body->SetVelocity({});
    run.Frames(1);
    EXPECT_FALSE(shade->shown());
}

TEST(BlobShadow, TheDefaultQualityLeavesItToTheSunsShadows) {
    RealGameplay run(GAME_MODES::MULTIPLAYER, 1, AtQuality(2));
    ASSERT_TRUE(run.UntilGo());
    run.Seconds(1);
    const auto shades = engine::FindObjectsOfType<BlobShadow>();
    ASSERT_GE(shades.size(), 2u);
    for (const BlobShadow* shade : shades) EXPECT_FALSE(shade->shown()) << shade->gameObject()->name;
}
