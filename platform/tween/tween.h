// Tween: the timeline of one animation, without knowing what it animates.
//
// A tween waits `delay` seconds, then runs `duration` seconds per loop for
// `loops` loops (-1 = for ever); Yoyo loops run back and forth. It can be
// played forward (towards the end) or backwards (towards the start), paused
// and restarted. progress() is the eased position 0..1 that the owner applies
// to its property. Time is fed by the owner with Advance(seconds); whether that
// is scaled or real time is the owner's choice (UpdateMode).
#pragma once

#include "platform/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };
// Which clock drives a tween: game time (slowed by the time scale, frozen in
// the pause menu) or real time (keeps running in the pause menu).
enum class UpdateMode { Scaled, Unscaled };

class Tween {
public:
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    void PlayForward();    // runs towards the end from where it is
    void PlayBackwards();  // runs towards the start from where it is (no delay)
    void Play() { playing_ = true; }   // resumes in the current direction
    void Pause() { playing_ = false; }
    void Restart();        // back to the start, delay included, playing forward
    void Rewind();         // back to the start, paused
    void Complete();       // jumps to the end, stopped

    // Advances by seconds if playing; returns true in the call that reaches an
    // end (the end when forward, the start when backwards).
    bool Advance(float seconds);

    bool isPlaying() const { return playing_; }
    bool isBackwards() const { return backwards_; }
    bool isComplete() const;   // at the end, playing forward
    bool isAtStart() const { return elapsed_ <= 0 && delayLeft_ <= 0; }
    // Seconds of the whole timeline (all loops) passed, excluding the delay.
    float elapsed() const { return elapsed_; }
    float totalDuration() const;
    // The eased position within the current loop, 0..1.
    float progress() const;
    int completedLoops() const;

private:
    float elapsed_ = 0;
    float delayLeft_ = -1;  // < 0: the delay has not been armed yet
    bool playing_ = false;
    bool backwards_ = false;
};

}  // namespace engine
