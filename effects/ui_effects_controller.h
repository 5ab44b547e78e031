// The race HUD's pop-ups: a checkpoint badge when the player passes a
// checkpoint and a "wow" badge on a jump. Each plays its tween forward to show
// and backwards to hide (0.5 s and 1 s later, scaled time); a badge without a
// tween is simply switched on and off again.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/event.h"

namespace engine {
class Image;
}

class UIEffectsController : public engine::Behaviour {
public:
    engine::Image* checkPointImage = nullptr;
    engine::Image* wowImage = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ShowCheckPointImage();
    void HideCheckPoint();
    void ShowJumpImage();
    void HideJumpImage();

private:
    void FollowJumpEvent();

    engine::Event* jumpEvent_ = nullptr;  // the stunt camera's, while subscribed
};
