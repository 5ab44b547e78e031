// Null-safe helpers for the authored references of the run's behaviours: an
// author may leave any scene object or label empty, and the run goes on.
#pragma once

#include "platform/runtime/game_object.h"

inline void SetActiveIfSet(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
