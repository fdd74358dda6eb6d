#pragma once
// The harbour city as the current scene of a tree of its own, built from the
// baked port.json and pictures: Game as the autoload with the real input
// manager, a clock, a sound service and a film player that tests read,
// graphics at a chosen preset, and a stand-in isles scene to sail back to.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "scenes/port_scene.hpp"
#include "services/gfx.hpp"
#include "services/input_manager.hpp"
#include "support/fake_cinema.hpp"
#include "support/fresh_game.hpp"
#include "support/hud_fixture.hpp"
#include "world/player.hpp"
#include "world/sprite2d.hpp"
#include "seams/cinema_iface.hpp"

// A film player that also notes what was pending at each save and which
// films were started, so the finale's order can be read.
struct CityFilms : FakeCinema {
    std::vector<std::string> started;
    std::function<void()> done;
    // Saves asked for when the last film was queued.
    int saves_at_queue = -1;
    void queue(const std::string& id) override {
        saves_at_queue = Game.save_requests;
        FakeCinema::queue(id);
    }
    void play_now(const std::string& id, std::function<void()> d, bool) override {
        log.push_back("play:" + id);
        started.push_back(id);
        done = std::move(d);
    }
};

class PortTest : public ::testing::Test {
public:
    static inline const std::string ASSETS = std::string(ISLES_DATA_DIR) + "/assets";
    eng::Input in;
    std::unique_ptr<eng::SceneTree> tree;
    std::unique_ptr<Gfx> gfx;
    PortScene* city = nullptr;
    RecordingAudio audio;
    CityFilms films;
    int64_t now = 1000000;
    std::vector<std::string> logged;
    static constexpr double DT = 1.0 / 60;

    // Starts the city; `before` sets the run up first (goal, money, bag, clock).
    void SetUp() override {
        eng::log::set_sink([this](const eng::log::Entry& e) { logged.push_back(e.message); });
        eng::paths::set_assets_root(assets_root());
        fresh_game();
        Game.assets.clear();
        Game._setup_text();
        Game.title_shown = true;
        Game.welcomed = true;
        Game.clock_h = 12.0;
        Game.input_block_until = 0;
        Game.tick_source = [this] { return now; };
        Game.audio = &audio;
        Game.cinema = &films;
        gfx = std::make_unique<Gfx>();
        gfx->set_preset(preset());
        Game.gfx = gfx.get();
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
        tree->register_scene(GameCore::SCENE_GARDEN, [] { return std::make_unique<eng::Node>("Garden"); });
        PortScene::register_in(*tree);
        Game.make_input_manager();
        Game.inp->_mobile = false;
        Game.inp->setup();
        Game.inp->attach(in);
        Game.inp->set_scheme("kb");
        in.begin_frame();
    }
    void TearDown() override {
        Game._end_services();
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        Game.gfx = nullptr;
        gfx.reset();
        Game.title_shown = false;
        fresh_game();
        Game.assets.clear();
        eng::log::set_sink(nullptr);
    }
    virtual std::string assets_root() const { return ASSETS; }
    virtual int preset() const { return 3; }

    PortScene* start() {
        tree->change_scene(GameCore::SCENE_PORT);
        tree->step(0.0);
        city = dynamic_cast<PortScene*>(tree->current_scene());
        return city;
    }
    // One frame: queued input, the tree, the next frame's input.
    void frame(double dt = DT) {
        in.flush_events([this](eng::InputEvent& e) { tree->queue_input(e); });
        now += int64_t(std::llround(dt * 1000));
        tree->step(dt);
        in.begin_frame();
    }
    void frames(int n, double dt = DT) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // The use key pressed for one frame.
    void use() {
        in.parse_input_event(eng::InputEvent::make_action("interact", true));
        frame();
        in.parse_input_event(eng::InputEvent::make_action("interact", false));
        frame();
    }
    // Puts the player at a point, out of the sale's freeze.
    void stand(eng::Vec2 p) { city->place_player(p); }
    // A standable point at a counter, nearest the counter point.
    eng::Vec2 at_counter(eng::Vec2 c, double reach) {
        for (double r = 0; r < reach; r += 2)
            for (int k = 0; k < 24; ++k) {
                const double a = k * M_PI / 12.0;
                const eng::Vec2 p = c + eng::Vec2{std::cos(a) * r, std::sin(a) * r * 0.5};
                if (city->can_stand(p) && PortScene::_iso_dist(p, c) < reach - 2) return p;
            }
        ADD_FAILURE() << "no standable point by the counter";
        return c;
    }
    eng::Vec2 at_depot() { return at_counter(city->sell_pt, PortScene::DEPOT_NEAR); }
    eng::Vec2 at_shop() { return at_counter(city->shop_pt, PortScene::SHOP_NEAR); }
    // Closes the open dialog page by page, then lets its deferred steps run.
    void close_talk(int max_pages = 40) {
        for (int i = 0; i < max_pages && city->hud->menu == "talk"; ++i) city->hud->_talk_next();
        frame();
    }
    // Past the input block that a closed menu leaves.
    void wait_block() { frames(int(std::ceil((Game.input_block_until - now) / 1000.0 * 60)) + 2); }
    // The open dialog is the one of this key (its pages, placeholders aside).
    bool says(const std::string& key) const {
        if (city->hud->menu != "talk") return false;
        const auto& shown = city->hud->talk_box._talk.pages;
        const auto want = Game.dialog(key).pages;
        if (shown.size() != want.size()) return false;
        return shown.empty() || shown[0].substr(0, 12) == want[0].substr(0, 12);
    }
    bool logged_has(const std::string& part) const {
        return std::any_of(logged.begin(), logged.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }
};
