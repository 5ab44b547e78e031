// Light component: the sun. A directional light shines along its object's
// forward; the brightest enabled one lights the scene and casts the shadows.
#pragma once

#include "platform/render/color.h"
#include "platform/render/render_world.h"
#include "platform/runtime/behaviour.h"

namespace engine {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.8f;  // 0 = no darkening, 1 = only ambient light in shadow

    void OnEnable() override { link_.Join(this); }
    void OnDisable() override { link_.Leave(); }

private:
    friend class RenderWorld;
    WorldLink<Light> link_;
};

}  // namespace engine
