// A static event without arguments: listeners add and remove themselves by
// (object, operation), as behaviours do in OnEnable/OnDisable.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

class Event {
public:
    template <class T>
    void Add(T* listener, void (T::*op)()) {
        Remove(listener, op);
        entries_.push_back({listener, KeyOf(op), [listener, op] { (listener->*op)(); }, false});
    }
    template <class T>
    void Remove(T* listener, void (T::*op)()) {
        auto key = KeyOf(op);
        for (auto& e : entries_)
            if (e.listener == listener && e.key == key) e.removed = true;
        if (firing_ == 0) Compact();
    }
    // Calls every listener added before the call; one removed meanwhile is skipped.
    void Invoke() {
        ++firing_;
        size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i)
            if (!entries_[i].removed) {
                auto fn = entries_[i].fn;  // a listener may add others while it runs
                fn();
            }
        if (--firing_ == 0) Compact();
    }
    size_t listenerCount() const {
        return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.removed; });
    }
    void Clear() { entries_.clear(); }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry {
        const void* listener;
        Key key;
        std::function<void()> fn;
        bool removed;
    };
    template <class T>
    static Key KeyOf(void (T::*op)()) {
        Key k{};
        std::memcpy(k.data(), &op, sizeof(op));
        return k;
    }
    void Compact() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e.removed; }),
                       entries_.end());
    }
    std::vector<Entry> entries_;
    int firing_ = 0;
};

}  // namespace engine
