// The revive offer shown instead of the results when a run is lost and a
// rewarded video is ready. It freezes the game behind it (time scale 0.001,
// muted); declining opens the results, accepting plays the video, whose
// result comes back through the ad policy to the HUD.
#pragma once

#include "platform/runtime/behaviour.h"

class ReviveMenuManager : public engine::Behaviour {
public:
    void OnEnable() override;

    void NoRevive();
    void YesRevive();

private:
    void CloseOffer();
};
