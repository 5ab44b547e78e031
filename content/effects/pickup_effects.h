// The burst shown where a pick-up was taken, made by code: for a star, a
// ring that spreads and fades and a spray of glints, both in the star's own
// colour, over about 0.8 s of game time.
#pragma once

#include "platform/render/color.h"
#include "platform/runtime/game_object.h"

namespace content {

// Fills the star's (switched off) effect object, which the star switches on
// when it is taken.
void AddStarPickEffect(engine::GameObject& effect, engine::Color starColour);

}  // namespace content
