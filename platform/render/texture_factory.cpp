// Procedural textures: checker, gradient, value noise, solid colour.
#include "platform/render/texture_factory.h"

#include <algorithm>
#include <cmath>

namespace engine::TextureFactory {
namespace {

// Hash of a lattice point to [0, 1], so noise needs no shared random state.
float Lattice(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps, so negative coordinates and overflowing products still give a
    // defined, repeatable hash.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends reachable.
    return float(h & 0xffffff) / float(0xffffff);
}

// Keeps 0 and 1 in place with zero slope there, so neighbouring noise cells join without a crease;
// 0.25 becomes 0.15625.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

// Every picture here is painted when first read (see Texture2D::Painter).

TexturePtr Checker(int size, int cells, Color a, Color b) {
    return std::make_shared<Texture2D>(size, size, "Checker", [size, cells, a, b](Texture2D& t) {
        // Both guards prevent a division by zero: for `cells` below 1, and for more cells than
        // pixels. Division rounds down, so 10 pixels with 4 cells give 2-pixel squares, five to a
        // side.
        int cell = std::max(1, size / std::max(cells, 1));
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    });
}

TexturePtr Gradient(int width, int height, Color bottom, Color top) {
    return std::make_shared<Texture2D>(width, height, "Gradient", [bottom, top](Texture2D& t) {
        for (int y = 0; y < t.height(); ++y) {
            // Dividing by height - 1 puts k = 1 exactly on the last row; a single row stays
            // `bottom`.
            float k = t.height() > 1 ? float(y) / float(t.height() - 1) : 0;
            Color c = Color::Lerp(bottom, top, k);
            for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, c);
        }
    });
}

TexturePtr Noise(int size, float scale, Color a, Color b, uint32_t seed) {
    return std::make_shared<Texture2D>(size, size, "Noise", [scale, a, b, seed](Texture2D& t) {
        // The wrap needs a whole number of cells, so a scale of 4.4 becomes 4.
        int period = std::max(1, int(std::round(scale)));
        for (int y = 0; y < t.height(); ++y) {
            for (int x = 0; x < t.width(); ++x) {
                float fx = float(x) / float(t.width()) * float(period);
                float fy = float(y) / float(t.height()) * float(period);
                int ix = int(std::floor(fx)), iy = int(std::floor(fy));
                float tx = Smooth(fx - float(ix)), ty = Smooth(fy - float(iy));
                // Lattice wraps at the period so the texture tiles without seams.
                auto at = [&](int i, int j) { return Lattice(i % period, j % period, seed); };
                // Blends along x on the cell's two y edges, then along y between them.
                float v0 = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
                float v1 = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
                t.SetPixel(x, y, Color::Lerp(a, b, v0 + (v1 - v0) * ty));
            }
        }
    });
}

TexturePtr Solid(Color c, int size) {
    return std::make_shared<Texture2D>(size, size, "Solid", [c](Texture2D& t) {
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, c);
    });
}

}  // namespace engine::TextureFactory
