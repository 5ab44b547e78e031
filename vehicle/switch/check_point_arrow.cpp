// Helper: following the course controller's target every frame.
#include "vehicle/switch/check_point_arrow.h"

#include "core/m_constants.h"
#include "platform/render/renderer.h"
#include "run/check_point_controller.h"

void Helper::Update() {
    CheckPointController* course = CheckPointController::instance;
    if (!course) return;
    if (MConstants::isGameOver || MConstants::CurrentGameMode == GAME_MODES::FREE) {
        gameObject()->SetActive(false);
        return;
    }
    Target = course->targetCheckPoint;
    engine::Transform& arrow = transform();
    arrow.SetRotation(engine::Quat::AngleAxis(arrow.eulerAngles().y, engine::Vec3::up()));
    if (!Target) return;
    if (engine::Vec3::Distance(arrow.position(), Target->transform.position()) <= DistanceToHide) {
        // Nothing shows it again: the arrow has done its job for this run.
        if (auto* mesh = gameObject()->GetComponentInChildren<engine::MeshRenderer>()) mesh->SetEnabled(false);
    } else {
        arrow.LookAt(Target->transform.position());
    }
}
