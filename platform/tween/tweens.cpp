// One-off tweens from code: a TweenRunner component on the target animates one
// transform property and removes itself at the end.
#include "platform/tween/tweens.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace engine {
namespace {
Vec3 Read(const Transform& t, TweenRunner::Property p) {
    switch (p) {
    case TweenRunner::Property::LocalScale: return t.localScale();
    case TweenRunner::Property::LocalPosition: return t.localPosition();
    case TweenRunner::Property::Position: return t.position();
    case TweenRunner::Property::LocalEulerAngles: return t.localEulerAngles();
    }
    return {};
}

// Each call adds its own runner and does not stop earlier ones, so two tweens of the same property
// both keep writing it. The handle is weak and does not keep the runner alive.
TweenHandle Make(GameObject& target, TweenRunner::Property property, Vec3 from, Vec3 to, float duration,
                 Ease ease, UpdateMode mode) {
    auto* r = target.AddComponent<TweenRunner>();
    r->property = property;
    r->from = from;
    r->to = to;
    r->updateMode = mode;
    r->tween.duration = duration;
    r->tween.ease = ease;
    r->tween.PlayForward();
    r->Apply();  // the first value shows at once, before the next frame draws
    return TweenHandle(r);
}
}  // namespace

void TweenRunner::Apply() {
    if (!gameObject()) return;
    float p = tween.progress();
    // Not clamped, so an ease that overshoots carries the value past the end: from 0 to 10 at p =
    // 1.1 gives 11. Euler angles blend per axis too, so 350 to 10 turns back through 180.
    Vec3 v = from + (to - from) * p;
    Transform& t = gameObject()->transform;
    switch (property) {
    case Property::LocalScale: t.SetLocalScale(v); break;
    case Property::LocalPosition: t.SetLocalPosition(v); break;
    case Property::Position: t.SetPosition(v); break;
    case Property::LocalEulerAngles: t.SetLocalEulerAngles(v); break;
    }
}

void TweenRunner::Update() {
    // A killed runner can still be attached when Update comes; returning here keeps it from
    // writing the property or completing.
    if (destroyRequested()) return;
    float dt = updateMode == UpdateMode::Scaled ? Time::deltaTime : Time::unscaledDeltaTime;
    bool ended = tween.Advance(dt);
    Apply();
    if (ended) {
        // Runs after the last Apply and before Destroy, so listeners see the final value while the
        // runner still exists.
        onComplete.Invoke();
        Destroy(this);
    }
}

// Does not raise onComplete, and the property keeps the last value applied.
void TweenRunner::Kill() {
    tween.Pause();
    if (!destroyRequested()) Destroy(this);
}

namespace Tweens {

TweenHandle ScaleFrom(GameObject& target, Vec3 fromScale, float duration, Ease ease, UpdateMode mode) {
    // Read before Make, whose first Apply overwrites the local scale with fromScale. Called while
    // another scale tween is at 0.4, it takes 0.4 as the end.
    Vec3 to = target.transform.localScale();
    return Make(target, TweenRunner::Property::LocalScale, fromScale, to, duration, ease, mode);
}

TweenHandle ScaleTo(GameObject& target, Vec3 toScale, float duration, Ease ease, UpdateMode mode) {
    return Make(target, TweenRunner::Property::LocalScale, target.transform.localScale(), toScale, duration, ease, mode);
}

TweenHandle LocalMoveTo(GameObject& target, Vec3 to, float duration, Ease ease, UpdateMode mode) {
    return Make(target, TweenRunner::Property::LocalPosition, target.transform.localPosition(), to, duration, ease, mode);
}

TweenHandle MoveTo(GameObject& target, Vec3 to, float duration, Ease ease, UpdateMode mode) {
    return Make(target, TweenRunner::Property::Position, target.transform.position(), to, duration, ease, mode);
}

TweenHandle RotateTo(GameObject& target, Vec3 toEuler, float duration, Ease ease, UpdateMode mode) {
    return Make(target, TweenRunner::Property::LocalEulerAngles, Read(target.transform, TweenRunner::Property::LocalEulerAngles),
                toEuler, duration, ease, mode);
}

void Kill(GameObject& target) {
    // Touches runners only; a TweenAnimation on the same object plays on.
    for (TweenRunner* r : target.GetComponents<TweenRunner>()) r->Kill();
}

}  // namespace Tweens
}  // namespace engine
