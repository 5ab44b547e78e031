// The engine's clocks, written by the engine at the start of each frame and
// of each physics step. Game code reads them and may set timeScale.
#pragma once

namespace engine {

struct Time {
    static inline float deltaTime = 0;            // scaled; the step length inside FixedUpdate
    static inline float unscaledDeltaTime = 0;    // real seconds of this frame
    static inline float time = 0;                 // scaled seconds since start
    static inline float unscaledTime = 0;         // real seconds since start
    static inline float realtimeSinceStartup = 0; // real seconds since start
    static inline float fixedDeltaTime = 0.02f;   // length of one physics step
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // cap on a frame's scaled delta
    static inline float timeScale = 1;            // 0 (frozen) to 100
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
};

}  // namespace engine
