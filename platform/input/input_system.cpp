// The input system's frame step, queries, listeners and injection API.
#include "platform/input/input_system.h"

namespace engine {

// Runs the frame's input steps in a fixed order and answers queries from the state they leave
// behind. Inject calls only append to a queue, which BeginFrame empties through Apply, so injected
// input shows in the queries only after the next BeginFrame.
InputSystem::InputSystem() = default;

void InputSystem::BeginFrame() {
    // Must come first: it clears the last frame's down and up flags, and run later it would wipe
    // the presses just applied.
    AdvanceFrameState();
    while (!queue_.empty()) {
        Injected e = queue_.front();
        // Popped before Apply, because a window listener may inject more; those events join the
        // back and are handled in this same loop.
        queue_.pop_front();
        Apply(e);
    }
    // Platform events follow injected ones, so for the same key the platform has the last word.
    if (pollPlatform) PollPlatform();
    // Last, because it reads the arrow keys and stick updated above.
    UpdateTilt();
}

bool InputSystem::GetKey(KeyCode key) const { return held_[int(key)]; }
bool InputSystem::GetKeyDown(KeyCode key) const { return down_[int(key)]; }
bool InputSystem::GetKeyUp(KeyCode key) const { return up_[int(key)]; }
// Covers KeyCode keys only; mouse and gamepad presses are kept in other arrays.
bool InputSystem::anyKeyDown() const {
    for (bool d : down_)
        if (d) return true;
    return false;
}

bool InputSystem::GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
bool InputSystem::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
bool InputSystem::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }

bool InputSystem::GetGamepadButton(GamepadButton b) const { return padHeld_[int(b)]; }
bool InputSystem::GetGamepadButtonDown(GamepadButton b) const { return padDown_[int(b)]; }
bool InputSystem::GetGamepadButtonUp(GamepadButton b) const { return padUp_[int(b)]; }
float InputSystem::GetGamepadAxis(GamepadAxis a) const { return padAxis_[int(a)]; }

int InputSystem::AddWindowListener(std::function<void(const WindowEvent&)> listener) {
    // The counter is raised before use and shared with the native listeners, so ids start at 1 and
    // differ across both lists.
    windowListeners_.emplace_back(++lastListenerId_, std::move(listener));
    return lastListenerId_;
}
void InputSystem::RemoveWindowListener(int id) {
    std::erase_if(windowListeners_, [id](auto& l) { return l.first == id; });
}
int InputSystem::AddNativeEventListener(std::function<void(const void*)> listener) {
    nativeListeners_.emplace_back(++lastListenerId_, std::move(listener));
    return lastListenerId_;
}
void InputSystem::RemoveNativeEventListener(int id) {
    std::erase_if(nativeListeners_, [id](auto& l) { return l.first == id; });
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    queue_.push_back({Injected::Kind::Key, int(key), down});
}
void InputSystem::InjectTouchDown(int id, Vec2 p) { queue_.push_back({Injected::Kind::TouchDown, id, true, p}); }
void InputSystem::InjectTouchMove(int id, Vec2 p) { queue_.push_back({Injected::Kind::TouchMove, id, true, p}); }
// Apply's TouchUp takes (0, 0) as no position and leaves the touch where it last was.
void InputSystem::InjectTouchUp(int id, Vec2 p) { queue_.push_back({Injected::Kind::TouchUp, id, false, p}); }
void InputSystem::InjectMouseMove(Vec2 p) { queue_.push_back({Injected::Kind::MouseMove, 0, false, p}); }
void InputSystem::InjectMouseButton(int b, bool down) {
    queue_.push_back({Injected::Kind::MouseButton, b, down});
}
// Notches add up within a frame: (0, 1) and (0, 2) read as (0, 3).
void InputSystem::InjectMouseWheel(Vec2 n) { queue_.push_back({Injected::Kind::Wheel, 0, false, n}); }
// Once applied, UpdateTilt follows the sensor and no longer the keys or stick.
void InputSystem::InjectAcceleration(Vec3 g) {
    Injected e{Injected::Kind::Accel};
    e.v3 = g;
    queue_.push_back(e);
}
void InputSystem::InjectGamepadButton(GamepadButton b, bool down) {
    queue_.push_back({Injected::Kind::PadButton, int(b), down});
}
// The value travels in v2.x and is clamped on arrival, so 1.5 reads as 1.
void InputSystem::InjectGamepadAxis(GamepadAxis a, float value) {
    queue_.push_back({Injected::Kind::PadAxis, int(a), false, {value, 0}});
}
void InputSystem::InjectWindowEvent(const WindowEvent& w) {
    Injected e{Injected::Kind::Window};
    e.window = w;
    queue_.push_back(e);
}

}  // namespace engine
