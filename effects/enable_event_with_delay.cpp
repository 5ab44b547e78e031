// Delayed authored actions on activation.
#include "effects/enable_event_with_delay.h"

void EnableEventWithDelay::OnEnable() { StartCoroutine(InvokeAfterDelay()); }

engine::Routine EnableEventWithDelay::InvokeAfterDelay() {
    co_await engine::WaitSeconds(EnableDelay);
    // Tested after the wait, so the list as it stands then is what runs.
    if (OnEnableEvent) OnEnableEvent->Invoke();
}
