// DanceFx: the win celebration (one per gameplay scene). The rider and the
// display bike of the vehicle the player won with appear at the level's
// dancing point, the rider dancing, framed by the dance camera.
#pragma once

#include "platform/render/animator.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <memory>
#include <vector>

class DanceFx : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> players;  // rider figures, by vehicle index
    std::vector<engine::GameObject*> bikes;    // display bikes, by vehicle index
    int currentPlayer = 0;
    // The won level, as the celebration needs it: its dancing point.
    engine::GameObject* currentLevel = nullptr;
    std::shared_ptr<engine::AnimatorController> danceAnimator;  // the dance animation set
    engine::GameObject* humpty = nullptr;   // extra prop
    engine::GameObject* fxCamera = nullptr;  // frames the dance

    void SetData(int Player, engine::GameObject* levelDancingPoint);
    void ShowFx();
};
