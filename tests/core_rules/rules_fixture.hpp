/*
 * Gives each rule test a Game reset to a fresh run, with the basket, money and notice signals
 * counted or collected in the fixture, so a test acts on Game and then reads those members. Set-up
 * resets first, then lends Game a pointer to the audio fake, takes away its texture source and
 * connects the three signals. The film player fake is not put into Game here, so a test that wants
 * one has to do that itself.
 */
#pragma once
// Shared set-up for the rule tests: the global Game in a fresh run, with
// fakes for the sound service and the film player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.hpp"
#include "support/fresh_game.hpp"

struct FakeAudio : AudioIface {
    std::vector<std::string> played;
    void play(const std::string& name, double, double) override { played.push_back(name); }
    void apply_settings() override {}
};

struct FakeCinema : CinemaIface {
    std::vector<std::string> log;   // "queue:ch1", "restore:<n>"
    std::vector<std::string> pending;
    void queue(const std::string& id) override { log.push_back("queue:" + id); pending.push_back(id); }
    void play_now(const std::string&, std::function<void()>, bool) override {}
    bool active() const override { return false; }
    eng::Vec2 cam() const override { return {}; }
    double zoom() const override { return 1.0; }
    std::vector<std::string> pending_films() const override { return pending; }
    // A restore replaces the waiting films and logs just their number, while queue adds one film
    // at the end.
    void restore_pending(const std::vector<std::string>& ids) override {
        log.push_back("restore:" + std::to_string(ids.size()));
        pending = ids;
    }
    double world_clock() const override { return 8.0; }
};

class RulesTest : public ::testing::Test {
protected:
    FakeAudio audio;
    int basket_signals = 0, money_signals = 0;
    std::vector<std::string> notices;
    std::vector<eng::Connection> conns;

    void SetUp() override {
        fresh_game();
        Game.audio = &audio;
        Game.texture_source = nullptr;
        Game._player_tex_cache.clear();
        conns.push_back(Game.basket_changed.connect([this] { ++basket_signals; }));
        conns.push_back(Game.money_changed.connect([this] { ++money_signals; }));
        conns.push_back(Game.notice.connect([this](std::string s) { notices.push_back(s); }));
    }
    void TearDown() override {
        // The signal handlers hold this fixture's address, so their connections go before the
        // reset and before the fixture itself.
        conns.clear();
        fresh_game();
    }
    // Experience that reaches exactly level L (coins earned count a quarter).
    static void set_level(int L) { Game.stats["earned"] = 4 * GameCore::xp_need(L - 1); }
};
