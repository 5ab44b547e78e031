// Scenes: a named set of root objects, built by a registered builder, and the
// scene manager that loads them by name (at once or in the background).
#pragma once

#include "platform/runtime/game_object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }

    // Creates an empty, active root object in this scene.
    GameObject* CreateObject(std::string name);
    // Attaches a detached object tree as a root of this scene.
    GameObject* Add(std::unique_ptr<GameObject> object);
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// Progress of a background load; isDone once the new scene has replaced the old.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool failed = false;  // the name was not registered
};

struct SceneManager {
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    // The current scene is replaced at the end of this frame.
    static void LoadScene(const std::string& name);
    // The current scene keeps running for a few frames, then is replaced.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();
    // Called after each scene load, once the new scene's objects had their Awake.
    static inline std::function<void(Scene&)> sceneLoaded;
};

struct Application {
    static void Quit();
    static bool isQuitRequested();
    // Frames a second a window is held to (0: as fast as it draws). Each scene
    // sets its own pace: menus need fewer frames than a run, and on a phone
    // every frame drawn is battery. Headless runs ignore it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
