/*
 * Turns the harm stage and the health of the isles into what the player sees: dryness values for
 * the shaders, banners, dead palms, blight marks and haze. apply() takes up a new harm stage and
 * isle_check() looks at the named isles; both refresh the isle slots through isle_values(), which
 * ends by pushing uniforms to the registered materials, and both then check the palms again. Game
 * flags remember which banners were raised, while _harm_seen and _isle_seen hold the last values
 * to compare with.
 */
#include "scenes/isles_harm.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "scenes/isles_guide.hpp"
#include "world/world_base.hpp"

using eng::Color;
using eng::Vec2;

IslesHarm::IslesHarm(Host& host) : _h(host) {}

// Health of 82 or more gives 0 and 10 or less gives 1, with a straight line between: 46 gives (82
// - 46) / 72 = 0.5.
double IslesHarm::isle_dry(double h) { return std::clamp((82.0 - h) / 72.0, 0.0, 1.0); }

double IslesHarm::dead_risk_of(double h) { return h >= 40 ? 0.0 : (h >= 20 ? 0.12 : 0.35); }

// The isle whose ellipse is nearest, measured in radii and not pixels, lends its dryness, and the
// larger of that and the group's value is used. Green pixels go all the way to a straw tone,
// others 45% of the way to a paler one. With d = 1, (0.2, 0.6, 0.2) has l = 0.436 and ends near
// (0.61, 0.49, 0.28).
Color IslesHarm::dry_pixel(Color col, Vec2 wp, double dry, const std::vector<garden::IsleRow>& isl,
                           const std::vector<double>& idry) {
    double d = dry;
    if (!isl.empty()) {
        double best = 1e30, pick = 0;
        for (size_t i = 0; i < isl.size() && i < MAX_ISLES; ++i) {
            const double ex = (wp.x - isl[i].cx) / std::max(1e-4, isl[i].rx);
            const double ey = (wp.y - isl[i].cy) / std::max(1e-4, isl[i].ry);
            const double dist = std::hypot(ex, ey);
            if (dist < best) {
                best = dist;
                pick = i < idry.size() ? idry[i] : 0.0;
            }
        }
        d = std::max(dry, pick);
    }
    const double r = col.r, g = col.g, b = col.b;
    const double l = 0.3 * r + 0.59 * g + 0.11 * b;
    const double green = std::clamp((g - std::max(r, b)) * 3.0, 0.0, 1.0);
    const double sr = 1.16 * l + 0.10, sg = 0.98 * l + 0.06, sb = 0.60 * l + 0.02;
    const double dr = r + (1.08 * l + 0.08 - r) * 0.45, dg = g + (0.96 * l + 0.05 - g) * 0.45,
                 db = b + (0.78 * l + 0.03 - b) * 0.45;
    // Blue that leads by a sixth or more counts as full water, which makes k zero and leaves the
    // pixel unchanged.
    const double water = std::clamp((b - std::max(r, 0.9 * g)) * 6.0, 0.0, 1.0);
    const double tr = dr + (sr - dr) * green, tg = dg + (sg - dg) * green, tb = db + (sb - db) * green;
    const double k = d * (1.0 - water);
    return Color(static_cast<float>(r + (tr - r) * k), static_cast<float>(g + (tg - g) * k),
                 static_cast<float>(b + (tb - b) * k), col.a);
}

bool IslesHarm::stage_changed() const { return Game.harm_stage() != _harm_seen; }

void IslesHarm::apply() {
    const int st = std::clamp(Game.harm_stage(), 0, 4);
    // _harm_seen is -1 until the first call, so the stage found at set-up raises no banner. A jump
    // from 1 to 3 announces 3 alone.
    if (_harm_seen >= 0 && st > _harm_seen) {
        const std::string mark = "hs" + std::to_string(st);
        if (!Game.has_flag(mark)) {
            Game.mark(mark);
            _h.banner(HARM_NOTE[st], HARM_SUB[st], "warn", true);
            _h.sfx("deny");
        }
    }
    _harm_seen = st;
    _dry = DRY[st];
    isle_values();
    update_palm_health();
    for (int i = 0; i < _h.tree_count(); ++i) _h.tint_tree(i);
}

// Both lists are filled in step and cut at MAX_ISLES, because push_uniforms() reads them with one
// index. An unnamed row keeps its slot with dryness 0, so it can still be the nearest isle.
void IslesHarm::isle_values() {
    _isl.clear();
    _idry.clear();
    const auto& rows = _h.isle_rows();
    for (size_t i = 0; i < rows.size() && i < MAX_ISLES; ++i) {
        _isl.push_back(rows[i]);
        _idry.push_back(rows[i].name.empty() ? 0.0 : isle_dry(Game.isle_health(rows[i].name)));
    }
    push_uniforms();
}

// A late material gets the current values at once, so it need not be added before apply().
void IslesHarm::add_material(std::shared_ptr<eng::ShaderProgram> m) {
    if (!m) return;
    _mats.push_back(std::move(m));
    push_uniforms();
}

void IslesHarm::push_uniforms() {
    std::vector<eng::UniformVec4> isl;
    std::vector<float> idry;
    for (size_t i = 0; i < MAX_ISLES; ++i) {
        if (i < _isl.size()) {
            isl.push_back({float(_isl[i].cx), float(_isl[i].cy), float(_isl[i].rx), float(_isl[i].ry)});
            idry.push_back(float(_idry[i]));
        } else {
            isl.push_back({0, 0, 1, 1});
            idry.push_back(0);
        }
    }
    for (auto& m : _mats) {
        m->set_float("dry", float(_dry));
        m->set_vec4_array("isl", isl);
        m->set_float_array("idry", idry);
        m->set_int("n_isl", static_cast<int>(_isl.size()));
    }
}

void IslesHarm::isle_check() {
    isle_values();
    for (const auto& name : Game.ISLES_NAMED) {
        if (!Game.isle_n0.count(name)) continue;
        const int h = Game.isle_health(name);
        const int s = Game.isle_stage(h);
        auto it = _isle_seen.find(name);
        // An isle seen for the first time counts as unchanged, so it cannot be reported as
        // recovering; it can still be reported as dry.
        const int prev = it == _isle_seen.end() ? s : Game.isle_stage(it->second);
        char sub[64];
        std::snprintf(sub, sizeof sub, Game.t("LAND %d/100").c_str(), h);
        if (prev > s) {
            if (_h.land_banners())
                _h.banner(Game.t(name) + " " + Game.t("IS RECOVERING"), sub, "land_recover", false);
        } else if (s > 0) {
            const std::string mark = "ih_" + name + "_" + std::to_string(s);
            // The flag is set even when land banners are off, so a stage passed in silence is not
            // announced later.
            if (!Game.has_flag(mark)) {
                Game.mark(mark);
                if (_h.land_banners())
                    _h.banner(Game.t(name) + " - " + Game.t(Game.ISLE_STAGE[s]),
                              std::string(sub) + " - " + Game.t(ISLE_SUB[s]), "land_dry", false);
            }
        }
        _isle_seen[name] = h;
    }
    update_palm_health();
}

void IslesHarm::update_palm_health() {
    std::map<std::string, double> regional;
    for (const auto& name : Game.ISLES_NAMED) regional[name] = dead_risk_of(Game.isle_health(name));
    const double global = DEAD[std::clamp(Game.harm_stage(), 0, 4)];
    for (int i = 0; i < _h.tree_count(); ++i) {
        const IslesTree t = _h.tree(i);
        if (!t.palm() || t.felled) continue;
        double risk = global;
        auto it = regional.find(t.isle);
        if (it != regional.end()) risk = std::max(risk, it->second);
        // The roll is keyed by the tree's index and compared with the larger of the two risks. At
        // harm stage 3 on an isle of health 15 the risk is max(0.3, 0.35), so a roll of 0.32 means
        // dead.
        const bool dead = world_base::_hash(i, 77) < risk;
        // Only a change is passed on, since setting the mark makes the palm's bunches start over.
        if (dead != _h.palm_dead(i)) {
            _h.set_palm_dead(i, dead);
            _h.tint_tree(i);
        }
    }
}

// A near fire lifts the haze to at least 0.4, and full rain takes away 60%: stage 2 gives 0.5 dry
// and 0.2 in rain.
double IslesHarm::haze_k(int stage, bool fire_near, double rain) {
    double k = 0.25 * stage;
    if (fire_near) k = std::max(k, 0.4);
    return std::clamp(k * (1.0 - 0.6 * rain), 0.0, 1.0);
}

// Walks 36 px cells of the world, not of the screen, so marks stay on their ground as the view
// moves.
void IslesHarm::draw_blight(eng::Canvas& c, Vec2 co) const {
    const int c0 = static_cast<int>(std::floor(co.x / 36)) - 1, r0 = static_cast<int>(std::floor(co.y / 36)) - 1;
    const int ncol = 640 / 36 + 3, nrow = 360 / 36 + 3;
    std::map<std::string, double> health;
    const auto& rows = _h.isle_rows();
    const Color crack_c(0.24f, 0.13f, 0.09f, 1), twig_a(0.42f, 0.3f, 0.2f, 1), twig_b(0.62f, 0.46f, 0.25f, 1);
    for (int cy = r0; cy < r0 + nrow; ++cy)
        for (int cx = c0; cx < c0 + ncol; ++cx) {
            const double r = world_base::_hash(cx, 7 * cy + 3);
            if (r > 0.6) continue;
            const Vec2 p = Vec2(cx * 36 + world_base::_hash(cx, cy) * 36, cy * 36 + world_base::_hash(cy, cx + 5) * 36).floor();
            const int kind = _h.kind_at(p);
            if (kind != 1 && kind != 2) continue;
            const std::string isle = IslesGuide::isle_name(rows, p);
            auto it = health.find(isle);
            if (it == health.end()) it = health.emplace(isle, Game.isle_health(isle)).first;
            const double bl = std::clamp((70.0 - it->second) / 60.0, 0.0, 1.0);
            // The same r is held against a limit that grows as health falls, so marks are added
            // without moving the old ones. Health 40 gives bl = 0.5 and keeps cells with r up to
            // 0.3.
            if (r > 0.6 * bl) continue;
            if (_h.blight_blocked(p)) continue;
            const float a = static_cast<float>(0.35 + 0.45 * bl);
            if (kind == 2 || world_base::_hash(cx + 3, cy) < 0.45) {
                Vec2 q = p;
                for (int s = 0; s <= 3; ++s) {
                    const int run = 3 + static_cast<int>(std::floor(world_base::_hash(cx + s, cy) * 3));
                    const int dy = ((s + cx) % 2 == 0) ? 1 : -1;
                    const Vec2 nq = q + Vec2(run, dy);
                    c.line(q, nq, crack_c.with_alpha(a));
                    q = nq;
                    if (s == 1) c.line(q, q + Vec2(-1, 2), crack_c.with_alpha(a));
                }
            } else {
                c.rect(eng::Rect2(p.x, p.y, 5, 1), twig_a.with_alpha(a));
                c.rect(eng::Rect2(p.x + 2, p.y - 1, 1, 1), twig_a.with_alpha(a));
                c.rect(eng::Rect2(p.x + 6, p.y + 1, 2, 1), twig_b.with_alpha(a));
            }
        }
}

void IslesHarm::draw_haze(eng::Canvas& c, Vec2 co, double time, double k) {
    if (k <= 0.02) return;
    const double P = 640 + 260, Q = 360 + 120;
    // Floor keeps the result in 0 to m for negative v too: wrap(-30, 900) is 870. Taking co off
    // before and adding it after lets the haze drift in the world yet stay around the view.
    auto wrap = [](double v, double m) { return v - std::floor(v / m) * m; };
    const Color band(0.82f, 0.74f, 0.62f, static_cast<float>(0.05 + 0.07 * k));
    for (int i = 0; i <= 8; ++i) {
        const double w = 150 + world_base::_hash(i, 3) * 130;
        const double x = std::floor(co.x + wrap(world_base::_hash(i, 5) * P + time * (5 + world_base::_hash(i, 9) * 7) - co.x, P) - 200);
        const double y = std::floor(co.y + wrap(world_base::_hash(i, 7) * Q + 6 * std::sin(0.2 * time + i) - co.y, Q) - 60);
        c.rect(eng::Rect2(x + 14, y, w - 28, 4), band);
        c.rect(eng::Rect2(x, y + 4, w, 9), band);
        c.rect(eng::Rect2(x + 22, y + 13, w - 50, 4), band);
    }
    const int n = static_cast<int>(std::floor(34 * k));
    for (int i = 0; i < n; ++i) {
        const double x = co.x + wrap(world_base::_hash(i, 21) * 720 - 7 * time + 5 * std::sin(1.3 * time + i) - co.x, 720) - 40;
        const double y = co.y + wrap(world_base::_hash(i, 33) * 440 + time * (9 + world_base::_hash(i, 4) * 8) - co.y, 440) - 40;
        c.rect(eng::Rect2(std::floor(x), std::floor(y), 1, 1),
               i % 3 > 0 ? Color(0.9f, 0.86f, 0.8f, 0.75f) : Color(0.42f, 0.39f, 0.44f, 0.8f));
    }
}
