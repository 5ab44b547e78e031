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
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;  // own object (static solid or trigger)
    Vec3 lastPos;
    Quat lastRot{2, 2, 2, 2};  // impossible value: first sync always writes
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

// The chassis ray caster: solid colliders of other bodies and static geometry.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(PhysicsWorld::Impl& impl, BodySlot& self) : impl_(impl), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    std::vector<Collider*> hits;  // per wheel, in cast order, for the current update
    size_t next = 0;

private:
    PhysicsWorld::Impl& impl_;
    BodySlot& self_;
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
    void PurgePairs(uint64_t serial);
};

// The shape of a collider in its world size, centred on the collider's centre.
std::unique_ptr<btCollisionShape> BuildShape(ColliderSlot& s, bool convexOnly);
// The collider's centre and rotation in world space.
void ColliderPose(const Collider& c, Vec3& pos, Quat& rot);

}  // namespace engine
