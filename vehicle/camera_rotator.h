// CameraRotator: a turntable turned by dragging a finger across the screen,
// with inertia, plus a constant spin of `speed` degrees per second.
#pragma once

#include "platform/runtime/behaviour.h"

class CameraRotator : public engine::Behaviour {
public:
    float speed = 0;          // authored constant spin, degrees per second
    float velocityY = 0;      // degrees per frame from dragging, fading out
    float rotationYAxis = 0;  // total dragged turn
    float ySpeed = 1;         // not used

    static constexpr float dragDegreesPerPixel = -0.15f;

    void Update() override;
};
