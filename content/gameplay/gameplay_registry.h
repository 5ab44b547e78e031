// Puts the three gameplay scenes into the game's scene registry, through the
// hook the splash and menu scenes leave for them; the main program calls it
// before it registers the game's scenes.
#pragma once

#include "content/gameplay/gameplay_scene.h"

namespace gameplay {

void AddGameplayScenesToGame(const GameplayOptions& options = {});

}  // namespace gameplay
