// Effect pictures: each one is drawn pixel by pixel once and then shared.
#include "content/effects/effect_art.h"

#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/runtime/math.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace content {

using engine::Color;
namespace Mathf = engine::Mathf;
using engine::MaterialPtr;
using engine::TexturePtr;

namespace {

// Paints the effect pictures in code and wraps each one in a material. The painters map pixel
// centres to the range -1 to 1, so distances run from the middle of the picture, and shape the
// alpha with Smooth, which eases from 0 at edge0 to 1 at edge1 and stays flat beyond them. Each
// public function keeps its material in a local static, so the material is made on the first call
// and shared afterwards. SpeedStreaks differs from the other pictures in handing its painter to
// the texture instead of setting pixels itself.
float Smooth(float edge0, float edge1, float x) {
    float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

TexturePtr SoftDot() {
    constexpr int kSize = 32;
    auto tex = std::make_shared<engine::Texture2D>(kSize, kSize, "SoftDot");
    // Clamping keeps filtering at one edge from mixing in pixels of the opposite edge.
    tex->wrapMode = engine::WrapMode::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The half pixel gives the centre of each pixel: the 32 columns run from -0.96875 to
            // 0.96875, evenly on both sides of the middle.
            float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Fully opaque out to radius 0.15 and clear from radius 1, so the corners of the
            // square stay empty.
            tex->SetPixel(x, y, {1, 1, 1, 1 - Smooth(0.15f, 1.0f, r)});
        }
    tex->Apply();
    return tex;
}

TexturePtr Shade() {
    constexpr int kSize = 32;
    auto tex = std::make_shared<engine::Texture2D>(kSize, kSize, "BlobShade");
    tex->wrapMode = engine::WrapMode::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Nearly black, with a wider solid core than SoftDot: the fade starts at 0.35 instead
            // of 0.15.
            tex->SetPixel(x, y, {0.02f, 0.02f, 0.03f, 1 - Smooth(0.35f, 1.0f, r)});
        }
    tex->Apply();
    return tex;
}

TexturePtr Streak() {
    constexpr int kAcross = 8, kAlong = 32;
    auto tex = std::make_shared<engine::Texture2D>(kAcross, kAlong, "Streak");
    tex->wrapMode = engine::WrapMode::Clamp;
    for (int y = 0; y < kAlong; ++y)
        for (int x = 0; x < kAcross; ++x) {
            float u = (float(x) + 0.5f) / kAcross * 2 - 1, v = (float(y) + 0.5f) / kAlong * 2 - 1;
            float across = 1 - Smooth(0.2f, 1.0f, std::fabs(u));
            float along = 1 - Smooth(0.5f, 1.0f, std::fabs(v));
            // Multiplying the two fades clears the picture towards both its sides and its ends.
            // The outermost columns lie at 0.875 across, where about 0.07 of the alpha is left.
            tex->SetPixel(x, y, {1, 1, 1, across * along});
        }
    tex->Apply();
    return tex;
}

// A four-pointed glint: a bright core with thin rays along the axes, the
// shape of light caught on a polished star.
TexturePtr Glint() {
    constexpr int kSize = 32;
    auto tex = std::make_shared<engine::Texture2D>(kSize, kSize, "Glint");
    tex->wrapMode = engine::WrapMode::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Absolute values fold the four quarters into one, so a single ray along each axis
            // shows as two opposite points.
            float dx = std::fabs((float(x) + 0.5f) / kSize * 2 - 1), dy = std::fabs((float(y) + 0.5f) / kSize * 2 - 1);
            float r = std::sqrt(dx * dx + dy * dy);
            float core = 1 - Smooth(0.0f, 0.35f, r);
            // Each ray thins towards its tip.
            float rayX = (1 - Smooth(0.0f, 0.09f * (1 - dx) + 0.01f, dy)) * (1 - Smooth(0.6f, 1.0f, dx));
            // The ray's half width shrinks from 0.10 at the middle to 0.01 at the tip, and is
            // 0.055 halfway. The added 0.01 keeps the two edges passed to Smooth apart as the ray
            // narrows.
            float rayY = (1 - Smooth(0.0f, 0.09f * (1 - dy) + 0.01f, dx)) * (1 - Smooth(0.6f, 1.0f, dy));
            // Core and rays overlap in the middle and add up to more than 1 there, hence the
            // clamp.
            tex->SetPixel(x, y, {1, 1, 1, Mathf::Clamp01(core + rayX + rayY)});
        }
    tex->Apply();
    return tex;
}

// A thin bright ring with a soft glow on both sides, clear inside.
TexturePtr Ring() {
    constexpr int kSize = 64;
    auto tex = std::make_shared<engine::Texture2D>(kSize, kSize, "Ring");
    tex->wrapMode = engine::WrapMode::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
            // Distance from the circle of radius 0.82, the same inside and outside. The glow ends
            // 0.16 away, at 0.98, so the picture's edges do not cut it off.
            float off = std::fabs(std::sqrt(dx * dx + dy * dy) - 0.82f);
            float band = 1 - Smooth(0.02f, 0.07f, off);
            float glow = 0.35f * (1 - Smooth(0.0f, 0.16f, off));
            tex->SetPixel(x, y, {1, 1, 1, Mathf::Clamp01(band + glow)});
        }
    tex->Apply();
    return tex;
}

// A paper strip: a crisp rectangle a third as wide as it is long, along the
// texture's v (drawn along a particle's motion), clear on either side.
TexturePtr Strip() {
    constexpr int kAcross = 16, kAlong = 16;
    auto tex = std::make_shared<engine::Texture2D>(kAcross, kAlong, "PaperStrip");
    tex->wrapMode = engine::WrapMode::Clamp;
    for (int y = 0; y < kAlong; ++y)
        for (int x = 0; x < kAcross; ++x) {
            float u = std::fabs((float(x) + 0.5f) / kAcross * 2 - 1), v = std::fabs((float(y) + 0.5f) / kAlong * 2 - 1);
            // The soft edges are half faded at about 0.33 across and 0.91 along, which gives the
            // strip its proportions.
            float inside = (1 - Smooth(0.28f, 0.38f, u)) * (1 - Smooth(0.85f, 0.97f, v));
            // A faint crease down the middle catches the light as it turns.
            float shade = 0.85f + 0.15f * Smooth(0.0f, 0.3f, u);
            tex->SetPixel(x, y, {shade, shade, shade, inside});
        }
    tex->Apply();
    return tex;
}

// A cheap hash of a whole number into [0, 1).
float Hash(uint32_t n) {
    // Unsigned arithmetic wraps by definition, so a given n yields the same value on every run.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // Keeps the low 24 bits, which a float holds exactly; the largest result is 16777215 /
    // 16777216, just under 1.
    return float(n & 0xffffffu) / 16777216.0f;
}

// Thin rays at scattered angles, each of its own width, brightness and start
// radius; a light veil at the rim. The largest of these pictures, and shown
// only while a vehicle boosts: painted when first drawn.
void PaintSpeedStreaks(engine::Texture2D& tex) {
    constexpr int kRays = 56;
    // Used for both axes, so the texture must be square.
    const int size = tex.width();
    struct Ray { float angle, halfWidth, start, bright; };
    Ray rays[kRays];
    // The offsets 500, 1000 and 1500 give each property its own hash inputs; they stay separate as
    // long as kRays is no more than 500.
    for (int i = 0; i < kRays; ++i)
        rays[i] = {Hash(uint32_t(i)) * 2 * Mathf::PI, (0.15f + 0.5f * Hash(uint32_t(i) + 500)) * Mathf::Deg2Rad,
                   0.35f + 0.3f * Hash(uint32_t(i) + 1000), 0.35f + 0.65f * Hash(uint32_t(i) + 1500)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (float(x) + 0.5f) / size * 2 - 1, dy = (float(y) + 0.5f) / size * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float angle = std::atan2(dy, dx);
            float a = Smooth(0.55f, 1.05f, r) * 0.18f;
            for (const Ray& ray : rays) {
                // Ray angles run from 0 to a full turn but atan2 gives minus half to plus half a
                // turn. The remainder takes the short way round: a ray at 350 degrees and a pixel
                // at -5 differ by 5, not 355.
                float off = std::fabs(std::remainder(angle - ray.angle, 2 * Mathf::PI));
                if (off >= ray.halfWidth) continue;
                float across = 1 - off / ray.halfWidth;
                // Squaring gathers the light along the ray's centre line, and the last factor
                // brings the ray in over 0.35 of radius from its own start.
                a += ray.bright * across * across * Smooth(ray.start, ray.start + 0.35f, r);
            }
            tex.SetPixel(x, y, {0.95f, 0.97f, 1.0f, Mathf::Clamp01(a)});
        }
}

TexturePtr SpeedStreaks() {
    constexpr int kSize = 256;
    // Painting tests 56 rays for each of 65536 pixels, about 3.7 million tests, which is the work
    // put off here.
    auto tex = std::make_shared<engine::Texture2D>(kSize, kSize, "SpeedStreaks", PaintSpeedStreaks);
    tex->wrapMode = engine::WrapMode::Clamp;
    tex->Apply();
    return tex;
}

MaterialPtr Particles(const char* name, TexturePtr tex) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Find("Particles/Standard Unlit"), name);
    m->mainTexture = std::move(tex);
    return m;
}

}  // namespace

// The static is initialised once, even if first calls overlap. Callers receive the same material,
// so a change made through one pointer shows wherever it is used.
MaterialPtr SoftParticleMaterial() {
    static const MaterialPtr m = Particles("SoftParticle", SoftDot());
    return m;
}

MaterialPtr StreakParticleMaterial() {
    static const MaterialPtr m = Particles("StreakParticle", Streak());
    return m;
}

MaterialPtr GlintParticleMaterial() {
    static const MaterialPtr m = Particles("GlintParticle", Glint());
    return m;
}

MaterialPtr RingParticleMaterial() {
    static const MaterialPtr m = Particles("RingParticle", Ring());
    return m;
}

MaterialPtr FlakeParticleMaterial() {
    static const MaterialPtr m = Particles("FlakeParticle", Strip());
    return m;
}

MaterialPtr SpeedStreaksMaterial() {
    // The lambda attaches the texture before the static is set, so no caller sees the material
    // half made. It does not go through Particles because it needs a different shader.
    static const MaterialPtr m = [] {
        auto s = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"), "SpeedStreaks");
        s->mainTexture = SpeedStreaks();
        return s;
    }();
    return m;
}

MaterialPtr BlobShadowMaterial() {
    static const MaterialPtr m = [] {
        auto s = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"), "BlobShadow");
        s->mainTexture = Shade();
        return s;
    }();
    return m;
}

}  // namespace content
