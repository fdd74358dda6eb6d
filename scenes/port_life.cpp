// The harbour city's street life: six walkers pacing their lanes, two idlers,
// the clerk and the keeper with their opening hours, three cars on the main
// street and the swaying street trees. Nothing of it is saved: each visit
// starts it afresh.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "scenes/port_scene.hpp"
#include "world/player.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/shadow_shape.hpp"
#include "world/sprite2d.hpp"
#include "world/world_fx.hpp"
#include "world/ysort.hpp"

using eng::Vec2;

namespace {

// The car's footprint line seen from the front, in car-local pixels: where
// each 4 px strip of the car stands.
constexpr Vec2 CAR_L{-20.3, -3.4}, CAR_F{6.9, 10.2}, CAR_R{20.3, 3.4}, CAR_B{-6.9, -10.2};
// 14 strips of 4 px make up exactly one 56 px frame.
constexpr int CAR_STRIPS = 14, CAR_FRAME_W = 56, CAR_FRAME_H = 40;
constexpr Vec2 CAR_ANCHOR{28, 28};   // the car point in its frame

// Follows the near edge from the left corner through the front corner to the right one and stays
// flat beyond both ends; CAR_B is the far corner and plays no part. Halfway along the first
// stretch, x -6.7 gives y 3.4.
double car_line_y(double x) {
    if (x <= CAR_L.x) return CAR_L.y;
    if (x >= CAR_R.x) return CAR_R.y;
    if (x <= CAR_F.x) return CAR_L.y + (CAR_F.y - CAR_L.y) * (x - CAR_L.x) / (CAR_F.x - CAR_L.x);
    return CAR_F.y + (CAR_R.y - CAR_F.y) * (x - CAR_F.x) / (CAR_R.x - CAR_F.x);
}

// Null when there is no node or no sprite among its direct children, so users of the result test
// it first.
Sprite2D* body_of(Node2D* n) {
    if (!n) return nullptr;
    for (Node2D* k : n->kids2d())
        if (Sprite2D* s = k->as_sprite()) return s;
    return nullptr;
}

// Stops at the target instead of overshooting; step must not be negative.
double toward(double v, double to, double step) { return v < to ? std::min(to, v + step) : std::max(to, v - step); }

}  // namespace

bool PortScene::street_life_out() { return Game.hour_in(5.5, 20.5) && Game.env().rain < 0.25; }

void PortScene::_fade_vis(Node2D* node, bool on, double delta) {
    if (!node) return;
    // A hidden node counts as alpha 0, whatever its modulate still holds. At 60 frames a second
    // each call moves alpha by 0.025.
    double a = node->visible ? node->modulate.a : 0.0;
    a = toward(a, on ? 1.0 : 0.0, 1.5 * delta);
    node->modulate.a = float(a);
    node->visible = a >= 0.01;
}

bool PortScene::_in_car(Vec2 p) const {
    // Compared in tiles so that the box lies along the road: 2.4 tiles long and 1.12 wide, centred
    // on the car.
    const port::Tile t = s2t(p);
    for (const Car& c : cars)
        if (std::fabs(t.ti - c.ti) < 1.2 && std::fabs(t.tj - c.tj) < 0.56) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

void PortScene::_make_people() {
    for (const WalkerRow& r : WALKER_ROWS) {
        Walker w;
        w.ti = r.ti;
        w.tj = r.tj;
        w.dir = r.dir;
        w.a = r.a;
        w.b = r.b;
        w.kind = r.kind;
        w.node = add_npc(r.kind, px_snap(t2s(r.ti, r.tj)));
        w.spr = body_of(w.node);
        // Walker shadows get no follower here; _update_people moves them together with the node.
        w.shadow = add_npc_shadow(w.node->position + Vec2{3, 0}, 7, 2);
        walkers.push_back(w);
    }
    // Paired by index with port::IDLERS, so a further idler there needs a further kind here.
    const std::array<int, 2> kinds{4, 2};
    for (size_t k = 0; k < port::IDLERS.size(); ++k) {
        Node2D* n = add_npc(kinds[k], t2s(port::IDLERS[k]));
        Sprite2D* s = body_of(n);
        if (s && k == 1) s->flip_h = true;
        add_npc_shadow(n->position + Vec2{3, 0})->set_follow(n, {3, 0});
        idlers.push_back(n);
        // Pushed even when null, to keep this list parallel to idlers, which _update_people walks
        // with the same index.
        idler_spr.push_back(s);
    }
}

void PortScene::_make_cars() {
    auto tex = Game.tex("car");
    for (const CarRow& r : CAR_ROWS) {
        Car c;
        c.ti = r.ti;
        c.dir = r.dir;
        c.col = r.col;
        c.tj = r.dir > 0 ? port::CAR_TJ_EAST : port::CAR_TJ_WEST;
        c.v = CAR_SPEED;
        c.at = px_snap(t2s(c.ti, c.tj));
        c.node = ysort->add_child<Node2D>("Car");
        c.node->position = c.at;
        c.node->ysort_children = true;
        // Each colour owns two neighbouring frames, the one for positive dir first: colour 1 with
        // negative dir starts at (2 + 1) * 56 = 168.
        const double fx = (c.col * 2 + (c.dir > 0 ? 0 : 1)) * CAR_FRAME_W;
        for (int si = 0; si < CAR_STRIPS; ++si) {
            const double x = 4.0 * si - CAR_ANCHOR.x;
            // Each strip gets the ground line under its own middle as its y, so one car can be
            // partly in front of a person and partly behind. The first strip's middle is x -26,
            // beyond the left corner, which gives -3. The sprite offset takes the key off again,
            // so the strips still line up as one picture.
            const double key = std::round(car_line_y(x + 2.0));
            auto* s = c.node->add_child<Sprite2D>(tex, Vec2{0, -CAR_ANCHOR.y - key});
            s->position = {x, key};
            s->region = eng::Rect2(fx + 4.0 * si, 0, 4, CAR_FRAME_H);
        }
        std::vector<Point3> pts;
        // Each footprint corner is repeated at heights 9 and 16, drawn further in each time, so
        // the shadow solid tapers towards the roof.
        for (Vec2 q : {CAR_L, CAR_F, CAR_R, CAR_B}) {
            pts.push_back({q.x, q.y, 0});
            pts.push_back({q.x * 0.96, q.y * 0.96, 9});
            pts.push_back({q.x * 0.6, q.y * 0.7, 16});
        }
        c.shadow = gx ? gx->add_solid(pts, 0) : nullptr;
        if (c.shadow) c.shadow->position = c.at;
        if (c.dir > 0) add_light(c.node, {16, 2}, 24, 0.55);
        cars.push_back(c);
    }
}

// ---------------------------------------------------------------------------
// People, each frame
// ---------------------------------------------------------------------------

void PortScene::_update_people(double delta) {
    // The street trees sway out of step with their neighbours, within
    //    the frames their sheet has.
    for (const StreetTree& t : ptrees) {
        if (!t.spr) continue;
        // Held to at least 1 because it divides below. The index shifts the phase: at time 1, tree
        // 2 of a 4-frame sheet shows (3 + 2) % 4 = 1.
        const int frames = std::max(1, std::min(4, t.spr->hframes));
        t.spr->frame = (int(time * 12.5 / 4.0) + t.index) % frames;
    }
    // Placed after the trees so that they sway in attract mode too; all that follows needs the
    // player's position.
    if (Game.attract || !player) return;
    const Vec2 me = player->pos_f;
    // The clerk and the keeper keep their hours and turn to the player.
    _fade_vis(clerk, depot_open(), delta);
    _fade_vis(keeper, shop_open(), delta);
    if (clerk_spr) {
        clerk_spr->frame = int(time / 0.4) % 2;
        clerk_spr->flip_h = _iso_dist(me, clerk->position) < 90 ? me.x < clerk->position.x : true;
    }
    if (keeper_spr) {
        keeper_spr->frame = int(time / 0.45 + 0.5) % 2;
        keeper_spr->flip_h = _iso_dist(me, keeper->position) < 90 ? me.x < keeper->position.x : false;
    }
    const bool out = street_life_out();
    for (size_t k = 0; k < idlers.size(); ++k) {
        _fade_vis(idlers[k], out, delta);
        if (idler_spr[k]) idler_spr[k]->frame = int((time + 0.3 * double(k)) / 0.5) % 2;
    }
    for (Walker& w : walkers) {
        w.vis = toward(w.vis, out ? 1.0 : 0.0, 1.5 * delta);
        if (w.node) {
            w.node->visible = w.vis > 0.01;
            w.node->modulate.a = float(w.vis);
        }
        if (w.shadow) w.shadow->visible = w.vis > 0.5;
        // A hidden walker keeps its place and step phase, and carries on from there once it shows
        // again.
        if (!w.node || !w.node->visible) {
            w.moving = false;
            continue;
        }
        const Vec2 at = t2s(w.ti, w.tj);
        const double side = me.x - at.x;
        // Blocked only by a player on the side the walker faces, near its lane. A player at
        // exactly the same x gives 0, which matches neither direction.
        bool blocked = _iso_dist(me, at) < 40 && (side > 0 ? 1 : (side < 0 ? -1 : 0)) == w.dir &&
                       std::fabs(s2t(me).tj - w.tj) < 0.9;
        if (blocked) {
            w.wt += delta;
            if (w.wt > 1.6) {
                w.dir = -w.dir;
                w.wt = 0;
                // Cleared at once so that the walker sets off in this same frame. Having turned
                // its back on the player, it no longer meets the side test above.
                blocked = false;
            }
        } else {
            w.wt = 0;
        }
        w.moving = !blocked;
        if (!blocked) {
            w.ti += w.dir * WALK_SPEED * delta;
            w.k += delta;
            // The direction is set outright, not negated, so a walker still past its end on the
            // next frame keeps heading back instead of flipping to and fro.
            if (w.ti > w.b) w.dir = -1;
            else if (w.ti < w.a) w.dir = 1;
        }
        w.node->position = px_snap(t2s(w.ti, w.tj));
        if (w.shadow) w.shadow->position = w.node->position + Vec2{3, 0};
        if (!w.spr) continue;
        if (blocked) {
            const bool back = me.y < w.node->position.y - 4;
            w.spr->flip_h = me.x < w.node->position.x;
            w.spr->frame = int(time / 0.4) % 2 + (back ? 6 : 0);
        } else {
            w.spr->flip_h = w.dir < 0;
            // Frames 2 to 5 are the walk and the same poses lie 6 further on for the other
            // direction: k 0.5 gives step 3, so frame 5, or 11 when dir is negative.
            w.spr->frame = 2 + int(w.k / 0.16) % 4 + (w.dir < 0 ? 6 : 0);
        }
    }
}

// ---------------------------------------------------------------------------
// Cars, each frame
// ---------------------------------------------------------------------------

void PortScene::_update_cars(double delta) {
    const bool att = Game.attract || !player;
    // Without a player to mind, the tile lies far off the road, so the distance tests below fail
    // without a check of their own.
    const port::Tile pt = att ? port::Tile{-999, -999} : s2t(player->pos_f);
    const Vec2 me = player ? player->pos_f : Vec2{-1e9, -1e9};
    for (Car& c : cars) {
        double want = CAR_SPEED;
        // Multiplying by dir makes ahead positive in the direction of travel, so one test serves
        // both lanes.
        const double ahead = (pt.ti - c.ti) * c.dir;
        if (std::fabs(pt.tj - c.tj) < 0.72 && ahead >= 0 && ahead < 3.6) want = 0;
        for (const Car& o : cars) {
            if (&o == &c || o.dir != c.dir) continue;
            const double gap = (o.ti - c.ti) * c.dir;
            if (gap > 0 && gap < 3.4) want = 0;
        }
        // want only sets the goal; the speed moves there at the braking or the pick-up rate.
        c.v = toward(c.v, want, (c.v > want ? CAR_BRAKE : CAR_SPEED_UP) * delta);
        // Never into a player standing in its lane.
        const double next = c.ti + c.dir * c.v * delta;
        if (std::fabs(pt.ti - next) < 1.3 && std::fabs(pt.tj - c.tj) < 0.6) c.v = 0;
        else c.ti = next;
        if (c.ti > port::CAR_TI_MAX) c.ti = port::CAR_TI_MIN;
        else if (c.ti < port::CAR_TI_MIN) c.ti = port::CAR_TI_MAX;
        c.at = px_snap(t2s(c.ti, c.tj));
        if (!Game.attract) {
            // True when the player stands 4 to 26 px above the car's point, where the body would
            // cover them; the car then thins to 0.6 in a tenth of a second.
            const bool behind = me.y >= c.at.y - 26 && me.y <= c.at.y - 4 && std::fabs(me.x - c.at.x) < 20;
            c.see = toward(c.see, behind ? 0.6 : 1.0, 4 * delta);
        }
        // The wrap happens on open road: the car fades at the ends rather
        // than vanishing and appearing there.
        const double edge = std::clamp(std::min(c.ti - port::CAR_TI_MIN, port::CAR_TI_MAX - c.ti) / CAR_END_FADE, 0.0, 1.0);
        if (c.node) c.node->modulate.a = float(c.see * edge);
        if (c.shadow) c.shadow->visible = edge > 0.5;
        c.horn = std::max(0.0, c.horn - delta);
        c.bump = std::max(0.0, c.bump - delta);
        // att is tested first because it is also true when there is no player, which keeps
        // player->moving from being read through null.
        if (!att && player->moving && c.horn <= 0 && std::fabs(pt.ti - c.ti) < 1.36 && std::fabs(pt.tj - c.tj) < 0.72) {
            c.bump = HONK_ROCK;
            c.horn = HONK_COOL;
            Game.sfx("thud", -10);
            add_float(c.at + Vec2{0, -30}, "BEEP BEEP", GameCore::GOLD);
        }
        // The rocking fades along with bump. Only the node is shifted; c.at stays steady, so the
        // shadow does not shake.
        Vec2 off{std::round(std::sin(c.bump * 40) * c.bump * 4), 0};
        if (c.v > 1 && int(time * 9 + c.col) % 5 == 0) off.y = -1;
        if (c.node) c.node->position = c.at + off;
        if (c.shadow) c.shadow->position = c.at;
    }
}
