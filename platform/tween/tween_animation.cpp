// TweenAnimation: captures the authored start and end values, plays the
// timeline on the object's Update and writes the animated property.
#include "platform/tween/tween_animation.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
Vec3 Lerp3(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }  // unclamped: Back and Elastic overshoot
// Blends alpha along with the other channels and, like Lerp3, does not clamp t: from 0 to 1 at t =
// 1.1 a channel comes out as 1.1.
Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// Copies the authored fields into the tween before each play, so edits made between plays take
// effect on the next one. The captured start and end values are not refreshed this way.
void TweenAnimation::SyncSettings() {
    tween_.duration = duration;
    tween_.delay = delay;
    tween_.ease = easeType;
    // Zero plays once, like 1; other values, including -1 for endless, pass through unchanged.
    tween_.loops = loops == 0 ? 1 : loops;
    tween_.loopType = loopType;
}

// Fixes both ends of the animation once. Later plays reuse them, so replaying a relative tween
// does not drift further each time, and changing the end value afterwards has no effect. Without
// an object captured_ stays false and a later call can still capture.
void TweenAnimation::CaptureStart() {
    if (captured_ || !gameObject()) return;
    captured_ = true;
    Transform& t = gameObject()->transform;
    auto* graphic = gameObject()->GetComponent<Graphic>();
    auto* group = gameObject()->GetComponent<CanvasGroup>();
    auto* rect = gameObject()->GetComponent<RectTransform>();
    switch (animationType) {
    case Type::Move: fromV3_ = t.position(); break;
    case Type::LocalMove: fromV3_ = t.localPosition(); break;
    case Type::AnchorPos: fromV3_ = rect ? Vec3{rect->anchoredPosition.x, rect->anchoredPosition.y, 0} : Vec3{}; break;
    case Type::Scale: fromV3_ = t.localScale(); break;
    case Type::Rotate: fromV3_ = t.localEulerAngles(); break;
    case Type::Color: fromColor_ = graphic ? graphic->color : Color::white(); break;
    // The Graphic wins over the CanvasGroup when both exist; Apply uses the same order, so the
    // alpha read here is the one written later.
    case Type::Fade: fromFloat_ = graphic ? graphic->color.a : (group ? group->alpha : 1); break;
    }
    if ((animationType == Type::Color || animationType == Type::Fade) && !graphic && !group)
        Log::Warning("tween on " + gameObject()->name + ": nothing to colour or fade");
    if (animationType == Type::AnchorPos && !rect)
        Log::Warning("tween on " + gameObject()->name + ": not a widget, nothing to move");
    toV3_ = isRelative ? fromV3_ + endValueV3 : endValueV3;
    toColor_ = isRelative ? fromColor_ + endValueColor : endValueColor;
    toFloat_ = isRelative ? fromFloat_ + endValueFloat : endValueFloat;
    // With authored scale 1 and a relative end value of 0.5, the end is 1.5; after the swap the
    // tween runs from 1.5 back to 1.
    if (isFrom) {
        std::swap(fromV3_, toV3_);
        std::swap(fromColor_, toColor_);
        std::swap(fromFloat_, toFloat_);
        Apply();  // a "from" tween shows its first value at once
    }
}

void TweenAnimation::Apply() {
    if (!gameObject()) return;
    float p = tween_.progress();
    Transform& t = gameObject()->transform;
    switch (animationType) {
    case Type::Move: t.SetPosition(Lerp3(fromV3_, toV3_, p)); break;
    case Type::LocalMove: t.SetLocalPosition(Lerp3(fromV3_, toV3_, p)); break;
    case Type::AnchorPos:
        if (auto* rect = gameObject()->GetComponent<RectTransform>()) {
            Vec3 v = Lerp3(fromV3_, toV3_, p);
            rect->anchoredPosition = {v.x, v.y};
        }
        break;
    case Type::Scale: t.SetLocalScale(Lerp3(fromV3_, toV3_, p)); break;
    // Each angle is blended as a plain number, not along the shortest arc: 350 to 10 passes
    // through 180 at p = 0.5.
    case Type::Rotate: t.SetLocalEulerAngles(Lerp3(fromV3_, toV3_, p)); break;
    case Type::Color:
        if (auto* g = gameObject()->GetComponent<Graphic>()) g->color = LerpColor(fromColor_, toColor_, p);
        break;
    case Type::Fade: {
        float a = fromFloat_ + (toFloat_ - fromFloat_) * p;
        if (auto* g = gameObject()->GetComponent<Graphic>()) g->color.a = a;
        else if (auto* group = gameObject()->GetComponent<CanvasGroup>()) group->alpha = a;
        break;
    }
    }
}

void TweenAnimation::Awake() {
    SyncSettings();
    // A "from" tween shows its first value as soon as the object wakes; the
    // others take the object's state when first played.
    if (isFrom) CaptureStart();
}

void TweenAnimation::Start() {
    if (autoPlay && !tween_.isPlaying() && tween_.isAtStart()) DOPlayForward();
}

void TweenAnimation::Update() {
    if (!tween_.isPlaying()) return;
    float dt = updateMode == UpdateMode::Scaled ? Time::deltaTime : Time::unscaledDeltaTime;
    bool ended = tween_.Advance(dt);
    // The final value is written before the event, so listeners see the finished state and
    // whatever they start is not overwritten by this frame's Apply.
    Apply();
    if (ended) (tween_.isBackwards() ? onRewind : onComplete).Invoke();
}

void TweenAnimation::DOPlay() {
    CaptureStart();
    SyncSettings();
    // Keeps the current direction, so DOTogglePause resumes a paused backward tween backwards;
    // each resume raises onPlay again.
    if (tween_.isBackwards()) tween_.PlayBackwards();
    else tween_.PlayForward();
    onPlay.Invoke();
}

void TweenAnimation::DOPlayForward() {
    CaptureStart();
    SyncSettings();
    tween_.PlayForward();
    onPlay.Invoke();
}

void TweenAnimation::DOPlayBackwards() {
    CaptureStart();
    SyncSettings();
    tween_.PlayBackwards();
    onPlay.Invoke();
}

void TweenAnimation::DOPause() { tween_.Pause(); }

void TweenAnimation::DOTogglePause() {
    if (tween_.isPlaying()) tween_.Pause();
    else DOPlay();
}

void TweenAnimation::DORestart() {
    CaptureStart();
    SyncSettings();
    tween_.Restart();
    Apply();
    onPlay.Invoke();
}

void TweenAnimation::DORewind() {
    CaptureStart();
    tween_.Rewind();
    Apply();
}

void TweenAnimation::DOComplete() {
    CaptureStart();
    SyncSettings();
    // Read before Complete, so completing an already complete tween raises no second event.
    bool was = tween_.isComplete();
    tween_.Complete();
    Apply();
    if (!was && tween_.isComplete()) onComplete.Invoke();
}

}  // namespace engine
