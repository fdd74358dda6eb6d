#pragma once
// The harbour city KELABU: isometric streets between a row of houses and the
// quay, reached by boat from the isles. The player walks here unarmed; the
// city is for trade (the depot, the tool shop, the deed, the contract, the
// last choice and the finale) and has its street life (walkers, idlers and
// cars) and the boat home.
//
// Built from port.json (scenes/port_data.*) and the fixed tables of
// scenes/port_tables.hpp, on the world framework. Source files:
// port_scene.cpp (set-up, walk rules, the frame, guide, hooks),
// port_trade.cpp (depot, shop, deed, contract, last choice, finale, signs and
// prompts), port_life.cpp (walkers, idlers, cars, street trees).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "scenes/port_data.hpp"
#include "scenes/street_graph.hpp"
#include "world/world_base.hpp"

namespace eng { class SceneTree; }
class Sprite2D;
class Node2D;
class ShadowEllipse;
class ShadowShape;

class PortScene : public world_base {
public:
    // --- the city's constants --------------------------------------------------
    static constexpr int GUIDE_STEP = 8;             // px per street-graph cell
    static constexpr int64_t GRAPH_BUDGET_US = 2000;  // a build slice stops after the row that passes this
    static constexpr double GUIDE_REPLAN = 0.35;
    static constexpr double GUIDE_DONE = 28;          // px from the target: the guide ends
    static constexpr double GUIDE_JOIN = 30;          // px (plain): the target itself ends the path
    static constexpr double DEPOT_NEAR = 46, SHOP_NEAR = 52, BOAT_NEAR = 64;
    // The scale's platform among the props' feet, and how far beyond its
    // blocking edge (in tiles) a player still stands at it.
    static constexpr size_t SCALE_FOOT = 7;
    static constexpr double SCALE_REACH = 0.6;
    static constexpr double DEPOT_OPEN[2] = {6.0, 18.0};
    static constexpr double SHOP_OPEN[2] = {7.0, 20.0};
    static constexpr double SELL_FIRST = 0.1, SELL_EVERY = 0.2, FLY_TIME = 0.3;
    static constexpr int LAND_OFFER = 8000;
    static constexpr int STAND_RINGS = 59;            // the last ring searched for ground near a saved position
    static inline const std::string HINT = "@TOAST_GUIDE FOLLOW THE ARROW   E USE";

    // A person pacing a lane of the street.
    struct Walker {
        double ti = 0, tj = 0;
        int dir = 1;
        double a = 0, b = 0;
        int kind = 2;
        double k = 0;           // seconds walked, for the walk frames
        bool moving = true;
        double vis = 1;         // 0..1
        double wt = 0;          // seconds blocked
        Node2D* node = nullptr;
        Sprite2D* spr = nullptr;
        ShadowEllipse* shadow = nullptr;
    };
    // A car of the main street.
    struct Car {
        double ti = 0;
        int dir = 1;            // +1 east, -1 west
        int col = 0;            // colour column of the sheet
        double tj = 0;          // its lane
        double v = 5.5;         // tiles per second
        double bump = 0;        // seconds of the rocking after a honk
        double horn = 0;        // seconds until it may honk again
        double see = 1;         // its opacity for a player behind it
        Node2D* node = nullptr;
        ShadowShape* shadow = nullptr;
        eng::Vec2 at;           // its screen point this frame
    };
    struct StreetTree {
        Sprite2D* spr = nullptr;
        int index = 0;
    };
    // A sold item on its way to the scale.
    struct Flying {
        double t = 0;
        eng::Vec2 from;
        std::string id;
    };

    static constexpr int WALKERS = 6, CARS = 3;
    struct WalkerRow { double ti, tj; int dir; double a, b; int kind; };
    static constexpr std::array<WalkerRow, WALKERS> WALKER_ROWS{{
        {22.0, 21.6, -1, 3.0, 25.5, 3}, {5.0, 22.3, 1, 3.0, 25.5, 2}, {30.0, 17.9, 1, 29.8, 31.4, 4},
        {12.0, 7.66, 1, -3.0, 34.5, 2}, {27.0, 5.36, -1, -3.0, 38.0, 4}, {22.0, 7.66, -1, 10.0, 34.5, 3}}};
    struct CarRow { double ti; int dir; int col; };
    static constexpr std::array<CarRow, CARS> CAR_ROWS{{{2.0, 1, 0}, {25.0, 1, 2}, {14.0, -1, 1}}};
    static constexpr double CAR_SPEED = 5.5, CAR_BRAKE = 16, CAR_SPEED_UP = 5;
    static constexpr double WALK_SPEED = 1.5625;      // tiles per second
    static constexpr double HONK_ROCK = 0.4, HONK_COOL = 3.0;
    // The street runs on past the ends where cars wrap: over this many tiles
    // before an end a car fades out, and after coming back in fades in.
    static constexpr double CAR_END_FADE = 2.0;

    PortScene();
    ~PortScene() override;

    void _ready() override;
    void _process(double delta) override;

    // --- hooks of the world base -----------------------------------------------
    bool can_stand(eng::Vec2 p) override;
    bool open_water(eng::Vec2 p) override;
    std::optional<eng::Vec2> guide_point() const override;
    std::optional<eng::Vec2> quest_point() const override;
    std::optional<double> sale_opens_at() const override;
    void draw_ground(eng::Canvas& c) override;
    void draw_over(eng::Canvas& c) override;
    std::vector<eng::Vec2> attract_points() override;
    void attract_poke(eng::Vec2 p) override;
    void gfx_changed() override;
    std::optional<eng::Vec2> cine_point(const std::string& key) const override;
    bool can_update_guide() const override { return true; }
    // The developer runs' points: "sell_pt", "shop_pt", "spawn_pt", "scale_pt", and t2s.
    std::optional<eng::Vec2> dev_point(const std::string& key) const override;
    std::optional<eng::Vec2> tile_point(double ti, double tj) const override;
    void _update_guide(double delta) override;

    // --- the grid and the walk rules ---------------------------------------------
    eng::Vec2 t2s(double ti, double tj) const { return port::t2s(ox, oy, ti, tj); }
    eng::Vec2 t2s(port::Tile t) const { return t2s(t.ti, t.tj); }
    port::Tile s2t(eng::Vec2 p) const { return port::s2t(ox, oy, p); }
    static double _iso_dist(eng::Vec2 a, eng::Vec2 b) { return port::iso_dist(a, b); }
    static bool _land(port::Tile t) { return port::land(t); }
    // The first walk rule that refuses p, 0 when p is standable (the tests read it).
    int stand_rule(eng::Vec2 p) const;
    bool _near_boat() const;
    bool _street_clear(eng::Vec2 a, eng::Vec2 b);
    // Which counter the player stands at: the first of the use key's areas.
    bool near_depot() const;
    bool near_shop() const;

    // --- trade (port_trade.cpp) -----------------------------------------------------
    bool depot_open() const;
    bool shop_open() const;
    void _use_depot();
    void _use_shop();
    void _update_sell(double delta);
    void _final_choice();
    void _final_pick(int k);
    void _finale();
    void _draw_trade_signs(eng::Canvas& c);
    void _draw_trade_marks(eng::Canvas& c);
    // The depot's or the shop's prompt; false when the player is at neither.
    bool _draw_trade_prompt(eng::Canvas& c);
    void _sign(eng::Canvas& c, eng::Vec2 center, const std::string& text);
    void _plate(eng::Canvas& c, eng::Vec2 center, const std::string& text);

    // --- street life (port_life.cpp) --------------------------------------------------
    void _make_people();
    void _make_cars();
    void _update_people(double delta);
    void _update_cars(double delta);
    bool _in_car(eng::Vec2 p) const;
    // Moves a node's alpha toward 1 (on) or 0 at 1.5 a second; hidden below 0.01.
    static void _fade_vis(Node2D* node, bool on, double delta);
    // Street life is out: by day (05:30 to 20:30) and without heavy rain.
    static bool street_life_out();

    // Registers the city under its scene key.
    static void register_in(eng::SceneTree& tree);

    // --- fields ---------------------------------------------------------------------
    port::Data data;
    bool data_ok = false;
    double ox = 400, oy = -40;
    eng::Vec2 sell_pt, spawn_pt, scale_pt, shop_pt;
    std::vector<port::Box> blds;
    std::vector<StreetTree> ptrees;
    Node2D* clerk = nullptr;
    Node2D* keeper = nullptr;
    std::vector<Walker> walkers;
    std::vector<Node2D*> idlers;
    std::vector<Car> cars;
    eng::Rect2 _boat_box;
    eng::Image _bg_img;
    StreetGraph _streets;
    bool _streets_begun = false;
    double _guide_wait = 0;
    std::vector<eng::Vec2> _guide_path;
    // The clock of the graph build (tests put a fake one here).
    StreetGraph::Clock graph_clock;
    bool _selling = false;
    double _sell_t = 0;
    bool _sold_any = false;
    std::vector<Flying> flying;
    // Sprites of the clerk and keeper (the nodes' first child).
    Sprite2D* clerk_spr = nullptr;
    Sprite2D* keeper_spr = nullptr;
    std::vector<Sprite2D*> idler_spr;

private:
    // Builds the scene from checked data; false sends the player back.
    bool _build();
    void _build_houses();
    void _build_prop_shadows();
    void _box_shadow(const port::Box& b, double h);
    void _post_shadow(port::Tile t, double h);
    void _round_shadow(port::Tile c, double r, double h0, double h1);
    void _on_footfall();
    void _use_key();
    // port.json could not be used: the city stands empty and the player goes back.
    void _leave_broken();
    bool _broken = false;
};
