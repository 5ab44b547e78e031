// DesktopDriveInput: key and gamepad bindings, and the presses they make.
#include "vehicle/desktop_drive_input.h"

#include "platform/input/input_system.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/drive_buttons.h"

#include <initializer_list>

using namespace engine;

namespace {
// Presses made by keys use pointer ids no finger or mouse ever gets, so a key
// only lets go of a press it made itself.
constexpr int kKeyPointer = 1000;
constexpr float kTrigger = 0.5f;  // a trigger or stick past this counts as pressed

bool AnyKey(const InputSystem& in, std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (in.GetKey(k)) return true;
    return false;
}
bool AnyPad(const InputSystem& in, std::initializer_list<GamepadButton> buttons) {
    for (GamepadButton b : buttons)
        if (in.GetGamepadButton(b)) return true;
    return false;
}
// With no input system every control reads as let go, as the Input facade does.
const InputSystem* CurrentInput() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}
Vec2 CentreOf(Button& b) {
    RectTransform* rt = b.rectTransform();
    return rt ? rt->worldRect().center() : Vec2{0, 0};
}
}  // namespace

bool DesktopDriveInput::Held(const InputSystem& in, Control control) {
    float stick = in.GetGamepadAxis(GamepadAxis::LeftX);
    switch (control) {
        case Gas:
            return AnyKey(in, {KeyCode::UpArrow, KeyCode::W}) || AnyPad(in, {GamepadButton::A}) ||
                   in.GetGamepadAxis(GamepadAxis::RightTrigger) > kTrigger;
        case Brake:
            return AnyKey(in, {KeyCode::DownArrow, KeyCode::S}) || AnyPad(in, {GamepadButton::B}) ||
                   in.GetGamepadAxis(GamepadAxis::LeftTrigger) > kTrigger;
        case Left:
            return AnyKey(in, {KeyCode::LeftArrow, KeyCode::A}) || AnyPad(in, {GamepadButton::DPadLeft}) ||
                   stick < -kTrigger;
        case Right:
            return AnyKey(in, {KeyCode::RightArrow, KeyCode::D}) || AnyPad(in, {GamepadButton::DPadRight}) ||
                   stick > kTrigger;
        case Handbrake:
            return AnyKey(in, {KeyCode::Space}) || AnyPad(in, {GamepadButton::X});
        case Nitro:
            return AnyKey(in, {KeyCode::LeftShift, KeyCode::RightShift}) ||
                   AnyPad(in, {GamepadButton::Y, GamepadButton::RightShoulder});
        case ControlCount:
            break;
    }
    return false;
}

void DesktopDriveInput::Start() {
    if (!driveButtons) driveButtons = gameObject()->GetComponent<DriveButtons>();
    if (!driveButtons) driveButtons = FindObjectOfType<DriveButtons>();
}

void DesktopDriveInput::Update() {
    if (!driveButtons) return;
    // Input is sampled once at the start of the frame, so every control is read
    // once here; finding the input system for each key was most of this update.
    std::array<bool, ControlCount> held{};
    if (const InputSystem* in = CurrentInput())
        for (int i = 0; i < ControlCount; ++i) held[size_t(i)] = Held(*in, Control(i));
    PressButtons(held);
    TurnWheel(held);
}

void DesktopDriveInput::PressButtons(const std::array<bool, ControlCount>& heldNow) {
    Button* buttons[ControlCount] = {driveButtons->gasButton,      driveButtons->brakeButton,
                                     driveButtons->leftButton,     driveButtons->rightButton,
                                     driveButtons->handbrakeButton, driveButtons->NOSButton};
    for (int i = 0; i < ControlCount; ++i) {
        bool held = heldNow[size_t(i)];
        bool was = wasHeld_[size_t(i)];
        wasHeld_[size_t(i)] = held;
        Button* b = buttons[i];
        if (!b) continue;
        if (held && !was) waiting_[size_t(i)] = true;
        if (!held) waiting_[size_t(i)] = false;
        // The button's place on screen is looked up only for a press or a
        // release: laying out its rect every frame for nothing was a good
        // share of a headless run.
        if (held && waiting_[size_t(i)]) {
            if (b->isPressed()) {
                waiting_[size_t(i)] = false;  // a finger has it already
            } else if (b->IsInteractable()) {
                b->OnPointerDown(kKeyPointer + i, CentreOf(*b));
                waiting_[size_t(i)] = false;
            }
        } else if (!held && was && b->isPressed() && b->pointerId() == kKeyPointer + i) {
            b->OnPointerUp(CentreOf(*b), true, true);
        }
    }
}

void DesktopDriveInput::TurnWheel(const std::array<bool, ControlCount>& heldNow) {
    DriveSteeringWheel* wheel = driveButtons->steeringWheel;
    if (!wheel) return;
    bool left = heldNow[Left], right = heldNow[Right];
    if (left == right || !wheel->IsInteractable()) {
        if (turningWheel_) wheel->Release();
        turningWheel_ = false;
        return;
    }
    turningWheel_ = true;
    wheel->Drag(wheel->wheelAngle + (right ? 1.0f : -1.0f) * wheelTurnSpeed * Time::deltaTime);
}
