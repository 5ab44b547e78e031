// EnemyCreator: spawns the race opponents on a race level's first frame, at
// the start positions beside the player, each on its own waypoint circuit and
// each a little faster and bolder than the one before, and releases them at
// the countdown's go. While it is in the scene the course's reset markers
// reach the opponents' drivers through it.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"

#include <vector>

namespace engine {
class WaypointCircuit;
}
class CarAIControl;

class EnemyCreator : public engine::Behaviour {
public:
    std::vector<engine::Transform*> AiSpawnPoint;       // start pose of opponent i
    std::vector<engine::WaypointCircuit*> wavePoints;   // circuit of opponent i
    float m_CautiousSpeedFactor = 0.05f;  // base; each opponent adds 0.1
    float m_SteerSensitivity = 0.05f;
    float m_AccelSensitivity = 0.04f;     // base; each opponent adds 1.5
    float defaultMaxSpeed = 100;          // km/h; each opponent adds 15
    int carsToSpawn = 2;
    bool StartWithBoost = false;          // the second opponent starts with a boost
    std::vector<CarAIControl*> aiCars;    // in spawn order
    // The finish line of a race from a start to a finish (none in a lap
    // race): each opponent learns where it lies along its own circuit.
    engine::Transform* finishLine = nullptr;

    // The opponents' templates, in the order of the level's opponent list.
    // They are builders, as every copied template is; the level manager's
    // AiCarsList holds scene objects, which cannot be copied.
    std::vector<engine::Prefab> aiCarTemplates;

    void Start() override;
    void OnDestroy() override;

    // Switches every opponent's driver on (the go of the countdown; twice is harmless).
    void StartAi();

private:
    void SpawnOpponents();
    CarAIControl* SpawnOpponent(int i, int templateIndex);
};
