// The ad network's own thread: tasks posted with a delay run on it in the
// order they fall due (ties in posting order), as a real SDK raises its
// callbacks off the game's main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::ads {

class SdkThread {
public:
    SdkThread();
    // Drops what has not run yet and joins.
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Safe from any thread; ignored once the thread is stopping. Returns an id for Cancel.
    uint64_t Post(double delaySeconds, std::function<void()> task);
    // Drops a task that has not started yet.
    void Cancel(uint64_t id);
    // No task is waiting or running.
    bool Idle() const;
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<std::pair<Clock::time_point, uint64_t>, std::function<void()>> tasks_;
    uint64_t nextSeq_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::ads
