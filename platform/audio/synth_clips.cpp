// Sounds made by code. The engine hum holds whole cycles of every partial in
// its one-second length, so it loops without a click.
#include "platform/audio/synth_clips.h"

#include <cmath>
#include <cstdint>

namespace engine::SynthClips {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float amplitude, int frequency) {
    int n = std::max(1, static_cast<int>(seconds * frequency));
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i) s[i] = amplitude * std::sin(kTwoPi * hertz * i / frequency);
    return std::make_shared<AudioClip>("Tone", std::move(s), frequency);
}

std::shared_ptr<AudioClip> EngineHum(int frequency) {
    // A 60 Hz growl with its harmonics, throbbing at 15 Hz like the firing of
    // the cylinders; every partial is a whole number of hertz.
    std::vector<float> s(frequency);
    for (int i = 0; i < frequency; ++i) {
        float t = float(i) / frequency;
        float tone = std::sin(kTwoPi * 60 * t) + 0.5f * std::sin(kTwoPi * 120 * t) +
                     0.3f * std::sin(kTwoPi * 180 * t) + 0.15f * std::sin(kTwoPi * 300 * t);
        float throb = 0.8f + 0.2f * std::sin(kTwoPi * 15 * t);
        s[i] = 0.25f * tone * throb;
    }
    return std::make_shared<AudioClip>("EngineHum", std::move(s), frequency);
}

std::shared_ptr<AudioClip> PickupChime(int frequency) {
    // Two bell-like notes, E6 then B6, each ringing out.
    const float seconds = 0.45f, split = 0.09f;
    int n = static_cast<int>(seconds * frequency);
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i) {
        float t = float(i) / frequency;
        float hz = t < split ? 1318.5f : 1975.5f;
        float local = t < split ? t : t - split;
        float env = std::exp(-local * (t < split ? 18.0f : 9.0f)) * std::min(1.0f, local * 400);
        s[i] = 0.4f * env * (std::sin(kTwoPi * hz * local) + 0.3f * std::sin(kTwoPi * 2 * hz * local));
    }
    return std::make_shared<AudioClip>("PickupChime", std::move(s), frequency);
}

std::shared_ptr<AudioClip> CrashNoise(int frequency) {
    // Low-passed noise (fixed seed) over a falling thump, decaying fast.
    const float seconds = 0.8f;
    int n = static_cast<int>(seconds * frequency);
    std::vector<float> s(n);
    uint32_t seed = 0x1234567u;
    float low = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / frequency;
        seed = seed * 1664525u + 1013904223u;
        float white = float(seed >> 8) / float(1u << 24) * 2 - 1;
        low += 0.25f * (white - low);
        float thump = std::sin(kTwoPi * (70 - 40 * t) * t) * std::exp(-t * 8);
        s[i] = 0.8f * std::exp(-t * 5) * (0.7f * low + 0.5f * thump);
    }
    return std::make_shared<AudioClip>("CrashNoise", std::move(s), frequency);
}

}  // namespace engine::SynthClips
