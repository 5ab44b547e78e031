// A level object: its scripted cars and fixed cameras.
#include "run/level.h"

#include "core/player_data_controller.h"
#include "platform/vehicle/waypoints.h"
#include "run/objects.h"

#include <algorithm>

void Level::OnEnable() {
    // While the record's mode is 1 (it always is) the scripted traffic stays parked.
    auto* store = PlayerDataController::Instance;
    if (!store || !store->playerData || store->playerData->CurrentMode != 1) return;
    for (engine::ScriptedCar* car : smartCarList)
        if (car) car->gameObject()->SetActive(false);
}

void Level::ActiveCamera(int index) {
    for (engine::GameObject* camera : CamerasList) SetActiveIfSet(camera, false);
    if (index >= 1 && index <= static_cast<int>(CamerasList.size())) SetActiveIfSet(CamerasList[index - 1], true);
}

void Level::DeActiveCameras() {
    for (engine::GameObject* camera : CamerasList) SetActiveIfSet(camera, false);
    // The cars are released one after the other, 1.5 s apart.
    for (size_t j = 0; j < smartCarList.size(); ++j) Invoke(&Level::activeCars, 1.5f * static_cast<float>(j));
}

void Level::activeCars() {
    if (index < 0 || index >= static_cast<int>(smartCarList.size())) return;
    if (engine::ScriptedCar* car = smartCarList[index]) car->SetEnabled(true);
    index += 1;
}

void Level::setTimesList() {
    timesList.clear();
    for (engine::ScriptedCar* car : smartCarList)
        if (car) timesList.push_back(car->endTime - car->startTime);
    std::sort(timesList.begin(), timesList.end());
}
