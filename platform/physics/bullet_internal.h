// Private to platform/physics: the Bullet objects behind the components and the
// book-keeping of the world. Nothing outside this folder includes it.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/runtime/game_object.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace engine {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Broadphase groups: which kinds of object may form pairs at all.
enum PairGroup : int {
    kGroupBody = 1,
    kGroupStatic = 2,
    kGroupKinematic = 4,
    kGroupStaticTrigger = 16,
    kGroupMovingTrigger = 64,
};

// What a Bullet collision object stands for (its user index).
enum OwnerKind : int { kOwnerNone = 0, kOwnerCollider = 1, kOwnerBody = 2 };

struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    Weak<Collider> handle;
    uint64_t serial = 0;               // creation order, for a stable event order
    BodySlot* owner = nullptr;         // the body this collider belongs to (solid or trigger)
    int childIndex = -1;               // index in the owner's compound (solid only)
    bool isTrigger = false;
    // A triangle mesh's tree; the shape only borrows it, so it is declared
    // before the shape and outlives it.
    std::shared_ptr<btOptimizedBvh> meshTree;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;  // own object (static solid or trigger)
    Vec3 lastPos;
    Quat lastRot{2, 2, 2, 2};  // impossible value: first sync always writes
    // What the own object's pose was last worked out from: the transform's
    // world pose and scale and the collider's centre. The same again, bit for
    // bit, gives the same pose, so most static geometry costs a compare a step.
    // The transform's pose version said when nothing of its chain was written
    // since, so even that compare is skipped then.
    Vec3 seenPos, seenScale, seenCenter;
    Quat seenRot;
    uint64_t seenVersion = 0;
    bool seenKnown = false;
    bool dirty = true;
};

struct VehicleSlot;

struct BodySlot {
    Rigidbody* rb = nullptr;
    Weak<Rigidbody> handle;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // shape of a body without colliders
    std::vector<ColliderSlot*> children;  // solid colliders, in compound order
    bool dirty = true;
    bool inWorld = false;
    Vec3 com;  // local centre of mass in use
    Vec3 lastPos;
    Quat lastRot;
    bool hasPendingPos = false, hasPendingRot = false;
    Vec3 pendingPos;
    Quat pendingRot;
    float appliedMass = -1;
    bool appliedKinematic = false;
    bool appliedGravity = true;
    uint32_t appliedConstraints = 0xffffffffu;
    std::unique_ptr<VehicleSlot> vehicle;
};

struct WheelSlot {
    WheelCollider* wheel = nullptr;
    Weak<WheelCollider> handle;
    BodySlot* body = nullptr;
    int index = -1;  // in the vehicle
    // Tyre state.
    float omega = 0;  // rad/s
    float angle = 0;  // radians rolled, for the visible wheel
    bool slipping = false;
    bool grounded = false;
    WheelHit hit;
    bool dirty = true;
};

// A triangle mesh near a vehicle: the triangles whose bounds in the mesh's
// tree touch the box around the wheels, in the tree's order, with their corners.
struct NearbyMesh {
    unsigned short boxMin[3] = {0, 0, 0}, boxMax[3] = {0, 0, 0};  // the box in the tree's units
    struct Triangle {
        const btQuantizedBvhNode* node;
        btVector3 corners[3];
    };
    std::vector<Triangle> triangles;
};

// The chassis ray caster: solid colliders of other bodies and static geometry.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(PhysicsWorld::Impl& impl, BodySlot& self) : impl_(impl), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    // Finds, once per step, what the broadphase holds around the wheels (the
    // box from lo to hi), so that each wheel's ray is tested against those few
    // objects instead of walking the whole broadphase again.
    void FindNearby(const btVector3& lo, const btVector3& hi);
    void ForgetNearby() { hasNearby_ = false; }  // once the step's rays are cast
    std::vector<Collider*> hits;  // per wheel, in cast order, for the current update
    size_t next = 0;

private:
    PhysicsWorld::Impl& impl_;
    BodySlot& self_;
    std::vector<const btBroadphaseProxy*> nearby_;  // in the broadphase's walking order
    std::vector<const NearbyMesh*> nearbyMeshes_;   // beside nearby_: its triangles, for a mesh
    std::vector<NearbyMesh> meshes_;                // kept from step to step for their storage
    btVector3 nearbyLo_{0, 0, 0}, nearbyHi_{0, 0, 0};
    bool hasNearby_ = false;
};

// Runs the tyre model, then Bullet's raycast vehicle, just before the world's step.
class VehicleAction : public btActionInterface {
public:
    explicit VehicleAction(VehicleSlot& v) : v_(v) {}
    void updateAction(btCollisionWorld* world, btScalar step) override;
    void debugDraw(btIDebugDraw*) override {}

private:
    VehicleSlot& v_;
};

struct VehicleSlot {
    BodySlot* body = nullptr;
    std::vector<WheelSlot*> wheels;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::unique_ptr<VehicleAction> action;
    bool dirty = true;
};

// Key of a touching pair: the two slots' serials, lower first.
using PairKey = std::pair<uint64_t, uint64_t>;

struct PairState {
    Weak<Collider> a, b;  // a has the lower serial
    bool trigger = false;
    Collision forA, forB;
};

// A number no earlier call in this process returned.
uint64_t NextObjectGeneration();

struct PhysicsWorld::Impl {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::map<Collider*, std::unique_ptr<ColliderSlot>> colliders;
    std::map<Rigidbody*, std::unique_ptr<BodySlot>> bodies;
    std::map<WheelCollider*, std::unique_ptr<WheelSlot>> wheels;
    // Kept in registration order so the simulation does not depend on addresses.
    std::vector<ColliderSlot*> ownObjects;  // static solids and triggers
    std::vector<BodySlot*> bodyOrder;
    std::vector<WheelSlot*> wheelOrder;
    uint64_t nextSerial = 1;
    bool anyDirty = false;
    // Changes whenever a collider's own object is removed or rebuilt, to a
    // value no other world ever has, so what a fan kept of the objects is
    // known to be stale.
    uint64_t objectGeneration = NextObjectGeneration();
    // Changes whenever a collider's own object is added, removed or rebuilt,
    // or a solid one (not a trigger) moves, likewise to a value of its own:
    // while it holds, the solid static objects and their bounds in the
    // broadphase stand as they stood, so a fan may keep the ones it found.
    uint64_t solidLayout = NextObjectGeneration();

    std::map<PairKey, PairState> pairs;  // touching after the last step
    struct Event {
        enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit } kind;
        PairState pair;
    };
    std::vector<Event> events;

    void Flush();
    void PlaceCollider(ColliderSlot& s);
    void RemoveOwnObject(ColliderSlot& s);
    void DetachFromBody(ColliderSlot& s);
    void RebuildBody(BodySlot& b);
    void RebuildVehicle(BodySlot& b);
    void DestroyVehicle(BodySlot& b);
    void SyncBodyBefore(BodySlot& b, float dt);
    // Gravity switch and frozen axes, applied at once so a force added right
    // after changing them obeys them.
    void ApplyBodySettings(BodySlot& b);
    void WriteBodyBack(BodySlot& b);
    void SyncOwnObject(ColliderSlot& s);
    void CollectPairs();
    BodySlot* BodyFor(GameObject* start);
    ColliderSlot* Resolve(const btCollisionObject* object, int childIndex) const;
    bool CastFiltered(Vec3 from, Vec3 to, int32_t mask, bool hitTriggers, const BodySlot* skipBody,
                      std::vector<RaycastHit>* all, RaycastHit* nearest);
    // The broadphase's objects whose bounds touch the box, in the order its ray
    // walk meets them (both walks go depth first through the same trees);
    // false (and none) when the broadphase is not Bullet's tree broadphase.
    bool ProxiesInBox(const btVector3& lo, const btVector3& hi, std::vector<const btBroadphaseProxy*>& out) const;
    // CastFiltered's nearest hit with the broadphase walk done beforehand:
    // `proxies` must hold every object whose bounds touch the ray, in
    // ProxiesInBox's order; the answer is then the same, bit for bit.
    // `meshes`, beside `proxies`, holds for a triangle mesh its triangles near
    // the ray (from GatherMesh), or null.
    bool CastAmong(const std::vector<const btBroadphaseProxy*>& proxies, const std::vector<const NearbyMesh*>& meshes,
                   Vec3 from, Vec3 to, int32_t mask, bool hitTriggers, const BodySlot* skipBody,
                   RaycastHit* nearest) const;
    // The triangles of a mesh object whose bounds touch the world box from lo
    // to hi; false when the object is not a triangle mesh with a packed tree.
    static bool GatherMesh(const btCollisionObject& object, const btVector3& lo, const btVector3& hi, NearbyMesh& out);
    void PurgePairs(uint64_t serial);
};

// The shape of a collider in its world size, centred on the collider's centre.
std::unique_ptr<btCollisionShape> BuildShape(ColliderSlot& s, bool convexOnly);
// Bullet's view of a slot's triangles (its kept vertices and indices, not copied).
btIndexedMesh IndexedMeshOf(const ColliderSlot& s);
// The collider's centre and rotation in world space.
void ColliderPose(const Collider& c, Vec3& pos, Quat& rot);

}  // namespace engine
