// The house advert popup: a random game of the catalogue with its pictures,
// name, pitch and rating; install opens its store page, close removes the
// popup. A fresh copy is made each time the policy shows a house advert, so
// several may be open at once. Widgets left unset are simply not filled.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>

class CrossPromotion : public engine::Behaviour {
public:
    engine::Image* myIconImage = nullptr;     // authored
    engine::Image* rectangleImage = nullptr;  // authored
    engine::Text* gameName = nullptr;         // authored
    engine::Text* punchLine = nullptr;        // authored
    engine::Text* rating = nullptr;           // authored
    std::string bundleID;
    int randomIndex = -1;  // -1 while the catalogue is empty

    // The popup's buttons.
    void OnInstallClick();
    void OnClose();

    void OnEnable() override;
};
