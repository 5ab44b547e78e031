// HazardProp: a hit, a knock, and for the drums a blast.
#include "run/hazards/hazard_prop.h"

#include "core/m_constants.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/time.h"
#include "run/hud_menu_manager.h"
#include "vehicle/player_vehicle_manager.h"

using engine::Vec3;

// Turns the player's contact with the trigger into a knock and one hit of health. Contacts are
// dropped before they count unless a run is on and the collider's root is the current player
// vehicle.
void HazardProp::OnTriggerEnter(engine::Collider& other) {
    if (spent_ || !MConstants::isGameStarted || MConstants::isGameOver || !HudMenuManager::instance) return;
    engine::GameObject* car = other.gameObject()->root();
    if (!PlayerVehicleManager::instance || PlayerVehicleManager::instance->PlayerVehicle != car) return;
    // Several colliders of one car arrive together: the first one counts.
    if (engine::Time::time - lastHit_ < graceSeconds) return;
    lastHit_ = engine::Time::time;
    ++hits;
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
        Vec3 away = car->transform.position() - transform().position();
        away.y = 0;
        away = away.SqrMagnitude() > 1e-4f ? away.Normalized() : car->transform.right();
        // A car driving at 20 m/s straight into the hazard keeps 17 and loses 3 to the opposite
        // push, leaving 14 m/s, plus 1.5 upwards.
        body->SetVelocity(body->velocity() * speedKept + away * knock + Vec3::up() * lift);
    }
    if (oneShot) {
        spent_ = true;
        for (engine::GameObject* part : parts) part->SetActive(false);
        if (blast) blast->SetActive(true);
    }
    // Comes last because this hit may empty the health and end the run.
    HudMenuManager::instance->doDamage();
}
