// An authored list of actions without arguments, invoked in order. Each entry
// names the object it acts on; an entry whose object is gone is skipped, so a
// list that outlives part of the screen it drives never calls into freed memory.
#pragma once

#include "platform/runtime/object.h"

#include <functional>
#include <utility>
#include <vector>

class MyEvent {
public:
    struct Entry {
        engine::Weak<engine::Object> target;
        std::function<void()> action;
    };

    // An action on `target`; it is skipped once the target has been destroyed.
    void AddListener(engine::Object* target, std::function<void()> action) {
        entries_.push_back({target, std::move(action)});
    }

    void Invoke() const {
        auto snapshot = entries_;  // an action may add entries while the list runs
        for (const Entry& e : snapshot)
            if (e.target && e.action) e.action();
    }

    size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};
