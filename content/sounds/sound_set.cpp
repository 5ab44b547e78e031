// The sound set and the engines of the five vehicles: three cars from a deep
// family saloon to a sharper sports car, two bikes that buzz higher and faster.
#include "content/sounds/sound_set.h"

#include "content/sounds/sound_makers.h"

namespace sounds {

const EngineVoice& SoundSet::EngineOf(int vehicle) const {
    return engines[vehicle >= 1 && vehicle <= 5 ? vehicle - 1 : 0];
}

namespace {

// A clip of the set, synthesised the first time it is played or measured:
// a run with no sound device never spends time on music nobody hears.
Clip Later(const char* name, Clip (*make)()) {
    return std::make_shared<engine::AudioClip>(name, makers::kRate, [make] { return make()->data(); });
}

Clip EngineLater(const char* name, int hertz, int pulses, bool bike) {
    return std::make_shared<engine::AudioClip>(
        name, makers::kRate, [name, hertz, pulses, bike] { return makers::EngineLoop(name, hertz, pulses, bike)->data(); });
}

}  // namespace

const SoundSet& GameSounds() {
    static const SoundSet set = [] {
        using namespace makers;
        SoundSet s;
        s.engines[0] = {EngineLater("Engine_Striker", 46, 23, false), 0.8f, 2.3f, 0.25f, 0.6f};
        s.engines[1] = {EngineLater("Engine_Viper", 54, 27, false), 0.8f, 2.5f, 0.25f, 0.6f};
        s.engines[2] = {EngineLater("Engine_Titan", 38, 19, false), 0.8f, 2.1f, 0.28f, 0.65f};
        s.engines[3] = {EngineLater("Engine_Dart", 84, 42, true), 0.75f, 2.6f, 0.22f, 0.55f};
        s.engines[4] = {EngineLater("Engine_Raptor", 72, 36, true), 0.75f, 2.7f, 0.22f, 0.58f};
        s.skid = Later("Skid", SkidLoop);
        s.landing = Later("Landing", Landing);
        s.crash = Later("Crash", Crash);
        s.nitro = Later("Nitro", NitroBurst);
        s.booster = Later("Booster", BoosterWhoosh);
        s.checkpoint = Later("Checkpoint", CheckpointDing);
        s.star = Later("Star", StarSparkle);
        s.countdownBeep = Later("CountdownBeep", CountdownBeep);
        s.go = Later("Go", Go);
        s.winSting = Later("WinSting", WinSting);
        s.loseSting = Later("LoseSting", LoseSting);
        s.tap = Later("Tap", Tap);
        s.menuMusic = Later("MenuMusic", MenuMusic);
        s.runMusic = Later("RunMusic", RunMusic);
        return s;
    }();
    return set;
}

}  // namespace sounds
