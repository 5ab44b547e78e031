// Scene roots, the scene manager facade and the object facades.
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) { return Add(std::make_unique<GameObject>(std::move(name))); }

// Takes ownership and makes the object a root of this scene; null is passed back as null.
GameObject* Scene::Add(std::unique_ptr<GameObject> object) {
    if (!object) return nullptr;
    // Taken before the move below, which leaves object empty.
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    GameObject::AssignScene(*raw, this);
    roots_.push_back(std::move(object));
    // Comes last, so the engine is told only once the object has its scene and is stored among the
    // roots.
    Engine::Current().OnAttached(*raw);
    return raw;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    Engine::Current().RegisterScene(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return Engine::Current().IsRegistered(name); }

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestScene(name, false, nullptr); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    // The same operation object goes to the engine and to the caller, with its name set before the
    // request is made.
    Engine::Current().RequestScene(name, true, op);
    return op;
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

void Application::Quit() { Engine::Current().RequestQuit(); }
bool Application::isQuitRequested() { return Engine::Current().quitRequested(); }
// Both frame rate functions tolerate a missing engine: reading gives 0 and setting does nothing.
// Negative rates are raised to 0.
int Application::targetFrameRate() { return Engine::HasCurrent() ? Engine::Current().targetFrameRate() : 0; }
void Application::SetTargetFrameRate(int framesPerSecond) {
    if (Engine::HasCurrent()) Engine::Current().SetTargetFrameRate(std::max(0, framesPerSecond));
}

// Ownership passes to the parent if there is one, otherwise to the active scene as a new root.
GameObject* Instantiate(std::unique_ptr<GameObject> object, GameObject* parent) {
    if (!object) return nullptr;
    if (parent) return parent->AddChild(std::move(object));
    return Engine::Current().activeScene().Add(std::move(object));
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab) {
        Log::Error("Instantiate of an empty prefab.");
        return nullptr;
    }
    // A prefab may build nothing; the overload above then returns null.
    return Instantiate(prefab(), parent);
}

// position and rotation are in world space, whether or not a parent is given. The pose is set
// before attaching, so whatever attaching triggers already finds the object in place.
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    if (!prefab) {
        Log::Error("Instantiate of an empty prefab.");
        return nullptr;
    }
    std::unique_ptr<GameObject> obj = prefab();
    if (!obj) return nullptr;
    if (parent) {
        // Converted to the parent's space, because parent * local must give the requested world
        // pose. With the parent and the requested rotation both at 90 degrees about y, the local
        // rotation is identity.
        obj->transform.SetLocalPosition(parent->transform.InverseTransformPoint(position));
        obj->transform.SetLocalRotation(parent->transform.rotation().Inverse() * rotation);
    } else {
        obj->transform.SetLocalPosition(position);
        obj->transform.SetLocalRotation(rotation);
    }
    return Instantiate(std::move(obj), parent);
}

GameObject* CreateGameObject(std::string name) { return Engine::Current().activeScene().CreateObject(std::move(name)); }

void Destroy(GameObject* object) {
    // An object that belongs to no scene is ignored.
    if (object && object->scene()) Engine::Current().RequestDestroy(object);
}

void Destroy(Behaviour* component) {
    if (component) Engine::Current().RequestDestroy(component);
}

void Destroy(GameObject* object, float seconds) {
    if (!object) return;
    // The object may be gone before the delay ends, and a raw pointer would then dangle. The weak
    // handle reads as null in that case and the callback does nothing.
    Weak<GameObject> target(object);
    Engine::Current().scheduler().Invoke(nullptr, {}, [target] {
        if (GameObject* o = target.get()) Destroy(o);
    }, seconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Current().MoveToPersistent(*object);
}

GameObject* FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    Engine::Current().FindObject([&](GameObject& o) {
        // An object marked for destruction still exists until the end of the frame, so it is
        // filtered out explicitly, as are inactive ones.
        if (o.activeInHierarchy() && !o.destroyRequested() && o.tag == tag) found = &o;
        return found != nullptr;
    });
    return found;
}

// Applies the same filter as FindWithTag() but collects each match; the result is empty if there
// is none. The pointers do not own their objects, so code that keeps them across frames should
// hold Weak handles.
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyRequested() && o.tag == tag) out.push_back(&o);
    });
    return out;
}

// Needs an exact, case-sensitive match and returns null if there is none. Names need not be
// unique, and a single object is returned even if several share one.
GameObject* FindByName(const std::string& name) {
    GameObject* found = nullptr;
    Engine::Current().FindObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyRequested() && o.name == name) found = &o;
        return found != nullptr;
    });
    return found;
}

}  // namespace engine
