// Stars in the real levels: each level holds three, and each is taken once,
// however many times the car's colliders pass through it in its last second.
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"
#include "run/stars_check_point.h"
#include "tests/content/real_gameplay.h"

#include <gtest/gtest.h>

namespace {

using content_test::RealGameplay;

struct StarLevel {
    GAME_MODES mode;
    int level;
};

class StarsTakenOnce : public ::testing::TestWithParam<StarLevel> {};

// The car is put into each star's volume, out again beside it and back in,
// all within the second the volume stays live: three stars, three counted.
TEST_P(StarsTakenOnce, DrivingThroughAStarTwiceCountsItOnce) {
    RealGameplay run(GetParam().mode, GetParam().level, {.seed = 20261225u});
    ASSERT_TRUE(run.UntilGo());
    engine::GameObject* car = run.car();
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    std::vector<StarsCheckPoint*> stars = engine::FindObjectsOfType<StarsCheckPoint>();
    ASSERT_EQ(stars.size(), 3u) << "the level's stars";

    auto putAt = [&](engine::Vec3 at) {
        car->transform.SetPosition(at);
        body->SetVelocity({});
        body->SetAngularVelocity({});
        run.Frames(3);
    };
    int expected = 0;
    for (StarsCheckPoint* star : stars) {
        const engine::Vec3 at = star->transform().position();
        putAt(at);
        ++expected;
        EXPECT_EQ(StarsCheckPoint::starsCounter, expected) << "the car in the star at " << at.x << ", " << at.z;
        putAt(at + engine::Vec3{0, 0, -12});
        putAt(at);
        EXPECT_EQ(StarsCheckPoint::starsCounter, expected) << "back through the same star";
        run.Seconds(1.2f);
        EXPECT_FALSE(star->gameObject()->activeSelf()) << "the taken star is gone after its second";
    }
    EXPECT_EQ(StarsCheckPoint::starsCounter, 3);
}

INSTANTIATE_TEST_SUITE_P(RealLevels, StarsTakenOnce,
                         ::testing::Values(StarLevel{GAME_MODES::LEVEL, 1}, StarLevel{GAME_MODES::MULTIPLAYER, 25},
                                           StarLevel{GAME_MODES::MEGARAMP, 12}),
                         [](const auto& info) {
                             return std::string(info.param.mode == GAME_MODES::LEVEL         ? "Level"
                                                : info.param.mode == GAME_MODES::MULTIPLAYER ? "Race"
                                                                                             : "MegaRamp") +
                                    std::to_string(info.param.level);
                         });

}  // namespace
