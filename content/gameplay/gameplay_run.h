// One headless run of a level in its real gameplay scene: the engine with the
// input, UI and physics systems, the progress store made from the default
// data (saved in the current persistent data folder), the gameplay scene
// loaded by name as the menus load it, and the autopilot at the wheel until
// the results screen opens. The headless tool's plays and its validation of
// the stunt levels both drive through it.
#pragma once

#include "content/autopilot/autopilot_skill.h"
#include "content/gameplay/gameplay_scene.h"
#include "core/game_modes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace gameplay {

// The seed of the engine's random generator at the start of a run unless one
// is asked for: skies, camera shots, opponents and rewards are drawn from it,
// so the same seed plays the same run.
inline constexpr uint32_t kDefaultRunSeed = 1;

struct GameplayRunOptions {
    float giveUpSeconds = 600;  // of game time
    uint32_t seed = kDefaultRunSeed;
    content::AutopilotSkill skill;  // how well the autopilot drives
    // Called after every frame with the scene's handles (tools and tests watch the run).
    std::function<void(const GameplayScene&, float time)> eachFrame;
};

struct GameplayRunResult {
    bool resultsShown = false;  // the results screen opened before giving up
    bool win = false;
    std::string reason;         // the results screen's reason, on a loss
    std::string goldShown;      // the results screen's gold reward text
    int stars = 0;
    int goldSaved = 0, cash = 0, experience = 0;  // changes to the progress record
    float endTime = 0;          // game seconds until the run ended
    int resets = 0;             // the autopilot's
    bool gaveUp = false;        // the autopilot fell off too often and let the level go
    std::string sceneName;
    std::string error;          // the default data could not be read
};

GameplayRunResult PlayInGameplayScene(GAME_MODES mode, int level, const GameplayRunOptions& options = {});

}  // namespace gameplay
