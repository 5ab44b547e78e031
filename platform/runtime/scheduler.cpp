// Scheduler: delayed calls (scaled time) and routine resumption.
//
// Entries are never erased while a call or routine is running; they are
// marked and swept afterwards, so callbacks may start, stop and cancel freely.
#include "platform/runtime/scheduler.h"

#include "platform/runtime/behaviour.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"

#include <algorithm>
#include <exception>

namespace engine {

// Keeps delayed calls and coroutines in two vectors and runs whatever is due against clocks set
// from outside. RunDue goes through the calls first, then the routines, resuming those whose wait,
// stored in the promise by BeginWait, passes Ready. running_ counts the nested RunDue and Resume
// levels; while it is above zero, dead routines are only marked, so indices stay valid and no
// coroutine frame is freed under its own feet. Owners carry counts of their live calls and
// routines, which starting, stopping and finishing adjust.
Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    // An entry holds a bare coroutine handle, so clearing the vector alone would leak the frames.
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    calls_.clear();
}

void Scheduler::Invoke(Behaviour* owner, const OpKey& key, std::function<void()> call, float delay,
                       float repeatRate) {
    // The frame stamp holds even a zero delay back to a later frame: queued in frame 10, it runs
    // in frame 11 at the earliest. Negative delays count as zero.
    calls_.push_back(Call{owner, key, std::move(call), time_ + std::max(0.0f, delay), frame_, repeatRate});
    if (owner) ++owner->invokeCount_;
}

void Scheduler::CancelInvoke(Behaviour* owner, const OpKey* key) {
    for (auto& c : calls_) {
        if (c.removed || c.owner != owner || (key && c.key != *key)) continue;
        // Marked only, because RunDue may be walking calls_ by index. Skipping marked calls above
        // keeps the owner's count from dropping twice.
        c.removed = true;
        if (owner) --owner->invokeCount_;
    }
}

bool Scheduler::IsInvoking(const Behaviour* owner, const OpKey* key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.removed && c.owner == owner && (!key || c.key == *key);
    });
}

RoutineId Scheduler::StartRoutine(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // The owner must be in the promise before the first Resume, since awaiting a nested routine
    // reads it there.
    h.promise().owner = owner;
    RoutineId id = nextId_++;
    routines_.push_back(Entry{id, owner, h});
    if (owner) ++owner->routineCount_;
    // Runs up to the first suspension before returning, so the id handed back may already belong
    // to a finished routine.
    Resume(routines_.size() - 1);
    CompactRoutines();
    return id;
}

Scheduler::Entry* Scheduler::FindEntry(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id) return &e;
    return nullptr;
}

void Scheduler::StopRoutine(RoutineId id) {
    Entry* e = FindEntry(id);
    if (!e || e->stopped || e->finished) return;
    e->stopped = true;
    if (e->owner) --e->owner->routineCount_;
    // A routine may stop itself; running_ is then above zero and its frame survives until the
    // outermost level ends.
    CompactRoutines();
}

void Scheduler::StopAllRoutines(Behaviour* owner) {
    for (auto& e : routines_) {
        if (e.owner != owner || e.stopped || e.finished) continue;
        e.stopped = true;
        --owner->routineCount_;
    }
    CompactRoutines();
}

bool Scheduler::IsRunning(RoutineId id) const {
    for (auto& e : routines_)
        if (e.id == id) return !e.stopped && !e.finished;
    return false;
}

// Every kind but None also needs a later frame than the one the wait began in. The 1e-9 slack
// absorbs rounding in the summed clocks.
bool Scheduler::Ready(const RoutineWait& w) const {
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::ScaledSeconds: return frame_ > w.frame && time_ >= w.due - 1e-9;
        case WaitKind::RealSeconds: return frame_ > w.frame && realTime_ >= w.due - 1e-9;
        case WaitKind::NextFrame: return frame_ > w.frame;
        case WaitKind::Until: return frame_ > w.frame && (!w.until || w.until());
    }
    return true;
}

void Scheduler::Resume(size_t index) {
    Routine::Handle h = routines_[index].handle;
    // Drops the finished wait; if the routine suspends without setting a new one, kind None makes
    // it ready on the next pass.
    h.promise().wait = RoutineWait{};
    ++running_;
    h.resume();
    --running_;
    Entry& e = routines_[index];  // the vector may have grown meanwhile
    // A routine stopped during its own run was already taken off the owner's count.
    if (h.done() && !e.finished && !e.stopped) {
        e.finished = true;
        if (e.owner) --e.owner->routineCount_;
    }
}

void Scheduler::CompactRoutines() {
    if (running_ > 0) return;
    auto dead = [](Entry& e) {
        if (!e.stopped && !e.finished) return false;
        // remove_if tests each element exactly once, so each dead frame is destroyed once.
        e.handle.destroy();
        return true;
    };
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
}

void Scheduler::RunDue() {
    ++running_;
    // Calls added by the callbacks lie beyond n and wait for a later pass.
    size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        Call& c = calls_[i];
        if (c.removed || frame_ <= c.frame || time_ < c.due - 1e-9) continue;
        std::function<void()> fn = c.fn;  // the call may add calls and move the vector
        if (c.repeat > 0) {
            // Repeats keep their rhythm but never catch up in a burst: due 1.0, repeat 0.5 gives
            // 1.5 when run at 1.1, but just after 3.0 when run at 3.0.
            c.due = std::max(c.due + c.repeat, time_ + 1e-6);
            c.frame = frame_;
        } else {
            // Marked before fn runs, so the callback sees itself as no longer pending and may
            // queue itself again.
            c.removed = true;
            if (c.owner) --c.owner->invokeCount_;
        }
        fn();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.removed; }),
                 calls_.end());

    n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = routines_[i];
        if (e.stopped || e.finished) continue;
        if (Ready(e.handle.promise().wait)) Resume(i);
    }
    --running_;
    CompactRoutines();
}

void Scheduler::DropDestroyedOwners() {
    auto gone = [](Behaviour* b) { return b && b->destroyed_; };
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const Call& c) { return gone(c.owner); }),
                 calls_.end());
    for (auto& e : routines_)
        if (gone(e.owner) && !e.stopped && !e.finished) e.stopped = true;
    CompactRoutines();
}

void Scheduler::Forget(Behaviour* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) {
            c.removed = true;
            // The owner is about to be freed, so entries that outlive this call must not keep its
            // pointer.
            c.owner = nullptr;
        }
    if (running_ == 0)
        calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.removed; }),
                     calls_.end());
    for (auto& e : routines_)
        if (e.owner == owner) {
            e.stopped = true;
            e.owner = nullptr;
        }
    owner->invokeCount_ = 0;
    owner->routineCount_ = 0;
    CompactRoutines();
}

// ---- routine plumbing ------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type. It ends here, and the coroutine then runs to
        // its final suspension, which Resume counts as finished.
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("A routine stopped on an exception: ") + ex.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception.");
    }
}

bool Routine::Awaiter::await_suspend(Handle outer) {
    Behaviour* owner = outer.promise().owner;
    if (!owner) return false;
    innerId = owner->StartCoroutine(std::move(*inner));
    Scheduler& s = Engine::Current().scheduler();
    if (!s.IsRunning(innerId)) return false;  // it ended at once: carry on now
    RoutineId id = innerId;
    // Captures the id rather than an entry, as entries move and vanish; an id no longer found
    // counts as ended, so stopping the inner routine also wakes the outer.
    detail::BeginWait(outer, WaitKind::Until, 0, [&s, id] { return !s.IsRunning(id); });
    return true;
}

namespace detail {
void BeginWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until) {
    Scheduler& s = Engine::Current().scheduler();
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.frame = s.frame();
    w.due = (kind == WaitKind::RealSeconds ? s.realTime() : s.time()) + std::max(0.0, seconds);
    w.until = std::move(until);
}
}  // namespace detail

}  // namespace engine
