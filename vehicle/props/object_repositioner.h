// ObjectRepositioner: kept for the objects that carry it; it does nothing.
#pragma once

#include "platform/runtime/behaviour.h"

class ObjectRepositioner : public engine::Behaviour {
public:
    void Start() override {}
};
