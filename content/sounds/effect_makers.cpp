// The engines, tyres, hits, nitro, boosters, chimes, countdown, stings and the
// tap, made from the synth's notes. Levels are set so that they sit together
// in the mix: engine and music under the event sounds, stings on top.
#include "content/sounds/sound_makers.h"

#include "platform/audio/synth.h"

#include <cmath>
#include <vector>

namespace sounds::makers {

using namespace engine::synth;

namespace {

constexpr float kTwoPi = 6.28318530718f;

std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate)); }

Instrument Voice(Wave wave, float attack, float decay, float sustain, float release) {
    Instrument in;
    in.wave = wave;
    in.envelope = {attack, decay, sustain, release};
    return in;
}

// Notes one after another, each `step` seconds after the last.
std::vector<Note> Run(const std::vector<float>& midi, float step, float length, float amplitude, float start = 0) {
    std::vector<Note> notes;
    for (size_t i = 0; i < midi.size(); ++i) notes.push_back({start + step * float(i), length, MidiHertz(midi[i]), amplitude});
    return notes;
}

}  // namespace

Clip EngineLoop(const char* name, int hertz, int pulses, bool bike) {
    // Every partial and the firing throb are whole hertz, so the one-second
    // loop ends exactly where it starts. Cars lean on the low partials; bikes
    // carry strong odd partials, a buzz that reads as a smaller, faster engine.
    std::vector<float> s = Buffer(1);
    const float carWeights[] = {1, 0.6f, 0.45f, 0.25f, 0.18f, 0.1f, 0.06f, 0.04f};
    const float bikeWeights[] = {1, 0.3f, 0.7f, 0.2f, 0.5f, 0.15f, 0.35f, 0.12f};
    const float* weights = bike ? bikeWeights : carWeights;
    // The grit is filtered noise; its filter runs through the loop twice on the
    // same noise so that the start carries on from the end.
    float grit = 0;
    for (int pass = 0; pass < 2; ++pass) {
        Noise noise(0x5eed0000u + uint32_t(hertz));
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = float(i) / kRate;
            float tone = 0;
            for (int k = 0; k < 8; ++k) tone += weights[k] * std::sin(kTwoPi * float(hertz * (k + 1)) * t + 0.7f * k);
            // The cylinders' firing: a throb at `pulses` per second, sharper on a bike.
            const float firing = 0.5f + 0.5f * std::sin(kTwoPi * float(pulses) * t);
            const float throb = bike ? 0.55f + 0.45f * firing * firing : 0.75f + 0.25f * firing;
            grit += 0.08f * (noise.Next() - grit);
            s[i] = tone * throb + (bike ? 1.2f : 0.8f) * grit * throb;
        }
    }
    Normalize(s, 0.8f);
    return MakeClip(name, std::move(s), kRate);
}

Clip SkidLoop() {
    // Tyre scrub: band-limited noise with a wavering squeal on top.
    std::vector<float> s = Buffer(1);
    float low = 0, band = 0;
    for (int pass = 0; pass < 2; ++pass) {  // twice, so the filters' start carries on from the end
        Noise noise(0x51d);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = float(i) / kRate;
            low += 0.35f * (noise.Next() - low);
            band += 0.05f * (low - band);
            // Whole-hertz squeal and wobble: the loop closes cleanly.
            const float squeal = std::sin(kTwoPi * 1100 * t + 3 * std::sin(kTwoPi * 7 * t));
            s[i] = 0.7f * (low - band) + 0.35f * squeal;
        }
    }
    Normalize(s, 0.7f);
    return MakeClip("Skid", std::move(s), kRate);
}

Clip Landing() {
    // A heavy thump: a falling low sine and a short burst of dull noise.
    std::vector<float> s = Buffer(0.45f);
    Instrument body = Voice(Wave::Sine, 0.002f, 0.25f, 0, 0.05f);
    body.sweep = -2.5f;
    RenderNotes(s, kRate, body, {{0, 0.3f, 110, 1.0f}});
    Instrument dirt = Voice(Wave::Noise, 0.001f, 0.12f, 0, 0.03f);
    dirt.lowpassHz = 900;
    RenderNotes(s, kRate, dirt, {{0, 0.12f, 1, 0.7f}});
    Normalize(s, 0.9f);
    return MakeClip("Landing", std::move(s), kRate);
}

Clip Crash() {
    // Crunching noise over a deep hit, with clanging metal partials ringing out.
    std::vector<float> s = Buffer(1.1f);
    Instrument crunch = Voice(Wave::Noise, 0.002f, 0.5f, 0, 0.3f);
    crunch.lowpassHz = 2500;
    RenderNotes(s, kRate, crunch, {{0, 0.5f, 1, 0.8f}, {0.06f, 0.3f, 1, 0.5f}});
    Instrument hit = Voice(Wave::Sine, 0.002f, 0.35f, 0, 0.1f);
    hit.sweep = -1.5f;
    RenderNotes(s, kRate, hit, {{0, 0.35f, 80, 1.0f}});
    Instrument metal = Voice(Wave::Triangle, 0.001f, 0.6f, 0, 0.2f);
    RenderNotes(s, kRate, metal, {{0.01f, 0.6f, 523, 0.25f}, {0.02f, 0.5f, 741, 0.2f}, {0.05f, 0.4f, 1187, 0.15f}});
    Normalize(s, 0.95f);
    return MakeClip("Crash", std::move(s), kRate);
}

Clip NitroBurst() {
    // A jet's whoosh: noise through a filter that opens, over a rising roar.
    std::vector<float> s = Buffer(1.0f);
    Noise noise(0x4e05);
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float cutoff = 300 + 3500 * std::min(1.0f, t / 0.35f);
        low += (1 - std::exp(-kTwoPi * cutoff / kRate)) * (noise.Next() - low);
        const float env = std::min(1.0f, t / 0.03f) * std::exp(-t * 2.5f);
        s[i] = env * low;
    }
    Instrument roar = Voice(Wave::Saw, 0.02f, 0.5f, 0.2f, 0.3f);
    roar.sweep = 1.2f;
    roar.lowpassHz = 900;
    RenderNotes(s, kRate, roar, {{0, 0.5f, 70, 0.35f}});
    Normalize(s, 0.85f);
    return MakeClip("Nitro", std::move(s), kRate);
}

Clip BoosterWhoosh() {
    // A pad's kick: a chirp racing upwards with an airy rush.
    std::vector<float> s = Buffer(0.7f);
    Instrument chirp = Voice(Wave::Saw, 0.005f, 0.4f, 0.3f, 0.2f);
    chirp.sweep = 3.5f;
    chirp.lowpassHz = 2500;
    RenderNotes(s, kRate, chirp, {{0, 0.4f, 180, 0.5f}});
    Instrument rush = Voice(Wave::Noise, 0.05f, 0.4f, 0, 0.2f);
    rush.lowpassHz = 3000;
    RenderNotes(s, kRate, rush, {{0, 0.45f, 1, 0.5f}});
    Normalize(s, 0.8f);
    return MakeClip("Booster", std::move(s), kRate);
}

Clip CheckpointDing() {
    // Two rising bell notes, C6 then G6.
    std::vector<float> s = Buffer(0.7f);
    Instrument bell = Voice(Wave::Triangle, 0.002f, 0.35f, 0.15f, 0.25f);
    RenderNotes(s, kRate, bell, Run({84, 91}, 0.1f, 0.25f, 0.6f));
    Instrument shine = Voice(Wave::Sine, 0.002f, 0.2f, 0, 0.1f);
    RenderNotes(s, kRate, shine, Run({96, 103}, 0.1f, 0.15f, 0.2f));
    Normalize(s, 0.7f);
    return MakeClip("Checkpoint", std::move(s), kRate);
}

Clip StarSparkle() {
    // A quick glittering arpeggio up an E major chord.
    std::vector<float> s = Buffer(0.6f);
    Instrument glint = Voice(Wave::Sine, 0.001f, 0.15f, 0.1f, 0.15f);
    glint.vibratoHz = 9;
    glint.vibratoCents = 15;
    RenderNotes(s, kRate, glint, Run({88, 92, 95, 100}, 0.05f, 0.12f, 0.5f));
    Instrument sparkle = Voice(Wave::Square, 0.001f, 0.06f, 0, 0.05f);
    sparkle.pulseWidth = 0.25f;
    sparkle.lowpassHz = 6000;
    RenderNotes(s, kRate, sparkle, Run({100, 104, 107, 112}, 0.05f, 0.04f, 0.12f));
    Normalize(s, 0.65f);
    return MakeClip("Star", std::move(s), kRate);
}

Clip CountdownBeep() {
    std::vector<float> s = Buffer(0.25f);
    Instrument beep = Voice(Wave::Square, 0.003f, 0.05f, 0.6f, 0.04f);
    beep.lowpassHz = 3000;
    RenderNotes(s, kRate, beep, {{0, 0.16f, MidiHertz(81), 0.5f}});
    Normalize(s, 0.6f);
    return MakeClip("CountdownBeep", std::move(s), kRate);
}

Clip Go() {
    // The same voice an octave up, longer, with a fifth under it.
    std::vector<float> s = Buffer(0.7f);
    Instrument beep = Voice(Wave::Square, 0.003f, 0.1f, 0.7f, 0.15f);
    beep.lowpassHz = 4000;
    RenderNotes(s, kRate, beep, {{0, 0.45f, MidiHertz(93), 0.5f}, {0, 0.45f, MidiHertz(86), 0.3f}});
    Normalize(s, 0.7f);
    return MakeClip("Go", std::move(s), kRate);
}

Clip WinSting() {
    // A fanfare: C major climbing to a held top C over a held chord.
    std::vector<float> s = Buffer(2.0f);
    Instrument brass = Voice(Wave::Square, 0.01f, 0.1f, 0.6f, 0.3f);
    brass.lowpassHz = 2500;
    brass.detune = 8;
    RenderNotes(s, kRate, brass, Run({72, 76, 79}, 0.13f, 0.11f, 0.45f));
    RenderNotes(s, kRate, brass, {{0.39f, 1.1f, MidiHertz(84), 0.5f}});
    Instrument pad = Voice(Wave::Triangle, 0.05f, 0.2f, 0.7f, 0.4f);
    RenderNotes(s, kRate, pad,
                {{0.39f, 1.1f, MidiHertz(60), 0.35f}, {0.39f, 1.1f, MidiHertz(64), 0.3f}, {0.39f, 1.1f, MidiHertz(67), 0.3f}});
    Normalize(s, 0.8f);
    return MakeClip("WinSting", std::move(s), kRate);
}

Clip LoseSting() {
    // The sad trombone: four falling notes, the last one sagging away.
    std::vector<float> s = Buffer(2.0f);
    Instrument horn = Voice(Wave::Saw, 0.03f, 0.1f, 0.7f, 0.15f);
    horn.lowpassHz = 1200;
    horn.vibratoHz = 5;
    horn.vibratoCents = 20;
    RenderNotes(s, kRate, horn, Run({67, 66, 65}, 0.35f, 0.28f, 0.5f));
    Instrument sag = horn;
    sag.sweep = -0.35f;
    RenderNotes(s, kRate, sag, {{1.05f, 0.7f, MidiHertz(64), 0.5f}});
    Normalize(s, 0.75f);
    return MakeClip("LoseSting", std::move(s), kRate);
}

Clip Tap() {
    // A short soft click for the buttons.
    std::vector<float> s = Buffer(0.06f);
    Instrument click = Voice(Wave::Sine, 0.001f, 0.035f, 0, 0.01f);
    click.sweep = -4;
    RenderNotes(s, kRate, click, {{0, 0.035f, 1600, 0.6f}});
    Normalize(s, 0.5f);
    return MakeClip("Tap", std::move(s), kRate);
}

}  // namespace sounds::makers
