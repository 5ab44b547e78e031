// The 3D stage behind the menus: a lit showroom with a turntable, the camera
// that looks at it, and a model of each vehicle for the garage to show.
#pragma once

#include "platform/runtime/game_object.h"

#include <vector>

namespace scenes {

// Dresses the menu scene's stage: floor, turntable, backdrop, sun, sky and
// the main camera, and under each of `models` (vehicle n is entry n - 1) a
// showroom model of that vehicle's design: its paint, body, wheels.
void BuildShowroom(engine::GameObject& stage, const std::vector<engine::GameObject*>& models);

}  // namespace scenes
