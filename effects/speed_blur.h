// SpeedBlur: on the chase camera, beside its motion-blur effect. While the
// effect is switched on (the vehicle boosts), streaks of speed fade in over
// the edges of the picture, flickering from frame to frame, and fade out
// after it. The streaks are a see-through picture on a quad just in front of
// the lens, sized to cover the view at the camera's field of view.
#pragma once

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/runtime/behaviour.h"
#include "platform/vehicle/motion_blur.h"

#include <cstdint>

class SpeedBlur : public engine::Behaviour {
public:
    engine::MotionBlur* motionBlur = nullptr;  // on this object when unset
    engine::MeshRenderer* overlay = nullptr;   // the streaks' quad, a child of the camera
    float distance = 0.5f;                     // of the quad in front of the lens, world units
    float fadeSeconds = 0.2f;                  // real time to fade fully in or out
    float strength = 0;                        // 0..1 of the effect's blur amount, now shown

    void Start() override;
    void LateUpdate() override;

private:
    uint32_t flicker_ = 12345;
};
