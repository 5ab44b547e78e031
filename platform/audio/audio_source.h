// AudioSource: plays a clip on a scene object. playOnAwake starts it when the
// component becomes enabled on an active object (or, when it had no clip then,
// as soon as it is given one, unless it was played or stopped meanwhile);
// disabling or deactivating it stops it. isPlaying is false after Pause(), but stays true while the
// listener's pause holds the source (the pause menu), as the game expects.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/runtime/behaviour.h"

#include <memory>

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;   // 0..1
    float pitch = 1;    // playback rate: 2 = an octave up and twice as fast
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;   // keeps playing in the pause menu
    bool ignoreListenerVolume = false;
    // Game sounds slow down with the game (a slow-motion shot deepens them, a
    // pause of time holds them); music and menu sounds leave this off.
    bool followTimeScale = false;

    void Play();
    void Stop();
    void Pause();     // holds the place; UnPause continues
    void UnPause();
    // Plays a clip once over whatever this source plays, at volume * volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip (the mixer's position, updated every frame).
    float time() const { return time_; }
    void SetTime(float seconds);

    // The loudness the mixer applies now: volume, mute and the listener.
    float EffectiveGain() const;
    // The playback rate the mixer applies now: pitch, and the time scale when
    // the source follows it.
    float EffectivePitch() const;
    // Whether the mixer advances this source now (playing, not paused by itself
    // or by the listener).
    bool IsAudible() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    int voiceId_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int restart_ = 0;          // bumped by Play/SetTime so the mixer restarts the voice
    bool awaitingClip_ = false;  // enabled to play on awake, but had no clip yet
    float seekTo_ = 0;
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
