/*
 * Runs the greetings, plant and chip reactions, water effects and moths of one scene. Nodes are
 * registered first; update() then counts down each entry's timers, starts a reaction on the frame
 * the player enters its range, and writes the result to the node's sprite. hit() starts the
 * stronger prop reaction through the same _react(). Particles are handed to the world, while the
 * bubbles and moths are drawn here from the timers and the world's clock.
 */
#include "world/ambient_life.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/os/rng.hpp"
#include "world/player.hpp"
#include "world/sprite2d.hpp"
#include "world/world_base.hpp"

namespace {

// The doubled y makes a range an ellipse half as tall as it is wide: 19 px above counts as 38, the
// same as 38 px to the side.
double ground_dist(eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, 2.0 * (a.y - b.y)); }

// The first sprite under a node: what hops and sways.
Sprite2D* body_of(Node2D* n) {
    // The node itself is tried first, then its direct children; deeper sprites are not found.
    if (!n) return nullptr;
    if (auto* s = dynamic_cast<Sprite2D*>(n)) return s;
    for (const auto& k : n->children())
        if (auto* s = dynamic_cast<Sprite2D*>(k.get())) return s;
    return nullptr;
}

}  // namespace

void ambient_life::add_person(Node2D* node) {
    if (!node) return;
    Person p;
    p.node = node;
    // Taken once, at registration. update() writes the sprite's y from this value each frame, so a
    // y set on that sprite elsewhere does not last.
    if (Sprite2D* s = body_of(node)) p.base_y = s->position.y;
    people_.push_back(p);
}

void ambient_life::add_prop(Node2D* node, const std::string& kind, double radius) {
    if (node) props_.push_back({node, kind, radius});
}

void ambient_life::update(double delta, bool live) {
    class player* pl = w_.player;
    const eng::Vec2 me = pl ? pl->pos_f : eng::Vec2{-1e9, -1e9};
    for (Person& p : people_) {
        Node2D* n = p.node.get();
        if (!n) continue;
        p.cool = std::max(0.0, p.cool - delta);
        p.hop = std::max(0.0, p.hop - delta);
        p.bubble = std::max(0.0, p.bubble - delta);
        const bool near = live && pl && n->visible_in_tree() && ground_dist(n->global_position(), me) < GREET_NEAR;
        // Greets only on the step from far to near. A player who stays close gets no second
        // greeting when the cooldown ends, and one who arrives during the cooldown must leave and
        // come back.
        if (near && !p.near && p.cool <= 0.0) {
            p.hop = HOP;
            p.bubble = BUBBLE;
            p.cool = GREET_AGAIN;
        }
        p.near = near;
        // The bubble is cut off at once when live ends, while a hop already begun finishes and
        // lands on base_y.
        if (!live) p.bubble = 0.0;
        // Half a sine wave over the hop: with 0.16 s of 0.32 left the sine is 1 and the body
        // stands 3 px up. At zero it is back exactly on base_y.
        if (Sprite2D* s = body_of(n))
            s->position.y = p.base_y - (p.hop > 0 ? std::round(3.0 * std::sin(M_PI * (HOP - p.hop) / HOP)) : 0.0);
    }
    for (Prop& p : props_) {
        Node2D* n = p.node.get();
        if (!n) continue;
        p.sway = std::max(0.0, p.sway - delta);
        // Only a moving player counts as inside, so stopping in a fern and then walking on rustles
        // it again.
        const bool inside = pl && pl->moving && ground_dist(n->global_position(), me) < p.radius;
        if (inside && !p.inside && p.kind == "fern") _react(p, me.x < n->global_position().x ? 1.0 : -1.0, false);
        p.inside = inside;
        // The time left is also the strength: at 0.5 s the swing is at most 0.08 rad, and it
        // shrinks to exactly 0, which leaves the fern upright.
        if (p.kind == "fern")
            if (Sprite2D* s = body_of(n)) s->rotation = 0.16 * p.dir * p.sway * std::sin(p.sway * 24.0);
    }
    _spawn_water(delta);
}

// Restarts the sway and throws particles. Hard is a swing, which sways longer, sounds louder and
// throws more leaves than walking through.
void ambient_life::_react(Prop& p, double dir, bool hard) {
    eng::Rng& r = eng::Rng::global();
    Node2D* n = p.node.get();
    if (!n) return;
    p.dir = dir;
    p.sway = hard ? 0.7 : 0.5;
    const eng::Vec2 at = n->global_position();
    if (p.kind == "fern") {
        Game.sfx("rustle", hard ? -4.0 : -14.0);
        for (int i = 0; i < (hard ? 4 : 2); ++i) {
            Particle pt;
            pt.p = at + eng::Vec2{r.randf_range(-6, 6), r.randf_range(-10, -4)};
            pt.v = {r.randf_range(-14, 14), r.randf_range(-24, -8)};
            pt.g = 60;
            pt.life = r.randf_range(0.4, 0.7);
            pt.c = eng::Color::hex(i % 2 ? "58b548" : "8fd14f");
            w_.add_particle(pt);
        }
        return;
    }
    if (!hard) return;
    // Rocks and wood chip where they are struck.
    const bool wood = p.kind == "wood";
    if (wood) Game.sfx("thud", -8.0);
    for (int i = 0; i < 5; ++i) {
        Particle pt;
        pt.p = at + eng::Vec2{r.randf_range(-6, 6), r.randf_range(-12, -3)};
        pt.v = {dir * r.randf_range(10, 40), r.randf_range(-50, -20)};
        pt.g = 160;
        pt.life = r.randf_range(0.35, 0.6);
        pt.c = eng::Color::hex(wood ? (i % 2 ? "b08c62" : "866246") : (i % 2 ? "a39c9c" : "cfc6b8"));
        w_.add_particle(pt);
    }
}

void ambient_life::hit(eng::Vec2 origin, double aim, double reach, double arc) {
    for (Prop& p : props_) {
        Node2D* n = p.node.get();
        if (!n || !n->visible_in_tree()) continue;
        const eng::Vec2 d = n->global_position() - origin;
        // The same doubled y as in ground_dist(), so aim must be an angle measured in this
        // stretched space.
        const eng::Vec2 dd{d.x, 2.0 * d.y};
        // Half the prop's radius extends the reach: a reach of 30 touches a prop of radius 12 up
        // to 36 away.
        if (dd.length() > reach + p.radius * 0.5) continue;
        double diff = std::atan2(dd.y, dd.x) - aim;
        // Wraps the difference into -pi..pi. With aim 3.0 and a prop at -3.0 the raw difference is
        // -6.0, but the true gap is about 0.28.
        diff = std::remainder(diff, 2.0 * M_PI);
        // Within 6 px the direction says little, so a prop that close is hit whatever the aim.
        if (std::fabs(diff) > arc / 2.0 && dd.length() > 6.0) continue;
        _react(p, d.x >= 0 ? 1.0 : -1.0, true);
    }
}

void ambient_life::_spawn_water(double delta) {
    // Fish and rings only where the player can see them.
    eng::Rng& r = eng::Rng::global();
    const eng::Rect2 v = w_.cam.view_rect();
    auto pick = [&]() { return eng::Vec2{r.randf_range(v.pos.x, v.end().x), r.randf_range(v.pos.y, v.end().y)}; };
    ring_t_ -= delta;
    if (ring_t_ <= 0) {
        // The timer restarts before the water test, so a pick on land costs the whole wait and a
        // view with little water shows fewer rings.
        ring_t_ = r.randf_range(0.5, 1.4);
        const eng::Vec2 p = pick();
        if (w_.open_water(p)) {
            Particle pt;
            pt.kind = "ring";
            pt.p = p.floor();
            pt.life = 1.1;
            pt.s = 1.0;
            pt.grow = 7.0;
            pt.c = eng::Color(0.72f, 0.88f, 0.86f, 0.55f);
            pt.low = true;
            w_.add_particle(pt);
        }
    }
    fish_t_ -= delta;
    if (fish_t_ <= 0) {
        fish_t_ = r.randf_range(2.5, 6.0);
        const eng::Vec2 p = pick();
        if (w_.open_water(p) && w_.open_water(p + eng::Vec2{12, 0})) {
            const double dir = r.randf() < 0.5 ? -1.0 : 1.0;
            Particle fish;
            fish.kind = "fish";
            fish.p = p;
            fish.v = {dir * 22.0, -46.0};
            fish.g = 130.0;
            fish.life = 0.7;
            fish.c = eng::Color::hex("3b3440");
            w_.add_particle(fish);
            Particle ring;
            ring.kind = "ring";
            ring.p = p.floor();
            ring.life = 0.8;
            ring.s = 1.0;
            ring.grow = 9.0;
            ring.c = eng::Color(0.85f, 0.95f, 0.95f, 0.7f);
            ring.low = true;
            w_.add_particle(ring);
            for (int i = 0; i < 3; ++i) {
                Particle drop;
                drop.p = p;
                drop.v = {r.randf_range(-16, 16), r.randf_range(-40, -20)};
                drop.g = 150;
                drop.life = 0.4;
                drop.c = eng::Color(0.85f, 0.95f, 0.97f, 0.9f);
                w_.add_particle(drop);
            }
        }
    }
}

void ambient_life::draw_over(eng::Canvas& c, const std::vector<eng::Vec2>& busy) {
    for (const Person& p : people_) {
        Node2D* n = p.node.get();
        if (!n || p.bubble <= 0.0 || !n->visible_in_tree()) continue;
        const eng::Vec2 at = n->global_position() + eng::Vec2{0, -30};
        bool clash = false;
        // A bubble within 26 px of a busy point is skipped, but its time runs on, so it can still
        // appear later with more dots.
        for (const eng::Vec2& b : busy)
            if ((b - at).length() < 26.0) { clash = true; break; }
        if (clash) continue;
        // A small speech bubble with three dots that appear one by one.
        const double age = BUBBLE - p.bubble;
        const double x = std::floor(at.x) - 7, y = std::floor(at.y) - 5;
        // The 13 by 9 and 15 by 7 rectangles overlap into one box with its four corner pixels left
        // open.
        c.rect({x + 1, y, 13, 9}, GameCore::CREAM);
        c.rect({x, y + 1, 15, 7}, GameCore::CREAM);
        c.polygon({{x + 5, y + 8}, {x + 9, y + 8}, {x + 6, y + 11}}, GameCore::CREAM);
        // One dot at once, two from 0.25 s, three from 0.5 s on.
        const int dots = std::min(3, 1 + int(age / 0.25));
        for (int i = 0; i < dots; ++i) c.rect({x + 3 + 4 * i, y + 4, 2, 2}, GameCore::INK);
    }
}

void ambient_life::draw_glow(eng::Canvas& c, double light) {
    if (light <= 0.3 || moths_.empty()) return;
    // Fades in with the light value: 0.3 gives 0, 0.5 gives 0.5, and 0.7 or more gives 1.
    const double a = std::clamp((light - 0.3) / 0.4, 0.0, 1.0);
    const double t = w_.time;
    // The margin keeps moths whose lamp lies just outside the view.
    const eng::Rect2 v = w_.cam.view_rect().grow(40);
    for (size_t i = 0; i < moths_.size(); ++i) {
        if (!v.has_point(moths_[i])) continue;
        for (int k = 0; k < 3; ++k) {
            // Lamp and moth index shift the phase, so the moths do not circle in step and need no
            // stored state.
            const double ph = double(i) * 1.7 + k * 2.1;
            const eng::Vec2 p = moths_[i] + eng::Vec2{7.0 * std::sin(t * (2.3 + 0.4 * k) + ph),
                                                      4.0 * std::sin(t * (3.1 + 0.3 * k) + 2 * ph) - 2.0};
            c.rect({std::floor(p.x), std::floor(p.y), 1, 1}, eng::Color(0.98f, 0.95f, 0.82f, float(0.85 * a)));
        }
    }
}
