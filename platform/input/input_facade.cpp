// The static Input facade: reads the current engine's input system, and reads
// as idle when there is none (a scene tested without input).
#include "platform/input/input_system.h"

namespace engine {
namespace {
// Lets game code read input without holding a pointer to the system: an Input call looks up the
// current engine's InputSystem afresh and forwards to it, so nothing is cached here. The lookup
// gives null when no engine is current, and callers test for that before forwarding.
InputSystem* Sys() { return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr; }
}  // namespace

bool Input::GetKey(KeyCode k) { auto* s = Sys(); return s && s->GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { auto* s = Sys(); return s && s->GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { auto* s = Sys(); return s && s->GetKeyUp(k); }
int Input::touchCount() { auto* s = Sys(); return s ? s->touchCount() : 0; }
// InputSystem::GetTouch uses vector::at, which throws out of range, so a negative or outdated
// index is caught here and gives a default Touch.
Touch Input::GetTouch(int i) {
    auto* s = Sys();
    return s && i >= 0 && i < s->touchCount() ? s->GetTouch(i) : Touch{};
}
Vec2 Input::mousePosition() { auto* s = Sys(); return s ? s->mousePosition() : Vec2{}; }
bool Input::GetMouseButton(int b) { auto* s = Sys(); return s && s->GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { auto* s = Sys(); return s && s->GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { auto* s = Sys(); return s && s->GetMouseButtonUp(b); }
Vec2 Input::mouseScrollDelta() { auto* s = Sys(); return s ? s->mouseScrollDelta() : Vec2{}; }
// Idle is not zero here: InputSystem also starts from this reading.
Vec3 Input::acceleration() { auto* s = Sys(); return s ? s->acceleration() : Vec3{0, 0, -1}; }
bool Input::GetGamepadButton(GamepadButton b) { auto* s = Sys(); return s && s->GetGamepadButton(b); }
bool Input::GetGamepadButtonDown(GamepadButton b) { auto* s = Sys(); return s && s->GetGamepadButtonDown(b); }
float Input::GetGamepadAxis(GamepadAxis a) { auto* s = Sys(); return s ? s->GetGamepadAxis(a) : 0.0f; }

}  // namespace engine
