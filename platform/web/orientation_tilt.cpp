#include "platform/web/orientation_tilt.h"

#include <cmath>

namespace engine::web {

Vec3 TiltFromOrientation(double beta, double gamma, double screenAngle) {
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double b = beta * kRadians, g = gamma * kRadians;
    // Gravity in the device's own frame (portrait): the device turned by beta
    // about x, then by gamma about y.
    const double dx = std::cos(b) * std::sin(g);
    const double dy = -std::sin(b);
    const double dz = -std::cos(b) * std::cos(g);
    // Into the screen's frame: with the screen at 90 degrees the device's top
    // points to the player's left, so the picture's right is the device's bottom.
    const double a = screenAngle * kRadians;
    const double sx = dx * std::cos(a) - dy * std::sin(a);
    const double sy = dx * std::sin(a) + dy * std::cos(a);
    return {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(dz)};
}

}  // namespace engine::web
