// Start-line prop.
#include "run/start_hider.h"

#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"

// Deactivates its own game object when a collider tagged PlayerCollider enters the trigger.
void StartHider::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("PlayerCollider")) gameObject()->SetActive(false);
}
