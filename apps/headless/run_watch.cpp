// The validation's measurements of a run.
#include "apps/headless/run_watch.h"

#include "core/m_constants.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/waypoints.h"
#include "run/hud_menu_manager.h"
#include "run/levels_manager.h"
#include "run/opponents/car_ai_control.h"
#include "run/opponents/enemy_creator.h"
#include "run/timer.h"
#include "vehicle/player_vehicle_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace headless {

namespace {

// The distance along `circuit` of its point nearest to `at` (a 1 m scan: once per run).
float Along(const engine::WaypointCircuit& circuit, engine::Vec3 at) {
    float best = 0, bestDistance = std::numeric_limits<float>::max();
    for (float d = 0; d < circuit.Length(); d += 1) {
        float e = (circuit.GetRoutePosition(d) - at).SqrMagnitude();
        if (e < bestDistance) {
            bestDistance = e;
            best = d;
        }
    }
    return best;
}

}  // namespace

void RunWatch::Frame(const gameplay::GameplayScene& scene) {
    if (HudMenuManager* hud = HudMenuManager::instance) {
        if (health_ >= 0 && hud->currentHealth < health_) damage_ += health_ - hud->currentHealth;
        health_ = hud->currentHealth;
    }
    if (scene.levels && scene.levels->enemyCreator)
        opponents_ = int(scene.levels->enemyCreator->aiCars.size());
    if (ended_) return;
    // Kept up to date, so a run given up still shows how long it lasted.
    if (Timer::Instance) runTime_ = Timer::Instance->time;
    // The finish counts each opponent's arrival before the player's own.
    if (MConstants::playerPosition > arrivals_) {
        if (arrivals_ == 0) firstArrival_ = engine::Time::time;
        arrivals_ = MConstants::playerPosition;
    }
    if (MConstants::isGameOver) {
        ended_ = true;
        endTime_ = engine::Time::time;
        MeasureGap(scene, engine::Time::time);
    }
}

void RunWatch::MeasureGap(const gameplay::GameplayScene& scene, float now) {
    if (!scene.levels || !scene.levels->enemyCreator) return;
    const PlayerVehicleManager* vehicles = PlayerVehicleManager::instance;
    float firstHome = firstArrival_;
    float nearest = std::numeric_limits<float>::max();
    for (CarAIControl* driver : scene.levels->enemyCreator->aiCars) {
        if (!driver) continue;
        // A lap race's opponent that has done its laps is home.
        if (driver->isInBrakeZone) {
            if (firstHome < 0 || driver->endTime < firstHome) firstHome = driver->endTime;
            continue;
        }
        auto* tracker = driver->gameObject()->GetComponent<engine::WaypointProgressTracker>();
        if (!tracker || !tracker->circuit || tracker->circuit->Length() <= 0 || !vehicles ||
            !vehicles->PlayerVehicle)
            continue;
        const engine::WaypointCircuit& circuit = *tracker->circuit;
        // The player's distance along the opponent's route: whole laps plus where it is on this one.
        float player = float(scene.levels->PlayerLaps) * circuit.Length() +
                       Along(circuit, vehicles->PlayerVehicle->transform.position());
        nearest = std::min(nearest, player - tracker->progressDistance);
    }
    ahead_ = firstHome >= 0;
    if (ahead_) secondsAhead_ = now - firstHome;
    else if (nearest < std::numeric_limits<float>::max()) metresBehind_ = std::max(0.0f, nearest);
}

std::string RunWatch::GapText() const {
    if (!race()) return "-";
    if (!ended_) return "?";
    char text[32];
    if (ahead_) std::snprintf(text, sizeof text, "-%.1f s", secondsAhead_);
    else std::snprintf(text, sizeof text, "+%.0f m", metresBehind_);
    return text;
}

}  // namespace headless
