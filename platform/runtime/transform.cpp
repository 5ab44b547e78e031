// World/local transform maths through the parent chain.
#include "platform/runtime/transform.h"

#include "platform/runtime/game_object.h"

namespace engine {

// Turns local poses into world poses and back, while the hierarchy itself is kept by the owning
// GameObject, to which parent, child and search calls are passed on. Only the local values are
// authoritative: world setters convert into the parent's space, store the local result and mark
// the subtree stale. World getters call RefreshWorld when needed, which refills the cache from the
// topmost stale ancestor down.
Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

Transform* Transform::root() const { return &owner_->root()->transform; }

int Transform::childCount() const { return static_cast<int>(owner_->childCount()); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_->GetChild(index);
    return c ? &c->transform : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner_->FindChild(path);
    return found ? &found->transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

void Transform::MarkWorldStale() {
    if (worldStale_) return;
    worldStale_ = true;
    ++poseVersion_;
    for (auto& child : owner_->children()) child->transform.MarkWorldStale();
}

// The same sums as walking the chain each time, in the same order, so a cached
// pose is bit for bit the pose a fresh walk would give.
void Transform::RefreshWorld() const {
    if (!worldStale_) return;
    if (Transform* p = parent()) {
        // With the parent fresh, its cached fields can be read directly. This also keeps every
        // ancestor of a fresh transform fresh, as the marking shortcut requires.
        p->RefreshWorld();
        // Scale, then rotate, then move: local (1,0,0) under an unrotated parent at (10,0,0) with
        // scale 2 lands at (12,0,0).
        worldPosition_ = p->worldPosition_ + p->worldRotation_ * Vec3::Scale(p->worldScale_, localPosition_);
        worldRotation_ = (p->worldRotation_ * localRotation_).Normalized();
        // Scales multiply per axis and ignore the rotation between the two, so the result is
        // inexact for a rotated child of an unevenly scaled parent.
        worldScale_ = Vec3::Scale(p->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

void Transform::SetPosition(Vec3 worldPosition) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
    MarkWorldStale();
}

void Transform::SetRotation(Quat worldRotation) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = (p ? p->rotation().Inverse() * worldRotation : worldRotation).Normalized();
    MarkWorldStale();
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
    if (Transform* p = parent()) {
        localPosition_ = p->InverseTransformPoint(worldPosition);
        localRotation_ = (p->rotation().Inverse() * worldRotation).Normalized();
    } else {
        localPosition_ = worldPosition;
        localRotation_ = worldRotation.Normalized();
    }
    MarkWorldStale();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::TransformVector(Vec3 local) const {
    return rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 d = rotation().Inverse() * (world - position());
    // An axis scaled to zero cannot be inverted and yields 0 rather than infinity or NaN.
    auto safe = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
    return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length stays in world units.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat q = Quat::Euler(eulerDeg);
    // Multiplying on the left turns about world axes, on the right about the object's own axes.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::Rotate(Vec3 axis, float deg, bool worldSpace) {
    Quat q = Quat::AngleAxis(deg, axis);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float deg) {
    Quat q = Quat::AngleAxis(deg, axis);
    // Swings the offset from the pivot: half a turn about the y axis through the origin takes
    // (1,0,0) to (-1,0,0). The rotation below turns the object by the same amount.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 d = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (d.SqrMagnitude() > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

}  // namespace engine
