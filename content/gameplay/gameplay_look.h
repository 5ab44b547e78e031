// The look of a gameplay scene, made by code: three gradient skies and, per
// environment index, the platform, container and mega-ramp textures that the
// level manager puts on the scene's shared track materials. Each of the three
// gameplay scenes has its own palette, so the same levels read differently in
// the desert stadium, the endless coast and the sky city.
#pragma once

#include "platform/render/material.h"
#include "platform/render/texture.h"

#include <string>
#include <vector>

namespace gameplay {

struct SceneLook {
    std::vector<engine::MaterialPtr> skies;  // by environment index
    std::vector<engine::TexturePtr> platform, container, containerMega, platformChallenge;
    engine::MaterialPtr platformMaterial, platformMaterialNew, containerMaterial, containerMaterialMega,
        megaRampMaterial, markerMaterial;
    engine::Color ambient;
    engine::Color fog;
};

// The look of one of the three gameplay scenes, by scene name; an unknown
// name gets the first scene's look.
SceneLook MakeSceneLook(const std::string& sceneName);

}  // namespace gameplay
