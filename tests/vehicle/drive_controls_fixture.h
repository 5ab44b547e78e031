// A driving-controls HUD for tests: the buttons, the wheel and the brake's
// right-hand spot as scene objects, with a key source tests can press.
#pragma once

#include "platform/runtime/runtime.h"
#include "platform/vehicle/drive_controls.h"
#include "vehicle/drive_buttons.h"

#include <set>

namespace vehicle_test {

struct FakeKeys : DriveInputSource {
    std::set<DriveKey> held;
    float tilt = 0;
    bool Held(DriveKey k) const override { return held.count(k) != 0; }
    float AccelerationX() const override { return tilt; }
};

inline DriveButtons* BuildDriveButtons(FakeKeys* keys) {
    using namespace engine;
    GameObject* hud = CreateGameObject("DriveButtons");
    auto* db = hud->AddComponent<DriveButtons>();
    auto button = [&](const char* name, Vec3 at) {
        GameObject* o = hud->CreateChild(name);
        o->transform.SetPosition(at);
        return o->AddComponent<DriveControlButton>();
    };
    db->gasButton = button("Gas", {900, 100, 0});
    db->brakeButton = button("Brake", {800, 100, 0});
    db->leftButton = button("Left", {100, 100, 0});
    db->rightButton = button("Right", {250, 100, 0});
    db->handbrakeButton = button("Handbrake", {700, 100, 0});
    db->NOSButton = button("NOS", {900, 250, 0});
    db->steeringWheel = hud->CreateChild("Wheel")->AddComponent<DriveSteeringWheel>();
    db->gearButton = hud->CreateChild("Gear");
    db->RightBrakeposition = hud->CreateChild("RightBrakePosition");
    db->RightBrakeposition->transform.SetPosition({780, 120, 0});
    db->otherControls.push_back(hud->CreateChild("CameraButton"));
    db->inputSource = keys;
    return db;
}

}  // namespace vehicle_test
