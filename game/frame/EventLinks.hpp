#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"

namespace game {

// The events a screen has joined. A screen joins in onEnable and calls leaveAll() in
// onDisable, so only a screen on show hears of changes. A copy has joined nothing.
class EventLinks {
public:
    EventLinks() = default;
    EventLinks(const EventLinks&) {}
    EventLinks& operator=(const EventLinks&) { return *this; }
    ~EventLinks() { leaveAll(); }

    template <class... Args, class Handler>
    void join(eng::Event<Args...>& event, Handler&& handler) {
        const auto token = event.add(std::forward<Handler>(handler));
        leave_.push_back([&event, token] { event.remove(token); });
    }
    void leaveAll() {
        for (auto& leave : leave_) leave();
        leave_.clear();
    }

private:
    std::vector<std::function<void()>> leave_;
};

} // namespace game
