// Animator: a small state machine of named states, each optionally playing a
// clip of transform keyframes, moved between by transitions whose conditions
// read the animator's parameters (triggers, bools, floats, integers).
// Garage car entrances, rider dances and flashing images are built with it.
//
// Every Update (scaled time times `speed`): the first transition whose
// conditions hold fires (a trigger it tests is used up), then the current
// state's time advances, its clip is applied to the object's local transform
// and `onStateUpdate` is told the state and its normalised time.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnimationClip {
    struct Key {
        float time;  // seconds from the clip's start
        Vec3 value;
    };
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    // Tracks are optional; an empty one leaves that part of the transform alone.
    std::vector<Key> localPosition;
    std::vector<Key> localEulerAngles;  // degrees
    std::vector<Key> localScale;

    // Linear interpolation inside the track, its end values outside.
    static Vec3 Sample(const std::vector<Key>& track, float time);
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;  // If/IfNot test a bool or a trigger
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;  // also waits until the state reaches exitTime
    float exitTime = 1;        // normalised time of the source state
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: a state with only a callback
    float speed = 1;
    float length = 1;                     // seconds, used when there is no clip
};

// The animation set: states and transitions, shared by any number of animators.
class AnimatorController {
public:
    std::string name;
    std::string defaultState;  // first added state unless set
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorTransition& AddTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions = {});
    const AnimatorState* FindState(const std::string& stateName) const;
};

class Animator : public Behaviour {
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1;
    std::function<void(const std::string& state, float normalizedTime)> onStateUpdate;

    void SetTrigger(const std::string& n);
    void ResetTrigger(const std::string& n);
    void SetBool(const std::string& n, bool v) { Set(bools_, n, v); }
    bool GetBool(const std::string& n) const { return Get(bools_, n, false); }
    void SetFloat(const std::string& n, float v) { Set(floats_, n, v); }
    float GetFloat(const std::string& n) const { return Get(floats_, n, 0.0f); }
    void SetInteger(const std::string& n, int v) { Set(ints_, n, v); }
    int GetInteger(const std::string& n) const { return Get(ints_, n, 0); }

    // Jumps to a state at once (unknown names are reported and ignored).
    void Play(const std::string& stateName, float normalizedTime = 0);
    const std::string& currentState() const { return state_; }
    bool IsInState(const std::string& stateName) const { return state_ == stateName; }
    // Time in the current state over its length (grows past 1 for looping clips).
    float normalizedTime() const;

    // Advances by `seconds` of animation time (Update passes scaled time x speed).
    void Step(float seconds);
    void Update() override;

private:
    template <class V>
    static void Set(std::vector<std::pair<std::string, V>>& list, const std::string& n, V v) {
        for (auto& [k, x] : list)
            if (k == n) { x = v; return; }
        list.emplace_back(n, v);
    }
    template <class V>
    static V Get(const std::vector<std::pair<std::string, V>>& list, const std::string& n, V fallback) {
        for (auto& [k, x] : list)
            if (k == n) return x;
        return fallback;
    }
    bool HasTrigger(const std::string& n) const;
    bool Holds(const AnimatorCondition& c) const;
    void Enter(const std::string& stateName, float normalizedTime);
    void Apply();

    std::vector<std::pair<std::string, bool>> bools_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, int>> ints_;
    std::vector<std::string> triggers_;
    const AnimatorController* boundController_ = nullptr;
    const AnimatorState* current_ = nullptr;
    std::string state_;
    float time_ = 0;  // seconds in the current state
};

}  // namespace engine
