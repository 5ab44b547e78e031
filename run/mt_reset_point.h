// A reset marker for opponents: an opponent passing it is given the place to
// be put back at when it gets stuck, with its progress along the circuit.
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {
class Transform;
}

class MtResetPoint : public engine::Behaviour {
public:
    engine::Transform* resetTarget = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};
