// The main-thread dispatcher's queue and its once-per-frame drain.
#include "services/ads/main_thread_dispatcher.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"

#include <memory>

std::mutex& MainThreadDispatcher::Lock() {
    static std::mutex lock;
    return lock;
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    MainThreadDispatcher* found;
    {
        std::lock_guard lock(Lock());
        found = instance_;
    }
    if (!found) engine::Log::Error("MainThreadDispatcher: there is none in the scene; add one to the first scene.");
    return found;
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    // std::function needs a copyable callable; the routine is moved in once.
    auto held = std::make_shared<engine::Routine>(std::move(routine));
    Enqueue(Action([this, held] { StartCoroutine(std::move(*held)); }));
}

void MainThreadDispatcher::Enqueue(Action action) {
    std::lock_guard lock(Lock());
    queue_.push_back(std::move(action));
}

bool MainThreadDispatcher::TryEnqueue(Action action) {
    std::lock_guard lock(Lock());
    if (!instance_) return false;
    instance_->queue_.push_back(std::move(action));
    return true;
}

size_t MainThreadDispatcher::pendingCount() const {
    std::lock_guard lock(Lock());
    return queue_.size();
}

void MainThreadDispatcher::Awake() {
    bool first;
    {
        std::lock_guard lock(Lock());
        first = instance_ == nullptr;
        if (first) instance_ = this;
    }
    if (first) engine::DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::Update() {
    // Taken out under the lock and run outside it, so an action may post more
    // work (it runs in this same drain) and SDK threads are never held up by
    // game code.
    for (;;) {
        std::deque<Action> batch;
        {
            std::lock_guard lock(Lock());
            if (queue_.empty()) return;
            batch.swap(queue_);
        }
        for (auto& action : batch) action();
    }
}

void MainThreadDispatcher::OnDestroy() {
    std::deque<Action> dropped;
    {
        std::lock_guard lock(Lock());
        if (instance_ == this) instance_ = nullptr;
        dropped.swap(queue_);
    }
}
