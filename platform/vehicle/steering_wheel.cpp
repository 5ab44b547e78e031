// The on-screen steering wheel: finger drags around the centre, code holds,
// and the spring back to centre.
#include "platform/vehicle/steering_wheel.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace engine {

float DriveSteeringWheel::inputValue() const {
    if (maximumSteeringAngle <= 0) return 0;
    return Mathf::Clamp(wheelAngle / maximumSteeringAngle, -1.0f, 1.0f);
}

void DriveSteeringWheel::Drag(float angle) {
    heldByCode_ = true;
    wheelAngle = Mathf::Clamp(angle, -maximumSteeringAngle, maximumSteeringAngle);
    ShowTurn();
}

float DriveSteeringWheel::PointerAngle(Vec2 position) const {
    RectTransform* rt = rectTransform();
    Vec2 centre = rt ? rt->worldRect().center() : Vec2{0, 0};
    Vec2 d{position.x - centre.x, position.y - centre.y};
    return std::atan2(d.x, d.y) * Mathf::Rad2Deg;
}

void DriveSteeringWheel::OnPointerDown(int pointer, Vec2 position) {
    Selectable::OnPointerDown(pointer, position);
    lastPointerAngle_ = PointerAngle(position);
}

void DriveSteeringWheel::OnPointerDrag(Vec2 position, bool inside) {
    Selectable::OnPointerDrag(position, inside);
    // The finger may circle past 180 degrees: add up the wrapped steps so a
    // wheel with more than half a turn of lock follows it all the way.
    float a = PointerAngle(position);
    wheelAngle = Mathf::Clamp(wheelAngle + Mathf::DeltaAngle(lastPointerAngle_, a), -maximumSteeringAngle,
                              maximumSteeringAngle);
    lastPointerAngle_ = a;
    ShowTurn();
}

void DriveSteeringWheel::Update() {
    if (isHeld()) return;
    wheelAngle = Mathf::MoveTowards(wheelAngle, 0.0f, returnSpeed * Time::deltaTime);
    ShowTurn();
}

void DriveSteeringWheel::OnDisable() {
    // A hidden wheel lets go and stands centred when it is shown again.
    Selectable::OnDisable();
    heldByCode_ = false;
    wheelAngle = 0;
    ShowTurn();
}

void DriveSteeringWheel::ShowTurn() { transform().SetLocalRotation(Quat::Euler(0, 0, -wheelAngle)); }

}  // namespace engine
