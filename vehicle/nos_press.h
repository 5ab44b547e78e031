// NosPress: the HUD's nitro gauge, on the "NOS" driving button (one per
// gameplay scene). Holding the button drains the gauge in 5 s; after a
// release it waits 34 frames and refills in 5 s. At 0.05 or less the gauge
// counts as empty and the button is let go at once. The vehicle's nitro
// effects and the bike's wheelie read `isNos`.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

class NosPress : public engine::Behaviour {
public:
    static inline NosPress* instance = nullptr;  // set on first frame
    static inline bool pressings = false;        // the button is held
    static inline bool isNos = false;            // the gauge holds at least 0.05

    engine::Button* button = nullptr;   // the button on this object (found when unset)
    engine::Image* Image = nullptr;     // the gauge; its fill is the nitro level, 0..1
    engine::Image* Image2 = nullptr;    // a second gauge kept in step
    float timer = 0;                    // refill pause, counted down by 0.3 a frame
    engine::GameObject* Camera = nullptr;  // authored, not used

    static constexpr float emptyLevel = 0.05f;
    static constexpr float drainPerSecond = 0.2f;
    static constexpr float refillPerSecond = 0.2f;
    static constexpr float pauseStart = 10;
    static constexpr float pausePerFrame = 0.3f;  // per frame, whatever the frame rate

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The button went down / came up.
    void PressNos();
    void ReleaseNos();

private:
    void AddFill(float amount);
    int downListener_ = 0, upListener_ = 0;
};
