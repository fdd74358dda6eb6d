#pragma once
// A film player that keeps its queue as the real one does (each film once),
// records what the game asked of it in order, and can be told to be playing
// with a place, a clock and a weather to return to.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "seams/cinema_iface.hpp"

struct FakeCinema : CinemaIface {
    std::vector<std::string> pending;   // the queue, the film playing first
    std::vector<std::string> log;       // "queue:ch1", "restore:2", in call order
    bool playing = false;
    // Where a playing film returns to; its world clock is `clock`, else Game's.
    std::string back_scene, back_weather;
    std::optional<eng::Vec2> back_pos;
    double clock = 8.0;

    void queue(const std::string& id) override {
        log.push_back("queue:" + id);
        for (auto& q : pending)
            if (q == id) return;
        pending.push_back(id);
    }
    void play_now(const std::string&, std::function<void()>, bool) override {}
    bool active() const override { return playing; }
    eng::Vec2 cam() const override { return {}; }
    double zoom() const override { return 1.0; }
    std::vector<std::string> pending_films() const override { return pending; }
    void restore_pending(const std::vector<std::string>& ids) override {
        log.push_back("restore:" + std::to_string(ids.size()));
        pending = ids;
    }
    double world_clock() const override { return playing ? clock : Game.clock_h; }
    std::string ret_scene() const override { return back_scene; }
    std::optional<eng::Vec2> ret_pos() const override { return back_pos; }
    std::string ret_weather() const override { return back_weather; }
};
