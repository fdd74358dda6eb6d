/*
 * Moves items between the ground and the bag. Each DropState here is the moving picture of one
 * record in Game.ground, linked by key; the record is pushed first, so the item is on the ground
 * even while its picture is delayed or in the air. _update_drops() takes a drop from Air to Rest
 * to Fly, and on arrival trades the record for a bag entry or puts the drop back where its flight
 * began. Without a world, a neutral one answers; without an item layer, drops run with no nodes.
 */
#include "world/drops.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/log.hpp"
#include "engine/os/rng.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/texture.hpp"
#include "world/body_world.hpp"
#include "world/player.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/sprite2d.hpp"

namespace {

using eng::Vec2;
constexpr double PI = std::numbers::pi;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

BodyWorld& bare_world() {
    static BodyWorld w;
    return w;
}

// A node in the tree is queued for freeing; one outside it is taken from its parent at once. Null
// is allowed.
void free_node(eng::Node* n) {
    if (!n) return;
    if (n->is_inside_tree()) n->queue_free();
    else if (n->parent()) n->parent()->remove_child(n);
}

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

// Height only lifts the picture: z = 8 gives a y offset of -21, while the ground position stays.
Vec2 DropState::sprite_offset() const { return {-8.0, -13.0 - std::round(z)}; }

Drops::Drops(BodyWorld* w, const ::player* p) : world(w), body(p) {
    // Any basket change re-arms the BAG FULL notice, which _update_drops() otherwise shows only
    // once.
    _bag_conn = Game.basket_changed.connect([this] { _full_warned = false; });
}

Drops::~Drops() = default;

// Each step of "reach" adds 14.4 px: 0 gives 36, 2 gives 64.8.
double Drops::radius() { return 36.0 * (1.0 + 0.4 * Game.tal("reach")); }

Vec2 Drops::_pos_f() const { return body ? body->pos_f : Vec2{}; }
Vec2 Drops::_position() const { return body ? body->position : Vec2{}; }
bool Drops::_stands(Vec2 p) const { return (world ? *world : bare_world()).can_stand(p); }

double Drops::dist(Vec2 p) const {
    const Vec2 pf = _pos_f();
    return Vec2{p.x - pf.x, 2.0 * (p.y - pf.y)}.length();
}

GroundItem* Drops::record_of(DropState& d) {
    auto& g = Game.ground;
    // The remembered index is tried first and checked by key, so a stale one costs only a search.
    // The returned pointer is into Game.ground and does not survive a push or erase there.
    if (d._hint < g.size() && g[d._hint].key == d.record) return &g[d._hint];
    for (size_t i = 0; i < g.size(); ++i)
        if (g[i].key == d.record) {
            d._hint = i;
            return &g[i];
        }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Where an item may lie
// ---------------------------------------------------------------------------

Vec2 Drops::_drop_spot(Vec2 preferred, Vec2 fallback) const {
    // Tries the wanted place, then eight points on each of 16 rings from 4 to 64 px, flattened to
    // half height, and takes the first that can be stood on. The fallback is returned without a
    // standing test.
    if (!finite(preferred)) return fallback;
    if (_stands(preferred)) return preferred;
    for (int ring = 1; ring <= 16; ++ring) {
        const double r = 4.0 * ring;
        for (int k = 0; k < 8; ++k) {
            const double a = 2.0 * PI * k / 8.0;
            const Vec2 p = preferred + Vec2{std::cos(a), 0.5 * std::sin(a)} * r;
            if (_stands(p)) return p;
        }
    }
    return fallback;
}

// ---------------------------------------------------------------------------
// Making items
// ---------------------------------------------------------------------------

void Drops::_create_drop(const GroundItem& rec, double height, double vx, double vz, double delay) {
    DropState d;
    d.id = rec.id;
    d.record = rec.key;
    // Callers that push a record do so just before this call, so it is the last one.
    // _restore_ground() sets the index itself afterwards.
    d._hint = Game.ground.empty() ? 0 : Game.ground.size() - 1;
    d.x = rec.x;
    d.gy = rec.y;
    d.z = std::max(0.0, height);
    d.vx = vx;
    d.vz = vz;
    d.delay = delay;
    d.visible = delay <= 0.0;
    d.state = height <= 0.0 ? DropState::State::Rest : DropState::State::Air;
    // An item that starts on the ground counts as having landed already, so it makes no thud or
    // dust.
    d.thud = height <= 0.0;
    d.from = {rec.x, rec.y};
    d.t = 0.0;
    d.hold = rec.hold;
    d.at = Vec2{rec.x, rec.y}.round();
    d.texture = Game.tex(rec.id);
    BodyWorld& w = world ? *world : bare_world();
    // A bare world has no layer; the drop then keeps empty node references, which _place() and
    // _free_nodes() accept.
    if (Node2D* layer = w.item_layer()) {
        auto* n = layer->add_child<Node2D>(rec.id);
        d.node = n;
        d.spr = n->add_child<Sprite2D>(d.texture, d.sprite_offset());
        d.sh = w.add_item_shadow(d.shadow_pos());
    }
    _place(d);
    drops.push_back(std::move(d));
}

void Drops::_place(DropState& d) {
    if (Node2D* n = d.node.get()) {
        n->position = d.at;
        n->visible = d.visible;
    }
    if (Sprite2D* s = d.spr.get()) s->offset = d.sprite_offset();
    if (ShadowEllipse* sh = d.sh.get()) {
        sh->position = d.shadow_pos();
        sh->visible = d.shadow_visible();
    }
}

void Drops::_free_nodes(DropState& d) {
    free_node(d.node.get());
    free_node(d.sh.get());
}

void Drops::drop_items(const std::vector<ItemId>& ids) {
    const BodyWorld& w = world ? *world : bare_world();
    const Vec2 pf = _pos_f();
    const size_t n = ids.size();
    for (size_t i = 0; i < n; ++i) {
        if (!GameCore::is_item(ids[i])) {
            eng::log::warning("Barang tak dikenal tidak dijatuhkan: " + ids[i]);
            continue;
        }
        // Spreads the items evenly on a flattened ring of 16 px. An unknown id is skipped but
        // still counts in n, so its place stays empty.
        const double angle = 2.0 * PI * double(i) / double(n) + 0.6;
        const Vec2 spot = _drop_spot(pf + Vec2{std::cos(angle), 0.5 * std::sin(angle)} * 16.0, pf);
        GroundItem rec;
        rec.id = ids[i];
        rec.area = w.area();
        rec.x = spot.x;
        rec.y = spot.y;
        // The ring lies inside the pickup radius, so without the hold the items would fly straight
        // back into the bag.
        rec.hold = true;
        rec.first_pickup = false;
        Game.ground.push_back(rec);
        _create_drop(rec, 8.0, 0.0, 20.0, 0.0);
    }
}

void Drops::_spawn_drop(Vec2 source, const ItemId& id, double delay) {
    if (!GameCore::is_item(id)) {
        eng::log::warning("Barang tak dikenal tidak dijatuhkan: " + id);
        return;
    }
    const BodyWorld& w = world ? *world : bare_world();
    eng::Rng& rng = eng::Rng::global();
    const Vec2 preferred = source + Vec2{rng.randf_range(-5.0, 5.0), rng.randf_range(5.0, 12.0)};
    const Vec2 spot = _drop_spot(preferred, _pos_f());
    GroundItem rec;
    rec.id = id;
    rec.area = w.area();
    rec.x = spot.x;
    rec.y = spot.y;
    // Not held, so it flies in by itself once it rests within reach. first_pickup travels with the
    // record and is passed to Game.add_item().
    rec.hold = false;
    rec.first_pickup = true;
    Game.ground.push_back(rec);
    const double side = rng.randf() < 0.5 ? -1.0 : 1.0;
    const double height = (id == "ffb" || id == "banana") ? 30.0 : 8.0;
    _create_drop(rec, height, side * rng.randf_range(12.0, 34.0), 55.0, std::isfinite(delay) ? delay : 0.0);
}

void Drops::_restore_ground() {
    const BodyWorld& w = world ? *world : bare_world();
    const std::string area = w.area();
    const Vec2 size = w.world_size();
    const Vec2 pf = _pos_f();
    for (size_t i = 0; i < Game.ground.size(); ++i) {
        GroundItem& rec = Game.ground[i];
        if (rec.area != area) continue;
        // Restored once per scene: a second call must not lay the items twice.
        bool known = false;
        // Compared by key and not by place, since an item may have slid since it was made.
        for (const DropState& d : drops) known = known || d.record == rec.key;
        if (known) continue;
        Vec2 saved{rec.x, rec.y};
        if (!finite(saved)) {
            // No place to search from: the player's feet are the nearest known.
            saved = pf;
            eng::log::warning("Barang di tanah tanpa tempat, dipindah ke pemain: " + rec.id);
        } else if (saved.x < 0.0 || saved.y < 0.0 || saved.x > size.x || saved.y > size.y) {
            const Vec2 inside{std::clamp(saved.x, 0.0, size.x), std::clamp(saved.y, 0.0, size.y)};
            eng::log::warning("Barang di tanah di luar dunia, dipindah: " + rec.id + " (" + num(saved.x) + ", " +
                              num(saved.y) + ")");
            saved = inside;
        }
        const Vec2 spot = _drop_spot(saved, pf);
        // The corrected place is written back, so the record agrees with the drop.
        Game.ground[i].x = spot.x;
        Game.ground[i].y = spot.y;
        _create_drop(Game.ground[i], 0.0, 0.0, 0.0, 0.0);
        // _create_drop() guessed the last record; this one is at i.
        drops.back()._hint = i;
    }
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void Drops::_warn_full() {
    BodyWorld& w = world ? *world : bare_world();
    w.add_float(_position() + Vec2{0.0, -36.0}, "BAG FULL", FULL_COLOR);
    w.play("deny", -6.0);
}

void Drops::_start_flight(DropState& d) {
    d.state = DropState::State::Fly;
    d.t = 0.0;
    // Both the start of the eased path and the place to return to if the bag refuses the item.
    d.from = {d.x, d.gy};
}

void Drops::_update_drops(double delta) {
    // A bad or negative step counts as no time, so NaN never reaches a position or timer.
    if (!std::isfinite(delta) || delta < 0.0) delta = 0.0;
    BodyWorld& w = world ? *world : bare_world();
    const double R = radius();
    bool entered = false;
    // Backwards, so an erase at i only shifts drops already handled, and drops appended during the
    // loop wait for the next frame.
    for (size_t i = drops.size(); i-- > 0;) {
        DropState& d = drops[i];
        // Still hidden and still.
        if (d.delay > 0.0) {
            d.delay -= delta;
            // In the frame the delay runs out, the drop goes on to move by the full delta.
            if (d.delay > 0.0) continue;
            d.visible = true;
            _place(d);
        }
        Vec2 spot{d.x, d.gy};
        if (d.state == DropState::State::Air) {
            // Tossed: gravity, a sideways slide that turns back at what it cannot enter, bounces.
            d.vz -= GRAVITY * delta;
            d.z += d.vz * delta;
            const Vec2 next = spot + Vec2{d.vx * delta, 0.0};
            if (_stands(next)) {
                spot = next;
                // The record follows the slide, so a save made meanwhile has the item where it is.
                if (GroundItem* rec = record_of(d)) {
                    rec->x = spot.x;
                    rec->y = spot.y;
                }
            } else {
                // Turns back at 40 percent: 30 px/s becomes 12 the other way. The position stays
                // put this frame.
                d.vx = -d.vx * 0.4;
            }
            if (d.z <= 0.0) {
                if (!d.thud) {
                    d.thud = true;
                    w.play("thud");
                    w.burst("dust", spot);
                }
                d.z = 0.0;
                // vz is negative on landing, so this sends the drop up again. It rests once the
                // rebound is slower than REST_SPEED.
                d.vz = -d.vz * BOUNCE;
                d.vx *= SLIDE_KEEP;
                if (d.vz < REST_SPEED) d.state = DropState::State::Rest;
            }
        } else if (d.state == DropState::State::Rest) {
            // Lying: a held item lets go once the player is well away; a free one flies in.
            const double dd = dist(spot);
            if (d.hold) {
                // Letting go needs more distance than picking up, so the player must walk off and
                // come back before the item flies in.
                if (dd > R + RELEASE_MARGIN) {
                    d.hold = false;
                    if (GroundItem* rec = record_of(d)) rec->hold = false;
                }
            } else if (!Game.is_busy() && dd < R) {
                if (Game.basket_full()) {
                    if (!_full_warned) {
                        _full_warned = true;
                        _warn_full();
                    }
                } else {
                    _start_flight(d);
                }
            }
        } else {
            // Flying into the bag, after the player, faster and faster.
            d.t += delta;
            const double T = Game.has_talent("reach") ? 0.26 : 0.16;
            const double u = std::clamp(d.t / T, 0.0, 1.0);
            // The target is read anew each frame, so the flight follows a moving player. Squaring
            // u eases it in: at half the time a quarter of the way is done.
            spot = d.from + (_position() + Vec2{0.0, 1.0} - d.from) * (u * u);
            d.z = 14.0 * u;
            if (u >= 1.0) {
                // Asked again on arrival, because other items may have filled the bag during the
                // flight.
                if (!Game.basket_full()) {
                    GroundItem* rec = record_of(d);
                    if (!rec) {
                        // Its record left the run (a new game under a live
                        // scene): the item is gone, nothing enters the bag.
                        _free_nodes(d);
                        drops.erase(drops.begin() + long(i));
                        // The erase leaves d dangling, so the rest of the loop body must be
                        // skipped.
                        continue;
                    }
                    // Out by identity: an equal record beside it stays.
                    const GroundItem kept = *rec;
                    // Taken off the ground before add_item(), so the item is never in both places
                    // while that call runs.
                    Game.ground.erase(Game.ground.begin() + (rec - Game.ground.data()));
                    const bool in_bag = Game.add_item(kept.id, kept.first_pickup);
                    // What listens to the bag may have added items meanwhile.
                    if (in_bag) {
                        w.add_float(_position() + Vec2{0.0, -36.0}, "+1", GameCore::GOLD);
                        w.play("pickup");
                        w.burst("pickup", _position() + Vec2{0.0, -6.0});
                        // Indexed again because d dangles if drops grew. New drops go to the end,
                        // so i still names this one.
                        _free_nodes(drops[i]);
                        drops.erase(drops.begin() + long(i));
                        entered = true;
                        continue;
                    }
                    // It returns at the end of the list; record_of() finds it again by key.
                    Game.ground.push_back(kept);
                }
                // Nowhere to go: back where the flight began.
                DropState& e = drops[i];
                spot = e.from;
                e.state = DropState::State::Rest;
                e.z = 0.0;
            }
        }
        // Where it is now, for its record and its nodes.
        DropState& e = drops[i];
        e.x = spot.x;
        e.gy = spot.y;
        // Only the drawn place is rounded. x and gy keep their fractions, so a slow slide still
        // adds up over the frames.
        e.at = spot.round();
        _place(e);
    }
    // One save after the loop, however many items entered.
    if (entered) Game.save_game();
}

std::vector<DropState*> Drops::_held_near() {
    std::vector<DropState*> out;
    const double r = radius() + NEAR_MARGIN;
    for (DropState& d : drops)
        if (d.state == DropState::State::Rest && dist({d.x, d.gy}) < r) out.push_back(&d);
    return out;
}

void Drops::_pick_held() {
    std::vector<DropState*> nearby = _held_near();
    // Tested before the nearby list, so a full bag gives the notice even with nothing in reach,
    // and on every call.
    if (Game.basket_full()) {
        _warn_full();
        return;
    }
    // With a cap of 10 and 8 in the basket, the first two in list order start. Starting a flight
    // does not resize drops, so the pointers hold. Drops already flying are not counted; the test
    // on arrival covers them.
    const int slots = std::max(0, Game.bag_cap() - int(Game.basket.size()));
    for (size_t i = 0; i < nearby.size() && int(i) < slots; ++i) _start_flight(*nearby[i]);
}

void Drops::_draw_pickup_prompt(eng::Canvas& c, const std::vector<DropState*>& nearby) {
    if (nearby.empty()) return;
    Vec2 sum;
    for (const DropState* d : nearby) sum += Vec2{d->x, d->gy};
    const Vec2 mean = sum / double(nearby.size());
    BodyWorld& w = world ? *world : bare_world();
    // Centred over the items, 30 px above whichever is higher on screen, their mean or the player:
    // means of 120 and a player at 100 give 70.
    w.draw_key_prompt(c, {mean.x, std::min(mean.y, _position().y) - 30.0}, "PICK UP " + std::to_string(nearby.size()));
}
