// Test scenes' menu: quit on back, load the two test tracks.
#include "menus/boot/menu_manager.h"

#include "platform/input/input_system.h"
#include "platform/runtime/scene.h"

void MenuManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

void MenuManager::playCarScene() { engine::SceneManager::LoadScene("Race_Track_01"); }

void MenuManager::playBikeScene() { engine::SceneManager::LoadScene("Race_Track_02-2"); }
