// The network advert on screen: while the ad network shows a full-screen
// advert (interstitial or rewarded video) this canvas covers every other one,
// swallows touches meant for the game below, counts down the seconds left and
// offers a close button. Closing a rewarded video before its count reaches
// zero earns nothing. Lives for the whole run, from the first scene on.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <memory>

namespace scenes {

class AdOverlayScreen : public engine::Behaviour {
public:
    engine::GameObject* panel = nullptr;  // the full-screen cover
    engine::Text* kind = nullptr;         // "REWARDED VIDEO" or "ADVERTISEMENT"
    engine::Text* countdown = nullptr;    // seconds left, whole seconds rounded up
    engine::Button* close = nullptr;

    // The close button: the network closes the advert now.
    void Close();

    void Awake() override;
    // Late, so an advert that opened from a button this frame is covered at once.
    void LateUpdate() override;
};

std::unique_ptr<engine::GameObject> BuildAdOverlay();

}  // namespace scenes
