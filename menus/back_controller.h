// The gameplay scenes' back key: it returns to the menu scene at once.
#pragma once

#include "platform/runtime/behaviour.h"

class BackController : public engine::Behaviour {
public:
    void Update() override;
};
