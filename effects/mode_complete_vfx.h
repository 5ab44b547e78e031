// The star burst on the results screen after the last level of a mode: the
// effects light up one after the other, 0.5 s apart (scaled time).
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/routine.h"

#include <vector>

class ModeCompleteVfx : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> starFx01Effects;

    void OnEnable() override;

private:
    engine::Routine Burst();
};
