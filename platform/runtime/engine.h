// The engine: owns the scenes, the behaviours' callback lists, the scheduler
// and the platform systems (physics, rendering, input, audio), and runs frames.
// Game code reaches it through the facades (Time, SceneManager, Instantiate,
// Destroy, Find...) which talk to the current engine.
#pragma once

#include <cstdint>

#include "platform/runtime/scene.h"
#include "platform/runtime/scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A platform system plugged into the frame (see engine.cpp for when each hook runs).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                 // poll input, window events
    virtual void PhysicsStep(float stepSeconds) {}  // simulate one fixed step
    virtual void AfterPhysicsStep() {}           // hand out trigger/collision events
    virtual void Render() {}                     // draw the frame
    virtual void EndFrame() {}                   // after destroys and scene changes
    virtual void OnSceneUnloaded() {}            // the old scene's objects are gone
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // Changes whenever anything a scene search sees changes: a behaviour is
    // added, enabled, disabled or destroyed, an object is attached, reparented,
    // (de)activated in the hierarchy or moved to the objects that survive loads,
    // or an engine comes or goes. A search remembered with its version (see
    // RememberedFind) stays right until the version moves on.
    static std::uint64_t StructureVersion();
    // Changes with the shape of the scenes only: an object or behaviour is
    // attached, added, reparented, asked to be destroyed or moved to the
    // objects that survive loads (not when something is enabled, disabled or
    // (de)activated), or an engine comes or goes.
    static std::uint64_t TreeVersion();
    // Both versions move on (reparenting).
    static void BumpStructureVersion();

    // Systems run in the order they were added and are deleted after every object.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        systemLookups_.clear();  // a type that had no system may have one now
        return raw;
    }
    // Input, rendering and the UI ask for their system many times a frame, so
    // each system type's answer is remembered (systems are only ever added).
    template <class T>
    T* GetSystem() const {
        const std::size_t key = SystemKey<T>();
        if (key < systemLookups_.size() && systemLookups_[key].known)
            return static_cast<T*>(systemLookups_[key].system);
        T* found = nullptr;
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        if (clearingSystems_) return found;  // the answer may be freed in a moment
        if (key >= systemLookups_.size()) systemLookups_.resize(key + 1);
        systemLookups_[key] = {found, true};
        return found;
    }

    // One frame of `realSeconds` of real time.
    void Frame(float realSeconds);
    // The headless loop: n frames of the given length.
    void RunFrames(int n, float frameSeconds = 1.0f / 60.0f);
    // Runs frames until done() holds (checked after each frame) or maxFrames pass.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, float frameSeconds = 1.0f / 60.0f);
    // Runs frames for `seconds` of real time.
    void RunSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    Scheduler& scheduler() { return scheduler_; }
    int frameCount() const { return frameCount_; }
    bool quitRequested() const { return quitRequested_; }
    // Number of frames a background load lets the old scene run.
    int asyncLoadFrames = 3;

    // Lifecycle entry points used by objects and the facades.
    void OnAttached(GameObject& object);
    void OnComponentAdded(Behaviour& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Behaviour& component);
    void RequestDestroy(Object* target);
    void RequestScene(const std::string& name, bool async, std::shared_ptr<AsyncOperation> op);
    void RequestQuit() { quitRequested_ = true; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    void MoveToPersistent(GameObject& object);
    void RegisterScene(const std::string& name, SceneBuilder builder) { registry_[name] = std::move(builder); }
    bool IsRegistered(const std::string& name) const { return registry_.count(name) != 0; }

    // Calls fn for every object of the active and the persistent scene.
    void ForEachObject(const std::function<void(GameObject&)>& fn);
    // The same walk, parents before children, until fn returns true; returns
    // whether it did. fn must not change the scenes.
    template <class Fn>
    bool FindObject(Fn&& fn) {
        for (auto& r : activeScene_->roots_)
            if (FindIn(*r, fn)) return true;
        for (auto& r : persistentScene_->roots_)
            if (FindIn(*r, fn)) return true;
        return false;
    }

private:
    // A small number per system type asked for, in the order first asked.
    static std::size_t NextSystemKey();
    template <class T>
    static std::size_t SystemKey() {
        static const std::size_t key = NextSystemKey();
        return key;
    }
    struct SystemLookup {
        EngineSystem* system = nullptr;  // stored as the T* it was found as
        bool known = false;
    };

    struct CallbackList {
        std::vector<Behaviour*> items;
        size_t holes = 0;
        void Add(Behaviour* b, int& slot);
        void Remove(int& slot);
        void Compact(int Behaviour::*slot);
    };

    template <class Fn>
    static bool FindIn(GameObject& o, Fn& fn) {
        if (fn(o)) return true;
        for (auto& c : o.children_)
            if (FindIn(*c, fn)) return true;
        return false;
    }
    void SetHierarchyActive(GameObject& object, bool active);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void Register(Behaviour& b);
    void RegisterTree(GameObject& object);
    void Unregister(Behaviour& b);
    void RunStarts();
    void RunFixedStep();
    void RunDestroys();
    void DestroyTree(GameObject& object);
    void DestroyComponent(Behaviour& b);
    void SwitchScene(const std::string& name);
    void DestroyAllIn(Scene& scene);
    void ProcessSceneRequest();

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    mutable std::vector<SystemLookup> systemLookups_;
    Scheduler scheduler_;
    CallbackList updates_, fixedUpdates_, lateUpdates_;
    std::vector<Behaviour*> startPending_;
    std::vector<Object*> destroyQueue_;
    std::unordered_map<std::string, SceneBuilder> registry_;

    struct PendingScene {
        std::string name;
        bool async = false;
        int framesLeft = 0;
        std::shared_ptr<AsyncOperation> op;
    };
    std::unique_ptr<PendingScene> pendingScene_;

    double time_ = 0, realTime_ = 0, fixedAccumulator_ = 0;
    int frameCount_ = 0;
    bool quitRequested_ = false;
    int targetFrameRate_ = 0;  // see Application::targetFrameRate
    bool shuttingDown_ = false;
    bool clearingSystems_ = false;
    Engine* previous_ = nullptr;
};

// ---- Object facades -----------------------------------------------------

// Attaches a detached tree to the active scene (or under parent) and returns it.
GameObject* Instantiate(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
// Builds a fresh copy of a prefab and attaches it.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
// Creates an empty active object in the active scene.
GameObject* CreateGameObject(std::string name);
// Deferred to the end of the frame; destroying twice is harmless.
void Destroy(GameObject* object);
void Destroy(Behaviour* component);
// Destroys after `seconds` of scaled time.
void Destroy(GameObject* object, float seconds);
void DontDestroyOnLoad(GameObject* object);

// Active objects only, unless includeInactive; looks in the active scene and in
// the objects that survive loads.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Engine::Current().FindObject([&](GameObject& o) {
        if ((!includeInactive && !o.activeInHierarchy()) || o.destroyRequested()) return false;
        found = o.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if ((!includeInactive && !o.activeInHierarchy()) || o.destroyRequested()) return;
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
}
// FindObjectOfType remembered until the scene's structure changes (see
// Engine::StructureVersion): for behaviours that look up the same object
// every frame and would otherwise walk the whole scene each time.
template <class T>
class RememberedFind {
public:
    explicit RememberedFind(bool includeInactive = false) : includeInactive_(includeInactive) {}
    T* Get() {
        if (version_ != Engine::StructureVersion()) {
            found_ = FindObjectOfType<T>(includeInactive_);
            version_ = Engine::StructureVersion();
        }
        return found_.get();
    }

private:
    Weak<T> found_;
    std::uint64_t version_ = ~std::uint64_t{0};
    bool includeInactive_;
};

GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
// An active object by name.
GameObject* FindByName(const std::string& name);

}  // namespace engine
