// The sound set and the engines of the five vehicles: three cars from a deep
// family saloon to a sharper sports car, two bikes that buzz higher and faster.
#include "content/sounds/sound_set.h"

#include "content/sounds/sound_makers.h"

namespace sounds {

const EngineVoice& SoundSet::EngineOf(int vehicle) const {
    return engines[vehicle >= 1 && vehicle <= 5 ? vehicle - 1 : 0];
}

const SoundSet& GameSounds() {
    static const SoundSet set = [] {
        using namespace makers;
        SoundSet s;
        s.engines[0] = {EngineLoop("Engine_Striker", 46, 23, false), 0.8f, 2.3f, 0.25f, 0.6f};
        s.engines[1] = {EngineLoop("Engine_Viper", 54, 27, false), 0.8f, 2.5f, 0.25f, 0.6f};
        s.engines[2] = {EngineLoop("Engine_Titan", 38, 19, false), 0.8f, 2.1f, 0.28f, 0.65f};
        s.engines[3] = {EngineLoop("Engine_Dart", 84, 42, true), 0.75f, 2.6f, 0.22f, 0.55f};
        s.engines[4] = {EngineLoop("Engine_Raptor", 72, 36, true), 0.75f, 2.7f, 0.22f, 0.58f};
        s.skid = SkidLoop();
        s.landing = Landing();
        s.crash = Crash();
        s.nitro = NitroBurst();
        s.booster = BoosterWhoosh();
        s.checkpoint = CheckpointDing();
        s.star = StarSparkle();
        s.countdownBeep = CountdownBeep();
        s.go = Go();
        s.winSting = WinSting();
        s.loseSting = LoseSting();
        s.tap = Tap();
        s.menuMusic = MenuMusic();
        s.runMusic = RunMusic();
        return s;
    }();
    return set;
}

}  // namespace sounds
