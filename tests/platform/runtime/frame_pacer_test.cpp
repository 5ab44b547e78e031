// The frame-rate cap on a clock of the test's own: frames that take a given
// time to draw, and the times at which they are shown after the cap's sleep.
#include "platform/runtime/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A loop whose frames take `work` seconds each to draw; the pacer sleeps on
// the same clock. Records when each frame left the pacer.
struct PacedLoop {
    double now = 100;  // any start: the schedule must not care
    std::vector<double> shownAt;
    engine::FramePacer pacer{[this] { return now; }, [this](double s) { now += s; }};

    void Frames(int n, double work, int fps) {
        for (int i = 0; i < n; ++i) {
            now += work;
            pacer.Hold(fps);
            shownAt.push_back(now);
        }
    }
    // Seconds between frame i and frame i + 1.
    double Gap(size_t i) const { return shownAt[i + 1] - shownAt[i]; }
};

struct SteadyCase {
    int fps;
    double work;  // seconds a frame takes to draw, well under a slot
};

class SteadyPace : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyPace, QuickFramesAreSpacedOneSlotApart) {
    const SteadyCase c = GetParam();
    PacedLoop loop;
    loop.Frames(20, c.work, c.fps);
    for (size_t i = 1; i + 1 < loop.shownAt.size(); ++i) EXPECT_NEAR(loop.Gap(i), 1.0 / c.fps, 1e-9) << "frame " << i;
    // What was not spent drawing was given back.
    EXPECT_NEAR(loop.pacer.totalHeld(), 19 * (1.0 / c.fps - c.work), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rates, SteadyPace,
                         ::testing::Values(SteadyCase{30, 0.004}, SteadyCase{30, 0.030}, SteadyCase{60, 0.002},
                                           SteadyCase{60, 0.015}));

TEST(FramePacer, SlowFramesAreNeverHeld) {
    PacedLoop loop;
    loop.Frames(10, 0.050, 30);
    EXPECT_EQ(loop.pacer.totalHeld(), 0);
    for (size_t i = 0; i + 1 < loop.shownAt.size(); ++i) EXPECT_NEAR(loop.Gap(i), 0.050, 1e-9);
}

TEST(FramePacer, OneLongFrameStartsAFreshScheduleInsteadOfABurst) {
    PacedLoop loop;
    loop.Frames(5, 0.005, 30);
    loop.Frames(1, 0.5, 30);  // a scene load, say
    loop.Frames(5, 0.005, 30);
    // After the hitch the frames come one slot apart again, not back to back.
    for (size_t i = 5; i + 1 < loop.shownAt.size(); ++i) EXPECT_GE(loop.Gap(i), 1.0 / 30 - 1e-9) << "frame " << i;
}

TEST(FramePacer, AFrameLateByLessThanASlotIsMadeUpByTheNext) {
    PacedLoop loop;
    loop.Frames(3, 0.005, 30);
    loop.Frames(1, 0.045, 30);  // 12 ms over its slot
    loop.Frames(3, 0.005, 30);
    // The late frame took no sleep and the one after it was shown early, so
    // the frames stay on their schedule: four slots from frame 2 to frame 6.
    EXPECT_NEAR(loop.Gap(2), 0.045, 1e-9);
    EXPECT_NEAR(loop.shownAt[6] - loop.shownAt[2], 4.0 / 30, 1e-9);
}

TEST(FramePacer, ARateChangeTakesEffectAtOnce) {
    PacedLoop loop;
    loop.Frames(5, 0.004, 30);  // the menus
    loop.Frames(6, 0.004, 60);  // a run
    for (size_t i = 6; i + 1 < loop.shownAt.size(); ++i) EXPECT_NEAR(loop.Gap(i), 1.0 / 60, 1e-9) << "frame " << i;
    loop.Frames(6, 0.004, 30);  // back to the menus
    for (size_t i = 12; i + 1 < loop.shownAt.size(); ++i) EXPECT_NEAR(loop.Gap(i), 1.0 / 30, 1e-9) << "frame " << i;
}

TEST(FramePacer, NoRateMeansNoHold) {
    PacedLoop loop;
    loop.Frames(5, 0.004, 30);
    const double held = loop.pacer.totalHeld();
    loop.Frames(5, 0.004, 0);
    EXPECT_EQ(loop.pacer.totalHeld(), held);
    for (size_t i = 5; i + 1 < loop.shownAt.size(); ++i) EXPECT_NEAR(loop.Gap(i), 0.004, 1e-9);
}

}  // namespace
