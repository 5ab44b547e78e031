// Audio clips in memory, and reading WAV files through SDL.
#include "platform/audio/audio_clip.h"

#include "platform/runtime/log.h"

#include <SDL.h>

#include <cstring>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency > 0 ? frequency : 44100) {}

// An empty maker means there is nothing to produce, so the clip counts as made from the start,
// with no samples.
AudioClip::AudioClip(std::string name, int frequency, Maker maker)
    : name_(std::move(name)), maker_(std::move(maker)), made_flag_(!maker_), frequency_(frequency > 0 ? frequency : 44100) {}

// Runs the maker at most once: clearing it turns later calls into no-ops and releases whatever it
// captured.
void AudioClip::Make() const {
    if (!maker_) return;
    data_ = maker_();
    maker_ = nullptr;
    made_flag_ = true;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
        Log::Warning("audio: cannot read " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // The target is mono float samples at the file's own rate, so only format and channels change.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, wav.freq) < 0) {
        Log::Warning("audio: unsupported sample format in " + path);
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size,
    // `len_mult` times the input.
    std::vector<Uint8> work(size_t(length) * std::max(1, cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("audio: cannot convert " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // For example, 1000 bytes of 16-bit mono are 500 samples, which become 2000 bytes and so 500
    // floats. Without a conversion the length stays as loaded.
    int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<float> samples(size_t(bytes) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(path, std::move(samples), wav.freq);
}

}  // namespace engine
