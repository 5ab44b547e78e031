// BackController: the back key loads "UIScene" immediately, not in the background.
#include "menus/back_controller.h"

#include "platform/input/input_system.h"
#include "platform/runtime/scene.h"

void BackController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::SceneManager::LoadScene("UIScene");
}
