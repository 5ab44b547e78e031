// The physics world: Bullet set-up, registration of components, the fixed
// step with transform sync, raycasts, and trigger/collision messages.
#include "platform/physics/bullet_internal.h"

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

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
        return OwnerBody(o0) == nullptr || OwnerBody(o0) != OwnerBody(o1);
    }
    static const void* OwnerBody(const btCollisionObject* o) {
        if (o->getUserIndex() == kOwnerBody) return o->getUserPointer();
        if (o->getUserIndex() == kOwnerCollider) return static_cast<ColliderSlot*>(o->getUserPointer())->owner;
        return nullptr;
    }
};

bool SamePose(Vec3 a, Vec3 b, Quat qa, Quat qb) {
    return (a - b).SqrMagnitude() < 1e-12f && std::fabs(qa.x - qb.x) < 1e-7f && std::fabs(qa.y - qb.y) < 1e-7f &&
           std::fabs(qa.z - qb.z) < 1e-7f && std::fabs(qa.w - qb.w) < 1e-7f;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

constexpr float kTriggerTouch = 1e-4f;   // overlap needed for a trigger to count
constexpr float kContactTouch = 0.02f;   // separation still counted as touching

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.config = std::make_unique<btDefaultCollisionConfiguration>();
    m.dispatcher = std::make_unique<btCollisionDispatcher>(m.config.get());
    m.broadphase = std::make_unique<btDbvtBroadphase>();
    m.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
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
    for (BodySlot* b : impl_->bodyOrder)
        if (b->body && b->rb->useGravity) b->body->setGravity(ToBt(g));
}

int PhysicsWorld::bodyCount() const { return int(impl_->bodies.size()); }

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
    m.PurgePairs(s.serial);
    m.ownObjects.erase(std::remove(m.ownObjects.begin(), m.ownObjects.end(), &s), m.ownObjects.end());
    c.slot_ = nullptr;
    m.colliders.erase(it);
}

void PhysicsWorld::RefreshCollider(Collider& c) {
    if (!c.slot_) return;
    c.slot_->dirty = true;
    impl_->anyDirty = true;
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
    for (GameObject* o = start; o; o = o->parent())
        for (Rigidbody* rb : o->GetComponents<Rigidbody>())
            if (rb->slot_) return rb->slot_;
    return nullptr;
}

void PhysicsWorld::Impl::RemoveOwnObject(ColliderSlot& s) {
    if (!s.object) return;
    objectGeneration = NextObjectGeneration();
    world->removeCollisionObject(s.object.get());
    s.object.reset();
    s.shape.reset();
    s.meshArrays.reset();
    ownObjects.erase(std::remove(ownObjects.begin(), ownObjects.end(), &s), ownObjects.end());
}

void PhysicsWorld::Impl::DetachFromBody(ColliderSlot& s) {
    if (!s.owner) return;
    BodySlot* b = s.owner;
    auto& v = b->children;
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
    DetachFromBody(s);
    RemoveOwnObject(s);
    Collider& c = *s.collider;
    s.isTrigger = c.isTrigger;
    BodySlot* owner = BodyFor(c.gameObject());
    s.owner = owner;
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
        group = owner ? kGroupMovingTrigger : kGroupStaticTrigger;
        mask = owner ? (kGroupBody | kGroupStatic | kGroupKinematic | kGroupStaticTrigger | kGroupMovingTrigger)
                     : (kGroupBody | kGroupKinematic | kGroupMovingTrigger);
    } else {
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        group = kGroupStatic;
        mask = kGroupBody | kGroupMovingTrigger;
    }
    s.lastRot = Quat{2, 2, 2, 2};
    s.seenKnown = false;
    SyncOwnObject(s);
    world->addCollisionObject(s.object.get(), group, mask);
    // Static geometry sleeps: it is skipped by the per-step bounds update and
    // only gets new bounds when its transform moves. Triggers on bodies stay awake.
    s.object->setActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    ownObjects.push_back(&s);
}

void PhysicsWorld::Impl::SyncOwnObject(ColliderSlot& s) {
    // ColliderPose reads nothing but these.
    const Collider& c = *s.collider;
    const Transform& t = c.transform();
    const Vec3 tp = t.position(), ts = t.lossyScale(), cc = c.center;
    const Quat tq = t.rotation();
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
    if (SamePose(p, s.lastPos, q, s.lastRot)) return;
    s.lastPos = p;
    s.lastRot = q;
    s.object->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
    if (s.object->getBroadphaseHandle()) world->updateSingleAabb(s.object.get());
}

void PhysicsWorld::Impl::RebuildBody(BodySlot& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Quat inv = rot.Inverse();
    btVector3 vel = b.body ? b.body->getLinearVelocity() : ToBt(rb.pendingVelocity_);
    btVector3 ang = b.body ? b.body->getAngularVelocity() : ToBt(rb.pendingAngular_);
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
        btTransform local(ToBt(inv * cq), ToBt(inv * (cp - pos) - com));
        b.compound->addChildShape(local, c.shape.get());
        c.childIndex = int(i);
    }
    btCollisionShape* shape = b.compound.get();
    if (b.children.empty()) {
        b.placeholder = std::make_unique<btSphereShape>(0.25f);
        shape = b.placeholder.get();
    }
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
    b.body->setSleepingThresholds(std::sqrt(2 * std::max(rb.sleepThreshold, 0.0f)),
                                  std::sqrt(2 * std::max(rb.sleepThreshold, 0.0f)));
    int group = rb.isKinematic ? kGroupKinematic : kGroupBody;
    int mask = rb.isKinematic ? (kGroupBody | kGroupStaticTrigger | kGroupMovingTrigger) : -1;
    if (b.children.empty()) group = mask = 0;
    world->addRigidBody(b.body.get(), group, mask);
    b.inWorld = true;
    b.appliedMass = mass;
    b.appliedKinematic = rb.isKinematic;
    b.appliedConstraints = 0xffffffffu;
    b.appliedGravity = !rb.useGravity;  // forces the gravity set-up below
    b.lastPos = pos;
    b.lastRot = rot;
    b.body->activate(true);
    if (rb.isKinematic) b.body->setActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::Flush() {
    if (!anyDirty) return;
    anyDirty = false;
    // Colliders in registration order, so shapes are built the same way every run.
    std::vector<ColliderSlot*> dirtyColliders;
    for (auto& [c, s] : colliders)
        if (s->dirty) dirtyColliders.push_back(s.get());
    std::sort(dirtyColliders.begin(), dirtyColliders.end(),
              [](ColliderSlot* a, ColliderSlot* b) { return a->serial < b->serial; });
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
    if (rb.isKinematic != b.appliedKinematic || (!rb.isKinematic && rb.mass != b.appliedMass)) {
        RebuildBody(b);
        if (b.vehicle) RebuildVehicle(b);
    }
    ApplyBodySettings(b);
    Transform& t = rb.transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    bool moved = !SamePose(pos, b.lastPos, rot, b.lastRot);
    if (b.hasPendingPos) pos = b.pendingPos;
    if (b.hasPendingRot) rot = b.pendingRot;
    bool pending = b.hasPendingPos || b.hasPendingRot;
    bool teleport = moved || pending;
    b.hasPendingPos = b.hasPendingRot = false;
    if (rb.isKinematic || teleport) {
        btTransform tr(ToBt(rot), ToBt(pos + rot * b.com));
        body.setWorldTransform(tr);
        body.setInterpolationWorldTransform(tr);
        if (teleport) {
            body.activate();
            world->updateSingleAabb(&body);
        }
        if (rb.isKinematic) {
            if (pending) {
                t.SetPosition(pos);
                t.SetRotation(rot);
            }
            b.lastPos = t.position();
            b.lastRot = t.rotation();
        }
    }
    if (!rb.isKinematic && body.isActive()) {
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
        body.setFlags(rb.useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
        body.setGravity(rb.useGravity ? world->getGravity() : btVector3(0, 0, 0));
    }
    if (uint32_t(rb.constraints) != b.appliedConstraints) {
        b.appliedConstraints = rb.constraints;
        uint32_t c = rb.constraints;
        body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
        btVector3 af(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1);
        body.setAngularFactor(af);
        body.setAngularVelocity(body.getAngularVelocity() * af);
    }
}

void PhysicsWorld::Impl::WriteBodyBack(BodySlot& b) {
    if (b.rb->isKinematic || !b.body->isActive()) return;
    const btTransform& tr = b.body->getWorldTransform();
    Quat rot = FromBt(tr.getRotation()).Normalized();
    Vec3 pos = FromBt(tr.getOrigin()) - rot * b.com;
    Transform& t = b.rb->transform();
    t.SetPosition(pos);
    t.SetRotation(rot);
    // Read back what the transform holds, so the next step can tell a direct edit.
    b.lastPos = t.position();
    b.lastRot = t.rotation();
}

void PhysicsWorld::PhysicsStep(float dt) {
    Impl& m = *impl_;
    m.Flush();
    for (BodySlot* b : m.bodyOrder) m.SyncBodyBefore(*b, dt);
    for (ColliderSlot* s : m.ownObjects) m.SyncOwnObject(*s);
    for (BodySlot* b : m.bodyOrder)
        if (b->vehicle && b->vehicle->action) b->vehicle->action->updateAction(m.world.get(), dt);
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
            if (a->serial > b->serial) {
                std::swap(a, b);
                std::swap(pA, pB);
                nB = -nB;
            }
            PairKey key{a->serial, b->serial};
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
                    Vec3 va = a->owner ? a->owner->rb->GetPointVelocity(pA) : Vec3{};
                    Vec3 vb = b->owner ? b->owner->rb->GetPointVelocity(pB) : Vec3{};
                    ps.forA.relativeVelocity = vb - va;
                    ps.forB.relativeVelocity = va - vb;
                }
            }
            if (!trigger) {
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
        std::vector<Weak<Behaviour>> comps;
        for (auto& c : o->components()) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (Behaviour* b = c.get()) fn(*b);
    }
}

}  // namespace

void PhysicsWorld::AfterPhysicsStep() {
    std::vector<Impl::Event> events;
    events.swap(impl_->events);
    for (auto& e : events) {
        Collider* a = e.pair.a.get();
        Collider* b = e.pair.b.get();
        if (!a || !b) continue;
        auto toA = Receivers(*a), toB = Receivers(*b);
        Weak<Collider> wa = a, wb = b;
        switch (e.kind) {
            case Impl::Event::TriggerEnter:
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

// ---- raycasts --------------------------------------------------------------------------

namespace {

// Bullet's iterative ray test drifts by centimetres on large boxes (a level
// floor is hundreds of metres wide); wheels need the exact distance, so box
// hits are recomputed with a slab test in the box's own frame.
btTransform ShapeWorldTransform(const ColliderSlot& s, const btCollisionObject& o) {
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

}  // namespace

bool PhysicsWorld::Impl::CastFiltered(Vec3 origin, Vec3 target, int32_t mask, bool hitTriggers,
                                      const BodySlot* skipBody, std::vector<RaycastHit>* all,
                                      RaycastHit* nearest) {
    FilteredRay cb;
    cb.impl = this;
    cb.from = ToBt(origin);
    cb.to = ToBt(target);
    cb.length = Vec3::Distance(origin, target);
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    cb.skipBody = skipBody;
    cb.all = all;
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
    FilteredRay cb;
    cb.impl = this;
    cb.from = ToBt(origin);
    cb.to = ToBt(target);
    cb.length = Vec3::Distance(origin, target);
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    cb.skipBody = skipBody;
    cb.all = nullptr;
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

namespace {
constexpr float kLongestRay = 1e5f;  // "infinite" rays stop here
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

namespace {

// What the broadphase holds inside a box.
struct ObjectsInBox : public btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The triangles of a mesh that reach into a box, in the mesh's own frame.
struct TrianglesInBox : public btTriangleCallback {
    struct Triangle {
        btVector3 corners[3];
        int part, index;
    };
    std::vector<Triangle>* out = nullptr;  // appended to
    void processTriangle(btVector3* t, int part, int index) override {
        out->push_back({{t[0], t[1], t[2]}, part, index});
    }
};

// A triangle's plane in world space, to pass over the rays that surely stay
// on one side of it: Bullet's own test rejects a ray whose two ends lie on one
// side, so such a ray can never hit the triangle. The slack is far above the
// rounding of Bullet's single-precision plane distances at these coordinates,
// so a ray that only grazes the plane still gets the exact test, and the hits
// are the very ones a ray-by-ray cast reports.
struct TrianglePlane {
    bool known = false;  // false for a sliver: it always gets the exact test
    double normal[3] = {0, 0, 0};  // unit
    double offset = 0;             // normal . any corner
    double scale = 0;              // the largest coordinate Bullet works with, for the slack
    double corner[3][3];           // world space
    double lo[3], hi[3];           // world box of the corners
    double edgeTolerance = 0;      // how far outside its edges Bullet still counts a hit

    TrianglePlane(const TrianglesInBox::Triangle& t, const btTransform& meshToWorld) {
        double w[3][3];
        for (int c = 0; c < 3; ++c) {
            const btVector3 p = meshToWorld * t.corners[c];
            for (int i = 0; i < 3; ++i) {
                w[c][i] = p[i];
                scale = std::max({scale, double(std::fabs(t.corners[c][i])), double(std::fabs(p[i]))});
            }
        }
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 3; ++i) corner[c][i] = w[c][i];
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min({w[0][i], w[1][i], w[2][i]});
            hi[i] = std::max({w[0][i], w[1][i], w[2][i]});
            // Bullet's edge test lets a point a ten-thousandth of the
            // triangle's height outside an edge through; twice that over the
            // box's widest side covers it.
            edgeTolerance = std::max(edgeTolerance, 2e-4 * (hi[i] - lo[i]));
        }
        for (int i = 0; i < 3; ++i) scale = std::max(scale, double(std::fabs(meshToWorld.getOrigin()[i])));
        const double e1[3] = {w[1][0] - w[0][0], w[1][1] - w[0][1], w[1][2] - w[0][2]};
        const double e2[3] = {w[2][0] - w[0][0], w[2][1] - w[0][1], w[2][2] - w[0][2]};
        const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                             e1[0] * e2[1] - e1[1] * e2[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (!(length > 1e-9)) return;
        known = true;
        for (int i = 0; i < 3; ++i) normal[i] = n[i] / length;
        offset = normal[0] * w[0][0] + normal[1] * w[0][1] + normal[2] * w[0][2];
    }
    double Height(const Vec3& p) const { return normal[0] * p.x + normal[1] * p.y + normal[2] * p.z - offset; }
    double Along(const Vec3& d) const { return normal[0] * d.x + normal[1] * d.y + normal[2] * d.z; }
    // Whether a ray that starts `start` above the plane and ends `end` above
    // it (below when negative) surely stays on one side of it.
    bool Misses(double start, double end, double slack) const {
        return known && ((start > slack && end > slack) || (start < -slack && end < -slack));
    }
    // rayScale: the largest coordinate of the rays.
    double Slack(double rayScale) const { return 1e-4 + 1e-5 * (scale + rayScale); }
    // Whether a ray of length `length` from p may reach the triangle at all:
    // it stays inside the ball around p, which must touch the plane, the
    // triangle's box and the triangle itself (each grown by Bullet's edge
    // tolerance and the slack).
    bool InReach(const Vec3& p, double height, double length, double slack) const {
        if (!known) return true;
        const double reach = length + slack + edgeTolerance;
        if (std::fabs(height) > reach) return false;
        const double at[3] = {p.x, p.y, p.z};
        double outside = 0;
        for (int i = 0; i < 3; ++i) {
            const double gap = std::max({lo[i] - at[i], at[i] - hi[i], 0.0});
            outside += gap * gap;
        }
        if (outside > reach * reach) return false;
        return SquaredDistance(at) <= reach * reach;
    }

private:
    // From p to the nearest point of the triangle (the region test of
    // Ericson's Real-Time Collision Detection, 5.1.5).
    double SquaredDistance(const double p[3]) const {
        auto sub = [](const double* a, const double* b, double* out) {
            for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
        };
        auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
        double ab[3], ac[3], ap[3], bp[3], cp[3];
        sub(corner[1], corner[0], ab);
        sub(corner[2], corner[0], ac);
        sub(p, corner[0], ap);
        double q[3];
        auto at = [&](double u, double v) {  // corner 0 + u ab + v ac
            for (int i = 0; i < 3; ++i) q[i] = corner[0][i] + u * ab[i] + v * ac[i];
        };
        const double d1 = dot(ab, ap), d2 = dot(ac, ap);
        sub(p, corner[1], bp);
        const double d3 = dot(ab, bp), d4 = dot(ac, bp);
        sub(p, corner[2], cp);
        const double d5 = dot(ab, cp), d6 = dot(ac, cp);
        const double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
        if (d1 <= 0 && d2 <= 0) at(0, 0);
        else if (d3 >= 0 && d4 <= d3) at(1, 0);
        else if (vc <= 0 && d1 >= 0 && d3 <= 0) at(d1 / (d1 - d3), 0);
        else if (d6 >= 0 && d5 <= d6) at(0, 1);
        else if (vb <= 0 && d2 >= 0 && d6 <= 0) at(0, d2 / (d2 - d6));
        else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
            const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
            at(1 - w, w);
        } else {
            const double denom = 1 / (va + vb + vc);
            at(vb * denom, vc * denom);
        }
        double gap[3];
        sub(p, q, gap);
        return dot(gap, gap);
    }
};

// A ray against a few triangles of a mesh, reporting as Bullet's own mesh
// raycast does (the hit normal turned into world space).
struct RayAgainstTriangles : public btTriangleRaycastCallback {
    RayAgainstTriangles() : btTriangleRaycastCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
    btCollisionWorld::RayResultCallback* result = nullptr;
    const btCollisionObject* object = nullptr;
    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int index) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = index;
        const btVector3 normal = object->getWorldTransform().getBasis() * normalLocal;
        btCollisionWorld::LocalRayResult hit(object, &info, normal, fraction);
        return result->addSingleResult(hit, true);
    }
};

// An object the fan may hit; for a static mesh, the range of its triangles
// in the box within the fan's flat lists.
struct FanTarget {
    const btCollisionObject* object;
    btTransform toLocal;  // world to the mesh's frame
    bool mesh = false;
    size_t firstPlane = 0, endPlane = 0;
};

// One ray of the fan made ready for Bullet's exact tests, set up exactly as
// a ray cast alone is.
struct FanRay {
    btTransform from, to;
    btVector3 inverse;
    unsigned signs[3];
    btScalar lambdaMax;

    void Begin(FilteredRay& cb, Vec3 origin, Vec3 unit, float len) {
        const Vec3 end = origin + unit * len;
        cb.from = ToBt(origin);
        cb.to = ToBt(end);
        cb.length = Vec3::Distance(origin, end);  // as CastFiltered measures it
        from.setIdentity();
        to.setIdentity();
        from.setOrigin(cb.from);
        to.setOrigin(cb.to);
        // The broadphase's own ray walk, leaf by leaf, so the same objects
        // get the exact test as when each ray is cast alone.
        btVector3 dir = cb.to - cb.from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            signs[i] = inverse[i] < btScalar(0);
        }
        lambdaMax = dir.dot(cb.to - cb.from);
    }
    // The world's broadphase is a btDbvtBroadphase (made above).
    bool MayReach(const FilteredRay& cb, const btCollisionObject& o) const {
        const auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
        btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
        btScalar tmin = 1, lambdaMin = 0;
        return btRayAabb2(cb.from, inverse, signs, bounds, tmin, lambdaMin, lambdaMax);
    }
};

// The lists one fan fills, kept between fans: each wheel casts one every
// frame, and their memory would otherwise be asked for and given back each
// time. One set per thread, as a cast never starts another.
struct FanScratch {
    ObjectsInBox inBox;
    std::vector<FanTarget> targets;
    // Every mesh triangle in the box, target after target, with its plane
    // and the plane's slack.
    std::vector<TrianglesInBox::Triangle> triangles;
    std::vector<TrianglePlane> planes;
    std::vector<double> slack;
    std::vector<size_t> owner;  // per plane: its target
    // Per plane, where its normal . direction for every direction of the
    // fan starts in `along` (or kNone before it is first needed), and the
    // least and greatest of them.
    std::vector<size_t> alongAt;
    std::vector<double> along, leastAlong, mostAlong;
    std::vector<Vec3> units;  // the fan's directions made unit
    // Per origin: the planes in reach and its height over each; per
    // direction, which of up to 64 of them its ray may cross.
    std::vector<size_t> near;
    std::vector<double> heights;
    std::vector<uint64_t> crossing;
    static constexpr size_t kNone = ~size_t(0);
};

double LargestCoordinate(const Vec3& a) {
    return std::max({std::fabs(double(a.x)), std::fabs(double(a.y)), std::fabs(double(a.z))});
}

// How far p lies outside a world box (zero inside it).
double OutsideBox(const Vec3& p, const btVector3& lo, const btVector3& hi) {
    const double at[3] = {p.x, p.y, p.z};
    double outside = 0;
    for (int i = 0; i < 3; ++i) {
        const double gap = std::max({double(lo[i]) - at[i], at[i] - double(hi[i]), 0.0});
        outside += gap * gap;
    }
    return std::sqrt(outside);
}

}  // namespace

// The meshes' triangles in a box around where the caster last looked, each
// mesh's as it stood then. Valid while the caster's box stays inside it, the
// world's collider objects are the ones it was made with, and each mesh
// stands where it stood.
struct RaycastFanCache::State {
    struct Mesh {
        const btCollisionObject* object;
        btTransform worldTransform;
        size_t first, end;  // its triangles and planes
    };
    uint64_t generation = 0;
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};
    std::vector<Mesh> meshes;
    std::vector<TrianglesInBox::Triangle> triangles;
    std::vector<TrianglePlane> planes;

    static State& Of(RaycastFanCache& cache) {
        if (!cache.state_) cache.state_ = std::make_unique<State>();
        return *cache.state_;
    }
    static void CountSearch(RaycastFanCache& cache) { ++cache.searches_; }
};

RaycastFanCache::RaycastFanCache() = default;
RaycastFanCache::~RaycastFanCache() = default;
RaycastFanCache::RaycastFanCache(const RaycastFanCache&) {}
RaycastFanCache& RaycastFanCache::operator=(const RaycastFanCache& other) {
    if (this != &other) state_.reset();
    return *this;
}

uint64_t NextObjectGeneration() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

namespace {

// How far around the caster's box the meshes are searched when the cache is
// filled: a wheel moves less than this over several frames, and a wider box
// holds more triangles to pass over in every fan (2 m was the cheapest of
// 0.5, 1, 2 and 4 over the ladders).
constexpr float kCacheMargin = 2.0f;

// The fan, done in two halves: the objects and mesh triangles in the box are
// gathered once (Gather), then each origin casts every direction (Cast).
// A mesh triangle gets Bullet's exact test from a ray only when the ray may
// cross its plane, which is decided per origin for all directions at once
// where it can be; any other shape gets it from every ray that may reach its
// box. The hits are those of each ray cast alone, in no particular order.
struct FanCast {
    PhysicsWorld::Impl& impl;
    FanScratch& s;
    FilteredRay cb;
    float len = 0;

    FanCast(PhysicsWorld::Impl& world, FanScratch& scratch, std::vector<RaycastHit>& hits, const Rigidbody* skipBody,
        int32_t layerMask, bool hitTriggers)
        : impl(world), s(scratch) {
        cb.impl = &impl;
        cb.mask = layerMask;
        cb.hitTriggers = hitTriggers;
        cb.skipBody = nullptr;
        if (skipBody)
            if (auto it = impl.bodies.find(const_cast<Rigidbody*>(skipBody)); it != impl.bodies.end())
                cb.skipBody = it->second.get();
        cb.all = &hits;
    }

    // rayScale: the largest coordinate of the rays' origins plus their length.
    // False when nothing in the box can be hit.
    bool Gather(Vec3 boxMin, Vec3 boxMax, float maxDistance, double rayScale, RaycastFanCache* cache = nullptr) {
        len = std::min(maxDistance, kLongestRay);
        s.inBox.objects.clear();
        impl.world->getBroadphase()->aabbTest(ToBt(boxMin), ToBt(boxMax), s.inBox);
        s.targets.clear();
        s.triangles.clear();
        s.planes.clear();
        // A mesh is searched once for the triangles in the box; each ray is
        // then tested against those alone (every triangle a ray in the box
        // can cross reaches into the box).
        const btVector3 centre = ToBt((boxMin + boxMax) * 0.5f), half = ToBt((boxMax - boxMin) * 0.5f);
        TrianglesInBox found;
        found.out = &s.triangles;
        for (const btCollisionObject* o : s.inBox.objects) {
            if (!cb.needsCollision(const_cast<btCollisionObject*>(o)->getBroadphaseHandle())) continue;
            // A collider of its own whose hits would all be dropped (most
            // often a trigger) is not cast against at all.
            if (o->getUserIndex() == kOwnerCollider &&
                cb.Rejects(*static_cast<const ColliderSlot*>(o->getUserPointer())))
                continue;
            FanTarget target{o, btTransform::getIdentity(), false, s.planes.size(), s.planes.size()};
            if (o->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && cache) {
                target.toLocal = o->getWorldTransform().inverse();
                if (!CachedTriangles(*cache, *o, boxMin, boxMax)) continue;
                target.mesh = true;
                target.endPlane = s.planes.size();
            } else if (o->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                const btTransform toLocal = o->getWorldTransform().inverse();
                target.toLocal = toLocal;
                const btVector3 localCentre = toLocal * centre;
                const btVector3 localHalf = toLocal.getBasis().absolute() * half;
                static_cast<const btBvhTriangleMeshShape*>(o->getCollisionShape())
                    ->processAllTriangles(&found, localCentre - localHalf, localCentre + localHalf);
                if (s.triangles.size() == s.planes.size()) continue;
                for (size_t i = s.planes.size(); i < s.triangles.size(); ++i)
                    s.planes.emplace_back(s.triangles[i], o->getWorldTransform());
                target.mesh = true;
                target.endPlane = s.planes.size();
            }
            s.targets.push_back(target);
        }
        if (s.targets.empty()) return false;
        s.slack.clear();
        s.owner.clear();
        for (size_t t = 0; t < s.targets.size(); ++t)
            for (size_t p = s.targets[t].firstPlane; p < s.targets[t].endPlane; ++p) {
                s.slack.push_back(s.planes[p].Slack(rayScale));
                s.owner.push_back(t);
            }
        return true;
    }

    // The triangles of mesh o that reach into the box, from the cache (filled
    // first when it cannot answer), appended to the fan's lists. Those the
    // cache holds beyond the box are left out when their corners' box stays
    // clear of it by more than any hit could lie outside a triangle; the
    // rest are harmless, as a ray that cannot cross a triangle never hits it.
    bool CachedTriangles(RaycastFanCache& cache, const btCollisionObject& o, Vec3 boxMin, Vec3 boxMax) {
        RaycastFanCache::State& c = RaycastFanCache::State::Of(cache);
        const btVector3 lo = ToBt(boxMin), hi = ToBt(boxMax);
        const bool inside = lo.x() >= c.lo.x() && lo.y() >= c.lo.y() && lo.z() >= c.lo.z() && hi.x() <= c.hi.x() &&
                            hi.y() <= c.hi.y() && hi.z() <= c.hi.z();
        RaycastFanCache::State::Mesh* mesh = nullptr;
        if (c.generation == impl.objectGeneration && inside)
            for (RaycastFanCache::State::Mesh& m : c.meshes)
                if (m.object == &o) mesh = &m;
        if (mesh && !(mesh->worldTransform == o.getWorldTransform())) mesh = nullptr;
        if (!mesh) {
            // Start afresh when the box left the searched one, the world's
            // objects changed or this mesh moved; a mesh first met inside a
            // still good cache is added to it.
            bool fresh = c.generation != impl.objectGeneration || !inside;
            for (const RaycastFanCache::State::Mesh& m : c.meshes)
                if (m.object == &o) fresh = true;
            if (fresh) {
                c.generation = impl.objectGeneration;
                const btVector3 margin(kCacheMargin, kCacheMargin, kCacheMargin);
                c.lo = lo - margin;
                c.hi = hi + margin;
                c.meshes.clear();
                c.triangles.clear();
                c.planes.clear();
            }
            RaycastFanCache::State::CountSearch(cache);
            const btTransform toLocal = o.getWorldTransform().inverse();
            const btVector3 centre = (c.lo + c.hi) * 0.5f, half = (c.hi - c.lo) * 0.5f;
            const btVector3 localCentre = toLocal * centre;
            const btVector3 localHalf = toLocal.getBasis().absolute() * half;
            const size_t first = c.triangles.size();
            TrianglesInBox found;
            found.out = &c.triangles;
            static_cast<const btBvhTriangleMeshShape*>(o.getCollisionShape())
                ->processAllTriangles(&found, localCentre - localHalf, localCentre + localHalf);
            for (size_t i = first; i < c.triangles.size(); ++i) c.planes.emplace_back(c.triangles[i], o.getWorldTransform());
            c.meshes.push_back({&o, o.getWorldTransform(), first, c.triangles.size()});
            mesh = &c.meshes.back();
        }
        const size_t before = s.planes.size();
        for (size_t i = mesh->first; i < mesh->end; ++i) {
            const TrianglePlane& plane = c.planes[i];
            const double gap = 1e-3 + plane.edgeTolerance + plane.Slack(LargestCoordinate(boxMin) + LargestCoordinate(boxMax));
            bool apart = false;
            for (int a = 0; a < 3; ++a)
                apart = apart || plane.lo[a] > double(hi[a]) + gap || plane.hi[a] < double(lo[a]) - gap;
            if (apart) continue;
            s.triangles.push_back(c.triangles[i]);
            s.planes.push_back(plane);
        }
        return s.planes.size() > before;
    }

    // The directions every origin casts, each made unit once (one of no
    // length casts nothing, as a single ray of no length does not), and each
    // plane's products with them forgotten.
    void SetDirections(const Vec3* directions, size_t count) {
        s.units.clear();
        for (size_t k = 0; k < count; ++k) {
            const Vec3 unit = directions[k].Normalized();
            if (unit.SqrMagnitude() != 0) s.units.push_back(unit);
        }
        s.alongAt.assign(s.planes.size(), FanScratch::kNone);
        s.along.clear();
        s.leastAlong.assign(s.planes.size(), 0);
        s.mostAlong.assign(s.planes.size(), 0);
    }

    // Every direction from one origin.
    void Cast(Vec3 origin) {
        const size_t count = s.units.size();
        if (count == 0) return;
        FanRay ray;
        // Shapes other than meshes: every ray that may reach the object's box
        // gets the exact test. A ray stays within its length of the origin,
        // so an object whose box is further away than that is passed over.
        const double ballSlack = 1e-3 + 1e-5 * (LargestCoordinate(origin) + double(len));
        for (const FanTarget& target : s.targets) {
            if (target.mesh) continue;
            const btCollisionObject* o = target.object;
            const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
            if (OutsideBox(origin, proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()) > double(len) + ballSlack)
                continue;
            for (size_t k = 0; k < count; ++k) {
                ray.Begin(cb, origin, s.units[k], len);
                if (!ray.MayReach(cb, *o)) continue;
                btCollisionWorld::rayTestSingle(ray.from, ray.to, const_cast<btCollisionObject*>(o),
                                                o->getCollisionShape(), o->getWorldTransform(), cb);
            }
        }
        if (s.planes.empty()) return;
        // The triangles in reach of this origin and its height over each.
        s.near.clear();
        s.heights.clear();
        for (size_t p = 0; p < s.planes.size(); ++p) {
            const TrianglePlane& plane = s.planes[p];
            const double height = plane.Height(origin);
            if (!plane.InReach(origin, height, double(len), s.slack[p])) continue;
            s.near.push_back(p);
            s.heights.push_back(height);
        }
        // A ray's end lies height + length x (normal . direction) over a
        // plane; a plane every direction stays on one side of (by the least
        // or greatest of those products) is passed over for the whole origin.
        RayAgainstTriangles meshRay;
        meshRay.result = &cb;
        for (size_t first = 0; first < s.near.size(); first += 64) {
            const size_t last = std::min(s.near.size(), first + 64);
            s.crossing.assign(count, 0);
            size_t lowest = count, highest = 0;  // the directions that cross anything
            for (size_t j = first; j < last; ++j) {
                const size_t p = s.near[j];
                const double a = s.heights[j], slack = s.slack[p];
                const TrianglePlane& tri = s.planes[p];
                const double* along = Along(p);
                if (tri.Misses(a, a + double(len) * s.leastAlong[p], slack) && a > 0) continue;
                if (tri.Misses(a, a + double(len) * s.mostAlong[p], slack) && a < 0) continue;
                const uint64_t bit = uint64_t(1) << (j - first);
                for (size_t k = 0; k < count; ++k)
                    if (!tri.Misses(a, a + double(len) * along[k], slack)) {
                        s.crossing[k] |= bit;
                        lowest = std::min(lowest, k);
                        highest = std::max(highest, k);
                    }
            }
            for (size_t k = lowest; k <= highest && k < count; ++k) {
                uint64_t bits = s.crossing[k];
                if (!bits) continue;
                ray.Begin(cb, origin, s.units[k], len);
                // The planes come target by target: each mesh's box is tested
                // once, then the ray is tried on its crossed triangles alone.
                size_t at = s.targets.size();
                bool reaches = false;
                while (bits) {
                    const size_t p = s.near[first + size_t(__builtin_ctzll(bits))];
                    bits &= bits - 1;
                    if (s.owner[p] != at) {
                        at = s.owner[p];
                        const FanTarget& target = s.targets[at];
                        reaches = ray.MayReach(cb, *target.object);
                        if (reaches) {
                            // As Bullet casts against a mesh: the ray in the mesh's frame.
                            meshRay.m_from = target.toLocal * cb.from;
                            meshRay.m_to = target.toLocal * cb.to;
                            meshRay.m_flags = cb.m_flags;
                            meshRay.m_hitFraction = cb.m_closestHitFraction;
                            meshRay.object = target.object;
                        }
                    }
                    if (!reaches) continue;
                    const TrianglesInBox::Triangle& t = s.triangles[p];
                    btVector3 corners[3] = {t.corners[0], t.corners[1], t.corners[2]};
                    meshRay.processTriangle(corners, t.part, t.index);
                }
            }
        }
    }

    // Plane p's normal . direction for every direction, made when first needed
    // and shared by the origins.
    const double* Along(size_t p) {
        if (s.alongAt[p] == FanScratch::kNone) {
            const size_t count = s.units.size(), at = s.along.size();
            s.alongAt[p] = at;
            s.along.resize(at + count);
            double* out = s.along.data() + at;
            const TrianglePlane& plane = s.planes[p];
            double least = Mathf::Infinity, most = -Mathf::Infinity;
            for (size_t k = 0; k < count; ++k) {
                const double a = plane.Along(s.units[k]);
                out[k] = a;
                least = std::min(least, a);
                most = std::max(most, a);
            }
            s.leastAlong[p] = least;
            s.mostAlong[p] = most;
        }
        return s.along.data() + s.alongAt[p];
    }
};

}  // namespace

void PhysicsWorld::RaycastAllInBox(Vec3 boxMin, Vec3 boxMax, const std::vector<Ray>& rays, float maxDistance,
                                   std::vector<RaycastHit>& hits, const Rigidbody* skipBody, int32_t layerMask,
                                   bool hitTriggers) {
    if (rays.empty() || !(maxDistance > 0)) return;
    impl_->Flush();
    static thread_local FanScratch scratch;
    FanCast fan(*impl_, scratch, hits, skipBody, layerMask, hitTriggers);
    const double len = double(std::min(maxDistance, kLongestRay));
    double rayScale = 0;
    for (const Ray& ray : rays) rayScale = std::max(rayScale, LargestCoordinate(ray.origin) + len);
    if (!fan.Gather(boxMin, boxMax, maxDistance, rayScale)) return;
    // Rays of any shape: each is a fan of one direction from its origin.
    for (const Ray& ray : rays) {
        fan.SetDirections(&ray.direction, 1);
        fan.Cast(ray.origin);
    }
}

void PhysicsWorld::RaycastFanInBox(Vec3 boxMin, Vec3 boxMax, std::span<const Vec3> origins,
                                   std::span<const Vec3> directions, float maxDistance,
                                   std::vector<RaycastHit>& hits, const Rigidbody* skipBody, int32_t layerMask,
                                   bool hitTriggers, RaycastFanCache* cache) {
    if (origins.empty() || directions.empty() || !(maxDistance > 0)) return;
    impl_->Flush();
    static thread_local FanScratch scratch;
    FanCast fan(*impl_, scratch, hits, skipBody, layerMask, hitTriggers);
    const double len = double(std::min(maxDistance, kLongestRay));
    double rayScale = 0;
    for (Vec3 o : origins) rayScale = std::max(rayScale, LargestCoordinate(o) + len);
    if (!fan.Gather(boxMin, boxMax, maxDistance, rayScale, cache)) return;
    // The directions are made unit once and each plane's products with
    // them found once, for all the origins.
    fan.SetDirections(directions.data(), directions.size());
    for (Vec3 o : origins) fan.Cast(o);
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

void Physics::RaycastFanInBox(Vec3 boxMin, Vec3 boxMax, std::span<const Vec3> origins,
                              std::span<const Vec3> directions, float maxDistance, std::vector<RaycastHit>& hits,
                              const Rigidbody* skipBody, int32_t mask, bool hitTriggers, RaycastFanCache* cache) {
    if (PhysicsWorld* w = world())
        w->RaycastFanInBox(boxMin, boxMax, origins, directions, maxDistance, hits, skipBody, mask, hitTriggers, cache);
}

void Physics::RaycastAllInBox(Vec3 boxMin, Vec3 boxMax, const std::vector<Ray>& rays, float maxDistance,
                              std::vector<RaycastHit>& hits, const Rigidbody* skipBody, int32_t mask,
                              bool hitTriggers) {
    if (PhysicsWorld* w = world())
        w->RaycastAllInBox(boxMin, boxMax, rays, maxDistance, hits, skipBody, mask, hitTriggers);
}

}  // namespace engine
