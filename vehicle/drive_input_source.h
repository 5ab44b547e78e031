// What the driving controls read from the device besides touches on their
// buttons: keys and gamepad buttons that press the same on-screen controls
// (arrows/WASD, space for the handbrake, shift for nitro on the desktop), and
// the device's sideways acceleration for tilt steering. The desktop and phone
// back-ends implement it; tests give their own.
#pragma once

enum class DriveKey { Gas, Brake, Left, Right, Handbrake, Nitro };

class DriveInputSource {
public:
    virtual ~DriveInputSource() = default;
    // A key or gamepad button bound to this control is held.
    virtual bool Held(DriveKey key) const = 0;
    // Device acceleration along its x axis, in g (tilting right is positive).
    virtual float AccelerationX() const = 0;
};
