// Placing trees, ferns and rocks: seeded dart throwing inside each planting
// zone, kept off paths, shores, planks and every place the scene's set-up
// searches will use (the yard, the bench, the clearings of the people, the
// elder tree, the volcano bases), so the scene drops none of them.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tools/bake/world/noise.hpp"
#include "tools/bake/world/world.hpp"

namespace world {

namespace {

// Turns each scatter row of the layout into trees, ferns and rocks in the world's data by testing
// random points against the finished terrain. It reads ownership, kinds, materials, shore
// distances and plank runs, plus the fixed points in the data, so build_terrain has to run first.
// Accepted points go both into the output lists and into position lists shared by all rows, which
// makes later rows give way to earlier ones. A final pass adds ripe trees near home, and only then
// are the lists sorted, because that pass holds indices into the tree list.
struct Placed {
    std::vector<Vec> trees, ferns, rocks;
};

// Converts the offset from foot into units along two slanted ground axes: a step of (16, 8) adds
// one to u, a step of (-16, 8) adds one to v. The foot is the corner with the largest u and v, so
// the box extends up the picture from it, widened by m on every side.
bool in_iso_box(Vec p, Vec foot, double umin, double vmin, double m) {
    const double dx = (p.x - foot.x) / 16, dy = (p.y - foot.y) / 8;
    const double u = (dx + dy) / 2, v = (dy - dx) / 2;
    return umin - m < u && u < m && vmin - m < v && v < m;
}

// An empty list gives 1e9, so the first thing placed passes its spacing tests without a special
// case.
double min_dist(const std::vector<Vec>& pts, Vec p) {
    double best = 1e9;
    for (Vec q : pts) best = std::min(best, garden::ground_dist(p, q));
    return best;
}

}  // namespace

void place_props(World& w, const garden::Plan& plan) {
    const Layout& L = w.layout;
    const Terrain& t = w.t;
    garden::Data& d = w.data;
    const Vec home = d.home();

    // Kept clear, with a pad that grows for trees (their crowns and obstacles are biggest).
    auto blocked = [&](Vec p, double pad) {
        // The pad is 1 for trees, 0.8 for rocks and 0.6 for ferns, so the circle around home is
        // 46, 36.8 or 27.6 wide in radius.
        if (in_iso_box(p, d.pondok, -3.6, -3.2, 1.0 * pad) || garden::ground_dist(p, home) < 46 * pad) return true;
        if (garden::ground_dist(p, home + Vec(-26, 12)) < 40 * pad || garden::ground_dist(p, d.spawn) < 40 * pad) return true;
        // The 46 above the truck and the 24 around the dock lamp do not scale with pad, so they
        // hold equally for all three sorts.
        if ((std::fabs(p.x - d.truck.x) < 40 * pad && p.y > d.truck.y - 46 && p.y < d.truck.y + 16 * pad) ||
            garden::ground_dist(p, d.angkong) < 34 * pad || garden::ground_dist(p, d.dock_lamp) < 24)
            return true;
        if (d.mill) {
            const Vec mill{d.mill->x, d.mill->y};
            if (in_iso_box(p, mill, -5, -3.6, 1.2 * pad) || garden::ground_dist(p, mill + Vec(-53, -11)) < 52 * pad) return true;
        }
        // Tests p against several spots given as offsets from one optional anchor; an absent
        // anchor blocks nothing. The radii passed below are not scaled by pad.
        auto near_pts = [&](const std::optional<Vec>& at, std::initializer_list<Vec> pts, double r) {
            if (!at) return false;
            for (Vec o : pts)
                if (garden::ground_dist(p, *at + o) < r) return true;
            return false;
        };
        if (near_pts(plan.shed, {{0, 0}, {44, -22}, {-24, -12}, {20, -34}, {10, -17}, {22, -11}, {-12, -6}, {32, -28}, {-2, -23}}, 32) ||
            near_pts(plan.pile, {{0, 0}, {40, -16}, {20, -8}, {8, -14}, {30, -18}}, 32) ||
            near_pts(plan.bench, {{0, 0}, {-26, 13}, {40, -22}, {0, 16}, {0, -14}, {36, -4}, {-36, 4}, {-20, 24}, {10, 28}}, 34))
            return true;
        for (Vec q : plan.clearings) {
            // The ellipse is centred 16 below the clearing point, so it reaches 38 above that
            // point and 70 below it.
            const Vec dd = p - q - Vec(0, 16);
            if ((dd.x / 66) * (dd.x / 66) + (dd.y / 54) * (dd.y / 54) < 1) return true;
        }
        if (plan.giant) {
            const Vec dd = p - *plan.giant;
            // For a tree k is 1.35, which gives half-axes of 83.7 by 43.2; for a fern k is 1.25.
            const double k = 1.1 + 0.25 * pad;
            if ((dd.x / (62 * k)) * (dd.x / (62 * k)) + (dd.y / (32 * k)) * (dd.y / (32 * k)) < 1) return true;
        }
        for (Vec v : {garden::VOLCANO_BARA, garden::VOLCANO_CADAS}) {
            const double dx = (p.x - v.x) / (66 * 1.6), dy = (p.y - (v.y - 12)) / (22 * 1.6);
            if (dx * dx + dy * dy < 1) return true;
        }
        // Each run is tested as a copy, 12 wider on both sides and 12 longer at both ends. Bridges
        // and walkways also keep a circle of 56 clear at each end, while the dock's runs (type 2)
        // do not.
        for (const Run& r : t.runs) {
            Run grown = r;
            grown.hw += 12;
            const Vec u = (r.b - r.a).normalized();
            grown.a = r.a - u * 12;
            grown.b = r.b + u * 12;
            if (inside_run(grown, p)) return true;
            if (r.type != 2 && (garden::ground_dist(p, r.a) < 56 || garden::ground_dist(p, r.b) < 56)) return true;
        }
        for (const auto& [id, q] : plan.npcs)
            if (garden::ground_dist(p, q) < 40) return true;
        for (Vec h : plan.hens)
            if (garden::ground_dist(p, h) < 22) return true;
        return false;
    };
    // The index returned is the same number that build_terrain stores in owner, so the two can be
    // compared directly. An unknown name gives -1, and the row is then skipped.
    auto isle_of = [&](const std::string& n) {
        for (size_t i = 0; i < L.isles.size(); ++i)
            if (L.isles[i].row.name == n) return int(i);
        return -1;
    };
    auto kind = [&](Vec p) { return t.kind.at(p); };
    // Samples eight points on a flattened ring and then the centre. With r = 9 the ring reaches 9
    // sideways but 4.5 up and down. Samples are clamped to the map so that they index valid
    // pixels.
    auto on_path = [&](Vec p, double r) {
        for (int k = 0; k < 8; ++k) {
            const double a = k * 0.785398163;
            const Vec q = p + Vec(std::cos(a) * r, std::sin(a) * r * 0.5);
            const int x = std::clamp(int(q.x), 0, t.W - 1), y = std::clamp(int(q.y), 0, t.H - 1);
            const uint8_t m = t.mat[t.at(x, y)];
            if (m == M_SOIL || m == M_YARD || m == M_BED || m == M_PLANK) return true;
        }
        const uint8_t m = t.mat[t.at(std::clamp(int(p.x), 0, t.W - 1), std::clamp(int(p.y), 0, t.H - 1))];
        return m == M_SOIL || m == M_YARD || m == M_BED || m == M_PLANK;
    };

    Placed got;
    // Stops two trees landing on the same pixel when a row's spacing is 0, a case the distance
    // test lets through.
    std::set<std::pair<int, int>> keys;
    d.trees.clear();
    d.ferns.clear();
    d.rocks.clear();
    for (size_t si = 0; si < L.scatter.size(); ++si) {
        const Scatter& sc = L.scatter[si];
        const int isle = isle_of(sc.isle);
        if (isle < 0) continue;
        // Every row has its own generator seeded from its index, so the draws of one row do not
        // shift those of another. Inserting or moving a row does change the seeds of the rows
        // behind it.
        Rng rng(L.seed * 7919 + si * 104729 + 17);
        Ellipse zone;
        if (sc.zone) zone = *sc.zone;
        else {
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (const Ellipse& lb : L.isles[size_t(isle)].lobes) {
                x0 = std::min(x0, lb.cx - lb.rx * 1.3);
                x1 = std::max(x1, lb.cx + lb.rx * 1.3);
                y0 = std::min(y0, lb.cy - lb.ry * 1.3);
                y1 = std::max(y1, lb.cy + lb.ry * 1.3);
            }
            // The factor 1.42 is just over the square root of 2, so the ellipse also covers the
            // corners of the box around the lobes.
            zone = {(x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 * 1.42, (y1 - y0) / 2 * 1.42};
        }
        double total = 0;
        for (auto& k : sc.kinds) total += k.second;
        const double pad = sc.what == "tree" ? 1.0 : sc.what == "rock" ? 0.8 : 0.6;
        int placed = 0;
        // A crowded zone may run out of its 80 tries per wanted item and end with fewer than
        // count.
        for (int attempt = 0; attempt < sc.count * 80 && placed < sc.count; ++attempt) {
            // Braces evaluate their arguments left to right, so x is drawn before y whatever the
            // compiler; parentheses would leave that order open.
            const Vec p{std::round(rng.range(zone.cx - zone.rx, zone.cx + zone.rx)), std::round(rng.range(zone.cy - zone.ry, zone.cy + zone.ry))};
            // These margins must be checked before any lookup: they keep p itself, and the
            // neighbours probed 7 sideways and 4 up or down, inside the map.
            if (zone.e(p) > 1 || p.x < 24 || p.y < 60 || p.x > t.W - 24 || p.y > t.H - 16) continue;
            const size_t i = t.at(int(p.x), int(p.y));
            // Pixel ownership and the name lookup must agree, because the ripe pass and the
            // sorting below go by name.
            if (t.owner[i] != isle || garden::isle_name(d.isles, p) != sc.isle) continue;
            const uint8_t k = kind(p);
            // Kinds above 2 are water or planks. Kind 2 is any bare ground, such as beach, ash,
            // rock or peat, and needs the row's sand flag.
            if (k > 2 || (k == 2 && !sc.sand)) continue;
            if (kind(p + Vec(-7, 0)) > 2 || kind(p + Vec(7, 0)) > 2 || kind(p + Vec(0, -4)) > 2 || kind(p + Vec(0, 4)) > 2) continue;
            if (t.dist[i] < sc.shore_min || t.dist[i] > sc.shore_max) continue;
            if (on_path(p, sc.what == "tree" ? 9 : 5) || blocked(p, pad)) continue;
            if (sc.what == "tree") {
                if (min_dist(got.trees, p) < sc.spacing || min_dist(got.rocks, p) < 22 || min_dist(got.ferns, p) < 12) continue;
                if (keys.count({int(p.x), int(p.y)})) continue;
                garden::Tree tr;
                double r = rng.uniform() * total;
                // The last kind is the fallback if rounding leaves r past every weight. With
                // weights 2, 1, 1 and a draw of 0.6, r is 2.4; taking off 2 leaves 0.4, which is
                // below 1 and picks the second kind.
                tr.v = sc.kinds.back().first;
                for (auto& kw : sc.kinds) {
                    if (r < kw.second) { tr.v = kw.first; break; }
                    r -= kw.second;
                }
                tr.x = p.x;
                tr.y = p.y;
                if (tr.v <= 3)
                    for (int& s : tr.sl) {
                        const double u = rng.uniform();
                        // With ripe 0.3 and unripe 0.4, a draw of 0.5 gives 1 and a draw of 0.8
                        // gives 0.
                        s = u < sc.ripe ? 2 : u < sc.ripe + sc.unripe ? 1 : 0;
                    }
                keys.insert({int(p.x), int(p.y)});
                got.trees.push_back(p);
                d.trees.push_back(tr);
            } else if (sc.what == "fern") {
                if (min_dist(got.ferns, p) < sc.spacing || min_dist(got.trees, p) < 14 || min_dist(got.rocks, p) < 16) continue;
                got.ferns.push_back(p);
                d.ferns.push_back(p);
            } else {
                if (min_dist(got.rocks, p) < sc.spacing || min_dist(got.trees, p) < 22 || min_dist(got.ferns, p) < 16) continue;
                got.rocks.push_back(p);
                d.rocks.push_back({p.x, p.y, rng.below(3)});
            }
            ++placed;
        }
    }
    // Goal 1 wants ripe bunches close to home from the first minute.
    std::vector<std::pair<double, size_t>> grove;
    for (size_t i = 0; i < d.trees.size(); ++i) {
        const auto& tr = d.trees[i];
        const Vec p{tr.x, tr.y};
        if (tr.v <= 3 && garden::isle_name(d.isles, p) == "LINDUNG" && garden::ground_dist(p, home) <= 400)
            grove.push_back({garden::ground_dist(p, home), i});
    }
    // Nearest first; equal distances fall back to the tree index, so the result is repeatable.
    std::sort(grove.begin(), grove.end());
    int ripe = 0;
    for (auto& [dist, i] : grove) ripe += std::count(d.trees[i].sl.begin(), d.trees[i].sl.end(), 2) > 0;
    // Tops the grove up to four trees with a ripe slot, or fewer if the grove is smaller. With one
    // ripe tree among six, the three nearest trees without a ripe slot get their first slot
    // overwritten.
    for (size_t k = 0; k < grove.size() && ripe < 4; ++k) {
        auto& sl = d.trees[grove[k].second].sl;
        if (std::count(sl.begin(), sl.end(), 2) == 0) {
            sl[0] = 2;
            ++ripe;
        }
    }
    // Reviewable order: by isle row, then top to bottom, left to right.
    auto order = [&](Vec p) { return std::make_tuple(garden::isle_name(d.isles, p) == "" ? 0 : isle_of(garden::isle_name(d.isles, p)), p.y, p.x); };
    // Stable sorting keeps placement order for items that compare equal.
    std::stable_sort(d.trees.begin(), d.trees.end(), [&](const garden::Tree& a, const garden::Tree& b) {
        return order(Vec(a.x, a.y)) < order(Vec(b.x, b.y));
    });
    std::stable_sort(d.ferns.begin(), d.ferns.end(), [&](Vec a, Vec b) { return order(a) < order(b); });
    std::stable_sort(d.rocks.begin(), d.rocks.end(), [&](const garden::Rock& a, const garden::Rock& b) {
        return order(Vec(a.x, a.y)) < order(Vec(b.x, b.y));
    });
}

}  // namespace world
