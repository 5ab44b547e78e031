// Ease curves: the ends, known points of each family, and authored names.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The loop walks the enum by number, so it covers what lies between Linear and InOutBounce; a
// curve declared after InOutBounce would go untested. Float equality against 0 leaves no room for
// a small residue: an exponential curve computed as 2^(10t-10) gives about 0.00098 at t = 0, so
// the ends must come out exact.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(Ease(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(EaseValue(Ease(e), 1), 1) << e;
        EXPECT_FLOAT_EQ(EaseValue(Ease(e), -3), 0) << e;  // time outside 0..1 is clamped
        EXPECT_FLOAT_EQ(EaseValue(Ease(e), 7), 1) << e;
    }
}

TEST(Ease, KnownPointsOfTheCurves) {
    struct Case { Ease ease; float t; float value; };
    // Expected values come from the usual formula of each family. InOutQuad at 0.25 is 2 * 0.25^2
    // = 0.125, OutQuad at 0.5 is 1 - 0.5^2 = 0.75, and InOutExpo at 0.25 is 2^(20 * 0.25 - 10) / 2
    // = 1/64. OutBounce reaches 1 at t = 1/2.75, its first touch, well before the end.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 1.0f / 3, 1 - std::cos(3.14159265f / 6)},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.25f, std::pow(2.0f, -5.0f) / 2},   // slow start...
        {Ease::InOutExpo, 0.75f, 1 - std::pow(2.0f, -5.0f) / 2},  // ...slow finish
        {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
        {Ease::OutBounce, 1 / 2.75f, 1},
        {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5) << int(c.ease) << " at " << c.t;
}

// Clamping applies to the time, not to the result: these curves leave 0..1 in the middle, so code
// that uses an eased value must accept results below 0 and above 1.
TEST(Ease, BackCurvesOvershoot) {
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1);
}

// Case, underscores and the "ease" prefix make no difference, but the prefix with nothing after it
// is no curve. An unknown name gives nullopt, which a caller can tell apart from a real Linear.
TEST(Ease, AuthoredNamesAreRecognised) {
    struct Case { const char* name; std::optional<Ease> ease; };
    const Case cases[] = {
        {"easeInOutExpo", Ease::InOutExpo}, {"InOutExpo", Ease::InOutExpo}, {"linear", Ease::Linear},
        {"easeOutBack", Ease::OutBack}, {"OUTBOUNCE", Ease::OutBounce}, {"in_out_quad", Ease::InOutQuad},
        {"spring", std::nullopt}, {"", std::nullopt}, {"ease", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(EaseFromName(c.name), c.ease) << c.name;
}

}  // namespace
