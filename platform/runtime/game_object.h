// GameObject: a node of the scene tree with a name, tag, layer, active flag,
// transform, children and components.
//
// An object is built detached (by a prefab builder or by hand), then attached
// to a scene with Instantiate or Scene::Add; its behaviours get Awake/OnEnable
// when it becomes active in the hierarchy of a scene, so builders can set the
// authored fields first. Objects created directly in a scene are attached at once.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

namespace detail {
// One address per component class: AddComponent stamps it on the component,
// so testing for a final class is one comparison (a type_info comparison
// falls back to comparing the names, a strcmp per component looked at).
template <class T>
inline constexpr char kComponentTypeKey = 0;
}  // namespace detail

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31
    Transform transform{this};

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor, and attached to a scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    GameObject* root();
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // Takes ownership of a detached object tree and makes it a child of this one.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    GameObject* CreateChild(std::string childName);
    // Moves this object under another parent (null = scene root).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Finds a descendant by name, or by a path such as "Body/Wheel_FL".
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "components derive from engine::Behaviour");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Behaviour* b = raw;
        b->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        b->hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        b->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        b->typeKey_ = &detail::kComponentTypeKey<T>;
        AttachComponent(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (c->destroyRequested()) continue;
            if (auto* t = As<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    // The component as a T, or null. A final class has no subclass to find,
    // so its own type is the whole test: far cheaper than a dynamic_cast, and
    // the UI asks for canvases, groups and rectangles up the tree of every
    // widget several times a frame.
    template <class T>
    static T* As(Behaviour* component) {
        if constexpr (std::is_final_v<T>)
            return component->typeKey_ == &detail::kComponentTypeKey<T> ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }
    // This object first, then its descendants depth-first; inactive ones are
    // skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class Engine;
    friend class Scene;

    void AttachComponent(std::unique_ptr<Behaviour> component);
    static void AssignScene(GameObject& object, Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& c : children_) c->CollectInChildren(out, includeInactive);
    }

    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
};

// A prefab is a builder that makes a fresh, detached object tree.
using Prefab = std::function<std::unique_ptr<GameObject>()>;

}  // namespace engine
