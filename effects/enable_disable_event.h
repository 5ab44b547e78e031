// Runs authored actions when its object is shown and when it is hidden.
#pragma once

#include "effects/my_event.h"
#include "platform/runtime/behaviour.h"

#include <optional>

class EnableDisableEvent : public engine::Behaviour {
public:
    // Either list may be left unset by the author.
    std::optional<MyEvent> OnEnableEvent;
    std::optional<MyEvent> OnDisableEvent;

    void OnEnable() override {
        if (OnEnableEvent) OnEnableEvent->Invoke();
    }
    void OnDisable() override {
        if (OnDisableEvent) OnDisableEvent->Invoke();
    }
};
