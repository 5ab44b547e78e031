// EnemyCreator: the opponents' spawn and release.
#include "run/opponents/enemy_creator.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoints.h"
#include "run/levels_manager.h"
#include "run/opponents/car_ai_control.h"
#include "run/run_links.h"
#include "vehicle/player_vehicle_manager.h"

#include <algorithm>
#include <string>

namespace {

// The spawner the countdown's go is linked to.
EnemyCreator* linked = nullptr;

// Per-opponent steps: opponent i is i steps bolder and faster than opponent 0.
constexpr float kCautionStep = 0.1f;
// With the default base of 0.04, opponent 0 reaches full throttle when 25 km/h short of its
// desired speed, opponent 1 (1.54) already when about 0.65 km/h short.
constexpr float kAccelStep = 1.5f;
constexpr float kTopSpeedStep = 15;

// The distance along `circuit`, up to `end`, of its point nearest to `at` (a
// metre-by-metre scan, once per opponent).
float DistanceAlong(const engine::WaypointCircuit& circuit, float end, engine::Vec3 at) {
    // A bestSqr of -1 means nothing measured yet, since a squared distance is never negative. On a
    // tie the earlier point wins, and an end of 0 or less gives 0.
    float best = 0, bestSqr = -1;
    for (float d = 0; d < end; d += 1) {
        const float sqr = (circuit.GetRoutePosition(d) - at).SqrMagnitude();
        if (bestSqr < 0 || sqr < bestSqr) {
            bestSqr = sqr;
            best = d;
        }
    }
    return best;
}

}  // namespace

void EnemyCreator::Start() {
    aiCars.clear();
    if (LevelsManager::instance) LevelsManager::instance->enemyCreator = this;
    linked = this;
    // The lambda holds this spawner's address, so OnDestroy has to clear the link before the
    // object is gone.
    RunLinks::startAi = [this] { StartAi(); };
    // The course's reset markers hand their data to whichever opponent passes.
    RunLinks::setOpponentResetData = [](engine::GameObject& opponent, engine::Transform* resetTarget,
                                        float progressDistance, int progressNum, engine::Vec3 lastPosition) {
        // The driver is looked up at each call, so an object without one is refused with false and
        // keeps no data.
        CarAIControl* driver = opponent.GetComponent<CarAIControl>();
        if (!driver) return false;
        driver->SetResetData(resetTarget, progressDistance, progressNum, lastPosition);
        return true;
    };
    SpawnOpponents();
}

void EnemyCreator::OnDestroy() {
    if (LevelsManager::instance && LevelsManager::instance->enemyCreator == this)
        LevelsManager::instance->enemyCreator = nullptr;
    // If another spawner has run its Start since, the links are that one's, and clearing them here
    // would cut off its opponents.
    if (linked != this) return;
    linked = nullptr;
    RunLinks::startAi = nullptr;
    RunLinks::setOpponentResetData = nullptr;
}

// Enabling a driver runs its OnEnable, which begins the start boost if StartWithBoost is set; that
// flag therefore has to be in place from the spawn on.
void EnemyCreator::StartAi() {
    for (CarAIControl* driver : aiCars)
        if (driver) driver->SetEnabled(true);
}

void EnemyCreator::SpawnOpponents() {
    const int p = PlayerVehicleManager::instance ? PlayerVehicleManager::instance->selectedCarIndex : 0;
    // The template just below the player's vehicle number sits out.
    const int excluded = p > 0 ? p - 1 : 0;
    const int templates = static_cast<int>(aiCarTemplates.size());
    // The excluded template is subtracted only if the list reaches that far. With 4 templates and
    // vehicle 3, index 2 sits out and 3 remain; with vehicle 6, index 5 does not exist and all 4
    // remain. Vehicles 0 and 1 both exclude index 0.
    int available = templates - (excluded < templates ? 1 : 0);
    if (available < carsToSpawn)
        engine::Log::Error("EnemyCreator: " + std::to_string(templates) + " opponent templates for " +
                           std::to_string(carsToSpawn) + " opponents; only " +
                           std::to_string(std::max(available, 0)) + " are spawned");

    std::vector<int> used;
    // The test on available also ends the redraw loop below: with no unused template left, it
    // would draw forever.
    for (int i = 0; i < carsToSpawn && available > 0; ++i) {
        int a = 0;
        do {
            a = engine::Random::Range(0, templates);
        } while (a == excluded || std::find(used.begin(), used.end(), a) != used.end());
        // A template counts as used even if its spawn then fails, so aiCars can be shorter than
        // carsToSpawn and an entry's index there need not be its opponent number.
        used.push_back(a);
        --available;
        if (CarAIControl* driver = SpawnOpponent(i, a)) aiCars.push_back(driver);
    }
}

CarAIControl* EnemyCreator::SpawnOpponent(int i, int templateIndex) {
    const engine::Prefab& builder = aiCarTemplates[static_cast<size_t>(templateIndex)];
    engine::Transform* spawn = i < static_cast<int>(AiSpawnPoint.size()) ? AiSpawnPoint[size_t(i)] : nullptr;
    if (!builder || !spawn) {
        engine::Log::Error("EnemyCreator: no template or start position for opponent " + std::to_string(i));
        return nullptr;
    }
    engine::GameObject* car =
        engine::Instantiate(builder, spawn->position() + engine::Vec3(0, 1, 0), spawn->rotation());
    // An opponent without a circuit of its own gets null, which also skips the finish line setup
    // below.
    if (auto* tracker = car->GetComponent<engine::WaypointProgressTracker>())
        tracker->circuit = i < static_cast<int>(wavePoints.size()) ? wavePoints[size_t(i)] : nullptr;
    CarAIControl* driver = car->GetComponent<CarAIControl>();
    if (!driver) {
        engine::Log::Error("EnemyCreator: opponent template " + std::to_string(templateIndex) + " has no driver");
        return nullptr;
    }
    const float step = static_cast<float>(i);
    // A higher factor means less slowing: at full caution and with the default bases, opponent 0
    // drops to 5 km/h (0.05 of 100), opponent 2 only to 32.5 (0.25 of 130).
    driver->m_CautiousSpeedFactor = step * kCautionStep + m_CautiousSpeedFactor;
    driver->m_SteerSensitivity = m_SteerSensitivity;
    driver->m_AccelSensitivity = step * kAccelStep + m_AccelSensitivity;
    if (auto* controller = car->GetComponent<engine::VehicleController>())
        controller->maxSpeed = defaultMaxSpeed + step * kTopSpeedStep;
    if (i == 1) driver->StartWithBoost = StartWithBoost;
    auto* tracker = car->GetComponent<engine::WaypointProgressTracker>();
    // Without a finish line both distances keep their default of 0, which marks a circuit that
    // goes on.
    if (finishLine && tracker && tracker->circuit && tracker->circuit->waypoints.size() > 1) {
        // The route is the course from start to finish, closed by a leap
        // from its end back to its start that is no road.
        const engine::WaypointCircuit& circuit = *tracker->circuit;
        const engine::Transform* first = circuit.waypoints.front();
        const engine::Transform* last = circuit.waypoints.back();
        if (first && last) {
            // A circuit 1900 metres long whose ends lie 900 metres apart leaves 1000 metres of
            // road.
            driver->routeEnd = circuit.Length() - engine::Vec3::Distance(last->position(), first->position());
            // Ending the scan at routeEnd keeps a point on the closing leap from being taken as
            // the nearest to the line.
            driver->finishDistance = DistanceAlong(circuit, driver->routeEnd, finishLine->position());
        }
    }
    return driver;
}
