#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// A multicast event. Raising walks a snapshot, so a handler may add or remove handlers
// (itself included); a handler removed during a raise is not called afterwards.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    Event() = default;
    // A copy (a component copied from a template) gets its own entries, so removing a handler
    // from one never silences the other.
    Event(const Event& other) : lastToken_(other.lastToken_) { copyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            clear();
            lastToken_ = other.lastToken_;
            copyFrom(other);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Token add(std::function<void(Args...)> handler) {
        auto entry = std::make_shared<Entry>(Entry{++lastToken_, std::move(handler), true});
        entries_.push_back(entry);
        return entry->token;
    }
    bool remove(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->token == token) {
                (*it)->alive = false;
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void raise(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->alive) e->handler(args...);
    }

private:
    void copyFrom(const Event& other) {
        for (const auto& e : other.entries_)
            entries_.push_back(std::make_shared<Entry>(Entry{e->token, e->handler, true}));
    }
    struct Entry {
        Token token;
        std::function<void(Args...)> handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token lastToken_ = 0;
};

} // namespace eng
