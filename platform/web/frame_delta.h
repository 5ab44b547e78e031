// The length of a browser frame as the game sees it. The browser's clock can
// hand two animation frames the same timestamp (a busy tab, virtual time in a
// test browser) and can jump by seconds when a hidden tab comes back; the
// game wants neither a zero-length frame (the UI layer refuses one) nor a
// leap that throws the cars through the track.
#pragma once

namespace engine::web {

inline constexpr float kShortestFrameSeconds = 1.0f / 1000;
inline constexpr float kLongestFrameSeconds = 1.0f / 10;

// Seconds from the previous frame's timestamp to this one's (milliseconds,
// as the browser gives them), kept within the two bounds above.
float FrameSeconds(double previousMs, double nowMs);

}  // namespace engine::web
