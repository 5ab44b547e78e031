// The revive offer as widgets (decline and accept, wired to
// ReviveMenuManager) and the revive countdown panel with its label.
#pragma once

#include "platform/runtime/game_object.h"

#include <memory>

class ResetAdScript;
class ReviveMenuManager;
namespace engine {
class Button;
class Text;
}  // namespace engine

struct ReviveScreen {
    engine::GameObject* root = nullptr;  // hidden until a lost run offers it
    ReviveMenuManager* manager = nullptr;
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;
    engine::GameObject* countdown = nullptr;  // the countdown panel, inside the offer
    ResetAdScript* countdownScript = nullptr;
    engine::Text* countdownText = nullptr;
};

std::unique_ptr<engine::GameObject> BuildReviveScreen(ReviveScreen& out);
