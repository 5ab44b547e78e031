// ExplosionController: the blast, in order.
#include "vehicle/explosion_controller.h"

#include "platform/physics/rigidbody.h"
#include "run/run_links.h"

using namespace engine;

// Registers a global callback that blows up whichever instance woke last. Explode detaches and
// starts the effect, pushes the parts away from the vehicle's position, and hides pieces last.
void ExplosionController::Awake() {
    linked_ = this;
    RunLinks::explode = [] {
        if (linked_) linked_->Explode();
    };
}

void ExplosionController::OnDestroy() {
    // A newer instance may hold the link by now, so an older one leaves it alone.
    if (linked_ != this) return;
    linked_ = nullptr;
    RunLinks::explode = nullptr;
}

void ExplosionController::Explode() {
    if (particle) {
        particle->SetParent(nullptr, true);
        particle->SetActive(true);
    }
    Vec3 centre = transform().position();
    for (GameObject* part : partsToExplode) {
        if (!part) continue;
        // Detached before the hiding below, so a part is not switched off along with a former
        // parent.
        part->SetParent(nullptr, true);
        if (auto* rb = part->GetComponent<Rigidbody>())
            rb->AddExplosionForce(force, centre, radius, upwardsModifier, ForceMode::Impulse);
    }
    for (GameObject* part : partsToDeactive)
        if (part) part->SetActive(false);
}
