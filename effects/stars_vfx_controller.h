// The star reveal of the results screen: lights one effect per star collected
// in a won run, 0.5 s apart (scaled time), then hands over to the results
// screen's interstitial point.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/routine.h"

#include <vector>

class StarsVfxController : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> starFx01Effects;  // in display order
    int starsCounter = 0;  // stars shown in this activation

    void OnEnable() override;

private:
    engine::Routine Reveal();
    static void ShowAdsNow();
};
