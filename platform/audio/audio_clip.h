// AudioClip: a sound in memory, mono float samples in -1..1. Clips are shared
// (std::shared_ptr) between the sources that play them and the mixer, so a
// clip lives as long as anything still plays it.
// A clip made by code may be given a maker instead of samples: the samples are
// made the first time anything asks for them (its length, its samples, the
// audio system handing it to the mixer), so a run with no sound device never
// synthesises music nobody hears. The samples are the same either way.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Makes the samples of a clip; called at most once, and must depend only
    // on what it captured, so the clip sounds the same whenever it is made.
    using Maker = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int frequency);
    // Samples made on first use (see above), at `frequency` samples a second.
    AudioClip(std::string name, int frequency, Maker maker);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }   // samples per second
    int samples() const { return static_cast<int>(data().size()); }
    float length() const { return frequency_ > 0 ? float(data().size()) / float(frequency_) : 0; }
    // Safe from any thread: a clip still waiting for its samples makes them
    // once, and every other reader waits for that.
    const std::vector<float>& data() const {
        std::call_once(made_, [this] { Make(); });
        return data_;
    }
    // Whether the samples exist yet (false only while a maker still waits).
    bool made() const { return made_flag_.load(); }

    // Reads a WAV file (any format SDL reads, mixed down to mono). A missing or
    // unreadable file is reported and gives null.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

private:
    void Make() const;

    std::string name_;
    // Mutable: reading a clip whose maker still waits makes its samples.
    mutable std::vector<float> data_;
    mutable Maker maker_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> made_flag_{true};
    int frequency_;
};

}  // namespace engine
