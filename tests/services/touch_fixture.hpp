#pragma once
// The touch controls against a fake world: Game as the tree's autoload with a
// world scene that has a HUD, a player and a key-prompt time, an input manager
// in the touch scheme, and every event fed through the window's stream the
// way the application does (parsed, seen, then handed to the tree).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/video/canvas.hpp"
#include "support/game_fixture.hpp"
#include "services/input_manager.hpp"
#include "services/touch_controls.hpp"
#include "support/fresh_game.hpp"

class PromptWorld : public FakeWorld {
public:
    std::optional<int64_t> prompt;
    std::optional<int64_t> prompt_ms() const override { return prompt; }
};

class TouchTest : public ::testing::Test {
public:
    eng::Input in;
    std::unique_ptr<eng::SceneTree> tree;
    PromptWorld* world = nullptr;
    TouchControls* tc = nullptr;
    GameHost host;
    int64_t now = 100000;
    // What reached the tree, in order.
    std::vector<eng::InputEvent> delivered;

    void SetUp() override {
        // Missing pictures and fonts are logged once each; they do not matter here.
        eng::log::set_sink([](const eng::log::Entry&) {});
        fresh_game();
        Game.host = &host;
        Game.tick_source = [this] { return now; };
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
        world = static_cast<PromptWorld*>(tree->set_scene(std::make_unique<PromptWorld>(), "garden"));
        Game.make_input_manager();
        Game.inp->_mobile = false;
        Game.inp->setup();
        Game.inp->attach(in);
        Game.inp->set_scheme("touch");
        Game._start_touch();
        tc = Game.touch;
        in.begin_frame();
    }
    void TearDown() override {
        Game._end_services();
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        fresh_game();
        eng::log::set_sink(nullptr);
    }

    void feed(const eng::InputEvent& ev) {
        in.parse_input_event(ev);
        in.flush_events([this](eng::InputEvent& e) { delivered.push_back(e); });
    }
    void down(int finger, eng::Vec2 p) { feed(eng::InputEvent::make_touch(finger, true, p)); }
    void up(int finger, eng::Vec2 p) { feed(eng::InputEvent::make_touch(finger, false, p)); }
    void drag(int finger, eng::Vec2 p) { feed(eng::InputEvent::make_touch_drag(finger, p)); }
    void tap(eng::Vec2 p, int finger = 5) {
        down(finger, p);
        up(finger, p);
    }

    std::vector<eng::InputEvent> of_kind(eng::InputKind k) const {
        std::vector<eng::InputEvent> out;
        for (const auto& e : delivered)
            if (e.kind == k) out.push_back(e);
        return out;
    }
    // Actions pressed once through Game.press_action, in order.
    std::vector<std::string> presses() const {
        std::vector<std::string> out;
        for (const auto& e : of_kind(eng::InputKind::Action))
            if (e.pressed) out.push_back(e.action);
        return out;
    }
    // The emulated left button presses that reached the tree, at their points.
    std::vector<eng::Vec2> clicks() const {
        std::vector<eng::Vec2> out;
        for (const auto& e : of_kind(eng::InputKind::MouseButton))
            if (e.pressed && e.button == eng::MOUSE_LEFT && e.emulated) out.push_back(e.position);
        return out;
    }
    bool any_move_held() const {
        for (const char* a : {"move_left", "move_right", "move_up", "move_down"})
            if (in.is_action_pressed(a)) return true;
        return false;
    }

    eng::Canvas drawn() {
        eng::Canvas c;
        tc->_draw(c);
        return c;
    }
    // Filled circles drawn at this centre.
    static std::vector<eng::DrawCmd> discs_at(const eng::Canvas& c, eng::Vec2 ctr) {
        std::vector<eng::DrawCmd> out;
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Circle && d.points[0].distance_to(ctr) < 1e-6) out.push_back(d);
        return out;
    }
    // Line pieces whose ends both lie on the circle of this centre and radius.
    static std::vector<eng::DrawCmd> ring_at(const eng::Canvas& c, eng::Vec2 ctr, double r) {
        std::vector<eng::DrawCmd> out;
        for (const auto& d : c.commands()) {
            if (d.kind != eng::DrawKind::Line) continue;
            if (std::abs(d.points[0].distance_to(ctr) - r) < 1e-6 && std::abs(d.points[1].distance_to(ctr) - r) < 1e-6)
                out.push_back(d);
        }
        return out;
    }
};
