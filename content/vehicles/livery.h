// A vehicle's paint job as one small texture (128 x 128), the atlas every
// part of its model samples, so a whole vehicle draws with one material:
//   left half      the body's livery: across = round the body, up = rear to front
//   next quarter   the cabin: windows in glass, roof and pillars in paint
//   last quarter   flat swatches: trim, chrome, tyre, rim, lamps, the rider's kit
#pragma once

#include "platform/render/texture.h"
#include "platform/runtime/math.h"

namespace content {

enum class LiveryPattern {
    TwinStripes,   // two racing stripes over the top, dark sills
    SideFlash,     // a centre stripe and a flash along each side
    TwoTone,       // a lighter lower half with a pinstripe, chequers on the bonnet
    TankBand,      // a band over the tank and a number disc on each side
    Flames,        // the front in the second colour, licking back in points
};

struct Livery {
    engine::Color paint;    // the main colour
    engine::Color second;   // stripes, flashes, the lower half
    engine::Color rim;      // the wheels' rims
    LiveryPattern pattern = LiveryPattern::TwinStripes;
    // The cabin's roof, as the share of the cabin's length from its rear
    // (the rear window below `roofFrom`, the windscreen above `roofTo`).
    float roofFrom = 0.3f, roofTo = 0.7f;
};

// The atlas's regions, in texture coordinates.
namespace atlas {
inline constexpr float kBodyU0 = 0.02f, kBodyU1 = 0.48f;
inline constexpr float kCabinU0 = 0.51f, kCabinU1 = 0.74f;
inline constexpr float kV0 = 0.01f, kV1 = 0.99f;

enum class Swatch {
    Paint, Second, Trim, Chrome, Tyre, Rim, Hub, HeadLight,
    TailLens, Seat, Suit, Visor, Glass, Grille, Engine, Glove,
};
// The middle of a swatch.
engine::Vec2 At(Swatch s);
}  // namespace atlas

// The atlas of a livery (a fresh texture; callers share it).
engine::TexturePtr PaintLivery(const Livery& livery);

}  // namespace content
