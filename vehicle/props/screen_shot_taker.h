// ScreenShotTaker: the developer's screenshot keys. P freezes the game, R
// lets it run again, S saves the screen as a PNG in the persistent data
// folder, named by local date and time ("yyyy-MM-dd_HH-mm-ss.png"); two
// shots within one second share the name, and the second replaces the first.
#pragma once

#include "platform/runtime/behaviour.h"

#include <ctime>
#include <string>

class ScreenShotTaker : public engine::Behaviour {
public:
    // The file name of a shot taken at this local time.
    static std::string FileName(const std::tm& localTime);

    void Update() override;
};
