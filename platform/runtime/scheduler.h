// Delayed calls by operation name and running routines, owned by the engine.
// Delayed calls run on scaled time and whether or not their object is active;
// both are dropped when their behaviour is destroyed.
#pragma once

#include "platform/runtime/routine.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {

class Behaviour;

class Scheduler {
public:
    // Identifies the operation of a delayed call (the bytes of its member pointer).
    using OpKey = std::array<unsigned char, 16>;

    ~Scheduler();

    // owner may be null for engine-owned calls (e.g. a delayed Destroy).
    void Invoke(Behaviour* owner, const OpKey& key, std::function<void()> call, float delay,
                float repeatRate = -1);
    // Cancels the owner's delayed calls of one operation, or all when key is null.
    void CancelInvoke(Behaviour* owner, const OpKey* key);
    bool IsInvoking(const Behaviour* owner, const OpKey* key) const;

    RoutineId StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines(Behaviour* owner);
    bool IsRunning(RoutineId id) const;

    // Runs the delayed calls and routines that are due in this frame.
    void RunDue();
    // Forgets everything owned by behaviours that were destroyed this frame.
    void DropDestroyedOwners();
    // Forgets one behaviour at once (it is being freed).
    void Forget(Behaviour* owner);
    // The clocks the scheduler compares against; set by the engine every frame.
    void SetClock(double scaledTime, double realTime, int frame) {
        time_ = scaledTime;
        realTime_ = realTime;
        frame_ = frame;
    }
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    int frame() const { return frame_; }
    void Clear();

    size_t pendingCalls() const { return calls_.size(); }
    size_t runningRoutines() const { return routines_.size(); }

private:
    struct Call {
        Behaviour* owner;
        OpKey key;
        std::function<void()> fn;
        double due;
        int frame;
        float repeat;
        bool removed = false;
    };
    struct Entry {
        RoutineId id;
        Behaviour* owner;
        Routine::Handle handle;
        bool stopped = false;
        bool finished = false;
    };
    bool Ready(const RoutineWait& w) const;
    void Resume(size_t index);
    void CompactRoutines();
    Entry* FindEntry(RoutineId id);

    std::vector<Call> calls_;
    std::vector<Entry> routines_;
    RoutineId nextId_ = 1;
    int running_ = 0;
    double time_ = 0, realTime_ = 0;
    int frame_ = 0;  // depth of RunDue/resume, to defer compaction
};

}  // namespace engine
