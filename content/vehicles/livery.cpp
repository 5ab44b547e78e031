// Painting a livery atlas pixel by pixel: each pattern is a small function of
// where a pixel lies round the body (t) and along it (s).
#include "content/vehicles/livery.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using engine::Color;

constexpr int kSize = 128;
constexpr int kSwatch = 16;        // swatch cells, in pixels
constexpr int kSwatchX0 = 96;      // the swatch columns start here
constexpr int kBodyWidth = 64, kCabinX0 = 64, kCabinWidth = 32;

const Color kTrim{0.07f, 0.07f, 0.08f, 1};
const Color kChrome{0.78f, 0.80f, 0.84f, 1};
const Color kTyre{0.06f, 0.06f, 0.065f, 1};
const Color kHub{0.05f, 0.05f, 0.06f, 1};
const Color kHeadLight{1.0f, 0.97f, 0.85f, 1};
const Color kTailLens{0.45f, 0.03f, 0.03f, 1};
const Color kSeat{0.10f, 0.09f, 0.09f, 1};
const Color kSuit{0.13f, 0.13f, 0.17f, 1};
const Color kVisor{0.08f, 0.10f, 0.16f, 1};
const Color kGlass{0.10f, 0.12f, 0.16f, 1};
const Color kGlassSheen{0.38f, 0.42f, 0.48f, 1};
const Color kGrille{0.03f, 0.03f, 0.035f, 1};
const Color kEngine{0.30f, 0.31f, 0.33f, 1};
const Color kWhite{0.95f, 0.95f, 0.93f, 1};

float Wrap(float t) { return std::fabs(t - 0.5f); }  // 0 along the top, 0.25 on the sides

// The body's colour at t round it (0 bottom, 0.25 right, 0.5 top) and s
// along it (0 the rear, 1 the nose).
Color BodyAt(const Livery& l, float t, float s) {
    const float top = Wrap(t);  // 0 over the top, 0.5 underneath
    switch (l.pattern) {
        case LiveryPattern::TwinStripes:
            if (top > 0.37f) return kTrim;  // the sills
            if ((top > 0.018f && top < 0.05f)) return l.second;
            return l.paint;
        case LiveryPattern::SideFlash: {
            if (top < 0.022f) return kTrim;
            if (top < 0.032f) return l.second;
            // The flash narrows from the nose back along each side.
            const float side = std::fabs(top - 0.25f), width = 0.015f + 0.05f * s;
            if (side < width && s > 0.15f) return l.second;
            return l.paint;
        }
        case LiveryPattern::TwoTone:
            if (top > 0.3f) return l.second;
            if (top > 0.28f) return kWhite;
            if (s > 0.8f && top < 0.1f) {
                const int cx = int(std::floor(t * 48)), cy = int(std::floor(s * 40));
                return (cx + cy) % 2 ? kTrim : kWhite;
            }
            return l.paint;
        case LiveryPattern::TankBand: {
            if (top < 0.05f) return l.second;
            // A white number disc on each flank with a dark "1" in it.
            const float side = std::fabs(top - 0.25f);
            const float dx = side * 4, dy = (s - 0.5f) * 1.6f;
            if (dx * dx + dy * dy < 0.09f) return (dx < 0.05f && std::fabs(dy) < 0.2f) ? kTrim : kWhite;
            return l.paint;
        }
        case LiveryPattern::Flames: {
            // Points licking back from the nose, their tips at different lengths.
            const float edge = 0.55f + 0.15f * std::fabs(std::sin(t * 2 * 3.14159f * 6));
            if (s > edge) return s > edge + 0.06f ? l.second : Color{1.0f, 0.85f, 0.2f, 1};
            return l.paint;
        }
    }
    return l.paint;
}

// The cabin: glass all round but for the roof and its pillars.
Color CabinAt(const Livery& l, float t, float s) {
    const float top = Wrap(t);
    if (top > 0.36f) return kTrim;  // inside the body, never seen
    const bool roof = top < 0.13f && s > l.roofFrom && s < l.roofTo;
    const bool pillar = (top > 0.12f && top < 0.16f) || std::fabs(s - (l.roofFrom + l.roofTo) * 0.5f) < 0.035f;
    if (roof || pillar) return l.pattern == LiveryPattern::TwoTone ? kWhite : l.paint;
    // A sheen across the upper glass where the sky reflects.
    return Color::Lerp(kGlass, kGlassSheen, std::clamp(0.3f - top, 0.0f, 0.3f) * 2.0f);
}

Color SwatchColour(const Livery& l, atlas::Swatch s) {
    using atlas::Swatch;
    switch (s) {
        case Swatch::Paint: return l.paint;
        case Swatch::Second: return l.second;
        case Swatch::Trim: return kTrim;
        case Swatch::Chrome: return kChrome;
        case Swatch::Tyre: return kTyre;
        case Swatch::Rim: return l.rim;
        case Swatch::Hub: return kHub;
        case Swatch::HeadLight: return kHeadLight;
        case Swatch::TailLens: return kTailLens;
        case Swatch::Seat: return kSeat;
        case Swatch::Suit: return kSuit;
        case Swatch::Visor: return kVisor;
        case Swatch::Glass: return kGlass;
        case Swatch::Grille: return kGrille;
        case Swatch::Engine: return kEngine;
        case Swatch::Glove: return l.second;
    }
    return l.paint;
}

}  // namespace

namespace atlas {
engine::Vec2 At(Swatch s) {
    const int i = int(s), column = i % 2, row = i / 2;
    return {float(kSwatchX0 + column * kSwatch + kSwatch / 2) / kSize, float(row * kSwatch + kSwatch / 2) / kSize};
}
}  // namespace atlas

// Painted when first drawn: a run with no screen never paints it.
engine::TexturePtr PaintLivery(const Livery& livery) {
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, "Livery", [l = livery](engine::Texture2D& t) {
        for (int y = 0; y < kSize; ++y) {
            const float v = (float(y) + 0.5f) / kSize;
            const float s = std::clamp((v - atlas::kV0) / (atlas::kV1 - atlas::kV0), 0.0f, 1.0f);
            for (int x = 0; x < kSize; ++x) {
                const float u = (float(x) + 0.5f) / kSize;
                Color c;
                if (x < kBodyWidth)
                    c = BodyAt(l, std::clamp((u - atlas::kBodyU0) / (atlas::kBodyU1 - atlas::kBodyU0), 0.0f, 1.0f), s);
                else if (x < kCabinX0 + kCabinWidth)
                    c = CabinAt(l, std::clamp((u - atlas::kCabinU0) / (atlas::kCabinU1 - atlas::kCabinU0), 0.0f, 1.0f),
                                s);
                else
                    c = SwatchColour(l, atlas::Swatch((x - kSwatchX0) / kSwatch + 2 * (y / kSwatch)));
                t.SetPixel(x, y, c);
            }
        }
    });
    texture->Apply();
    return texture;
}

}  // namespace content
