// Behaviour: the base of every component on a scene object.
//
// Lifecycle (driven by the engine, see engine.cpp for the frame order):
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   on every activation of the object (or an ancestor) and when
//              `enabled` turns on while the object is active
//   Start      once, before the first Update/FixedUpdate of an enabled behaviour
//   FixedUpdate every physics step; Update every frame; LateUpdate after all Updates
//   OnDisable  on deactivation and when `enabled` turns off; routines stop on
//              deactivation of the object, not when only `enabled` turns off
//   OnDestroy  once, at the end of the frame in which Destroy was called,
//              for behaviours that had their Awake
#pragma once

#include "platform/runtime/object.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/scheduler.h"

#include <cstring>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override;

    GameObject* gameObject() const { return gameObject_; }
    // Read many times a step by nearly every behaviour: kept at hand after the
    // first call (a behaviour never changes its object).
    Transform& transform() const { return transform_ ? *transform_ : FirstTransform(); }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Delayed call of one of this behaviour's operations, `seconds` of scaled time
    // from now (0 = next frame). Runs even while the object is inactive.
    template <class T>
    void Invoke(void (T::*op)(), float seconds) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        T* self = static_cast<T*>(this);
        ScheduleInvoke(KeyOf(op), [self, op] { (self->*op)(); }, seconds, -1);
    }
    template <class T>
    void InvokeRepeating(void (T::*op)(), float seconds, float repeatRate) {
        T* self = static_cast<T*>(this);
        ScheduleInvoke(KeyOf(op), [self, op] { (self->*op)(); }, seconds, repeatRate);
    }
    template <class T>
    void CancelInvoke(void (T::*op)()) {
        auto key = KeyOf(op);
        CancelInvokeKey(&key);
    }
    void CancelInvoke() { CancelInvokeKey(nullptr); }
    template <class T>
    bool IsInvoking(void (T::*op)()) const {
        auto key = KeyOf(op);
        return IsInvokingKey(&key);
    }
    bool IsInvoking() const { return IsInvokingKey(nullptr); }

    // Starts a routine on this behaviour; it runs at once up to its first wait.
    // Returns 0 (and does not start it) when the object is inactive.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Callbacks. Trigger and collision messages go to every behaviour of an
    // active object, after the physics step that found them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionStay(Collision& collision) {}
    virtual void OnCollisionExit(Collision& collision) {}

    template <class T>
    static Scheduler::OpKey KeyOf(void (T::*op)()) {
        static_assert(sizeof(op) <= sizeof(Scheduler::OpKey));
        Scheduler::OpKey key{};
        std::memcpy(key.data(), &op, sizeof(op));
        return key;
    }

private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;

    void ScheduleInvoke(const Scheduler::OpKey& key, std::function<void()> fn, float seconds,
                        float repeat);
    void CancelInvokeKey(const Scheduler::OpKey* key);
    bool IsInvokingKey(const Scheduler::OpKey* key) const;

    Transform& FirstTransform() const;

    GameObject* gameObject_ = nullptr;
    mutable Transform* transform_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNow_ = false;   // OnEnable delivered and OnDisable not yet
    bool registered_ = false;   // known to the engine (object attached to a scene)
    // Which per-frame callbacks the concrete class overrides (set by AddComponent).
    bool hasUpdate_ = false, hasFixedUpdate_ = false, hasLateUpdate_ = false;
    int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
    const char* typeKey_ = nullptr;  // the class it was added as (see GameObject::As)
    int routineCount_ = 0;
    int invokeCount_ = 0;
};

// Many behaviours of the game are written against this name.
using Component = Behaviour;

}  // namespace engine
