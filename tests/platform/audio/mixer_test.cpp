// The mixer on the audio thread's side: mixing allocates nothing, volume
// changes glide instead of clicking, loud sums are shaped under full scale.
#include "platform/audio/mixer.h"
#include "platform/audio/synth_clips.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// Every allocation of this test program passes through here, so a test can
// count the ones made while it watches.
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Mixer;

Mixer::Voice VoiceOf(std::shared_ptr<engine::AudioClip> clip, float gain, float pitch, bool loop) {
    Mixer::Voice v;
    v.clip = std::move(clip);
    v.gain = v.rampFrom = gain;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

TEST(Mixer, MixingAllocatesNothingWhileVoicesPlayAndEnd) {
    Mixer mixer(44100);
    auto hum = engine::SynthClips::EngineHum();
    auto blip = engine::SynthClips::Tone(900, 0.01f);  // ends within the first blocks
    {
        std::lock_guard<std::mutex> guard(mixer.lock());
        for (int i = 0; i < 8; ++i) mixer.voices()[i] = VoiceOf(hum, 0.1f, 0.5f + 0.2f * i, true);
        for (int i = 0; i < 20; ++i) mixer.oneShots().push_back(VoiceOf(blip, 0.05f, 1 + 0.1f * i, false));
    }
    std::vector<float> block(1024 * 2);
    g_allocations = 0;
    g_counting = true;
    for (int b = 0; b < 50; ++b) mixer.Mix(block.data(), 1024, 2);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    std::lock_guard<std::mutex> guard(mixer.lock());
    EXPECT_TRUE(mixer.oneShots().empty()) << "the finished one-shots were dropped";
    EXPECT_GE(mixer.oneShots().capacity(), Mixer::kOneShotRoom);
    // The count sees allocations at all.
    g_counting = true;
    auto* probe = new std::vector<float>(16);
    g_counting = false;
    delete probe;
    EXPECT_EQ(g_allocations, 2);
}

TEST(Mixer, AVolumeChangeGlidesAcrossTheBlock) {
    Mixer mixer(44100);
    auto tone = engine::SynthClips::Tone(100, 2, 0.5f);
    {
        std::lock_guard<std::mutex> guard(mixer.lock());
        mixer.voices()[1] = VoiceOf(tone, 1, 1, true);
    }
    std::vector<float> out(2048);
    mixer.Mix(out.data(), 1024, 1);
    {
        std::lock_guard<std::mutex> guard(mixer.lock());
        mixer.voices()[1].gain = 0;  // the sound switch goes off
    }
    mixer.Mix(out.data() + 1024, 1024, 1);
    float biggestStep = 0;
    for (size_t i = 1; i < out.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(out[i] - out[i - 1]));
    // A 100 Hz tone at 0.5 moves at most 0.007 a sample; a cut would jump by up to 0.5.
    EXPECT_LT(biggestStep, 0.012f);
    EXPECT_NEAR(out.back(), 0, 1e-3);
    std::vector<float> after(1024);
    mixer.Mix(after.data(), 1024, 1);
    for (float s : after) ASSERT_EQ(s, 0);
}

TEST(Mixer, LoudSumsAreShapedUnderFullScale) {
    struct Case { float in, out; };
    const Case straight[] = {{0, 0}, {0.3f, 0.3f}, {-0.5f, -0.5f}, {0.8f, 0.8f}};
    for (const Case& c : straight) EXPECT_FLOAT_EQ(Mixer::Shape(c.in), c.out);
    float last = 0.8f;
    for (float in : {0.85f, 1.0f, 1.5f, 3.0f, 10.0f, 1000.0f}) {
        const float out = Mixer::Shape(in);
        EXPECT_GT(out, last) << in;
        EXPECT_LT(out, 1.0f) << in;
        EXPECT_FLOAT_EQ(Mixer::Shape(-in), -out);
        last = out;
    }
    EXPECT_GT(Mixer::Shape(1000), 0.99f);
    // No kink at the knee: the slope just above it is still about 1.
    EXPECT_NEAR((Mixer::Shape(0.801f) - Mixer::Shape(0.8f)) / 0.001f, 1, 0.02);
}

}  // namespace
