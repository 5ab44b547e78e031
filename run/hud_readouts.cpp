// HUD readouts: speed, race place and lap.
#include "run/hud_readouts.h"

#include "core/m_constants.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoints.h"
#include "run/finish_line_controller.h"
#include "run/levels_manager.h"
#include "run/objects.h"
#include "run/opponents/car_ai_control.h"
#include "run/opponents/enemy_creator.h"
#include "vehicle/player_vehicle_manager.h"

#include <algorithm>
#include <cmath>

// Refreshes the speed, place and lap labels once a frame from the state of the cars. The speed is
// shown in any mode, while place and lap need a MULTIPLAYER race with opponents and a circuit. For
// the place, the player and each opponent are followed along the first circuit, each with its own
// progress object kept between frames, and PlaceOf ranks the player's progress against theirs.
std::string PlaceText(int place, int entrants) { return std::to_string(place) + "/" + std::to_string(entrants); }

std::string LapText(int lap, int laps) { return "LAP " + std::to_string(lap) + "/" + std::to_string(laps); }

namespace {

engine::VehicleController* PlayerController() {
    PlayerVehicleManager* vehicles = PlayerVehicleManager::instance;
    if (!vehicles || !vehicles->PlayerVehicle) return nullptr;
    return vehicles->PlayerVehicle->GetComponent<engine::VehicleController>();
}

}  // namespace

void HudReadouts::LateUpdate() {
    ShowSpeed();
    ShowRace();
}

void HudReadouts::ShowSpeed() {
    if (!speedLabel) return;
    engine::VehicleController* car = PlayerController();
    const int kmh = car ? int(std::lround(car->speed)) : 0;
    speedLabel->text = std::to_string(kmh);
}

void HudReadouts::ShowRace() {
    LevelsManager* levels = LevelsManager::instance;
    EnemyCreator* field = levels ? levels->enemyCreator : nullptr;
    const bool race = MConstants::CurrentGameMode == GAME_MODES::MULTIPLAYER && field && !field->aiCars.empty() &&
                      !field->wavePoints.empty() && field->wavePoints.front();
    const bool lapRace = race && FinishLineController::instance;
    SetActiveIfSet(raceBox, race);
    SetActiveIfSet(lapBox, lapRace);
    // The boxes are switched before this return, so they stay visible after the run ends while the
    // labels keep their last text.
    if (!race || MConstants::isGameOver) return;
    engine::VehicleController* car = PlayerController();
    if (!car) return;

    const engine::WaypointCircuit& circuit = *field->wavePoints.front();
    const float mine = player_.Follow(circuit, car->transform().position());
    // Slot i belongs to car i even when some entries are null; packing the list would hand one
    // car's progress to another.
    opponents_.resize(field->aiCars.size());
    std::vector<RaceEntrant>& others = entrantsSeen_;
    others.clear();
    for (size_t i = 0; i < field->aiCars.size(); ++i) {
        CarAIControl* rival = field->aiCars[i];
        if (!rival) continue;
        others.push_back({opponents_[i].Follow(circuit, rival->transform().position()), rival->isInBrakeZone});
    }
    place_ = PlaceOf(mine, others);
    // The extra one is the player. Null opponents were skipped, so they don't count as entrants.
    entrants_ = int(others.size()) + 1;
    if (placeLabel) placeLabel->text = PlaceText(place_, entrants_);
    if (lapRace && lapLabel) {
        const int laps = std::max(1, levels->currentLevelsNumbersOfLaps);
        // With 2 laps, a counter of 0 reads as LAP 1/2 and a counter of 3 as LAP 2/2. Raising laps
        // to at least 1 keeps the clamp's bounds in order.
        lapLabel->text = LapText(std::clamp(levels->PlayerLaps, 1, laps), laps);
    }
}
