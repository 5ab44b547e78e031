// DriveButtons: layout rules, inputs and the feed into the vehicles.
#include "vehicle/drive_buttons.h"

#include "core/m_constants.h"
#include "platform/input/input_system.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/vehicle_settings.h"

#include <initializer_list>

using namespace engine;

namespace {
GameObject* ObjectOf(Behaviour* b) { return b ? b->gameObject() : nullptr; }
void Show(Behaviour* b, bool on) {
    if (GameObject* o = ObjectOf(b)) o->SetActive(on);
}
bool Shown(Behaviour* b) { return b && b->gameObject()->activeSelf(); }

// A widget's pivot point on its canvas.
Vec2 PivotOnCanvas(const RectTransform& rt) {
    UIRect r = rt.worldRect();
    return {r.x + r.width * rt.pivot.x, r.y + r.height * rt.pivot.y};
}

// Moves `widget` so that its pivot sits on `spot`'s pivot, whatever their
// parents: the widget keeps its anchors and only its anchored position changes.
void MoveOnto(Behaviour* widget, GameObject* spot) {
    if (!widget || !spot) return;
    auto* rt = widget->gameObject()->GetComponent<RectTransform>();
    auto* to = spot->GetComponent<RectTransform>();
    if (!rt || !to) return;
    Vec2 from = PivotOnCanvas(*rt), target = PivotOnCanvas(*to);
    Vec2 scale{1, 1};
    if (RectTransform* parent = rt->parentRect()) {
        Vec2 o = parent->LocalToCanvas({0, 0});
        Vec2 x = parent->LocalToCanvas({1, 1});
        scale = {x.x - o.x, x.y - o.y};
    }
    if (scale.x == 0 || scale.y == 0) return;
    rt->anchoredPosition.x += (target.x - from.x) / scale.x;
    rt->anchoredPosition.y += (target.y - from.y) / scale.y;
}
}  // namespace

void DriveButtons::disableControlles() {
    for (Behaviour* b : std::initializer_list<Behaviour*>{gasButton, leftButton, rightButton, brakeButton,
                                                          steeringWheel, handbrakeButton, NOSButton})
        Show(b, false);
    if (gearButton) gearButton->SetActive(false);
}

void DriveButtons::enableControlles() {
    VehicleSettings::controllerType = VehicleSettings::ControllerType::Mobile;
    // The handbrake comes back with the rest: disableControlles hid it, and
    // nothing else would ever show it again.
    for (Behaviour* b : std::initializer_list<Behaviour*>{gasButton, leftButton, rightButton, brakeButton,
                                                          steeringWheel, handbrakeButton, NOSButton})
        Show(b, true);
    // Laid out at once for the steering mode: shown until this frame's layout,
    // an unused wheel would flash up over the steering buttons and take the
    // touches meant for them.
    Layout();
}

void DriveButtons::DisableOtherControls(bool hide) {
    for (GameObject* o : otherControls)
        if (o) o->SetActive(hide);
}

void DriveButtons::GetVehicles() {
    carControllers.clear();
    for (VehicleController* c : FindObjectsOfType<VehicleController>()) carControllers.emplace_back(c);
}

void DriveButtons::ChangeController(int index) {
    if (index < 0 || index > 2) return;
    VehicleSettings::useAccelerometerForSteering = index == 1;
    VehicleSettings::useSteeringWheelForSteering = index == 2;
}

void DriveButtons::Start() {
    VehicleSettings::controllerType = VehicleSettings::ControllerType::Mobile;
    if (brakeButton)
        if (auto* rt = brakeButton->gameObject()->GetComponent<RectTransform>()) {
            Vec2 c = PivotOnCanvas(*rt);
            orgBrakeButtonPos = {c.x, c.y, 0};
        }
    GetVehicles();
    DisableOtherControls(true);
    ApplyButtonSettings();
}

void DriveButtons::LateUpdate() {
    if (MConstants::isGameOver || VehicleSettings::controllerType == VehicleSettings::ControllerType::Keyboard) return;
    Layout();
    ReadInputs();
    Feed();
    ApplyButtonSettings();
}

void DriveButtons::ApplyButtonSettings() {
    for (Button* b : {gasButton, brakeButton, leftButton, rightButton, handbrakeButton, NOSButton}) {
        if (!b) continue;
        b->sensitivity = VehicleSettings::UIButtonSensitivity;
        b->gravity = VehicleSettings::UIButtonGravity;
    }
}

void DriveButtons::Layout() {
    if (VehicleSettings::useSteeringWheelForSteering) {
        if (VehicleSettings::useAccelerometerForSteering) VehicleSettings::useAccelerometerForSteering = false;
        if (steeringWheel && !Shown(steeringWheel)) {
            Show(steeringWheel, true);
            MoveOnto(brakeButton, RightBrakeposition);
        }
        Show(leftButton, false);
        Show(rightButton, false);
    } else if (VehicleSettings::useAccelerometerForSteering) {
        // The brake takes the left button's place, under the left thumb.
        MoveOnto(brakeButton, ObjectOf(leftButton));
        Show(steeringWheel, false);
        Show(leftButton, false);
        Show(rightButton, false);
    } else {
        Show(steeringWheel, false);
        if (leftButton && !Shown(leftButton)) {
            MoveOnto(brakeButton, RightBrakeposition);
            Show(leftButton, true);
        }
        if (rightButton && !Shown(rightButton)) Show(rightButton, true);
    }
}

void DriveButtons::ReadInputs() {
    // A hidden button or wheel has let go: its value dropped to 0 when it was hidden.
    auto read = [](Button* b) { return b ? b->inputValue() : 0.0f; };
    gasInput = read(gasButton);
    brakeInput = read(brakeButton);
    leftInput = 0.75f * read(leftButton);
    rightInput = 0.75f * read(rightButton);
    if (steeringWheel) steeringWheelInput = steeringWheel->inputValue();
    gyroInput = VehicleSettings::useAccelerometerForSteering
                    ? Input::acceleration().x * VehicleSettings::gyroSensitivity
                    : 0.0f;
    handbrakeInput = isHandBreakByGameOver ? 1.0f : read(handbrakeButton);
    NOSInput = Mathf::Clamp(3 * read(NOSButton), 1.0f, 3.0f);
}

void DriveButtons::Feed() {
    for (auto& w : carControllers) {
        VehicleController* c = w.get();
        if (!c || !c->canControl || c->aiController) continue;
        c->gasInput = NOSInput > 1 ? 1.0f : gasInput;
        c->brakeInput = brakeInput;
        c->steerInput = (rightInput - leftInput) + steeringWheelInput + gyroInput + c->secondarySteerInput;
        c->handbrakeInput = handbrakeInput;
        c->boostInput = NOSInput;
    }
}
