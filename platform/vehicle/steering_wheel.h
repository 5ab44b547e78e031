// DriveSteeringWheel: the vehicle kit's on-screen steering wheel, a UI widget
// turned by dragging a finger around its centre (or by code, for keys and
// gamepads). Released, it springs back to centre. Its input value is the turn
// as a share of full lock, -1 (left) to 1 (right). The wheel's image follows
// the turn through the object's z rotation. Springing back runs on scaled time.
#pragma once

#include "platform/ui/selectable.h"

namespace engine {

class DriveSteeringWheel : public Selectable {
public:
    float maximumSteeringAngle = 270;  // degrees of wheel turn for full lock
    float returnSpeed = 400;           // degrees per second back to centre when released
    float wheelAngle = 0;              // current turn, degrees, positive clockwise (right)

    float inputValue() const;
    // Held by a finger or by code.
    bool isHeld() const { return isPressed() || heldByCode_; }
    // Turns the wheel to `angle` (clamped) and holds it there, as a finger would.
    void Drag(float angle);
    // Lets go of a hold made by Drag; a finger on the wheel keeps holding it.
    void Release() { heldByCode_ = false; }

    void OnPointerDown(int pointer, Vec2 position) override;
    void OnPointerDrag(Vec2 position, bool inside) override;
    void Update() override;
    void OnDisable() override;

private:
    // Clockwise angle of a canvas point around the wheel's centre, degrees (0 = up).
    float PointerAngle(Vec2 position) const;
    void ShowTurn();
    float lastPointerAngle_ = 0;
    bool heldByCode_ = false;
};

}  // namespace engine
