// The audio system: opening SDL's device (or the null device), and carrying
// the sources' state to the mixer and their positions back once per frame.
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kDeviceChannels = 2;

void FillFromMixer(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(userdata);
    mixer->Mix(reinterpret_cast<float*>(stream), len / int(sizeof(float) * kDeviceChannels), kDeviceChannels);
}
}  // namespace

AudioSystem::AudioSystem(Device wanted, int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
    // A fresh engine starts with the sound on and not paused.
    AudioListener::volume = 1;
    AudioListener::pause = false;
    mixer_ = std::make_unique<Mixer>(sampleRate_);
    if (wanted != Device::Sdl) return;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate_;
    want.format = AUDIO_F32SYS;
    want.channels = kDeviceChannels;
    want.samples = 1024;
    want.callback = FillFromMixer;
    want.userdata = mixer_.get();
    deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (deviceId_ == 0) {
        Log::Warning(std::string("audio: cannot open the sound device (") + SDL_GetError() + "); playing silently");
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return;
    }
    device_ = Device::Sdl;
    SDL_PauseAudioDevice(deviceId_, 0);
}

AudioSystem::~AudioSystem() {
    if (deviceId_) SDL_CloseAudioDevice(deviceId_);  // waits for the audio thread to leave the mixer
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (AudioSource* s : sources_) s->system_ = nullptr;
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(sources_, source);
    std::lock_guard<std::mutex> guard(mixer_->lock());
    mixer_->voices().erase(source->voiceId_);
}

float AudioSystem::TimeScalePitch() { return std::sqrt(std::clamp(Time::timeScale, 0.0f, 4.0f)); }

void AudioSystem::PlayOneShot(std::shared_ptr<AudioClip> clip, float gain, float pitch, bool ignorePause,
                              bool followTimeScale) {
    // A clip made on first use is made here, on the main thread and outside
    // the mixer's lock, never on the audio thread while it mixes.
    if (clip) (void)clip->data();
    Mixer::Voice v;
    v.clip = std::move(clip);
    v.baseGain = gain;
    v.gain = gain * std::clamp(AudioListener::volume, 0.0f, 1.0f);
    v.rampFrom = v.gain;
    v.basePitch = std::max(0.0f, pitch);
    v.followsTimeScale = followTimeScale;
    v.pitch = v.basePitch * (followTimeScale ? TimeScalePitch() : 1.0f);
    v.ignoresPause = ignorePause;
    v.held = AudioListener::pause && !ignorePause;
    std::lock_guard<std::mutex> guard(mixer_->lock());
    mixer_->oneShots().push_back(std::move(v));
}

int AudioSystem::activeVoices() const {
    std::lock_guard<std::mutex> guard(mixer_->lock());
    int n = static_cast<int>(mixer_->oneShots().size());
    for (auto& [id, v] : mixer_->voices())
        if (!v.finished) ++n;
    return n;
}

void AudioSystem::ReadBack() {
    std::lock_guard<std::mutex> guard(mixer_->lock());
    auto& voices = mixer_->voices();
    for (AudioSource* s : sources_) {
        auto it = voices.find(s->voiceId_);
        if (it == voices.end() || it->second.restartSeen != s->restart_) continue;  // restarted since
        Mixer::Voice& v = it->second;
        if (v.clip && v.clip->frequency() > 0) s->time_ = float(v.position / v.clip->frequency());
        if (v.finished) {
            s->playing_ = false;
            s->paused_ = false;
            s->time_ = 0;
            voices.erase(it);
        }
    }
}

void AudioSystem::PushState() {
    // Clips made on first use are made before the mixer can see them (see PlayOneShot).
    for (AudioSource* s : sources_)
        if (s->clip && (s->playing_ || s->awaitingClip_)) (void)s->clip->data();
    std::lock_guard<std::mutex> guard(mixer_->lock());
    auto& voices = mixer_->voices();
    for (AudioSource* s : sources_) {
        // A source switched on before it was given its clip starts now.
        if (s->awaitingClip_ && s->clip) s->Play();
        if (!s->playing_ || !s->clip) {
            voices.erase(s->voiceId_);
            continue;
        }
        auto [it, added] = voices.try_emplace(s->voiceId_);
        Mixer::Voice& v = it->second;
        const bool restarted = v.restartSeen != s->restart_ || v.clip != s->clip;
        if (restarted) {
            v.position = double(s->seekTo_) * s->clip->frequency();
            v.restartSeen = s->restart_;
            v.finished = false;
        }
        v.clip = s->clip;
        v.gain = s->EffectiveGain();
        // A voice that starts does so at its loudness; one that plays on glides
        // to its new loudness over the next block, so volume changes do not click.
        if (added || restarted) v.rampFrom = v.gain;
        v.pitch = s->EffectivePitch();
        v.loop = s->loop;
        v.held = !s->IsAudible();
    }
    float listener = std::clamp(AudioListener::volume, 0.0f, 1.0f);
    const float timePitch = TimeScalePitch();
    for (Mixer::Voice& v : mixer_->oneShots()) {
        v.held = AudioListener::pause && !v.ignoresPause;
        v.gain = v.baseGain * listener;
        v.pitch = v.basePitch * (v.followsTimeScale ? timePitch : 1.0f);
    }
}

void AudioSystem::Render() {
    ReadBack();
    PushState();
    if (device_ != Device::Null) return;
    // The null device plays the frame's real seconds at once, on this thread.
    owedSamples_ += double(Time::unscaledDeltaTime) * sampleRate_;
    int frames = static_cast<int>(owedSamples_);
    owedSamples_ -= frames;
    lastPeak_ = 0;
    lastRms_ = 0;
    if (frames <= 0) return;
    scratch_.resize(size_t(frames));
    mixer_->Mix(scratch_.data(), frames, 1);
    double squares = 0;
    for (float s : scratch_) {
        lastPeak_ = std::max(lastPeak_, std::fabs(s));
        squares += double(s) * s;
    }
    lastRms_ = float(std::sqrt(squares / frames));
    if (capture_) capture_->insert(capture_->end(), scratch_.begin(), scratch_.end());
    mixedSamples_ += frames;
    ReadBack();
}

}  // namespace engine
