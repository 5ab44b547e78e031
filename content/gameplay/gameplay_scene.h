// The three gameplay scenes, "MegaRampLevels_New", "EndlessMode" and
// "Sky_Stunts_Levels": each holds the level objects of every ladder and the
// free-drive level, switched off, whose tracks are built the first time they
// are switched on; the level manager with the scene's skies and track
// materials; the course controller; the race HUD with its start sequence,
// results screen, revive offer, pause menu and loading panel; the on-screen
// driving controls with the desktop keys and the nitro gauge on "NOS"; the
// player vehicle manager with the five vehicles (carrying the stunt parts of
// vehicle_kit.h and the checkpoint arrow) and the win dance; the skid-mark
// builder; the chase camera with its motion blur, and the sun; the weather
// roll on levels that have weather.
#pragma once

#include "run/screens/hud_screen.h"
#include "platform/runtime/scene.h"

#include <string>

class DriveButtons;
class LevelsManager;
class PlayerVehicleManager;
namespace content {
class Autopilot;
}
namespace engine {
class ChaseCamera;
}

namespace gameplay {

// The scene's handles, for tools and tests.
struct GameplayScene {
    std::string name;
    LevelsManager* levels = nullptr;
    HudScreen hud;
    DriveButtons* driveButtons = nullptr;
    PlayerVehicleManager* vehicles = nullptr;
    engine::ChaseCamera* chase = nullptr;
    engine::GameObject* resetButton = nullptr;
    content::Autopilot* autopilot = nullptr;  // only when asked for
};

struct GameplayOptions {
    // The autopilot drives the player's vehicle through the driving buttons
    // (headless plays and tests).
    bool autopilot = false;
    // Filled with the handles every time a gameplay scene is built.
    GameplayScene* out = nullptr;
};

// Builds the named gameplay scene into `scene` (the scene being loaded).
void BuildGameplayScene(engine::Scene& scene, const std::string& name, const GameplayOptions& options);

// Registers the three gameplay scenes with the current engine.
void RegisterGameplayScenes(const GameplayOptions& options);

}  // namespace gameplay
