#pragma once
// A small world of pixel cells for the player body and the ground items:
// walls and wading water painted as rectangles, and every sound, burst,
// floating text and key prompt it is asked for kept in order. The fixture
// gives Game a fresh run with a fixed clock and the baked assets.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "support/fresh_game.hpp"
#include "engine/core/log.hpp"
#include "engine/io/paths.hpp"
#include "engine/video/canvas.hpp"
#include "world/body_world.hpp"
#include "world/drops.hpp"
#include "world/player.hpp"
#include "world/sprite2d.hpp"

// A case's words as a test name: letters and digits, the rest underscores.
inline std::string case_name(const std::string& words) {
    std::string out;
    for (char c : words) out.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return out;
}

class BodyGrid : public BodyWorld {
public:
    int w = 400, h = 300;
    std::vector<uint8_t> solid = std::vector<uint8_t>(size_t(400 * 300), 0);
    std::vector<uint8_t> water = std::vector<uint8_t>(size_t(400 * 300), 0);
    std::string where = "garden";
    std::optional<double> aim_help;
    // Ground where nothing may stand beyond the painted cells (exact shapes).
    std::function<bool(eng::Vec2)> blocked;

    struct Sound { std::string name; double db; };
    struct Mark { std::string what; eng::Vec2 at; };
    std::vector<Sound> sounds;
    std::vector<Mark> bursts, floats, prompts;
    mutable int stand_tests = 0;

    // Cells x0 <= x < x1, y0 <= y < y1.
    void wall(int x0, int y0, int x1, int y1) { paint(solid, x0, y0, x1, y1); }
    void pond(int x0, int y0, int x1, int y1) { paint(water, x0, y0, x1, y1); }
    void paint(std::vector<uint8_t>& m, int x0, int y0, int x1, int y1) {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) m[size_t(y * w + x)] = 1;
    }
    bool cell(const std::vector<uint8_t>& m, eng::Vec2 p) const {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        return m[size_t(y * w + x)] != 0;
    }

    bool can_stand(eng::Vec2 p) const override {
        ++stand_tests;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return false;
        if (blocked && blocked(p)) return false;
        return !cell(solid, p);
    }
    bool water_at(eng::Vec2 p) const override { return cell(water, p); }
    std::optional<double> assist_aim(eng::Vec2) override { return aim_help; }
    void burst(const std::string& kind, eng::Vec2 at) override { bursts.push_back({kind, at}); }
    void add_float(eng::Vec2 at, const std::string& text, eng::Color) override { floats.push_back({text, at}); }
    void draw_key_prompt(eng::Canvas&, eng::Vec2 center, const std::string& text) override {
        prompts.push_back({text, center});
    }
    void play(const std::string& name, double db) override { sounds.push_back({name, db}); }
    std::string area() const override { return where; }
    eng::Vec2 world_size() const override { return {double(w), double(h)}; }

    int count_sounds(const std::string& name) const {
        int n = 0;
        for (const Sound& s : sounds) n += s.name == name;
        return n;
    }
    int count(const std::vector<Mark>& v, const std::string& what) const {
        int n = 0;
        for (const Mark& m : v) n += m.what == what;
        return n;
    }
};

class BodyTest : public ::testing::Test {
protected:
    static constexpr double DT = 1.0 / 60.0;
    BodyGrid grid;
    std::vector<std::string> log_lines;

    void SetUp() override {
        eng::paths::set_assets_root(std::string(ISLES_DATA_DIR) + "/assets");
        fresh_game();
        // What the body reads of Game beyond the run: the scheme, the aim of
        // the developer tools (right, unless a test says otherwise), the
        // input block, a fixed clock and the real sheets.
        Game.use_pad = Game.use_touch = false;
        Game.dev_aim = 0.0;
        Game.input_block_until = 0;
        Game.tick_source = [] { return int64_t(100000); };
        Game.player_sheets.source = [](const std::string& n) { return Game.tex(n); };
        Game.player_sheets.cache.clear();
        eng::log::set_sink([this](const eng::log::Entry& e) { log_lines.push_back(e.message); });
    }
    void TearDown() override {
        eng::log::set_sink(nullptr);
        Game.dev_aim.reset();
        Game.player_sheets.source = nullptr;
        Game.player_sheets.cache.clear();
        fresh_game();
        eng::paths::set_assets_root("");
    }

    // A body in the grid, standing at p.
    void make_body(player& p, eng::Vec2 at, bool armed = true) {
        p.world = &grid;
        p.armed = armed;
        p.setup();
        p.place(at);
    }

    // Runs the body for `seconds` with the same controls every frame.
    static void run(player& p, const BodyInput& in, double seconds, double dt = DT) {
        const int n = int(std::lround(seconds / dt));
        for (int i = 0; i < n; ++i) p.tick_with(dt, in);
    }
    static BodyInput walk(eng::Vec2 dir) {
        BodyInput in;
        in.move = dir;
        return in;
    }
    static BodyInput press(const std::string& what, eng::Vec2 move = {}) {
        BodyInput in;
        in.move = move;
        if (what == "swing") in.swing = in.swing_down = true;
        if (what == "dash") in.dash = true;
        if (what == "interact") in.interact = true;
        return in;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log_lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};
