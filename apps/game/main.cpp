// The game's entry point. Until the game's scenes are in, it runs the engine's
// headless demo: a splash scene that hands over to a menu scene after 3 s,
// with objects driven by Update, delayed calls and routines, stepped at 60 fps.
#include "platform/runtime/runtime.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace engine;

namespace {

struct Splash : Behaviour {
    void Start() override { Invoke(&Splash::LoadScene, 3.0f); }
    void LoadScene() { SceneManager::LoadSceneAsync("UIScene"); }
};

struct Spinner : Behaviour {
    float degreesPerSecond = 90;
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime, 0}); }
};

struct Announcer : Behaviour {
    Routine Run() {
        std::printf("[%6.2f s] menu scene is up\n", Time::time);
        co_await WaitSeconds(1.0f);
        std::printf("[%6.2f s] slow motion at 0.4 for 1 s of real time\n", Time::time);
        Time::timeScale = 0.4f;
        co_await WaitRealSeconds(1.0f);
        Time::timeScale = 1.0f;
        std::printf("[%6.2f s] back to normal speed\n", Time::time);
        co_await WaitSeconds(1.0f);
        Application::Quit();
    }
    void Start() override { StartCoroutine(Run()); }
};

}  // namespace

int main(int argc, char** argv) {
    float seconds = 10.0f;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::stof(argv[++i]);

    Engine engine;
    SceneManager::RegisterScene("Splash", [](Scene& s) { s.CreateObject("Splash")->AddComponent<Splash>(); });
    SceneManager::RegisterScene("UIScene", [](Scene& s) {
        for (int i = 0; i < 100; ++i) s.CreateObject("Spinner " + std::to_string(i))->AddComponent<Spinner>();
        s.CreateObject("Announcer")->AddComponent<Announcer>();
    });
    SceneManager::LoadScene("Splash");
    std::printf("headless engine demo: splash, then the menu scene after 3 s\n");
    int frames = 0;
    while (!engine.quitRequested() && frames < int(seconds * 60)) {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    std::printf("[%6.2f s] done after %d frames (%.2f s of real time) in scene \"%s\"\n", Time::time, frames,
                Time::realtimeSinceStartup, SceneManager::GetActiveScene().name().c_str());
    return 0;
}
