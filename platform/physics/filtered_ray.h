// The ray callback every cast of the physics world reports through: it
// resolves a hit to its collider, refuses triggers, other layers and the
// skipped body, and keeps either every hit or the nearest. Shared by the
// single rays and the wheels' fans. Nothing outside this folder includes it.
#pragma once

#include "platform/physics/bullet_internal.h"

#include <vector>

namespace engine {

constexpr float kLongestRay = 1e5f;  // "infinite" rays stop here

// Bullet's iterative ray test drifts by centimetres on large boxes (a level
// floor is hundreds of metres wide); wheels need the exact distance, so box
// hits are recomputed with a slab test in the box's own frame.
inline btTransform ShapeWorldTransform(const ColliderSlot& s, const btCollisionObject& o) {
    if (o.getUserIndex() == kOwnerBody && s.owner && s.owner->compound && s.childIndex >= 0 &&
        s.childIndex < s.owner->compound->getNumChildShapes())
        return o.getWorldTransform() * s.owner->compound->getChildTransform(s.childIndex);
    return o.getWorldTransform();
}

struct FilteredRay;
void RefineBoxHitImpl(const FilteredRay& ray, const ColliderSlot& s, btCollisionWorld::LocalRayResult& r,
                      btVector3& normal);

struct FilteredRay : public btCollisionWorld::RayResultCallback {
    void RefineBoxHit(const ColliderSlot& s, btCollisionWorld::LocalRayResult& r, btVector3& n) const {
        RefineBoxHitImpl(*this, s, r, n);
    }
    const PhysicsWorld::Impl* impl;
    btVector3 from, to;
    float length;
    int32_t mask;
    bool hitTriggers;
    const BodySlot* skipBody;
    std::vector<RaycastHit>* all;
    RaycastHit best;
    bool found = false;

    // A ray from `origin` to `target` through the world's colliders, keeping
    // every hit in `every` or, without it, the nearest.
    FilteredRay(const PhysicsWorld::Impl& world, Vec3 origin, Vec3 target, int32_t layerMask, bool triggers,
                const BodySlot* skip, std::vector<RaycastHit>* every)
        : impl(&world), from(ToBt(origin)), to(ToBt(target)), length(Vec3::Distance(origin, target)),
          mask(layerMask), hitTriggers(triggers), skipBody(skip), all(every) {}
    FilteredRay() = default;

    // A hit on this collider is never reported (a trigger when triggers are
    // not asked for, the skipped body's, a layer outside the mask).
    bool Rejects(const ColliderSlot& s) const {
        if ((s.isTrigger && !hitTriggers) || (skipBody && s.owner == skipBody)) return true;
        return !(LayerMask::Of(s.collider->gameObject()->layer) & mask);
    }
    // Objects whose every hit would be refused are not cast against at all: a
    // refused hit never shortens the ray, so the answer is the same and the
    // triggers and other layers a ray passes cost nothing.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kOwnerNone || proxy->m_collisionFilterMask == 0) return false;
        if (o->getUserIndex() == kOwnerCollider) return !Rejects(*static_cast<const ColliderSlot*>(o->getUserPointer()));
        if (skipBody && o->getUserIndex() == kOwnerBody && o->getUserPointer() == skipBody) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (r.m_collisionObject->getUserIndex() == kOwnerCollider) child = -1;
        ColliderSlot* s = impl->Resolve(r.m_collisionObject, child);
        if (!s || Rejects(*s)) return m_closestHitFraction;
        RaycastHit h;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RefineBoxHit(*s, r, n);
        h.point = FromBt(from.lerp(to, r.m_hitFraction));
        h.normal = FromBt(n).Normalized();
        h.distance = r.m_hitFraction * length;
        h.collider = s->collider;
        h.rigidbody = s->owner ? s->owner->rb : nullptr;
        if (all) {
            all->push_back(h);
            return m_closestHitFraction;
        }
        if (!found || h.distance < best.distance) {
            best = h;
            found = true;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        return r.m_hitFraction;
    }
};

}  // namespace engine
