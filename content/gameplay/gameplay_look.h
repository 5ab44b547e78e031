// The look of a gameplay scene, made by code: three gradient skies with their
// sun or moon and, per environment index, the platform, container and
// mega-ramp textures that the level manager puts on the scene's shared track
// materials, and the world around the track (ground or sea, the distant
// hills or city, the clouds, the light and the fog). Each of the three
// gameplay scenes has its own palette, so the same levels read differently
// in the desert stadium, the endless coast and the sky city.
#pragma once

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/runtime/math.h"

#include <string>
#include <vector>

namespace gameplay {

// What lies below the track and what stands on the horizon.
enum class GroundKind { Sand, Sea, CloudDeck };
enum class HorizonKind { Mesas, Islands, City };

// The world of one environment index: below, around and above the track.
struct WorldLook {
    engine::Color ground, groundDark;    // the ground's (or sea's) two tones
    engine::Color horizon, horizonDark;  // the distant hills or towers, top and foot
    engine::Color cloud;
    float sunPitch = 50, sunYaw = 35;    // degrees, as the light's Euler angles
    engine::Color sunColor;              // the light's colour
    float sunIntensity = 1;
    bool moon = false;                   // a night sky: a pale moon instead of the sun
    engine::Color fog;                   // the sky's horizon colour, so distance melts into it
    float fogStart = 150, fogEnd = 1200; // metres from the camera
    engine::Color ambient;
};

struct SceneLook {
    std::vector<engine::MaterialPtr> skies;  // by environment index
    std::vector<engine::TexturePtr> platform, container, containerMega, platformChallenge;
    engine::MaterialPtr platformMaterial, platformMaterialNew, containerMaterial, containerMaterialMega,
        megaRampMaterial, markerMaterial, supportMaterial;
    engine::Color ambient;
    engine::Color fog;
    std::vector<WorldLook> worlds;  // by environment index, as the skies
    GroundKind groundKind = GroundKind::Sand;
    HorizonKind horizonKind = HorizonKind::Mesas;
    // How far below the lowest road the ground (or sea, or cloud deck) lies.
    float groundDepth = 35;
};

// The look of one of the three gameplay scenes, by scene name; an unknown
// name gets the first scene's look.
SceneLook MakeSceneLook(const std::string& sceneName);

// The asphalt of a road: a dark surface with a white line along each edge
// and a dashed centre line in `line`, `size` pixels square, one dash a tile.
engine::TexturePtr RoadTexture(int size, engine::Color asphalt, engine::Color line, uint32_t seed);

}  // namespace gameplay
