// Driving controls hidden under the run's covering screens.
#include "run/drive_controls_cover.h"

#include "platform/runtime/engine.h"
#include "vehicle/drive_buttons.h"

bool DriveControlsCover::covered() const {
    for (const engine::GameObject* cover : covers)
        if (cover && cover->activeInHierarchy()) return true;
    return false;
}

void DriveControlsCover::LateUpdate() {
    if (!driveControls)
        if (DriveButtons* buttons = engine::FindObjectOfType<DriveButtons>(true)) driveControls = buttons->gameObject();
    if (!driveControls) return;
    // Switched off, the controls let go of every press (a finger or key held
    // through the pause has to press again) and take no touches.
    const bool show = !covered();
    if (driveControls->activeSelf() != show) driveControls->SetActive(show);
}
