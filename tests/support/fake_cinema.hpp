#pragma once
// A film player that only keeps its queue, each film once, and can be told
// to be playing; its clock is the game's own.
#include <functional>
#include <string>
#include <vector>

#include "core/game.hpp"

struct FakeCinema : CinemaIface {
    std::vector<std::string> queued;
    bool playing = false;
    void queue(const std::string& id) override {
        for (auto& q : queued)
            if (q == id) return;
        queued.push_back(id);
    }
    void play_now(const std::string&, std::function<void()>, bool) override {}
    bool active() const override { return playing; }
    eng::Vec2 cam() const override { return {}; }
    double zoom() const override { return 1.0; }
    std::vector<std::string> pending_films() const override { return queued; }
    void restore_pending(const std::vector<std::string>& ids) override { queued = ids; }
    double world_clock() const override { return Game.clock_h; }
};
