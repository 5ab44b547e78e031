// IndicatorController: a course indicator that removes itself while the
// progress record's CurrentMode is 1 (which nothing changes, so in practice
// it is gone whenever the progress store is there).
#pragma once

#include "platform/runtime/behaviour.h"

class IndicatorController : public engine::Behaviour {
public:
    void Start() override;
};
