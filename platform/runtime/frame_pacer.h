// FramePacer: holds a real-time loop to a number of frames a second.
//
// Vsync paces a window where the driver honours it; where it does not (a
// software rasteriser, a virtual display) nothing else would, and an idle menu
// would draw flat out. The pacer is called once per frame, after the frame is
// shown: a frame that came early sleeps the rest of its slot; one that is late
// by less than a slot takes no sleep and the schedule stays (the next frames
// catch up); one late by more than a slot starts a fresh schedule rather than
// rushing several frames out to catch up. A change of rate starts afresh too.
//
// The clock and the sleep are injected so the schedule can be checked without
// waiting; the default ones are the steady clock and the thread's sleep.
#pragma once

#include <functional>

namespace engine {

class FramePacer {
public:
    using Clock = std::function<double()>;       // monotonic seconds
    using Sleep = std::function<void(double)>;   // sleeps about that many seconds

    FramePacer();
    FramePacer(Clock clock, Sleep sleep);

    // Holds the frame just shown to `framesPerSecond` (0 or less: not held, and
    // the schedule is forgotten). Returns the seconds it asked to sleep.
    double Hold(int framesPerSecond);

    // Seconds asked to sleep since the pacer was made: the share of the loop
    // the frame rate cap gave back to the device.
    double totalHeld() const { return totalHeld_; }

private:
    Clock clock_;
    Sleep sleep_;
    int rate_ = 0;
    double nextFrameAt_ = 0;  // when the next frame may be shown (clock seconds); valid while rate_ > 0
    double totalHeld_ = 0;
};

}  // namespace engine
