// The results screen of a run as widgets: the win and failure views with
// their texts, the button rows, the skip confirmation, the rate prompt, the
// mode-complete banner, the vehicle trial offer and gift popup, the star
// reveal and the advert curtain, all wired to GameOverMenuManager.
#pragma once

#include "platform/runtime/game_object.h"

#include <memory>

class GameOverMenuManager;
class StarsVfxController;
class TryVehicleController;
namespace engine {
class Button;
class Text;
}  // namespace engine

struct ResultsScreen {
    engine::GameObject* root = nullptr;  // hidden until the HUD shows it
    GameOverMenuManager* manager = nullptr;
    TryVehicleController* trial = nullptr;
    StarsVfxController* stars = nullptr;
    engine::Text* goldReward = nullptr;
    engine::Text* reasonToFail = nullptr;
    engine::Text* failPosition = nullptr;
    engine::Text* positionNum = nullptr;
    engine::Text* modeName = nullptr;
    engine::Button* winRetry = nullptr;
    engine::Button* nextLevel = nullptr;
    engine::Button* winMenu = nullptr;
    engine::Button* failRetry = nullptr;
    engine::Button* failMenu = nullptr;
    engine::Button* skip = nullptr;
    engine::Button* skipYes = nullptr;
    engine::Button* skipNo = nullptr;
    engine::Button* rateNow = nullptr;
    engine::Button* rateLater = nullptr;
    engine::Button* rateNever = nullptr;
    engine::Button* watchForTrial = nullptr;
    engine::Button* driveGift = nullptr;
};

// The screen (hidden) and the display stage beside it; `vehicles` display models for the trial offer and the gift, vehicles 2 to
// vehicles + 1 in both lists.
std::unique_ptr<engine::GameObject> BuildResultsScreen(ResultsScreen& out, int vehicles = 4);
