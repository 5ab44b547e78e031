// Building the game's engine systems.
#include "content/scenes/game_systems.h"

#include "content/pictures/game_pictures.h"

namespace scenes {

// Creates the engine's systems and returns plain pointers to them, while the engine takes over the
// objects. The order matters: drawing the UI and installing the pictures need both the UI and the
// renderer, and the audio device is picked by asking the renderer whether it is headless.
GameSystems AddGameSystems(engine::Engine& engine, const engine::RenderOptions& render,
                           const AdServicesSettings& adServices) {
    GameSystems s;
    s.input = engine.AddSystem(std::make_unique<engine::InputSystem>());
    s.ui = engine.AddSystem(std::make_unique<engine::UISystem>());
    s.render = engine.AddSystem(std::make_unique<engine::RenderSystem>(render));
    engine::UISystem* ui = s.ui;
    // Captures the pointer by value because `s` is a local that ends with this function, while the
    // overlay is called later.
    s.render->AddOverlay([ui] { ui->Draw(); });
    pictures::InstallPictures(*s.render, *s.ui);
    const auto device = s.render->headless() ? engine::AudioSystem::Device::Null : engine::AudioSystem::Device::Sdl;
    s.audio = engine.AddSystem(std::make_unique<engine::AudioSystem>(device));
    s.physics = engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    s.ads = engine.AddSystem(engine::ads::AdNetwork::FromSettingsText(adServices.networkSettingsText));
    s.analytics = engine.AddSystem(std::make_unique<engine::AnalyticsService>());
    return s;
}

}  // namespace scenes
