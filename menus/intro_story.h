// The intro sequence: its start control sends the bike off on its own and,
// 2 s (scaled) later, plays the vertical slide back to uncover the game.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/transform.h"
#include "platform/tween/tween_animation.h"

class IntroStory : public engine::Behaviour {
public:
    engine::Transform* bike = nullptr;
    engine::TweenAnimation* verticalAnimation = nullptr;  // authored tween

    void StartGame();

private:
    engine::Routine PlayVerticalBackwards();
};
