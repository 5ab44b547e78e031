// The per-frame state of the input system: what changes at the start of a
// frame, and how each kind of event updates keys, touches, mouse and gamepad.
// Both SDL events and injected ones end up here.
#include "platform/input/input_system.h"

#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"

#include <algorithm>

namespace engine {

void InputSystem::AdvanceFrameState() {
    down_.fill(false);
    up_.fill(false);
    padDown_.fill(false);
    padUp_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    wheel_ = {};
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A touch that began and ended in the last frame ends now.
    std::vector<int> ups;
    ups.swap(deferredUps_);
    for (int id : ups) TouchUp(id, {}, false);
}

void InputSystem::SetKey(int index, bool down) {
    if (index <= 0 || index >= kKeys) return;
    if (down && !held_[index]) down_[index] = true;
    if (!down && held_[index]) up_[index] = true;
    held_[index] = down;
}

void InputSystem::SetPadButton(int index, bool down) {
    if (index < 0 || index >= kPad) return;
    if (down && !padHeld_[index]) padDown_[index] = true;
    if (!down && padHeld_[index]) padUp_[index] = true;
    padHeld_[index] = down;
}

int InputSystem::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

void InputSystem::TouchDown(int fingerId, Vec2 p, bool fromMouse) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it != touches_.end()) {
        // A finger id still held (a lost up event): end the old touch and start over next frame.
        it->phase = TouchPhase::Canceled;
        return;
    }
    Touch t;
    t.fingerId = fingerId;
    t.position = p;
    t.phase = TouchPhase::Began;
    t.fromMouse = fromMouse;
    touches_.push_back(t);
}

void InputSystem::TouchMove(int fingerId, Vec2 p) {
    for (auto& t : touches_) {
        if (t.fingerId != fingerId || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.deltaPosition = t.deltaPosition + (p - t.position);
        t.position = p;
        if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
    }
}

void InputSystem::TouchUp(int fingerId, Vec2 p, bool canceled) {
    for (auto& t : touches_) {
        if (t.fingerId != fingerId || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (t.phase == TouchPhase::Began) {
            // Keep the press visible for this frame; the touch ends in the next one.
            if (!canceled && (p.x != 0 || p.y != 0)) t.position = p;
            deferredUps_.push_back(fingerId);
            return;
        }
        if (!canceled && (p.x != 0 || p.y != 0)) {
            t.deltaPosition = t.deltaPosition + (p - t.position);
            t.position = p;
        }
        t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
}

int InputSystem::MouseTouchFinger() {
    if (mouseFinger_ < 0) mouseFinger_ = FreeFingerId();
    return mouseFinger_;
}

void InputSystem::SendWindowEvent(const WindowEvent& e) {
    if (e.type == WindowEvent::Type::Resized && e.width > 0 && e.height > 0)
        screenSize_ = {float(e.width), float(e.height)};
    auto listeners = windowListeners_;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(e);
    if (e.type == WindowEvent::Type::CloseRequested && quitOnClose && Engine::HasCurrent()) Application::Quit();
}

void InputSystem::Apply(const Injected& e) {
    using K = Injected::Kind;
    switch (e.kind) {
    case K::Key: SetKey(e.code, e.down); break;
    case K::TouchDown: TouchDown(e.code, e.v2, false); break;
    case K::TouchMove: TouchMove(e.code, e.v2); break;
    case K::TouchUp: TouchUp(e.code, e.v2, false); break;
    case K::MouseMove:
        mousePosition_ = e.v2;
        if (mouseFinger_ >= 0) TouchMove(mouseFinger_, e.v2);
        break;
    case K::MouseButton:
        if (e.code < 0 || e.code > 2) break;
        if (e.down && !mouseHeld_[e.code]) mouseDown_[e.code] = true;
        if (!e.down && mouseHeld_[e.code]) mouseUp_[e.code] = true;
        mouseHeld_[e.code] = e.down;
        if (e.code == MouseLeft) {
            if (e.down && mouseFinger_ < 0) TouchDown(MouseTouchFinger(), mousePosition_, true);
            if (!e.down && mouseFinger_ >= 0) {
                TouchUp(mouseFinger_, mousePosition_, false);
                mouseFinger_ = -1;
            }
        }
        break;
    case K::Wheel: wheel_ = wheel_ + e.v2; break;
    case K::Accel: sensorAcceleration_ = e.v3; hasSensor_ = true; break;
    case K::PadButton: SetPadButton(e.code, e.down); break;
    case K::PadAxis:
        if (e.code >= 0 && e.code < int(padAxis_.size())) padAxis_[e.code] = std::clamp(e.v2.x, -1.0f, 1.0f);
        break;
    case K::Window: SendWindowEvent(e.window); break;
    }
}

void InputSystem::UpdateTilt() {
    if (hasSensor_) {
        acceleration_ = sensorAcceleration_;
        return;
    }
    // Desktop: the tilt keys lean the device gradually, on real time so that
    // tilting works in slow motion too; the gamepad stick reads directly.
    float target = 0;
    if (held_[int(KeyCode::LeftArrow)]) target -= maxKeyTilt;
    if (held_[int(KeyCode::RightArrow)]) target += maxKeyTilt;
    keyTilt_ = Mathf::MoveTowards(keyTilt_, target, tiltKeySpeed * Time::unscaledDeltaTime);
    float stick = padAxis_[int(GamepadAxis::LeftX)];
    if (std::fabs(stick) < stickDeadZone) stick = 0;
    float x = std::fabs(stick) > std::fabs(keyTilt_) ? stick : keyTilt_;
    acceleration_ = {x, 0, -std::sqrt(std::max(0.0f, 1 - x * x))};
}

}  // namespace engine
