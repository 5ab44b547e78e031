// Renderer matrices and frustum tests.
#include "platform/render/view_math.h"

#include "platform/runtime/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {
glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }
// The glm::quat constructor takes w first, unlike the usual x, y, z, w order.
glm::mat4 RotationMatrix(Quat q) { return glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)); }
}  // namespace

glm::mat4 ModelMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(t.position()));
    // Order matters: a point is scaled first, then rotated, then moved.
    m = m * RotationMatrix(t.rotation());
    return glm::scale(m, ToGlm(t.lossyScale()));
}

glm::mat4 ViewMatrix(Vec3 position, Quat rotation) {
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), ToGlm(position)) * RotationMatrix(rotation);
    glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    // A point 5 units ahead of the camera has z = 5 after the inverse pose and -5 after the
    // mirror, since GL looks down -z.
    return mirror * glm::inverse(pose);
}

glm::mat4 ProjectionMatrix(float fovDeg, float aspect, float nearPlane, float farPlane) {
    // A zero aspect would be divided by, so it falls back to a square view.
    return glm::perspective(glm::radians(fovDeg), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

glm::mat4 SunViewProjection(Vec3 sunDirection, Vec3 centre, float radius) {
    Vec3 dir = sunDirection.Normalized();
    if (dir.SqrMagnitude() == 0) dir = Vec3::down();
    // The eye sits two radii back and the depth range is four, so `centre` lies at mid-depth:
    // radius 50 gives distance 100 in a range of 0 to 200.
    Vec3 eye = centre - dir * (radius * 2);
    // An up vector parallel to the view direction would leave lookAt without a sideways axis.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up();
    // Any consistent handedness works for a depth-only map; GLM's lookAt is fine here.
    glm::mat4 view = glm::lookAt(ToGlm(eye), ToGlm(centre), ToGlm(up));
    glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4);
    return proj * view;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& model) {
    Bounds out;
    // The bits of i pick the corner: 5 (binary 101) is max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        glm::vec4 c{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                    (i & 4) ? local.max.z : local.min.z, 1.0f};
        glm::vec4 w = model * c;
        Vec3 p{w.x, w.y, w.z};
        // The first corner seeds the box, so the default value of Bounds never enters the result.
        if (i == 0) out = {p, p};
        else out.Encapsulate(p);
    }
    return out;
}

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
    // Gribb-Hartmann: planes are sums and differences of the matrix rows.
    glm::vec4 row[4];
    // GLM indexes by column first, so row r is gathered across the four columns.
    for (int r = 0; r < 4; ++r) row[r] = {m[0][r], m[1][r], m[2][r], m[3][r]};
    Frustum f;
    f.planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const glm::vec4& p : planes) {
        // The box corner furthest along the plane normal.
        glm::vec3 v{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                    p.z >= 0 ? b.max.z : b.min.z};
        // If even this corner is behind the plane, the whole box is. Passing all six tests can
        // still include a box just outside a frustum edge.
        if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
    }
    return true;
}

}  // namespace engine
