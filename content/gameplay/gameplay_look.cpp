// Palettes of the three gameplay scenes and the textures made from them.
#include "content/gameplay/gameplay_look.h"

#include "core/m_constants.h"
#include "platform/render/texture_factory.h"

#include <algorithm>
#include <cmath>

namespace gameplay {

namespace {

using engine::Color;

// One environment of a scene: its sky, the colours its track is painted in
// and the world around it.
struct EnvironmentPalette {
    Color skyTop, skyHorizon, skyBottom;
    Color road, roadLine, rail, railDark, mega;
    WorldLook world;
};

struct ScenePalette {
    EnvironmentPalette environments[3];
    GroundKind ground;
    HorizonKind horizon;
    float groundDepth;
};

// World colours: ground, ground dark, horizon top, horizon foot, cloud; sun
// pitch, yaw, colour, intensity, moon; fog start, end; ambient. The fog takes
// the sky's horizon colour (filled in below).
WorldLook World(Color ground, Color groundDark, Color horizon, Color horizonDark, Color cloud, float pitch,
                float yaw, Color sun, float intensity, bool moon, float fogStart, float fogEnd, Color ambient) {
    WorldLook w;
    w.ground = ground;
    w.groundDark = groundDark;
    w.horizon = horizon;
    w.horizonDark = horizonDark;
    w.cloud = cloud;
    w.sunPitch = pitch;
    w.sunYaw = yaw;
    w.sunColor = sun;
    w.sunIntensity = intensity;
    w.moon = moon;
    w.fogStart = fogStart;
    w.fogEnd = fogEnd;
    w.ambient = ambient;
    return w;
}

// Desert stadium in the afternoon, at dusk and under a storm: sand far
// below the raised tracks and red mesas on the horizon.
const ScenePalette kMegaRamp = {
    {{{0.20f, 0.45f, 0.85f, 1}, {0.95f, 0.82f, 0.60f, 1}, {0.55f, 0.42f, 0.30f, 1},
      {0.30f, 0.30f, 0.32f, 1}, {0.95f, 0.85f, 0.20f, 1}, {0.90f, 0.45f, 0.10f, 1}, {0.45f, 0.20f, 0.05f, 1},
      {0.85f, 0.30f, 0.15f, 1},
      World({0.86f, 0.70f, 0.48f, 1}, {0.74f, 0.56f, 0.36f, 1}, {0.80f, 0.50f, 0.34f, 1}, {0.55f, 0.30f, 0.20f, 1},
            {1.00f, 0.98f, 0.95f, 1}, 50, 35, {1.00f, 0.95f, 0.85f, 1}, 1.15f, false, 180, 1300,
            {0.42f, 0.38f, 0.34f, 1})},
     {{0.18f, 0.10f, 0.35f, 1}, {0.98f, 0.50f, 0.25f, 1}, {0.30f, 0.18f, 0.15f, 1},
      {0.25f, 0.22f, 0.25f, 1}, {1.00f, 0.60f, 0.20f, 1}, {0.75f, 0.25f, 0.35f, 1}, {0.35f, 0.10f, 0.20f, 1},
      {0.95f, 0.55f, 0.10f, 1},
      World({0.70f, 0.45f, 0.32f, 1}, {0.52f, 0.32f, 0.24f, 1}, {0.52f, 0.24f, 0.26f, 1}, {0.30f, 0.12f, 0.18f, 1},
            {1.00f, 0.66f, 0.48f, 1}, 14, 200, {1.00f, 0.62f, 0.38f, 1}, 1.0f, false, 150, 1200,
            {0.50f, 0.38f, 0.42f, 1})},
     {{0.22f, 0.24f, 0.30f, 1}, {0.55f, 0.58f, 0.60f, 1}, {0.25f, 0.25f, 0.25f, 1},
      {0.20f, 0.21f, 0.23f, 1}, {0.85f, 0.85f, 0.85f, 1}, {0.40f, 0.55f, 0.70f, 1}, {0.15f, 0.22f, 0.30f, 1},
      {0.60f, 0.62f, 0.68f, 1},
      World({0.58f, 0.52f, 0.44f, 1}, {0.44f, 0.40f, 0.35f, 1}, {0.46f, 0.42f, 0.42f, 1}, {0.30f, 0.28f, 0.30f, 1},
            {0.62f, 0.64f, 0.68f, 1}, 42, 60, {0.78f, 0.82f, 0.88f, 1}, 0.75f, false, 100, 900,
            {0.40f, 0.42f, 0.46f, 1})}},
    GroundKind::Sand, HorizonKind::Mesas, 35};

// Endless coast: the sea under the tracks and green islands round it, at
// bright noon, in a green evening and on a cold night under the moon.
const ScenePalette kEndless = {
    {{{0.05f, 0.40f, 0.80f, 1}, {0.70f, 0.90f, 0.98f, 1}, {0.10f, 0.45f, 0.55f, 1},
      {0.35f, 0.36f, 0.38f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.10f, 0.65f, 0.85f, 1}, {0.05f, 0.30f, 0.45f, 1},
      {0.20f, 0.75f, 0.60f, 1},
      World({0.10f, 0.46f, 0.68f, 1}, {0.04f, 0.30f, 0.52f, 1}, {0.36f, 0.60f, 0.34f, 1}, {0.20f, 0.38f, 0.24f, 1},
            {1.00f, 1.00f, 1.00f, 1}, 58, 20, {1.00f, 0.98f, 0.92f, 1}, 1.2f, false, 200, 1300,
            {0.38f, 0.43f, 0.48f, 1})},
     {{0.10f, 0.30f, 0.25f, 1}, {0.75f, 0.90f, 0.55f, 1}, {0.15f, 0.30f, 0.15f, 1},
      {0.28f, 0.30f, 0.27f, 1}, {0.90f, 0.95f, 0.40f, 1}, {0.30f, 0.70f, 0.25f, 1}, {0.10f, 0.30f, 0.10f, 1},
      {0.55f, 0.80f, 0.20f, 1},
      World({0.16f, 0.42f, 0.40f, 1}, {0.08f, 0.28f, 0.27f, 1}, {0.36f, 0.52f, 0.22f, 1}, {0.18f, 0.30f, 0.12f, 1},
            {1.00f, 0.94f, 0.72f, 1}, 18, 160, {1.00f, 0.85f, 0.55f, 1}, 1.0f, false, 160, 1200,
            {0.36f, 0.40f, 0.34f, 1})},
     {{0.02f, 0.03f, 0.10f, 1}, {0.15f, 0.20f, 0.40f, 1}, {0.03f, 0.05f, 0.10f, 1},
      {0.16f, 0.17f, 0.22f, 1}, {0.40f, 0.80f, 1.00f, 1}, {0.25f, 0.30f, 0.80f, 1}, {0.08f, 0.10f, 0.30f, 1},
      {0.30f, 0.50f, 0.95f, 1},
      World({0.04f, 0.08f, 0.20f, 1}, {0.02f, 0.04f, 0.10f, 1}, {0.08f, 0.11f, 0.22f, 1}, {0.04f, 0.05f, 0.12f, 1},
            {0.24f, 0.28f, 0.42f, 1}, 22, 165, {0.60f, 0.70f, 1.00f, 1}, 0.6f, true, 120, 1000,
            {0.24f, 0.27f, 0.40f, 1})}},
    GroundKind::Sea, HorizonKind::Islands, 38};

// Sky city: above a deck of cloud, towers all round, in daylight, a pink
// sunrise and a violet twilight.
const ScenePalette kSkyStunts = {
    {{{0.25f, 0.50f, 0.95f, 1}, {0.92f, 0.95f, 1.00f, 1}, {0.85f, 0.88f, 0.95f, 1},
      {0.55f, 0.58f, 0.65f, 1}, {0.20f, 0.80f, 1.00f, 1}, {0.95f, 0.95f, 0.98f, 1}, {0.55f, 0.60f, 0.75f, 1},
      {0.40f, 0.70f, 1.00f, 1},
      World({0.97f, 0.98f, 1.00f, 1}, {0.80f, 0.84f, 0.92f, 1}, {0.58f, 0.65f, 0.80f, 1}, {0.38f, 0.44f, 0.60f, 1},
            {1.00f, 1.00f, 1.00f, 1}, 48, 30, {1.00f, 0.97f, 0.90f, 1}, 1.15f, false, 200, 1300,
            {0.46f, 0.47f, 0.56f, 1})},
     {{0.55f, 0.35f, 0.75f, 1}, {1.00f, 0.75f, 0.80f, 1}, {0.95f, 0.85f, 0.90f, 1},
      {0.50f, 0.45f, 0.55f, 1}, {1.00f, 0.45f, 0.70f, 1}, {0.95f, 0.70f, 0.85f, 1}, {0.55f, 0.35f, 0.55f, 1},
      {1.00f, 0.55f, 0.75f, 1},
      World({1.00f, 0.86f, 0.90f, 1}, {0.86f, 0.66f, 0.76f, 1}, {0.58f, 0.42f, 0.62f, 1}, {0.36f, 0.24f, 0.44f, 1},
            {1.00f, 0.84f, 0.88f, 1}, 16, 120, {1.00f, 0.78f, 0.72f, 1}, 1.0f, false, 180, 1250,
            {0.46f, 0.40f, 0.50f, 1})},
     {{0.15f, 0.05f, 0.30f, 1}, {0.50f, 0.35f, 0.75f, 1}, {0.35f, 0.30f, 0.55f, 1},
      {0.30f, 0.28f, 0.40f, 1}, {0.85f, 0.55f, 1.00f, 1}, {0.55f, 0.40f, 0.85f, 1}, {0.25f, 0.15f, 0.45f, 1},
      {0.70f, 0.45f, 1.00f, 1},
      World({0.46f, 0.38f, 0.66f, 1}, {0.30f, 0.24f, 0.48f, 1}, {0.24f, 0.16f, 0.40f, 1}, {0.12f, 0.08f, 0.24f, 1},
            {0.56f, 0.46f, 0.76f, 1}, 24, 195, {0.72f, 0.62f, 1.00f, 1}, 0.65f, true, 150, 1150,
            {0.36f, 0.30f, 0.50f, 1})}},
    GroundKind::CloudDeck, HorizonKind::City, 70};

const ScenePalette& PaletteOf(const std::string& sceneName) {
    if (sceneName == MConstants::Env_2) return kEndless;
    if (sceneName == MConstants::Env_3) return kSkyStunts;
    return kMegaRamp;
}

engine::MaterialPtr Shared(const std::string& name, Color colour = Color::white()) {
    auto m = std::make_shared<engine::Material>(nullptr, name);
    m->color = colour;
    return m;
}

float Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xffff) / float(0xffff);
}

// Asphalt with white edge lines and a dashed centre line.
void PaintRoad(engine::Texture2D& t, Color asphalt, Color line, uint32_t seed) {
    const int size = t.width();
    const Color white{0.92f, 0.92f, 0.90f, 1};
    const int edge0 = size * 3 / 100, edgeWidth = std::max(2, size / 40);
    const int centreWidth = std::max(2, size / 48);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Fine grain of the asphalt, two pixels a grain so the mip levels keep it.
            const float grain = Hash(x / 2, y / 2, seed) * 0.10f - 0.05f;
            Color c{asphalt.r + grain, asphalt.g + grain, asphalt.b + grain, 1};
            const bool edge = (x >= edge0 && x < edge0 + edgeWidth) || (x < size - edge0 && x >= size - edge0 - edgeWidth);
            const bool centre = std::abs(x - size / 2) < centreWidth && y < size / 2;  // a dash, then a gap
            if (edge) c = white;
            else if (centre) c = line;
            t.SetPixel(x, y, c);
        }
    }
}

// Kerb stripes along both edges: red and white blocks, half a tile each.
engine::TexturePtr KerbRoadTexture(int size, Color asphalt, Color kerb, uint32_t seed) {
    return std::make_shared<engine::Texture2D>(size, size, "Road", [asphalt, kerb, seed](engine::Texture2D& t) {
        PaintRoad(t, asphalt, asphalt, seed);
        const int size = t.width();
        const int band = std::max(2, size / 14);
        for (int y = 0; y < size; ++y) {
            const bool red = (y * 4 / size) % 2 == 0;
            for (int x = 0; x < size; ++x)
                if (x < band || x >= size - band) t.SetPixel(x, y, red ? kerb : Color{0.95f, 0.95f, 0.95f, 1});
        }
    });
}

}  // namespace

// The scene's textures are painted when first drawn: a run with no screen
// never paints them.
engine::TexturePtr RoadTexture(int size, Color asphalt, Color line, uint32_t seed) {
    return std::make_shared<engine::Texture2D>(size, size, "Road", [asphalt, line, seed](engine::Texture2D& t) {
        PaintRoad(t, asphalt, line, seed);
    });
}

SceneLook MakeSceneLook(const std::string& sceneName) {
    const ScenePalette& palette = PaletteOf(sceneName);
    SceneLook look;
    uint32_t seed = 11;
    for (const EnvironmentPalette& e : palette.environments) {
        auto sky = engine::Material::GradientSky(e.skyTop, e.skyHorizon, e.skyBottom, 1.5f, sceneName + " sky");
        // The sun's (or moon's) disc, drawn where the scene's light comes from.
        sky->SetColor("_SunColor", e.world.moon ? Color{0.92f, 0.94f, 1.0f, 1}
                                                : Color::Lerp(e.world.sunColor, Color::white(), 0.5f));
        sky->SetFloat("_SunSize", e.world.moon ? 0.0032f : 0.0024f);
        look.skies.push_back(sky);
        // Road: asphalt with white edge lines and a dashed centre line, one dash every 8 m.
        look.platform.push_back(RoadTexture(128, e.road, e.roadLine, seed));
        look.platformChallenge.push_back(KerbRoadTexture(128, e.road, e.rail, seed + 100));
        look.container.push_back(engine::TextureFactory::Noise(64, 6, e.rail, e.railDark, seed++));
        look.containerMega.push_back(engine::TextureFactory::Noise(64, 3, e.mega, e.railDark, seed++));
        WorldLook w = e.world;
        w.fog = e.skyHorizon;
        look.worlds.push_back(w);
    }
    look.platformMaterial = Shared("Platform");
    look.platformMaterialNew = Shared("PlatformNew");
    look.containerMaterial = Shared("Container");
    look.containerMaterialMega = Shared("ContainerMega");
    look.megaRampMaterial = Shared("MegaRamp");
    look.megaRampMaterial->mainTextureScale = {1, 0.5f};
    look.markerMaterial = Shared("Marker", {1.0f, 0.85f, 0.15f, 1});
    // Concrete of the pillars under raised track.
    look.supportMaterial = Shared("Support", {0.62f, 0.60f, 0.58f, 1});
    look.supportMaterial->mainTexture = engine::TextureFactory::Noise(64, 8, {0.95f, 0.95f, 0.93f, 1},
                                                                      {0.75f, 0.74f, 0.72f, 1}, 77);
    look.ambient = palette.environments[0].world.ambient;
    look.fog = palette.environments[0].skyHorizon;
    look.groundKind = palette.ground;
    look.horizonKind = palette.horizon;
    look.groundDepth = palette.groundDepth;
    return look;
}

}  // namespace gameplay
