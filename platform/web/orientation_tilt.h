// A phone's tilt from the browser's device orientation. A page gets no raw
// accelerometer without a sensor permission most browsers refuse, but every
// phone browser reports the device's orientation angles; gravity follows from
// them. The result is what the input system expects from an accelerometer: g
// along the screen as the player holds it (x to the right of the picture, y up
// it, z out of the screen towards the player's back: flat, face up, reads
// (0, 0, -1)), so a phone held in landscape and turned like a steering wheel
// leans x.
#pragma once

#include "platform/runtime/math.h"

namespace engine::web {

// beta: degrees about the device's x axis (front edge up is positive),
// gamma: degrees about its y axis (right edge down is positive), both as the
// deviceorientation event gives them; screenAngle: the screen's rotation from
// the device's natural (portrait) position, 0, 90, 180 or 270 degrees.
Vec3 TiltFromOrientation(double beta, double gamma, double screenAngle);

}  // namespace engine::web
