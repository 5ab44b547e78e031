// HealthKit: taken, then back after the delay.
#include "vehicle/health_kit.h"

#include "vehicle/vehicle_run_links.h"

using namespace engine;

void HealthKit::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (!o->CompareTag("Player") && !o->CompareTag("PlayerCollider")) return;
    // Several colliders of one car arrive in the same step: only the first takes it.
    if (capCollider && !capCollider->enabled()) return;
    if (VehicleRunLinks::addHealth) VehicleRunLinks::addHealth();
    if (Inner) Inner->SetActive(false);
    if (capCollider) capCollider->SetEnabled(false);
    Invoke(&HealthKit::Reactive, reactivateAfter);
}

void HealthKit::Reactive() {
    if (Inner) Inner->SetActive(true);
    if (capCollider) capCollider->SetEnabled(true);
}
