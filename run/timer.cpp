// Run clock and mission time-out.
#include "run/timer.h"

#include "core/m_constants.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/time.h"
#include "platform/ui/text.h"
#include "run/hud_menu_manager.h"
#include "run/level.h"
#include "run/levels_manager.h"

#include <cstdio>

// Accumulates run time, derives the displayed value from it and ends a timed mission through the
// HUD. Awake publishes the instance, Start seeds the clock, and each FixedUpdate adds a step,
// recomputes tempTime and refreshes the label. The run's state is shared through MConstants flags,
// which gate the counting and carry the outcome.
void Timer::Awake() { Instance = this; }

void Timer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

const Level* Timer::CurrentLevel() {
    LevelsManager* manager = LevelsManager::instance;
    if (!manager) return nullptr;
    // Level numbers are 1-based: level 1 reads entry 0, while 0 gives -1 and returns null.
    const int index = MConstants::CurrentLevelNumber - 1;
    if (index < 0 || index >= static_cast<int>(manager->Levels.size())) return nullptr;
    return manager->Levels[index];
}

void Timer::Start() {
    MConstants::isTimeOver = false;
    time = engine::Time::deltaTime;
    if (MConstants::CurrentGameMode == GAME_MODES::LEVEL)
        if (const Level* level = CurrentLevel()) tempTime = level->time - time;
    ShowTime();
}

void Timer::FixedUpdate() {
    if (!LevelsManager::instance || MConstants::isGameOver || !MConstants::isGameStarted) return;
    time += engine::Time::deltaTime;
    const Level* level = CurrentLevel();
    if (level && level->isTimedMission && MConstants::CurrentGameMode == GAME_MODES::LEVEL) {
        // Recomputed from the total instead of decremented, so after resetTime the next counted
        // step shows nearly the full level time again.
        tempTime = level->time - time;
        if (tempTime <= 0 && level->isSurvivalMission) {
            tempTime = 0;
            MConstants::isPlayerWin = true;
            if (HudMenuManager::instance) HudMenuManager::instance->GameOver();
        } else if (tempTime <= 0 && !MConstants::isTimeOver) {
            tempTime = 0;
            // The outcome flags are written before GameOver() so that code run by that call
            // already sees them.
            MConstants::isPlayerWin = false;
            MConstants::isTimeOver = true;
            if (HudMenuManager::instance) {
                HudMenuManager::instance->GameOver();
                if (HudMenuManager::instance->GameMusic)
                    HudMenuManager::instance->GameMusic->SetEnabled(false);
            }
        }
    } else {
        tempTime = time;
    }
    ShowTime();
}

void Timer::resetTime() {
    MConstants::isTimeOver = false;
    time = 0;
}

std::string Timer::ClockText(float seconds) {
    // With 0.9 s left the label already reads "00 : 00", but the mission ends only when tempTime
    // reaches zero.
    const int whole = static_cast<int>(seconds);  // truncated towards zero
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", whole / 60, whole % 60);
    return text;
}

void Timer::ShowTime() {
    if (timerLabel) timerLabel->text = ClockText(tempTime);
}
