#pragma once
// Game in a tree of its own with the test world as the current scene, a film
// player that can be told to play with a camera point and zoom, and
// graphics settings at a chosen preset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/canvas.hpp"
#include "services/gfx.hpp"
#include "support/fresh_game.hpp"
#include "support/test_world.hpp"
#include "seams/cinema_iface.hpp"

struct FilmStub : CinemaIface {
    bool playing = false;
    eng::Vec2 at;
    double z = 1.0;
    void queue(const std::string&) override {}
    void play_now(const std::string&, std::function<void()>, bool) override {}
    bool active() const override { return playing; }
    eng::Vec2 cam() const override { return at; }
    double zoom() const override { return z; }
    std::vector<std::string> pending_films() const override { return {}; }
    void restore_pending(const std::vector<std::string>&) override {}
    double world_clock() const override { return Game.clock_h; }
};

class WorldTest : public ::testing::Test {
public:
    std::unique_ptr<eng::SceneTree> tree;
    TestWorld* w = nullptr;
    FilmStub films;
    std::unique_ptr<Gfx> gfx;

    static constexpr double DT = 1.0 / 60.0;

    // A world built and entered with these settings (tests that need an
    // empty world or other hooks make their own through make()).
    void SetUp() override {
        eng::paths::set_assets_root(test_world::assets_root());
        fresh_game();
        Game._started = false;
        // Play, not the title the first scene of a run would open on.
        Game.title_shown = true;
        Game.welcomed = true;
        Game.clock_h = 12.0;
        Game._setup_text();
        Game.cinema = &films;
        gfx = std::make_unique<Gfx>();
        gfx->set_preset(3);
        Game.gfx = gfx.get();
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
    }
    TestWorld* make(const std::function<void(TestWorld&)>& before = {}) {
        auto tw = std::make_unique<TestWorld>();
        if (before) before(*tw);
        w = static_cast<TestWorld*>(tree->set_scene(std::move(tw), "test"));
        return w;
    }
    void TearDown() override {
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        Game.gfx = nullptr;
        gfx.reset();
        Game.title_shown = false;
        fresh_game();
    }
    void step(double dt = DT, int n = 1) {
        for (int i = 0; i < n; ++i) tree->step(dt);
    }
    // The picture of one frame as recorded requests.
    eng::Canvas draw() {
        eng::Canvas c;
        tree->draw(c);
        return c;
    }
};

// The requests on one layer.
inline std::vector<const eng::DrawCmd*> on_layer(const eng::Canvas& c, int layer) {
    std::vector<const eng::DrawCmd*> out;
    for (const auto& d : c.commands())
        if (d.layer == layer) out.push_back(&d);
    return out;
}

// Texture requests of a texture by name, in drawing order.
inline std::vector<const eng::DrawCmd*> textures_named(const eng::Canvas& c, const std::string& name, int layer = -1) {
    std::vector<const eng::DrawCmd*> out;
    for (const auto& d : c.commands())
        if (d.kind == eng::DrawKind::Texture && d.texture && d.texture->name() == name && (layer < 0 || d.layer == layer))
            out.push_back(&d);
    return out;
}
