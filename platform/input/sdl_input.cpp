// The SDL side of the input system: drains SDL's event queue when SDL is up
// and turns its events into the engine's keys, touches, mouse, wheel, gamepad,
// accelerometer and window events. Nothing here runs when SDL is not
// initialised (headless tests), so injected events are the only source then.
#include "platform/input/input_system.h"

#include "platform/runtime/log.h"

#include <SDL.h>

#include <cmath>

namespace engine {
namespace {

// Translates SDL events into engine indices and coordinates, then passes most of them to the same
// methods that serve injected events. The Map functions give 0 or -1 for codes with no
// counterpart, which are then dropped. PollPlatform, called from BeginFrame, tries to start
// controller support once, refreshes the window size that positions depend on, drains the event
// queue and finally reads the accelerometer. The device handles it opens stay in the InputSystem
// until the destructor closes them.
int MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return int(KeyCode::A) + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return int(KeyCode::Alpha0) + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return int(KeyCode::F1) + (k - SDLK_F1);
    switch (k) {
    case SDLK_SPACE: return int(KeyCode::Space);
    case SDLK_RETURN: case SDLK_KP_ENTER: return int(KeyCode::Return);
    case SDLK_ESCAPE: case SDLK_AC_BACK: return int(KeyCode::Escape);  // the phone's back key too
    case SDLK_BACKSPACE: return int(KeyCode::Backspace);
    case SDLK_TAB: return int(KeyCode::Tab);
    case SDLK_UP: return int(KeyCode::UpArrow);
    case SDLK_DOWN: return int(KeyCode::DownArrow);
    case SDLK_LEFT: return int(KeyCode::LeftArrow);
    case SDLK_RIGHT: return int(KeyCode::RightArrow);
    case SDLK_LSHIFT: return int(KeyCode::LeftShift);
    case SDLK_RSHIFT: return int(KeyCode::RightShift);
    case SDLK_LCTRL: return int(KeyCode::LeftControl);
    case SDLK_RCTRL: return int(KeyCode::RightControl);
    case SDLK_LALT: return int(KeyCode::LeftAlt);
    case SDLK_RALT: return int(KeyCode::RightAlt);
    default: return 0;
    }
}

// Unknown buttons give -1, not 0, because 0 is GamepadButton::A; SetPadButton ignores negatives.
int MapPadButton(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return int(GamepadButton::A);
    case SDL_CONTROLLER_BUTTON_B: return int(GamepadButton::B);
    case SDL_CONTROLLER_BUTTON_X: return int(GamepadButton::X);
    case SDL_CONTROLLER_BUTTON_Y: return int(GamepadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK: return int(GamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_START: return int(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return int(GamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return int(GamepadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return int(GamepadButton::DPadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return int(GamepadButton::DPadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return int(GamepadButton::DPadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return int(GamepadButton::DPadRight);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return int(GamepadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return int(GamepadButton::RightStick);
    default: return -1;
    }
}

int MapAxis(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return int(GamepadAxis::LeftX);
    case SDL_CONTROLLER_AXIS_LEFTY: return int(GamepadAxis::LeftY);
    case SDL_CONTROLLER_AXIS_RIGHTX: return int(GamepadAxis::RightX);
    case SDL_CONTROLLER_AXIS_RIGHTY: return int(GamepadAxis::RightY);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return int(GamepadAxis::LeftTrigger);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return int(GamepadAxis::RightTrigger);
    default: return -1;
    }
}

// A table is needed because the orders differ: SDL counts left, middle, right, while here right is
// 1 and middle is 2.
int MapMouseButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return MouseLeft;
    case SDL_BUTTON_RIGHT: return MouseRight;
    case SDL_BUTTON_MIDDLE: return MouseMiddle;
    default: return -1;
    }
}

}  // namespace

// Devices are closed before their subsystem is shut down, while the handles are still valid.
InputSystem::~InputSystem() {
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
    if (ownsGamepadSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void InputSystem::PollPlatform() {
    // Either flag will do, since SDL's video subsystem brings up events too.
    if (!(SDL_WasInit(SDL_INIT_VIDEO) || SDL_WasInit(SDL_INIT_EVENTS))) return;
    // When controllers were already started elsewhere this is skipped, the flag stays false and
    // the destructor leaves that subsystem running.
    if (!ownsGamepadSubsystem_ && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0) {
            ownsGamepadSubsystem_ = true;
            // The first accelerometer in SDL's list is taken.
            for (int i = 0; i < SDL_NumSensors(); ++i)
                if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                    sensor_ = SDL_SensorOpen(i);
                    break;
                }
        } else {
            Log::Warning(std::string("input: no gamepad support: ") + SDL_GetError());
            ownsGamepadSubsystem_ = true;  // do not retry every frame
        }
    }
    // Prefers the window under the mouse, then the one with keyboard focus; with neither, the
    // previous size stands. This precedes the event loop because both flipY and the finger scaling
    // use the size.
    if (SDL_Window* w = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) screenSize_ = {float(ww), float(wh)};
    }
    // SDL measures y down from the top, the engine up from the bottom: in a window 720 high, 100
    // becomes 620. It captures this, not the size, so a resize handled in the loop affects the
    // events after it.
    auto flipY = [this](float y) { return screenSize_.y - y; };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Iterates over a copy, so a listener may add or remove listeners while it runs.
        auto natives = nativeListeners_;
        for (auto& [id, fn] : natives) fn(&e);
        switch (e.type) {
        // Closing the last window normally makes SDL send a window close and a quit, so listeners
        // can see CloseRequested twice.
        case SDL_QUIT: SendWindowEvent({WindowEvent::Type::CloseRequested}); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // SDL sends this for resizes by the program as well as by the user; data1 and data2
            // are the new width and height.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                SendWindowEvent({WindowEvent::Type::Resized, e.window.data1, e.window.data2});
                break;
            case SDL_WINDOWEVENT_CLOSE: SendWindowEvent({WindowEvent::Type::CloseRequested}); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: SendWindowEvent({WindowEvent::Type::FocusLost}); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: SendWindowEvent({WindowEvent::Type::FocusGained}); break;
            case SDL_WINDOWEVENT_MINIMIZED: SendWindowEvent({WindowEvent::Type::Minimized}); break;
            case SDL_WINDOWEVENT_RESTORED: SendWindowEvent({WindowEvent::Type::Restored}); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press. The keysym follows the keyboard layout, so a key
            // counts by its letter, not its place.
            if (!e.key.repeat) SetKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
            // Goes through Apply so that a drag with the left button held also moves the mouse's
            // touch.
            Apply({Injected::Kind::MouseMove, 0, false, {float(e.motion.x), flipY(float(e.motion.y))}});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MapMouseButton(e.button.button);
            if (b < 0) break;
            // Set before Apply, which begins or ends the mouse's touch at mousePosition_;
            // otherwise a click could land at the last motion's position.
            mousePosition_ = {float(e.button.x), flipY(float(e.button.y))};
            Apply({Injected::Kind::MouseButton, b, e.type == SDL_MOUSEBUTTONDOWN});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL flags reversed scrolling instead of correcting it; a flipped 1.5 is added as
            // -1.5.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheel_ = wheel_ + Vec2{e.wheel.preciseX * dir, e.wheel.preciseY * dir};
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates run from 0 to 1 from the top left: (0.25, 0.25) in a 1280x720
            // window becomes (320, 540).
            Vec2 p{e.tfinger.x * screenSize_.x, (1 - e.tfinger.y) * screenSize_.y};
            auto it = sdlFingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger already in the map is ignored, so it keeps its id.
                if (it != sdlFingers_.end()) break;
                // Takes the lowest id absent from touches_: with 0 and 2 in use, 1. The mouse's
                // touch is in that list too, so the two cannot share an id.
                int id = FreeFingerId();
                sdlFingers_[e.tfinger.fingerId] = id;
                TouchDown(id, p, false);
            } else if (it != sdlFingers_.end()) {
                if (e.type == SDL_FINGERMOTION) {
                    TouchMove(it->second, p);
                } else {
                    TouchUp(it->second, p, false);
                    // Erased only after TouchUp has read the id through the iterator.
                    sdlFingers_.erase(it);
                }
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!gamepad_) {
                // For an added device, which is a device index; for a removed one it is an
                // instance id, hence the different lookup below. Only one pad is open at a time.
                gamepad_ = SDL_GameControllerOpen(e.cdevice.which);
                gamepadConnected_ = gamepad_ != nullptr;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                static_cast<SDL_GameController*>(gamepad_))) == e.cdevice.which) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
                gamepad_ = nullptr;
                gamepadConnected_ = false;
                // An unplugged pad sends no more events, so without this its buttons and sticks
                // would stay as last held.
                padHeld_.fill(false);
                padAxis_.fill(0);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetPadButton(MapPadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            int a = MapAxis(e.caxis.axis);
            // SDL's range is -32768 to 32767, so the lowest value divides to just under -1 and is
            // clamped.
            if (a >= 0) padAxis_[a] = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
            break;
        }
        default: break;
        }
    }
    // Read after the loop, so a good reading replaces one injected for this frame; UpdateTilt runs
    // next and uses it.
    if (sensor_) {
        float data[3] = {0, 0, 0};
        if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), data, 3) == 0) {
            // SDL reports m/s^2 in the device's axes; the game reads g.
            sensorAcceleration_ = {data[0] / SDL_STANDARD_GRAVITY, data[1] / SDL_STANDARD_GRAVITY,
                                   data[2] / SDL_STANDARD_GRAVITY};
            // Stays set after the first good reading; a later failed read keeps the last value.
            hasSensor_ = true;
        }
    }
}

}  // namespace engine
