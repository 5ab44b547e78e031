// The game's own parts on the vehicle templates of a gameplay scene. Every
// vehicle, the player's and the opponents', gets the stay-upright watchdog and
// an anti-stuck fan on each wheel, and a bike its presentation (handlebar,
// wheel spin, wheelie). A player vehicle also gets the nitro kick and flames,
// the stunt controller (360° volumes and guided loop runs), the in-air assist,
// the stunt camera with its three placement points, brake lights and a
// skid-mark feed on every wheel. An opponent also gets the in-air assist (its
// body collider is already tagged "AICarCollider" by the prefab).
#pragma once

#include "platform/runtime/game_object.h"

namespace gameplay {

void EquipPlayerVehicle(engine::GameObject& car);
void EquipOpponentVehicle(engine::GameObject& car);

}  // namespace gameplay
