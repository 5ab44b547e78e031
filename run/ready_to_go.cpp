// Start sequence: briefing, race countdown and "go".
#include "run/ready_to_go.h"

#include "core/m_constants.h"
#include "platform/runtime/time.h"
#include "platform/ui/text.h"
#include "run/levels_manager.h"
#include "run/objects.h"
#include "run/run_links.h"
#include "vehicle/drive_buttons.h"

// The race enters the step chain at count 0. Other modes set count to 5, which Counter treats as
// "go" at once, either now or when the briefing ends.
void ReadyToGO::Start() {
    ShowHideButtons(false);
    MConstants::isGameStarted = false;
    if (MConstants::CurrentGameMode == GAME_MODES::MULTIPLAYER) {
        HoldControls();
        count = 0;
        readyToGo();
    } else {
        count = 5;  // no countdown picture outside the race
        LevelsManager* manager = LevelsManager::instance;
        // ShowStoryCamera is called before the mode is compared, so it runs in free drive too;
        // there its result is ignored and the run starts directly.
        if (manager && manager->ShowStoryCamera() && MConstants::CurrentGameMode != GAME_MODES::FREE) {
            HoldControls();
            if (missionText) missionText->text = manager->MissionText();
            SetActiveIfSet(MissionInfo, true);
        } else {
            StartGame();
        }
    }
    // Never cancelled: after an earlier start it passes through "go" once more.
    if (!gameStarted) Invoke(&ReadyToGO::StartGame, 10.0f);
}

void ReadyToGO::HoldControls() {
    if (!rcMobileButton) return;
    rcMobileButton->disableControlles();
    rcMobileButton->SetEnabled(false);
}

// Can run twice in one run: from the start button and again from the ten-second call made in
// Start. With count at 4 or more, the second pass just repeats the "go" branch.
void ReadyToGO::StartGame() {
    MConstants::isGameStarted = true;
    SetActiveIfSet(MissionInfo, false);
    if (LevelsManager::instance) LevelsManager::instance->HideStoryCamera();
    readyToGo();
    gameStarted = true;
    ShowHideButtons(true);
}

void ReadyToGO::readyToGo() {
    SetActiveIfSet(blackImage, true);
    Counter();
}

void ReadyToGO::Counter() {
    // Steps 0 to 3 each last two seconds, so "go" comes about eight seconds after the race
    // countdown begins.
    if (count < 4) {
        SetActiveIfSet(blackImage, false);
        SetActiveIfSet(blackImage, true);
        HideAllPictures();
        // A step with no picture in the list still takes its full time.
        if (count < static_cast<int>(TextArray.size())) SetActiveIfSet(TextArray[count], true);
        count += 1;
        // The routine calls Counter again after its wait, which keeps the chain going until count
        // reaches 4.
        StartCoroutine(DecrementCount());
        return;
    }
    HideAllPictures();
    if (rcMobileButton) {
        // Reverses HoldControls in the opposite order: the component is enabled first, then its
        // controls.
        rcMobileButton->SetEnabled(true);
        rcMobileButton->enableControlles();
    }
    // Every mode comes through here, and calling an empty std::function throws, hence the test.
    if (RunLinks::startAi) RunLinks::startAi();  // releases the race opponents
    MConstants::isGameStarted = true;
    SetActiveIfSet(blackImage, false);
    ShowHideButtons(true);
}

engine::Routine ReadyToGO::DecrementCount() {
    // Real time, so the countdown keeps its pace whatever the time scale.
    const float end = engine::Time::realtimeSinceStartup + 2.0f;
    while (engine::Time::realtimeSinceStartup < end) co_await engine::NextFrame();
    // Nothing is counted down here: Counter raised count before the wait, so this call moves on to
    // the next step.
    Counter();
}

void ReadyToGO::ShowHideButtons(bool show) {
    for (engine::GameObject* button : gameplayButtons) SetActiveIfSet(button, show);
}

void ReadyToGO::HideAllPictures() {
    for (engine::GameObject* picture : TextArray) SetActiveIfSet(picture, false);
}
