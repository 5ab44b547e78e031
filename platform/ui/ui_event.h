// UIEvent: the callback list of a widget (a button's onClick, a toggle's
// onValueChanged...). Listeners are plain std::function values; a listener
// added while the event fires runs from the next Invoke on.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(fn))});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    // Calls every listener in the order they were added, on a snapshot so that
    // listeners may add or remove others (or destroy the widget) while it runs.
    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(entries_.size());
        for (auto& e : entries_) snapshot.push_back(e.fn);
        for (auto& fn : snapshot)
            if (*fn) (*fn)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace engine
