/*
 * Turns two millisecond timestamps into a bounded frame length in seconds.
 */
#include "platform/web/frame_delta.h"

#include <algorithm>
#include <cmath>

namespace engine::web {

float FrameSeconds(double previousMs, double nowMs) {
    const double seconds = (nowMs - previousMs) / 1000.0;
    // NaN would pass through std::clamp unchanged, so it is caught first.
    if (!std::isfinite(seconds)) return kShortestFrameSeconds;
    return static_cast<float>(std::clamp(seconds, double(kShortestFrameSeconds), double(kLongestFrameSeconds)));
}

}  // namespace engine::web
