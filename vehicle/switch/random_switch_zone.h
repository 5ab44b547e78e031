// Vehicleswitcher: the random vehicle switch zone. When the player drives in,
// the run gets a different sky and the player a different vehicle, chosen at
// random and started from rest at the zone's marker. It fires once per run.
// The vehicle is lent for this run only: the progress record keeps the
// player's own choice, so the zone never leaves a vehicle the player does not
// own selected in the garage or spawned in the next run.
#pragma once

#include "platform/physics/collider.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/transform.h"

class Vehicleswitcher : public engine::Behaviour {
public:
    engine::Transform* Target = nullptr;  // where the new vehicle starts
    int currentselected = 0;              // authored, not used
    int current = 0;                      // authored, not used

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ChangeSky();
    void ChangeVehicle();
};
