// Mixing: each voice reads its clip with linear interpolation at its pitch
// (the engine's pitch follows the speed), scaled by its gain, which glides
// across the block from its last value; the sum is shaped to stay in -1..1.
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mixer::MixVoice(Voice& v, float* out, int frames, int channels, int sampleRate) {
    if (!v.clip || v.held || v.finished) return;
    const std::vector<float>& data = v.clip->data();
    const double n = static_cast<double>(data.size());
    if (n == 0) {
        v.finished = true;
        return;
    }
    const double step = std::max(0.0f, v.pitch) * double(v.clip->frequency()) / double(sampleRate);
    const float gainStep = (v.gain - v.rampFrom) / float(std::max(1, frames));
    float gain = v.rampFrom;
    v.rampFrom = v.gain;
    for (int i = 0; i < frames; ++i) {
        gain += gainStep;
        if (v.position >= n) {
            if (!v.loop) {
                v.finished = true;
                return;
            }
            v.position = std::fmod(v.position, n);
        }
        size_t i0 = static_cast<size_t>(v.position);
        size_t i1 = i0 + 1 < data.size() ? i0 + 1 : (v.loop ? 0 : i0);
        float frac = static_cast<float>(v.position - double(i0));
        float s = (data[i0] + (data[i1] - data[i0]) * frac) * gain;
        for (int c = 0; c < channels; ++c) out[i * channels + c] += s;
        v.position += step;
    }
    if (!v.loop && v.position >= n) v.finished = true;
}

float Mixer::Shape(float s) {
    // Straight up to the knee, then a smooth curve that reaches full scale
    // only in the limit: continuous in value and slope at the knee.
    constexpr float kKnee = 0.8f, kRoom = 1 - kKnee;
    const float a = std::fabs(s);
    if (a <= kKnee) return s;
    const float over = (a - kKnee) / kRoom;
    const float shaped = kKnee + kRoom * over / (1 + over);
    return s < 0 ? -shaped : shaped;
}

void Mixer::Mix(float* out, int frames, int channels) {
    std::fill(out, out + size_t(frames) * channels, 0.0f);
    std::lock_guard<std::mutex> guard(mutex_);
    for (auto& [id, v] : voices_) MixVoice(v, out, frames, channels, sampleRate_);
    for (auto& v : oneShots_) MixVoice(v, out, frames, channels, sampleRate_);
    std::erase_if(oneShots_, [](const Voice& v) { return v.finished; });
    for (size_t i = 0; i < size_t(frames) * channels; ++i) out[i] = Shape(out[i]);
}

}  // namespace engine
