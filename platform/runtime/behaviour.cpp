// Behaviour: enabled flag, delayed calls and routines on the current engine.
#include "platform/runtime/behaviour.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

namespace engine {

Behaviour::~Behaviour() {
    // A behaviour freed outside the engine's own destroy pass (a detached
    // prefab tree that was never attached, say) must not leave calls behind.
    if ((invokeCount_ > 0 || routineCount_ > 0) && Engine::HasCurrent())
        Engine::Current().scheduler().Forget(this);
}

Transform& Behaviour::FirstTransform() const {
    // gameObject_ is still null in a constructor, so transform() can be used only once the
    // behaviour has its object.
    transform_ = &gameObject_->transform;
    return *transform_;
}

const std::string& Behaviour::name() const { return gameObject_->name; }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // An unregistered behaviour only stores the flag; the engine reads it when the object is
    // attached and becomes active.
    if (registered_ && Engine::HasCurrent()) Engine::Current().OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Behaviour::ScheduleInvoke(const Scheduler::OpKey& key, std::function<void()> fn, float seconds,
                               float repeat) {
    // destroyed_ is set before OnDestroy runs, so a delayed call made from there is dropped.
    if (destroyed_) return;
    Engine::Current().scheduler().Invoke(this, key, std::move(fn), seconds, repeat);
}

void Behaviour::CancelInvokeKey(const Scheduler::OpKey* key) {
    // With no calls pending this needs no current engine. A null key means every operation of this
    // behaviour.
    if (invokeCount_ > 0) Engine::Current().scheduler().CancelInvoke(this, key);
}

bool Behaviour::IsInvokingKey(const Scheduler::OpKey* key) const {
    return invokeCount_ > 0 && Engine::Current().scheduler().IsInvoking(this, key);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return 0;
    // Only the object's activity counts here: a behaviour with `enabled` off can still start a
    // routine, matching the rule that only deactivation stops them.
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine not started: object \"" + (gameObject_ ? gameObject_->name : std::string("?")) +
                     "\" is inactive.");
        return 0;
    }
    return Engine::Current().scheduler().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
    // Id 0 is what a refused StartCoroutine returned, so its result can be passed here unchecked.
    if (id != 0) Engine::Current().scheduler().StopRoutine(id);
}

void Behaviour::StopAllCoroutines() {
    if (routineCount_ > 0) Engine::Current().scheduler().StopAllRoutines(this);
}

}  // namespace engine
