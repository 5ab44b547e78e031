// Scenery: the world around a gameplay scene's track. Below the track the
// ground (sand, the sea or a deck of cloud), on the horizon the mesas,
// islands or city towers, overhead the clouds, all of it following the
// camera that draws the run so it never runs out; and for each of the
// scene's skies the light (sun or moon, its height and colour), the ambient
// light and the fog that go with it.
//
// The scene's sky is chosen by the level set-up and may be replaced by the
// weather's rainy sky on the first frame; the scenery dresses for whichever
// sky is showing, checking after every frame's updates. A sky that is not
// one of the scene's own (the rain's) keeps the ground and horizon but is
// overcast: grey clouds, a weak light and the fog of that sky.
#pragma once

#include "content/gameplay/gameplay_look.h"
#include "platform/render/material.h"
#include "platform/runtime/behaviour.h"

#include <limits>
#include <vector>

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace scenery {

class Scenery : public engine::Behaviour {
public:
    // The scene's own skies and their worlds, by environment index.
    std::vector<engine::MaterialPtr> skies;
    std::vector<gameplay::WorldLook> worlds;
    gameplay::GroundKind groundKind = gameplay::GroundKind::Sand;
    float groundDepth = 35;  // below the lowest road

    engine::GameObject* ground = nullptr;
    engine::GameObject* horizon = nullptr;
    std::vector<engine::GameObject*> clouds;
    engine::MaterialPtr groundMaterial, horizonMaterial, cloudMaterial;
    std::vector<engine::TexturePtr> groundTextures, horizonTextures;  // by environment index

    // The environment index dressed for; -1 for an overcast sky of another
    // kind, -2 before the first dressing.
    int dressedFor() const { return dressedFor_; }
    // Height of the ground under the run's track (NaN until the track is built).
    float groundHeight() const { return groundY_; }

    void LateUpdate() override;
    // Dresses the world for environment index `index`, or overcast for -1.
    void Dress(int index);

private:
    void FindGroundHeight();
    void Follow(const engine::Camera& camera);

    const engine::Material* sky_ = nullptr;
    int dressedFor_ = -2;
    float groundY_ = std::numeric_limits<float>::quiet_NaN();
};

// Builds the scenery of a gameplay scene with `look` into the current scene.
Scenery* BuildScenery(const gameplay::SceneLook& look);

}  // namespace scenery
