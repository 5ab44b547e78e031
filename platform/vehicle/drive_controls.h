// Models of the vehicle kit's on-screen driving controls: a press-and-hold
// button whose input value eases towards 1 while pressed and back to 0 when
// released, and a steering wheel turned by dragging. Touches (from the UI),
// keys and gamepad buttons all set the same pressed state, so every path
// drives the phone's controls. Inputs move on scaled frame time.
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {

class DriveControlButton : public Behaviour {
public:
    bool pressed = false;  // pressed by a touch
    bool pressedByKey = false;  // pressed by a key or gamepad button (set every frame by the feed)
    float input = 0;       // 0..1

    bool isPressed() const { return pressed || pressedByKey; }
    // One frame of easing; called by Update, or by the controls before they read the value.
    void Step(float dt);
    void Update() override;

private:
    int steppedFrame_ = -1;
};

class DriveSteeringWheel : public Behaviour {
public:
    float maximumSteeringAngle = 270;  // degrees of wheel turn for full lock
    float returnSpeed = 400;           // degrees per second back to centre when released
    bool pressed = false;
    float wheelAngle = 0;              // current turn, degrees, positive right
    float input = 0;                   // -1..1

    // Dragging turns the wheel to this angle (clamped).
    void Drag(float angle);
    void Release() { pressed = false; }
    void Step(float dt);
    void Update() override;

private:
    int steppedFrame_ = -1;
};

}  // namespace engine
