// Animator state machine and keyframe sampling.
#include "platform/render/animator.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Plays keyframed transforms through a state machine driven by named parameters. Update scales the
// frame time and calls Step, which binds a newly assigned controller, takes at most one
// transition, advances time_ and ends in Apply; Play skips the transitions and goes straight to
// Enter and Apply. current_ points into the bound controller's state list, so that list must not
// grow or move while an animator is in one of its states. Sample expects its keys in ascending
// time order.
Vec3 AnimationClip::Sample(const std::vector<Key>& track, float time) {
    if (track.empty()) return {};
    if (time <= track.front().time) return track.front().value;
    for (size_t i = 1; i < track.size(); ++i) {
        // Of two keys at the same time, the earlier one answers for that exact time and the later
        // one starts the next segment, which gives a jump.
        if (time <= track[i].time) {
            const Key& a = track[i - 1];
            const Key& b = track[i];
            float span = b.time - a.time;
            // With keys at 1 s and 3 s, time 2.5 gives t = 1.5 / 2 = 0.75.
            float t = span > 0 ? (time - a.time) / span : 1;
            return Vec3::LerpUnclamped(a.value, b.value, t);
        }
    }
    return track.back().value;
}

// The returned reference points into a vector, so the next AddState can invalidate it. The clip's
// length is copied here; changing the clip later leaves the state's length as it was.
AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip) {
    if (defaultState.empty()) defaultState = stateName;
    AnimatorState s;
    s.name = std::move(stateName);
    if (clip) s.length = clip->length;
    s.clip = std::move(clip);
    states.push_back(std::move(s));
    return states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions) {
    transitions.push_back({std::move(from), std::move(to), std::move(conditions)});
    return transitions.back();
}

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

void Animator::SetTrigger(const std::string& n) {
    if (!HasTrigger(n)) triggers_.push_back(n);
}

void Animator::ResetTrigger(const std::string& n) { std::erase(triggers_, n); }

bool Animator::HasTrigger(const std::string& n) const {
    return std::find(triggers_.begin(), triggers_.end(), n) != triggers_.end();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    // A float of that name wins over an integer, and a name set as neither reads as 0, so Less
    // with threshold 1 holds for a parameter nobody has set.
    auto value = [&]() -> float {
        for (auto& [k, v] : floats_)
            if (k == c.parameter) return v;
        return float(GetInteger(c.parameter));
    };
    switch (c.mode) {
        case AnimatorCondition::Mode::If: return GetBool(c.parameter) || HasTrigger(c.parameter);
        case AnimatorCondition::Mode::IfNot: return !GetBool(c.parameter) && !HasTrigger(c.parameter);
        case AnimatorCondition::Mode::Greater: return value() > c.threshold;
        case AnimatorCondition::Mode::Less: return value() < c.threshold;
        case AnimatorCondition::Mode::Equals: return value() == c.threshold;
        case AnimatorCondition::Mode::NotEqual: return value() != c.threshold;
    }
    return false;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!runtimeAnimatorController || !runtimeAnimatorController->FindState(stateName)) {
        Log::Warning("animator on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': no state '" + stateName + "'");
        return;
    }
    // Binding here keeps the next Step from seeing a new controller and jumping back to the
    // default state.
    boundController_ = runtimeAnimatorController.get();
    Enter(stateName, normalizedTime);
    Apply();
}

void Animator::Enter(const std::string& stateName, float normalizedTime) {
    current_ = boundController_ ? boundController_->FindState(stateName) : nullptr;
    state_ = current_ ? current_->name : std::string();
    // The floor on the length matches normalizedTime(), so a zero-length state never divides by
    // zero. Entering a 2 s state at 0.5 sets time_ to 1 s.
    time_ = current_ ? normalizedTime * std::max(current_->length, 1e-4f) : 0;
}

float Animator::normalizedTime() const {
    if (!current_) return 0;
    return time_ / std::max(current_->length, 1e-4f);
}

void Animator::Update() { Step(Time::deltaTime * speed); }

void Animator::Step(float seconds) {
    const AnimatorController* ctrl = runtimeAnimatorController.get();
    if (!ctrl) return;
    if (ctrl != boundController_) {
        // A new animation set starts from its default state.
        boundController_ = ctrl;
        Enter(ctrl->defaultState, 0);
    }
    if (!current_) return;
    // List order is priority: the loop stops at the first transition that fires.
    for (const AnimatorTransition& t : ctrl->transitions) {
        if (!t.from.empty() && t.from != state_) continue;
        if (t.from.empty() && t.to == state_) continue;  // "any state" does not re-enter itself
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        // An empty condition list passes, so such a transition fires as soon as its source and
        // exit time allow.
        bool ok = std::all_of(t.conditions.begin(), t.conditions.end(),
                              [&](const AnimatorCondition& c) { return Holds(c); });
        if (!ok) continue;
        // Triggers are used up only after the whole set holds, so a trigger whose transition fails
        // on another condition stays pending. A bool tested by If keeps its value.
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == AnimatorCondition::Mode::If) ResetTrigger(c.parameter);
        Enter(t.to, 0);
        break;
    }
    // A transition to an unknown name leaves no current state, and later steps then stop early
    // until Play or another controller sets one.
    if (!current_) return;
    time_ += seconds * current_->speed;
    Apply();
}

void Animator::Apply() {
    if (!current_) return;
    float n = normalizedTime();
    if (const AnimationClip* clip = current_->clip.get(); clip && gameObject()) {
        float len = std::max(clip->length, 1e-4f);
        // At 2.5 s a looping 1 s clip is sampled at 0.5 s, while a non-looping one holds its end
        // at 1 s. The callback still gets the unwrapped n.
        float t = clip->loop ? std::fmod(time_, len) : std::min(time_, len);
        Transform& tr = transform();
        if (!clip->localPosition.empty()) tr.SetLocalPosition(AnimationClip::Sample(clip->localPosition, t));
        if (!clip->localEulerAngles.empty())
            tr.SetLocalEulerAngles(AnimationClip::Sample(clip->localEulerAngles, t));
        if (!clip->localScale.empty()) tr.SetLocalScale(AnimationClip::Sample(clip->localScale, t));
    }
    if (onStateUpdate) onStateUpdate(state_, n);
}

}  // namespace engine
