// Matrices of the renderer (GLM), shared by the frame builder, the camera's
// screen projection and the backends. Only included from .cpp files and
// render_frame.h users.
#pragma once

#include "platform/render/mesh.h"
#include "platform/runtime/math.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace engine {

class Camera;
class Transform;

// Object-to-world matrix of a transform (position, rotation, lossy scale).
glm::mat4 ModelMatrix(const Transform& t);
// World to GL view space: the camera's inverse pose followed by a z mirror,
// which turns the left-handed game world into GL's right-handed view space.
glm::mat4 ViewMatrix(Vec3 position, Quat rotation);
glm::mat4 ProjectionMatrix(float fovDeg, float aspect, float nearPlane, float farPlane);
// An orthographic box for the sun's shadow map, centred on `centre`, `radius` wide.
glm::mat4 SunViewProjection(Vec3 sunDirection, Vec3 centre, float radius);

// World-space box of a mesh box moved by a model matrix.
Bounds TransformBounds(const Bounds& local, const glm::mat4& model);

struct Frustum {
    std::array<glm::vec4, 6> planes;  // inside where dot(plane, (p, 1)) >= 0
    static Frustum FromViewProjection(const glm::mat4& vp);
    bool Intersects(const Bounds& b) const;
};

}  // namespace engine
