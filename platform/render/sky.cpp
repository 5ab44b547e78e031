// CPU copy of the gradient sky formula (keep in step with kSkyFragment in gl_programs.cpp).
#include "platform/render/sky.h"

#include <cmath>

namespace engine {

Color SkyColor(const Material& sky, Vec3 direction) {
    float y = Mathf::Clamp(direction.Normalized().y, -1.0f, 1.0f);
    float e = sky.HasProperty("_Exponent") ? std::max(sky.GetFloat("_Exponent"), 0.01f) : 1.5f;
    Color horizon = sky.GetColor("_HorizonColor");
    if (y >= 0) return Color::Lerp(horizon, sky.GetColor("_TopColor"), 1 - std::pow(1 - y, e));
    return Color::Lerp(horizon, sky.GetColor("_BottomColor"), 1 - std::pow(1 + y, e));
}

}  // namespace engine
