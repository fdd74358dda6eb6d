// The harbour city: set-up from port.json, the walk rules, the frame, the
// street guide and the hooks of the world base.
#include "scenes/port_scene.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "world/ambient_life.hpp"
#include "world/player.hpp"
#include "world/point_light.hpp"
#include "world/projected_shadow.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/shadow_shape.hpp"
#include "world/sliced_art.hpp"
#include "world/sprite2d.hpp"
#include "world/world_fx.hpp"
#include "world/ysort.hpp"

namespace {

using eng::Vec2;

// The three pieces pdec_stalls is cut into, each sorted by itself.
constexpr eng::Rect2 STALL_PIECES[3] = {{0, 0, 80, 62}, {92, 50, 76, 68}, {47, 113, 38, 36}};

// The 7 by 4 px block of walk-mask bits at a tree's or a lamp's foot.
void block_foot(BitMap& bm, Vec2 p) {
    // Floor, not a cast alone, so a foot at a negative coordinate does not round toward zero. A
    // foot at (100.6, 50.2) sets columns 97 to 103 and rows 48 to 51.
    const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
    for (int yy = y - 2; yy <= y + 1; ++yy)
        for (int xx = x - 3; xx <= x + 3; ++xx) bm.set(xx, yy);
}

// Half axes of 7 px across and 4 px down, flattened like the ground. The edge itself is outside: 7
// px to the side gives exactly 1.0 and does not block. An offset of (5, 3) gives 0.51 + 0.56 =
// 1.07, also outside.
bool in_ellipse(Vec2 p, Vec2 c) {
    const double dx = (p.x - c.x) / 7.0, dy = (p.y - c.y) / 4.0;
    return dx * dx + dy * dy < 1.0;
}

}  // namespace

PortScene::PortScene() : world_base("Port") {}

PortScene::~PortScene() = default;

// A second call changes nothing, because an already registered scene is left alone. The tree gets
// a factory, so no city is built until that factory is called.
void PortScene::register_in(eng::SceneTree& tree) {
    if (!tree.has_scene(GameCore::SCENE_PORT))
        tree.register_scene(GameCore::SCENE_PORT, [] { return std::make_unique<PortScene>(); });
}

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void PortScene::_ready() {
    // The data, checked before anything is built on it.
    const port::Report r = port::check(Game.read_json("port"), port::sizes_in(eng::paths::assets_root()), data);
    // Warnings leave the data in use; a fatal failure makes the set-up stop below.
    for (const port::Failure& f : r.failures) {
        if (f.fatal) eng::log::error("Data kota salah: " + f.text());
        else eng::log::warning("Data kota: " + f.text());
    }
    // Returns before _build, so data_ok stays false and none of the city's people, houses or cars
    // exist.
    if (r.fatal()) {
        _leave_broken();
        return;
    }
    data_ok = _build();
}

void PortScene::_leave_broken() {
    // An empty world keeps the HUD and the player body there for the frames
    // until the scene changes, so nothing that asks the world finds nothing.
    _broken = true;
    setup_world("", GameCore::VW, GameCore::VH, "KELABU", false);
    spawn_pt = {GameCore::VW / 2.0, GameCore::VH / 2.0};
    player->place(spawn_pt);
    // A saved position belongs to the city, so it is dropped here rather than carried along to the
    // isles.
    Game.spawn_pos.reset();
    update_common(0.0);
    // Back to the isles' dock: the city cannot be walked, and the isles
    // hold everything the player saved.
    call_deferred([this] {
        // This runs later, when the scene may have left the tree, so the tree is looked up again
        // and may be null.
        eng::SceneTree* t = tree();
        if (!t) return;
        eng::log::error("Kota tidak bisa dimuat; kembali ke pulau");
        // Set before the change of scene, so that the tag is already there when the isles start.
        Game.spawn_tag = "dock";
        if (t->has_scene(GameCore::SCENE_GARDEN)) t->change_scene(GameCore::SCENE_GARDEN);
    });
}

bool PortScene::_build() {
    // The grid origin comes first: t2s and s2t both use ox and oy, and nearly everything below is
    // placed through t2s.
    ox = data.ox;
    oy = data.oy;
    setup_world("port_bg", data.w, data.h, "KELABU", false);
    if (auto bg_tex = Game.tex("port_bg"); bg_tex && !bg_tex->image().empty()) _bg_img = bg_tex->image();
    // The footfalls read this image by world pixel, so its width must match the world's. An empty
    // or differently sized texture image is replaced by the PNG from disk. If that fails too, the
    // old image stays, and _on_footfall copes with an empty one.
    if (_bg_img.empty() || _bg_img.width() != WW) {
        if (auto img = eng::Image::load_png(eng::paths::assets_root() + "/port_bg.png")) _bg_img = *img;
    }
    sell_pt = data.sell;
    spawn_pt = data.spawn;
    // Screen y grows downward, so the negative offset lifts the point above its tile.
    scale_pt = t2s(port::SCALE) + Vec2{0, -port::SCALE_UP};
    shop_pt = t2s(port::SHOP);
    // Decor, sorted by itself and setting no walk-mask bits.
    for (const port::Decor& d : data.decor) {
        if (d.image == "pdec_stalls") {
            // Adding piece.pos keeps each cut where it was in the whole picture: the second piece
            // goes to d.at + (92, 50).
            for (const eng::Rect2& piece : STALL_PIECES) add_auto_sliced(d.image, d.at + piece.pos, piece);
        } else {
            add_auto_sliced(d.image, d.at);
        }
    }
    // Houses and the shadows of the props.
    _build_houses();
    _build_prop_shadows();
    // The truck: its lowest 15 px stand on the ground.
    add_auto_sliced("truck", data.truck + Vec2{-32, -40}, eng::Rect2(0, 0, 64, 52), 15);
    {
        std::vector<Vec2> pts;
        for (int i = 0; i < 20; ++i) {
            // An ellipse of 26 by 10 px, skewed so that its lower side slides to the right by 1.6
            // px for each px down. For i = 5 the angle is a quarter turn, dy is 10, and the point
            // lies at truck + (28, 16); the opposite point, i = 15, lies at truck + (-4, -4).
            const double a = 2 * M_PI * i / 20.0;
            const double dy = 10 * std::sin(a);
            pts.push_back(data.truck + Vec2{12 + 26 * std::cos(a) + 1.6 * dy, 6 + dy});
        }
        add_shadow_polygon(pts, 0);
    }
    // Street trees.
    for (size_t i = 0; i < data.trees.size(); ++i) {
        const port::StreetTree& t = data.trees[i];
        Sprite2D* s = add_sprite(t.image(), t.foot, {-20, -52}, std::max(1, data.tree_frames));
        ptrees.push_back({s, int(i)});
        add_projected_shadow(s, {40, 56}, {20, 52}, 2);
        // The same 40 by 56 px rectangle the sprite covers, given with the foot's y. It reaches 4
        // px below the foot.
        add_occluder(s, eng::Rect2(t.foot.x - 20, t.foot.y - 52, 40, 56), t.foot.y);
        block_foot(solid_bm, t.foot);
    }
    // Lamps.
    for (const Vec2& l : data.lamps) {
        Sprite2D* s = add_sprite("lamp", l, {-7, -39});
        add_projected_shadow(s, {8, 40}, {5, 39}, 0);
        add_light(nullptr, l + Vec2{0, -30}, 48, 0.9);
        if (life) life->add_moth_lamp(l + Vec2{0, -33});
        block_foot(solid_bm, l);
    }
    // The boat: drawn at its sprite y, sorted at its sort y.
    {
        auto* node = ysort->add_child<Node2D>("Boat");
        // The node carries the sort y, and the sprite's offset takes it out again so the picture
        // stays put. With sort_y 100, sprite_y 90 and a height of 40, the offset is 90 - 100 - 20
        // = -30 and the top edge lands at 70, which is sprite_y less half the height.
        node->position = {data.boat.x, data.boat.sort_y};
        auto tex = Game.tex("port_boat");
        // A missing texture counts as size zero; the box below then shrinks to its 6 px margin on
        // each side.
        const double bw = tex ? tex->width() : 0, bh = tex ? tex->height() : 0;
        node->add_child<Sprite2D>(tex, Vec2{-std::floor(bw / 2), data.boat.sprite_y - data.boat.sort_y - std::floor(bh / 2)});
        // Kept for open_water, which does not count the hull and its margin as water.
        _boat_box = eng::Rect2(data.boat.x - std::floor(bw / 2) - 6, data.boat.sprite_y - std::floor(bh / 2) - 6, bw + 12,
                               bh + 12);
    }
    // The clerk and the keeper, then the walkers and idlers.
    clerk = add_npc(1, data.clerk);
    // The sprite pointer may be null, when the node has no child or its first child is no sprite;
    // test it before use, as the next line does.
    clerk_spr = clerk->kids2d().empty() ? nullptr : clerk->kids2d().front()->as_sprite();
    if (clerk_spr) clerk_spr->flip_h = true;
    keeper = add_npc(5, t2s(port::KEEPER));
    keeper_spr = keeper->kids2d().empty() ? nullptr : keeper->kids2d().front()->as_sprite();
    add_npc_shadow(clerk->position + Vec2{3, 0})->set_follow(clerk, {3, 0});
    add_npc_shadow(keeper->position + Vec2{3, 0})->set_follow(keeper, {3, 0});
    _make_people();
    _make_cars();
    // Lights.
    add_light(player, {5, -10}, 58, 0.9);
    add_light(nullptr, t2s(port::SQUARE_LIGHT) + Vec2{0, -port::SQUARE_LIGHT_UP}, 46, 0.85);
    add_light(nullptr, shop_pt + Vec2{0, -22}, 40, 0.8);
    // The player at the landing, or where a film or a saved run puts it.
    Vec2 at = spawn_pt;
    if (Game.spawn_pos) {
        // Done this late because stand_rule tests houses, mask bits, people and cars, and all of
        // them are in place by now. The position is cleared afterwards, so it serves for one
        // arrival.
        at = stand_near(*Game.spawn_pos, spawn_pt, "the saved position", STAND_RINGS);
        Game.spawn_pos.reset();
    }
    // The city has a single landing, so the tag that led here is not read, just emptied.
    Game.spawn_tag.clear();
    player->place(at);
    cam_f = player->pos_f + Vec2{0, -6};
    connect(player->stepped, [this](Vec2 p, bool) { on_walk_step(p); });
    connect(player->footfall, [this] { _on_footfall(); });
    hud->hint = HINT;
    // setup_world was given "port_bg"; this call swaps in the flat picture if the shadow level
    // asks for it, without waiting for a change of settings.
    gfx_changed();
    update_common(0.0);
    return true;
}

void PortScene::_build_houses() {
    for (const port::Building& b : data.buildings) {
        const port::Box box{b.ti0, b.ti1, b.tj0, b.tj1};
        // stand_rule and so can_stand read this list; a house missing from it could be walked
        // through.
        blds.push_back(box);
        add_iso_sliced(b.image, b.at, t2s(b.ti0, b.tj1), t2s(b.ti1, b.tj1), t2s(b.ti1, b.tj0));
        // The house's shadow: its footprint, the eaves and the ridge.
        const port::HouseHeight* hh = port::house_height(b.ti0, b.tj0);
        // A house with no entry in the height table takes the default wall and roof.
        const double wall = hh ? hh->wall : port::BLD_WALL_DEFAULT, roof = hh ? hh->roof : port::BLD_ROOF_DEFAULT;
        std::vector<Point3> pts;
        auto at = [&](double ti, double tj, double h) {
            const Vec2 s = t2s(ti, tj);
            pts.push_back({s.x, s.y, h});
        };
        at(b.ti0, b.tj0, 0);
        at(b.ti1, b.tj0, 0);
        at(b.ti1, b.tj1, 0);
        at(b.ti0, b.tj1, 0);
        // The eaves hang a little below the wall's top and stick out past the footprint on all
        // four sides.
        const double e = wall - port::EAVE_DROP;
        at(b.ti0 - port::EAVE_TI, b.tj0 - port::EAVE_TJ, e);
        at(b.ti1 + port::EAVE_TI, b.tj0 - port::EAVE_TJ, e);
        at(b.ti1 + port::EAVE_TI, b.tj1 + port::EAVE_TJ, e);
        at(b.ti0 - port::EAVE_TI, b.tj1 + port::EAVE_TJ, e);
        // The ridge runs along ti at the middle of the depth: with tj0 = 2 and tj1 = 6 it lies at
        // tj = 4. Four ground points, four eaves points and two ridge points make up the solid.
        const double mid = (b.tj0 + b.tj1) / 2;
        at(b.ti0 - port::EAVE_TI, mid, wall + roof);
        at(b.ti1 + port::EAVE_TI, mid, wall + roof);
        if (gx) gx->add_solid(pts, 2);
    }
}

void PortScene::_box_shadow(const port::Box& b, double h) {
    add_shadow_box({t2s(b.ti0, b.tj0), t2s(b.ti1, b.tj0), t2s(b.ti1, b.tj1), t2s(b.ti0, b.tj1)}, h, 2);
}

void PortScene::_post_shadow(port::Tile t, double h) {
    if (!gx) return;
    const Vec2 s = t2s(t);
    // A post is a flat upright strip 2 px wide, with no depth of its own.
    gx->add_solid({{s.x - 1, s.y, 0}, {s.x + 1, s.y, 0}, {s.x - 1, s.y, h}, {s.x + 1, s.y, h}}, 2);
}

void PortScene::_round_shadow(port::Tile c, double r, double h0, double h1) {
    if (!gx) return;
    std::vector<Point3> pts;
    for (double h : {h0, h1})
        for (int i = 0; i < 24; ++i) {
            // The circle is drawn in tile space and then projected, so it gets the grid's slant on
            // screen. The two heights give 48 points; for i = 6 the point is r tiles along tj from
            // the centre.
            const double a = 2 * M_PI * i / 24.0;
            const Vec2 s = t2s(c.ti + r * std::cos(a), c.tj + r * std::sin(a));
            pts.push_back({s.x, s.y, h});
        }
    gx->add_solid(pts, 2);
}

void PortScene::_build_prop_shadows() {
    using port::Box;
    // The indices here and below rely on the order of the tables: ROUND holds the column, the
    // fountain and the dial, and FEET starts with the two stalls, then the bench. Reordering
    // either table gives props the wrong shadows.
    _round_shadow({port::ROUND[0].ti, port::ROUND[0].tj}, port::ROUND[0].r, 0, port::COLUMN_H);
    _round_shadow({port::ROUND[1].ti, port::ROUND[1].tj}, port::ROUND[1].r, 0, port::FOUNTAIN_RIM_H);
    _post_shadow({port::ROUND[1].ti, port::ROUND[1].tj}, port::FOUNTAIN_POST_H);
    // The two stalls: the counter, four corner posts and the sloping roof.
    for (int k = 0; k < 2; ++k) {
        const double ti0 = port::FEET[size_t(k)].ti0, tj0 = port::FEET[size_t(k)].tj0;
        const double ti1 = ti0 + port::STALL_W, tj1 = tj0 + port::STALL_D;
        _box_shadow(Box{ti0, ti1, tj0, tj1}, port::STALL_COUNTER_H);
        for (port::Tile t : {port::Tile{ti0, tj0}, port::Tile{ti1, tj0}, port::Tile{ti1, tj1}, port::Tile{ti0, tj1}})
            _post_shadow(t, port::STALL_POST_H);
        if (gx) {
            // Both far ends are measured from the stall's first corner, not from its counter's
            // end, so STALL_ROOF_TI and STALL_ROOF_TJ already include the counter's size.
            const double a0 = ti0 - port::STALL_ROOF_BEFORE, a1 = ti0 + port::STALL_ROOF_TI;
            const double b0 = tj0 - port::STALL_ROOF_BEFORE, b1 = tj0 + port::STALL_ROOF_TJ;
            auto p = [&](double ti, double tj, double h) {
                const Vec2 s = t2s(ti, tj);
                return Point3{s.x, s.y, h};
            };
            // The roof slopes along tj: both corners at b0 have the far height, both at b1 the
            // near height.
            gx->add_solid({p(a0, b0, port::STALL_ROOF_FAR_H), p(a1, b0, port::STALL_ROOF_FAR_H),
                           p(a1, b1, port::STALL_ROOF_NEAR_H), p(a0, b1, port::STALL_ROOF_NEAR_H)},
                          2);
        }
    }
    for (int row = 3; row <= 6; ++row) _box_shadow(port::FEET[size_t(row)], port::FEET_H[size_t(row)]);
    _box_shadow(port::CRATE_STACK, port::CRATE_STACK_H);
    _box_shadow(port::FEET[7], port::FEET_H[7]);
    // The scale's dial: a post with a ring of points round its top.
    const port::Tile dial{port::ROUND[2].ti, port::ROUND[2].tj};
    _post_shadow(dial, port::DIAL_POST_H);
    if (gx) {
        const Vec2 s = t2s(dial);
        std::vector<Point3> ring;
        for (int i = 0; i < 12; ++i) {
            const double a = 2 * M_PI * i / 12.0;
            // The ring stands upright: the cosine moves x, the sine moves the height, and the
            // ground y stays the same. For i = 3 the point is straight above the post at DIAL_H +
            // DIAL_R.
            ring.push_back({s.x + port::DIAL_R * std::cos(a), s.y, port::DIAL_H + port::DIAL_R * std::sin(a)});
        }
        gx->add_solid(ring, 2);
    }
    _box_shadow(port::FEET[2], port::BENCH_SEAT_H);
    _box_shadow(port::BENCH_BACK, port::BENCH_BACK_H);
}

// ---------------------------------------------------------------------------
// Walk rules
// ---------------------------------------------------------------------------

int PortScene::stand_rule(Vec2 p) const {
    // Must come before the bounds test: comparisons with NaN are false, so a NaN position would
    // pass it.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 1;
    if (p.x < port::MARGIN_X || p.x > WW - port::MARGIN_X || p.y < port::MARGIN_TOP || p.y > WH - port::MARGIN_BOTTOM)
        return 1;
    const port::Tile t = s2t(p);
    if (!_land(t)) return 2;
    // The box is grown by BLD_GROW, which keeps the player's feet off the wall. The number
    // returned names the first rule that refuses, so the order of the tests shows in the result.
    for (const port::Box& b : blds)
        if (b.contains(t, port::BLD_GROW)) return 3;
    for (const port::Box& f : port::FEET)
        if (f.contains(t, port::FOOT_GAP)) return 4;
    for (const port::Round& r : port::ROUND)
        if (std::hypot(t.ti - r.ti, t.tj - r.tj) < r.r + port::FOOT_GAP) return 5;
    if (port::on_bollard(t)) return 6;
    // Three samples give the player some width. With mask bits on columns 97 to 103, standing at x
    // = 93 or x = 107 is refused, though neither column is set.
    if (is_solid(p) || is_solid(p + Vec2{4, 0}) || is_solid(p - Vec2{4, 0})) return 7;
    // A player caught inside a car can always walk out of it.
    if (_in_car(p) && !(player && _in_car(player->pos_f))) return 8;
    // The people at their posts; walkers never block.
    auto blocks = [&](const Node2D* n) { return n && n->visible && in_ellipse(p, n->position); };
    if (blocks(clerk) || blocks(keeper)) return 9;
    for (const Node2D* n : idlers)
        if (blocks(n)) return 9;
    return 0;
}

bool PortScene::can_stand(Vec2 p) { return stand_rule(p) == 0; }

bool PortScene::open_water(Vec2 p) {
    // A 4 px rim of the world does not count as water, and neither does a point exactly on the
    // OPEN_WATER_TJ line. Ground that can be stood on beyond that line, such as a pier, is ruled
    // out by can_stand.
    if (p.x < 4 || p.y < 4 || p.x > WW - 4 || p.y > WH - 4) return false;
    if (s2t(p).tj <= port::OPEN_WATER_TJ) return false;
    if (can_stand(p)) return false;
    return !_boat_box.has_point(p);
}

bool PortScene::_near_boat() const {
    if (!player) return false;
    // Either test is enough: close to the landing, or anywhere past the NEAR_BOAT_TJ line, however
    // far to the side.
    return _iso_dist(player->pos_f, spawn_pt) < BOAT_NEAR || s2t(player->pos_f).tj > port::NEAR_BOAT_TJ;
}

// The coach sends a new player to the scale, where the goods land; standing
// beside its platform counts as at the depot, as at the clerk's counter.
bool PortScene::near_depot() const {
    if (!player) return false;
    if (_iso_dist(player->pos_f, sell_pt) < DEPOT_NEAR) return true;
    // stand_rule refuses everything within FOOT_GAP of this platform, so the reach is added on top
    // of it; what remains is a strip 0.6 tiles wide where the player can stand.
    return port::FEET[SCALE_FOOT].contains(s2t(player->pos_f), port::FOOT_GAP + SCALE_REACH);
}

bool PortScene::near_shop() const { return player && _iso_dist(player->pos_f, shop_pt) < SHOP_NEAR; }

bool PortScene::_street_clear(Vec2 a, Vec2 b) {
    // Samples lie less than 4 px apart and the two ends are not tested. A length of 40 gives n =
    // 11 and ten tests about 3.6 px apart; below 4 px there are none and the line counts as clear.
    const int n = int((b - a).length() / 4.0) + 1;
    for (int k = 1; k < n; ++k)
        if (!can_stand(a + (b - a) * (double(k) / n))) return false;
    return true;
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void PortScene::_process(double delta) {
    if (_broken) {
        update_common(delta);
        return;
    }
    // Set before the tick, so a dialogue or a sale holds the player in the same frame. People and
    // cars then move against the player's new position.
    player->frozen = Game.is_busy() || _selling || Game.attract;
    player->tick(delta);
    if (!Game.attract) _update_guide(delta);
    _update_people(delta);
    _update_cars(delta);
    _update_sell(delta);
    if (!Game.attract) _update_drops(delta);
    _use_key();
    update_common(delta);
}

void PortScene::_use_key() {
    // (Attract mode always has a front screen open; the test keeps the key off
    // even should the menu state lag a frame behind.)
    if (Game.is_busy() || _selling || Game.attract || !hud->menu.empty() || Game._tick_ms() < Game.input_block_until)
        return;
    eng::Input* in = eng::Input::current();
    if (!in || !in->map().has_action("interact") || !in->is_action_just_pressed("interact")) return;
    // One press does one thing, in this order. With a full basket the things on the ground are
    // passed over, so the key still reaches the counters and the boat. draw_over tests in the same
    // order; change both together, or the prompt will promise something else than the key does.
    if (!Game.basket_full() && !_held_near().empty()) _pick_held();
    else if (near_depot()) _use_depot();
    else if (near_shop()) _use_shop();
    else if (_near_boat()) Game.travel(GameCore::SCENE_GARDEN, "dock");
}

void PortScene::_on_footfall() {
    if (!player) return;
    const Vec2 p = player->pos_f;
    if (s2t(p).tj > port::PIER_WOOD_TJ) {
        Game.sfx("step_wood");
        return;
    }
    if (_bg_img.empty()) {
        Game.sfx("step_stone");
        return;
    }
    // Clamped because the image can be smaller than the world if its reload failed.
    const int x = std::clamp(int(std::floor(p.x)), 0, _bg_img.width() - 1);
    const int y = std::clamp(int(std::floor(p.y)), 0, _bg_img.height() - 1);
    const eng::Color c = _bg_img.get_pixel(x, y);
    // Grass needs green more than 1.2 times both red and blue. (0.3, 0.5, 0.2) passes, as 0.5 is
    // above 0.36 and 0.24; (0.45, 0.5, 0.4) does not, as 0.5 is below 0.54, and sounds like stone.
    Game.sfx(c.g > 1.2f * c.r && c.g > 1.2f * c.b ? "step_grass" : "step_stone");
}

// ---------------------------------------------------------------------------
// The street guide
// ---------------------------------------------------------------------------

void PortScene::_update_guide(double delta) {
    if (!player || _broken) return;
    const auto target = guide_point();
    if (!target) {
        _guide_path.clear();
        // With the wait at zero, the next target gets its path at once instead of after the rest
        // of the pause.
        _guide_wait = 0;
        return;
    }
    if (_iso_dist(player->pos_f, *target) < GUIDE_DONE) {
        Game.set_guide(Game.guide);
        _guide_path.clear();
        return;
    }
    // Built once per visit, a slice a frame.
    if (!_streets_begun) {
        _streets.reset(WW, WH, GUIDE_STEP);
        _streets_begun = true;
    }
    if (!_streets.done())
        _streets.build_step([this](Vec2 p) { return can_stand(p); }, graph_clock, GRAPH_BUDGET_US);
    _guide_wait -= delta;
    // Until the graph has its first points the wait is not restarted, so planning begins in the
    // first frame that has some. The graph need not be finished: later plans pick up the streets
    // added since.
    if (_guide_wait > 0 || _streets.point_count() == 0) return;
    _guide_wait = GUIDE_REPLAN;
    std::vector<Vec2> path = _streets.path(player->pos_f, *target);
    if (path.size() >= 2) {
        // The graph knows its cells' points, so the line's start is moved to the exact player
        // position. The target joins within 30 px; otherwise the line stops at the last graph
        // point.
        path.front() = player->pos_f;
        if ((path.back() - *target).length() <= GUIDE_JOIN) path.push_back(*target);
        // Shortcuts are tested with can_stand at each replan, so they take account of where the
        // cars are now.
        path = smooth_guide(path, [this](Vec2 a, Vec2 b) { return _street_clear(a, b); });
    }
    // Replaced even when no route was found, so an outdated line does not stay on the ground.
    _guide_path = std::move(path);
}

std::optional<Vec2> PortScene::guide_point() const {
    if (Game.guide.empty()) return std::nullopt;
    // Any other guide, or a story goal still locked, leads to the landing and the boat home.
    if (Game.guide == "story" && Game.goal_locked() == 0) return quest_point();
    return spawn_pt;
}

std::optional<Vec2> PortScene::quest_point() const {
    const int g = Game.goal;
    if (g > GameCore::G_LAST) return std::nullopt;
    // Goods are worth a walk to the depot just while it is open; with nothing to sell, or after
    // hours, the player is sent to the boat.
    const bool sell_first = Game.has_sellable() && depot_open();
    // Seeds in hand mean the boat; without them the shop, if it is open. With the shop closed the
    // goal falls through to the tests below.
    if (g == 14) {
        if (Game.count_units("seed") > 0) return spawn_pt;
        if (shop_open()) return shop_pt;
    }
    if (g == 3) return shop_pt;
    if (g == 4 || g == 6 || g == 8) {
        // Goals that need money: the shop once no coins are short, until then selling or the boat.
        if (Game.goal_coins_short(g) == 0) return shop_pt;
        return sell_first ? sell_pt : spawn_pt;
    }
    // Without the price of the deed this goal falls through to the last line, which sends the
    // player to sell or to the boat.
    if (g == 9 && Game.money >= GameCore::DEED_PRICE) return sell_pt;
    if (g == 10 || g == GameCore::G_LAST) return sell_pt;
    return sell_first ? sell_pt : spawn_pt;
}

// ---------------------------------------------------------------------------
// Hooks
// ---------------------------------------------------------------------------

void PortScene::draw_ground(eng::Canvas& c) {
    if (!Game.guide.empty() && !Game.attract && hud && hud->menu.empty()) draw_guide_path(c, _guide_path);
}

void PortScene::draw_over(eng::Canvas& c) {
    if (_broken) return;
    // The trade signs always; the marks only while nothing holds the player.
    _draw_trade_signs(c);
    if (Game.is_busy() || _selling || (hud && !hud->menu.empty())) return;
    _draw_trade_marks(c);
    // One prompt.
    if (!Game.basket_full()) {
        const std::vector<DropState*> near = _held_near();
        if (!near.empty()) {
            _draw_pickup_prompt(c, near);
            return;
        }
    }
    if (_draw_trade_prompt(c)) return;
    if (_near_boat()) draw_key_prompt(c, player->pos_f + Vec2{0, -44}, "TO LINDUNG");
}

std::vector<Vec2> PortScene::attract_points() {
    return {sell_pt + Vec2{10, -20}, shop_pt + Vec2{0, -20}, spawn_pt + Vec2{0, -24}};
}

void PortScene::attract_poke(Vec2 p) { burst("spark", p); }

void PortScene::gfx_changed() {
    // Does nothing while there is no background node. The pixels in _bg_img are not swapped, so
    // footfalls sound the same with either picture.
    if (!bg || _broken) return;
    bg->texture = Game.tex(world_fx::level("shadow") >= 2 ? "port_bg_flat" : "port_bg");
}

std::optional<Vec2> PortScene::dev_point(const std::string& key) const {
    if (_broken) return std::nullopt;
    if (key == "sell_pt") return sell_pt;
    if (key == "shop_pt") return shop_pt;
    if (key == "spawn_pt") return spawn_pt;
    if (key == "scale_pt") return scale_pt;
    return std::nullopt;
}

std::optional<Vec2> PortScene::tile_point(double ti, double tj) const {
    // Non-finite tiles are refused here, so no caller gets a NaN screen point.
    if (_broken || !std::isfinite(ti) || !std::isfinite(tj)) return std::nullopt;
    return t2s(ti, tj);
}

std::optional<Vec2> PortScene::cine_point(const std::string& key) const {
    if (key == "harbour") return spawn_pt + Vec2{0, -30};
    // The film table is searched before "shop" and "depot", so an entry with one of those keys
    // would win over the counters' points.
    for (const port::FilmPoint& f : port::FILM_TILES)
        if (key == f.key) return t2s(f.t);
    if (key == "shop") return shop_pt;
    if (key == "depot") return sell_pt;
    return std::nullopt;
}
