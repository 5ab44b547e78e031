// The win celebration's rider, made by code: a small figure in a racing suit
// of the vehicle's paint and a helmet, with legs, arms that pivot at the
// shoulders and a visor, which dances (RiderDance) while it is shown.
#pragma once

#include "platform/render/color.h"
#include "platform/runtime/game_object.h"

namespace content {

// Builds the figure under `rider`, standing on its origin, facing +z.
void AddRiderFigure(engine::GameObject& rider, engine::Color paint);

}  // namespace content
