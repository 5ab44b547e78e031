// The game's sound set, made by code and kept for the process: every
// vehicle's engine, the tyres, the hits, the nitro and boosters, the course's
// chimes, the start countdown, the end-of-run stings, the buttons' tap and the
// two music loops. Each clip is synthesised the first time it is played or
// measured. All clips are mono, 44.1 kHz, and the same on every machine.
#pragma once

#include "platform/audio/audio_clip.h"

#include <memory>

namespace sounds {

using Clip = std::shared_ptr<engine::AudioClip>;

// How a vehicle's engine sounds and how far its pitch and loudness travel
// between idle (standing, no throttle) and flat out (top speed, full throttle).
struct EngineVoice {
    Clip loop;            // seamless one-second loop at idle pitch
    float idlePitch = 0.8f, topPitch = 2.2f;
    float idleVolume = 0.25f, fullVolume = 0.6f;
};

struct SoundSet {
    EngineVoice engines[5];  // vehicle 1..5 at entry 0..4
    Clip skid;               // a loop: tyres sliding
    Clip landing, crash, nitro, booster;
    Clip checkpoint, star;
    Clip countdownBeep, go;
    Clip winSting, loseSting;
    Clip tap;
    Clip menuMusic, runMusic;  // loops

    // Vehicle 1..5; anything else gets the first car's.
    const EngineVoice& EngineOf(int vehicle) const;
};

// The set, made on the first call (its clips' samples later, as they are needed).
const SoundSet& GameSounds();

}  // namespace sounds
