// Oscillators, envelopes and note rendering for the sounds made by code.
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {
constexpr float kTwoPi = 6.28318530718f;

// Phase is counted in cycles, not radians, and the caller keeps it within 0..1; the saw and
// triangle formulas would leave -1..1 outside that range.
float Oscillate(Wave wave, float phase, float pulseWidth, Noise& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Square: return phase < pulseWidth ? 1.0f : -1.0f;
        case Wave::Saw: return 2 * phase - 1;
        case Wave::Triangle: return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Noise: return noise.Next();
    }
    return 0;
}
}  // namespace

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    auto level = [&](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1 - (1 - sustain) * (decay > 0 ? u / decay : 1.0f);
        return sustain;
    };
    if (t < held) return level(t);
    if (release <= 0) return 0;
    float r = (t - held) / release;
    // The release fades from the level reached when the note was let go, so a short note does not
    // jump. With the default envelope, a note held 0.045 seconds is halfway through its decay at
    // 0.85, and falls to 0.425 halfway through the release.
    return r >= 1 ? 0 : level(held) * (1 - r);
}

float MidiHertz(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

float Noise::Next() {
    // xorshift32: cheap, and the same sequence on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just under 2, shifted to
    // -1 up to just under 1.
    return float(state_ >> 8) / float(1u << 23) - 1.0f;
}

void RenderNotes(std::vector<float>& out, int rate, const Instrument& in, const std::vector<Note>& notes, bool wrap) {
    if (out.empty() || rate <= 0) return;
    const size_t size = out.size();
    const float detuneRatio = std::pow(2.0f, in.detune / 1200.0f);
    // One generator serves the whole call, so successive noise notes differ while a repeated call
    // gives the same samples.
    Noise noise;
    for (const Note& note : notes) {
        const size_t first = static_cast<size_t>(std::max(0.0f, note.start) * rate);
        const size_t count = static_cast<size_t>(in.envelope.Length(note.length) * rate);
        // The second oscillator starts a quarter cycle ahead, so the pair does not begin in step.
        float phase = 0, phase2 = 0.25f, low = 0;
        // The sweep multiplies the pitch by the same ratio every sample.
        const float sweepRatio = std::pow(2.0f, in.sweep / rate);
        float sweptHz = note.hertz;
        // With the filter off the factor is 1, and low simply equals the input sample.
        const float lowAlpha = in.lowpassHz > 0 ? 1 - std::exp(-kTwoPi * in.lowpassHz / rate) : 1;
        for (size_t i = 0; i < count; ++i) {
            size_t at = first + i;
            if (at >= size) {
                if (!wrap) break;
                // In a 1000 sample buffer, index 1050 lands on 50; the remainder also copes with
                // tails longer than the buffer.
                at %= size;
            }
            const float t = float(i) / rate;
            // Vibrato bends this copy, so its wobble never accumulates in the swept pitch.
            float hz = sweptHz;
            sweptHz *= sweepRatio;
            if (in.vibratoHz > 0) hz *= std::pow(2.0f, in.vibratoCents / 1200.0f * std::sin(kTwoPi * in.vibratoHz * t));
            float s = Oscillate(in.wave, phase, in.pulseWidth, noise);
            // Halving the sum keeps two oscillators within the range of one.
            if (in.detune != 0) s = 0.5f * (s + Oscillate(in.wave, phase2, in.pulseWidth, noise));
            phase += hz / rate;
            phase -= std::floor(phase);
            phase2 += hz * detuneRatio / rate;
            phase2 -= std::floor(phase2);
            low += lowAlpha * (s - low);
            out[at] += low * note.amplitude * in.envelope.At(t, note.length);
        }
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silence would otherwise divide by zero below.
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& s : samples) s *= k;
}

std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples, int rate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate);
}

}  // namespace engine::synth
