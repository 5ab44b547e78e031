// The start sequence's widgets: the four countdown pictures, the flash image,
// the mission briefing with its start button, wired to ReadyToGO.
#pragma once

#include "platform/runtime/game_object.h"

#include <memory>
#include <vector>

class ReadyToGO;
namespace engine {
class Button;
class Text;
}  // namespace engine

struct CountdownScreen {
    engine::GameObject* root = nullptr;
    ReadyToGO* ready = nullptr;
    std::vector<engine::GameObject*> pictures;  // "3", "2", "1", "GO!"
    engine::GameObject* flash = nullptr;
    engine::GameObject* missionInfo = nullptr;
    engine::Text* missionText = nullptr;
    engine::Button* startButton = nullptr;
};

std::unique_ptr<engine::GameObject> BuildCountdownScreen(CountdownScreen& out);
