#pragma once
// Typed events. A connection is a handle: dropping it (or calling
// disconnect) ends the connection, so a callback never outlives its owner.
// Nodes keep the handles of their connections and drop them when they leave
// the tree; a signal that dies first leaves every handle harmlessly empty.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& o) noexcept { disconnect(); alive_ = std::move(o.alive_); return *this; }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }
    void disconnect() { if (alive_) { *alive_ = false; alive_.reset(); } }
    bool connected() const { return alive_ && *alive_; }
    // Keeps the connection for the life of the signal; for owners that live as long.
    void forever() { alive_.reset(); }
    // A second handle on the same connection: dropping either one ends it,
    // so two owners can each cut it (the emitter and the listener).
    Connection twin() const { return Connection(alive_); }
private:
    std::shared_ptr<bool> alive_;
};

template <typename... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;
    [[nodiscard]] Connection connect(Fn fn) {
        auto alive = std::make_shared<bool>(true);
        slots_.push_back({alive, std::move(fn)});
        return Connection(alive);
    }
    void emit(Args... args) {
        if (blocked_) return;
        // Copy first: a slot may connect or disconnect others while we run.
        auto slots = slots_;
        // A slot may also free the signal's owner (a panel closed from its own
        // button); the dying signal cuts the remaining slots, and it must not
        // be touched afterwards.
        std::weak_ptr<bool> self = self_;
        for (auto& s : slots)
            if (*s.alive) s.fn(args...);
        if (!self.expired()) prune();
    }
    size_t connection_count() const {
        size_t n = 0;
        for (auto& s : slots_) n += *s.alive ? 1 : 0;
        return n;
    }
    void disconnect_all() { for (auto& s : slots_) *s.alive = false; slots_.clear(); }
    // While blocked, emit reaches no slot; the connections stay. Answers
    // whether it was blocked before, so a blocker can put that back.
    bool set_blocked(bool b) {
        const bool was = blocked_;
        blocked_ = b;
        return was;
    }
    bool blocked() const { return blocked_; }
    ~Signal() { disconnect_all(); }
private:
    struct Slot { std::shared_ptr<bool> alive; Fn fn; };
    void prune() {
        std::erase_if(slots_, [](const Slot& s) { return !*s.alive; });
    }
    std::vector<Slot> slots_;
    bool blocked_ = false;
    // Each signal its own, copies included: expires when this one is destroyed.
    struct Self {
        std::shared_ptr<bool> p = std::make_shared<bool>(true);
        Self() = default;
        Self(const Self&) {}
        Self& operator=(const Self&) { return *this; }
        operator std::weak_ptr<bool>() const { return p; }
    } self_;
};

}  // namespace eng
