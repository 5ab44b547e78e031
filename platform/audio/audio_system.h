// AudioSystem: mixes the playing sources to the sound device.
//
// Once per frame (Render) it hands every source's state to the mixer: clip,
// gain (source volume x mute x AudioListener::volume), pitch, loop, and whether
// it is held by a pause or the listener's pause; it reads back the positions and
// marks finished sources as stopped. The mixer runs on SDL's audio thread with
// a device, or, with the null device (no sound card, tests), on the main thread
// once per frame for the frame's real seconds, so the state and the mixed
// loudness can be checked without hardware.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/runtime/engine.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class Mixer;

class AudioSystem : public EngineSystem {
public:
    enum class Device { Null, Sdl };
    // Opens SDL's default sound device when asked to and possible; falls back
    // to the null device (and says so) otherwise.
    explicit AudioSystem(Device wanted = Device::Null, int sampleRate = 44100);
    ~AudioSystem() override;

    Device device() const { return device_; }
    int sampleRate() const { return sampleRate_; }

    void Render() override;

    // Null device only: the loudest sample (absolute) mixed in the last frame,
    // its root mean square, and the number of frames mixed so far.
    float lastFramePeak() const { return lastPeak_; }
    float lastFrameRms() const { return lastRms_; }
    long long mixedSamples() const { return mixedSamples_; }
    // Number of voices the mixer is playing now (sources and one-shots).
    int activeVoices() const;

    // Null device only: every mixed sample from now on is also appended to
    // `sink` (mono), for tests and tools that listen to the output; null stops.
    void CaptureTo(std::vector<float>* sink) { capture_ = sink; }

    // The rate factor of sounds that follow the game's time scale: the square
    // root of the scale, so a 0.4 slow-motion shot plays them about a third
    // lower and slower rather than at a growl, and a near-frozen game holds them.
    static float TimeScalePitch();

    // Used by AudioSource.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float gain, float pitch, bool ignorePause,
                     bool followTimeScale = false);

private:
    void ReadBack();   // positions and ends from the mixer into the sources
    void PushState();  // the sources' state into the mixer
    Device device_ = Device::Null;
    int sampleRate_;
    std::unique_ptr<Mixer> mixer_;
    std::vector<AudioSource*> sources_;
    std::vector<float> scratch_;
    unsigned deviceId_ = 0;
    bool ownsAudioSubsystem_ = false;
    float lastPeak_ = 0;
    float lastRms_ = 0;
    std::vector<float>* capture_ = nullptr;
    long long mixedSamples_ = 0;
    double owedSamples_ = 0;
};

}  // namespace engine
