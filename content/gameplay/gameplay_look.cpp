// Palettes of the three gameplay scenes and the textures made from them.
#include "content/gameplay/gameplay_look.h"

#include "core/m_constants.h"
#include "platform/render/texture_factory.h"

namespace gameplay {

namespace {

using engine::Color;

// One environment of a scene: its sky, and the colours its track is painted in.
struct EnvironmentPalette {
    Color skyTop, skyHorizon, skyBottom;
    Color road, roadLine, rail, railDark, mega;
};

struct ScenePalette {
    EnvironmentPalette environments[3];
    Color ambient, fog;
};

// Desert stadium in the afternoon, at dusk and under a storm.
const ScenePalette kMegaRamp = {
    {{{0.20f, 0.45f, 0.85f, 1}, {0.95f, 0.82f, 0.60f, 1}, {0.55f, 0.42f, 0.30f, 1},
      {0.30f, 0.30f, 0.32f, 1}, {0.95f, 0.85f, 0.20f, 1}, {0.90f, 0.45f, 0.10f, 1}, {0.45f, 0.20f, 0.05f, 1},
      {0.85f, 0.30f, 0.15f, 1}},
     {{0.18f, 0.10f, 0.35f, 1}, {0.98f, 0.50f, 0.25f, 1}, {0.30f, 0.18f, 0.15f, 1},
      {0.25f, 0.22f, 0.25f, 1}, {1.00f, 0.60f, 0.20f, 1}, {0.75f, 0.25f, 0.35f, 1}, {0.35f, 0.10f, 0.20f, 1},
      {0.95f, 0.55f, 0.10f, 1}},
     {{0.22f, 0.24f, 0.30f, 1}, {0.55f, 0.58f, 0.60f, 1}, {0.25f, 0.25f, 0.25f, 1},
      {0.20f, 0.21f, 0.23f, 1}, {0.85f, 0.85f, 0.85f, 1}, {0.40f, 0.55f, 0.70f, 1}, {0.15f, 0.22f, 0.30f, 1},
      {0.60f, 0.62f, 0.68f, 1}}},
    {0.40f, 0.36f, 0.32f, 1},
    {0.85f, 0.75f, 0.60f, 1}};

// Endless coast: bright noon, green evening, cold night.
const ScenePalette kEndless = {
    {{{0.05f, 0.40f, 0.80f, 1}, {0.70f, 0.90f, 0.98f, 1}, {0.10f, 0.45f, 0.55f, 1},
      {0.35f, 0.36f, 0.38f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.10f, 0.65f, 0.85f, 1}, {0.05f, 0.30f, 0.45f, 1},
      {0.20f, 0.75f, 0.60f, 1}},
     {{0.10f, 0.30f, 0.25f, 1}, {0.75f, 0.90f, 0.55f, 1}, {0.15f, 0.30f, 0.15f, 1},
      {0.28f, 0.30f, 0.27f, 1}, {0.90f, 0.95f, 0.40f, 1}, {0.30f, 0.70f, 0.25f, 1}, {0.10f, 0.30f, 0.10f, 1},
      {0.55f, 0.80f, 0.20f, 1}},
     {{0.02f, 0.03f, 0.10f, 1}, {0.15f, 0.20f, 0.40f, 1}, {0.03f, 0.05f, 0.10f, 1},
      {0.16f, 0.17f, 0.22f, 1}, {0.40f, 0.80f, 1.00f, 1}, {0.25f, 0.30f, 0.80f, 1}, {0.08f, 0.10f, 0.30f, 1},
      {0.30f, 0.50f, 0.95f, 1}}},
    {0.35f, 0.40f, 0.45f, 1},
    {0.70f, 0.85f, 0.95f, 1}};

// Sky city: above the clouds, in a pink sunrise and a violet twilight.
const ScenePalette kSkyStunts = {
    {{{0.25f, 0.50f, 0.95f, 1}, {0.92f, 0.95f, 1.00f, 1}, {0.85f, 0.88f, 0.95f, 1},
      {0.55f, 0.58f, 0.65f, 1}, {0.20f, 0.80f, 1.00f, 1}, {0.95f, 0.95f, 0.98f, 1}, {0.55f, 0.60f, 0.75f, 1},
      {0.40f, 0.70f, 1.00f, 1}},
     {{0.55f, 0.35f, 0.75f, 1}, {1.00f, 0.75f, 0.80f, 1}, {0.95f, 0.85f, 0.90f, 1},
      {0.50f, 0.45f, 0.55f, 1}, {1.00f, 0.45f, 0.70f, 1}, {0.95f, 0.70f, 0.85f, 1}, {0.55f, 0.35f, 0.55f, 1},
      {1.00f, 0.55f, 0.75f, 1}},
     {{0.15f, 0.05f, 0.30f, 1}, {0.50f, 0.35f, 0.75f, 1}, {0.35f, 0.30f, 0.55f, 1},
      {0.30f, 0.28f, 0.40f, 1}, {0.85f, 0.55f, 1.00f, 1}, {0.55f, 0.40f, 0.85f, 1}, {0.25f, 0.15f, 0.45f, 1},
      {0.70f, 0.45f, 1.00f, 1}}},
    {0.45f, 0.45f, 0.55f, 1},
    {0.90f, 0.90f, 1.00f, 1}};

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

}  // namespace

SceneLook MakeSceneLook(const std::string& sceneName) {
    const ScenePalette& palette = PaletteOf(sceneName);
    SceneLook look;
    uint32_t seed = 11;
    for (const EnvironmentPalette& e : palette.environments) {
        look.skies.push_back(
            engine::Material::GradientSky(e.skyTop, e.skyHorizon, e.skyBottom, 1.5f, sceneName + " sky"));
        // Road: asphalt squares with a painted edge colour every other cell.
        look.platform.push_back(engine::TextureFactory::Checker(64, 8, e.road, Color::Lerp(e.road, e.roadLine, 0.15f)));
        look.platformChallenge.push_back(engine::TextureFactory::Checker(64, 4, e.road, e.roadLine));
        look.container.push_back(engine::TextureFactory::Noise(64, 6, e.rail, e.railDark, seed++));
        look.containerMega.push_back(engine::TextureFactory::Noise(64, 3, e.mega, e.railDark, seed++));
    }
    look.platformMaterial = Shared("Platform");
    look.platformMaterial->mainTextureScale = {1, 8};
    look.platformMaterialNew = Shared("PlatformNew");
    look.containerMaterial = Shared("Container");
    look.containerMaterialMega = Shared("ContainerMega");
    look.megaRampMaterial = Shared("MegaRamp");
    look.megaRampMaterial->mainTextureScale = {1, 12};
    look.markerMaterial = Shared("Marker", {1.0f, 0.85f, 0.15f, 1});
    look.ambient = palette.ambient;
    look.fog = palette.fog;
    return look;
}

}  // namespace gameplay
