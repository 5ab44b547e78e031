// RenderSettings: the scene-wide look of the world (sky material, ambient
// light, fog). The render system owns one; game code reaches it with
// RenderSettings::Current(), which is null when the engine has no render system.
#pragma once

#include "platform/render/color.h"
#include "platform/render/material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    MaterialPtr skybox;  // null: cameras clear to their background colour
    Color ambientLight{0.35f, 0.37f, 0.42f, 1};
    bool fog = false;
    Color fogColor{0.6f, 0.68f, 0.78f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 150;
    float fogEndDistance = 600;
    float fogDensity = 0.01f;

    // The current engine's render settings, or null without a render system.
    static RenderSettings* Current();
};

}  // namespace engine
