// The procedural gradient sky, evaluated on the CPU exactly as the sky shader
// does on the GPU: used by the null backend's reports and by tests.
#pragma once

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/runtime/math.h"

namespace engine {

// Colour of a "Skybox/Gradient" sky seen along `direction` (the gradient
// only: the sun's disc that the GPU draws over it is left out).
Color SkyColor(const Material& sky, Vec3 direction);

}  // namespace engine
