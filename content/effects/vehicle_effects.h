// The player vehicle's effects: the nitro flames from its exhausts (under the
// template's flame slot, which the nitro look switches on while boosting),
// the dust of its landings and the sparks of its knocks.
#pragma once

#include "platform/runtime/game_object.h"

namespace content {

// `flames` is the vehicle's (initially switched off) nitro flame object.
void AddVehicleEffects(engine::GameObject& vehicle, engine::GameObject& flames);

}  // namespace content
