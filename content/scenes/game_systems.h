// The engine systems of the game, added in the order a frame needs them:
// input (gathers touches and keys) → UI (routes them to the widgets) →
// render (draws the scene, then the UI) → audio → physics → ad network →
// analytics service. The UI draws its images with the game's pictures, which
// the renderer makes and keeps (content/pictures). The main program and the
// tests that boot the whole game build the engine the same way.
#pragma once

#include "content/scenes/ad_services.h"
#include "platform/ads/ad_network.h"
#include "platform/analytics/analytics_service.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui_system.h"

namespace scenes {

struct GameSystems {
    engine::InputSystem* input = nullptr;
    engine::UISystem* ui = nullptr;
    engine::RenderSystem* render = nullptr;
    engine::AudioSystem* audio = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::ads::AdNetwork* ads = nullptr;
    engine::AnalyticsService* analytics = nullptr;
};

// The sound device is opened only with a window; headless runs mix silently.
GameSystems AddGameSystems(engine::Engine& engine, const engine::RenderOptions& render,
                           const AdServicesSettings& adServices);

}  // namespace scenes
