// Position, rotation and scale of a scene object, local to its parent,
// with the world-space view computed through the parent chain. The world pose
// is cached: a change to a transform marks it and its descendants stale, and
// the next read recomputes only the stale part of the chain. The static track
// pieces of a level are read every physics step and almost never move.
#pragma once

#include "platform/runtime/math.h"

#include <cstdint>
#include <string_view>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Finds a descendant by name or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; MarkWorldStale(); }
    void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); MarkWorldStale(); }
    void SetLocalScale(Vec3 s) { localScale_ = s; MarkWorldStale(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation_ = Quat::Euler(e); MarkWorldStale(); }

    // The cached world pose; only a stale chain is walked.
    Vec3 position() const {
        if (worldStale_) RefreshWorld();
        return worldPosition_;
    }
    Quat rotation() const {
        if (worldStale_) RefreshWorld();
        return worldRotation_;
    }
    Vec3 lossyScale() const {
        if (worldStale_) RefreshWorld();
        return worldScale_;
    }
    // Moves whenever the world pose may have changed: a local write here or on
    // any ancestor, or a new parent. A reader that remembers the version it saw
    // with a pose can skip re-reading while the version stays the same.
    uint64_t poseVersion() const { return poseVersion_; }
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vec3 worldPosition);
    void SetRotation(Quat worldRotation);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    // The same as SetPosition then SetRotation, reading the parent's pose once.
    void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
    Vec3 TransformVector(Vec3 local) const;

    void Translate(Vec3 delta, bool worldSpace = false);
    // Rotates by Euler angles in degrees, about local axes unless worldSpace.
    void Rotate(Vec3 eulerDeg, bool worldSpace = false);
    void Rotate(Vec3 axis, float deg, bool worldSpace = false);
    void RotateAround(Vec3 point, Vec3 axis, float deg);
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::up());
    void LookAt(const Transform& target, Vec3 up = Vec3::up()) { LookAt(target.position(), up); }

    // Called by the owner when its parent changes; marks this subtree stale.
    void MarkWorldStale();

private:
    void RefreshWorld() const;

    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    // The world pose cache. Invariant: a stale transform has only stale descendants,
    // so marking can stop at a subtree that is already stale.
    mutable bool worldStale_ = true;
    // Bumped each time the cache goes stale. Since a stale transform is only
    // refreshed by a read, a reader that saw version V with a fresh pose sees a
    // different version after any later change, however many writes followed.
    uint64_t poseVersion_ = 0;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace engine
