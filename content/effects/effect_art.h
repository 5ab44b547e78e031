// The pictures and materials of the particle effects and the speed streaks,
// made by code: small textures, shared by every scene that uses them.
#pragma once

#include "platform/render/material.h"

namespace content {

// A round blob, opaque in the middle and fading to nothing at its rim
// (dust, flames, sparks).
engine::MaterialPtr SoftParticleMaterial();
// A thin streak with soft sides and fading ends (rain).
engine::MaterialPtr StreakParticleMaterial();
// A four-pointed glint (the sparkles of a star taken).
engine::MaterialPtr GlintParticleMaterial();
// A thin ring, clear inside (the ring that spreads from a star taken).
engine::MaterialPtr RingParticleMaterial();
// Paper strips in their own colours (confetti), drawn along their motion.
engine::MaterialPtr FlakeParticleMaterial();
// Streaks of speed rushing out from the middle of the picture, clear in the
// middle and densest at the edges, for a see-through quad in front of the lens.
engine::MaterialPtr SpeedStreaksMaterial();
// A soft dark oval, densest under the middle, for the patch of shade under a
// vehicle where the sun casts no shadows.
engine::MaterialPtr BlobShadowMaterial();

}  // namespace content
