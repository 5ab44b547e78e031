// PhysicsWorld: the engine system that runs the Bullet simulation in fixed
// 0.02 s steps (one per engine physics step), keeps bodies, colliders and
// wheels in step with their scene objects, answers raycasts, and hands out
// trigger and collision messages after each step.
//
// Per step (PhysicsStep):
//   1. colliders, bodies and wheels that joined or left are placed;
//   2. static colliders, triggers and kinematic bodies follow their transforms,
//      dynamic bodies take pending moves and direct transform edits, drag is applied;
//   3. Bullet simulates one step (wheels run inside it as an action);
//   4. dynamic bodies write their poses back to their transforms;
//   5. touching pairs are collected; enter/stay/exit messages are queued.
// AfterPhysicsStep delivers the queued messages to the behaviours of both
// sides (and of each side's body object), after which the world may change.
//
// Reached by game code with Engine::Current().GetSystem<PhysicsWorld>() or
// through the Physics facade (physics.h).
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/runtime/engine.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

// What RaycastFanInBox keeps between the fans of one caster (a wheel casts
// one every frame from nearly the same place): the static meshes' triangles
// around where it last looked, so it need not search the meshes again while
// it stays near there, and, for fans that leave triggers out, the solid
// static objects there, so it need not search the world for them either. A
// mesh that moves, or any collider's own object that is removed or rebuilt,
// makes it search afresh (a solid one added or moved, too, for the objects).
// Safe to keep across worlds.
class RaycastFanCache {
public:
    RaycastFanCache();
    ~RaycastFanCache();
    // A copy starts empty: the contents belong to the caster they were made for.
    RaycastFanCache(const RaycastFanCache&);
    RaycastFanCache& operator=(const RaycastFanCache&);

    // How many times the meshes were searched through this cache, for tests.
    int searches() const { return searches_; }

    struct State;

private:
    std::unique_ptr<State> state_;
    int searches_ = 0;
};

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);

    // The nearest hit along the ray within maxDistance, on the layers of
    // layerMask; trigger colliders are hit only when hitTriggers.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 int32_t layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = Mathf::Infinity,
                                       int32_t layerMask = LayerMask::DefaultRaycastLayers,
                                       bool hitTriggers = true);

    // Every hit of every ray (each up to maxDistance long), in no particular
    // order, for a fan of short rays that all lie inside the world box
    // boxMin..boxMax: the hits RaycastAll gives ray by ray, but the world is
    // searched once for what reaches into the box instead of once per ray.
    // Hits are appended to `hits`. A ray that leaves the box may miss things.
    // The colliders of `skipBody` (when given) are not hit.
    void RaycastAllInBox(Vec3 boxMin, Vec3 boxMax, const std::vector<Ray>& rays, float maxDistance,
                         std::vector<RaycastHit>& hits, const Rigidbody* skipBody = nullptr,
                         int32_t layerMask = LayerMask::DefaultRaycastLayers,
                         bool hitTriggers = true);
    // The same for a fan of every direction cast from every origin: the hits
    // RaycastAllInBox gives for the rays {origin, direction} of each pair,
    // found sooner, as the origins share the directions and each origin
    // passes over what none of its rays can reach.
    // With a cache (one per caster), the meshes' triangles are kept between
    // its fans; the hits stay the same.
    void RaycastFanInBox(Vec3 boxMin, Vec3 boxMax, std::span<const Vec3> origins, std::span<const Vec3> directions,
                         float maxDistance, std::vector<RaycastHit>& hits, const Rigidbody* skipBody = nullptr,
                         int32_t layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true,
                         RaycastFanCache* cache = nullptr);

    // Counts for tests and benchmarks.
    int bodyCount() const;
    int staticColliderCount() const;
    int triggerCount() const;
    int stepCount() const { return stepCount_; }

    void PhysicsStep(float stepSeconds) override;
    void AfterPhysicsStep() override;

    // Registration, called by the components in OnEnable/OnDisable.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    void RefreshCollider(Collider& c);

    struct Impl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0, -9.81f, 0};
    int stepCount_ = 0;
};

// Static shortcuts to the current engine's physics world, as game code expects.
struct Physics {
    static PhysicsWorld* world();  // null when the engine has no physics
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true);
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = Mathf::Infinity,
                                              int32_t layerMask = LayerMask::DefaultRaycastLayers,
                                              bool hitTriggers = true);
    static void RaycastFanInBox(Vec3 boxMin, Vec3 boxMax, std::span<const Vec3> origins,
                                std::span<const Vec3> directions, float maxDistance, std::vector<RaycastHit>& hits,
                                const Rigidbody* skipBody = nullptr,
                                int32_t layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true,
                                RaycastFanCache* cache = nullptr);
};

}  // namespace engine
