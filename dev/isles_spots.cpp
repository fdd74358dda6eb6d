/*
 * Searches the isles' terrain and trees for places to stage a picture. The spot searches share one
 * ring walk and differ in their test and step; the tree functions scan the whole tree list. No
 * result is kept between calls, so each one sees the ground and trees as they are at that moment.
 */
#include "dev/isles_spots.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"

namespace isles_spots {

namespace {
// Rings `step` pixels apart round `at`, nearest first, on the ground's
// halved vertical; the first point that passes.
template <typename Test>
std::optional<eng::Vec2> rings(eng::Vec2 at, double rmax, double step, Test test) {
    for (double r = 0; r <= rmax; r += step) {
        // With step 2 the ring at r = 10 has 20 points and the one at r = 2 the minimum of 8; r =
        // 0 is the point itself, tested once. The halved vertical means an rmax of 60 reaches only
        // 30 pixels up or down.
        const int n = r == 0 ? 1 : std::max(8, int(r / step) * 4);
        for (int k = 0; k < n; ++k) {
            const double a = k * 2 * M_PI / n;
            const eng::Vec2 p{std::round(at.x + r * std::cos(a)), std::round(at.y + r * std::sin(a) * 0.5)};
            if (test(p)) return p;
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<eng::Vec2> planks_near(Garden& g, eng::Vec2 at, double rmax) {
    return rings(at, rmax, 2, [&g](eng::Vec2 p) { return g.kind_at(p) == 5 && g.can_stand(p); });
}

bool is_beach(Garden& g, eng::Vec2 p) {
    return g.kind_at(p) == 2 && g.can_stand(p) && g.kind_at(p + eng::Vec2{6, 30}) == 3 &&
           !g.solid_at(p + eng::Vec2{0, -20});
}

std::optional<eng::Vec2> beach_near(Garden& g, eng::Vec2 at, double rmax) {
    return rings(at, rmax, 3, [&g](eng::Vec2 p) { return is_beach(g, p); });
}

int trees_in(const Garden& g, const eng::Rect2& view) {
    int n = 0;
    for (const TreeRecord& t : g.trees)
        if (!t.felled && view.has_point(t.pos)) ++n;
    return n;
}

eng::Vec2 densest_view(Garden& g) {
    const eng::Vec2 view(640, 360);   // the canvas
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const TreeRecord& t : g.trees) {
        x0 = std::min(x0, t.pos.x); y0 = std::min(y0, t.pos.y);
        x1 = std::max(x1, t.pos.x); y1 = std::max(y1, t.pos.y);
    }
    // Starting at -1 lets a standing point with no trees in view still replace the fallback. With
    // an empty tree list the bounds stay inverted, the loops do not run and the spot by the hut is
    // returned.
    int best = -1;
    eng::Vec2 at = g.home_pt + eng::Vec2(60, 40);
    for (double y = y0; y <= y1; y += 16)
        for (double x = x0; x <= x1; x += 16) {
            const eng::Vec2 p(x, y);
            const int n = trees_in(g, eng::Rect2(p - view / 2, view));
            if (n > best && g.can_stand(p)) {
                best = n;
                at = p;
            }
        }
    return at;
}

std::vector<int> light_fires_near(Garden& g, eng::Vec2 at, int n) {
    std::vector<std::pair<double, int>> near;
    for (const TreeRecord& t : g.trees) {
        const eng::Vec2 d = t.pos - at;
        // 300 and 160 lie 20 pixels inside half of a 640x360 view centred on `at`.
        if (t.felled || t.v < 1 || t.v > 9 || std::abs(d.x) > 300 || std::abs(d.y) > 160) continue;
        near.push_back({d.length(), t.idx});
    }
    std::sort(near.begin(), near.end());
    std::vector<int> fires;
    for (const auto& [d, i] : near) {
        if (int(fires.size()) >= n) break;
        // A tree that does not catch uses up none of the n, so the next nearest is tried; fewer
        // than n come back when the candidates run out.
        if (g.sys().fire->ignite(i)) fires.push_back(i);
    }
    return fires;
}

}  // namespace isles_spots
