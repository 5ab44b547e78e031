// The physics world's rays: single casts (nearest hit or every hit) and the
// wheels' suspension rays, which test the few objects and mesh triangles
// gathered around a vehicle once per step.
#include "platform/physics/filtered_ray.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {

void RefineBoxHitImpl(const FilteredRay& ray, const ColliderSlot& s, btCollisionWorld::LocalRayResult& r,
                      btVector3& normal) {
    if (s.collider->kind() != Collider::Kind::Box || !s.shape) return;
    auto* box = static_cast<const btBoxShape*>(s.shape.get());
    btTransform tr = ShapeWorldTransform(s, *r.m_collisionObject);
    btTransform inv = tr.inverse();
    btVector3 a = inv * ray.from, b = inv * ray.to;
    btVector3 d = b - a;
    btVector3 h = box->getHalfExtentsWithMargin();
    float tIn = 0, tOut = 1;
    int axisIn = -1;
    float signIn = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -h[i] || a[i] > h[i]) return;
            continue;
        }
        float t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        float s0 = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s0 = 1;
        }
        if (t0 > tIn) {
            tIn = t0;
            axisIn = i;
            signIn = s0;
        }
        tOut = std::min(tOut, t1);
        if (tIn > tOut) return;
    }
    if (axisIn < 0) return;  // starts inside: keep Bullet's answer
    r.m_hitFraction = tIn;
    btVector3 ln(0, 0, 0);
    ln[axisIn] = signIn;
    normal = tr.getBasis() * ln;
}

bool PhysicsWorld::Impl::CastFiltered(Vec3 origin, Vec3 target, int32_t mask, bool hitTriggers,
                                      const BodySlot* skipBody, std::vector<RaycastHit>* all,
                                      RaycastHit* nearest) {
    FilteredRay cb(*this, origin, target, mask, hitTriggers, skipBody, all);
    if (cb.length <= 0) return false;
    world->rayTest(cb.from, cb.to, cb);
    if (all) {
        std::sort(all->begin(), all->end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return !all->empty();
    }
    if (cb.found && nearest) *nearest = cb.best;
    return cb.found;
}

namespace {
struct ProxiesTouching : public btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(proxy);
        return true;
    }
};
}  // namespace

bool PhysicsWorld::Impl::ProxiesInBox(const btVector3& lo, const btVector3& hi,
                                      std::vector<const btBroadphaseProxy*>& out) const {
    out.clear();
    // CastAmong reads the bounds the tree broadphase keeps for its ray walk.
    if (!dynamic_cast<const btDbvtBroadphase*>(broadphase.get())) return false;
    ProxiesTouching cb;
    cb.out = &out;
    broadphase->aabbTest(lo, hi, cb);
    return true;
}

namespace {

// Bullet's bridge from a triangle ray test to a ray result, as
// btCollisionWorld::rayTestSingle makes it for a triangle mesh.
struct MeshRayBridge : public btTriangleRaycastCallback {
    btCollisionWorld::RayResultCallback* result;
    const btCollisionObject* object;
    btTransform objectTr;
    MeshRayBridge(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback* r,
                  const btCollisionObject* o, const btTransform& tr)
        : btTriangleRaycastCallback(from, to, r->m_flags), result(r), object(o), objectTr(tr) {}
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        btVector3 hitNormalWorld = objectTr.getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult rayResult(object, &shapeInfo, hitNormalWorld, hitFraction);
        return result->addSingleResult(rayResult, true);
    }
};

const btQuantizedBvh* PackedTreeOf(const btCollisionObject& o) {
    const btCollisionShape* shape = o.getCollisionShape();
    if (!shape || shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return nullptr;
    auto* mesh = const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape));
    const btOptimizedBvh* bvh = mesh->getOptimizedBvh();
    return bvh && const_cast<btOptimizedBvh*>(bvh)->isQuantized() ? bvh : nullptr;
}

// A triangle's corners as the mesh's own ray test reads them.
void TriangleCorners(const btStridingMeshInterface& meshData, int part, int index, btVector3 corners[3]) {
    const unsigned char* vertexBase;
    const unsigned char* indexBase;
    int vertexCount, vertexStride, indexStride, faceCount;
    PHY_ScalarType vertexType, indexType;
    meshData.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride, &indexBase,
                                              indexStride, faceCount, indexType, part);
    const auto* face = reinterpret_cast<const unsigned int*>(indexBase + index * indexStride);
    const btVector3& scale = meshData.getScaling();
    for (int j = 2; j >= 0; --j) {
        int vi = 0;
        switch (indexType) {
            case PHY_INTEGER: vi = int(face[j]); break;
            case PHY_SHORT: vi = reinterpret_cast<const unsigned short*>(face)[j]; break;
            case PHY_UCHAR: vi = reinterpret_cast<const unsigned char*>(face)[j]; break;
            default: break;
        }
        if (vertexType == PHY_FLOAT) {
            const auto* v = reinterpret_cast<const float*>(vertexBase + vi * vertexStride);
            corners[j] = btVector3(v[0] * scale.getX(), v[1] * scale.getY(), v[2] * scale.getZ());
        } else {
            const auto* v = reinterpret_cast<const double*>(vertexBase + vi * vertexStride);
            corners[j] = btVector3(btScalar(v[0]) * scale.getX(), btScalar(v[1]) * scale.getY(),
                                   btScalar(v[2]) * scale.getZ());
        }
    }
    meshData.unLockReadOnlyVertexBase(part);
}

// btCollisionWorld::rayTestSingle on a triangle mesh, with the mesh's tree
// walked beforehand: the tree's ray walk hands on, in the tree's order, each
// triangle whose packed bounds meet the ray's packed bounds and whose bounds
// the ray crosses (a node's bounds hold all its triangles', so every node above
// such a triangle passes too). The triangles near the ray, in that order, hold
// them all when the ray's packed bounds are inside the packed box they were
// gathered for; otherwise Bullet's own walk runs.
void RayAgainstNearbyMesh(const btTransform& fromTr, const btTransform& toTr, btCollisionObject* o,
                          const NearbyMesh& near, btCollisionWorld::RayResultCallback& result) {
    const btTransform& objectTr = o->getWorldTransform();
    const btTransform worldToObject = objectTr.inverse();
    const btVector3 from = worldToObject * fromTr.getOrigin();
    const btVector3 to = worldToObject * toTr.getOrigin();
    const btQuantizedBvh& tree = *PackedTreeOf(*o);
    btVector3 rayMin = from, rayMax = from;
    rayMin.setMin(to);
    rayMax.setMax(to);
    rayMin += btVector3(0, 0, 0);  // as the walk adds a cast box of no size
    rayMax += btVector3(0, 0, 0);
    unsigned short qMin[3], qMax[3];
    tree.quantizeWithClamp(qMin, rayMin, 0);
    tree.quantizeWithClamp(qMax, rayMax, 1);
    for (int i = 0; i < 3; ++i)
        if (qMin[i] < near.boxMin[i] || qMax[i] > near.boxMax[i]) {
            btCollisionWorld::rayTestSingle(fromTr, toTr, o, o->getCollisionShape(), objectTr, result);
            return;
        }
    btVector3 inverse = to - from;
    inverse.safeNormalize();
    const btScalar lambdaMax = inverse.dot(to - from);
    for (int i = 0; i < 3; ++i) inverse[i] = inverse[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / inverse[i];
    const unsigned int signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    MeshRayBridge bridge(from, to, &result, o, objectTr);
    bridge.m_hitFraction = result.m_closestHitFraction;
    for (const NearbyMesh::Triangle& t : near.triangles) {
        const btQuantizedBvhNode& n = *t.node;
        if (!testQuantizedAabbAgainstQuantizedAabb(qMin, qMax, n.m_quantizedAabbMin, n.m_quantizedAabbMax)) continue;
        const btVector3 bounds[2] = {tree.unQuantize(n.m_quantizedAabbMin) - btVector3(0, 0, 0),
                                     tree.unQuantize(n.m_quantizedAabbMax) - btVector3(0, 0, 0)};
        btScalar param = 1;
        if (!btRayAabb2(from, inverse, signs, bounds, param, 0, lambdaMax)) continue;
        btVector3 corners[3] = {t.corners[0], t.corners[1], t.corners[2]};
        bridge.processTriangle(corners, n.getPartId(), n.getTriangleIndex());
    }
}

}  // namespace

bool PhysicsWorld::Impl::GatherMesh(const btCollisionObject& o, const btVector3& lo, const btVector3& hi,
                                    NearbyMesh& out) {
    out.triangles.clear();
    const btQuantizedBvh* tree = PackedTreeOf(o);
    if (!tree) return false;
    // The box in the mesh's frame: the bounds of its corners there.
    const btTransform worldToObject = o.getWorldTransform().inverse();
    btVector3 boxMin(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), boxMax = -boxMin;
    for (int c = 0; c < 8; ++c) {
        const btVector3 corner((c & 1) ? hi.x() : lo.x(), (c & 2) ? hi.y() : lo.y(), (c & 4) ? hi.z() : lo.z());
        const btVector3 local = worldToObject * corner;
        boxMin.setMin(local);
        boxMax.setMax(local);
    }
    tree->quantizeWithClamp(out.boxMin, boxMin, 0);
    tree->quantizeWithClamp(out.boxMax, boxMax, 1);
    // The tree's leaves touching the box, in the order its own walks go.
    auto& nodes = const_cast<btQuantizedBvh*>(tree)->getQuantizedNodeArray();
    if (nodes.size() == 0) return true;
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    const auto& meshData = *static_cast<const btBvhTriangleMeshShape*>(o.getCollisionShape())->getMeshInterface();
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& n = nodes[i];
        const bool touches =
            testQuantizedAabbAgainstQuantizedAabb(out.boxMin, out.boxMax, n.m_quantizedAabbMin, n.m_quantizedAabbMax);
        if (n.isLeafNode()) {
            if (touches) {
                out.triangles.push_back({&n, {}});
                TriangleCorners(meshData, n.getPartId(), n.getTriangleIndex(), out.triangles.back().corners);
            }
            ++i;
        } else {
            i += touches ? 1 : n.getEscapeIndex();
        }
    }
    return true;
}

// btCollisionWorld::rayTest without its broadphase walk: the walk hands each
// object whose bounds the ray crosses to btCollisionWorld::rayTestSingle, in
// tree order; here the same test of the bounds (the same arithmetic on the
// same ray figures) picks them from a list made in that order.
bool PhysicsWorld::Impl::CastAmong(const std::vector<const btBroadphaseProxy*>& proxies,
                                   const std::vector<const NearbyMesh*>& meshes, Vec3 origin, Vec3 target,
                                   int32_t mask, bool hitTriggers, const BodySlot* skipBody,
                                   RaycastHit* nearest) const {
    FilteredRay cb(*this, origin, target, mask, hitTriggers, skipBody, nullptr);
    if (cb.length <= 0) return false;
    // The ray's figures as Bullet's own single-ray walk computes them.
    btVector3 dir = cb.to - cb.from;
    dir.normalize();
    btVector3 inverse(dir[0] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[0],
                      dir[1] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[1],
                      dir[2] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[2]);
    unsigned int signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    const btScalar lambdaMax = dir.dot(cb.to - cb.from);
    btTransform fromTr, toTr;
    fromTr.setIdentity();
    fromTr.setOrigin(cb.from);
    toTr.setIdentity();
    toTr.setOrigin(cb.to);
    for (size_t i = 0; i < proxies.size(); ++i) {
        const btBroadphaseProxy* proxy = proxies[i];
        if (cb.m_closestHitFraction == btScalar(0)) break;  // nothing can come nearer
        const btDbvtNode* leaf = static_cast<const btDbvtProxy*>(proxy)->leaf;
        const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar tmin = 1;
        if (!btRayAabb2(cb.from, inverse, signs, bounds, tmin, 0, lambdaMax)) continue;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(o->getBroadphaseHandle())) continue;
        if (i < meshes.size() && meshes[i])
            RayAgainstNearbyMesh(fromTr, toTr, o, *meshes[i], cb);
        else
            btCollisionWorld::rayTestSingle(fromTr, toTr, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    }
    if (cb.found && nearest) *nearest = cb.best;
    return cb.found;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                           bool hitTriggers) {
    Vec3 d = direction.Normalized();
    if (d.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    impl_->Flush();
    float len = std::min(maxDistance, kLongestRay);
    return impl_->CastFiltered(origin, origin + d * len, layerMask, hitTriggers, nullptr, nullptr, &hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                                                 bool hitTriggers) {
    std::vector<RaycastHit> out;
    Vec3 d = direction.Normalized();
    if (d.SqrMagnitude() == 0 || !(maxDistance > 0)) return out;
    impl_->Flush();
    float len = std::min(maxDistance, kLongestRay);
    impl_->CastFiltered(origin, origin + d * len, layerMask, hitTriggers, nullptr, &out, nullptr);
    return out;
}

PhysicsWorld* Physics::world() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(Vec3 o, Vec3 d, RaycastHit& hit, float maxDistance, int32_t mask, bool hitTriggers) {
    PhysicsWorld* w = world();
    return w && w->Raycast(o, d, hit, maxDistance, mask, hitTriggers);
}

bool Physics::Raycast(Vec3 o, Vec3 d, float maxDistance, int32_t mask, bool hitTriggers) {
    RaycastHit hit;
    return Raycast(o, d, hit, maxDistance, mask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 o, Vec3 d, float maxDistance, int32_t mask, bool hitTriggers) {
    PhysicsWorld* w = world();
    return w ? w->RaycastAll(o, d, maxDistance, mask, hitTriggers) : std::vector<RaycastHit>{};
}

}  // namespace engine
