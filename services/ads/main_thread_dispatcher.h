// Moves work from the ad network's threads onto the main thread. Any thread
// may append; once per frame the dispatcher runs everything queued, in order,
// until the queue is empty. One lock guards the queue and the static instance,
// so a thread posting while the dispatcher is destroyed cannot reach a dead
// object: its work is dropped instead.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/routine.h"

#include <deque>
#include <functional>
#include <mutex>

class MainThreadDispatcher : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    // The dispatcher; logs an error and returns null when the scene has none.
    // Main thread.
    static MainThreadDispatcher* Instance();

    // Appends an action that starts `routine` on the dispatcher's object.
    void Enqueue(engine::Routine routine);
    void Enqueue(Action action);
    // From any thread: appends to the live dispatcher, or drops the action when
    // there is none. Returns whether it was queued.
    static bool TryEnqueue(Action action);
    // Actions waiting for the next drain.
    size_t pendingCount() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::mutex& Lock();
    static inline MainThreadDispatcher* instance_ = nullptr;  // guarded by Lock()
    std::deque<Action> queue_;                                // guarded by Lock()
};
