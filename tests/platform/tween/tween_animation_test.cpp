// Tweens on scene objects, stepped through the engine's frames: authored
// tweens played forward and backwards (the checkpoint pop-up), scaled and
// unscaled time, the pop-in "scale from", fades and colour.
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Frames of 1/16 s keep the sums exact.
constexpr float kFrame = 1.0f / 16;

// Each test gets its own Engine, steps it by hand with RunFrames and reads the object's state
// between steps. The tween pointer follows the object made last, so a test with two objects must
// finish with the first tween before making the second.
class TweenOnObject : public ::testing::Test {
protected:
    // The component is set up and the active flag chosen before the object enters the scene.
    // Passing active = false lets a test set the start position, colour or extra components first
    // and then wake the object itself. With autoPlay off, nothing moves until a DOPlay call.
    GameObject* MakeObject(TweenAnimation::Type type, bool active = true) {
        auto built = std::make_unique<GameObject>("popup");
        tween = built->AddComponent<TweenAnimation>();
        tween->animationType = type;
        tween->duration = 1;
        tween->easeType = Ease::Linear;
        tween->autoPlay = false;
        built->SetActive(active);
        return Instantiate(std::move(built));
    }
    Engine engine;
    // Not owned: it points at the component on the object from the latest MakeObject call, and is
    // null before the first.
    TweenAnimation* tween = nullptr;
};

TEST_F(TweenOnObject, AScaleTweenReachesItsValuesAtTheGivenTimes) {
    GameObject* o = MakeObject(TweenAnimation::Type::Scale);
    o->transform.SetLocalScale({1, 1, 1});
    tween->endValueV3 = {3, 3, 1};
    tween->delay = 0.25f;
    tween->DOPlayForward();
    struct Step { int frames; float x; };
    // The first 0.25 s is delay, so x stays at 1. After that x = 1 + 2 * progress: at 0.5 s
    // progress is 0.25 and x is 1.5, at 1.0 s it is 0.75 and x is 2.5. The last 8 frames run past
    // the end to show that the value holds and onComplete does not fire again.
    const Step steps[] = {{4, 1}, {4, 1.5f}, {8, 2.5f}, {4, 3}, {8, 3}};  // times 0.25, 0.5, 1.0, 1.25, 1.75
    int completes = 0;
    tween->onComplete.AddListener([&] { ++completes; });
    for (const auto& s : steps) {
        engine.RunFrames(s.frames, kFrame);
        EXPECT_FLOAT_EQ(o->transform.localScale().x, s.x);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween->isPlaying());
}

TEST_F(TweenOnObject, ThePopUpPlaysForwardToShowAndBackwardsToHide) {
    GameObject* o = MakeObject(TweenAnimation::Type::Scale);
    // Set after the object is in the scene but before the first play, and still taken as the start
    // value that playing backwards returns to.
    o->transform.SetLocalScale({0, 0, 1});  // hidden: the authored start
    tween->endValueV3 = {1, 1, 1};
    tween->duration = 0.5f;
    int rewinds = 0;
    tween->onRewind.AddListener([&] { ++rewinds; });

    tween->DOPlayForward();
    engine.RunFrames(8, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 1);
    // Reversing works on a tween that has already completed. Four frames are 0.25 s of the 0.5 s
    // duration, which brings the scale from 1 to 0.5.
    tween->DOPlayBackwards();
    engine.RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 0.5f);
    // A second checkpoint passed mid-way: forward again from where it is.
    tween->DOPlayForward();
    // Two frames add 0.125 / 0.5 = 0.25 to the 0.5 already reached. A play that began again from
    // the start would show 0.25 here instead of 0.75.
    engine.RunFrames(2, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 0.75f);
    tween->DOPlayBackwards();
    // The way back from 0.75 needs 6 frames; the other 14 show that the scale stays at 0 and that
    // onRewind fires once on arrival, not on each frame spent there.
    engine.RunFrames(20, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 0);
    EXPECT_EQ(rewinds, 1);
    EXPECT_TRUE(o->activeSelf());  // hiding by tween leaves the object active
}

TEST_F(TweenOnObject, ScaledTweensStopInThePauseMenuUnscaledOnesRunOn) {
    struct Case { UpdateMode mode; float expectedX; };
    // Eight frames are 0.5 s of real time. Over a 10 s move of 10 units that is 0.5 for the
    // unscaled tween, while the scaled one sees no time pass.
    const Case cases[] = {{UpdateMode::Scaled, 0}, {UpdateMode::Unscaled, 0.5f}};
    for (const auto& c : cases) {
        GameObject* o = MakeObject(TweenAnimation::Type::LocalMove);
        tween->endValueV3 = {10, 0, 0};
        tween->duration = 10;
        tween->updateMode = c.mode;
        Time::timeScale = 0;
        tween->DOPlayForward();
        engine.RunFrames(8, kFrame);
        EXPECT_FLOAT_EQ(o->transform.localPosition().x, c.expectedX) << int(c.mode);
        // timeScale is shared by the whole program, so it has to go back to 1 before the next pass
        // and the next test. The frame after Destroy lets the removal take place before another
        // object is made.
        Time::timeScale = 1;
        Destroy(o);
        engine.RunFrames(1, kFrame);
    }
}

TEST_F(TweenOnObject, AutoPlayStartsOnTheFirstFrameAndPauseHolds) {
    GameObject* o = MakeObject(TweenAnimation::Type::LocalMove);
    tween->endValueV3 = {4, 0, 0};
    // Switched on after the object is in the scene, yet still in time, since auto-play is looked
    // at when the first frame runs.
    tween->autoPlay = true;
    engine.RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 1);
    tween->DOPause();
    engine.RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 1);
    tween->DOPlay();
    engine.RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 2);
    // Restart and complete write their value to the object straight away; no frame runs between
    // these calls and the checks.
    tween->DORestart();
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 0);
    tween->DOComplete();
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 4);
}

TEST_F(TweenOnObject, ATweenOnAnInactiveObjectWaitsUntilItIsActive) {
    GameObject* o = MakeObject(TweenAnimation::Type::LocalMove);
    tween->endValueV3 = {4, 0, 0};
    tween->DOPlayForward();
    engine.RunFrames(4, kFrame);
    // Time spent inactive is not counted. The tween has 0.25 s behind it here, sits out 0.5 s,
    // then gets another 0.25 s: progress 0.5, x = 2. Had the clock run on, it would have reached
    // 4.
    o->SetActive(false);
    engine.RunFrames(8, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 1);
    o->SetActive(true);
    engine.RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 2);
}

TEST_F(TweenOnObject, FromTweensStartAtTheEndValueAndRelativeOnesAddToTheStart) {
    // Made inactive because the start and "from" values are read on waking; position and isFrom
    // must be in place before SetActive(true).
    GameObject* o = MakeObject(TweenAnimation::Type::LocalMove, false);
    o->transform.SetLocalPosition({5, 0, 0});
    tween->endValueV3 = {1, 0, 0};
    tween->isFrom = true;
    o->SetActive(true);  // wakes: jumps to the "from" value
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 1);
    tween->DOPlayForward();
    engine.RunFrames(16, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localPosition().x, 5);

    // From here on tween refers to the second object's component. The relative end is 5 + 2 = 7,
    // where an absolute one would stop at 2.
    GameObject* r = MakeObject(TweenAnimation::Type::LocalMove, false);
    r->transform.SetLocalPosition({5, 0, 0});
    tween->endValueV3 = {2, 0, 0};
    tween->isRelative = true;
    r->SetActive(true);
    tween->DOPlayForward();
    engine.RunFrames(16, kFrame);
    EXPECT_FLOAT_EQ(r->transform.localPosition().x, 7);
}

TEST_F(TweenOnObject, FadeAndColourChangeTheImage) {
    // Inactive at first, so that the Image is on the object with its colour set before the tween
    // wakes and looks for what to change.
    GameObject* o = MakeObject(TweenAnimation::Type::Fade, false);
    auto* img = o->AddComponent<Image>();
    img->color = Color(1, 0, 0, 1);
    tween->endValueFloat = 0;
    o->SetActive(true);
    tween->DOPlayForward();
    engine.RunFrames(8, kFrame);
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    EXPECT_FLOAT_EQ(img->color.r, 1);

    GameObject* c = MakeObject(TweenAnimation::Type::Color, false);
    auto* img2 = c->AddComponent<Image>();
    img2->color = Color(0, 0, 0, 1);
    tween->endValueColor = Color(1, 0.5f, 0, 1);
    c->SetActive(true);
    tween->DOPlayForward();
    // Half of the 1 s duration: red goes from 0 to 0.5 and green from 0 to 0.25, half of its 0.5
    // target.
    engine.RunFrames(8, kFrame);
    EXPECT_FLOAT_EQ(img2->color.r, 0.5f);
    EXPECT_FLOAT_EQ(img2->color.g, 0.25f);
}

TEST_F(TweenOnObject, AYoyoLoopingTweenPulsesForEver) {
    GameObject* o = MakeObject(TweenAnimation::Type::Scale);
    tween->endValueV3 = {2, 2, 2};
    // A count of -1 loops without end, so the tween still reports that it is playing after five
    // full passes. The sixth runs from 2 back towards 1.
    tween->loops = -1;
    tween->loopType = LoopType::Yoyo;
    tween->DOPlayForward();
    engine.RunFrames(16 * 5 + 8, kFrame);  // 5.5 s: half-way back down
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 1.5f);
    EXPECT_TRUE(tween->isPlaying());
}

TEST(ScaleFrom, PopsAWidgetInFromZeroWidthAndHeight) {
    Engine engine;
    GameObject* o = CreateGameObject("badge");
    o->transform.SetLocalScale({2, 2, 3});
    Vec3 current = o->transform.localScale();
    // The scale at the time of the call, (2, 2, 3), becomes the target. Passing the current z as
    // the start makes both ends equal in z, which keeps depth at 3 throughout.
    TweenHandle h = Tweens::ScaleFrom(*o, {0, 0, current.z}, 1, Ease::InOutExpo);
    EXPECT_EQ(o->transform.localScale(), (Vec3{0, 0, 3}));  // shows the start at once
    struct Step { int frames; float scale; };
    // Each value is 2 times the eased progress: at 0.25 s that is 2 * 1/64 = 0.03125, and at 0.75
    // s 2 * 63/64 = 1.96875.
    const Step steps[] = {
        {4, 2 * std::pow(2.0f, -5.0f) / 2},        // 0.25 s
        {4, 1},                                     // 0.5 s: half-way
        {4, 2 * (1 - std::pow(2.0f, -5.0f) / 2)},  // 0.75 s
        {4, 2},                                     // 1 s
    };
    for (const auto& s : steps) {
        // Checked before each step, as the handle must stay valid while the tween has time left to
        // run.
        ASSERT_TRUE(h);
        engine.RunFrames(s.frames, kFrame);
        EXPECT_NEAR(o->transform.localScale().x, s.scale, 1e-5);
        EXPECT_NEAR(o->transform.localScale().y, s.scale, 1e-5);
        EXPECT_FLOAT_EQ(o->transform.localScale().z, 3);
    }
    engine.RunFrames(1, kFrame);
    EXPECT_FALSE(h);  // finished: the runner removed itself
    EXPECT_EQ(o->GetComponent<TweenRunner>(), nullptr);
}

TEST(ScaleFrom, KillStopsWhereItIsAndDestroyingTheObjectEndsIt) {
    Engine engine;
    GameObject* o = CreateGameObject("badge");
    TweenHandle h = Tweens::ScaleFrom(*o, {0, 0, 1}, 1, Ease::Linear);
    engine.RunFrames(8, kFrame);
    // Kill neither finishes nor rewinds: the scale stays at the 0.5 reached after 8 frames, and 8
    // more leave it there.
    Tweens::Kill(*o);
    engine.RunFrames(8, kFrame);
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 0.5f);
    EXPECT_FALSE(h);

    GameObject* p = CreateGameObject("other");
    TweenHandle h2 = Tweens::MoveTo(*p, {10, 0, 0}, 1, Ease::Linear, UpdateMode::Unscaled);
    // No Kill is needed before destroying the object. One frame later the handle reads false, so a
    // holder can test it instead of keeping track of the object.
    Destroy(p);
    engine.RunFrames(1, kFrame);
    EXPECT_FALSE(h2);
}

}  // namespace
