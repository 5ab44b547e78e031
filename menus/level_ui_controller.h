// One level button of the level selection screen: open, highlighted (the
// level selected last), locked, or locked with the free unlock by video, and
// the stars earned on the level.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

class LevelUIController : public engine::Behaviour {
public:
    int levelID = 1;  // authored per button
    engine::GameObject* levelButton = nullptr;
    engine::GameObject* levelButtonCurrent = nullptr;
    engine::GameObject* lockImage = nullptr;
    engine::GameObject* freeLockedImage = nullptr;
    engine::Text* levelNoText = nullptr;
    std::vector<engine::Image*> starsList;
    // Picture 0 is an earned star, picture 1 an empty one.
    std::vector<std::string> starsSpriteList;

    void OnEnable() override;
    void RefreshState();
    void Setstars();
    void starsOFf();
};
