// Colliders: the shapes of scene objects for the physics world. A collider on
// an object with a Rigidbody (on itself or an ancestor) moves with that body;
// one without is static geometry. Any collider may be a trigger: it reports
// overlaps (OnTriggerEnter/Stay/Exit) instead of pushing back.
//
// Colliders join the world in OnEnable and leave it in OnDisable, so disabling
// the component or deactivating its object removes the shape at once. The
// layer used by raycasts is the object's layer, read when the ray is cast.
// Shape fields are read when the collider joins; call Refresh() after changing
// them on a live collider.
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/runtime/behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsWorld;
struct ColliderSlot;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center;  // offset of the shape in the object's local space

    // The body this collider moves with (found when it joins the world).
    Rigidbody* attachedRigidbody() const;
    // World position of the shape's centre.
    Vec3 WorldCenter() const;
    // Rebuilds the shape after its fields changed.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    enum class Kind { Box, Sphere, Capsule, Mesh };
    virtual Kind kind() const = 0;
    // Volume in world units, used to place the centre of mass of a body.
    virtual float Volume() const = 0;

private:
    friend class PhysicsWorld;
    ColliderSlot* slot_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    Kind kind() const override { return Kind::Box; }
    float Volume() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Kind kind() const override { return Kind::Sphere; }
    float Volume() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis of the capsule: 0 = x, 1 = y, 2 = z
    Kind kind() const override { return Kind::Capsule; }
    float Volume() const override;
};

// A triangle mesh, for static and kinematic level geometry. On a moving
// (non-kinematic) body it is replaced by the convex hull of its vertices.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;   // object space
    std::vector<int32_t> triangles;  // three vertex indices per triangle
    Kind kind() const override { return Kind::Mesh; }
    float Volume() const override;
};

}  // namespace engine
