// A few plain sounds made by code: test signals and simple stand-ins. The
// game's own sound set is made in content/sounds from the synth (synth.h) and
// the sequencer. Each is deterministic (the same clip every call).
#pragma once

#include "platform/audio/audio_clip.h"

#include <memory>

namespace engine::SynthClips {

// A seamless loop of an engine's hum at idle; play it looped and raise the
// source's pitch with the vehicle's speed (pitch 1 = idle, about 2.5 = flat out).
std::shared_ptr<AudioClip> EngineHum(int frequency = 44100);
// A short bright two-note chime for a pick-up (star, nitro, health kit).
std::shared_ptr<AudioClip> PickupChime(int frequency = 44100);
// A burst of filtered noise with a fast decay, for a crash.
std::shared_ptr<AudioClip> CrashNoise(int frequency = 44100);
// A plain sine tone (test signals, beeps).
std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float amplitude = 0.5f, int frequency = 44100);

}  // namespace engine::SynthClips
