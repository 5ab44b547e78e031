// Opponents' reset markers.
#include "run/mt_reset_point.h"

#include "platform/vehicle/waypoints.h"
#include "run/course_contacts.h"
#include "run/run_links.h"

void MtResetPoint::OnTriggerEnter(engine::Collider& other) {
    // EnemyCreator sets this link in its Start and clears it in its OnDestroy, so it can be empty
    // here.
    if (!OpponentOf(other) || !RunLinks::setOpponentResetData) return;
    // The tracker is looked up on the root, as the touching collider may sit on a child.
    engine::GameObject* opponent = other.gameObject()->root();
    auto* tracker = opponent->GetComponent<engine::WaypointProgressTracker>();
    if (!tracker) return;
    RunLinks::setOpponentResetData(*opponent, resetTarget, tracker->progressDistance, tracker->progressNum,
                                   tracker->lastPosition);
}
