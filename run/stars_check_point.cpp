// Star pick-ups.
#include "run/stars_check_point.h"

#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "run/course_contacts.h"
#include "run/levels_manager.h"
#include "run/objects.h"

void StarsCheckPoint::Start() { starsCounter = 0; }

void StarsCheckPoint::OnTriggerEnter(engine::Collider& other) {
    // The volume stays live for the star's last second (the effect plays on),
    // but a star is taken once: a second collider of the car, or the car
    // coming back through, would rate the run above the three stars it can have.
    if (taken_ || !PlayerVehicleOf(other)) return;
    taken_ = true;
    SetActiveIfSet(effectPosition, true);
    SetActiveIfSet(starModel, false);
    engine::GameObject* effect = LevelsManager::instance ? LevelsManager::instance->starPickEffect : nullptr;
    if (effect) {
        // Shown ahead of the car, where the driver is looking.
        const engine::Transform& car = other.gameObject()->root()->transform;
        effect->SetParent(nullptr, true);
        effect->transform.SetPosition(car.position() + car.forward() * 16.0f + engine::Vec3(0, 1, 0));
    }
    starsCounter += 1;
    SetActiveIfSet(effect, true);
    Invoke(&StarsCheckPoint::HideObject, 1.0f);
}

void StarsCheckPoint::HideObject() { gameObject()->SetActive(false); }
