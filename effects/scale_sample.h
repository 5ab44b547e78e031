// A pop-in: at every activation its object grows from zero width and height
// to its own scale over 1 s ("easeInOutExpo").
#pragma once

#include "platform/runtime/behaviour.h"

class ScaleSample : public engine::Behaviour {
public:
    void OnEnable() override;
};
