// InputSystem: touches, keys, the back key, tilt, mouse wheel and gamepad,
// gathered once per frame in BeginFrame.
//
// Sources: SDL's event queue when SDL is up (a window exists), and events
// injected by code (tests, the headless tool), which are applied at the next
// BeginFrame in the order they were injected. A press and release within one
// frame are both seen: the key is "down" and "up" in that frame; a touch that
// begins and ends in one frame is reported Began, and Ended in the next frame,
// so widgets always see its press.
//
// Tilt (`acceleration`, in g; flat on a table reads (0, 0, -1)): the phone's
// accelerometer; on a desktop the gamepad's left stick, or the tilt keys
// (Left/Right arrows) which lean the device at tiltKeySpeed per second of real
// time; like everything here it is sampled at the start of the frame, so the
// lean counts the time the key was held in the frames before.
#pragma once

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/math.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace engine {

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void BeginFrame() override;

    // ---- keys (developer builds use the keyboard; the back key is Escape) ----
    bool GetKey(KeyCode key) const;      // held now
    bool GetKeyDown(KeyCode key) const;  // went down in this frame
    bool GetKeyUp(KeyCode key) const;    // went up in this frame
    bool backKeyDown() const { return GetKeyDown(KeyCode::Escape); }
    bool anyKeyDown() const;

    // ---- touches (the mouse is one of them while its left button is held) ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }

    // ---- mouse ----
    Vec2 mousePosition() const { return mousePosition_; }  // pixels, y up
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mouseScrollDelta() const { return wheel_; }  // notches this frame; y > 0 away from the user

    // ---- tilt and gamepad ----
    Vec3 acceleration() const { return acceleration_; }
    bool GetGamepadButton(GamepadButton b) const;
    bool GetGamepadButtonDown(GamepadButton b) const;
    bool GetGamepadButtonUp(GamepadButton b) const;
    float GetGamepadAxis(GamepadAxis axis) const;  // sticks -1..1, triggers 0..1
    bool gamepadConnected() const { return gamepadConnected_; }
    float tiltKeySpeed = 2.0f;   // g per second while a tilt key is held (real time)
    float maxKeyTilt = 0.6f;     // how far the tilt keys lean the device, in g
    float stickDeadZone = 0.15f;

    // ---- the window ----
    // Pointer coordinate space: the window size in pixels (1280x720 headless).
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    // Window events (resize, close, focus); returns an id for removal.
    int AddWindowListener(std::function<void(const WindowEvent&)> listener);
    void RemoveWindowListener(int id);
    // Every raw platform event as it is polled (an SDL_Event*), for the
    // renderer's backends; game code never needs this.
    int AddNativeEventListener(std::function<void(const void* sdlEvent)> listener);
    void RemoveNativeEventListener(int id);
    // Polls SDL when SDL's video or events are initialised; tests may switch it off.
    bool pollPlatform = true;
    // A close request also asks the application to quit.
    bool quitOnClose = true;

    // ---- injection (applied at the next BeginFrame) ----
    void InjectKey(KeyCode key, bool down);
    void InjectTouchDown(int fingerId, Vec2 position);
    void InjectTouchMove(int fingerId, Vec2 position);
    void InjectTouchUp(int fingerId, Vec2 position);
    void InjectMouseMove(Vec2 position);
    void InjectMouseButton(int button, bool down);
    void InjectMouseWheel(Vec2 notches);
    void InjectAcceleration(Vec3 g);  // a phone's sensor reading
    void InjectGamepadButton(GamepadButton b, bool down);
    void InjectGamepadAxis(GamepadAxis axis, float value);
    void InjectWindowEvent(const WindowEvent& e);

private:
    struct Injected {
        enum class Kind { Key, TouchDown, TouchMove, TouchUp, MouseMove, MouseButton, Wheel,
                          Accel, PadButton, PadAxis, Window } kind;
        int code = 0;
        bool down = false;
        Vec2 v2{};
        Vec3 v3{};
        WindowEvent window{};
    };
    void AdvanceFrameState();
    void Apply(const Injected& e);
    void PollPlatform();
    void UpdateTilt();
    void SetKey(int index, bool down);
    void SetPadButton(int index, bool down);
    void TouchDown(int fingerId, Vec2 p, bool fromMouse);
    void TouchMove(int fingerId, Vec2 p);
    void TouchUp(int fingerId, Vec2 p, bool canceled);
    void SendWindowEvent(const WindowEvent& e);
    int FreeFingerId() const;
    int MouseTouchFinger();

    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    static constexpr int kPad = static_cast<int>(GamepadButton::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    std::array<bool, kPad> padHeld_{}, padDown_{}, padUp_{};
    std::array<float, static_cast<int>(GamepadAxis::Count)> padAxis_{};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    std::vector<Touch> touches_;
    std::vector<int> deferredUps_;          // touches that began and ended in one frame
    std::map<std::int64_t, int> sdlFingers_;  // SDL finger id -> our finger id
    int mouseFinger_ = -1;
    Vec2 mousePosition_{};
    Vec2 wheel_{};
    Vec3 acceleration_{0, 0, -1};
    Vec3 sensorAcceleration_{0, 0, -1};
    bool hasSensor_ = false;
    float keyTilt_ = 0;
    bool gamepadConnected_ = false;
    void* gamepad_ = nullptr;  // SDL_GameController*
    void* sensor_ = nullptr;   // SDL_Sensor* (accelerometer)
    bool ownsGamepadSubsystem_ = false;
    Vec2 screenSize_{1280, 720};
    std::deque<Injected> queue_;
    std::vector<std::pair<int, std::function<void(const WindowEvent&)>>> windowListeners_;
    std::vector<std::pair<int, std::function<void(const void*)>>> nativeListeners_;
    int lastListenerId_ = 0;
};

// Static facade over the current engine's input system, for game code written
// as `Input::GetKeyDown(KeyCode::Escape)`. With no input system everything
// reads as idle.
struct Input {
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static int touchCount();
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();
    static Vec3 acceleration();
    static bool GetGamepadButton(GamepadButton b);
    static bool GetGamepadButtonDown(GamepadButton b);
    static float GetGamepadAxis(GamepadAxis axis);
};

}  // namespace engine
