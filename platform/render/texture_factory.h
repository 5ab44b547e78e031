// Textures made by code, for content that has no picture files: checkers for
// track surfaces, gradients and value noise for terrain and containers.
// Their pixels are painted when first read, not when the texture is made.
#pragma once

#include "platform/render/texture.h"

#include <cstdint>

namespace engine::TextureFactory {

// size x size pixels, `cells` squares along each side.
TexturePtr Checker(int size, int cells, Color a, Color b);
// Vertical gradient: `bottom` on the first row, `top` on the last.
TexturePtr Gradient(int width, int height, Color bottom, Color top);
// Smooth noise between a and b; `scale` = noise cells across the texture.
// The same seed always gives the same picture.
TexturePtr Noise(int size, float scale, Color a, Color b, uint32_t seed = 1);
// One plain colour (the white texture untextured materials sample).
TexturePtr Solid(Color c, int size = 4);

}  // namespace engine::TextureFactory
