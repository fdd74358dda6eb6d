// The isles scene: swing resolution (harvest, chopping, felling, drops) and
// the swing's feedback (aim cone, trails, pips, chop feel, the breaking blade).
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/os/rng.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "services/input_manager.hpp"
#include "world/ambient_life.hpp"
#include "world/player.hpp"
#include "world/projected_shadow.hpp"
#include "world/reflection.hpp"
#include "world/sprite2d.hpp"

namespace {
eng::Rng& rng() { return eng::Rng::global(); }

// The remainder lies strictly between minus and plus one full turn, so one correction is enough to
// bring it within half a turn. The result is unsigned: 3.0 against -3.0 gives 6.0, then -0.283,
// then 0.283.
double angle_diff(double a, double b) {
    double d = std::fmod(a - b, 2 * M_PI);
    if (d > M_PI) d -= 2 * M_PI;
    if (d < -M_PI) d += 2 * M_PI;
    return std::abs(d);
}

void haptic(int ms) {
    if (Game.inp) Game.inp->haptic(ms);
}
}  // namespace

double Garden::swing_range() const { return RANGE * (1 + 0.1 * Game.tal("wide")); }

// This is the half-width: _reaches compares it with the deviation to either side of the aim, so
// the full swing covers twice this angle.
double Garden::swing_arc() const { return HALF_ARC * (1 + 0.17 * Game.tal("wide")); }

// The vertical offset is doubled before measuring, so the reach is an ellipse half as tall as it
// is wide, and the angle is taken in that same stretched space. A target 20 right and 10 down
// becomes (20, 20): distance 28.3, angle 45 degrees. The strict form leaves out targets exactly on
// the edge.
bool Garden::_reaches(eng::Vec2 origin, double aim, eng::Vec2 p, bool near_rule, bool strict) const {
    const eng::Vec2 d = p - origin;
    const eng::Vec2 dd{d.x, 2 * d.y};
    const double dist = dd.length();
    const double range = swing_range(), arc = swing_arc();
    if (strict ? dist >= range : dist > range) return false;
    // Tested before the angle, because close to the origin the direction says little; with the
    // near rule a target within 12 counts even behind the swing.
    if (near_rule && dist <= 12) return true;
    const double diff = angle_diff(aim, std::atan2(dd.y, dd.x));
    return strict ? diff < arc : diff <= arc;
}

void Garden::_count_isle(const std::string& prefix, const TreeRecord& t) {
    Game.add_stat(IsleStat::key(prefix, t.isle));
}

// Each talent level adds 8 per cent, so level 3 wins 24 times in 100; at level 0 no random number
// is drawn. A win also shows the float text, so call it once per roll, not as a plain query.
bool Garden::_lucky() {
    const int l = Game.tal("lucky");
    if (l <= 0 || rng().randf() >= 0.08 * l) return false;
    if (player) add_float(player->pos_f + eng::Vec2{0, -58}, "LUCKY!", GameCore::GOLD);
    return true;
}

// ---------------------------------------------------------------------------
// One swing
// ---------------------------------------------------------------------------

void Garden::_on_swing_hit(eng::Vec2 origin, double aim) {
    _cone_flash = 0.12;
    life->hit(origin, aim, swing_range(), swing_arc());
    // A broken tool still flashes the cone and reaches the ambient life, but leaves here before
    // any cutting, wear or saving.
    if (Game.tool_broken()) {
        _handle_hit(origin, aim);
        return;
    }
    const size_t ground_before = Game.ground.size();
    const bool slam = _combo_step() == 2;
    int power = Game.chop_power();
    // The third combo step, index 2, is the slam: a power of 3 with one combo level becomes 3 * 2
    // + 1 = 7.
    if (slam) power = power * 2 + Game.tal("combo");
    int wear = 0;
    bool hit = false;
    // Cleared for each swing. _chop_feel sets it when a tree asks for its own hit stop, and the
    // general stops at the end are then skipped.
    _stop_asked = false;
    if (_hit_giant(origin, aim, power)) {
        hit = true;
        wear += 2;
    }
    for (TreeRecord& t : trees) {
        if (t.felled || t.fall_t >= 0) continue;
        // Scenery has no hit points, so without this test the first blow would take it to zero or
        // below and fell it. Together with the next test it also leaves only kinds 1 to 3 to the
        // palm branch, which indexes PALM_NEED by kind.
        if (t.v > 3 && t.hp_max <= 0) continue;
        if (t.v < 1) continue;
        if (!_reaches(origin, aim, t.pos + eng::Vec2{0, -2})) continue;
        hit = true;
        t.shake = 0.32 + 0.1 * Game.tool_lv;
        // A burning tree is put out, not cut.
        if (_is_burning(t)) {
            // Dousing adds no wear and takes no hit points, yet the swing still counts as a hit
            // for the feedback below.
            _douse(t, true);
            continue;
        }
        if (t.is_palm() && t.dead) {
            Game.sfx("rustle");
            add_float(t.pos + eng::Vec2{0, -50}, "DEAD PALM", eng::Color::hex("a39c9c"));
            continue;
        }
        // Leaves fly from every tree struck.
        if (t.is_palm())
            _add_leaves(t.pos, 5, {-12, -44, 24, 14}, {-14, -10, 28, 16}, {"58b548", "2f8a3e"});
        else
            _add_leaves(t.pos, 4, {-5, -12, 10, 6}, {-22, -30, 44, 22}, {"b08c62", "866246"});
        if (!t.is_palm()) {
            // Other trees are chopped down.
            Game.sfx("chop");
            burst("spark", t.pos + eng::Vec2{0, -10});
            _chop_feel(t);
            wear += 2;
            // Hit points may drop below zero; _fell then sets the felled flag, which keeps later
            // swings off this tree.
            t.hp -= power;
            t.hp_show = 2.5;
            if (t.hp <= 0) _fell(t);
            continue;
        }
        // A palm is cut at a ripe bunch.
        Game.sfx("rustle");
        // The lowest slot holding a ripe bunch is taken, so one swing works on one bunch at most.
        // With none ripe the palm only rustles and sheds leaves, without wear.
        int slot = -1;
        for (int k = 0; k < 3; ++k)
            if (t.sl[size_t(k)] == 2) {
                slot = k;
                break;
            }
        if (slot < 0) continue;
        wear += 1;
        t.cut += power;
        t.hp_show = 2.5;
        if (t.cut >= PALM_NEED[size_t(t.v)]) {
            // Power beyond the need is lost, not carried to the next bunch: with a need of 4, a
            // cut of 3 plus a power of 3 makes 6 and goes back to 0.
            t.cut = 0;
            t.sl[size_t(slot)] = 0;
            t.tm[size_t(slot)] = _ripen_time();
            // Called once the slot's stage and new timer are set, so that both calls work from the
            // emptied bunch.
            _remember_tree(t);
            _refresh_fruit(t);
            haptic(28);
            // The palm's kind is also its yield. Each piece makes its own lucky roll, so kind 3
            // gives three to six, and each one is counted for the isle.
            for (int i = 0; i < t.v; ++i) {
                _drop(t.pos, "ffb", 0);
                _count_isle(IsleStat::HARVESTED, t);
                if (_lucky()) {
                    _drop(t.pos, "ffb", 0);
                    _count_isle(IsleStat::HARVESTED, t);
                }
            }
            Game.check_goals();
        } else {
            burst("spark", t.pos + eng::Vec2{0, -34});
        }
    }
    for (Hen& h : hens) {
        // The near rule is off and the edges are strict, so a hen at the player's feet but behind
        // the swing is left in peace.
        if (!_reaches(origin, aim, h.pos, false, true)) continue;
        _scare_hen(h, 1.6, 0.3);
        hit = true;
        Game.sfx("cluck");
    }
    if (wear > 0) {
        Game.use_tool(wear);
        // Wear is summed over the whole swing and charged once. A tool already broken never gets
        // this far, so finding it broken here means this swing broke it, and the blade flies off
        // once.
        if (Game.tool_broken()) _snap_blade(aim);
    }
    // One save covers the whole swing, and only when the number of things on the ground has grown.
    if (Game.ground.size() > ground_before) Game.save_game();
    if (hit) {
        if (!slam && !_stop_asked) Game.hit_stop(0.03);
        bump_shake();
        if (slam) {
            if (!_stop_asked) Game.hit_stop(0.07);
            burst("shock", player->pos_f + eng::Vec2{20 * std::cos(aim), 10 * std::sin(aim)});
            Game.sfx("thud", -2);
        }
    }
}

// The first standing tree in list order that is within reach answers, not the nearest one, and the
// loop ends there. Its hit points and cut stay as they were.
void Garden::_handle_hit(eng::Vec2 origin, double aim) {
    _set_hint("@TOAST_TOOL REPAIR AT PAK DARMA", 4);
    for (TreeRecord& t : trees) {
        if (t.felled || t.fall_t >= 0) continue;
        if (!_reaches(origin, aim, t.pos + eng::Vec2{0, -2})) continue;
        t.shake = 0.16;
        Game.sfx("thud", -8);
        add_float(t.pos + eng::Vec2{0, -44}, "NO BLADE", eng::Color::hex("f08a2e"));
        return;
    }
}

// ---------------------------------------------------------------------------
// Felling
// ---------------------------------------------------------------------------

double Garden::_fell_regrow(const TreeRecord& t) const {
    if (Game.harm_stage() >= 4) return NEVER;
    // Felled trees of the forest isle stay gone, except kind 7, which regrows like the trees
    // elsewhere.
    if (t.wana && t.v != 7) return NEVER;
    const auto row = TREE.find(t.v);
    const double base = row == TREE.end() ? 110 : row->second.regrow;
    // With the fallback base of 110 the spread is 99 to 132 seconds before REGROW_MUL; harm stages
    // 2 and 3 double the result.
    double r = base * REGROW_MUL * rng().randf_range(0.9, 1.2);
    if (Game.harm_stage() >= 2) r *= 2;
    return r;
}

// Shared by the player's chopping and the workers. The flag is set first, so a second call does
// nothing. A worker's tree leaves no drops, is counted under its own statistic, and is heard only
// within 220 of the player, more quietly.
void Garden::_fell(TreeRecord& t, bool by_worker) {
    if (t.felled) return;
    t.felled = true;
    t.regrow = _fell_regrow(t);
    if (t.wana && t.v != 7) {
        t.bare = true;
        Game.add_stat("wana");
        if (!Game._dev_mode && !Game.has_flag("wana_cut")) {
            // Marked before the talk is queued, so another forest tree felled by the same swing
            // does not queue it again. The talk itself waits until the current work is over, and
            // the HUD is tested at that later moment.
            Game.mark("wana_cut");
            call_deferred([this] {
                if (hud) hud->talk("ulin_cut");
            });
        }
    }
    // Must follow the felled, regrow and bare fields set above, so that the tree is remembered as
    // a stump.
    _remember_tree(t);
    if (t.occ) t.occ->on = false;
    if (t.shadow) t.shadow->visible = false;
    if (t.refl) t.refl->visible = false;
    for (Sprite2D* f : t.fruit)
        if (f) f->visible = false;
    if (by_worker) {
        _count_isle(IsleStat::WORKERS, t);
    } else {
        Game.add_stat("felled");
        _count_isle(IsleStat::FELLED, t);
    }
    _isle_check();
    if (!by_worker) Game.sfx("fall");
    else if (player && _iso(t.pos) <= 220) Game.sfx("fall", -8);
    int side = 1;
    // A worker's tree falls to a random side; the player's falls away from the player, and to the
    // right when there is no player.
    if (by_worker) side = rng().randf() < 0.5 ? -1 : 1;
    else if (player) side = player->pos_f.x < t.pos.x ? 1 : -1;
    if (!by_worker) {
        const auto row = TREE.find(t.v);
        int n = row == TREE.end() ? 0 : row->second.drops;
        // This also guards the table row: a kind without a row has n at 0, so the row is never
        // read. Two drops, tool level 2 and a lucky roll make four, lying 10, 18, 26 and 34 px out
        // on the side of the fall.
        if (n > 0) {
            if (Game.tool_lv >= 2) ++n;
            if (_lucky()) ++n;
            for (int i = 0; i < n; ++i)
                _drop(t.pos + eng::Vec2{side * (10.0 + 8 * i), 2}, row->second.drop, 0.65);
        }
        Game.check_goals();
    }
    t.stump->visible = true;
    // Zero starts the running fall; a value below zero means none.
    t.fall_t = 0;
    t.fall_side = side;
    t.fall_by_worker = by_worker;
}

void Garden::_drop(eng::Vec2 source, const std::string& id, double delay) { _spawn_drop(source, id, delay); }

// ---------------------------------------------------------------------------
// Feel
// ---------------------------------------------------------------------------

void Garden::_chop_feel(TreeRecord& t) {
    const int lv = Game.tool_lv;
    haptic(14 + 6 * lv);
    const double away = player && player->pos_f.x > t.pos.x ? -1 : 1;
    // Chips grow with the tool: 2, 6 and 10 at levels 0, 1 and 2, thrown away from the player.
    for (int i = 0; i < 2 + 4 * lv; ++i) {
        Leaf l;
        l.p = t.pos + eng::Vec2{rng().randf_range(-4, 4), rng().randf_range(-14, -6)};
        l.v = {away * rng().randf_range(14, 40 + 22.0 * lv), -rng().randf_range(12, 46 + 16.0 * lv)};
        l.gy = t.pos.y + rng().randf_range(-2, 8);
        static const char* COLS[3] = {"b08c62", "866246", "e8b56b"};
        l.c = eng::Color::hex(COLS[i % 3]);
        leaves.push_back(l);
    }
    if (lv >= 1) {
        burst("dust", t.pos + eng::Vec2{0, -10});
        Game.sfx("thud", -6);
        Game.hit_stop(0.035 + 0.02 * lv);
        // Tells _on_swing_hit that a stop of 0.055 s at level 1, or 0.075 s at level 2, has been
        // asked for.
        _stop_asked = true;
    }
    if (lv >= 2) {
        burst("shock", t.pos + eng::Vec2{0, -10});
        bump_shake();
    }
}

void Garden::_snap_blade(double aim) {
    if (!player) return;
    FlyingBlade b;
    // The facing sign decides both the side where the blade lands and the direction of its spin.
    b.f = player->face >= 0 ? 1 : -1;
    b.from = player->pos_f + eng::Vec2{18 * std::cos(aim), 9 * std::sin(aim)};
    b.to = player->pos_f + eng::Vec2{30.0 * b.f, 9};
    b.spr = add_sprite("icon_egrek_" + std::to_string(Game.tool_lv + 1) + "_blade", b.from, {-6, -5});
    b.spr->centered = false;
    burst("spark", b.from + eng::Vec2{0, -16});
    _blades.push_back(b);
}

void Garden::_update_blades(double delta) {
    for (FlyingBlade& b : _blades) {
        b.t += delta;
        // The parent node moves along the ground while the sprite's own offset carries the height.
        // Time runs on even without a node, so such an entry still expires below.
        Node2D* n = b.spr ? b.spr->parent2d() : nullptr;
        if (!n) continue;
        const double x = std::min(1.0, b.t / 0.45);
        n->position = b.from + (b.to - b.from) * x;
        double up;
        // Height climbs from 16 to 30 in 0.18 s, then sinks to 3 over the next 0.27 s and stays
        // there. At 0.315 s it is halfway down, at 16.5.
        if (b.t < 0.18) up = 16 + (30 - 16) * (b.t / 0.18);
        else up = 30 - (30 - 3) * std::min(1.0, (b.t - 0.18) / 0.27);
        b.spr->position = {0, -up};
        b.spr->rotation = b.f * 2 * M_PI * x;
        if (b.t >= 0.45 && !b.landed) {
            b.landed = true;
            burst("dust", b.to);
        }
        // After landing at 0.45 s the blade lies for 3 s, then fades over 0.5 s; the loop below
        // removes it once it is fully clear.
        if (b.t > 3.45) b.spr->self_modulate = eng::Color(1, 1, 1, float(std::max(0.0, 1 - (b.t - 3.45) / 0.5)));
    }
    for (auto it = _blades.begin(); it != _blades.end();) {
        if (it->t > 3.95) {
            if (it->spr && it->spr->parent2d()) it->spr->parent2d()->queue_free();
            it = _blades.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------
// Trails, cone and pips
// ---------------------------------------------------------------------------

void Garden::_on_slashed(int step, eng::Vec2 origin, double aim) {
    if (Game.tool_broken()) return;
    _trails.push_back({origin, aim, step, 0.0});
}

void Garden::_update_trails(double delta) {
    for (SwingTrail& t : _trails) t.t += delta;
    // The lifetime is the 0.07 s of growth plus the 0.15 s of fading used in _draw_trails.
    std::erase_if(_trails, [](const SwingTrail& t) { return t.t >= 0.22; });
}

void Garden::_draw_trails(eng::Canvas& c) {
    const double range = swing_range(), arc = swing_arc();
    for (const SwingTrail& t : _trails) {
        const double grow = std::min(1.0, t.t / 0.07);
        const double alpha = t.t < 0.07 ? 1.0 : std::max(0.0, 1 - (t.t - 0.07) / 0.15);
        const eng::Vec2 o = t.p + eng::Vec2{0, -10};
        const eng::Color cream(GameCore::CREAM.r, GameCore::CREAM.g, GameCore::CREAM.b, float(0.6 * alpha));
        const eng::Color bright(1, 1, 1, float(0.95 * alpha));
        if (t.s <= 1) {
            // The radius follows the swing range, 30 px for a range of 46, so the talent that
            // widens the reach also widens the drawn arc.
            double r = 30 * range / 46 * grow;
            eng::Vec2 oo = o;
            if (t.s == 1) {
                r *= 0.82;
                oo.y += 2;
            }
            const double a0 = t.a - 1.1 * arc, a1 = t.a + 1.1 * arc;
            const int n = 12;
            for (int i = 0; i < n; ++i) {
                const double u0 = double(i) / n, u1 = double(i + 1) / n;
                // Step 1 runs the same arc backwards, so its bright leading quarter, the last 3 of
                // 12 segments, ends on the opposite side from step 0.
                const double s0 = t.s == 0 ? u0 : 1 - u0, s1 = t.s == 0 ? u1 : 1 - u1;
                const double b0 = a0 + (a1 - a0) * s0, b1 = a0 + (a1 - a0) * s1;
                const eng::Vec2 p0 = oo + eng::Vec2{r * std::cos(b0), r * std::sin(b0) * 0.5};
                const eng::Vec2 p1 = oo + eng::Vec2{r * std::cos(b1), r * std::sin(b1) * 0.5};
                const bool lead = i >= n * 3 / 4;
                c.line(p0, p1, lead ? bright : cream, lead ? 2.0 : 1.0);
            }
        } else {
            const eng::Vec2 tip = o + eng::Vec2{18 * std::cos(t.a), 9 * std::sin(t.a)} * grow;
            c.line(o + eng::Vec2{0, -8}, tip, bright, 2.0);
            const eng::Color dark(GameCore::INK.r, GameCore::INK.g, GameCore::INK.b, float(0.7 * alpha));
            for (int i = 0; i < 7; ++i) {
                // Seven ticks, 30 degrees apart, form the lower half of a flattened ring around
                // the slam's tip.
                const double a = M_PI * i / 6;
                c.line(tip + eng::Vec2{3 * std::cos(a), 1.5 * std::sin(a)},
                       tip + eng::Vec2{7 * std::cos(a), 3.5 * std::sin(a)}, dark, 1.0);
            }
        }
    }
}

void Garden::_draw_cone(eng::Canvas& c) {
    if (!player || !player->visible) return;
    const std::string& m = hud->menu;
    if (m == "title" || m == "profiles" || m == "settings") return;
    const double aim = _player_aim(), arc = swing_arc();
    // Drawn shorter than the true reach, 38 px for a range of 46, but with the same half-height
    // flattening that _reaches applies.
    const double r = 38 * swing_range() / 46;
    const eng::Vec2 o = player->pos_f;
    std::vector<eng::Vec2> pts{o};
    for (int i = 0; i <= 8; ++i) {
        const double a = aim - arc + 2 * arc * i / 8;
        pts.push_back(o + eng::Vec2{r * std::cos(a), r * std::sin(a) * 0.5});
    }
    const eng::Color cr = GameCore::CREAM;
    c.polygon(pts, eng::Color(cr.r, cr.g, cr.b, _cone_flash > 0 ? 0.39f : 0.14f));
    for (size_t i = 0; i + 1 < pts.size(); ++i) c.line(pts[i], pts[i + 1], eng::Color(cr.r, cr.g, cr.b, 0.5f), 1.0);
    c.line(pts.back(), o, eng::Color(cr.r, cr.g, cr.b, 0.5f), 1.0);
}

void Garden::_draw_pips(eng::Canvas& c) {
    const eng::Color lit = eng::Color::hex("f08a2e"), dark = eng::Color::hex("3d2a26");
    for (const TreeRecord& t : trees) {
        if (t.felled || t.hp_show <= 0) continue;
        int n = 0, on = 0;
        if (!t.is_palm()) {
            n = t.hp_max;
            on = t.hp;
        } else {
            n = PALM_NEED[size_t(t.v)];
            // A palm that falls to a single point of power, or has not been cut yet, shows no
            // pips.
            if (n <= 1 || t.cut <= 0) continue;
            on = n - t.cut;
        }
        if (n <= 0) continue;
        // Pips are 5 px wide on a 6 px pitch, so four take 23 px and start 11.5 px left of the
        // foot, floored to a whole pixel.
        const double x0 = std::floor(t.pos.x - (n * 6 - 1) / 2.0);
        for (int i = 0; i < n; ++i) c.rect({x0 + i * 6, t.pos.y - 58, 5, 4}, i < on ? lit : dark);
    }
}

void Garden::_draw_combo(eng::Canvas& c) {
    const int n = _combo_count();
    if (n <= 0 || !hud->menu.empty() || Game.attract || !player) return;
    const eng::Vec2 p = player->pos_f + eng::Vec2{0, 5};
    for (int i = 0; i < 3; ++i) {
        eng::Color col = eng::Color::hex("3d2a26");
        if (i < n) col = i == 2 ? GameCore::GOLD : eng::Color::hex("9ad6c8");
        c.rect({std::floor(p.x - 8 + i * 6), std::floor(p.y), 4, 2}, col);
    }
}

// ---------------------------------------------------------------------------
// The player body's side
// ---------------------------------------------------------------------------

void Garden::_connect_player() {
    // The player must exist before this is called; otherwise nothing is connected and swings have
    // no effect on the scene.
    if (!player) return;
    connect(player->swing_hit, [this](eng::Vec2 origin, double aim) { _on_swing_hit(origin, aim); });
    connect(player->slashed, [this](int step, eng::Vec2 origin, double aim) { _on_slashed(step, origin, aim); });
    connect(player->stepped, [this](eng::Vec2 p, bool wet) { _on_stepped(p, wet); });
    connect(player->dashed, [this](eng::Vec2 at) {
        burst("dashpuff", at);
        burst("pickup", at + eng::Vec2{0, -6});
        Game.record_mentor_dash();
    });
    connect(player->footfall, [this] { Game.sfx(_is_soil(player->pos_f) ? "step_soil" : "step_grass"); });
}

// Without a player the step reads 0, which is never a slam.
int Garden::_combo_step() const { return player ? player->step : 0; }
int Garden::_combo_count() const { return player ? player->combo_shown() : 0; }
double Garden::_player_aim() const { return player ? player->aim : 0.0; }
