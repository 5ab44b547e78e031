// Splash: hands over to the menu scene after the studio logo's 3 s.
#include "menus/boot/splash.h"

#include "platform/runtime/scene.h"

void Splash::Start() { Invoke(&Splash::LoadScene, 3.0f); }

void Splash::LoadScene() { engine::SceneManager::LoadSceneAsync("UIScene"); }
