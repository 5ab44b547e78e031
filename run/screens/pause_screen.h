// The pause menu as widgets: resume, restart and quit, wired to PauseMenuManager.
#pragma once

#include "platform/runtime/game_object.h"

#include <memory>

class PauseMenuManager;
namespace engine {
class Button;
}

struct PauseScreen {
    engine::GameObject* root = nullptr;  // hidden until the pause button shows it
    PauseMenuManager* manager = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* retry = nullptr;
    engine::Button* menu = nullptr;
};

std::unique_ptr<engine::GameObject> BuildPauseScreen(PauseScreen& out);
