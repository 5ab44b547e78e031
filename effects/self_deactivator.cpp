// Timed self-deactivation.
#include "effects/self_deactivator.h"

#include "platform/runtime/game_object.h"

void SelfDeactivator::OnEnable() { Invoke(&SelfDeactivator::DeAcativeSelf, deactiveTime); }

// The object is switched off, not destroyed, so showing it again restarts the wait.
void SelfDeactivator::DeAcativeSelf() { gameObject()->SetActive(false); }
