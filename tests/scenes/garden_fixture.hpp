#pragma once
// The isles scene on the baked isles (build data), headless, with Game in a
// tree of its own. Tests find their trees in the real data and move the
// player, the trees and the clock where they need them.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "core/tree_state.hpp"
#include "engine/core/log.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/rng.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "services/gfx.hpp"
#include "support/fresh_game.hpp"
#include "world/player.hpp"

class GardenTest : public ::testing::Test {
public:
    static constexpr double DT = 1.0 / 60.0;
    std::unique_ptr<eng::SceneTree> tree;
    std::unique_ptr<Gfx> gfx;
    Garden* g = nullptr;
    std::vector<std::string> logged;

    void SetUp() override {
        eng::paths::set_assets_root(std::string(ISLES_DATA_DIR) + "/assets");
        fresh_game();
        Game._started = false;
        Game.title_shown = true;
        Game.welcomed = true;
        // No opening talk by itself.
        Game._dev_mode = true;
        Game.clock_h = 12.0;
        Game._setup_text();
        gfx = std::make_unique<Gfx>();
        gfx->set_preset(1);
        Game.gfx = gfx.get();
        eng::Rng::global().seed(7);
        eng::log::set_sink([this](const eng::log::Entry& e) { logged.push_back(e.message); });
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
    }
    void TearDown() override {
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        Game.gfx = nullptr;
        gfx.reset();
        eng::log::set_sink(nullptr);
        fresh_game();
        Game.title_shown = false;
    }
    Garden* make() {
        g = static_cast<Garden*>(tree->set_scene(std::make_unique<Garden>(), GameCore::SCENE_GARDEN));
        return g;
    }
    void step(int n = 1, double dt = DT) {
        for (int i = 0; i < n; ++i) tree->step(dt);
    }
    // The first tree for which `pick` holds.
    TreeRecord* find(const std::function<bool(const TreeRecord&)>& pick) {
        for (TreeRecord& t : g->trees)
            if (pick(t)) return &t;
        return nullptr;
    }
    // The player at a point, standing still.
    void put(eng::Vec2 p) {
        g->player->place(p);
        g->player->moving = false;
    }
    bool logged_has(const std::string& s) const {
        for (const auto& l : logged)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
};
