#pragma once
// Stand-ins and a clean Game for the start-up, frame-loop and service tests:
// a recording film player, a world scene with a HUD and a front menu, and a
// fixture that puts Game into a tree of its own and resets it afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "seams/front_menu_iface.hpp"
#include "app/game_host.hpp"
#include "core/game.hpp"
#include "seams/hud_iface.hpp"
#include "seams/world_scene.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/command_line.hpp"
#include "support/fake_cinema.hpp"
#include "support/fresh_game.hpp"

struct FakeFront : FrontMenuIface {
    bool question = false;
    int quit_questions = 0;
    void open(const std::string&) override {}
    void close() override {}
    bool covers_hud() const override { return false; }
    void update(double) override {}
    void draw(eng::Canvas&) override {}
    void input(eng::InputEvent&) override {}
    bool naming() const override { return false; }
    void ask_quit() override {
        ++quit_questions;
        question = true;
    }
    bool asking() const override { return question; }
};

struct FakeHud : HudIface {
    std::string menu;
    std::vector<std::string> menus_set;
    FakeFront front_menu;
    bool with_front = true;
    std::string menu_state() const override { return menu; }
    void _set_menu(const std::string& m) override {
        menu = m;
        menus_set.push_back(m);
    }
    FrontMenuIface* front() override { return with_front ? &front_menu : nullptr; }
};

class FakeWorld : public eng::Node, public WorldScene {
public:
    FakeWorld() : eng::Node("Garden") {}
    FakeHud hud;
    bool with_hud = true;
    bool player = true;
    std::optional<eng::Vec2> pos;   // the player body's position, when it has one
    HudIface* hud_iface() override { return with_hud ? &hud : nullptr; }
    bool has_player() const override { return player; }
    std::optional<eng::Vec2> player_position() const override { return player ? pos : std::nullopt; }
};

// Game as the tree's autoload with a fake world as the current scene. Start-up
// is marked done, so only what a test calls runs.
class GameTreeTest : public ::testing::Test {
public:
    std::unique_ptr<eng::SceneTree> tree;
    FakeWorld* world = nullptr;
    FakeCinema films;
    GameHost host;

    void SetUp() override {
        fresh_game();
        Game.host = &host;
        Game._started = true;
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
        world = static_cast<FakeWorld*>(tree->set_scene(std::make_unique<FakeWorld>(), "garden"));
        Game.cinema = &films;
    }
    void TearDown() override {
        Game.cinema = nullptr;
        Game.host = nullptr;
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        Game._started = false;
        fresh_game();
    }
};
