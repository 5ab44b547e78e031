// The synth: oscillators, envelopes and notes rendered into sample buffers,
// the building blocks the game's sounds and music are made from. Everything
// here runs once, when a clip is made, never in the audio callback, and is
// deterministic (noise comes from a fixed-seed generator).
#pragma once

#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain is a level 0..1 held until the
// note's length has passed, then released.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.7f;
    float release = 0.08f;
    // Level at `t` seconds into a note held for `held` seconds.
    float At(float t, float held) const;
    float Length(float held) const { return held + release; }
};

// How a note sounds: a wave through an envelope, optionally sweeping its pitch
// (drums, chirps), with a one-pole low-pass (0 = off, else the cut-off in Hz)
// and a second detuned oscillator for thickness.
struct Instrument {
    Wave wave = Wave::Sine;
    Envelope envelope;
    float pulseWidth = 0.5f;   // square only: share of the cycle that is high
    float sweep = 0;           // pitch change, octaves per second (negative falls)
    float lowpassHz = 0;
    float detune = 0;          // cents of the second oscillator; 0 = none
    float vibratoHz = 0, vibratoCents = 0;
};

struct Note {
    float start = 0;      // seconds
    float length = 0.1f;  // seconds held, before the release
    float hertz = 440;
    float amplitude = 0.5f;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiHertz(float note);

// Adds the notes into `out` (sample rate `rate`). With `wrap`, what rings past
// the end continues from the start, so a loop's last notes ring into its first
// bar as they would when it repeats.
void RenderNotes(std::vector<float>& out, int rate, const Instrument& instrument, const std::vector<Note>& notes,
                 bool wrap = false);

// Scales the buffer so that its loudest sample is `peak`; a silent buffer stays.
void Normalize(std::vector<float>& samples, float peak);

// A clip from a buffer.
std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples, int rate);

// A fixed-seed white noise generator, -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x2545F491u) : state_(seed ? seed : 1) {}
    float Next();

private:
    uint32_t state_;
};

}  // namespace engine::synth
