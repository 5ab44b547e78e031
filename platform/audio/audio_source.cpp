// AudioSource: the play state the game sees; the audio system carries it to
// the mixer each frame and reads the position back.
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/time.h"

#include <algorithm>

namespace engine {
namespace {
// Ids count up from here, so the first source gets 1 and a new source does not pick up the mixer
// voice stored under an older one's id.
int g_nextVoiceId = 0;
}

AudioSource::AudioSource() : voiceId_(++g_nextVoiceId) {}

AudioSource::~AudioSource() {
    // Dropping the registration here keeps the system from walking a dead pointer; the system
    // nulls system_ in its own destructor, so either may go first.
    if (system_) system_->Unregister(this);
}

void AudioSource::OnEnable() {
    if (!system_ && Engine::HasCurrent()) system_ = Engine::Current().GetSystem<AudioSystem>();
    if (system_) system_->Register(this);
    awaitingClip_ = playOnAwake && !clip;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Stop changes this object's state alone; it is Unregister below that erases the mixer voice
    // at once instead of at the next frame.
    Stop();
    awaitingClip_ = false;
    if (system_) system_->Unregister(this);
}

void AudioSource::Play() {
    // A source that is off, or has nothing to play, stays silent.
    if (!clip || !isActiveAndEnabled()) return;
    awaitingClip_ = false;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    seekTo_ = 0;
    // The mixer voice remembers the count it started from. Until PushState has copied the new one,
    // ReadBack skips the voice, so a stale position or an old ending cannot overwrite this fresh
    // start.
    ++restart_;
}

void AudioSource::Stop() {
    awaitingClip_ = false;
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
    float length = clip ? clip->length() : 0;
    // With a 2 second clip, 5 becomes 2 and -1 becomes 0; without a clip the result is 0.
    time_ = std::clamp(seconds, 0.0f, length);
    seekTo_ = time_;
    ++restart_;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !system_ || !isActiveAndEnabled()) return;
    // The product is clamped, so volume 0.5 at scale 3 gives 1. The listener's volume is left out
    // because the system applies it to one-shots again each frame.
    float gain = mute ? 0 : std::clamp(volume * volumeScale, 0.0f, 1.0f);
    system_->PlayOneShot(std::move(oneShot), gain, pitch, ignoreListenerPause, followTimeScale);
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0;
    float listener = ignoreListenerVolume ? 1 : std::clamp(AudioListener::volume, 0.0f, 1.0f);
    return std::clamp(volume, 0.0f, 1.0f) * listener;
}

float AudioSource::EffectivePitch() const {
    // A negative pitch counts as 0, which keeps the voice on the spot instead of playing
    // backwards.
    return std::max(0.0f, pitch) * (followTimeScale ? AudioSystem::TimeScalePitch() : 1.0f);
}

bool AudioSource::IsAudible() const {
    return playing_ && !paused_ && !(AudioListener::pause && !ignoreListenerPause);
}

}  // namespace engine
