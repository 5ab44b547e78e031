// The timeline of a tween: delay, loops, direction and the eased position.
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A zero-length tween still has an end to reach.
constexpr float kMinDuration = 1e-4f;
}

// Negative loops mean endless and 0 counts as one loop; a duration of 0.5 with 3 loops gives 1.5.
float Tween::totalDuration() const {
    return loops < 0 ? INFINITY : std::max(duration, kMinDuration) * std::max(loops, 1);
}

bool Tween::isComplete() const { return loops >= 0 && elapsed_ >= totalDuration() && !backwards_; }

void Tween::PlayForward() {
    backwards_ = false;
    if (delayLeft_ < 0) delayLeft_ = delay;  // the delay runs once, before the first play
    playing_ = !isComplete();
}

void Tween::PlayBackwards() {
    backwards_ = true;
    // Turns the unarmed -1 into 0, so a later PlayForward does not start the delay.
    delayLeft_ = std::max(delayLeft_, 0.0f);
    if (elapsed_ <= 0) delayLeft_ = 0;
    playing_ = elapsed_ > 0;
}

void Tween::Restart() {
    elapsed_ = 0;
    delayLeft_ = delay;
    backwards_ = false;
    playing_ = true;
}

void Tween::Rewind() {
    elapsed_ = 0;
    delayLeft_ = -1;
    backwards_ = false;
    playing_ = false;
}

void Tween::Complete() {
    if (loops < 0) return;  // an endless tween has no end to jump to
    elapsed_ = totalDuration();
    delayLeft_ = 0;
    backwards_ = false;
    playing_ = false;
}

bool Tween::Advance(float seconds) {
    if (!playing_ || seconds <= 0) return false;
    if (!backwards_) {
        if (delayLeft_ > 0) {
            delayLeft_ -= seconds;
            if (delayLeft_ > 0) return false;
            // The part of the step left after the delay goes to the timeline: 0.1 left and a step
            // of 0.25 advance it by 0.15.
            seconds = -delayLeft_;
            delayLeft_ = 0;
        }
        elapsed_ += seconds;
        if (loops >= 0 && elapsed_ >= totalDuration()) {
            // Held exactly at the end, so that isComplete and progress recognise it.
            elapsed_ = totalDuration();
            playing_ = false;
            return true;
        }
        return false;
    }
    elapsed_ -= seconds;
    if (elapsed_ <= 0) {
        elapsed_ = 0;
        playing_ = false;
        return true;
    }
    return false;
}

int Tween::completedLoops() const {
    float d = std::max(duration, kMinDuration);
    int n = static_cast<int>(std::floor(elapsed_ / d));
    return loops < 0 ? n : std::min(n, std::max(loops, 1));
}

float Tween::progress() const {
    float d = std::max(duration, kMinDuration);
    int loop;
    float local;
    // At the very end the division below would start another loop at 0, so the last loop is
    // reported at its full length instead.
    if (loops >= 0 && elapsed_ >= totalDuration()) {
        loop = std::max(loops, 1) - 1;
        local = 1;
    } else {
        loop = static_cast<int>(std::floor(elapsed_ / d));
        local = (elapsed_ - loop * d) / d;
    }
    // Odd loops are mirrored before easing, so they retrace the same curve: duration 1 and elapsed
    // 1.25 give 0.75. Two Yoyo loops therefore finish at 0.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) local = 1 - local;
    return EaseValue(ease, local);
}

}  // namespace engine
