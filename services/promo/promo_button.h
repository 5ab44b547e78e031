// A small promotion button in the menus: shows a random game's icon (or its
// wide picture when RectangleIcon is set) and opens its store page; 2 s after
// a press (scaled time) it shows another game.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

#include <string>

class PromoButton : public engine::Behaviour {
public:
    engine::Image* myIconImage = nullptr;  // authored
    engine::Button* button = nullptr;      // authored: the button on the same object
    std::string bundleID;
    int randomIndex = -1;
    bool RectangleIcon = false;  // authored

    void OnButtonClick();
    // Picks the game to show.
    void Setup();

    void OnEnable() override;
    void Start() override;
};
