// The isles scene: forest planting, the ripening hint, the title backdrop's
// tour stops and pokes, and the touch scheme's aim assist.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/os/rng.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "world/player.hpp"
#include "world/projected_shadow.hpp"
#include "world/sprite2d.hpp"

namespace {
eng::Rng& rng() { return eng::Rng::global(); }
}  // namespace

// ---------------------------------------------------------------------------
// Forest planting
// ---------------------------------------------------------------------------

bool Garden::_use_fseed() const {
    // Picks the seedling when both are carried: the forest one, except at goal 14, where palm
    // seedlings go first. With one of each, goal 13 gives true and goal 14 false. The site, its
    // prompt and the key all ask here.
    if (Game.count_units("fseed") <= 0) return false;
    return Game.goal != 14 || Game.count_units("seed") <= 0;
}

void Garden::_plant_forest(TreeRecord& t) {
    if (!Game.take_units("fseed", 1)) return;
    Game.add_stat("fplanted");
    _count_isle(IsleStat::REPLANTED, t);
    // Must stay ahead of the block below, which gives a burned palm's stump a positive hp_max and
    // would make it count here.
    if (t.wana && t.hp_max > 0) Game.add_stat("wana_back");
    // A burned palm's stump becomes a forest plot for good.
    if (t.charred && t.hp_max <= 0) {
        // The key moves from the palm list to the forest plots, so the plot is not held as both.
        std::erase(Game.planted_at, t.key);
        Game.forest_plots.insert(t.key);
        t.v = 4;
        t.hp = t.hp_max = TREE.at(4).hp;
        t.base->texture = Game.tex("tree_4");
        if (t.shadow) t.shadow->texture = Game.tex("tree_4");
        // Taken by reference, so the pointer in the record itself is cleared and does not outlive
        // the freed sprite.
        for (Sprite2D*& f : t.fruit) {
            if (f) f->queue_free();
            f = nullptr;
        }
        t.sl = {0, 0, 0};
    }
    _regrow(t);
    t.regrow = 0;
    _isle_check();
    burst("dust", t.pos);
    Game.sfx("pickup");
    add_float(t.pos + eng::Vec2{0, -40}, "A FOREST TREE AGAIN", eng::Color::hex("58b548"));
    // Equality shows the banner at the planting that brings the count to the goal, not at later
    // ones beyond it.
    if (Game.has_flag("ended") && Game.pulih_count() == GameCore::PULIH_GOAL)
        hud->queue_banner("THE ISLES BREATHE AGAIN", "TEN TREES BACK", true, "land_recover");
    Game.check_goals();
    Game.save_game();
}

// ---------------------------------------------------------------------------
// The ripening hint
// ---------------------------------------------------------------------------

double Garden::_ripe_eta(const TreeRecord& palm) const {
    // The soonest of the three slots. State 2 answers 0 at once, state 1 counts tm alone, and
    // other states add the middle of the ripening range, so that result is an estimate. Rain
    // halves it: slots needing 10, 25 and 40 give 10, or 5 in rain.
    double best = 1e18;
    for (size_t k = 0; k < 3; ++k) {
        const int s = palm.sl[k];
        if (s == 2) return 0;
        const double need = s == 1 ? palm.tm[k] : palm.tm[k] + (RIPEN_MIN + RIPEN_MAX) / 2;
        best = std::min(best, need);
    }
    return Game.weather == "rain" ? best / 2 : best;
}

void Garden::_draw_ripen_hint(eng::Canvas& /*c*/) {
    if (!player) return;
    TreeRecord* best = nullptr;
    double best_d = 64;
    for (TreeRecord& t : trees) {
        if (!t.is_palm() || t.felled || t.dead) continue;
        // Drops no tree within 64, because _iso is at least the sideways offset.
        if (std::abs(t.pos.x - player->pos_f.x) > 70) continue;
        const double d = _iso(t.pos);
        if (d < best_d) {
            best_d = d;
            best = &t;
        }
    }
    // A different tree, or none, restarts the fade, which then takes a quarter of a second. This
    // stands before the returns below, so a change is noticed even while a menu hides the hint.
    if (best != _rh_tree) {
        _rh_tree = best;
        _rh_t = 0;
    }
    if (!best || !hud->menu.empty() || Game.promo) return;
    const double eta = _ripe_eta(*best);
    if (eta <= 0) return;
    // The frame time of the drawing is the scene's own.
    _rh_t = std::min(1.0, _rh_t + 4 * _frame_dt);
    // The small amount taken off absorbs rounding noise: 60.0000000001 still reads 1:00 and not
    // 1:01.
    const int s = int(std::ceil(eta - 1e-9));
    char buf[32];
    std::snprintf(buf, sizeof buf, "RIPE IN %d:%02d", s / 60, s % 60);
    const std::string text = buf;
    const eng::Vec2 p = best->pos + eng::Vec2{0, -66};
    const double w = Game.text_width(Game.t(text)) + 8;
    // Away from the quest point, the hint gives way if it would touch the marker's box, widened by
    // 10 px on each side.
    if (auto q = quest_point(); q && player && (*q - player->pos_f).length() > 30) {
        auto mk = Game.tex("marker");
        const double mw = mk ? mk->width() : 0, mh = mk ? mk->height() + 4 : 4;
        const eng::Rect2 m{q->x - 5 - 10, q->y - 53 - 10, mw + 20, mh + 20};
        const eng::Rect2 h{p.x - w / 2 - 2, p.y - 2, w + 4, 13};
        if (m.intersects(h)) return;
    }
    // Placed with the other labels, so a prompt over the same tree wins.
    draw_label(p + eng::Vec2{0, 1}, {{text, GameCore::CREAM.with_alpha(float(_rh_t))}}, false, 0.55 * _rh_t);
}

// ---------------------------------------------------------------------------
// The title backdrop
// ---------------------------------------------------------------------------

std::vector<eng::Vec2> Garden::attract_points() {
    std::vector<eng::Vec2> out{pon + eng::Vec2{-10, -24}, data.spawn + eng::Vec2{30, -20}};
    // The mill and the giant are stops only on maps that have them, so the number of points
    // varies.
    if (has_mill()) out.push_back(mill_pt + eng::Vec2{0, -50});
    out.push_back(dock + eng::Vec2{-30, -30});
    if (has_giant) out.push_back(giant + eng::Vec2{0, -60});
    return out;
}

void Garden::attract_poke(eng::Vec2 wp) {
    // One poke gets one answer, tried in turn: a hen, the nearest standing tree, water, and sparks
    // if nothing else is hit.
    for (Hen& h : hens) {
        if (std::hypot(h.pos.x - wp.x, 2 * (h.pos.y - wp.y)) >= 26) continue;
        _scare_hen(h, 0.7, 0.3);
        if (h.kind == "chicken") Game.sfx("cluck");
        return;
    }
    TreeRecord* best = nullptr;
    double best_d = 30;
    for (TreeRecord& t : trees) {
        if (t.felled) continue;
        // Measured from 30 px above the foot, so a poke at the crown finds the tree.
        const eng::Vec2 d = wp - (t.pos + eng::Vec2{0, -30});
        const double dd = std::hypot(d.x, 0.8 * d.y);
        if (dd < best_d) {
            best_d = dd;
            best = &t;
        }
    }
    if (best) {
        best->shake = 0.32;
        Game.sfx("rustle", -4);
        _add_leaves(best->pos, 6, {-12, -44, 24, 16}, {-16, -14, 32, 18}, {"58b548", "2f8a3e"});
        return;
    }
    if (water_at(wp)) {
        ripples.push_back({wp, 0.0});
        const eng::Vec2 second = wp + eng::Vec2{rng().randf_range(-3, 3), 1};
        // The point is captured by value, because the callback runs after this function has
        // returned.
        _after(0.18, [this, second] { ripples.push_back({second, 0.0}); });
        Game.sfx("splash", -10);
        return;
    }
    burst("spark", wp);
}

// ---------------------------------------------------------------------------
// Aim assist
// ---------------------------------------------------------------------------

std::optional<double> Garden::assist_aim(eng::Vec2 from) {
    std::optional<double> best;
    double best_d = swing_range() + 6;
    for (const TreeRecord& t : trees) {
        if (t.felled || t.dead) continue;
        // Worth a swing are a plain tree with hp left and a palm with a slot in state 2, the state
        // _ripe_eta treats as ripe.
        const bool worth = (!t.is_palm() && t.hp > 0 && t.hp_max > 0) ||
                           (t.is_palm() && std::find(t.sl.begin(), t.sl.end(), 2) != t.sl.end());
        if (!worth) continue;
        const eng::Vec2 d = t.pos + eng::Vec2{0, -2} - from;
        const eng::Vec2 dd{d.x, 2 * d.y};
        const double l = dd.length();
        if (l < best_d) {
            best_d = l;
            // The angle is taken with the vertical doubled, as the distance is: an offset of 10
            // right and 10 down gives about 63 degrees, not 45.
            best = std::atan2(dd.y, dd.x);
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// What the developer runs read
// ---------------------------------------------------------------------------

std::optional<eng::Vec2> Garden::dev_point(const std::string& key) const {
    if (key == "truck") return truck;
    if (key == "pon") return pon;
    if (key == "dock") return dock;
    if (key == "home_pt") return home_pt;
    // Places that may be absent carry a guard, so their key falls through to nullopt instead of
    // giving a meaningless point.
    if (key == "darma_pt" && darma_placed) return darma_pt;
    if (key == "boat") return boat;
    if (key == "angk") return angk;
    if (key == "spawn") return data.spawn;
    if (key == "mill_pt" && has_mill()) return mill_pt;
    if (key == "giant" && has_giant) return giant;
    if (key == "bench") return bench;
    if (key == "ulin_pt") return ulin_pt;
    return std::nullopt;
}

std::vector<TreeView> Garden::dev_trees() const {
    std::vector<TreeView> out;
    out.reserve(trees.size());
    for (const TreeRecord& t : trees) {
        // Each view is a filled copy, so a caller can keep the list while the trees go on
        // changing.
        TreeView v;
        v.pos = t.pos;
        v.v = t.v;
        v.sl = t.sl;
        v.hp = t.hp;
        v.hp_max = t.hp_max;
        v.felled = t.felled;
        v.dead = t.dead;
        v.burn = t.burn;
        v.isle = t.isle;
        out.push_back(std::move(v));
    }
    return out;
}
