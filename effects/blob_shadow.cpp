// BlobShadow: only where the sun's shadows are off; on the surface below.
#include "effects/blob_shadow.h"

#include "platform/physics/physics_world.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_world.h"
#include "platform/runtime/game_object.h"

#include <algorithm>

using namespace engine;

namespace {

bool Within(const Transform* t, const Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

}  // namespace

void BlobShadow::LateUpdate() {
    if (!patch) return;
    // Without a render system nothing is drawn (a headless run): the patch
    // would be placed for no one, at the price of a ray every frame.
    if (!RenderWorld::Current()) return;
    RaycastHit below;
    bool found = false;
    if (!QualitySettings::current().shadows) {
        const Vec3 from = transform().position() + Vec3::up() * 1.5f;
        float nearest = Mathf::Infinity;
        for (const RaycastHit& hit :
             Physics::RaycastAll(from, Vec3::down(), reach + 1.5f, LayerMask::DefaultRaycastLayers, false)) {
            const GameObject* o = hit.gameObject();
            // The vehicle's own body and wheels are not the ground under it.
            if (!o || Within(&o->transform, transform())) continue;
            if (hit.distance < nearest) nearest = hit.distance, below = hit, found = true;
        }
    }
    const float height = found ? std::max(0.0f, below.distance - 1.5f) : reach;
    const bool show = found && height < reach;
    if (patch->enabled() != show) patch->SetEnabled(show);
    if (!show) return;
    const float t = height / reach;
    patch->color = {1, 1, 1, darkness * (1 - t) * (1 - t)};
    Vec3 ahead = transform().forward();
    ahead = ahead - below.normal * Vec3::Dot(ahead, below.normal);
    if (ahead.SqrMagnitude() < 1e-4f) ahead = Vec3::Cross(transform().right(), below.normal);
    Transform& p = patch->transform();
    p.SetPositionAndRotation(below.point + below.normal * lift, Quat::LookRotation(ahead.Normalized(), below.normal));
    const float spread = 1 + 0.6f * t;
    p.SetLocalScale({spread, 1, spread});
}
