// Small value types shared by the physics layer and its callers: force modes,
// rotation/position constraints, layer masks, raycast hits and collision data.
#pragma once

#include "platform/runtime/math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

// How AddForce/AddTorque interpret their argument.
enum class ForceMode {
    Force,           // newtons, spread over the step, mass-dependent
    Acceleration,    // m/s^2, spread over the step, mass-independent
    Impulse,         // N*s, at once, mass-dependent
    VelocityChange,  // m/s, at once, mass-independent
};

// Frozen axes of a rigid body (world axes). Values are bit flags.
enum RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}

// Layer masks: bit n selects layer n (0..31).
namespace LayerMask {
constexpr int IgnoreRaycastLayer = 2;
constexpr int32_t Everything = -1;
// What a raycast hits when the caller names no mask: every layer but "Ignore Raycast".
constexpr int32_t DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
constexpr int32_t Of(int layer) { return layer >= 0 && layer < 32 ? int32_t(1u << layer) : 0; }
}  // namespace LayerMask

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    GameObject* gameObject() const;
};

// A ray of a batch cast: where it starts and which way it points.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

struct ContactPoint {
    Vec3 point;
    Vec3 normal;         // points from the other collider towards this side's collider
    float separation = 0;  // negative while penetrating
};

// What one side of a touching pair is told: who it touched and how.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the other collider's body, if any
    GameObject* gameObject = nullptr; // the other collider's object
    Vec3 relativeVelocity;            // other's velocity minus ours, at the first contact
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
