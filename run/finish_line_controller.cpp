// Lap race fail barrier.
#include "run/finish_line_controller.h"

#include "core/m_constants.h"
#include "platform/physics/collider.h"
#include "platform/runtime/time.h"
#include "run/hud_menu_manager.h"
#include "run/objects.h"
#include "run/run_links.h"

// Turns the player's touch into a delayed loss, unless `isValidFinishLineCrossing` is set, in
// which case staying inside hides the cylinder instead.
void FinishLineController::Awake() { instance = this; }

void FinishLineController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FinishLineController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("PlayerCollider") || isValidFinishLineCrossing) return;
    MConstants::isPlayerWin = false;
    // The blast is optional: with no handler linked, the run ends after one second instead of
    // five.
    if (RunLinks::explode) {
        RunLinks::explode();
        Invoke(&FinishLineController::gameOver, 5.0f);  // time to watch the blast
    } else {
        Invoke(&FinishLineController::gameOver, 1.0f);
    }
}

void FinishLineController::OnTriggerStay(engine::Collider& other) {
    // With `enterTime` at 0, the cylinder can go once scaled game time passes 3 seconds.
    if (other.gameObject()->CompareTag("PlayerCollider") && engine::Time::time > enterTime + 3 &&
        isValidFinishLineCrossing)
        SetActiveIfSet(cylinder, false);
}

void FinishLineController::gameOver() {
    if (HudMenuManager::instance) HudMenuManager::instance->GameOver();
}
