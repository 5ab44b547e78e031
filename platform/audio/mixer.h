// The mixer behind the audio system (internal to platform/audio): voices that
// read clips at their own pitch and gain and add up into the output. It is
// shared between the main thread, which hands it the sources' state once per
// frame, and whoever pulls samples (SDL's audio thread, or the main thread for
// the null device), so every call takes its lock.
#pragma once

#include "platform/audio/audio_clip.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

class Mixer {
public:
    // Room for this many one-shots at once before the list must grow (on the
    // main thread, when one is added): mixing itself never allocates.
    static constexpr size_t kOneShotRoom = 64;
    explicit Mixer(int sampleRate) : sampleRate_(sampleRate) { oneShots_.reserve(kOneShotRoom); }

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;   // in clip samples
        float gain = 1;
        float rampFrom = 1;    // the gain at the start of the next block; glides to gain
        float pitch = 1;
        bool loop = false;
        bool held = false;     // paused: keeps its place, adds nothing
        bool finished = false;
        int restartSeen = 0;   // the source's restart count this voice started from
        // One-shots only: the source's volume when started, and whether the
        // listener's pause holds them.
        float baseGain = 1;
        float basePitch = 1;
        bool ignoresPause = false;
        bool followsTimeScale = false;
    };

    std::mutex& lock() { return mutex_; }
    // Voices of sources by source id, and one-shots; use under lock().
    std::unordered_map<int, Voice>& voices() { return voices_; }
    std::vector<Voice>& oneShots() { return oneShots_; }

    // Adds `frames` frames of `channels` interleaved channels into out (which
    // it first clears); takes the lock. Allocates nothing (it runs on the audio
    // thread); the sum is shaped softly above 0.8 of full scale so that many
    // loud sounds at once squash rather than crackle.
    void Mix(float* out, int frames, int channels);
    int sampleRate() const { return sampleRate_; }

    // The output curve: identity up to 0.8, then bending to stay under 1.
    static float Shape(float sample);

private:
    static void MixVoice(Voice& v, float* out, int frames, int channels, int sampleRate);
    int sampleRate_;
    std::mutex mutex_;
    std::unordered_map<int, Voice> voices_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
