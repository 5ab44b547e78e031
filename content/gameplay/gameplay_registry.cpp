// The gameplay scenes' registrar for the game's scene registry.
#include "content/gameplay/gameplay_registry.h"

#include "content/scenes/game_scenes.h"

namespace gameplay {

void AddGameplayScenesToGame(const GameplayOptions& options) {
    scenes::AddGameplaySceneRegistrar([options](const scenes::GameScenesOptions&) { RegisterGameplayScenes(options); });
}

}  // namespace gameplay
