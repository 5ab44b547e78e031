// Audio on the null device: sources play, loop, end, follow their pitch, are
// held by the listener's pause and scaled by its volume, as the mixed output
// shows; clips made by code and read from WAV files.
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth_clips.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <thread>

using namespace engine;

namespace {

// Runs the engine in fixed steps on a null audio device, then judges what was played by each
// source's position and by the peak, RMS or captured samples of the mix. Fixture tests share one
// engine and build their sources through one helper; later tests check clips made on first use,
// the built-in sounds, WAV loading and SDL's dummy device without it. Listener volume, listener
// pause and the time scale are static, so a test that changes them must leave them at their normal
// values. A step of 1/16 s is exact in binary, so frame counts convert to times without rounding.
constexpr float kFrame = 1.0f / 16;

class AudioTest : public ::testing::Test {
protected:
    // The engine takes ownership of the system; the raw pointer kept here is only for reading the
    // mix, and stays usable as long as the engine member lives.
    AudioTest() { audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Device::Null)); }
    // Sets every field before Instantiate, because that is when playOnAwake takes effect: a clip
    // or loop flag given later would miss the start. Ownership of the object moves away in that
    // call, so the returned pointer is a plain observer.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false, bool playOnAwake = true) {
        auto built = std::make_unique<GameObject>("speaker");
        auto* s = built->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->playOnAwake = playOnAwake;
        Instantiate(std::move(built));
        return s;
    }
    Engine engine;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, APlayOnAwakeSourcePlaysItsClipToTheEndAndStops) {
    AudioSource* s = MakeSource(SynthClips::Tone(440, 0.5f));
    EXPECT_TRUE(s->isPlaying());
    engine.RunFrames(4, kFrame);
    // Four frames of 1/16 s make 0.25 s, half of the clip.
    EXPECT_NEAR(s->time(), 0.25f, 1e-3);
    EXPECT_GT(audio->lastFramePeak(), 0.4f);
    // Nine frames in all are 0.5625 s, past the clip's end at 0.5 s. The peak describes only the
    // latest frame, so one more frame is run before silence is expected.
    engine.RunFrames(5, kFrame);
    EXPECT_FALSE(s->isPlaying());
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(audio->lastFramePeak(), 0);
}

TEST_F(AudioTest, APlayOnAwakeSourceGivenItsClipLateStartsThenButNotAfterAStop) {
    // A music object made live before its clip is set still plays it.
    AudioSource* late = MakeSource(nullptr, true);
    // Awake has already happened without a clip, so nothing plays yet; the wish to play has to
    // survive until a clip turns up.
    EXPECT_FALSE(late->isPlaying());
    late->clip = SynthClips::Tone(200, 10);
    engine.RunFrames(2, kFrame);
    EXPECT_TRUE(late->isPlaying());
    EXPECT_GT(audio->lastFramePeak(), 0.4f);
    // One stopped (or never meant to play on awake) waits for Play.
    AudioSource* stopped = MakeSource(nullptr, true);
    // Stop comes before the clip is set, so it has to cancel the start that is still pending, not
    // a sound already playing.
    stopped->Stop();
    stopped->clip = SynthClips::Tone(300, 10);
    AudioSource* manual = MakeSource(nullptr, true, false);
    manual->clip = SynthClips::Tone(300, 10);
    engine.RunFrames(2, kFrame);
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_FALSE(manual->isPlaying());
}

TEST_F(AudioTest, ALoopingSourceKeepsPlaying) {
    AudioSource* s = MakeSource(SynthClips::EngineHum(), true);
    engine.RunFrames(40, kFrame);  // 2.5 s of a 1 s clip
    EXPECT_TRUE(s->isPlaying());
    // The position wraps with the loop: 2.5 s into a 1 s clip reads as 0.5, not 2.5.
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
}

TEST_F(AudioTest, PitchChangesThePlaybackRate) {
    struct Case { float pitch; float expectedTime; };
    // Each expected time is four frames, 0.25 s, multiplied by the pitch: at pitch 2 the source
    // moves 0.5 s through its clip.
    const Case cases[] = {{1, 0.25f}, {2, 0.5f}, {0.5f, 0.125f}};
    for (const auto& c : cases) {
        // Made without playOnAwake so that the pitch is in place before the first sample is
        // played.
        AudioSource* s = MakeSource(SynthClips::EngineHum(), true, false);
        s->pitch = c.pitch;
        s->Play();
        engine.RunFrames(4, kFrame);
        EXPECT_NEAR(s->time(), c.expectedTime, 1e-3) << c.pitch;
        s->Stop();
    }
}

TEST_F(AudioTest, TheListenersVolumeAndASourcesVolumeAndMuteScaleTheOutput) {
    struct Case { float listener; float source; bool mute; float peak; };
    // The expected peak is the tone's own 0.5 times both volumes, so 0.5 * 0.5 gives 0.25, and
    // mute forces it to 0. The last row has the listener at 1, which also leaves the static volume
    // at full for the tests that follow.
    const Case cases[] = {{1, 1, false, 0.5f}, {0.5f, 1, false, 0.25f}, {1, 0.5f, false, 0.25f},
                          {0, 1, false, 0}, {1, 1, true, 0}};
    AudioSource* s = MakeSource(SynthClips::Tone(100, 10, 0.5f), true);
    for (const auto& c : cases) {
        AudioListener::volume = c.listener;
        s->volume = c.source;
        s->mute = c.mute;
        // Gain changes glide across a mixed block, so the first frame may still hold part of the
        // old level; the second is steady and is the one the peak describes.
        engine.RunFrames(2, kFrame);
        EXPECT_NEAR(audio->lastFramePeak(), c.peak, 1e-3) << c.listener << " " << c.source << " " << c.mute;
        // Silence from volume or mute must not end the source: it keeps running unheard.
        EXPECT_TRUE(s->isPlaying());
    }
}

TEST_F(AudioTest, TheListenersPauseHoldsSourcesInPlaceUnlessTheyIgnoreIt) {
    AudioSource* music = MakeSource(SynthClips::Tone(200, 10), true);
    engine.RunFrames(4, kFrame);
    AudioListener::pause = true;
    // Half a second passes here, yet the position must stay at the 0.25 s reached before the
    // pause.
    engine.RunFrames(8, kFrame);
    EXPECT_TRUE(music->isPlaying());  // still playing, only held
    EXPECT_NEAR(music->time(), 0.25f, 1e-3);
    EXPECT_EQ(audio->lastFramePeak(), 0);

    AudioSource* menu = MakeSource(SynthClips::Tone(300, 10), true);
    // Set after the source has started, under a pause that is already on, so the flag has to count
    // while playing and not just at the start.
    menu->ignoreListenerPause = true;
    engine.RunFrames(4, kFrame);
    EXPECT_NEAR(menu->time(), 0.25f, 1e-3);
    // The music is still held, so whatever is heard in this frame comes from the menu source.
    EXPECT_GT(audio->lastFramePeak(), 0.4f);

    AudioListener::pause = false;
    engine.RunFrames(4, kFrame);
    // 0.25 s before the pause and 0.25 s after it: none of the twelve paused frames were added.
    EXPECT_NEAR(music->time(), 0.5f, 1e-3);
}

TEST_F(AudioTest, PauseStopAndDeactivation) {
    AudioSource* s = MakeSource(SynthClips::Tone(200, 10), true);
    engine.RunFrames(4, kFrame);
    s->Pause();
    // Unlike the listener's pause, a source's own Pause makes isPlaying false, though the position
    // is kept for UnPause.
    EXPECT_FALSE(s->isPlaying());
    engine.RunFrames(4, kFrame);
    EXPECT_NEAR(s->time(), 0.25f, 1e-3);
    s->UnPause();
    engine.RunFrames(4, kFrame);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // an inactive source cannot start
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);  // playOnAwake: starts over
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    s->Stop();
    engine.RunFrames(2, kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->lastFramePeak(), 0);
    // A stopped source must give its voice back, not just fall silent.
    EXPECT_EQ(audio->activeVoices(), 0);
}

TEST_F(AudioTest, AOneShotPlaysOverTheSourceAndEnds) {
    AudioSource* s = MakeSource(nullptr, false, false);
    s->PlayOneShot(SynthClips::PickupChime(), 0.5f);
    engine.RunFrames(1, kFrame);
    // The source has no clip of its own, so the single voice is the one-shot.
    EXPECT_EQ(audio->activeVoices(), 1);
    EXPECT_GT(audio->lastFramePeak(), 0.05f);
    // The bound works out at 0.26, half of what it would be at full volume, so a volume argument
    // that was ignored could show up here.
    EXPECT_LE(audio->lastFramePeak(), 0.5f * 0.4f * 1.3f + 1e-3);
    // Eleven frames are 0.6875 s, longer than the chime, which is under 0.6 s.
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(audio->activeVoices(), 0);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, GameSoundsFollowTheTimeScaleAndMusicDoesNot) {
    // A slow-motion shot at 0.25 plays the game's sounds at half rate (the
    // square root of the scale); a frozen pause holds them; music plays on.
    AudioSource* engineSound = MakeSource(SynthClips::EngineHum(), true);
    engineSound->followTimeScale = true;
    AudioSource* music = MakeSource(SynthClips::EngineHum(), true);
    struct Case { float timeScale; float engineAdvance; };
    // At a scale of 0.25 the rate is 0.5, so four frames of 0.25 s advance the sound by 0.125 s.
    const Case cases[] = {{1, 0.25f}, {0.25f, 0.125f}, {0, 0}};
    for (const Case& c : cases) {
        Time::timeScale = c.timeScale;
        // Positions are compared by difference, which works only while neither loop wraps. The
        // music gets to 0.75 s over the three cases and the engine sound to 0.375 s, both inside
        // the 1 s clip.
        const float engineBefore = engineSound->time(), musicBefore = music->time();
        engine.RunFrames(4, kFrame);
        EXPECT_NEAR(engineSound->time() - engineBefore, c.engineAdvance, 2e-3) << c.timeScale;
        EXPECT_NEAR(music->time() - musicBefore, 0.25f, 2e-3) << c.timeScale;
    }
    Time::timeScale = 1;
}

TEST_F(AudioTest, TheNullDeviceCanBeListenedTo) {
    std::vector<float> heard;
    audio->CaptureTo(&heard);
    MakeSource(SynthClips::Tone(100, 10, 0.5f), true);
    engine.RunFrames(8, kFrame);
    // Detaching stops the capture while playback goes on, so the two frames after it must add
    // nothing to the vector.
    audio->CaptureTo(nullptr);
    engine.RunFrames(2, kFrame);
    // One frame is 2756.25 samples at 44100 Hz. Eight give exactly 22050 only if the quarter
    // sample is carried from frame to frame; rounding each frame down would give 22048.
    EXPECT_EQ(heard.size(), size_t(44100 / 2));  // half a second, then no more
    double squares = 0;
    for (float s : heard) squares += double(s) * s;
    // A sine's RMS is its amplitude over the square root of two, here about 0.354. The capture
    // holds 50 whole cycles, so no partial cycle skews it.
    EXPECT_NEAR(std::sqrt(squares / heard.size()), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(audio->lastFrameRms(), 0.5 / std::sqrt(2.0), 0.01);
}

// A clip made on first use: nothing is synthesised until it is measured or
// played, then exactly once, and it sounds the same as the clip made at once.
TEST(AudioClipLater, IsMadeOnceWhenFirstMeasured) {
    int calls = 0;
    auto clip = std::make_shared<AudioClip>("Later", 8000, [&calls] {
        ++calls;
        return SynthClips::Tone(300, 0.5f, 0.5f, 8000)->data();
    });
    EXPECT_FALSE(clip->made());
    // Rate and name are given to the constructor, so reading them must not trigger the maker;
    // length needs the sample count and does.
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->name(), "Later");
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4);
    EXPECT_TRUE(clip->made());
    EXPECT_EQ(clip->samples(), 4000);
    EXPECT_EQ(clip->data(), SynthClips::Tone(300, 0.5f, 0.5f, 8000)->data());
    EXPECT_EQ(calls, 1);
}

// What the null device plays of a looped source and a one-shot over it,
// with clips made at once or on first use; checks on the way that a clip
// made on first use is made only when handed to the mixer.
std::vector<float> HeardWithClips(bool madeOnFirstUse) {
    // Builds a new clip at each call, so the looped source and the one-shot never share one, and
    // making the first cannot make the second.
    auto clip = [&] {
        if (!madeOnFirstUse) return SynthClips::Tone(220, 1, 0.4f);
        return std::make_shared<AudioClip>("Later", 44100, [] { return SynthClips::Tone(220, 1, 0.4f)->data(); });
    };
    Engine engine;
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Device::Null));
    auto built = std::make_unique<GameObject>("speaker");
    auto* s = built->AddComponent<AudioSource>();
    s->clip = clip();
    s->loop = true;
    // Keeps the source from asking for its clip during the two idle frames, which would make it
    // too early.
    s->playOnAwake = false;
    Instantiate(std::move(built));
    engine.RunFrames(2, kFrame);
    // The inequality covers both modes: a clip made at once must already be made, and one made on
    // first use must not be.
    EXPECT_TRUE(s->clip->made() != madeOnFirstUse) << "nobody played it yet";
    std::vector<float> heard;
    audio->CaptureTo(&heard);
    s->Play();
    std::shared_ptr<AudioClip> shot = clip();
    s->PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(shot->made()) << "a one-shot is made as it is handed over";
    engine.RunFrames(4, kFrame);
    EXPECT_TRUE(s->clip->made());
    // The vector is declared after the engine and so goes away first; the system must let go of it
    // before the function returns.
    audio->CaptureTo(nullptr);
    return heard;
}

TEST(AudioClipLater, AClipMadeOnFirstUseMixesSampleForSampleLikeOneMadeAtOnce) {
    const std::vector<float> later = HeardWithClips(true);
    // Without this, two empty captures would compare equal and the test would pass having heard
    // nothing.
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later, HeardWithClips(false));
}

TEST(SynthClips, TheEngineHumLoopsWithoutAClick) {
    auto hum = SynthClips::EngineHum();
    ASSERT_EQ(hum->samples(), 44100);
    const auto& d = hum->data();
    // The step across the loop point is no bigger than the steps inside the clip.
    float maxStep = 0;
    for (size_t i = 1; i < d.size(); ++i) maxStep = std::max(maxStep, std::fabs(d[i] - d[i - 1]));
    // When looping, the last sample is followed by the first, so this is the jump a listener would
    // hear at the seam.
    EXPECT_LE(std::fabs(d.front() - d.back()), maxStep);
    float peak = 0;
    for (float v : d) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
}

TEST(SynthClips, TheCrashDecaysAndTheChimeIsShortAndBright) {
    // Does no range check of its own: from + n must lie within the samples.
    auto rms = [](const std::vector<float>& d, size_t from, size_t n) {
        double sum = 0;
        for (size_t i = from; i < from + n; ++i) sum += d[i] * d[i];
        return std::sqrt(sum / n);
    };
    auto crash = SynthClips::CrashNoise();
    size_t tenth = 4410;
    EXPECT_GT(rms(crash->data(), 0, tenth), 4 * rms(crash->data(), crash->data().size() - tenth, tenth));
    EXPECT_EQ(SynthClips::CrashNoise()->data(), crash->data());  // the same every time
    auto chime = SynthClips::PickupChime();
    EXPECT_LT(chime->length(), 0.6f);
    EXPECT_GT(rms(chime->data(), 0, tenth), 0.05);
}

// Writes a minimal 16-bit PCM file with two channels, the samples alternating left and right.
// Integers go out as their raw bytes, which matches WAV's little-endian fields on a little-endian
// machine.
void WriteWav16Stereo(const std::string& path, const std::vector<int16_t>& interleaved, int rate) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(interleaved.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make the 36.
    f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
    // A stereo frame of 16-bit samples takes 4 bytes, hence rate * 4 bytes a second and a block
    // size of 4.
    f.write("fmt ", 4); u32(16); u16(1); u16(2); u32(rate); u32(rate * 4); u16(4); u16(16);
    f.write("data", 4); u32(bytes);
    f.write(reinterpret_cast<const char*>(interleaved.data()), bytes);
}

TEST(AudioClipFile, AWavFileIsReadAndMixedDownToMono) {
    std::string path = ::testing::TempDir() + "/clip_test.wav";
    // Six values are three stereo frames. The last has 0 on one side and 16384 on the other: their
    // mean is 8192, and over 32768 that is 0.25, so both channels must count.
    WriteWav16Stereo(path, {16384, 16384, -16384, -16384, 0, 16384}, 22050);
    auto clip = AudioClip::LoadWav(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), 22050);
    ASSERT_EQ(clip->samples(), 3);
    EXPECT_NEAR(clip->data()[0], 0.5f, 1e-3);
    EXPECT_NEAR(clip->data()[1], -0.5f, 1e-3);
    EXPECT_NEAR(clip->data()[2], 0.25f, 1e-3);
    std::remove(path.c_str());
}

TEST(AudioClipFile, AMissingOrBrokenFileIsReportedAndGivesNoClip) {
    test_support::LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/engine.wav"), nullptr);
    std::string path = ::testing::TempDir() + "/broken.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(path) << "RIFF, but not really";
    EXPECT_EQ(AudioClip::LoadWav(path), nullptr);
    EXPECT_EQ(log.CountContaining("audio: cannot read"), 2);
    std::remove(path.c_str());
}

TEST(AudioDevice, SdlsDummyDevicePullsTheMixOnItsOwnThread) {
    Engine engine;
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Device::Sdl));
    ASSERT_EQ(audio->device(), AudioSystem::Device::Sdl);  // SDL_AUDIODRIVER=dummy for this test
    auto built = std::make_unique<GameObject>("speaker");
    auto* s = built->AddComponent<AudioSource>();
    s->clip = SynthClips::EngineHum();
    s->loop = true;
    Instantiate(std::move(built));
    // The sleep gives the device's thread real time to pull samples, since running frames alone
    // need not take long enough for the position to move.
    bool advanced = engine.RunUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return s->time() > 0;
    }, 300);
    EXPECT_TRUE(advanced);
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
