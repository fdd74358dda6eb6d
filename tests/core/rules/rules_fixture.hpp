#pragma once
// Shared set-up for the rule tests: the global Game in a fresh run, with the
// fake sound service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.hpp"
#include "support/fresh_game.hpp"
#include "support/fake_audio.hpp"
#include "support/fake_cinema.hpp"

class RulesTest : public ::testing::Test {
protected:
    FakeAudio audio;
    int basket_signals = 0, money_signals = 0;
    std::vector<std::string> notices;
    std::vector<eng::Connection> conns;

    void SetUp() override {
        fresh_game();
        Game.audio = &audio;
        Game.player_sheets.source = nullptr;
        Game.player_sheets.cache.clear();
        conns.push_back(Game.basket_changed.connect([this] { ++basket_signals; }));
        conns.push_back(Game.money_changed.connect([this] { ++money_signals; }));
        conns.push_back(Game.notice.connect([this](std::string s) { notices.push_back(s); }));
    }
    void TearDown() override {
        conns.clear();
        fresh_game();
    }
    // Experience that reaches exactly level L (coins earned count a quarter).
    static void set_level(int L) { Game.stats["earned"] = 4 * GameCore::xp_need(L - 1); }
};
