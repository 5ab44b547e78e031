// Frame lengths handed to the game from the browser's timestamps.
#include "platform/web/frame_delta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::web::FrameSeconds;
using engine::web::kLongestFrameSeconds;
using engine::web::kShortestFrameSeconds;

// Checks how two timestamps in milliseconds become a frame length in seconds that stays within a
// shortest and a longest value. One test runs a table of ordinary, repeated, backward, very late
// and broken timestamps through FrameSeconds. The other pins the bounds themselves, so that common
// frame rates are not clipped.
struct Case {
    const char* what;
    double previousMs, nowMs;
    float expected;
};

TEST(FrameDelta, KeepsEveryFrameWithinItsBounds) {
    // NaN compares false with everything, so a bare comparison against the bounds can miss it; the
    // last case expects the shortest frame.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"a 60 Hz frame passes as it is", 1000.0, 1000.0 + 1000.0 / 60, 1.0f / 60},
        {"a 30 Hz frame passes as it is", 5000.0, 5000.0 + 1000.0 / 30, 1.0f / 30},
        {"two frames on one timestamp still move time on", 1234.5, 1234.5, kShortestFrameSeconds},
        {"a clock that steps back moves time on", 2000.0, 1990.0, kShortestFrameSeconds},
        {"a tab that comes back after a minute takes one long frame", 0.0, 60000.0, kLongestFrameSeconds},
        {"a broken timestamp", 0.0, nan, kShortestFrameSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(FrameSeconds(c.previousMs, c.nowMs), c.expected, 1e-6f);
    }
}

TEST(FrameDelta, BoundsLetAPhonesFrameRatesThrough) {
    // Anything from a 120 Hz screen down to 15 frames a second is the real frame.
    EXPECT_LT(kShortestFrameSeconds, 1.0f / 120);
    EXPECT_GT(kLongestFrameSeconds, 1.0f / 15);
    EXPECT_GT(kShortestFrameSeconds, 0.0f);
}

}  // namespace
