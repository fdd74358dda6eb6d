// The isles scene: trees and palms, their ripening and regrowth, and their
// remembered states in Game.tree_states.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "core/tree_state.hpp"
#include "engine/os/rng.hpp"
#include "scenes/garden.hpp"
#include "world/player.hpp"
#include "world/projected_shadow.hpp"
#include "world/reflection.hpp"
#include "world/sprite2d.hpp"
#include "world/ysort.hpp"

namespace {
eng::Rng& rng() { return eng::Rng::global(); }

const eng::Color CHAR_TINT(0.34f, 0.3f, 0.32f, 1.0f);
const eng::Color WHITE(1, 1, 1, 1);

// Out-of-range or non-finite saved numbers: clamped, a NaN taken as the fallback.
double clean(double v, double lo, double hi, double fallback) {
    // Infinities go to the end they point at, so +inf becomes hi. A NaN has to be caught here,
    // because std::clamp would hand it back unchanged.
    if (!std::isfinite(v)) {
        if (std::isnan(v)) return fallback;
        return v > 0 ? hi : lo;
    }
    return std::clamp(v, lo, hi);
}

// An overshooting ease out: 0 at 0, 1 at 1, a little past 1 in between.
double ease_back(double x) {
    // The overshoot peaks near 1.10 at about x = 0.58. At x = 0.5, u is -0.5 and the result is 1 -
    // 0.338 + 0.425, about 1.088.
    const double c1 = 1.70158, c3 = c1 + 1;
    const double u = x - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
}  // namespace

// Keyed by v, with hp as the first number. hp_max > 0 later serves as the test for a tree that has
// a row here, in the _wana_list filter and in the isle_n0 weights.
const std::map<int, Garden::ForestRow> Garden::TREE = {
    {4, {6, "log", 2, 110}}, {5, {8, "hard", 2, 150}}, {6, {5, "pine", 2, 100}},
    {7, {2, "banana", 2, 55}}, {8, {2, "stick", 2, 60}}, {9, {3, "pine", 1, 70}}};

// Truncates both coordinates, so (12.7, 40.2) gives "12_40". The same text indexes tree_states,
// forest_plots and planted_at, so a change of format or a moved tree cuts the link to what was
// remembered.
TreeKey Garden::_tree_key(eng::Vec2 p) {
    return std::to_string(int64_t(p.x)) + "_" + std::to_string(int64_t(p.y));
}

Sprite2D* Garden::_sprite_node(const std::string& tex, eng::Vec2 pos, eng::Vec2 offset, int frames) {
    return add_sprite(tex, pos, offset, frames);
}

double Garden::_ripen_time() const {
    // The random base grows by 35% per harm stage and shrinks by 10% per level of "green": stage 2
    // with level 1 gives 1.7 * 0.9 = 1.53 times the base.
    return rng().randf_range(RIPEN_MIN, RIPEN_MAX) * (1 + 0.35 * Game.harm_stage()) * (1 - 0.1 * Game.tal("green"));
}

// ---------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------

void Garden::_build_trees() {
    // The order of the passes matters: records first, then pointers to them, then planted palms,
    // then old-save stumps, then remembered states, and last the isle counts, which rely on the
    // final hp_max.
    trees.clear();
    trees.reserve(data.trees.size());
    std::vector<double> wls;
    for (const garden::Tree& e : data.trees) {
        const eng::Vec2 p{e.x, e.y};
        int v = e.v;
        const TreeKey key = _tree_key(p);
        // A key in forest_plots overrides the v of the data; _make_palm erases the key again when
        // the spot becomes a palm.
        if (Game.forest_plots.count(key)) v = 4;
        // Skipped entries get no record, so an index into trees is not an index into data.trees.
        // wls is filled beside trees for that reason.
        if (_near_giant(p, 1.0) || _in_clearing(p) || _in_mill_yard(p) || _in_volcano(p, 1.25)) continue;
        TreeRecord t;
        t.pos = p;
        t.v = v;
        t.key = key;
        t.idx = int(trees.size());
        // Integer division puts trees in 24-pixel columns, one sway frame apart: x = 100 gives
        // phase 4, x = 130 gives 5.
        t.phase = int(std::floor(p.x)) / 24;
        t.isle = isle_name(p);
        t.wana = t.isle == "RIMBA";
        if (auto row = TREE.find(v); row != TREE.end()) t.hp = t.hp_max = row->second.hp;
        t.base = _sprite_node("tree_" + std::to_string(v), p, {-20, -52}, 4);
        t.node = t.base->parent2d();
        t.stump = t.node->add_child<Sprite2D>(Game.tex("stump"), eng::Vec2{-20, -52}, 1, "Stump");
        t.stump->visible = false;
        if (t.is_palm()) {
            for (int k = 0; k < 3; ++k) {
                auto* f = t.node->add_child<Sprite2D>(Game.tex("tree_" + std::to_string(v) + "_u"),
                                                      eng::Vec2{-20, -52}, 3, "Fruit");
                f->frame = k;
                t.fruit[size_t(k)] = f;
                // Fruit stages run from 0 (hidden) through 1 to 2 (the last); the clamp keeps
                // scene data inside that range.
                t.sl[size_t(k)] = std::clamp(e.sl[size_t(k)], 0, 2);
                t.tm[size_t(k)] = rng().randf_range(12, 40);
            }
        }
        trees.push_back(std::move(t));
        wls.push_back(e.wl);
        // t has been moved from by now, so the fruit is refreshed through the stored record.
        TreeRecord& r = trees.back();
        if (r.is_palm()) _refresh_fruit(r);
    }
    // The list no longer moves: pointers into it hold from here.
    for (size_t i = 0; i < trees.size(); ++i) {
        TreeRecord& t = trees[i];
        _grid_add({t.pos, 7, 4, &t});
        t.shadow = add_projected_shadow(t.base, {40, 56}, {20, 52});
        t.occ = &add_occluder(t.node, {t.pos.x - 20, t.pos.y - 52, 40, 56}, t.pos.y);
        if (wls[i] > 0) t.refl = add_reflection(t.base, 40, 44, t.pos.x - 20, wls[i] - 5 + 41.6);
    }
    _wana_list.clear();
    // Holds indices into trees, nearest to WANA_FROM first after the sort below. Both the planted
    // palms and the old-save stumps are handed out in this order.
    for (const TreeRecord& t : trees)
        if (t.wana && t.hp_max > 0 && t.v != 7) _wana_list.push_back(t.idx);
    // Stable, so trees at equal distance keep their list order and the same trees are picked on
    // each build of the same data.
    std::stable_sort(_wana_list.begin(), _wana_list.end(), [this](int a, int b) {
        return (trees[size_t(a)].pos - WANA_FROM).length() < (trees[size_t(b)].pos - WANA_FROM).length();
    });
    const int planted = Game.stats.get("planted");
    // With a count but no remembered places, the nearest trees stand in: planted = 3 takes the
    // first three of _wana_list, and a short list caps the number.
    if (Game.planted_at.empty() && planted > 0) {
        const int n = std::min<int>(planted, int(_wana_list.size()));
        for (int i = 0; i < n; ++i) Game.planted_at.push_back(trees[size_t(_wana_list[size_t(i)])].key);
    }
    int wana_palms = 0;
    for (TreeRecord& t : trees) {
        if (std::find(Game.planted_at.begin(), Game.planted_at.end(), t.key) == Game.planted_at.end()) continue;
        // Comes before the stump pass, which skips v below 4 and so leaves these new palms
        // standing.
        _make_palm(t, false);
        if (t.wana) ++wana_palms;
    }
    // A save from before tree states: its felled forest-isle trees from
    //    the counters, as bare stumps.
    if (!Game.tree_states_ready) {
        // For example, 10 felled with 3 palms standing and 2 grown back leaves 5 stumps to make. A
        // zero or negative result makes none, since the loop breaks at once.
        const int want = Game.stats.get("wana") - wana_palms - Game.stats.get("wana_back");
        int made = 0;
        for (int i : _wana_list) {
            if (made >= want) break;
            TreeRecord& t = trees[size_t(i)];
            if (t.v < 4 || t.felled) continue;
            _make_stump(t);
            // Without an entry the stump would be lost at the next build, because the flag set
            // below keeps this pass from running again.
            _remember_tree(t);
            ++made;
        }
        Game.tree_states_ready = true;
    }
    // Runs after the palms are made, so that is_palm() picks the right branch for a tree whose v
    // has just changed.
    for (TreeRecord& t : trees) _restore_tree(t);
    std::map<std::string, double> n0;
    for (const TreeRecord& t : trees) {
        const bool planted_here =
            std::find(Game.planted_at.begin(), Game.planted_at.end(), t.key) != Game.planted_at.end();
        // A planted palm has hp_max 0 but still counts in full; other trees without hp count 0.35.
        // Ten full trees and four others give 11.4, stored as 11.
        n0[t.isle] += t.hp_max > 0 || planted_here ? 1.0 : 0.35;
    }
    Game.isle_n0.clear();
    for (auto& [isle, n] : n0) Game.isle_n0[isle] = int(std::lround(n));
}

// ---------------------------------------------------------------------------
// Remembered states
// ---------------------------------------------------------------------------

void Garden::_remember_tree(TreeRecord& t) {
    // A stump is written without fruit or burn values. The clock beside regrow lets _restore_tree
    // take off the play time that passed in between.
    if (t.felled) {
        TreeState s;
        s.stump = true;
        s.regrow = std::max(0.0, t.regrow);
        s.clock = Game.play_s;
        s.charred = t.charred;
        s.bare = t.bare;
        Game.tree_states[t.key] = s;
        t.stored = true;
        return;
    }
    TreeState s;
    bool any = false;
    if (t.is_palm()) {
        s.sl = t.sl;
        s.tm = t.tm;
        s.dead = t.dead;
        any = true;
    }
    if (t.burn > 0) {
        s.burn = t.burn;
        s.spread = t.spread;
        any = true;
    }
    // A standing tree that is neither palm nor burning has nothing to keep. Its entry is erased,
    // and _restore_tree reads a missing entry as the built state.
    if (!any) {
        Game.tree_states.erase(t.key);
        t.stored = false;
        return;
    }
    Game.tree_states[t.key] = s;
    t.stored = true;
}

// The per-frame counterpart of _remember_tree: it updates an entry in place and does nothing for a
// tree that has none.
void Garden::_sync_state(TreeRecord& t) {
    if (!t.stored) return;
    auto it = Game.tree_states.find(t.key);
    if (it == Game.tree_states.end()) {
        // The run's states were replaced under the scene (a reset): rewrite.
        _remember_tree(t);
        return;
    }
    TreeState& s = it->second;
    if (t.felled) {
        // regrow and clock are written together; a fresh countdown beside an old clock would have
        // the same seconds subtracted twice on restore.
        s.regrow = std::max(0.0, t.regrow);
        s.clock = Game.play_s;
        return;
    }
    if (t.is_palm()) {
        s.sl = t.sl;
        s.tm = t.tm;
        s.dead = t.dead;
    }
    if (t.burn > 0) {
        s.burn = t.burn;
        s.spread = t.spread;
    }
}

void Garden::_restore_tree(TreeRecord& t) {
    auto it = Game.tree_states.find(t.key);
    if (it == Game.tree_states.end()) return;
    TreeState& s = it->second;
    if (s.stump) {
        // Sets regrow to NEVER and bare to true, so the saved values must be applied after it.
        _make_stump(t);
        t.bare = false;
        // An unreadable countdown falls back to NEVER, which leaves the stump in place instead of
        // growing it back at once.
        double r = clean(s.regrow, 0, NEVER, NEVER);
        if (r < NEVER_AT) {
            const double clock = std::isfinite(s.clock) ? s.clock : Game.play_s;
            // Saved with 100 left at clock 500 and restored at 560, 40 remain. A clock ahead of
            // play_s counts as no time passed, and the result stops at 0.
            r = std::max(0.0, r - std::max(0.0, Game.play_s - clock));
            s.regrow = r;
            s.clock = Game.play_s;
        }
        t.regrow = r;
        t.charred = s.charred;
        t.bare = s.bare;
        if (t.charred) t.stump->modulate = CHAR_TINT;
        if (t.is_palm()) t.sl = {0, 0, 0};
        t.stored = true;
        _refresh_fruit(t);
        return;
    }
    // Stages and timers are taken only as a pair; with either missing, the palm keeps the values
    // it was built with.
    if (t.is_palm() && s.sl && s.tm) {
        for (size_t k = 0; k < 3; ++k) {
            t.sl[k] = std::clamp((*s.sl)[k], 0, 2);
            t.tm[k] = clean((*s.tm)[k], 0, 1e12, 0);
        }
        t.dead = s.dead.value_or(false);
        _refresh_fruit(t);
    }
    t.burn = s.burn ? clean(*s.burn, 0, 30, 0) : 0;
    t.spread = s.spread ? clean(*s.spread, 0, 1e12, 0) : 0;
    // Writes the clamped values back and sets stored, or drops the entry if nothing in it needs
    // keeping.
    _remember_tree(t);
}

// ---------------------------------------------------------------------------
// Stumps, palms and regrowth
// ---------------------------------------------------------------------------

void Garden::_show_standing(TreeRecord& t, bool on) {
    if (t.occ) t.occ->on = on;
    if (t.shadow) t.shadow->visible = on;
    if (t.refl) t.refl->visible = on;
    t.base->visible = on;
    t.stump->visible = !on;
    // Fruit is only hidden here. Showing it depends on the stage, so callers that stand a palm up
    // follow with _refresh_fruit.
    for (Sprite2D* f : t.fruit)
        if (f && !on) f->visible = false;
}

void Garden::_make_stump(TreeRecord& t) {
    t.felled = true;
    t.bare = true;
    // _update_trees counts down only values below NEVER_AT, so a caller that wants regrowth sets a
    // real time after this call. The same holds for fall_t, which is cleared here.
    t.regrow = NEVER;
    t.fall_t = -1;
    _show_standing(t, false);
}

void Garden::_make_palm(TreeRecord& t, bool anim) {
    t.fall_t = -1;
    // Otherwise the next _build_trees would turn this spot back into v = 4.
    Game.forest_plots.erase(t.key);
    t.v = 1;
    t.hp = t.hp_max = 0;
    t.felled = t.dead = t.bare = t.charred = false;
    t.regrow = 0;
    t.cut = 0;
    t.base->texture = Game.tex("tree_1");
    t.base->rotation = 0;
    t.base->scale = {1, 1};
    t.base->modulate = WHITE;
    t.base->self_modulate = WHITE;
    _show_standing(t, true);
    if (t.shadow) t.shadow->texture = Game.tex("tree_1");
    // A tree that already has fruit sprites keeps them with their stages and timers; others get
    // three empty slots.
    if (!t.fruit[0]) {
        for (int k = 0; k < 3; ++k) {
            auto* f = t.node->add_child<Sprite2D>(Game.tex("tree_1_u"), eng::Vec2{-20, -52}, 3, "Fruit");
            f->frame = k;
            t.fruit[size_t(k)] = f;
            t.sl[size_t(k)] = 0;
            t.tm[size_t(k)] = rng().randf_range(30, 70);
        }
    }
    _refresh_fruit(t);
    _land_tint(t);
    if (anim) {
        // grow_t at 0 or above switches on the growth in _update_fall, here from 0.3 to full size
        // in 0.6 seconds.
        t.grow_t = 0;
        t.grow_len = 0.6;
        t.grow_from = 0.3;
        t.base->scale = {0.3, 0.3};
    }
}

void Garden::_regrow(TreeRecord& t) {
    t.fall_t = -1;
    t.felled = t.charred = t.bare = false;
    t.regrow = 0;
    t.stored = false;
    // felled must be false by now, or this would store the stump again. For an unburnt forest tree
    // it erases the entry.
    _remember_tree(t);
    t.stump->modulate = WHITE;
    if (auto row = TREE.find(t.v); row != TREE.end()) t.hp = t.hp_max = row->second.hp;
    _show_standing(t, true);
    t.base->rotation = 0;
    t.base->modulate = WHITE;
    t.base->self_modulate = WHITE;
    t.grow_t = 0;
    t.grow_len = 0.5;
    t.grow_from = 0.4;
    t.base->scale = {0.4, 0.4};
    if (t.is_palm()) _refresh_fruit(t);
    _land_tint(t);
}

bool Garden::_plantable(const TreeRecord& t) const {
    // A stump with v below 4 qualifies only when charred. The volcano factor is 1.3 here against
    // 1.25 in _build_trees.
    return t.felled && (t.v >= 4 || t.charred) && !_in_volcano(t.pos, 1.3);
}

void Garden::_refresh_fruit(TreeRecord& t) {
    for (size_t k = 0; k < 3; ++k) {
        Sprite2D* f = t.fruit[k];
        // Trees that were never palms have no fruit sprites.
        if (!f) continue;
        const int s = t.sl[k];
        // Stage 1 uses the "_u" texture and stage 2 the "_r" one: v = 2 at stage 2 gives
        // "tree_2_r". Stage 0 keeps its old texture, as it is hidden.
        f->visible = s > 0 && !t.felled;
        if (s > 0)
            f->texture = Game.tex("tree_" + std::to_string(std::clamp(t.v, 1, 3)) + (s == 1 ? "_u" : "_r"));
        f->frame = int(k);
    }
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void Garden::_update_fall(TreeRecord& t, double delta) {
    if (t.grow_t >= 0) {
        t.grow_t += delta;
        const double x = std::min(1.0, t.grow_t / t.grow_len);
        // Growing from 0.4, the halfway scale is 0.4 + 0.6 * 1.088 = 1.05; the tree swells past
        // full size, then settles at exactly 1.
        const double s = t.grow_from + (1 - t.grow_from) * ease_back(x);
        t.base->scale = {s, s};
        if (x >= 1) {
            t.grow_t = -1;
            t.base->scale = {1, 1};
        }
    }
    if (t.fall_t < 0) return;
    t.fall_t += delta;
    const double x = std::min(1.0, t.fall_t / 0.55);
    // _show_standing has hidden the base of a felled tree; it is shown again just for the fall,
    // while the stump stands below it.
    t.base->visible = true;
    // Squaring x makes the fall speed up: at half time the turn is a quarter of 1.45 radians. The
    // fade starts at 0.45 s, before the turn ends at 0.55 s, and is complete at 0.65 s.
    t.base->rotation = t.fall_side * 1.45 * x * x;
    const double fade = std::clamp((t.fall_t - 0.45) / 0.2, 0.0, 1.0);
    t.base->self_modulate = eng::Color(1, 1, 1, float(1 - fade));
    if (t.fall_t < 0.65) return;
    // Landed.
    t.fall_t = -1;
    t.base->visible = false;
    t.base->rotation = 0;
    t.base->self_modulate = WHITE;
    const int side = t.fall_side;
    bump_shake();
    burst("dust", t.pos + eng::Vec2{side * 12.0, 2});
    burst("dust", t.pos + eng::Vec2{side * 30.0, 3});
    if (!t.fall_by_worker && Game.tool_lv >= 1) {
        add_float(t.pos + eng::Vec2{side * 14.0, -30}, "TIMBER!", GameCore::GOLD);
        for (int i = 0; i < 8; ++i) {
            Leaf l;
            l.p = t.pos + eng::Vec2{side * rng().randf_range(4, 34), rng().randf_range(-10, 0)};
            l.v = {rng().randf_range(-18, 18), rng().randf_range(-26, -6)};
            l.gy = t.pos.y + rng().randf_range(-2, 8) + rng().randf_range(0, 8);
            l.c = eng::Color::hex(i % 2 ? "e3dcce" : "58b548");
            leaves.push_back(l);
        }
    }
}

void Garden::_update_trees(double delta) {
    _sway = int(time * 12.5 / 4);
    _leaf_t -= delta;
    if (_leaf_t <= 0) {
        _leaf_t += 0.12;
        // Adding 0.12 keeps the rhythm across uneven frames. After a frame too long for that, the
        // timer starts afresh, so a frame tries one leaf at most.
        if (_leaf_t <= 0) _leaf_t = 0.12;
        if (!trees.empty()) {
            const TreeRecord& t = trees[size_t(rng().randi_range(0, int(trees.size()) - 1))];
            if (!t.felled && t.burn <= 0 && std::abs(t.pos.x - cam_f.x) < 320 && std::abs(t.pos.y - cam_f.y) < 190)
                _add_leaves(t.pos, 1, {-12, -42, 24, 12}, {-8, 0, 22, 0}, {"8fd14f", "58b548"});
        }
    }
    const bool attract = Game.attract;
    const bool moving = player && player->moving && !attract;
    for (TreeRecord& t : trees) {
        if (moving && !t.felled) {
            const eng::Vec2 d = player->pos_f - t.pos;
            // The box is 26 by 14 pixels around the foot. brushed stays set while the player moves
            // inside it, so the rustle comes on entry and not on each frame.
            const bool in = std::abs(d.x) < 13 && std::abs(d.y) < 7;
            if (in && !t.brushed && t.shake <= 0) {
                t.shake = 0.2;
                Game.sfx("rustle", -14);
                _add_leaves(t.pos, 3, {-12, -42, 24, 12}, {-12, 0, 24, 0}, {"58b548", "2f8a3e"});
            }
            t.brushed = in;
        } else {
            t.brushed = false;
        }
        t.base->frame = (_sway + t.phase) % 4;
        if (t.shake > 0) {
            t.shake = std::max(0.0, t.shake - delta);
            // A shake of 0.2 starts at int(0.12 / 0.08) = 1, an offset of -2, and goes on to 1 and
            // -1. The offset is added to t.pos, so it never builds up.
            const int step = std::clamp(int((0.32 - t.shake) / 0.08), 0, 3);
            static constexpr double OFF[4] = {2, -2, 1, -1};
            t.node->position = t.pos + eng::Vec2{OFF[step], 0};
        } else {
            t.node->position = t.pos;
        }
        t.hp_show = std::max(0.0, t.hp_show - delta);
        _update_fall(t, delta);
        // Sway, shaking and falls still run in attract mode; regrowth, ripening and saved states
        // stand still.
        if (attract) continue;
        if (t.felled && t.regrow < NEVER_AT) {
            t.regrow = std::max(0.0, t.regrow - delta);
            _sync_state(t);
            // At zero the stump waits until a player exists and is more than 30 pixels away, so no
            // tree springs up on top of them.
            if (t.regrow <= 0 && player && (player->pos_f - t.pos).length() > 30) _regrow(t);
            continue;
        }
        if (!t.felled && t.is_palm() && !t.dead) {
            const double rate = Game.weather == "rain" ? 2.0 : 1.0;
            bool changed = false;
            for (size_t k = 0; k < 3; ++k) {
                if (t.sl[k] >= 2) continue;
                // Rain doubles the speed: a 0.016 s frame takes 0.032 off. Each slot has its own
                // timer, redrawn at every stage, and stage 2 stops counting.
                t.tm[k] -= delta * rate;
                if (t.tm[k] <= 0) {
                    t.sl[k] += 1;
                    t.tm[k] = _ripen_time();
                    changed = true;
                }
            }
            if (changed) _refresh_fruit(t);
        }
        _sync_state(t);
    }
}
