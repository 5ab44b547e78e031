// What vehicle recovery reads from the level run (HUD, checkpoints, stunt
// camera), which is built later. Until those behaviours exist they are reached
// through these links, which the level-run code sets when its singletons are
// created and clears when they go; empty links mean "not in this scene".
#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
}

struct VehicleRunLinks {
    // HudMenuManager.instance.layerMask; false when there is no HUD.
    static inline std::function<bool(int32_t& layerMask)> hudLayerMask;
    // CheckPoint.isLevelComplete.
    static inline std::function<bool()> isLevelComplete;
    // CheckPointController.instance.resetPoint (null when unset).
    static inline std::function<engine::GameObject*()> resetPoint;
    // The Cameramovement among the vehicle's descendants: StopAction() and its
    // stunt camera object deactivated; false when the vehicle has none.
    static inline std::function<bool(engine::GameObject& vehicle)> stopStuntCamera;
    // ---- Stunts, pickups and the win dance ----
    // HudMenuManager.instance.AddHealth(HudMenuManager.Damage): a health pickup
    // taken; false when there is no HUD.
    static inline std::function<bool()> addHealth;
    // LevelsManager.instance.Levels[levelNumber - 1].dancingPoint (the level
    // mode's array, whatever the mode); null when there is no such level.
    static inline std::function<engine::GameObject*(int levelNumber)> levelDancingPoint;

    static void Clear() {
        hudLayerMask = nullptr;
        isLevelComplete = nullptr;
        resetPoint = nullptr;
        stopStuntCamera = nullptr;
        addHealth = nullptr;
        levelDancingPoint = nullptr;
    }
};
