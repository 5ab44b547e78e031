// OnBack: hide the authored back object, quit on the back key.
#include "menus/on_back.h"

#include "platform/input/input_system.h"
#include "platform/runtime/scene.h"

void OnBack::OnEnable() {
    if (back) back->SetActive(false);
}

void OnBack::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}
