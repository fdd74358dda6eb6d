#pragma once
// The developer run driver in a tree of its own, with a fake scene and a
// fake picture: each frame() is one tree step, the frame's draw, and the
// start of the next input frame, as the application runs them.
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dev/dev_shot.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/node/scene_tree.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_dir.hpp"

// A scene as the runs see it: a name, a player, a camera that follows it,
// points, tiles and tree records. Standing is allowed off a set of blocked points.
struct FakeScene : DevScene {
    std::string nm = "Garden";
    eng::Vec2 player{100.25, 200.75};
    eng::Vec2 cam{300, 180};
    std::map<std::string, eng::Vec2> points;
    std::vector<TreeView> tree_list;
    std::vector<eng::Vec2> blocked;
    bool tiles = false;
    std::vector<eng::Vec2> placed;

    std::string name() const override { return nm; }
    bool place(eng::Vec2 p) override {
        player = p;
        placed.push_back(p);
        return true;
    }
    std::optional<eng::Vec2> cam_centre() const override { return cam; }
    std::optional<eng::Vec2> player_drawn() const override { return eng::Vec2{std::round(player.x), std::round(player.y)}; }
    bool solid_view = false;
    bool set_player_exact(eng::Vec2 p) override {
        player = p;
        return true;
    }
    void set_debug_solid(bool on) override { solid_view = on; }
    bool can_stand(eng::Vec2 p) override {
        for (auto b : blocked)
            if ((b - p).length() < 0.5) return false;
        return true;
    }
    std::optional<eng::Vec2> point(const std::string& key) const override {
        auto it = points.find(key);
        if (it == points.end()) return std::nullopt;
        return it->second;
    }
    std::optional<eng::Vec2> tile(double ti, double tj) const override {
        if (!tiles) return std::nullopt;
        return eng::Vec2{16 + (ti - tj) * 16, (ti + tj) * 8};
    }
    std::vector<TreeView> trees() const override { return tree_list; }
};

// Polls the input in its frame, as the player body does.
struct PollNode : eng::Node {
    eng::Input* in = nullptr;
    std::vector<std::string> just;   // "frame:action" for every just-pressed action seen
    int frame = 0;
    std::vector<std::string> watch = {"swing", "move_right", "interact"};
    std::vector<std::string> got;    // "frame:action+" or "-" for every action event that reached it
    void _input(eng::InputEvent& ev) override {
        // Input comes before the frame's _process, which counts the frame.
        if (ev.kind == eng::InputKind::Action) got.push_back(std::to_string(frame + 1) + ":" + ev.action + (ev.pressed ? "+" : "-"));
    }
    void _process(double) override {
        ++frame;
        for (const auto& a : watch)
            if (in->is_action_just_pressed(a)) just.push_back(std::to_string(frame) + ":" + a);
    }
};

// Takes the events the tree hands out, as the HUD does, also while the
// world is paused: "frame:action:1" for a press, ":0" for a release, by the
// driver's frame whose input phase delivered it.
struct EventNode : eng::Node {
    std::function<int()> clock;
    std::vector<std::string> events;
    EventNode() { set_process_mode(eng::ProcessMode::Always); }
    void _input(eng::InputEvent& ev) override {
        if (ev.kind == eng::InputKind::Action)
            events.push_back(std::to_string(clock ? clock() : 0) + ":" + ev.action + ":" + (ev.pressed ? "1" : "0"));
    }
};

class FakeShot : public dev_shot {
public:
    using dev_shot::dev_shot;
    FakeScene* scene = nullptr;
    eng::Input* input = nullptr;
    std::vector<std::string> args;
    std::string project = "/tmp";
    std::string asked, running = "garden";
    std::vector<int> ends;
    int captures = 0;
    eng::Vec2 window{640, 360};
    int full_screens = 0;

protected:
    DevScene* _scene() override { return scene; }
    eng::Input* _input() override { return input; }
    eng::Image _capture() override {
        ++captures;
        eng::Image img(4, 4, eng::Color(0.2, 0.4, 0.6, 1));
        img.set_pixel(0, 0, eng::Color(1, 1, 1, 1));
        return img;
    }
    void _end(int code) override { ends.push_back(code); }
    std::vector<std::string> _args() const override { return args; }
    std::string _project_dir() const override { return project.empty() ? dev_shot::_project_dir() : project; }
    std::string _asked_scene() const override { return asked; }
    std::string _running_scene() const override { return running; }
    eng::Vec2 _window_size() const override { return window; }
    void _full_screen() override {
        ++full_screens;
        window = {1280, 720};
    }
};

class DevFixture : public ::testing::Test {
protected:
    TempDir tmp{"dev_shot"};
    eng::SceneTree tree;
    eng::Input input;
    FakeScene scene;
    PollNode* poll = nullptr;
    EventNode* seen = nullptr;
    FakeShot* d = nullptr;
    std::vector<std::string> errors;

    void SetUp() override {
        fresh_game();
        for (const char* a : {"swing", "move_right", "move_down", "move_left", "move_up", "interact", "pause"}) input.map().add_action(a);
        auto p = std::make_unique<PollNode>();
        p->in = &input;
        poll = p.get();
        tree.set_scene(std::move(p), "garden");
        auto e = std::make_unique<EventNode>();
        e->clock = [this] { return d ? d->_f : 0; };
        seen = e.get();
        tree.root()->add_child_node(std::move(e));
        eng::log::set_sink([this](const eng::log::Entry& e) { errors.push_back(e.message); });
    }
    void TearDown() override {
        eng::log::set_sink(nullptr);
        fresh_game();
    }
    // The names of the pictures the plan takes, in order.
    std::vector<std::string> shots() const {
        std::vector<std::string> s;
        for (const auto& r : d->_plan)
            if (r.kind == "shot") s.push_back(std::get<std::string>(r.arg));
        return s;
    }
    // The driver as Game makes it; it starts in the first tree step, as
    // Game's deferred call adds it then.
    FakeShot& make(const std::string& dir, bool log_on, std::vector<std::string> args = {}) {
        auto s = std::make_unique<FakeShot>(dir, log_on);
        s->scene = &scene;
        s->input = &input;
        s->args = std::move(args);
        s->project = tmp.path;
        s->echo = false;
        d = s.get();
        tree.root()->add_child_node(std::move(s));
        return *d;
    }
    // A driver with an empty plan, for rows of a test's own.
    FakeShot& bare() {
        make(tmp.path + "/out", true);
        d->_plan.clear();
        return *d;
    }
    // As the application: the events parsed since the last step go to the
    // tree, then the step, the draw and the next input frame.
    void frame() {
        input.flush_events([this](eng::InputEvent& ev) { tree.queue_input(ev); });
        tree.step(1.0 / 60.0);
        d->_frame_drawn();
        input.begin_frame();
    }
    void frames_until(int f) {
        while (d->_f < f) frame();
    }
};
