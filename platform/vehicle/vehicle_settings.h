// Global settings of the vehicle kit, shared by every vehicle: how the player
// steers, how fast on-screen buttons respond, and the resetting flag.
// Plain class-level data (main thread only), like the game's run state.
#pragma once

namespace engine {

struct VehicleSettings {
    enum class ControllerType { Keyboard, Mobile };
    // Keyboard: the kit reads keys itself; Mobile: the on-screen controls feed the vehicles.
    static inline ControllerType controllerType = ControllerType::Keyboard;
    static inline bool useAccelerometerForSteering = false;  // tilt steering
    static inline bool useSteeringWheelForSteering = false;  // on-screen wheel
    static inline float gyroSensitivity = 2.5f;   // tilt: steering per unit of device acceleration x
    static inline float UIButtonSensitivity = 3.0f;  // on-screen button input rise, per second
    static inline float UIButtonGravity = 5.0f;      // on-screen button input fall, per second
    // Set by a vehicle reset for a moment; vehicles hold still while it is set.
    static inline bool isResetting = false;
};

}  // namespace engine
