// The physics world: Bullet set-up, registration of components, the fixed
// step with transform sync, and trigger/collision messages. Its rays are in
// raycasts.cpp and the wheels' fans in fan_raycast.cpp.
#include "platform/physics/bullet_internal.h"

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Pairs only what the groups allow, and never two parts of one body.
struct PairFilter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        bool collides = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        if (!collides) return false;
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        // Objects without an owner both give null, and null equals null, so the first test is what
        // lets a loose collider meet another one. Only two non-null, equal owners are refused,
        // such as a trigger against the solid parts of the body it hangs on.
        return OwnerBody(o0) == nullptr || OwnerBody(o0) != OwnerBody(o1);
    }
    // Both kinds of object come down to the same BodySlot address, directly for a body and through
    // the slot's owner for a collider, so the two results can be compared as plain pointers.
    static const void* OwnerBody(const btCollisionObject* o) {
        if (o->getUserIndex() == kOwnerBody) return o->getUserPointer();
        if (o->getUserIndex() == kOwnerCollider) return static_cast<ColliderSlot*>(o->getUserPointer())->owner;
        return nullptr;
    }
};

// The position limit is on the squared distance, so 1e-12 means one millionth of a unit. Rotations
// are compared component by component, so q and -q count as different although they turn the same
// way.
bool SamePose(Vec3 a, Vec3 b, Quat qa, Quat qb) {
    return (a - b).SqrMagnitude() < 1e-12f && std::fabs(qa.x - qb.x) < 1e-7f && std::fabs(qa.y - qb.y) < 1e-7f &&
           std::fabs(qa.z - qb.z) < 1e-7f && std::fabs(qa.w - qb.w) < 1e-7f;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    // Compares bytes, not values: 0 and -0 differ, and a NaN equals an identical NaN. It is
    // stricter than SamePose, so a match means that anything computed from the value alone would
    // come out the same again.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// CollectPairs compares these with a contact's distance, which is negative on overlap. A gap of
// 0.01 therefore still counts as touching between solids, while a trigger needs a distance of
// -0.0001 or less.
constexpr float kTriggerTouch = 1e-4f;   // overlap needed for a trigger to count
constexpr float kContactTouch = 0.02f;   // separation still counted as touching

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.config = std::make_unique<btDefaultCollisionConfiguration>();
    m.dispatcher = std::make_unique<btCollisionDispatcher>(m.config.get());
    m.broadphase = std::make_unique<btDbvtBroadphase>();
    m.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to the four objects made above, so they have to exist before
    // it and outlive it.
    m.world = std::make_unique<btDiscreteDynamicsWorld>(m.dispatcher.get(), m.broadphase.get(), m.solver.get(),
                                                        m.config.get());
    m.filter = std::make_unique<PairFilter>();
    m.world->getPairCache()->setOverlapFilterCallback(m.filter.get());
    // Static geometry never moves by itself: only objects that moved get new bounds.
    m.world->setForceUpdateAllAabbs(false);
    m.world->setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    // Bullet objects leave the world while their slots still exist, and the components' back
    // pointers are cleared so that none is left pointing at a slot freed below.
    for (auto& [rb, b] : m.bodies) {
        m.DestroyVehicle(*b);
        if (b->inWorld) m.world->removeRigidBody(b->body.get());
        b->rb->slot_ = nullptr;
        b->rb->world_ = nullptr;
    }
    for (auto& [c, s] : m.colliders) {
        m.RemoveOwnObject(*s);
        c->slot_ = nullptr;
        c->world_ = nullptr;
    }
    for (auto& [w, s] : m.wheels) {
        w->slot_ = nullptr;
        w->world_ = nullptr;
    }
    m.bodies.clear();
    m.colliders.clear();
}

void PhysicsWorld::SetGravity(Vec3 g) {
    gravity_ = g;
    impl_->world->setGravity(ToBt(g));
    // Bullet's own setGravity passes over sleeping bodies, so the value is also set here body by
    // body. A slot has no Bullet body until its first Flush; RebuildBody gives it the current
    // gravity then.
    for (BodySlot* b : impl_->bodyOrder)
        if (b->body && b->rb->useGravity) b->body->setGravity(ToBt(g));
}

int PhysicsWorld::bodyCount() const { return int(impl_->bodies.size()); }

// Counts only solids with a Bullet object of their own. A solid that is part of a body's compound
// is not in ownObjects, and neither is a collider that no Flush has placed yet.
int PhysicsWorld::staticColliderCount() const {
    int n = 0;
    for (ColliderSlot* s : impl_->ownObjects) n += !s->isTrigger;
    return n;
}

int PhysicsWorld::triggerCount() const {
    int n = 0;
    for (ColliderSlot* s : impl_->ownObjects) n += s->isTrigger;
    return n;
}

// ---- registration -----------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    Impl& m = *impl_;
    if (m.colliders.count(&c)) return;
    auto s = std::make_unique<ColliderSlot>();
    s->collider = &c;
    s->handle = &c;
    // Serials rise in registration order. Flush sorts by them and contact pairs are keyed by them,
    // so neither depends on where the slots lie in memory.
    s->serial = m.nextSerial++;
    c.slot_ = s.get();
    m.colliders[&c] = std::move(s);
    m.anyDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    Impl& m = *impl_;
    auto it = m.colliders.find(&c);
    if (it == m.colliders.end()) return;
    ColliderSlot& s = *it->second;
    m.DetachFromBody(s);
    m.RemoveOwnObject(s);
    // Forgetting the collider's pairs means CollectPairs finds nothing to end, so its partners get
    // no exit message for a removed collider.
    m.PurgePairs(s.serial);
    m.ownObjects.erase(std::remove(m.ownObjects.begin(), m.ownObjects.end(), &s), m.ownObjects.end());
    c.slot_ = nullptr;
    m.colliders.erase(it);
}

void PhysicsWorld::RefreshCollider(Collider& c) {
    if (!c.slot_) return;
    c.slot_->dirty = true;
    impl_->anyDirty = true;
    // The owner is marked as well because its compound, centre of mass and inertia are worked out
    // from this collider.
    if (c.slot_->owner) c.slot_->owner->dirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& m = *impl_;
    if (m.bodies.count(&rb)) return;
    auto b = std::make_unique<BodySlot>();
    b->rb = &rb;
    b->handle = &rb;
    rb.slot_ = b.get();
    m.bodyOrder.push_back(b.get());
    m.bodies[&rb] = std::move(b);
    // Colliders below may now belong to this body.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>())
        if (c->slot_) c->slot_->dirty = true;
    for (WheelCollider* w : rb.gameObject()->GetComponentsInChildren<WheelCollider>())
        if (w->slot_) w->slot_->dirty = true;
    m.anyDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& m = *impl_;
    auto it = m.bodies.find(&rb);
    if (it == m.bodies.end()) return;
    BodySlot& b = *it->second;
    m.DestroyVehicle(b);
    for (ColliderSlot* c : b.children) {
        c->owner = nullptr;
        c->childIndex = -1;
        c->dirty = true;
    }
    // The solid children had their owner cleared just above, so what still points at this body are
    // its triggers. They own separate collision objects, whose groups and flags were chosen for a
    // moving owner, so those are dropped and Flush places the colliders afresh.
    for (auto& [col, s] : m.colliders)
        if (s->owner == &b) {
            m.RemoveOwnObject(*s);
            s->owner = nullptr;
            s->dirty = true;
        }
    for (auto& [w, s] : m.wheels)
        if (s->body == &b) {
            s->body = nullptr;
            s->dirty = true;
        }
    // The world holds a plain pointer to the Bullet body, which the slot owns, so it must be taken
    // out before the slot is erased below.
    if (b.inWorld) m.world->removeRigidBody(b.body.get());
    m.bodyOrder.erase(std::remove(m.bodyOrder.begin(), m.bodyOrder.end(), &b), m.bodyOrder.end());
    rb.slot_ = nullptr;
    m.bodies.erase(it);
    m.anyDirty = true;
}

void PhysicsWorld::AddWheel(WheelCollider& w) {
    Impl& m = *impl_;
    if (m.wheels.count(&w)) return;
    auto s = std::make_unique<WheelSlot>();
    s->wheel = &w;
    s->handle = &w;
    w.slot_ = s.get();
    m.wheelOrder.push_back(s.get());
    m.wheels[&w] = std::move(s);
    m.anyDirty = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
    Impl& m = *impl_;
    auto it = m.wheels.find(&w);
    if (it == m.wheels.end()) return;
    if (BodySlot* b = it->second->body) {
        if (b->vehicle) b->vehicle->dirty = true;
        m.DestroyVehicle(*b);
    }
    m.wheelOrder.erase(std::remove(m.wheelOrder.begin(), m.wheelOrder.end(), it->second.get()), m.wheelOrder.end());
    w.slot_ = nullptr;
    m.wheels.erase(it);
    m.anyDirty = true;
}

// ---- placement ----------------------------------------------------------------

BodySlot* PhysicsWorld::Impl::BodyFor(GameObject* start) {
    // Searches from the object itself upwards, so the nearest body wins. A Rigidbody without a
    // slot is not registered with a world and is passed over, leaving the collider to a body
    // further up.
    for (GameObject* o = start; o; o = o->parent())
        for (Rigidbody* rb : o->GetComponents<Rigidbody>())
            if (rb->slot_) return rb->slot_;
    return nullptr;
}

void PhysicsWorld::Impl::RemoveOwnObject(ColliderSlot& s) {
    // A solid that belongs to a body has no object of its own and returns here, keeping its shape,
    // which the body's compound may still use.
    if (!s.object) return;
    objectGeneration = NextObjectGeneration();
    solidLayout = NextObjectGeneration();
    // Taken apart from the outside in: the world lets go of the object, then the object goes, then
    // the shape it pointed at, and last the mesh data behind the shape.
    world->removeCollisionObject(s.object.get());
    s.object.reset();
    s.shape.reset();
    s.meshTree.reset();
    s.meshArrays.reset();
    ownObjects.erase(std::remove(ownObjects.begin(), ownObjects.end(), &s), ownObjects.end());
}

void PhysicsWorld::Impl::DetachFromBody(ColliderSlot& s) {
    if (!s.owner) return;
    BodySlot* b = s.owner;
    auto& v = b->children;
    // A trigger has an owner but is never among its children, so its leaving does not cost the
    // body a rebuild.
    if (std::find(v.begin(), v.end(), &s) != v.end()) {
        v.erase(std::remove(v.begin(), v.end(), &s), v.end());
        b->dirty = true;
        anyDirty = true;
    }
    s.owner = nullptr;
    s.childIndex = -1;
}

void PhysicsWorld::Impl::PlaceCollider(ColliderSlot& s) {
    s.dirty = false;
    // Undoing the old placement first lets the same routine serve a new collider, one that changed
    // body and one whose isTrigger was switched.
    DetachFromBody(s);
    RemoveOwnObject(s);
    Collider& c = *s.collider;
    s.isTrigger = c.isTrigger;
    BodySlot* owner = BodyFor(c.gameObject());
    s.owner = owner;
    // A solid under a body gets no collision object here. It joins the children, and RebuildBody
    // makes its shape and puts it in the compound.
    if (owner && !s.isTrigger) {
        owner->children.push_back(&s);
        owner->dirty = true;
        return;
    }
    s.shape = BuildShape(s, false);
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserIndex(kOwnerCollider);
    s.object->setUserPointer(&s);
    int group, mask;
    if (s.isTrigger) {
        s.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                    (owner ? 0 : btCollisionObject::CF_STATIC_OBJECT));
        // PairFilter needs each side's group in the other's mask. A trigger without a body leaves
        // static solids and its own kind out, since neither side would move; a trigger on a body
        // meets both of those too.
        group = owner ? kGroupMovingTrigger : kGroupStaticTrigger;
        mask = owner ? (kGroupBody | kGroupStatic | kGroupKinematic | kGroupStaticTrigger | kGroupMovingTrigger)
                     : (kGroupBody | kGroupKinematic | kGroupMovingTrigger);
    } else {
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        group = kGroupStatic;
        mask = kGroupBody | kGroupMovingTrigger;
    }
    // No unit quaternion has a component of 2, so SamePose must fail, and with seenKnown false the
    // earlier exits are closed too. The sync below therefore sets the transform, which has to
    // happen before the object is added and gets its first bounds.
    s.lastRot = Quat{2, 2, 2, 2};
    s.seenKnown = false;
    SyncOwnObject(s);
    world->addCollisionObject(s.object.get(), group, mask);
    solidLayout = NextObjectGeneration();
    // Static geometry sleeps: it is skipped by the per-step bounds update and
    // only gets new bounds when its transform moves. Triggers on bodies stay awake.
    s.object->setActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    ownObjects.push_back(&s);
}

// Three tests, from cheap to dear, stop the work early: the pose version with the centre, then the
// raw inputs bit for bit, then the resulting pose. Only a pose that really changed reaches Bullet
// and renews the bounds.
void PhysicsWorld::Impl::SyncOwnObject(ColliderSlot& s) {
    // ColliderPose reads nothing but these.
    const Collider& c = *s.collider;
    const Transform& t = c.transform();
    const Vec3 cc = c.center;
    if (s.seenKnown && t.poseVersion() == s.seenVersion && SameBits(cc, s.seenCenter)) return;
    const Vec3 tp = t.position(), ts = t.lossyScale();
    const Quat tq = t.rotation();
    s.seenVersion = t.poseVersion();  // read fresh, after the pose above
    if (s.seenKnown && SameBits(tp, s.seenPos) && SameBits(tq, s.seenRot) && SameBits(ts, s.seenScale) &&
        SameBits(cc, s.seenCenter))
        return;
    s.seenPos = tp;
    s.seenRot = tq;
    s.seenScale = ts;
    s.seenCenter = cc;
    s.seenKnown = true;
    Vec3 p;
    Quat q;
    ColliderPose(c, p, q);
    // The comparison is with the pose last given to Bullet, not last step's, so a slow drift adds
    // up instead of being lost. Near the origin, moving 4e-7 a step is skipped at 4e-7 and 8e-7
    // and applied at 1.2e-6.
    if (SamePose(p, s.lastPos, q, s.lastRot)) return;
    s.lastPos = p;
    s.lastRot = q;
    s.object->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
    if (!s.object->getBroadphaseHandle()) return;  // placed when it is added
    world->updateSingleAabb(s.object.get());
    // A trigger moving (a swinging hazard does every step) leaves the solids
    // where they were.
    if (!s.isTrigger) solidLayout = NextObjectGeneration();
}

void PhysicsWorld::Impl::RebuildBody(BodySlot& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Quat inv = rot.Inverse();
    // A rebuild keeps the speed the body has in Bullet; the first build takes the speeds stored on
    // the component before there was a body.
    btVector3 vel = b.body ? b.body->getLinearVelocity() : ToBt(rb.pendingVelocity_);
    btVector3 ang = b.body ? b.body->getAngularVelocity() : ToBt(rb.pendingAngular_);
    // The body is taken out and added again because its collision group and mask are handed over
    // when it is added, and they change with isKinematic and with having children.
    if (b.inWorld) {
        DestroyVehicle(b);
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    // Centre of mass: authored, or the volume-weighted centre of the solid colliders.
    Vec3 com;
    if (rb.comSet_) {
        com = rb.comLocal_;
    } else {
        float total = 0;
        for (ColliderSlot* c : b.children) {
            // The small floor keeps a collider without volume in the average and the total above
            // zero. Volumes 3 and 1 centred at x = 0 and x = 4 give (0 * 3 + 4 * 1) / 4 = 1.
            float v = std::max(c->collider->Volume(), 1e-6f);
            com += inv * (c->collider->WorldCenter() - pos) * v;
            total += v;
        }
        if (total > 0) com = com / total;
    }
    b.com = com;

    b.compound = std::make_unique<btCompoundShape>();
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderSlot& c = *b.children[i];
        c.shape = BuildShape(c, !rb.isKinematic);
        Vec3 cp;
        Quat cq;
        ColliderPose(*c.collider, cp, cq);
        // Bullet takes a body's origin as its centre of mass, so the children are shifted back by
        // com and the body is placed forward by it. With com (0, 1, 0) and no rotation, a collider
        // at the object's origin sits at (0, -1, 0) in a body one unit higher, which is where it
        // started.
        btTransform local(ToBt(inv * cq), ToBt(inv * (cp - pos) - com));
        b.compound->addChildShape(local, c.shape.get());
        // This must equal the child's position in the compound, because Resolve and
        // ShapeWorldTransform turn Bullet's child numbers back into colliders with it.
        c.childIndex = int(i);
    }
    btCollisionShape* shape = b.compound.get();
    // Bullet needs a shape to work out inertia, so a body without solid colliders gets a small
    // sphere. Its group and mask are set to 0 below, so the sphere collides with nothing.
    if (b.children.empty()) {
        b.placeholder = std::make_unique<btSphereShape>(0.25f);
        shape = b.placeholder.get();
    }
    // Mass 0 is how Bullet marks a body that forces cannot move, which a kinematic body must be;
    // its inertia then stays zero as well.
    float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btTransform start(ToBt(rot), ToBt(pos + rot * com));
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = start;
        info.m_friction = 0.6f;
        info.m_restitution = 0.0f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(kOwnerBody);
        b.body->setUserPointer(&b);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
        b.body->setWorldTransform(start);
    }
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->setInterpolationWorldTransform(start);
    b.body->setLinearVelocity(rb.isKinematic ? btVector3(0, 0, 0) : vel);
    b.body->setAngularVelocity(rb.isKinematic ? btVector3(0, 0, 0) : ang);
    b.body->updateInertiaTensor();
    b.body->setDamping(0, 0);  // drag is applied by the world, Unity-style
    // The threshold is read as kinetic energy per unit of mass, v * v / 2, and turned into a
    // speed: 0.005 gives sqrt(0.01) = 0.1. The same figure serves for linear and angular speed.
    b.body->setSleepingThresholds(std::sqrt(2 * std::max(rb.sleepThreshold, 0.0f)),
                                  std::sqrt(2 * std::max(rb.sleepThreshold, 0.0f)));
    int group = rb.isKinematic ? kGroupKinematic : kGroupBody;
    // A kinematic body leaves out static solids and other kinematic bodies, so it pairs with
    // dynamic bodies and triggers only. A dynamic body's -1 has all bits set and leaves the choice
    // to the other side's mask.
    int mask = rb.isKinematic ? (kGroupBody | kGroupStaticTrigger | kGroupMovingTrigger) : -1;
    if (b.children.empty()) group = mask = 0;
    world->addRigidBody(b.body.get(), group, mask);
    b.inWorld = true;
    b.appliedMass = mass;
    b.appliedKinematic = rb.isKinematic;
    // The constraint flags together make 126, so no combination of them equals this value and the
    // next ApplyBodySettings sets the factors again.
    b.appliedConstraints = 0xffffffffu;
    b.appliedGravity = !rb.useGravity;  // forces the gravity set-up below
    b.lastPos = pos;
    b.lastRot = rot;
    b.body->activate(true);
    if (rb.isKinematic) b.body->setActivationState(DISABLE_DEACTIVATION);
}

// The order matters: placing colliders changes the bodies' children, bodies are then built from
// those children, and vehicles come last because they sit on finished bodies. Requests pile up
// between steps, so a body with ten changed colliders is rebuilt once.
void PhysicsWorld::Impl::Flush() {
    if (!anyDirty) return;
    anyDirty = false;
    // Colliders in registration order, so shapes are built the same way every run.
    std::vector<ColliderSlot*> dirtyColliders;
    for (auto& [c, s] : colliders)
        if (s->dirty) dirtyColliders.push_back(s.get());
    std::sort(dirtyColliders.begin(), dirtyColliders.end(),
              [](ColliderSlot* a, ColliderSlot* b) { return a->serial < b->serial; });
    // Both the slot's and the component's trigger flags are checked below: if they disagree,
    // isTrigger was switched since the last placement and the collider must go through
    // PlaceCollider.
    for (ColliderSlot* s : dirtyColliders) {
        // A collider refreshed in place on a body only needs the body rebuilt.
        if (s->owner && !s->isTrigger && !s->collider->isTrigger && BodyFor(s->collider->gameObject()) == s->owner &&
            std::find(s->owner->children.begin(), s->owner->children.end(), s) != s->owner->children.end()) {
            s->dirty = false;
            s->owner->dirty = true;
            continue;
        }
        PlaceCollider(*s);
    }
    // Sorting a body that is not rebuilt cannot upset its childIndex values: a change to the
    // children marks the body dirty, so an unmarked list is still in the order of its last build.
    for (BodySlot* b : bodyOrder) {
        std::sort(b->children.begin(), b->children.end(),
                  [](ColliderSlot* x, ColliderSlot* y) { return x->serial < y->serial; });
        if (b->dirty || !b->body) RebuildBody(*b);
    }
    // Wheels: find their bodies, then rebuild the vehicles that changed.
    for (WheelSlot* w : wheelOrder) {
        if (!w->dirty) continue;
        w->dirty = false;
        BodySlot* b = BodyFor(w->wheel->gameObject());
        // The wheel has moved to another body or to none, so the vehicle it left has to be rebuilt
        // without it.
        if (w->body && w->body != b && w->body->vehicle) w->body->vehicle->dirty = true;
        w->body = b;
        if (b) {
            if (!b->vehicle) b->vehicle = std::make_unique<VehicleSlot>();
            b->vehicle->dirty = true;
        } else {
            Log::Warning("WheelCollider on \"" + w->wheel->name() + "\" has no Rigidbody above it; it does nothing.");
        }
    }
    for (BodySlot* b : bodyOrder)
        if (b->vehicle && b->vehicle->dirty) RebuildVehicle(*b);
}

// ---- the step ------------------------------------------------------------------

void PhysicsWorld::Impl::SyncBodyBefore(BodySlot& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Mass and isKinematic are plain fields that can change without a call to the world, so they
    // are compared here each step with what was last applied.
    if (rb.isKinematic != b.appliedKinematic || (!rb.isKinematic && rb.mass != b.appliedMass)) {
        RebuildBody(b);
        if (b.vehicle) RebuildVehicle(b);
    }
    ApplyBodySettings(b);
    Transform& t = rb.transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    // WriteBodyBack stored what the transform held after the last step, so a difference now means
    // someone else moved the object. A pending position or rotation then overrides that part of
    // the pose.
    bool moved = !SamePose(pos, b.lastPos, rot, b.lastRot);
    if (b.hasPendingPos) pos = b.pendingPos;
    if (b.hasPendingRot) rot = b.pendingRot;
    bool pending = b.hasPendingPos || b.hasPendingRot;
    bool teleport = moved || pending;
    b.hasPendingPos = b.hasPendingRot = false;
    // A dynamic body that nobody moved keeps Bullet's own pose. Copying the transform back in each
    // step would feed its rounding into the simulation.
    if (rb.isKinematic || teleport) {
        btTransform tr(ToBt(rot), ToBt(pos + rot * b.com));
        body.setWorldTransform(tr);
        body.setInterpolationWorldTransform(tr);
        if (teleport) {
            // A sleeping body would stay asleep at its new place, and with forced bounds updates
            // switched off its old bounds could remain, so both are dealt with by hand.
            body.activate();
            world->updateSingleAabb(&body);
        }
        if (rb.isKinematic) {
            // WriteBodyBack skips kinematic bodies, so a requested pose must reach their transform
            // here. A dynamic body's transform gets it after the step.
            if (pending) {
                t.SetPosition(pos);
                t.SetRotation(rot);
            }
            b.lastPos = t.position();
            b.lastRot = t.rotation();
        }
    }
    if (!rb.isKinematic && body.isActive()) {
        // Drag 0.5 with a step of 0.02 keeps 0.99 of the speed. Drag 60 would give 1 - 1.2 = -0.2
        // and turn the body round, so the factor stops at 0.
        float ld = std::max(0.0f, 1.0f - rb.drag * dt);
        float ad = std::max(0.0f, 1.0f - rb.angularDrag * dt);
        body.setLinearVelocity(body.getLinearVelocity() * ld);
        body.setAngularVelocity(body.getAngularVelocity() * ad);
    }
}

void PhysicsWorld::Impl::ApplyBodySettings(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb.useGravity != b.appliedGravity) {
        b.appliedGravity = rb.useGravity;
        int flags = body.getFlags();
        // The flag is needed besides the zero gravity below: without it Bullet would give the body
        // the world's gravity again when that is set or when the body is added.
        body.setFlags(rb.useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
        body.setGravity(rb.useGravity ? world->getGravity() : btVector3(0, 0, 0));
    }
    if (uint32_t(rb.constraints) != b.appliedConstraints) {
        b.appliedConstraints = rb.constraints;
        uint32_t c = rb.constraints;
        body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
        btVector3 af(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1);
        body.setAngularFactor(af);
        // The angular factor holds back later changes only, so spin the body already has about a
        // newly frozen axis is removed here.
        body.setAngularVelocity(body.getAngularVelocity() * af);
    }
}

void PhysicsWorld::Impl::WriteBodyBack(BodySlot& b) {
    if (b.rb->isKinematic || !b.body->isActive()) return;
    const btTransform& tr = b.body->getWorldTransform();
    Quat rot = FromBt(tr.getRotation()).Normalized();
    // The reverse of the placement in RebuildBody and SyncBodyBefore: Bullet's origin is the
    // centre of mass, the transform's is the object's own origin.
    Vec3 pos = FromBt(tr.getOrigin()) - rot * b.com;
    Transform& t = b.rb->transform();
    t.SetPositionAndRotation(pos, rot);
    // Read back what the transform holds, so the next step can tell a direct edit.
    b.lastPos = t.position();
    b.lastRot = t.rotation();
}

// Scene changes go in first, then poses, then the vehicles, which so act on this step's poses.
// Messages are only queued by CollectPairs; AfterPhysicsStep delivers them.
void PhysicsWorld::PhysicsStep(float dt) {
    Impl& m = *impl_;
    m.Flush();
    for (BodySlot* b : m.bodyOrder) m.SyncBodyBefore(*b, dt);
    // Most own objects are static geometry whose chain nobody wrote: the
    // version and centre say so without a call.
    for (ColliderSlot* s : m.ownObjects) {
        const Collider& c = *s->collider;
        if (s->seenKnown && c.transform().poseVersion() == s->seenVersion && SameBits(c.center, s->seenCenter))
            continue;
        m.SyncOwnObject(*s);
    }
    for (BodySlot* b : m.bodyOrder)
        if (b->vehicle && b->vehicle->action) b->vehicle->action->updateAction(m.world.get(), dt);
    // With 0 substeps Bullet advances once by exactly dt, without saving up time or interpolating,
    // so the caller alone decides the step.
    m.world->stepSimulation(dt, 0, dt);
    for (BodySlot* b : m.bodyOrder) m.WriteBodyBack(*b);
    m.CollectPairs();
    ++stepCount_;
}

// ---- contacts and triggers ---------------------------------------------------------

ColliderSlot* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kOwnerCollider) return static_cast<ColliderSlot*>(o->getUserPointer());
    if (o->getUserIndex() == kOwnerBody) {
        auto* b = static_cast<BodySlot*>(o->getUserPointer());
        // With a single child the number is not looked at, so -1 or a triangle's number still
        // finds the collider. With several, a number out of range gives null and the callers drop
        // the hit.
        if (b->children.size() == 1) return b->children[0];
        if (childIndex >= 0 && childIndex < int(b->children.size())) return b->children[childIndex];
    }
    return nullptr;
}

void PhysicsWorld::Impl::PurgePairs(uint64_t serial) {
    for (auto it = pairs.begin(); it != pairs.end();)
        it = (it->first.first == serial || it->first.second == serial) ? pairs.erase(it) : std::next(it);
}

void PhysicsWorld::Impl::CollectPairs() {
    // The touching pairs are gathered afresh and compared with the last step's: only in the new
    // set is an enter, in both a stay, only in the old set an exit.
    std::map<PairKey, PairState> now;
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* pm = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = pm->getBody0();
        const btCollisionObject* o1 = pm->getBody1();
        for (int k = 0; k < pm->getNumContacts(); ++k) {
            const btManifoldPoint& p = pm->getContactPoint(k);
            ColliderSlot* a = Resolve(o0, p.m_index0);
            ColliderSlot* b = Resolve(o1, p.m_index1);
            if (!a || !b || a == b) continue;
            bool trigger = a->isTrigger || b->isTrigger;
            if (p.getDistance() > (trigger ? -kTriggerTouch : kContactTouch)) continue;
            if (!a->owner && !b->owner) continue;
            // Orient so `a` is the lower serial.
            Vec3 pA = FromBt(p.getPositionWorldOnA()), pB = FromBt(p.getPositionWorldOnB());
            Vec3 nB = FromBt(p.m_normalWorldOnB);  // points from B towards A
            // Bullet may hand over a pair either way round. Serials 7 and 3 become the key {3, 7}
            // in both cases, so the pair is recognised next step; the points swap and the normal
            // flips to match.
            if (a->serial > b->serial) {
                std::swap(a, b);
                std::swap(pA, pB);
                nB = -nB;
            }
            PairKey key{a->serial, b->serial};
            // Two colliders can share several contacts. The first fills in who met whom and the
            // relative velocity; later ones only add their points.
            auto [it, fresh] = now.try_emplace(key);
            PairState& ps = it->second;
            if (fresh) {
                ps.a = a->collider;
                ps.b = b->collider;
                ps.trigger = trigger;
                auto fill = [](Collision& c, ColliderSlot* other) {
                    c.collider = other->collider;
                    c.rigidbody = other->owner ? other->owner->rb : nullptr;
                    c.gameObject = other->collider->gameObject();
                };
                fill(ps.forA, b);
                fill(ps.forB, a);
                if (!trigger) {
                    // A collider without a body counts as standing still.
                    Vec3 va = a->owner ? a->owner->rb->GetPointVelocity(pA) : Vec3{};
                    Vec3 vb = b->owner ? b->owner->rb->GetPointVelocity(pB) : Vec3{};
                    ps.forA.relativeVelocity = vb - va;
                    ps.forB.relativeVelocity = va - vb;
                }
            }
            if (!trigger) {
                // Each side gets the point on the other collider and a normal pointing towards
                // itself, hence the sign change for B. The distance is the same seen from either
                // side.
                ps.forA.contacts.push_back({pB, nB, p.getDistance()});
                ps.forB.contacts.push_back({pA, -nB, p.getDistance()});
            }
        }
    }
    using E = Event;
    for (auto& [key, ps] : now) {
        bool was = pairs.count(key) != 0;
        E::Kind k = ps.trigger ? (was ? E::TriggerStay : E::TriggerEnter) : (was ? E::CollisionStay : E::CollisionEnter);
        events.push_back({k, ps});
    }
    // A pair with a collider that no longer exists ends silently. For the others the exit carries
    // the relative velocity of the last touching step, but no contacts.
    for (auto& [key, ps] : pairs)
        if (!now.count(key) && ps.a && ps.b) {
            PairState gone = ps;
            gone.forA.contacts.clear();
            gone.forB.contacts.clear();
            events.push_back({ps.trigger ? E::TriggerExit : E::CollisionExit, gone});
        }
    pairs = std::move(now);
}

namespace {

// The objects told about one side of a pair: the collider's own object and,
// when different, the object of its body.
std::vector<Weak<GameObject>> Receivers(Collider& c) {
    std::vector<Weak<GameObject>> out;
    out.emplace_back(c.gameObject());
    if (Rigidbody* rb = c.attachedRigidbody())
        if (rb->gameObject() != c.gameObject()) out.emplace_back(rb->gameObject());
    return out;
}

template <class Fn>
void Deliver(const std::vector<Weak<GameObject>>& targets, Fn fn) {
    for (auto& w : targets) {
        GameObject* o = w.get();
        if (!o || !o->activeInHierarchy()) continue;
        // A handler may add or remove components, which would upset a walk over the live list. The
        // loop runs over a copy of weak handles, and a component destroyed on the way is skipped.
        std::vector<Weak<Behaviour>> comps;
        for (auto& c : o->components()) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (Behaviour* b = c.get()) fn(*b);
    }
}

}  // namespace

void PhysicsWorld::AfterPhysicsStep() {
    std::vector<Impl::Event> events;
    // The queue is emptied before the first handler runs, so whatever a handler sets off cannot
    // change the list being walked.
    events.swap(impl_->events);
    for (auto& e : events) {
        Collider* a = e.pair.a.get();
        Collider* b = e.pair.b.get();
        if (!a || !b) continue;
        // Both lists are drawn up before either side is told, so what A's handlers do to the
        // hierarchy does not change who is told for B.
        auto toA = Receivers(*a), toB = Receivers(*b);
        Weak<Collider> wa = a, wb = b;
        switch (e.kind) {
            case Impl::Event::TriggerEnter:
                // The other collider is checked again before each call, because an earlier handler
                // of the same message may have destroyed it.
                Deliver(toA, [&](Behaviour& x) { if (wb) x.OnTriggerEnter(*wb); });
                Deliver(toB, [&](Behaviour& x) { if (wa) x.OnTriggerEnter(*wa); });
                break;
            case Impl::Event::TriggerStay:
                Deliver(toA, [&](Behaviour& x) { if (wb) x.OnTriggerStay(*wb); });
                Deliver(toB, [&](Behaviour& x) { if (wa) x.OnTriggerStay(*wa); });
                break;
            case Impl::Event::TriggerExit:
                Deliver(toA, [&](Behaviour& x) { if (wb) x.OnTriggerExit(*wb); });
                Deliver(toB, [&](Behaviour& x) { if (wa) x.OnTriggerExit(*wa); });
                break;
            case Impl::Event::CollisionEnter:
                Deliver(toA, [&](Behaviour& x) { x.OnCollisionEnter(e.pair.forA); });
                Deliver(toB, [&](Behaviour& x) { x.OnCollisionEnter(e.pair.forB); });
                break;
            case Impl::Event::CollisionStay:
                Deliver(toA, [&](Behaviour& x) { x.OnCollisionStay(e.pair.forA); });
                Deliver(toB, [&](Behaviour& x) { x.OnCollisionStay(e.pair.forB); });
                break;
            case Impl::Event::CollisionExit:
                Deliver(toA, [&](Behaviour& x) { x.OnCollisionExit(e.pair.forA); });
                Deliver(toB, [&](Behaviour& x) { x.OnCollisionExit(e.pair.forB); });
                break;
        }
    }
}

}  // namespace engine
