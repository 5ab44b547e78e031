// The SDK's timed queue in the browser, where the game has one thread: each
// task is a browser timer, so it still comes later, from outside the game's
// frame, in the order tasks fall due, and its events still go through the
// main-thread dispatcher like a real SDK's callbacks.
#include "platform/ads/sdk_thread.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <set>

namespace engine::ads {
namespace {

struct Pending {
    SdkThread* owner;
    uint64_t id;
};

// The queues alive now: a timer that fires after its queue is gone does nothing.
std::set<const SdkThread*>& LiveQueues() {
    static std::set<const SdkThread*> live;
    return live;
}

}  // namespace

// The browser build keeps its timers in `tasks_`: the key's time point is
// unused (the browser keeps the time), its id is the task's, and a finished
// or cancelled task is erased.
SdkThread::SdkThread() { LiveQueues().insert(this); }

SdkThread::~SdkThread() {
    Stop();
    LiveQueues().erase(this);
}

void SdkThread::Stop() {
    stopping_ = true;
    tasks_.clear();
}

uint64_t SdkThread::Post(double delaySeconds, std::function<void()> task) {
    if (stopping_) return 0;
    const uint64_t id = ++nextSeq_;
    tasks_.emplace(std::make_pair(Clock::time_point{}, id), std::move(task));
    auto* pending = new Pending{this, id};
    emscripten_set_timeout(
        [](void* arg) {
            std::unique_ptr<Pending> p(static_cast<Pending*>(arg));
            if (!LiveQueues().count(p->owner)) return;
            SdkThread& self = *p->owner;
            for (auto it = self.tasks_.begin(); it != self.tasks_.end(); ++it)
                if (it->first.second == p->id) {
                    auto run = std::move(it->second);
                    self.tasks_.erase(it);
                    self.running_ = true;
                    run();
                    self.running_ = false;
                    return;
                }
        },
        delaySeconds * 1000.0, pending);
    return id;
}

void SdkThread::Cancel(uint64_t id) {
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
        if (it->first.second == id) {
            tasks_.erase(it);
            return;
        }
}

bool SdkThread::Idle() const { return tasks_.empty() && !running_; }

void SdkThread::Run() {}

}  // namespace engine::ads
