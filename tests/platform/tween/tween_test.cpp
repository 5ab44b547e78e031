// The tween timeline: delay, duration, direction, pause, restart and loops.
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// With a linear curve, progress is simply the share of the duration gone by, so expected values
// can be worked out in the head. The tween comes back not yet started.
Tween Linear(float duration, float delay = 0) {
    Tween t;
    t.duration = duration;
    t.delay = delay;
    t.ease = Ease::Linear;
    return t;
}

TEST(Tween, WaitsItsDelayThenRunsItsDuration) {
    Tween t = Linear(1, 0.5f);
    t.PlayForward();
    struct Step { float advance; float progress; bool ends; };
    // The first two steps use up the 0.5 s delay. The fifth overshoots by 0.25 s and is held at 1.
    // Advance returns true for that step and false for the next, so a caller can fire its
    // completion once from the return value.
    const Step steps[] = {{0.25f, 0, false}, {0.25f, 0, false}, {0.5f, 0.5f, false}, {0.25f, 0.75f, false},
                          {0.5f, 1, true}, {0.5f, 1, false}};
    for (const auto& s : steps) {
        EXPECT_EQ(t.Advance(s.advance), s.ends);
        EXPECT_FLOAT_EQ(t.progress(), s.progress);
    }
    EXPECT_TRUE(t.isComplete());
    EXPECT_FALSE(t.isPlaying());
}

TEST(Tween, PlaysBackwardsFromWhereItIs) {
    Tween t = Linear(1);
    t.PlayForward();
    t.Advance(0.6f);
    t.PlayBackwards();
    t.Advance(0.2f);
    EXPECT_FLOAT_EQ(t.progress(), 0.4f);
    // Reaching the start while playing backwards counts as an end too: Advance returns true, and
    // the spare time does not push progress below 0.
    EXPECT_TRUE(t.Advance(1));
    EXPECT_FLOAT_EQ(t.progress(), 0);
    EXPECT_TRUE(t.isAtStart());
    t.PlayBackwards();  // already at the start: nothing to play
    EXPECT_FALSE(t.isPlaying());
    t.PlayForward();  // the delay is not run again
    t.Advance(0.5f);
    EXPECT_FLOAT_EQ(t.progress(), 0.5f);
}

TEST(Tween, PauseHoldsAndPlayResumesInTheSameDirection) {
    Tween t = Linear(2);
    t.PlayForward();
    t.Advance(1);
    t.Pause();
    t.Advance(5);
    EXPECT_FLOAT_EQ(t.progress(), 0.5f);
    // Pausing keeps the direction as well as the position. Play goes on backwards, and 0.5 s of a
    // 2 s tween takes progress from 0.5 to 0.25.
    t.PlayBackwards();
    t.Pause();
    t.Play();
    t.Advance(0.5f);
    EXPECT_FLOAT_EQ(t.progress(), 0.25f);
}

TEST(Tween, RestartRewindAndComplete) {
    Tween t = Linear(1, 0.25f);
    t.PlayForward();
    t.Advance(1);
    t.Restart();  // the delay runs again
    // Uses up exactly the delay that Restart brought back, so progress is still 0; without that
    // wait it would read 0.25.
    t.Advance(0.25f);
    EXPECT_FLOAT_EQ(t.progress(), 0);
    t.Advance(0.5f);
    EXPECT_FLOAT_EQ(t.progress(), 0.5f);
    t.Complete();
    EXPECT_FLOAT_EQ(t.progress(), 1);
    EXPECT_TRUE(t.isComplete());
    t.Rewind();
    EXPECT_FLOAT_EQ(t.progress(), 0);
    EXPECT_FALSE(t.isPlaying());
}

TEST(Tween, LoopsRestartOrGoBackAndForth) {
    struct Case { LoopType type; int loops; float at; float progress; bool done; };
    // The loop count is the number of passes, so a Yoyo of 2 goes there and back once. At 1.25 it
    // is 0.25 into the way back, giving 0.75. At 10.5 ten passes are done and the eleventh runs
    // forward; at 11.25 the twelfth runs back. A finished Restart stays at 1 and does not wrap to
    // 0.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 0.25f, false},
        {LoopType::Restart, 3, 3.0f, 1, true},
        {LoopType::Yoyo, 2, 1.25f, 0.75f, false},
        {LoopType::Yoyo, 2, 2.0f, 0, true},  // back where it started
        {LoopType::Yoyo, -1, 10.5f, 0.5f, false},
        {LoopType::Yoyo, -1, 11.25f, 0.75f, false},
    };
    for (const auto& c : cases) {
        Tween t = Linear(1);
        t.loops = c.loops;
        t.loopType = c.type;
        t.PlayForward();
        // One large step may cross several loops at once and must land where many small steps
        // would.
        t.Advance(c.at);
        EXPECT_FLOAT_EQ(t.progress(), c.progress) << int(c.type) << " " << c.loops << " at " << c.at;
        EXPECT_EQ(t.isComplete(), c.done);
    }
}

// With no duration there is nothing to divide by, so the first Advance must yield 1 and report the
// end.
TEST(Tween, AZeroLengthTweenJumpsToItsEnd) {
    Tween t = Linear(0);
    t.PlayForward();
    EXPECT_TRUE(t.Advance(0.01f));
    EXPECT_FLOAT_EQ(t.progress(), 1);
}

}  // namespace
