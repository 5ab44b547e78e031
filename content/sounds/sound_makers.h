// The makers behind the sound set (internal to content/sounds): each returns
// one clip, described as notes and instruments for the synth.
#pragma once

#include "content/sounds/sound_set.h"

namespace sounds::makers {

inline constexpr int kRate = 44100;

// Engines: a car's low growl or a bike's buzzing rasp around `hertz` (whole
// hertz, so the one-second loop closes on whole cycles), firing `pulses`
// times a second.
Clip EngineLoop(const char* name, int hertz, int pulses, bool bike);
Clip SkidLoop();
Clip Landing();
Clip Crash();
Clip NitroBurst();
Clip BoosterWhoosh();
Clip CheckpointDing();
Clip StarSparkle();
Clip CountdownBeep();
Clip Go();
Clip WinSting();
Clip LoseSting();
Clip Tap();
Clip MenuMusic();
Clip RunMusic();

}  // namespace sounds::makers
