// Collider components and the Bullet shapes built from them.
#include "platform/physics/bullet_internal.h"
#include "platform/physics/shared_mesh_trees.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

// Builds Bullet shapes from collider components and ties each collider's stay in the physics world
// to its enable and disable callbacks. OnEnable stores the current world in world_, and Refresh
// and OnDisable work through that pointer. BuildShape bakes the transform's scale into the shape,
// while ColliderPose supplies the position and rotation separately. For a triangle mesh the shape
// points into buffers held by the ColliderSlot, so the slot must outlive the shape and its buffers
// must stay unchanged while the shape is in use.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

namespace {
PhysicsWorld* CurrentWorld() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}
// Mirrored objects have negative scale, which would turn sizes and radii negative; a scale of -2
// counts as 2 here.
Vec3 AbsScale(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
// The bounds of the corners the triangles use, exactly as Bullet's triangle
// mesh finds them on its own (the first corner, in triangle order, furthest
// along each axis and against it, with its zero margin), found in one pass
// where Bullet walks every triangle six times. The same bounds give the same
// tree and the same hits. Gives false, and leaves Bullet to it, for corners
// Bullet's own search would treat differently (not finite, or beyond its
// "large" 1e30).
bool TriangleBounds(const std::vector<btVector3>& vertices, const std::vector<int>& indices, btVector3& lo,
                    btVector3& hi) {
    if (indices.empty()) return false;
    constexpr float kLarge = 1e30f;
    float most[3] = {0, 0, 0}, least[3] = {0, 0, 0};
    bool first = true;
    for (int index : indices) {
        // The index is not checked here; BuildShape stores only indices that lie within the vertex
        // list.
        const btVector3& v = vertices[index];
        for (int i = 0; i < 3; ++i) {
            const float c = v[i];
            if (!std::isfinite(c) || std::fabs(c) >= kLarge) return false;
            // Strictly further only: among equal corners the first one counts,
            // which is what tells +0 from -0 apart.
            if (first || c > most[i]) most[i] = c;
            // Not an else branch: the first corner has to set both limits, or the starting zeros
            // would leak into the bounds.
            if (first || c < least[i]) least[i] = c;
        }
        first = false;
    }
    const float margin = 0;  // a concave shape's margin when it is made
    hi = btVector3(most[0] + margin, most[1] + margin, most[2] + margin);
    lo = btVector3(least[0] - margin, least[1] - margin, least[2] - margin);
    return true;
}
}  // namespace

// Nothing is copied: the result points into the slot's vectors, so fill them first and don't let
// them reallocate afterwards.
btIndexedMesh IndexedMeshOf(const ColliderSlot& s) {
    btIndexedMesh part;
    part.m_numTriangles = int(s.meshIndices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s.meshIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(s.meshVertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(s.meshVertices.data());
    // A btVector3 holds four floats, so the stride steps over the unused fourth one.
    part.m_vertexStride = sizeof(btVector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    return part;
}

void ColliderPose(const Collider& c, Vec3& pos, Quat& rot) {
    const Transform& t = c.transform();
    rot = t.rotation();
    pos = t.position();
    // The offset uses the signed scale, so a centre of x = 1 under a scale of -2 lands 2 units
    // along the object's negative x axis.
    if (c.center.x != 0 || c.center.y != 0 || c.center.z != 0)
        pos += rot * Vec3::Scale(c.center, t.lossyScale());
}

std::unique_ptr<btCollisionShape> BuildShape(ColliderSlot& s, bool convexOnly) {
    const Collider& c = *s.collider;
    Vec3 sc = AbsScale(c.transform());
    switch (c.kind()) {
        case Collider::Kind::Box: {
            // Bullet takes half extents: size 2 at scale 3 gives 3. The floor keeps a flat box
            // from having no thickness.
            Vec3 h = Vec3::Scale(static_cast<const BoxCollider&>(c).size, sc) * 0.5f;
            return std::make_unique<btBoxShape>(btVector3(std::max(h.x, 1e-3f), std::max(h.y, 1e-3f),
                                                          std::max(h.z, 1e-3f)));
        }
        case Collider::Kind::Sphere: {
            // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // gives 1.5.
            float r = static_cast<const SphereCollider&>(c).radius * std::max({sc.x, sc.y, sc.z});
            return std::make_unique<btSphereShape>(std::max(r, 1e-3f));
        }
        case Collider::Kind::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            int axis = std::clamp(cap.direction, 0, 2);
            float along = axis == 0 ? sc.x : (axis == 1 ? sc.y : sc.z);
            float across = axis == 0 ? std::max(sc.y, sc.z) : (axis == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y));
            float r = std::max(cap.radius * across, 1e-3f);
            // Bullet wants the distance between the cap centres, not the full height. Height 2
            // with radius 0.5 gives 1; a height below twice the radius gives 0, which is a plain
            // sphere.
            float mid = std::max(cap.height * along - 2 * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, mid);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, mid);
            return std::make_unique<btCapsuleShape>(r, mid);
        }
        case Collider::Kind::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            s.meshVertices.clear();
            s.meshIndices.clear();
            // Every vertex is kept, even unused ones, so the triangle indices still match.
            for (Vec3 v : m.vertices) s.meshVertices.push_back(ToBt(Vec3::Scale(v, c.transform().lossyScale())));
            int n = int(m.vertices.size());
            // One or two leftover indices are ignored: seven indices make two triangles.
            for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                int a = m.triangles[i], b = m.triangles[i + 1], d = m.triangles[i + 2];
                if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;  // bad index: skip it
                s.meshIndices.insert(s.meshIndices.end(), {a, b, d});
            }
            if (s.meshIndices.empty() || convexOnly) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds update, so recalcLocalAabb must follow the
                // last point.
                for (auto& v : s.meshVertices) hull->addPoint(v, false);
                if (s.meshVertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
                hull->recalcLocalAabb();
                if (s.meshIndices.empty() && !convexOnly)
                    Log::Warning("MeshCollider on \"" + c.name() + "\" has no valid triangles; using its points.");
                return hull;
            }
            s.meshArrays = std::make_unique<btTriangleIndexVertexArray>();
            s.meshArrays->addIndexedMesh(IndexedMeshOf(s), PHY_INTEGER);
            btVector3 lo, hi;
            if (!TriangleBounds(s.meshVertices, s.meshIndices, lo, hi))
                return std::make_unique<btBvhTriangleMeshShape>(s.meshArrays.get(), true, true);
            // Must come before the shape is made, because its constructor reads the premade
            // bounds.
            s.meshArrays->setPremadeAabb(lo, hi);
            // The last false skips building a tree, so the shape can't be queried until
            // setOptimizedBvh gives it one. Bullet doesn't own that tree; the slot's meshTree
            // keeps it alive.
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(s.meshArrays.get(), true, false);
            s.meshTree = SharedPackedMeshTree(s.meshVertices, s.meshIndices, lo, hi);
            mesh->setOptimizedBvh(s.meshTree.get());
            return mesh;
        }
    }
    return std::make_unique<btSphereShape>(0.01f);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (slot_ && slot_->owner) return slot_->owner->rb;
    return nullptr;
}

Vec3 Collider::WorldCenter() const {
    Vec3 p;
    Quat q;
    ColliderPose(*this, p, q);
    return p;
}

void Collider::Refresh() {
    // Without a world this does nothing; changed fields are then picked up at the next OnEnable.
    if (world_) world_->RefreshCollider(*this);
}

void Collider::OnEnable() {
    world_ = CurrentWorld();
    if (world_) world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
    // Clearing the pointer makes a second call harmless, as when OnDestroy follows OnDisable.
    world_ = nullptr;
}

void Collider::OnDestroy() { OnDisable(); }

float BoxCollider::Volume() const {
    Vec3 s = Vec3::Scale(size, AbsScale(transform()));
    return std::fabs(s.x * s.y * s.z);
}

float SphereCollider::Volume() const {
    Vec3 s = AbsScale(transform());
    float r = radius * std::max({s.x, s.y, s.z});
    // 4.18879 is 4/3 pi.
    return 4.18879f * r * r * r;
}

float CapsuleCollider::Volume() const {
    // The two caps together form one sphere, and mid is the cylinder between them.
    float r = radius, mid = std::max(height - 2 * radius, 0.0f);
    return 4.18879f * r * r * r + Mathf::PI * r * r * mid;
}

float MeshCollider::Volume() const {
    if (vertices.empty()) return 0;
    Vec3 lo = vertices[0], hi = vertices[0];
    for (Vec3 v : vertices)
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], v[i]);
            hi[i] = std::max(hi[i], v[i]);
        }
    Vec3 d = Vec3::Scale(hi - lo, AbsScale(transform()));
    // This is the volume of the bounding box, not of the mesh. The floor gives flat meshes some
    // volume: a 10 by 10 plane counts as 10 * 10 * 0.01 = 1.
    return std::max(d.x, 0.01f) * std::max(d.y, 0.01f) * std::max(d.z, 0.01f);
}

}  // namespace engine
