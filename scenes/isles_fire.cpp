/*
 * Runs the tree fires: which trees burn, how fire spreads, and the flames, smoke, arrows and
 * banners that show it. The states in `_s` are indexed like the host's trees, and a tree burns
 * while its `burn`, in seconds of fuel, is above zero. ignite() fills it, update() runs it down,
 * and douse() or char_tree() ends it. update() also rebuilds the tongues and moves the flame
 * particles, which draw_tongues() and draw_fire() then only read, so it has to run before a new
 * fire can show. Flame sizes follow the tree outlines that set_picture() measures.
 */
#include "scenes/isles_fire.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "scenes/garden_data.hpp"

using eng::Color;
using eng::Vec2;

namespace {
constexpr double PI = 3.14159265358979323846;
const std::array<const char*, 8> DIRS = {"EAST", "SOUTH-EAST", "SOUTH", "SOUTH-WEST",
                                         "WEST", "NORTH-WEST", "NORTH", "NORTH-EAST"};
// Kinds outside 1 to 9 never catch fire through ignite() and are passed over by random_tree().
bool tree_kind(int v) { return v >= 1 && v <= 9; }
}  // namespace

// Row order matters: sync_layers() lights a run of rows from the front of a list, at least two, so
// the first rows burn longest. Each list starts with its `behind` rows, which leaves a weak fire
// glowing behind the tree.
const std::map<int, std::vector<IslesFire::LayeredRow>>& IslesFire::FIRE_LAYERED() {
    static const std::map<int, std::vector<LayeredRow>> t = {
        {1, {{-8, -7, 8, 12, true}, {10, -10, 7, 12, true}, {2, 0, 11, 9, false}, {5, -4, 9, 12, false}, {8, -10, 7, 10, false}}},
        {6, {{-8, -5, 10, 15, true}, {-9, -14, 9, 15, true}, {5, -26, 8, 15, true}, {-1, 0, 13, 12, false},
             {5, -6, 12, 16, false}, {8, -13, 10, 17, false}, {7, -21, 8, 13, false}}},
        {8, {{-7, -5, 8, 13, true}, {1, -13, 9, 12, true}, {3, 0, 12, 10, false}, {6, -4, 9, 13, false}, {8, -10, 7, 12, false}}},
        {9, {{-4, -6, 7, 12, true}, {2, -15, 7, 12, true}, {0, -1, 10, 10, false}, {3, -7, 8, 13, false}, {4, -14, 6, 12, false}}}};
    return t;
}

IslesFire::IslesFire(Host& host, uint32_t seed) : _h(host), _rng(seed) { resize(host.tree_count()); }

// Trees that stay keep their state and new ones start unlit. The size must match the host's tree
// count, because each index here is passed to the host's tree().
void IslesFire::resize(int n) { _s.resize(static_cast<size_t>(std::max(0, n))); }

// Puts back a saved fire without telling the host. Bad indexes are ignored and the fuel is held
// between 0 and FUEL.
void IslesFire::restore(int i, double burn, double spread) {
    if (i < 0 || i >= static_cast<int>(_s.size())) return;
    _s[i].burn = std::clamp(burn, 0.0, FUEL);
    _s[i].spread = std::max(0.0, spread);
}

// Returns false and changes nothing for a bad index, a felled or already burning tree, or a kind
// that cannot burn, so callers may try it freely.
bool IslesFire::ignite(int i) {
    if (i < 0 || i >= static_cast<int>(_s.size())) return false;
    const IslesTree t = _h.tree(i);
    if (t.felled || _s[i].burn > 0 || !tree_kind(t.v)) return false;
    _s[i].burn = FUEL;
    _s[i].spread = rnd(4, 7);
    _h.remember(i);
    return true;
}

// Does nothing to a tree that is not burning, so the host hears of each dousing once. The flying
// particles are left alone, and update() lets them live out their time.
void IslesFire::douse(int i, bool by_player) {
    if (i < 0 || i >= static_cast<int>(_s.size()) || _s[i].burn <= 0) return;
    _s[i].burn = 0;
    _s[i].front.clear();
    _s[i].back.clear();
    _s[i].layers = false;
    _h.remember(i);
    _h.doused(i, by_player);
}

// Does not check the index, so it must come from a loop over `_s`, as in update().
void IslesFire::char_tree(int i) {
    State& s = _s[i];
    s.burn = 0;
    s.front.clear();
    s.back.clear();
    s.layers = false;
    const IslesTree t = _h.tree(i);
    // True from harm stage 4 on, or at any stage for a `wana` tree of kind 4 or higher that has
    // hit points.
    const bool never = Game.harm_stage() >= 4 || (t.wana && t.v >= 4 && t.hp_max > 0);
    _h.charred(i, never);
}

// Nearest to the player first, with ties in index order. draw_arrows() relies on this: it names
// the first entry as the nearest and marks the first three.
std::vector<int> IslesFire::burning() const {
    std::vector<std::pair<double, int>> v;
    const Vec2 pl = _h.player_pos();
    for (size_t i = 0; i < _s.size(); ++i)
        if (_s[i].burn > 0) v.push_back({garden::ground_dist(_h.tree(int(i)).pos, pl), int(i)});
    std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<int> out;
    for (auto& e : v) out.push_back(e.second);
    return out;
}

std::vector<Vec2> IslesFire::pins() const {
    std::vector<Vec2> out;
    for (int i : burning()) out.push_back(_h.tree(i).pos);
    return out;
}

bool IslesFire::fire_within(Vec2 p, double reach) const {
    for (size_t i = 0; i < _s.size(); ++i)
        if (_s[i].burn > 0 && garden::ground_dist(_h.tree(int(i)).pos, p) <= reach) return true;
    return false;
}

// Gives an untranslated key, which callers pass through Game.t().
std::string IslesFire::dir_name(Vec2 p) const {
    const Vec2 d = p - _h.player_pos();
    if (d.length() < 40) return "RIGHT HERE";
    // Turns the angle into eighths of a circle, with y growing downward: (100, 100) gives 1,
    // SOUTH-EAST. Straight up gives -2, which the next line wraps to 6, NORTH.
    int idx = static_cast<int>(std::lround(std::atan2(d.y, d.x) / (PI / 4)));
    idx = ((idx % 8) + 8) % 8;
    return DIRS[idx];
}

// Strength from 0 to 1: a rise over the first three seconds times a decline over the last five. A
// tree lit long ago with 2.5 s of fuel left gives 1 * 0.5 = 0.5. A burning tree never drops below
// 0.25 * 0.2 = 0.05.
double IslesFire::flame_k(int i) const {
    const double b = _s[i].burn;
    if (b <= 0) return 0;
    return std::clamp((FUEL - b) / 3.0, 0.25, 1.0) * std::clamp(b / 5.0, 0.2, 1.0);
}

// Measures four frames of 40 by 56 px lying side by side. Row edges count from the middle column,
// 20, and use pixels more than half opaque, while the bounds take in every pixel that is not fully
// clear.
void IslesFire::set_picture(int kind, const eng::Image& img) {
    std::array<Contour, 4> cs;
    for (int f = 0; f < 4; ++f) {
        Contour& c = cs[f];
        int x0 = 40, y0 = 56, x1 = -1, y1 = -1;
        for (int y = 0; y < 56; ++y) {
            // A row without solid pixels keeps right below left, which is how sync_layers() knows
            // it is empty.
            int l = 20, r = -21;
            bool any = false;
            for (int x = 0; x < 40; ++x) {
                const Color p = img.get_pixel(f * 40 + x, y);
                if (p.a > 0.5f) {
                    if (!any) l = x - 20;
                    r = x - 20;
                    any = true;
                }
                if (p.a > 0.0f) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
            c.left[y] = l;
            c.right[y] = r;
        }
        c.empty = x1 < 0;
        if (!c.empty) c.bounds = eng::Rect2(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    }
    _contours[kind] = cs;
}

// Null when the kind has no measured picture or the frame is blank; callers then use plain sizes
// and leave the tongues unclamped.
const IslesFire::Contour* IslesFire::contour(int kind, int frame) const {
    auto it = _contours.find(kind);
    if (it == _contours.end()) return nullptr;
    const Contour& c = it->second[static_cast<size_t>(std::clamp(frame, 0, 3))];
    return c.empty ? nullptr : &c;
}

// Gives width, height and overall flame size relative to a tree 32 px wide and 46 px tall above
// row 52. A picture 24 px wide whose top is at row 6 gives 0.75, 1.0 and 0.68 + 0.24 = 0.92. Only
// the third value is clamped.
std::array<double, 3> IslesFire::fire_size(int i) const {
    const IslesTree t = _h.tree(i);
    const Contour* c = contour(t.v, _h.tree_frame(i));
    double w = 1, h = 1;
    if (c) {
        w = c->bounds.size.x / 32.0;
        h = (52.0 - c->bounds.pos.y) / 46.0;
    }
    return {w, h, std::clamp(0.68 * h + 0.32 * w, 0.52, 1.22)};
}

// Picks evenly among unburnt standing trees whose distance lies from lo to hi, both included. An
// empty isle name accepts trees of every isle, and no match gives nullopt.
std::optional<int> IslesFire::random_tree(double lo, double hi, const std::string& isle) {
    std::vector<int> cands;
    const Vec2 pl = _h.player_pos();
    for (int i = 0; i < static_cast<int>(_s.size()); ++i) {
        const IslesTree t = _h.tree(i);
        if (t.felled || _s[i].burn > 0 || !tree_kind(t.v)) continue;
        if (!isle.empty() && t.isle != isle) continue;
        const double d = garden::ground_dist(t.pos, pl);
        if (d >= lo && d <= hi) cands.push_back(i);
    }
    if (cands.empty()) return std::nullopt;
    return cands[std::uniform_int_distribution<size_t>(0, cands.size() - 1)(_rng)];
}

void IslesFire::spawn_flame(int i, double k, double time) {
    State& s = _s[i];
    const IslesTree t = _h.tree(i);
    const auto [w, h, z] = fire_size(i);
    const bool layered = FIRE_LAYERED().count(t.v) > 0;
    const double wd = wind(time);
    FlamePart fp;
    // About one flame in five starts at the foot of the trunk and the rest in the crown. Offsets
    // are from the tree's foot, with negative y upward.
    const bool base = rnd(0, 1) < 0.22;
    Vec2 off;
    if (base) {
        off = Vec2(rnd(-4, 4), rnd(-3, 0));
    } else {
        const double cy = t.palm() ? -34 : -30;
        off = Vec2(rnd(-15, 15) * (0.6 + 0.4 * k), cy + rnd(-9, 9));
        // Flames far out to the side start lower, which rounds off the crown's shape.
        if (std::abs(off.x) > 11) off.y += 6;
    }
    off = Vec2(off.x * w, off.y * h);
    // Kinds with their own rows have flames drawn in and moved right, in line with those rows: -10
    // becomes -2.5 and 10 becomes 10.5.
    if (layered && !base) off.x = 0.65 * off.x + 4;
    fp.p = off;
    fp.v = Vec2(rnd(2, 5) * wd, -rnd(22, 40) * (0.7 + 0.5 * k) * std::max(0.65, z));
    fp.life = rnd(0.45, 0.9) * (base ? 0.6 : 1.0);
    fp.s = rnd(1, 2.6) * (0.8 + 0.4 * k) * std::min(z, 1.0);
    fp.ph = rnd(0, 2 * PI);
    s.fp.push_back(fp);
}

// Builds the tongues anew from the time and the fire's strength, so nothing adds up between frames
// and a skipped frame does no harm.
void IslesFire::sync_layers(int i, double time) {
    State& s = _s[i];
    const IslesTree t = _h.tree(i);
    const double k = flame_k(i);
    const auto [w, h, z] = fire_size(i);
    const Contour* c = contour(t.v, _h.tree_frame(i));
    const double wd = wind(time);
    s.front.clear();
    s.back.clear();
    s.layers = true;
    auto clamp_x = [&](double x, double y, double margin) {
        if (!c) return x;
        // Row 52 is the tree's foot, so a tongue 14 px up is held to the outline at row 38. Rows
        // with no solid pixel leave x as it was.
        const int row = std::clamp(static_cast<int>(std::lround(52 + y)), 0, 52);
        if (c->right[row] < c->left[row]) return x;
        return std::clamp(x, c->left[row] - margin, c->right[row] + margin);
    };
    // The tree's and tongue's indexes shift the phase, so neighbours do not move in step. The
    // result stays between 0.44 and 1.0, and `sway` is handed back through the reference.
    auto rhythm_of = [&](int j, double& sway) {
        const double ph = 1.7 * i + 2.3 * j;
        const double f = 7 + 2.3 * (j % 3);
        sway = (1.35 * wd + 0.65 * std::sin(3.1 * time + ph)) * z;
        return 0.72 + 0.18 * std::sin(f * time + ph) + 0.1 * std::sin(2.7 * f * time + 1.3 * ph);
    };
    auto it = FIRE_LAYERED().find(t.v);
    if (it != FIRE_LAYERED().end()) {
        const auto& rows = it->second;
        const int n = static_cast<int>(rows.size());
        // The number of lit tongues grows with strength: with 7 rows, k = 0.5 gives 4.7, so 5. All
        // are lit from about k = 0.74, and never fewer than 2.
        const int used = std::clamp(static_cast<int>(std::ceil(n * std::min(1.0, 1.35 * k))), 2, n);
        for (int j = 0; j < used; ++j) {
            const auto& r = rows[j];
            double sway;
            const double rh = rhythm_of(j, sway);
            Tongue tg;
            // The rhythm moves the height between about 0.92 and 1.1 of the row's own. These rows
            // are not scaled by fire_size(), as they are already made for their kind.
            tg.h = r.h * (0.77 + 0.33 * rh) * (0.55 + 0.45 * k);
            tg.w = r.w;
            tg.root = Vec2(clamp_x(r.x, r.y, 1), r.y);
            tg.sway = sway;
            (r.behind ? s.back : s.front).push_back(tg);
        }
        return;
    }
    const int n = static_cast<int>(TONGUES.size());
    const int used = std::clamp(static_cast<int>(std::ceil(n * std::min(1.0, 1.35 * k))), 2, n);
    for (int j = 0; j < used; ++j) {
        const auto& r = TONGUES[j];
        double sway;
        const double rh = rhythm_of(j, sway);
        double x = r[0] * w, y = r[1];
        double width = (7 + 0.3 * r[2]) * z;
        double height = r[2] * rh * z * (0.55 + 0.45 * k);
        // The first two tongues stay at the foot: their height above the ground is not scaled and
        // the outline does not hold them.
        if (j <= 1) {
            x *= 0.84;
        } else {
            y *= h;
            // These two take fixed places near the trunk instead of the table's, scaled with the
            // tree.
            if (j == 2) { x = -3 * w; y = -10 * h; width *= 0.9; }
            if (j == 3) { x = 3 * w; y = -16 * h; width *= 0.9; }
            if (j >= 9) {
                y += 2 * h;
                // From the tenth tongue on, the height is limited to 44 percent of the tree's,
                // about 20 px at h = 1, so small trees do not get towering flames.
                height = std::min(height, 46 * h * 0.44);
            }
            x = clamp_x(x, y, 0);
        }
        s.front.push_back({Vec2(x, y), width, height, sway});
    }
}

void IslesFire::update_flames(int i, double delta, double time) {
    State& s = _s[i];
    const double k = flame_k(i);
    if (k > 0) {
        sync_layers(i, time);
        const double z = fire_size(i)[2];
        // Collects fractions of a particle between frames, so the rate does not depend on frame
        // length: 30 a second at full strength and size, 18 at k = 0.25.
        s.fspawn += delta * (14 + 16 * k) * std::clamp(z, 0.74, 1.0);
        while (s.fspawn >= 1 && static_cast<int>(s.fp.size()) < MAX_FLAME_PARTS) {
            spawn_flame(i, k, time);
            s.fspawn -= 1;
        }
        // While the particle limit holds spawning back, the debt must not pile up, or a burst
        // would follow once there is room.
        s.fspawn = std::min(s.fspawn, 2.0);
    } else if (s.layers) {
        s.front.clear();
        s.back.clear();
        s.layers = false;
    }
    const double wd = wind(time);
    for (auto& p : s.fp) {
        p.t += delta;
        const double age = p.t / p.life;
        // Sideways drift grows with age, so young flames rise straight and old ones bend with the
        // wind.
        p.p += (p.v + Vec2((5 * wd + 2 * std::sin(9 * time + p.ph)) * age, 0)) * delta;
        p.v *= 1 - 0.6 * delta;
    }
    s.fp.erase(std::remove_if(s.fp.begin(), s.fp.end(), [](const FlamePart& p) { return p.t >= p.life; }), s.fp.end());
}

void IslesFire::update(double delta, double time) {
    const int stage = Game.harm_stage();
    const double rain = _h.rain();
    // The list is taken before the loop, so a tree that catches during this pass starts burning
    // down in the next one.
    const std::vector<int> burning_now = [&] {
        std::vector<int> v;
        for (int i = 0; i < static_cast<int>(_s.size()); ++i)
            if (_s[i].burn > 0) v.push_back(i);
        return v;
    }();
    smoke_t -= delta;
    // One timer serves all trees, so they puff together every 0.3 s.
    const bool puff = smoke_t <= 0;
    if (puff) smoke_t = 0.3;
    const double wd = wind(time);
    auto count_burning = [&] {
        int n = 0;
        for (auto& s : _s) n += s.burn > 0 ? 1 : 0;
        return n;
    };
    for (int i : burning_now) {
        // Rain above 0.4 puts out every fire. Lighter rain, above 0.15, only stops new wildfires
        // further down.
        if (rain > 0.4) {
            douse(i, false);
            continue;
        }
        State& s = _s[i];
        s.burn -= delta;
        update_flames(i, delta, time);
        // Fuel may have just gone below zero; the floor keeps the tint from passing 1.
        _h.burn_tint(i, 1 - std::max(0.0, s.burn) / FUEL);
        const IslesTree t = _h.tree(i);
        const auto [w, h, z] = fire_size(i);
        (void)z;
        if (puff && _h.smoke_count() < MAX_PUFFS) {
            const bool layered = FIRE_LAYERED().count(t.v) > 0;
            const double o = layered ? 5 : 1, f = layered ? 0.67 : 0.77;
            for (int k = 0; k < 2; ++k)
                _h.add_smoke(t.pos + Vec2(o + rnd(-3, 3) * w, -46 * h * f + rnd(-2, 2)), rnd(0, 0.3), rnd(6, 10) * wd);
        }
        // About five sparks a second for each tree: at 60 frames a second the chance is 0.083 per
        // frame.
        if (rnd(0, 1) < 5 * delta && _h.particle_count() < MAX_PARTS) {
            Particle pt;
            pt.kind = "dot";
            pt.s = 1;
            pt.p = t.pos + Vec2(rnd(-10, 10) * w, rnd(-40, -20) * h);
            pt.v = Vec2(rnd(5, 16) * wd, rnd(-34, -18));
            pt.g = -14;
            pt.life = rnd(0.6, 1.1);
            pt.c = Color::hex(rnd(0, 1) < 0.5 ? "f7c552" : "f08a2e");
            _h.add_particle(pt);
        }
        s.spread -= delta;
        if (s.spread <= 0) {
            s.spread = rnd(4, 7);
            // Counts afresh instead of using the list, since trees may have caught or gone out
            // earlier in this pass.
            if (count_burning() < 4 && rnd(0, 1) < 0.3) {
                for (int j = 0; j < static_cast<int>(_s.size()); ++j) {
                    if (j == i || _s[j].burn > 0) continue;
                    const IslesTree o = _h.tree(j);
                    if (o.felled || !tree_kind(o.v)) continue;
                    // The first tree in index order within reach catches, not the nearest, and at
                    // most one per attempt.
                    if (o.pos.distance_to(t.pos) <= SPREAD_REACH) {
                        ignite(j);
                        break;
                    }
                }
            }
        }
        // Comes last, because char_tree() clears the state used above. A tree still burning has
        // its progress passed to the host every update.
        if (s.burn <= 0) char_tree(i);
        else _h.remember(i);
    }
    // Trees that went out still have particles in the air; they are moved here until the last one
    // has faded.
    for (int i = 0; i < static_cast<int>(_s.size()); ++i)
        if (_s[i].burn <= 0 && !_s[i].fp.empty()) update_flames(i, delta, time);

    // RAWA's peat keeps catching around the player during its fire goal.
    const bool on_rawa = Game.goal == Game.G_RAWA + 2 && _h.player_isle() == "RAWA";
    if (on_rawa && rain <= 0.4 && _h.play_live()) {
        gam_cd -= delta;
        int rawa_burning = 0;
        for (int i = 0; i < static_cast<int>(_s.size()); ++i)
            if (_s[i].burn > 0 && _h.tree(i).isle == "RAWA") ++rawa_burning;
        // The timer keeps running below zero while three trees burn, so a new fire follows as soon
        // as one of them ends.
        if (gam_cd <= 0 && rawa_burning < 3) {
            gam_cd = rnd(5, 8);
            if (auto j = random_tree(60, 320, "RAWA")) {
                ignite(*j);
                if (fire_note == 0) {
                    fire_note = 30;
                    _h.banner(Game.t("THE PEAT IS BURNING") + " - " + Game.t(dir_name(_h.tree(*j).pos)),
                              "FOLLOW THE RED ARROW");
                }
            }
        }
    }
    // Only wildfires come after this line, so anything that must run each update belongs above it.
    // Their timer stands still while one of these conditions holds.
    if (stage < 2 || rain > 0.15 || !_h.play_live() || Game._dev_mode) return;
    fire_cd -= delta;
    if (fire_cd > 0) return;
    static constexpr std::array<double, 5> EVERY = {0, 0, 170, 120, 90};
    // At stage 2 the wait is 170 s times 0.85 to 1.25, so 144.5 to 212.5 s. The two zeros are
    // never used, as lower stages have returned already.
    fire_cd = Game.goal == 16 ? rnd(14, 20) : EVERY[std::clamp(stage, 0, 4)] * rnd(0.85, 1.25);
    // The timer has been reset by now, so a turn that finds enough fires burning is skipped, not
    // put off.
    if (count_burning() >= (Game.goal == 16 ? 3 : 1)) return;
    if (auto j = random_tree(100, 380, "")) {
        ignite(*j);
        if (fire_note == 0) {
            fire_note = 40;
            _h.banner(Game.t("FIRE TO THE") + " " + Game.t(dir_name(_h.tree(*j).pos)), "FOLLOW THE RED ARROW");
            _h.sfx("deny");
        }
    }
}

// --- drawing -------------------------------------------------------------------

namespace {
// The half-circle at a tongue's root, every 30 degrees: the same for every
// tongue, so worked out once instead of per vertex of every tongue each frame.
struct RootArc {
    // Seven entries, for 0 to 180 degrees in steps of 30; tongue() loops over the same seven.
    double cos_r[7], sin_r[7];
    RootArc() {
        for (int k = 0, a = 0; a <= 180; ++k, a += 30) {
            const double r = a * PI / 180;
            cos_r[k] = std::cos(r);
            sin_r[k] = std::sin(r);
        }
    }
};

// Outlines a tongue with 12 points: seven around the rounded root from left to right, two up the
// right side, the tip, and two down the left. Sway acts more strongly the higher a point lies, so
// the root stays put and the tip leans fully.
void tongue(eng::Canvas& c, std::vector<Vec2>& pts, Vec2 root, double w, double h, double sway, Color col) {
    static const RootArc arc;
    if (w < 2 || h < 3) return;
    pts.clear();
    for (int k = 0; k < 7; ++k) pts.push_back(root + Vec2(-arc.cos_r[k] * w / 2, arc.sin_r[k] * 0.2 * w));
    pts.push_back(root + Vec2(0.38 * w + 0.3 * sway, -0.4 * h));
    pts.push_back(root + Vec2(0.12 * w + 0.75 * sway, -0.78 * h));
    pts.push_back(root + Vec2(sway, -h));
    pts.push_back(root + Vec2(-0.14 * w + 0.7 * sway, -0.72 * h));
    pts.push_back(root + Vec2(-0.4 * w + 0.3 * sway, -0.38 * h));
    c.polygon(pts, col);
}
}  // namespace

// Draws either the front or the back set, so the caller can draw the tree between two calls.
// Positions are taken relative to `origin`.
void IslesFire::draw_tongues(eng::Canvas& c, int i, bool front, Vec2 origin) const {
    const State& s = _s[i];
    if (s.burn <= 0) return;
    const Vec2 foot = _h.tree(i).pos - origin;
    const auto& shapes = front ? s.front : s.back;
    std::vector<Vec2> pts;   // one buffer for every tongue of the tree
    pts.reserve(12);
    for (const auto& L : TONGUE_LAYERS) {
        const Color col = Color::hex(L.col);
        for (const auto& t : shapes) {
            // Shorter inner layers are lifted a little so they sit inside the outer one: a 20 px
            // tongue at lh = 0.5 moves up 1.2 px.
            const Vec2 root = foot + t.root - Vec2(0, (1 - L.lh) * t.h * 0.12);
            tongue(c, pts, root, t.w * L.lw, t.h * L.lh, t.sway * L.lh, col);
        }
    }
}

void IslesFire::draw_fire(eng::Canvas& c, double time) const {
    for (int i = 0; i < static_cast<int>(_s.size()); ++i) {
        const State& s = _s[i];
        if (s.burn <= 0 && s.fp.empty()) continue;
        const IslesTree t = _h.tree(i);
        const double k = flame_k(i);
        const auto [w, h, z] = fire_size(i);
        if (k > 0) {
            // The flicker stays between 0.6 and 1.0, and the tree's index keeps the glows from
            // pulsing together.
            const float fl = static_cast<float>(0.8 + 0.2 * std::sin(13 * time + i) * std::sin(7.3 * time + 1));
            const Vec2 g = t.pos + Vec2(0, 2);
            // Halving the height makes the circles lie flat on the ground. The transform must be
            // popped before the crown's glow, which stays round.
            c.push_transform(eng::Transform2D::translate(g) * eng::Transform2D::scale(Vec2(1, 0.5)));
            c.circle(Vec2(), 46 * k * z, Color(0.96f, 0.5f, 0.16f, 0.08f * fl));
            c.circle(Vec2(), 26 * k * z, Color(0.98f, 0.66f, 0.22f, 0.12f * fl));
            c.pop_transform();
            const Vec2 a = t.pos + Vec2(0, -30 * h);
            c.circle(a, 40 * k * z, Color(0.95f, 0.45f, 0.15f, 0.06f * fl));
            c.circle(a, 22 * k * z, Color(1.0f, 0.75f, 0.3f, 0.09f * fl));
        }
        // Older particles are drawn in the first pass, so the young, bright ones end up on top.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& p : s.fp) {
                const double age = p.t / p.life;
                if ((pass == 0) != (age >= 0.45)) continue;
                Color col = Color::hex(FIRE_COL[std::min(static_cast<int>(std::floor(6 * age)), 5)]);
                const double size = std::max(1.0, std::floor(p.s * (1 - 0.7 * age)));
                // Fades out over the last 15 percent of life: at age 0.925 the alpha is 0.5.
                if (age > 0.85) col.a = static_cast<float>(std::clamp((1 - age) / 0.15, 0.0, 1.0));
                const Vec2 q = t.pos + p.p;
                c.rect(eng::Rect2(std::floor(q.x - std::floor(size / 2)), std::floor(q.y - size), size,
                                  size + (age < 0.4 ? 1 : 0)),
                       col);
            }
        if (k > 0)
            for (int b = 0; b < 3; ++b) {
                const double bh = 2 + std::floor(3 * std::abs(std::sin(8 * time + 2.1 * b + i)));
                c.rect(eng::Rect2(std::floor(t.pos.x + (-5 + 4 * b) * w), t.pos.y - bh, 2, bh), Color::hex("f7d25a"));
            }
    }
}

namespace {
// The gold takes its alpha from `col`, so a pulsing icon fades as a whole.
void flame_icon(eng::Canvas& c, Vec2 at, Color col) {
    const Color gold = Color::hex("f7c552").with_alpha(col.a);
    c.rect(eng::Rect2(at.x + 2, at.y, 2, 2), gold);
    c.rect(eng::Rect2(at.x + 1, at.y + 2, 4, 3), col);
    c.rect(eng::Rect2(at.x + 2, at.y + 3, 2, 2), gold);
    c.rect(eng::Rect2(at.x, at.y + 5, 6, 2), col);
}
}  // namespace

// `o` is the middle of the 640 by 360 px view. Up to three of the nearest fires are marked: those
// in view get a pointer above the flames, the others a badge near the edge with an arrow and the
// distance.
void IslesFire::draw_arrows(eng::Canvas& c, Vec2 o, double time) const {
    const auto list = burning();
    if (list.empty()) return;
    const double pulse = 0.65 + 0.35 * std::sin(8 * time);
    const Color red(0.94f, 0.27f, 0.16f, 1);
    const Color red_p = red.with_alpha(static_cast<float>(pulse));
    const Color ink = Color::hex("1f1a24");
    const Vec2 pl = _h.player_pos();
    char line[96];
    // The translated text is itself the format, so each translation must keep exactly one %d.
    std::snprintf(line, sizeof line, Game.t("FIRES %d").c_str(), static_cast<int>(list.size()));
    const std::string text = std::string(line) + " - " + Game.t("NEAREST") + " " + Game.t(dir_name(_h.tree(list[0]).pos));
    const Vec2 tl = o - Vec2(320, 180) + Vec2(0, 40);
    const double tw = std::max(0.0, double(Game.text_width(text)));
    c.rect(eng::Rect2(tl.x, tl.y, tw + 18, 12), ink.with_alpha(0.7f));
    flame_icon(c, tl + Vec2(3, 2), red_p);
    Game.draw_text(c, tl.x + 12, tl.y + 2, text, Color::hex("f7a26b"));
    std::vector<Vec2> badges;
    for (size_t n = 0; n < list.size() && n < 3; ++n) {
        const int i = list[n];
        const IslesTree t = _h.tree(i);
        const Vec2 target = t.pos + Vec2(0, -30);
        const Vec2 rel = target - o;
        if (std::abs(rel.x) < 300 && std::abs(rel.y) < 140) {
            // A fire within 50 px of the player needs no pointer.
            if (garden::ground_dist(t.pos, pl) <= 50) continue;
            const double h = fire_size(i)[1];
            const double clear = FIRE_LAYERED().count(t.v) ? 9 : 16;
            double y = t.pos.y - 46 * h - clear + std::round(2 * std::sin(6 * time));
            // Keeps the pointer in view when the flames of a tall tree reach the top edge.
            y = std::max(y, o.y - 180 + 16);
            const Vec2 m(std::round(t.pos.x), std::round(y));
            c.polygon({m + Vec2(-8, -10), m + Vec2(8, -10), m + Vec2(0, 1)}, ink);
            c.polygon({m + Vec2(-6, -9), m + Vec2(6, -9), m + Vec2(0, -2)}, red_p);
        } else {
            // Shrinks the offset until it fits 294 by 122 px: (600, 100) is scaled by 0.49 to
            // (294, 49). The floor of 1 prevents a division by zero when the fire lies straight
            // along one axis.
            const double f = std::min(294 / std::max(1.0, std::abs(rel.x)), 122 / std::max(1.0, std::abs(rel.y)));
            const Vec2 p = (o + rel * f).round();
            bool near = false;
            // Badges closer than 40 px would overlap; the nearer fire keeps its badge because the
            // list is sorted.
            for (auto& b : badges) near = near || b.distance_to(p) < 40;
            if (near) continue;
            badges.push_back(p);
            const Vec2 fwd = rel.normalized(), side(-fwd.y, fwd.x);
            c.polygon({p + fwd * 19, p + fwd * 7 + side * 7, p + fwd * 7 - side * 7}, ink);
            c.polygon({p + fwd * 17, p + fwd * 8 + side * 5, p + fwd * 8 - side * 5}, red_p);
            c.circle(p, 11, ink);
            c.circle(p, 9, red.lerp(Color::hex("ffd36e"), static_cast<float>((1 - pulse) * 0.8)));
            flame_icon(c, p - Vec2(3, 4), Color::hex("fff0c8"));
            char m[16];
            // Eight px count as one metre, so 400 px reads 50M.
            std::snprintf(m, sizeof m, "%dM", static_cast<int>(garden::ground_dist(t.pos, pl) / 8));
            // A fire 120 px or more below the middle has its distance written above the badge,
            // where the bottom edge cannot cut it off.
            Game.draw_text_centered(c, p.x, rel.y >= 120 ? p.y - 22 : p.y + 13, m, Color::hex("f6efe0"));
        }
    }
}
