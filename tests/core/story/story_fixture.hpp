/*
 * Resets the global game around each test and points it at recorders owned by the test object, so
 * a rule call can be judged by the vectors and counters it fills. SetUp resets first and then
 * attaches the fakes and signal handlers; TearDown drops the connections and then resets again.
 * The handlers capture the test object, so the connections must not outlive it. A derived fixture
 * that overrides SetUp or TearDown has to call these versions as well.
 */
#pragma once
// A fresh run state for every rule test, with recording stand-ins for the
// film player, the platform and the sound, and recorders for the signals.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/game.hpp"
#include "seams/platform_iface.hpp"
#include "support/fake_audio.hpp"
#include "support/fake_cinema.hpp"
#include "support/fresh_game.hpp"

struct FakePlatform : PlatformIface {
    std::vector<std::string> unlocked;
    void unlock(const std::string& key) override { unlocked.push_back(key); }
};

class StoryTest : public ::testing::Test {
protected:
    FakeCinema cinema;
    FakePlatform platform;
    FakeAudio audio;
    std::vector<std::pair<std::string, int>> goals_done;
    std::vector<std::tuple<std::string, int, int>> sides_done;
    std::vector<std::string> notices;
    std::vector<std::pair<std::string, int>> quota_events;
    // One entry for each morning_news signal, so an empty inner list still shows that the signal
    // came.
    std::vector<std::vector<std::string>> news;
    int money_signals = 0, basket_signals = 0, unlocked_signals = 0, guide_signals = 0;
    std::vector<eng::Connection> conns;

    void SetUp() override {
        fresh_game();
        Game.cinema = &cinema;
        Game.platform = &platform;
        Game.audio = &audio;
        conns.push_back(Game.goal_done.connect([this](std::string t, int r) { goals_done.emplace_back(t, r); }));
        conns.push_back(Game.side_done.connect(
            [this](std::string t, int c, int tp) { sides_done.emplace_back(t, c, tp); }));
        conns.push_back(Game.notice.connect([this](std::string t) { notices.push_back(t); }));
        conns.push_back(Game.setoran_event.connect([this](std::string k, int a) { quota_events.emplace_back(k, a); }));
        conns.push_back(Game.morning_news.connect([this](std::vector<std::string> l) { news.push_back(l); }));
        conns.push_back(Game.money_changed.connect([this] { ++money_signals; }));
        conns.push_back(Game.basket_changed.connect([this] { ++basket_signals; }));
        conns.push_back(Game.quest_unlocked.connect([this] { ++unlocked_signals; }));
        conns.push_back(Game.guide_changed.connect([this] { ++guide_signals; }));
    }

    void TearDown() override {
        conns.clear();
        fresh_game();
    }

    // Raises experience through felled trees (8 each) until the level is reached.
    static void reach_level(int lv) {
        while (Game.level() < lv) Game.stats["felled"] += 10;
    }

    // Writes to the basket directly, one entry per unit, without going through a giving method
    // such as give_fseed, so the caller has to keep n within the free slots.
    static void fill_bag(const std::string& id, int n) {
        for (int i = 0; i < n; ++i) Game.basket.push_back(id);
    }
};
