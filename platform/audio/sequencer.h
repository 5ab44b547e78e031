// The sequencer: a short loop of music written as tracks of steps (a note
// number or a rest per step) and rendered once into a seamless looping clip.
// The game's tunes are data in content/; this only plays them into samples.
#pragma once

#include "platform/audio/synth.h"

#include <string>
#include <vector>

namespace engine::synth {

struct Track {
    Instrument instrument;
    // One entry per step: a MIDI note number, or kRest. A note lasts until the
    // next step that is not kHold (held for `gate` of that time).
    std::vector<int> steps;
    float gate = 0.8f;       // share of a note's steps it is held before release
    float amplitude = 0.3f;
    // Drums: every hit sounds at this fixed pitch, whatever number the step has.
    float fixedHertz = 0;
};

inline constexpr int kRest = -1;
inline constexpr int kHold = -2;

struct Loop {
    float beatsPerMinute = 120;
    int stepsPerBeat = 4;
    int steps = 32;   // the loop's length in steps; tracks shorter than it repeat
    std::vector<Track> tracks;
    float seconds() const { return steps * 60.0f / (beatsPerMinute * float(stepsPerBeat)); }
};

// Renders the loop to a clip whose end runs into its start without a break,
// normalised to `peak`.
std::shared_ptr<AudioClip> RenderLoop(const std::string& name, const Loop& loop, int rate = 44100, float peak = 0.8f);

}  // namespace engine::synth
