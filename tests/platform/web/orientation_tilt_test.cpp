// Gravity along the screen from the browser's device orientation angles.
#include "platform/web/orientation_tilt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec3;
using engine::web::TiltFromOrientation;

struct Case {
    const char* what;
    double beta, gamma, screenAngle;
    Vec3 expected;
};

TEST(OrientationTilt, ReadsLikeTheAccelerometerAsTheScreenIsHeld) {
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"flat on a table, face up", 0, 0, 0, {0, 0, -1}},
        {"flat on a table, turned to landscape", 0, 0, 90, {0, 0, -1}},
        {"portrait, upright", 90, 0, 0, {0, -1, 0}},
        {"portrait, right edge down by 45 degrees", 0, 45, 0, {h, 0, -h}},
        // Landscape with the top to the left: lifting the device's top edge
        // lowers the picture's right side, a turn to the right.
        {"landscape, turned right like a wheel", 30, 0, 90, {0.5f, 0, -std::sqrt(0.75f)}},
        {"landscape, turned left like a wheel", -30, 0, 90, {-0.5f, 0, -std::sqrt(0.75f)}},
        // The other landscape (top to the right) mirrors it.
        {"other landscape, turned right", -30, 0, 270, {0.5f, 0, -std::sqrt(0.75f)}},
        {"landscape, upright in front of the player", 0, -90, 90, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 g = TiltFromOrientation(c.beta, c.gamma, c.screenAngle);
        EXPECT_NEAR(g.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(g.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(g.z, c.expected.z, 1e-5f);
    }
}

TEST(OrientationTilt, AlwaysOneG) {
    for (double beta = -180; beta <= 180; beta += 37)
        for (double gamma = -90; gamma <= 90; gamma += 23)
            for (double angle : {0.0, 90.0, 180.0, 270.0}) {
                const Vec3 g = TiltFromOrientation(beta, gamma, angle);
                EXPECT_NEAR(g.x * g.x + g.y * g.y + g.z * g.z, 1.0f, 1e-4f) << beta << " " << gamma << " " << angle;
            }
}

}  // namespace
