// A run in the real gameplay scene with the autopilot at the wheel and the
// engine's random generator seeded, so a run plays the same each time.
#pragma once

#include "content/autopilot/autopilot.h"
#include "tests/content/real_gameplay.h"

class GameplayRun : public content_test::RealGameplay {
public:
    static constexpr uint32_t kSeed = 20261224;

    struct Options {
        // The ad services object with a rewarded video ready, so that a lost
        // run offers the revive.
        bool rewardedVideoReady = false;
    };

    GameplayRun(GAME_MODES mode, int level) : GameplayRun(mode, level, Options{}) {}
    GameplayRun(GAME_MODES mode, int level, Options options)
        : RealGameplay(mode, level, WithAutopilot(options)) {}

    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

private:
    static RealGameplay::Options WithAutopilot(Options options) {
        RealGameplay::Options o;
        o.autopilot = true;
        o.seed = kSeed;
        o.rewardedVideoReady = options.rewardedVideoReady;
        return o;
    }
};
