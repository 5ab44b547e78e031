// Runs authored actions a while after its object is shown; hiding the object
// before then cancels them (the wait is a routine, which stops on deactivation).
#pragma once

#include "effects/my_event.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/routine.h"

#include <optional>

class EnableEventWithDelay : public engine::Behaviour {
public:
    std::optional<MyEvent> OnEnableEvent;
    float EnableDelay = 0;  // seconds of scaled time

    void OnEnable() override;

private:
    engine::Routine InvokeAfterDelay();
};
