// Camera component: looks along its object's forward (+z) with y up.
// Cameras draw in increasing `depth`; each one culls by its layer mask, its
// far plane and its per-layer view distances (0 = use the far plane).
#pragma once

#include "platform/render/color.h"
#include "platform/render/render_world.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

#include <array>
#include <cstdint>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly };

class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    uint32_t cullingMask = 0xffffffffu;  // bit n = layer n is drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Largest distance at which objects of each layer are drawn; 0 = the far plane.
    std::array<float, 32> layerCullDistances{};

    // The distance objects of `layer` are drawn up to, after the 0 rule.
    float ViewDistance(int layer) const;

    // The enabled camera tagged "MainCamera" (null if there is none).
    static Camera* main();

    // Window pixels (origin bottom left) and distance along the view; uses the
    // render system's drawable size (1280 x 720 without one).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    float aspect() const;

    void OnEnable() override { link_.Join(this); }
    void OnDisable() override { link_.Leave(); }

private:
    friend class RenderWorld;
    WorldLink<Camera> link_;
};

}  // namespace engine
