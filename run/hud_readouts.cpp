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

std::string PlaceText(int place, int entrants) { return std::to_string(place) + "/" + std::to_string(entrants); }

std::string LapText(int lap, int laps) { return "LAP " + std::to_string(lap) + "/" + std::to_string(laps); }

namespace {

// Most frames show what the last one did: a label is written only when its
// text changes. Readouts are a few characters: compared in place.
bool Same(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

void Show(engine::Text& label, const std::string& text) {
    if (!Same(label.text, text)) label.text = text;
}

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
    if (!speedShown_.Holds({kmh, 0})) speedShown_ = {true, {kmh, 0}, std::to_string(kmh)};
    Show(*speedLabel, speedShown_.text);
}

void HudReadouts::ShowRace() {
    LevelsManager* levels = LevelsManager::instance;
    EnemyCreator* field = levels ? levels->enemyCreator : nullptr;
    const bool race = MConstants::CurrentGameMode == GAME_MODES::MULTIPLAYER && field && !field->aiCars.empty() &&
                      !field->wavePoints.empty() && field->wavePoints.front();
    const bool lapRace = race && FinishLineController::instance;
    SetActiveIfSet(raceBox, race);
    SetActiveIfSet(lapBox, lapRace);
    if (!race || MConstants::isGameOver) return;
    engine::VehicleController* car = PlayerController();
    if (!car) return;

    const engine::WaypointCircuit& circuit = *field->wavePoints.front();
    const float mine = player_.Follow(circuit, car->transform().position());
    opponents_.resize(field->aiCars.size());
    std::vector<RaceEntrant>& others = entrantsSeen_;
    others.clear();
    for (size_t i = 0; i < field->aiCars.size(); ++i) {
        CarAIControl* rival = field->aiCars[i];
        if (!rival) continue;
        others.push_back({opponents_[i].Follow(circuit, rival->transform().position()), rival->isInBrakeZone});
    }
    place_ = PlaceOf(mine, others);
    entrants_ = int(others.size()) + 1;
    if (placeLabel) {
        if (!placeShown_.Holds({place_, entrants_}))
            placeShown_ = {true, {place_, entrants_}, PlaceText(place_, entrants_)};
        Show(*placeLabel, placeShown_.text);
    }
    if (lapRace && lapLabel) {
        const int laps = std::max(1, levels->currentLevelsNumbersOfLaps);
        const int lap = std::clamp(levels->PlayerLaps, 1, laps);
        if (!lapShown_.Holds({lap, laps})) lapShown_ = {true, {lap, laps}, LapText(lap, laps)};
        Show(*lapLabel, lapShown_.text);
    }
}
