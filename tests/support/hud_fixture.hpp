#pragma once
// The HUD in a world scene of its own: Game as the tree's autoload, the real
// input manager with its bindings, a clock and a sound service that tests
// read, a font whose every glyph is 5 pixels wide, and every event fed the
// way the application feeds it (parsed, seen, then handed to the tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "seams/audio_iface.hpp"
#include "core/game.hpp"
#include "seams/world_scene.hpp"
#include "engine/core/log.hpp"
#include "engine/image/image.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/texture.hpp"
#include "hud/hud.hpp"
#include "services/input_manager.hpp"
#include "support/fake_cinema.hpp"

struct RecordingAudio : AudioIface {
    std::vector<std::pair<std::string, double>> played;   // name, vol_db
    void play(const std::string& name, double vol_db, double) override { played.emplace_back(name, vol_db); }
    void apply_settings() override {}
    int count(const std::string& name) const {
        return int(std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.first == name; }));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& p : played) out.push_back(p.first);
        return out;
    }
};

// A world scene with a real HUD: it may have a player body and map data,
// and it keeps the events that reach it past the HUD.
class HudWorld : public eng::Node, public WorldScene {
public:
    HudWorld() : eng::Node("Garden") { hud = add_child<Hud>(); }
    HudIface* hud_iface() override { return hud; }
    bool has_player() const override { return gauge.has_value(); }
    std::optional<PlayerGauge> player_gauge() const override { return gauge; }
    bool has_map() const override { return map; }
    bool can_drop_items() const override { return drops; }
    void drop_items(const std::vector<std::string>& ids) override {
        dropped.insert(dropped.end(), ids.begin(), ids.end());
    }
    bool can_update_guide() const override { return guides; }
    std::optional<eng::Vec2> quest_point() const override { return quest; }
    std::optional<eng::Rect2> marker_screen_rect() const override { return marker; }
    void _input(eng::InputEvent& ev) override { reached.push_back(ev); }

    Hud* hud = nullptr;
    std::optional<PlayerGauge> gauge;
    bool map = false;
    std::vector<eng::InputEvent> reached;
    // Lays dropped items down (both world scenes can), and what it was given.
    bool drops = true;
    std::vector<std::string> dropped;
    // Plans guide paths, and where the current goal is worked on.
    bool guides = true;
    std::optional<eng::Vec2> quest = eng::Vec2{300, 200};
    // Where the quest marker stood on the screen; none: no arrow drawn.
    std::optional<eng::Rect2> marker;
};

// A list menu with rows, for the router's list rule.
class RowsScreen : public HudScreen {
public:
    explicit RowsScreen(int n, eng::Rect2 r = {170, 80, 300, 200}) : n_(n), r_(r) {}
    void draw(eng::Canvas&) override {}
    int rows() const override { return n_; }
    eng::Rect2 list_rect() const override { return r_; }
    void activate(int row) override { activated.push_back(row); }
    void input(eng::InputEvent& ev) override { inputs.push_back(ev); }
    void opened() override { ++opens; }
    void left() override { ++lefts; }
    std::vector<int> activated;
    std::vector<eng::InputEvent> inputs;
    int opens = 0, lefts = 0;

private:
    int n_;
    eng::Rect2 r_;
};

// Text drawn on a canvas: the glyph runs of the fill pass, one per line and
// place, with where they start and their colour.
struct DrawnText {
    std::string text;
    double x = 0, y = 0;
    eng::Color color;
};

class HudTest : public ::testing::Test {
public:
    static constexpr int ADV = 5;
    static inline const std::string CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 /.,:+-'?!()";

    eng::Input in;
    std::unique_ptr<eng::SceneTree> tree;
    HudWorld* world = nullptr;
    Hud* hud = nullptr;
    RecordingAudio audio;
    FakeCinema films;
    int64_t now = 1000000;
    std::vector<std::string> logged;

    void SetUp() override {
        eng::log::set_sink([this](const eng::log::Entry& e) { logged.push_back(e.message); });
        Game._reset_state();
        Game.paused = Game.attract = Game._busy = Game._dev_mode = false;
        Game.title_shown = true;   // tests that want the title clear it
        Game.welcomed = true;
        Game.input_block_until = 0;
        Game.lang = "en";
        Game.text_kit.tr.cache.clear();
        Game.tick_source = [this] { return now; };
        Game.audio = &audio;
        Game.cinema = &films;
        Game._set_font(CHARS, std::vector<int>(CHARS.size(), ADV));
        Game.assets.clear_textures();
        Game.assets.add_texture("font_fill", eng::Texture::from_image(eng::Image(8 * int(CHARS.size()), 10), "font_fill"));
        Game.assets.add_texture("font_outline", eng::Texture::from_image(eng::Image(8 * int(CHARS.size()), 10), "font_outline"));
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
        Game.make_input_manager();
        Game.inp->_mobile = false;
        Game.inp->setup();
        Game.inp->attach(in);
        Game.inp->set_scheme("kb");
        make_world();
        in.begin_frame();
    }
    void TearDown() override {
        Game._end_services();
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        Game.tick_source = nullptr;
        Game.audio = nullptr;
        Game.cinema = nullptr;
        Game.paused = Game.attract = Game._busy = false;
        Game.title_shown = false;
        Game.welcomed = false;
        Game.assets.clear_textures();
        Game._set_font("", {});
        Game._reset_state();
        eng::log::set_sink(nullptr);
    }

    void make_world(std::optional<PlayerGauge> gauge = std::nullopt, bool map = false) {
        auto w = std::make_unique<HudWorld>();
        w->gauge = gauge;
        w->map = map;
        world = static_cast<HudWorld*>(tree->set_scene(std::move(w), "garden"));
        hud = world->hud;
    }

    // One frame of dt seconds: queued events, the tree, the next frame's input.
    void frame(double dt = 1.0 / 60) {
        in.flush_events([this](eng::InputEvent& e) { tree->queue_input(e); });
        now += int64_t(std::llround(dt * 1000));
        tree->step(dt);
        in.begin_frame();
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // An event handed to the tree at once, as the application would in its
    // frame; the event as the tree left it (handled or not).
    eng::InputEvent feed(const eng::InputEvent& ev) {
        std::optional<eng::InputEvent> first;
        in.parse_input_event(ev);
        in.flush_events([&](eng::InputEvent& e) {
            tree->dispatch_input(e);
            if (!first) first = e;
        });
        return first.value_or(ev);
    }
    eng::InputEvent press(const std::string& action) {
        eng::InputEvent e = feed(eng::InputEvent::make_action(action, true));
        feed(eng::InputEvent::make_action(action, false));
        return e;
    }
    eng::InputEvent key(int k, bool repeat = false) {
        eng::InputEvent e = feed(eng::InputEvent::make_key(k, true, repeat));
        feed(eng::InputEvent::make_key(k, false));
        return e;
    }
    eng::InputEvent click(eng::Vec2 p, int button = eng::MOUSE_LEFT) {
        eng::InputEvent e = feed(eng::InputEvent::make_mouse_button(button, true, p));
        feed(eng::InputEvent::make_mouse_button(button, false, p));
        return e;
    }
    eng::InputEvent pad_b() {
        eng::InputEvent e = feed(eng::InputEvent::make_pad_button(0, eng::PAD_B, true));
        feed(eng::InputEvent::make_pad_button(0, eng::PAD_B, false));
        return e;
    }
    // The world's own events that reached it (the HUD left them alone).
    int world_got() const { return int(world->reached.size()); }

    eng::Canvas drawn() {
        eng::Canvas c;
        tree->draw(c);
        return c;
    }
    static std::vector<DrawnText> texts(const eng::Canvas& c) {
        std::vector<DrawnText> out;
        double pen = -1e9, row = -1e9;
        for (const auto& d : c.commands()) {
            if (d.kind != eng::DrawKind::Glyph || !d.texture || d.texture->name() != "font_fill") {
                if (d.kind != eng::DrawKind::Glyph) pen = -1e9;
                continue;
            }
            const double x = d.rect.pos.x + 1, y = d.rect.pos.y + 1;
            if (out.empty() || y != row || std::fabs(x - pen) > 0.01 || !(d.color == out.back().color))
                out.push_back({"", x, y, d.color});
            out.back().text += char(d.glyph);
            pen = x + ADV + 1;
            row = y;
        }
        return out;
    }
    static std::optional<DrawnText> find_text(const eng::Canvas& c, const std::string& s) {
        for (const auto& t : texts(c))
            if (t.text == s) return t;
        return std::nullopt;
    }
    static bool has_text(const eng::Canvas& c, const std::string& s) { return find_text(c, s).has_value(); }
    static int width_of(const std::string& s) { return int(s.size()) * (ADV + 1) - 1; }
};
