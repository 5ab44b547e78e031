// GameObject: tree structure, activation and components.
#include "platform/runtime/game_object.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"

#include <algorithm>

namespace engine {
// Builds and rewires the object tree: each parent owns its children and components through
// unique_ptr, while parent_ and scene_ are plain back pointers. A tree without a scene changes
// silently; once scene_ is set, adding children or components, switching the active flag and
// reparenting also notify the current Engine. Links and scene pointers are updated before those
// notifications.
GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (scene_) Engine::Current().OnActiveChanged(*this);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (!child) return nullptr;
    GameObject* raw = child.get();
    raw->parent_ = this;
    // The subtree now hangs under a different transform, so world values worked out earlier no
    // longer hold.
    raw->transform.MarkWorldStale();
    children_.push_back(std::move(child));
    if (scene_) {
        // The whole subtree gets its scene before the engine hears of it.
        AssignScene(*raw, scene_);
        Engine::Current().OnAttached(*raw);
    }
    return raw;
}

GameObject* GameObject::CreateChild(std::string childName) {
    return AddChild(std::make_unique<GameObject>(std::move(childName)));
}

void GameObject::AssignScene(GameObject& o, Scene* scene) {
    o.scene_ = scene;
    for (auto& c : o.children_) AssignScene(*c, scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walks up from the new parent; meeting this object means a cycle, in which the object would
    // own itself and root() would never end.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("Cannot make \"" + name + "\" a child of its own descendant.");
            return;
        }
    // World values must be read while the old parent is still linked.
    Vec3 pos = transform.position();
    Quat rot = transform.rotation();
    Vec3 scale = transform.lossyScale();

    // Take ownership out of the current holder.
    std::unique_ptr<GameObject> self;
    // Moves the pointer out before erasing its slot, so the erase doesn't delete this object;
    // siblings keep their order.
    auto takeFrom = [&](std::vector<std::unique_ptr<GameObject>>& v) {
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
        if (it == v.end()) return false;
        self = std::move(*it);
        v.erase(it);
        return true;
    };
    Scene* oldScene = scene_;
    if (parent_) {
        takeFrom(parent_->children_);
    } else if (scene_) {
        takeFrom(scene_->roots_);
    } else {
        Log::Error("SetParent on a detached root \"" + name + "\"; attach it with Instantiate first.");
        return;
    }
    parent_ = newParent;
    transform.MarkWorldStale();
    Engine::BumpStructureVersion();
    Scene* targetScene = newParent ? newParent->scene_ : oldScene;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        targetScene->roots_.push_back(std::move(self));
    if (targetScene != oldScene) AssignScene(*this, targetScene);

    if (worldPositionStays) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
        Vec3 ps = newParent ? newParent->transform.lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 gives 3 locally; under a zero scale it
        // stays 6, avoiding a division by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // Comes last because activity depends on the new ancestors.
    if (scene_) Engine::Current().OnActiveChanged(*this);
}

// Matches one path part per pass against direct children, the first of equal names winning:
// "Body/Wheel_FL" steps to Body, then Wheel_FL. An empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

void GameObject::AttachComponent(std::unique_ptr<Behaviour> component) {
    Behaviour* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // AddComponent has already set the callback flags and type key, so the engine can read them
    // here.
    if (scene_) Engine::Current().OnComponentAdded(*raw);
}

}  // namespace engine
