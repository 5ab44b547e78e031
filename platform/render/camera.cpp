// Camera view distances, the main camera and screen projection.
#include "platform/render/camera.h"

#include "platform/render/render_system.h"
#include "platform/render/view_math.h"
#include "platform/runtime/game_object.h"

#include <glm/vec4.hpp>

namespace engine {

// Answers how far a camera draws each layer, which camera is the main one and where a world point
// lands on screen. A layer distance of 50 with a far plane of 1000 gives 50, 2000 is cut to 1000,
// and a layer outside 0 to 31 gets the far plane. The projection uses the same drawable size as
// aspect(), so pixels and matrix agree.
float Camera::ViewDistance(int layer) const {
    if (layer < 0 || layer >= 32) return farClipPlane;
    float d = layerCullDistances[size_t(layer)];
    return d > 0 ? std::min(d, farClipPlane) : farClipPlane;
}

// With several tagged cameras the first in the world's list wins, whatever their depth.
Camera* Camera::main() {
    RenderWorld* world = RenderWorld::Current();
    if (!world) return nullptr;
    for (Camera* c : world->cameras())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const {
    PixelSize size{1280, 720};
    if (Engine::HasCurrent())
        if (auto* rs = Engine::Current().GetSystem<RenderSystem>()) size = rs->drawableSize();
    return size.height > 0 ? float(size.width) / float(size.height) : 1.0f;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    PixelSize size{1280, 720};
    if (Engine::HasCurrent())
        if (auto* rs = Engine::Current().GetSystem<RenderSystem>()) size = rs->drawableSize();
    const Transform& t = transform();
    glm::mat4 vp = ProjectionMatrix(fieldOfView, aspect(), nearClipPlane, farClipPlane) *
                   ViewMatrix(t.position(), t.rotation());
    glm::vec4 clip = vp * glm::vec4(world.x, world.y, world.z, 1.0f);
    float depthAlong = Vec3::Dot(world - t.position(), t.forward());
    // Near w = 0 the divide would blow up, so x and y become 0 and only the depth is meaningful.
    if (std::fabs(clip.w) < 1e-6f) return {0, 0, depthAlong};
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    // Maps -1..1 to pixels: nx = 0.5 at width 1280 gives 960. The depth is signed, so a negative z
    // marks a point behind the camera.
    return {(nx * 0.5f + 0.5f) * float(size.width), (ny * 0.5f + 0.5f) * float(size.height), depthAlong};
}

}  // namespace engine
