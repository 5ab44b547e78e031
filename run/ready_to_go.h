// The start sequence of every run: control is handed over at once, after the
// mission briefing with the level's story camera, or, in a race, after a
// four-step countdown on real time that also releases the opponents. Until
// then the in-run buttons are hidden and the run clock does not count.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/routine.h"

#include <vector>

class DriveButtons;
namespace engine {
class Text;
}

class ReadyToGO : public engine::Behaviour {
public:
    // Countdown step: 0 to 3 show a picture, 4 or more is "go". Set at every
    // run's first frame, so what a previous run left does not matter.
    static inline int count = 0;

    std::vector<engine::GameObject*> TextArray;  // countdown pictures 0 to 3
    // Flash image, switched off and on for every step so its animation restarts.
    engine::GameObject* blackImage = nullptr;
    DriveButtons* rcMobileButton = nullptr;
    engine::GameObject* MissionInfo = nullptr;  // the briefing panel
    engine::Text* missionText = nullptr;        // its text, filled from the level when shown
    bool gameStarted = false;
    std::vector<engine::GameObject*> gameplayButtons;

    void Start() override;

    // Ends the briefing; also bindable to a start button on the briefing panel.
    void StartGame();
    void readyToGo();
    void Counter();
    void ShowHideButtons(bool show);

private:
    engine::Routine DecrementCount();
    void HoldControls();
    void HideAllPictures();
};
