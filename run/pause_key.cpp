// Pause and resume from the back key.
#include "run/pause_key.h"

#include "core/m_constants.h"
#include "platform/input/input_system.h"
#include "run/pause_menu_manager.h"

void PauseKey::Update() {
    if (!pauseMenu || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    engine::GameObject* menu = pauseMenu->gameObject();
    // The menu is tested before isGameOver, so an open menu can be closed whatever that flag says.
    if (menu->activeInHierarchy()) {
        pauseMenu->Resume();
        return;
    }
    if (MConstants::isGameOver || !pauseButton || !pauseButton->activeInHierarchy()) return;
    // Activation runs the menu's OnEnable, which does the freezing and muting.
    menu->SetActive(true);
}
