// LayerCullingScript: the view distances of the scenery layers.
#include "run/ambience/layer_culling_script.h"

#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"

#include <array>

namespace {
// Scenery layers and how far they are seen, in metres; 0 = the far plane.
constexpr int kFarScenery = 14, kMidScenery = 16, kNearScenery = 21;
constexpr float kFarDistance = 120, kMidDistance = 80, kNearDistance = 60;
}  // namespace

void LayerCullingScript::Start() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    std::array<float, 32> distances{};
    distances[kFarScenery] = kFarDistance;
    distances[kMidScenery] = kMidDistance;
    distances[kNearScenery] = kNearDistance;
    camera->layerCullDistances = distances;
}
