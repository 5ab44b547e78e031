// Level-building aid.
#include "run/create_check_point.h"

#include "platform/runtime/engine.h"

// Builds a new object at the marker's position and rotation, or returns null when the template or
// marker is unset.
engine::GameObject* CreateCheckPoint::createObject() {
    if (!clone || !transformPos) return nullptr;
    engine::GameObject* copy = engine::Instantiate(clone, transformPos->transform.position(),
                                                   transformPos->transform.rotation());
    if (parent) copy->SetParent(parent, true);
    return copy;
}
