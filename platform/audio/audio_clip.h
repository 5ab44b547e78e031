// AudioClip: a sound in memory, mono float samples in -1..1. Clips are shared
// (std::shared_ptr) between the sources that play them and the mixer, so a
// clip lives as long as anything still plays it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int frequency);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }   // samples per second
    int samples() const { return static_cast<int>(data_.size()); }
    float length() const { return frequency_ > 0 ? float(data_.size()) / float(frequency_) : 0; }
    const std::vector<float>& data() const { return data_; }

    // Reads a WAV file (any format SDL reads, mixed down to mono). A missing or
    // unreadable file is reported and gives null.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

private:
    std::string name_;
    std::vector<float> data_;
    int frequency_;
};

}  // namespace engine
