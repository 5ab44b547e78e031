// The splash scene: the studio's card while the game starts, and the objects
// that must exist from the first scene on and live for the whole run (the
// main-thread dispatcher, the device tier check, the analytics forwarders,
// the promotion catalogue and store, the advert overlay).
#pragma once

#include "content/scenes/game_scenes.h"
#include "platform/runtime/scene.h"

namespace scenes {

void BuildSplashScene(engine::Scene& scene, const GameScenesOptions& options);

}  // namespace scenes
