// The frame-rate cap of a real-time loop (see frame_pacer.h).
#include "platform/runtime/frame_pacer.h"

#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer()
    : FramePacer(
          [] {
              return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FramePacer::FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

double FramePacer::Hold(int framesPerSecond) {
    if (framesPerSecond <= 0) {
        rate_ = 0;
        return 0;
    }
    const double slot = 1.0 / framesPerSecond;
    const double now = clock_();
    if (framesPerSecond != rate_ || now > nextFrameAt_ + slot) {
        // The first frame at this rate, or one so late that catching up would
        // show a burst of frames: the schedule starts from here.
        rate_ = framesPerSecond;
        nextFrameAt_ = now + slot;
        return 0;
    }
    double wait = 0;
    if (now < nextFrameAt_) {
        wait = nextFrameAt_ - now;
        sleep_(wait);
        totalHeld_ += wait;
    }
    nextFrameAt_ += slot;
    return wait;
}

}  // namespace engine
