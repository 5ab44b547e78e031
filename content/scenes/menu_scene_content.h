// "UIScene": the menu navigator with its screens and popups, given the
// game's progress store and ad services templates and the promotion
// pictures, dressed in the game's colours, in front of the lit showroom.
#pragma once

#include "content/scenes/game_scenes.h"
#include "platform/runtime/scene.h"

namespace scenes {

void BuildMenuScene(engine::Scene& scene, const GameScenesOptions& options);

}  // namespace scenes
