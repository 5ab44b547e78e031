// DriveButtons: layout rules, inputs and the feed into the vehicles.
#include "vehicle/drive_buttons.h"

#include "core/m_constants.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_settings.h"

using namespace engine;

namespace {
GameObject* ObjectOf(Behaviour* b) { return b ? b->gameObject() : nullptr; }
void Show(Behaviour* b, bool on) {
    if (GameObject* o = ObjectOf(b)) o->SetActive(on);
}
bool Shown(Behaviour* b) { return b && b->gameObject()->activeSelf(); }
}  // namespace

void DriveButtons::disableControlles() {
    for (Behaviour* b : std::initializer_list<Behaviour*>{gasButton, leftButton, rightButton, brakeButton,
                                                          steeringWheel, handbrakeButton, NOSButton})
        Show(b, false);
    if (gearButton) gearButton->SetActive(false);
}

void DriveButtons::enableControlles() {
    VehicleSettings::controllerType = VehicleSettings::ControllerType::Mobile;
    for (Behaviour* b : std::initializer_list<Behaviour*>{gasButton, leftButton, rightButton, brakeButton,
                                                          steeringWheel, NOSButton})
        Show(b, true);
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
    if (brakeButton) orgBrakeButtonPos = brakeButton->transform().position();
    GetVehicles();
    DisableOtherControls(true);
}

void DriveButtons::Update() {
    if (MConstants::isGameOver || VehicleSettings::controllerType == VehicleSettings::ControllerType::Keyboard) return;
    Layout();
    ReadInputs();
    Feed();
}

void DriveButtons::Layout() {
    auto moveBrakeTo = [&](Vec3 p) {
        if (brakeButton) brakeButton->transform().SetPosition(p);
    };
    if (VehicleSettings::useSteeringWheelForSteering) {
        if (VehicleSettings::useAccelerometerForSteering) VehicleSettings::useAccelerometerForSteering = false;
        if (steeringWheel && !Shown(steeringWheel)) {
            Show(steeringWheel, true);
            if (RightBrakeposition) moveBrakeTo(RightBrakeposition->transform.position());
        }
        Show(leftButton, false);
        Show(rightButton, false);
    } else if (VehicleSettings::useAccelerometerForSteering) {
        if (leftButton) moveBrakeTo(leftButton->transform().position());
        Show(steeringWheel, false);
        Show(leftButton, false);
        Show(rightButton, false);
    } else {
        Show(steeringWheel, false);
        if (leftButton && !Shown(leftButton)) {
            if (RightBrakeposition) moveBrakeTo(RightBrakeposition->transform.position());
            Show(leftButton, true);
        }
        if (rightButton && !Shown(rightButton)) Show(rightButton, true);
    }
}

void DriveButtons::ReadInputs() {
    float dt = Time::deltaTime;
    auto read = [&](DriveControlButton* b, DriveKey key) {
        if (!b) return 0.0f;
        b->pressedByKey = inputSource && inputSource->Held(key);
        b->Step(dt);
        return b->input;
    };
    gasInput = read(gasButton, DriveKey::Gas);
    brakeInput = read(brakeButton, DriveKey::Brake);
    leftInput = 0.75f * read(leftButton, DriveKey::Left);
    rightInput = 0.75f * read(rightButton, DriveKey::Right);
    if (steeringWheel) {
        steeringWheel->Step(dt);
        steeringWheelInput = steeringWheel->input;
    }
    gyroInput = VehicleSettings::useAccelerometerForSteering && inputSource
                    ? inputSource->AccelerationX() * VehicleSettings::gyroSensitivity
                    : 0.0f;
    float hand = read(handbrakeButton, DriveKey::Handbrake);
    handbrakeInput = isHandBreakByGameOver ? 1.0f : hand;
    NOSInput = Mathf::Clamp(3 * read(NOSButton, DriveKey::Nitro), 1.0f, 3.0f);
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
