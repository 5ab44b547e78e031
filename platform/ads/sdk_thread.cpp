// The SDK thread's timed queue.
#include "platform/ads/sdk_thread.h"

namespace engine::ads {

// `thread_` is the last member declared, so the mutex, the queue and the flags exist before Run()
// touches them.
SdkThread::SdkThread() : thread_([this] { Run(); }) {}

SdkThread::~SdkThread() { Stop(); }

void SdkThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        // A repeated call after the join has nothing left to do.
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    // A task already running is waited for. When Stop() is called from a task the thread cannot
    // join itself, so the join is left to a later call from another thread.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

uint64_t SdkThread::Post(double delaySeconds, std::function<void()> task) {
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    uint64_t id;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return 0;
        // Ids start at 1, leaving 0 to mean refused. As the second half of the key, the id also
        // keeps tasks due at the same instant in posting order.
        id = ++nextSeq_;
        tasks_.emplace(std::make_pair(due, id), std::move(task));
    }
    wake_.notify_all();
    return id;
}

void SdkThread::Cancel(uint64_t id) {
    std::function<void()> dropped;  // destroyed outside the lock
    std::lock_guard lock(mutex_);
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
        if (it->first.second == id) {
            dropped = std::move(it->second);
            tasks_.erase(it);
            return;
        }
}

bool SdkThread::Idle() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty() && !running_;
}

void SdkThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        const Clock::time_point due = first->first.first;  // the node may go while we wait
        if (due > Clock::now()) {
            // A newly posted task may be due sooner, so after waking the loop picks the first task
            // again.
            wake_.wait_until(lock, due);
            continue;
        }
        auto task = std::move(first->second);
        tasks_.erase(first);
        // Set under the same lock as the erase, so Idle() cannot see a gap between the two. The
        // lock is then released so that the task itself may call Post() or Cancel().
        running_ = true;
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
    }
}

}  // namespace engine::ads
