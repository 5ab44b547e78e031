// MaterialController: the blend of the frame.
#include "run/ambience/material_controller.h"

#include "platform/runtime/math.h"
#include "platform/runtime/time.h"

namespace {
// The pulsing slot: the first one keeps the surface's base look.
constexpr size_t kPulsingSlot = 1;
}  // namespace

void MaterialController::Update() {
    if (!rend || !material1 || !material2 || duration <= 0) return;
    std::vector<engine::Material*> slots = rend->materials();
    if (slots.size() <= kPulsingSlot || !slots[kPulsingSlot]) return;
    const float t = engine::Mathf::PingPong(engine::Time::time, duration) / duration;
    slots[kPulsingSlot]->Lerp(*material1, *material2, t);
}
