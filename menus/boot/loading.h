// The loading panel, shown while a gameplay scene loads (the menus' LOADING
// popup and the HUD's loading panel): a hint for the player and the
// medium-rectangle advert, or the house placeholder where it would go.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"

#include <vector>

class Loading : public engine::Behaviour {
public:
    // The race hint, shown instead of the general hints in the race mode; may be empty.
    engine::GameObject* hint = nullptr;
    // General hints; the first two are the ones shown.
    std::vector<engine::Text*> hints;
    // House placeholder where the network's native advert would go.
    engine::GameObject* CustomNativeAd = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void ShowRandomHint();
};
