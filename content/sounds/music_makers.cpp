// The two music loops, written as step patterns for the sequencer: a relaxed
// tune for the menus and a driving one for the runs. Both go round the same
// four chords (A minor, F, C, G), one bar each, so they loop seamlessly.
#include "content/sounds/sound_makers.h"

#include "platform/audio/sequencer.h"

#include <vector>

namespace sounds::makers {

using namespace engine::synth;

namespace {

constexpr int R = kRest;
constexpr int H = kHold;
// The chord roots of the four bars (A2, F2, C3, G2) and their chords.
constexpr int kRoots[4] = {45, 41, 48, 43};
const int kChords[4][3] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};

// A one-bar pattern of offsets from each bar's root, repeated over the four bars.
std::vector<int> OverRoots(const std::vector<int>& bar) {
    std::vector<int> steps;
    for (int root : kRoots)
        for (int v : bar) steps.push_back(v < 0 ? v : root + v);
    return steps;
}

// One note of each bar's chord, held the whole bar (`voice` 0..2).
std::vector<int> ChordVoice(int voice) {
    std::vector<int> steps;
    for (const auto& chord : kChords) {
        steps.push_back(chord[voice]);
        for (int i = 1; i < 16; ++i) steps.push_back(H);
    }
    return steps;
}

Track Drum(Wave wave, float hertz, float decay, float sweep, float lowpass, float amplitude, std::vector<int> hits) {
    Track t;
    t.instrument.wave = wave;
    t.instrument.envelope = {0.001f, decay, 0, 0.01f};
    t.instrument.sweep = sweep;
    t.instrument.lowpassHz = lowpass;
    t.fixedHertz = hertz;
    t.amplitude = amplitude;
    t.gate = 1;
    t.steps = std::move(hits);
    return t;
}

Track Tonal(Wave wave, Envelope envelope, float lowpass, float detune, float amplitude, float gate, std::vector<int> steps) {
    Track t;
    t.instrument.wave = wave;
    t.instrument.envelope = envelope;
    t.instrument.lowpassHz = lowpass;
    t.instrument.detune = detune;
    t.amplitude = amplitude;
    t.gate = gate;
    t.steps = std::move(steps);
    return t;
}

}  // namespace

Clip MenuMusic() {
    Loop loop;
    loop.beatsPerMinute = 96;
    loop.steps = 64;
    const int X = 1;  // a drum hit
    loop.tracks.push_back(Drum(Wave::Sine, 120, 0.25f, -3, 0, 0.8f, {X, R, R, R, R, R, R, R, X, R, R, X, R, R, R, R}));
    loop.tracks.push_back(Drum(Wave::Noise, 1, 0.04f, 0, 0, 0.12f, {R, R, X, R, R, R, X, R, R, R, X, R, R, R, X, X}));
    loop.tracks.push_back(Tonal(Wave::Triangle, {0.005f, 0.2f, 0.6f, 0.1f}, 800, 0, 0.5f, 0.9f,
                                OverRoots({0, H, H, R, 0, H, 7, H, 12, H, H, R, 7, H, R, R})));
    for (int v = 0; v < 3; ++v)
        loop.tracks.push_back(Tonal(Wave::Saw, {0.4f, 0.5f, 0.6f, 0.6f}, 1200, 12, 0.12f, 0.95f, ChordVoice(v)));
    // A gentle bell melody over the chords.
    loop.tracks.push_back(Tonal(Wave::Sine, {0.005f, 0.3f, 0.3f, 0.3f}, 0, 0, 0.28f, 0.7f,
                                {76, H, R, 72, 69, H, R, R, 72, H, 76, H, 74, H, R, R,
                                 77, H, R, 76, 72, H, R, R, 69, H, 72, H, 72, H, R, R,
                                 79, H, R, 76, 72, H, R, R, 76, H, 79, H, 84, H, H, R,
                                 83, H, R, 79, 74, H, R, R, 71, H, 74, H, 79, H, H, R}));
    return RenderLoop("MenuMusic", loop, kRate, 0.7f);
}

Clip RunMusic() {
    Loop loop;
    loop.beatsPerMinute = 128;
    loop.steps = 64;
    const int X = 1;
    // Four on the floor, a snare on two and four, busy hats.
    loop.tracks.push_back(Drum(Wave::Sine, 140, 0.18f, -4, 0, 1.0f, {X, R, R, R, X, R, R, R, X, R, R, R, X, R, R, X}));
    loop.tracks.push_back(Drum(Wave::Noise, 1, 0.12f, 0, 5000, 0.45f, {R, R, R, R, X, R, R, R, R, R, R, R, X, R, R, R}));
    loop.tracks.push_back(Drum(Wave::Noise, 1, 0.025f, 0, 0, 0.15f, {X, R, X, X, X, R, X, R, X, R, X, X, X, R, X, X}));
    // A pumping octave bass.
    loop.tracks.push_back(Tonal(Wave::Saw, {0.003f, 0.08f, 0.5f, 0.04f}, 700, 8, 0.5f, 0.7f,
                                OverRoots({0, R, 12, R, 0, R, 12, R, 0, R, 12, R, 0, 12, 0, 12})));
    // Stabs of the chords on the off-beats.
    for (int v = 0; v < 3; ++v) {
        std::vector<int> stabs;
        for (const auto& chord : kChords)
            for (int i = 0; i < 16; ++i) stabs.push_back(i % 4 == 2 ? chord[v] + 12 : R);
        loop.tracks.push_back(Tonal(Wave::Square, {0.002f, 0.08f, 0.2f, 0.05f}, 2500, 0, 0.1f, 0.5f, stabs));
    }
    // The riff.
    loop.tracks.push_back(Tonal(Wave::Square, {0.004f, 0.1f, 0.5f, 0.06f}, 3500, 6, 0.2f, 0.75f,
                                {81, R, 76, R, 81, 83, 84, R, 83, R, 81, R, 76, H, R, R,
                                 77, R, 72, R, 77, 79, 81, R, 79, R, 77, R, 72, H, R, R,
                                 79, R, 76, R, 79, 81, 84, R, 81, R, 79, R, 76, H, R, R,
                                 79, R, 74, R, 79, 81, 83, R, 86, R, 83, R, 79, H, H, R}));
    return RenderLoop("RunMusic", loop, kRate, 0.75f);
}

}  // namespace sounds::makers
