// A driving-controls HUD for tests: a canvas with the buttons, the wheel, the
// gear button and the brake's right-hand spot as real UI widgets, the desktop
// key adapter beside DriveButtons, and the input and UI systems that route
// injected keys, touches and tilt to them. Screen 1280x720, so canvas units
// are pixels.
#pragma once

#include "platform/input/input_system.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/steering_wheel.h"
#include "vehicle/desktop_drive_input.h"
#include "vehicle/drive_buttons.h"

namespace vehicle_test {

// Adds the systems the controls need to an engine; returns the input system,
// which does not poll the real devices.
inline engine::InputSystem* AddInputAndUI(engine::Engine& e) {
    auto* input = e.AddSystem(std::make_unique<engine::InputSystem>());
    input->pollPlatform = false;
    e.AddSystem(std::make_unique<engine::UISystem>())->SetScreenSize({1280, 720});
    return input;
}

// Widget centres, canvas units.
inline const engine::Vec2 kGasAt{1180, 100}, kBrakeAt{1040, 100}, kLeftAt{100, 100}, kRightAt{250, 100},
    kHandbrakeAt{900, 100}, kNitroAt{1180, 250}, kWheelAt{200, 160}, kRightBrakeAt{1020, 130};

inline engine::GameObject* Widget(engine::GameObject* parent, const char* name, engine::Vec2 at,
                                  engine::Vec2 size = {120, 120}) {
    engine::GameObject* o = parent->CreateChild(name);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->AnchorAt({0, 0});
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
}

inline DriveButtons* BuildDriveButtons() {
    using namespace engine;
    GameObject* hud = CreateGameObject("DriveButtons");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    auto* db = hud->AddComponent<DriveButtons>();
    hud->AddComponent<DesktopDriveInput>();
    auto button = [&](const char* name, Vec2 at) {
        GameObject* o = Widget(hud, name, at);
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    };
    db->gasButton = button("Gas", kGasAt);
    db->brakeButton = button("Brake", kBrakeAt);
    db->leftButton = button("Left", kLeftAt);
    db->rightButton = button("Right", kRightAt);
    db->handbrakeButton = button("Handbrake", kHandbrakeAt);
    db->NOSButton = button("NOS", kNitroAt);
    GameObject* wheel = Widget(hud, "Wheel", kWheelAt, {220, 220});
    wheel->AddComponent<Image>();
    db->steeringWheel = wheel->AddComponent<DriveSteeringWheel>();
    db->gearButton = Widget(hud, "Gear", {1180, 400});
    db->RightBrakeposition = Widget(hud, "RightBrakePosition", kRightBrakeAt);
    db->otherControls.push_back(Widget(hud, "CameraButton", {640, 650}));
    return db;
}

// Where a widget's centre is on the canvas now.
inline engine::Vec2 CentreOf(engine::Behaviour* widget) {
    return widget->gameObject()->GetComponent<engine::RectTransform>()->worldRect().center();
}

}  // namespace vehicle_test
