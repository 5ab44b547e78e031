// Vehicleswitcher: a new sky, then a new vehicle, then the zone goes.
#include "vehicle/switch/random_switch_zone.h"

#include "core/m_constants.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/levels_manager.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/player_vehicle_manager.h"

using namespace engine;

namespace {

// Draws from [0, count) until the draw is not `current`. With fewer than two
// choices there is no different one: -1.
int DrawOtherThan(int current, int count) {
    if (count < 2) return -1;
    int drawn = 0;
    do {
        drawn = Random::Range(0, count);
    } while (drawn == current);
    return drawn;
}

}  // namespace

void Vehicleswitcher::OnTriggerEnter(Collider& other) {
    GameObject* entering = other.gameObject();
    if (!entering->CompareTag("Player") && !entering->CompareTag("PlayerCollider")) return;
    ChangeSky();
    ChangeVehicle();
    gameObject()->SetActive(false);
}

void Vehicleswitcher::ChangeSky() {
    LevelsManager* levels = LevelsManager::instance;
    if (!levels) return;
    const int id = DrawOtherThan(MConstants::CurrentEnvSkyID, static_cast<int>(levels->Skyboxes.size()));
    if (id < 0) {
        Log::Warning("Vehicleswitcher: fewer than two skies; the sky stays");
        return;
    }
    MConstants::CurrentEnvSkyID = id;
    if (RenderSettings* render = RenderSettings::Current()) render->skybox = levels->Skyboxes[size_t(id)];
}

void Vehicleswitcher::ChangeVehicle() {
    PlayerVehicleManager* manager = PlayerVehicleManager::instance;
    if (!manager || !Target) return;
    // Different from the vehicle driven now (the record's choice, a trial
    // vehicle or an earlier loan). The record is left alone.
    const int a = DrawOtherThan(manager->selectedCarIndex, static_cast<int>(manager->selectableVehicles.size()));
    if (a < 0 || !manager->selectableVehicles[size_t(a)]) {
        Log::Warning("Vehicleswitcher: no other vehicle to switch to; the vehicle stays");
        return;
    }

    for (VehicleController* c : FindObjectsOfType<VehicleController>())
        if (c->canControl) Destroy(c->gameObject());

    GameObject* car = Instantiate(manager->selectableVehicles[size_t(a)], Target->position(), Target->rotation());
    if (auto* controller = car->GetComponent<VehicleController>()) controller->canControl = true;
    if (auto* chase = FindObjectOfType<ChaseCamera>()) chase->SetPlayerCar(car);
    if (auto* controls = FindObjectOfType<DriveButtons>()) controls->GetVehicles();
    manager->PlayerVehicle = car;
    manager->selectedCarIndex = a;
}
