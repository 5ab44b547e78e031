// The gameplay scene's own effects: the rain's streaks, the speed streaks on
// the chase camera, and the confetti of a win.
#pragma once

#include "platform/runtime/game_object.h"

namespace content {

// Fills the rain's emitter object (which the weather keeps above and behind
// the camera, turned with it) with falling streaks.
void AddRainFall(engine::GameObject& emitter);
// The streaks of speed that show while the chase camera's motion blur is on.
void AddSpeedBlur(engine::GameObject& camera);
// The confetti that bursts when the player wins a run.
void AddFinishConfetti();

}  // namespace content
