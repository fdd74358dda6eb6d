// Terrain: which isle owns each pixel, how far it is from the shore, its
// terrain kind and painting material, and the plank runs of bridges,
// walkways and the dock.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/bake/world/noise.hpp"
#include "tools/bake/world/world.hpp"

namespace world {

namespace {

// Builds the whole terrain from the layout in passes that each depend on the ones before.
// Ownership is settled first, including ponds and the removal of small pieces; distances are then
// measured from it, and heights, kinds and materials follow from those distances. Paths, yards and
// beds overwrite bare or grassy land, and plank runs are laid last, since they look for the
// finished coasts. The results stay in the world's terrain, while the fixed points and the dock
// position go into its data for place_props and later users. A plank run that fails makes the
// build return false, yet the remaining passes still complete.
constexpr float INF = 1e20f;

// Squared distance to the nearest feature pixel along each column, then each
// row (the lower envelope of parabolas); `nearest` gets that pixel's index.
void edt(int W, int H, const std::vector<uint8_t>& feat, std::vector<float>& dist, std::vector<int32_t>& nearest) {
    const size_t N = size_t(W) * size_t(H);
    std::vector<float> g(N);
    std::vector<int32_t> grow(N, -1);
    for (int x = 0; x < W; ++x) {
        // Two sweeps per column leave the row of the nearest feature in grow: the downward one
        // finds the nearest above, the upward one replaces it if the one below is strictly closer.
        // With features in rows 2 and 8, row 5 keeps 2 and row 6 takes 8.
        int last = -1;
        for (int y = 0; y < H; ++y) {
            if (feat[size_t(y) * W + x]) last = y;
            grow[size_t(y) * W + x] = last;
        }
        last = -1;
        for (int y = H - 1; y >= 0; --y) {
            const size_t i = size_t(y) * W + x;
            if (feat[i]) last = y;
            if (last >= 0 && (grow[i] < 0 || last - y < y - grow[i])) grow[i] = last;
            g[i] = grow[i] < 0 ? INF : float(y - grow[i]) * float(y - grow[i]);
        }
    }
    dist.assign(N, INF);
    nearest.assign(N, -1);
    std::vector<int> v(static_cast<size_t>(W));
    std::vector<float> z(size_t(W) + 1);
    for (int y = 0; y < H; ++y) {
        const float* f = &g[size_t(y) * W];
        int k = -1;
        for (int q = 0; q < W; ++q) {
            // Columns without any feature add no parabola, which keeps INF out of the crossing
            // formula.
            if (f[q] >= INF) continue;
            while (k >= 0) {
                const int p = v[size_t(k)];
                // The x where the parabolas of p and q meet. For p = 0 with height 0 and q = 4
                // with height 4 it is (4 + 16) / 8 = 2.5, and q is lower to the right of that. If
                // the crossing falls at or before the start of p's own stretch, p is hidden and is
                // dropped.
                const float s = ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.f * float(q - p));
                if (s <= z[size_t(k)]) --k;
                else {
                    ++k;
                    v[size_t(k)] = q;
                    z[size_t(k)] = s;
                    break;
                }
            }
            if (k < 0) {
                k = 0;
                v[0] = q;
                // The first parabola starts at -INF, so no finite crossing can remove it.
                z[0] = -INF;
            }
            // Closes the last stretch, which is what stops the walk over j below at the final
            // parabola.
            z[size_t(k) + 1] = INF;
        }
        // No parabola in a row means no column has a feature, so the map has none at all;
        // distances stay at INF and nearest at -1.
        if (k < 0) continue;
        int j = 0;
        for (int x = 0; x < W; ++x) {
            while (z[size_t(j) + 1] < float(x)) ++j;
            // Since x only grows, j never has to move back, and the row is read in linear time.
            const int q = v[size_t(j)];
            const size_t i = size_t(y) * W + x;
            dist[i] = float(x - q) * float(x - q) + f[q];
            // Column q won the row, and grow holds the row of the feature nearest to this height
            // in that column; together they name the pixel.
            nearest[i] = int32_t(size_t(grow[size_t(y) * W + q]) * W + q);
        }
    }
    // Without any feature every distance becomes 1e9, which the later passes treat as very far
    // away.
    for (auto& d : dist) d = d >= INF ? 1e9f : std::sqrt(d);
}

// Labels 4-connected pieces of pixels where in[i] holds; calls done(pixels, touches_border).
template <class In, class Done>
void pieces(int W, int H, In in, Done done) {
    // Pixels are marked when pushed, not when popped, so none enters the stack twice. The callback
    // may change what `in` reports for its own piece, as both callers do, because those pixels are
    // already marked. The list it receives is reused for the next piece.
    std::vector<uint8_t> seen(size_t(W) * size_t(H), 0);
    std::vector<int32_t> stack, px;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i0 = size_t(y) * W + x;
            if (seen[i0] || !in(i0)) continue;
            px.clear();
            stack.assign(1, int32_t(i0));
            seen[i0] = 1;
            bool border = false;
            while (!stack.empty()) {
                const int32_t i = stack.back();
                stack.pop_back();
                px.push_back(i);
                const int cx = i % W, cy = i / W;
                if (cx == 0 || cy == 0 || cx == W - 1 || cy == H - 1) border = true;
                const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& d : nb) {
                    const int nx = cx + d[0], ny = cy + d[1];
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    const size_t ni = size_t(ny) * W + nx;
                    if (!seen[ni] && in(ni)) {
                        seen[ni] = 1;
                        stack.push_back(int32_t(ni));
                    }
                }
            }
            done(px, border);
        }
}

// Clamping t to 0..1 measures to the nearer end when p lies beyond the segment. A segment of zero
// length is treated as the point a.
double seg_dist(Vec p, Vec a, Vec b) {
    const Vec ab = b - a;
    const double l2 = ab.length_squared();
    const double t = l2 > 0 ? std::clamp((p - a).dot(ab) / l2, 0.0, 1.0) : 0.0;
    return (p - (a + ab * t)).length();
}

// The position in the layout is also the isle's number in owner, which lets march compare the two.
// An unknown name gives -1.
int isle_index(const Layout& L, const std::string& name) {
    for (size_t i = 0; i < L.isles.size(); ++i)
        if (L.isles[i].row.name == name) return int(i);
    return -1;
}

}  // namespace

// Splits the offset from a into s along the run and t across it. With a at (0, 0), b at (10, 0)
// and hw 3, the point (4, 2) gives s = 4 and t = -2 and is inside. The edges count as inside, and
// a run of zero length contains nothing.
bool inside_run(const Run& r, Vec p) {
    const Vec ab = r.b - r.a;
    const double len = ab.length();
    if (len <= 0) return false;
    const Vec u = ab / len;
    const Vec d = p - r.a;
    const double s = d.dot(u), t = d.x * u.y - d.y * u.x;
    return s >= 0 && s <= len && std::fabs(t) <= r.hw;
}

// Needs a filled layout and rebuilds the terrain arrays from it. A false result means a bridge or
// walkway could not be laid, with the first reason in err; the terrain is still filled in.
bool build_terrain(World& w, std::string& err) {
    const Layout& L = w.layout;
    Terrain& t = w.t;
    t.W = L.w;
    t.H = L.h;
    const int W = t.W, H = t.H;
    const size_t N = size_t(W) * size_t(H);
    t.owner.assign(N, -1);
    // Strongest land value so far at each pixel. Where isles overlap, the higher value owns the
    // pixel, and a tie stays with the earlier isle.
    std::vector<float> best(N, 0.f);

    // Land: the union of each isle's lobes, its coast roughened by noise.
    for (size_t ii = 0; ii < L.isles.size(); ++ii) {
        const IsleSpec& is = L.isles[ii];
        const uint64_t seed = mix64(L.seed * 31 + ii * 1009);
        // Pixels whose ellipse value exceeds this are skipped before the costlier coast noise is
        // computed. With noise 0.25 the limit is 1.4.
        const double reach = 1 + is.noise * 1.6;
        for (const Ellipse& lb : is.lobes) {
            // The box is widened by warp as well, because the lookup point can be shifted off the
            // pixel. Boxes of neighbouring lobes may overlap: the value depends on the whole isle,
            // so a second visit computes the same number and changes nothing.
            const int x0 = std::max(0, int(lb.cx - lb.rx * reach - is.warp)), x1 = std::min(W - 1, int(lb.cx + lb.rx * reach + is.warp));
            const int y0 = std::max(0, int(lb.cy - lb.ry * reach - is.warp)), y1 = std::min(H - 1, int(lb.cy + lb.ry * reach + is.warp));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const Vec p{x + 0.5, y + 0.5};
                    // The coast is sampled through a warped lookup, which bends it into bays and capes.
                    const double ws = is.noise_scale * 1.7;
                    const Vec q = p + Vec(fbm(p.x / ws, p.y / ws, seed + 5, 3), fbm(p.x / ws + 31.7, p.y / ws + 17.3, seed + 9, 3)) * is.warp;
                    double e = 1e9;
                    for (const Ellipse& o : is.lobes) e = std::min(e, o.e(q));
                    if (e > reach) continue;
                    const double n = fbm(p.x / is.noise_scale, p.y / is.noise_scale, seed, 4) +
                                     0.3 * fbm(p.x / (is.noise_scale * 0.2), p.y / (is.noise_scale * 0.2), seed + 77, 2);
                    // Positive means land. With noise 0.25, a pixel at e = 1.1 and n = 0.8 gives
                    // -0.1 + 0.2 = 0.1 and is land, while e = 0.9 and n = -0.5 gives -0.025 and is
                    // sea.
                    double f0 = 1 - e + is.noise * n;
                    // Taking the minimum lets any cut override the lobes: inside a cut, e - 1 is
                    // negative. Its edge is roughened with half the noise.
                    for (const Ellipse& c : is.cuts) f0 = std::min(f0, c.e(q) - 1 + is.noise * 0.5 * n);
                    const float f = float(f0);
                    const size_t i = t.at(x, y);
                    if (f > 0 && f > best[i]) {
                        best[i] = f;
                        t.owner[i] = int8_t(ii);
                    }
                }
        }
    }
    // Ponds cut into the land.
    std::vector<uint8_t> pond(N, 0);
    for (size_t k = 0; k < L.ponds.size(); ++k) {
        const Ellipse& pe = L.ponds[k];
        for (int y = std::max(0, int(pe.cy - pe.ry * 1.3)); y <= std::min(H - 1, int(pe.cy + pe.ry * 1.3)); ++y)
            for (int x = std::max(0, int(pe.cx - pe.rx * 1.3)); x <= std::min(W - 1, int(pe.cx + pe.rx * 1.3)); ++x) {
                const Vec p{x + 0.5, y + 0.5};
                if (pe.e(p) < 1 + 0.12 * fbm(p.x / 30, p.y / 30, L.seed + 500 + k, 3)) {
                    t.owner[t.at(x, y)] = -1;
                    // Clearing the owner alone would make a small pond look like a puddle, so this
                    // mark keeps it from being filled below and later selects its fixed shallow
                    // band.
                    pond[t.at(x, y)] = 1;
                }
            }
    }
    // Specks of land in the sea and puddles in the land go; ponds stay.
    pieces(W, H, [&](size_t i) { return t.owner[i] >= 0; }, [&](const std::vector<int32_t>& px, bool) {
        // Pieces are joined by being land, whoever owns them, so two small touching isles are
        // measured together. This runs before the puddle pass, so a speck inside a puddle becomes
        // part of it and can be filled along with it.
        if (px.size() < 400)
            for (int32_t i : px) t.owner[size_t(i)] = -1;
    });
    pieces(W, H, [&](size_t i) { return t.owner[i] < 0; }, [&](const std::vector<int32_t>& px, bool border) {
        // The open sea touches the border or is too large, so it is left alone.
        if (border || px.size() > 900 || pond[size_t(px[0])]) return;
        int8_t o = -1;
        for (int32_t i : px) {
            const int x = i % W, y = i / W;
            // The first pixel listed is the leftmost in the piece's top row, so its left neighbour
            // must be land and the search ends there. If the right neighbour is land too, its
            // owner is the one used.
            for (int dx : {-1, 1})
                if (x + dx >= 0 && x + dx < W && t.owner[t.at(x + dx, y)] >= 0) o = t.owner[t.at(x + dx, y)];
            if (o >= 0) break;
        }
        for (int32_t i : px) t.owner[size_t(i)] = o;
    });

    // Distances: water to the nearest land (and whose it is), land to the nearest water.
    std::vector<uint8_t> feat(N);
    std::vector<float> d;
    std::vector<int32_t> nearest;
    // Measured only after the clean-up, so removed specks and filled puddles leave no trace in the
    // distances. They run between pixel centres, so a pixel right at the coast has distance 1, not
    // 0.
    for (size_t i = 0; i < N; ++i) feat[i] = t.owner[i] >= 0;
    edt(W, H, feat, d, nearest);
    t.dist.assign(N, 0.f);
    t.near.assign(N, -1);
    for (size_t i = 0; i < N; ++i)
        if (t.owner[i] < 0) {
            t.dist[i] = d[i];
            // On a map without land near stays -1, and the sea is then given no shallow band.
            t.near[i] = nearest[i] >= 0 ? t.owner[size_t(nearest[i])] : int8_t(-1);
        }
    for (size_t i = 0; i < N; ++i) feat[i] = t.owner[i] < 0;
    edt(W, H, feat, d, nearest);
    for (size_t i = 0; i < N; ++i)
        if (t.owner[i] >= 0) t.dist[i] = d[i];

    // Hills: smooth bumps, flattened toward the coast.
    t.height.assign(N, 0.f);
    for (const Hill& h : L.hills) {
        const int r = int(h.r);
        // The box spans r sideways but only half of r up and down, plus a 2-pixel margin, so
        // nothing beyond that is raised.
        for (int y = std::max(0, int(h.cy) - r / 2 - 2); y <= std::min(H - 1, int(h.cy) + r / 2 + 2); ++y)
            for (int x = std::max(0, int(h.cx) - r - 2); x <= std::min(W - 1, int(h.cx) + r + 2); ++x) {
                const size_t i = t.at(x, y);
                if (t.owner[i] < 0) continue;
                const double gd = garden::ground_dist(Vec(x, y), Vec(h.cx, h.cy)) / h.r;
                if (gd >= 1) continue;
                // Falls from 1 at the centre to 0 at the rim without a crease; halfway out it is
                // 0.75 squared, or 0.5625. Overlapping hills add up.
                const double b = (1 - gd * gd) * (1 - gd * gd);
                t.height[i] += float(h.h * b);
            }
    }
    for (size_t i = 0; i < N; ++i)
        if (t.height[i] > 0) {
            // A smooth step over the first 50 pixels inland: at distance 10 the factor is 0.104,
            // at 25 it is 0.5, and from 50 on the height is unchanged.
            const double c = std::clamp(t.dist[i] / 50.0, 0.0, 1.0);
            t.height[i] *= float(c * c * (3 - 2 * c));
        }

    // Kinds and materials.
    t.kind = garden::Kinds(W, H, 4);
    t.mat.assign(N, M_DEEP);
    t.sw.assign(N, 0.f);
    const Vec bara = garden::VOLCANO_BARA, cadas = garden::VOLCANO_CADAS;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = t.at(x, y);
            const Vec p{x + 0.5, y + 0.5};
            if (t.owner[i] < 0) {
                if (pond[i]) {
                    // Ponds get a fixed shallow rim of 9 instead of the nearest isle's varying
                    // band.
                    t.kind.set(x, y, t.dist[i] < 9 ? 3 : 4);
                    t.sw[i] = 9.f;
                    t.mat[i] = t.dist[i] < 9 ? M_SHALLOW : M_DEEP;
                    continue;
                }
                const int o = t.near[i];
                const IsleSpec* is = o >= 0 ? &L.isles[size_t(o)] : nullptr;
                const double n = 0.5 + 0.5 * fbm(p.x / 70, p.y / 70, L.seed + 11 + uint64_t(o + 1) * 13, 3);
                // Blends between the isle's two shallow widths. With widths of 20 and 40 and a
                // noise value of 0.5, n is 0.75 and the band is 35 wide here.
                const double sw = is ? is->shallow[0] + (is->shallow[1] - is->shallow[0]) * n : 0;
                const bool sh = t.dist[i] < sw;
                t.sw[i] = float(sw);
                t.kind.set(x, y, sh ? 3 : 4);
                t.mat[i] = sh ? M_SHALLOW : M_DEEP;
                continue;
            }
            const IsleSpec& is = L.isles[size_t(t.owner[i])];
            const double n = 0.5 + 0.5 * fbm(p.x / 60, p.y / 60, L.seed + 23 + uint64_t(t.owner[i]) * 17, 3);
            const double bw = is.beach[0] + (is.beach[1] - is.beach[0]) * n;
            // The kind codes set in this function are 1 for grown land, 2 for bare ground, 3 for
            // shallow water, 4 for deep water and 5 for planks. The beach is decided first, so no
            // biome reaches into it.
            uint8_t k = 1;
            Mat m = M_GRASS;
            if (t.dist[i] < bw) {
                k = 2;
                m = M_SAND;
            } else {
                switch (is.biome) {
                case Biome::Home: break;
                case Biome::Forest:
                    m = M_FOREST;
                    if (fbm(p.x / 46, p.y / 46, L.seed + 31, 3) > 0.42) { k = 2; m = M_FOREST_SOIL; }
                    break;
                case Biome::Hills:
                    m = M_HILL;
                    // Uses the height after it was flattened toward the coast, so the hill passes
                    // have to come earlier.
                    if (t.height[i] > 0.75 && fbm(p.x / 22, p.y / 22, L.seed + 37, 3) > 0.3) { k = 2; m = M_ROCK; }
                    break;
                case Biome::Shore:
                    m = M_DUNE;
                    if (fbm(p.x / 64, p.y / 64, L.seed + 41, 3) > 0.22) { k = 2; m = M_SAND; }
                    break;
                case Biome::Peat:
                    m = M_SEDGE;
                    if (fbm(p.x / 52, p.y / 52, L.seed + 43, 3) > -0.05) { k = 2; m = M_PEAT; }
                    // Overrides the peat chosen just above. A pool keeps its isle as owner
                    // although its kind is shallow water, so checks for dry ground must look at
                    // the kind too.
                    if (t.dist[i] > 28 && fbm(p.x / 34, p.y / 34, L.seed + 47, 3) > 0.5) { k = 3; m = M_POOL; }
                    break;
                case Biome::Volcano: {
                    const double r = 240 + 70 * fbm(p.x / 80, p.y / 80, L.seed + 53, 3);
                    // The edge wavers with the noise around a radius of 240 instead of forming a
                    // clean ring.
                    if (garden::ground_dist(p, bara) < r) { k = 2; m = M_ASH; }
                    else m = M_SCRUB;
                    break;
                }
                case Biome::Cold: {
                    const double r = 150 + 50 * fbm(p.x / 60, p.y / 60, L.seed + 59, 3);
                    if (garden::ground_dist(p, cadas) < r) { k = 2; m = M_STONE; }
                    break;
                }
                }
            }
            t.kind.set(x, y, k);
            t.mat[i] = m;
        }

    // Paths and yards of beaten earth, on land only.
    auto soil = [&](int x, int y, Mat m) {
        const size_t i = t.at(x, y);
        // Pools are left alone as well as the sea. Earlier soil may be overwritten, so yards win
        // over paths and beds win over both.
        if (t.owner[i] < 0 || t.kind.at(x, y) > 2) return;
        t.kind.set(x, y, 2);
        t.mat[i] = m;
    };
    for (size_t pi = 0; pi < L.paths.size(); ++pi) {
        const PathSpec& ps = L.paths[pi];
        // A smooth curve through the points, wandering a little to either side.
        std::vector<Vec> line;
        const size_t n = ps.pts.size();
        for (size_t s = 0; s + 1 < n; ++s) {
            // Catmull-Rom interpolation, which passes through every given point. The first and
            // last points are doubled to stand in for the neighbours they lack.
            const Vec p0 = ps.pts[s ? s - 1 : 0], p1 = ps.pts[s], p2 = ps.pts[s + 1], p3 = ps.pts[std::min(n - 1, s + 2)];
            const int steps = std::max(2, int((p2 - p1).length() / 4));
            for (int k = 0; k < steps; ++k) {
                const double u = double(k) / steps, u2 = u * u, u3 = u2 * u;
                line.push_back((p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5);
            }
        }
        // Each span stops short of its end at u = 1, so the final point has to be added by hand.
        line.push_back(ps.pts.back());
        double along = 0;
        for (size_t k = 1; k + 1 < line.size(); ++k) {
            const Vec dir = (line[k + 1] - line[k - 1]).normalized();
            along += (line[k] - line[k - 1]).length();
            // Fades the sideways shift near both ends, so the path still meets its given end
            // points. After 30 pixels the factor is 0.5; the distance left is estimated at 4
            // pixels per point.
            const double taper = std::min({1.0, along / 60, (double(line.size()) - k) * 4 / 60});
            line[k] += Vec(-dir.y, dir.x) * (5 * taper * fbm(along / 70, double(pi) * 9.1, L.seed + 71, 2));
        }
        for (size_t s = 0; s + 1 < line.size(); ++s) {
            const Vec a = line[s], b = line[s + 1];
            // The box uses the full width as its margin although the path reaches only about half
            // of it, leaving room for the ragged edge.
            const double m = ps.width;
            for (int y = std::max(0, int(std::min(a.y, b.y) - m)); y <= std::min(H - 1, int(std::max(a.y, b.y) + m)); ++y)
                for (int x = std::max(0, int(std::min(a.x, b.x) - m)); x <= std::min(W - 1, int(std::max(a.x, b.x) + m)); ++x) {
                    const Vec p{x + 0.5, y + 0.5};
                    const double half = ps.width / 2 + 0.9 * fbm(p.x / 7, p.y / 7, L.seed + 61, 2);
                    if (seg_dist(p, a, b) < half) soil(x, y, M_SOIL);
                }
        }
    }
    for (size_t k = 0; k < L.yards.size(); ++k) {
        const Ellipse& ye = L.yards[k];
        for (int y = std::max(0, int(ye.cy - ye.ry * 1.2)); y <= std::min(H - 1, int(ye.cy + ye.ry * 1.2)); ++y)
            for (int x = std::max(0, int(ye.cx - ye.rx * 1.2)); x <= std::min(W - 1, int(ye.cx + ye.rx * 1.2)); ++x) {
                const Vec p{x + 0.5, y + 0.5};
                if (ye.e(p) < 1 + 0.1 * fbm(p.x / 18, p.y / 18, L.seed + 67 + k, 3)) {
                    soil(x, y, M_YARD);   // swept earth: the paths end at its edge
                }
            }
    }

    // Beds are stored as ellipses but filled as upright rectangles, cx ± rx by cy ± ry.
    for (const Ellipse& b : L.beds)
        for (int y = int(b.cy - b.ry); y < int(b.cy + b.ry); ++y)
            for (int x = int(b.cx - b.rx); x < int(b.cx + b.rx); ++x)
                if (x >= 0 && y >= 0 && x < W && y < H) soil(x, y, M_BED);

    // Plank runs: from the home shore across the water to the named isle.
    const int home = 0;
    // Walks in steps of pr.dir over home land and then over water, and accepts the run only if the
    // first land it meets is the named isle. On failure it sets err and adds no run.
    auto march = [&](const PlankRun& pr, int type) -> bool {
        const int to = isle_index(L, pr.to);
        if (to < 0) {
            err = "planks to " + pr.to + ": no such isle";
            return false;
        }
        Vec p = pr.from;
        auto own = [&](Vec q) {
            const int x = int(std::floor(q.x)), y = int(std::floor(q.y));
            // Outside the map is -2 rather than -1, so the walk over water stops at the edge and
            // the message can tell the two apart.
            if (x < 0 || y < 0 || x >= W || y >= H) return int8_t(-2);
            return t.owner[t.at(x, y)];
        };
        // The coast moves with the noise: step back toward home until on its land.
        for (int k = 0; k < 300 && own(p) != home; ++k) p -= pr.dir;
        if (own(p) != home) {
            err = "planks to " + pr.to + ": the start point is not on the home isle";
            return false;
        }
        // The count carries over from the walk on land to the walk over water, which bounds both
        // loops together.
        int steps = 0;
        while (own(p) == home && steps++ < 2000) p += pr.dir;
        const Vec shore = p;
        while (own(p) == -1 && steps++ < 4000) p += pr.dir;
        if (own(p) != to) {
            err = "planks to " + pr.to + ": the run from the home shore meets " +
                  (own(p) < 0 ? std::string("the world's edge") : L.isles[size_t(own(p))].row.name) + " first";
            return false;
        }
        // The planks reach five steps onto the land at both ends. With steps of (1, 0), a shore at
        // x = 100 and a landing at 180, the run goes from 95 to 185.
        t.runs.push_back({shore - pr.dir * 5, p + pr.dir * 5, pr.width / 2, type});
        return true;
    };
    // A run that cannot be laid is reported, and the rest still built, so the
    // pictures show what is wrong.
    bool runs_ok = true;
    std::string run_err;
    // march stands before the &&, so it runs for every bridge even after a failure. Later failures
    // overwrite err, which is why the first message is kept apart in run_err.
    for (const auto& b : L.bridges)
        if (!march(b, 0) && runs_ok) { runs_ok = false; run_err = err; }
    for (const auto& b : L.walkways)
        if (!march(b, 1) && runs_ok) { runs_ok = false; run_err = err; }
    // This also empties err when every run was laid.
    err = run_err;
    {
        // Follows the land straight down from the given point to the first water pixel, stopping
        // short of the bottom edge.
        Vec p = L.dock.from;
        int steps = 0;
        while (t.owner[t.at(int(p.x), int(p.y))] >= 0 && steps++ < 1000 && p.y < H - 2) p.y += 1;
        const Vec a = p - Vec(0, 5), b = p + Vec(0, L.dock.length);
        t.runs.push_back({a, b, L.dock.width / 2, 2});
        // The head starts 2 pixels back over the pier so that no gap shows between them. It
        // therefore covers b.y - 2 to b.y + head_h - 2, and the dock point below is its middle.
        t.runs.push_back({b - Vec(0, 2), b + Vec(0, L.dock.head_h - 2), L.dock.head_w / 2, 2});
        const Vec dk = b + Vec(0, L.dock.head_h / 2 - 2);
        w.data.dock = Vec(std::round(dk.x), std::round(dk.y));
    }
    // Kinds: whole 4-px cells whose centre lies on the planks over water, so
    // the scene's cell scans see clean runs with no stray edge pixels.
    for (int cy = 0; cy < (H >> 2); ++cy)
        for (int cx = 0; cx < (W >> 2); ++cx) {
            const Vec c{cx * 4 + 2.0, cy * 4 + 2.0};
            // Sand is let through so that planks continue over the beach; other land keeps its
            // kind. This loop has to run before the material loop below, which turns that sand
            // into plank and would make these cells be skipped.
            if (t.owner[t.at(int(c.x), int(c.y))] >= 0 && t.mat[t.at(int(c.x), int(c.y))] != M_SAND) continue;
            bool on = false;
            for (const Run& r : t.runs) on = on || inside_run(r, c);
            if (!on) continue;
            for (int y = cy * 4; y < cy * 4 + 4; ++y)
                for (int x = cx * 4; x < cx * 4 + 4; ++x) t.kind.set(x, y, 5);
        }
    // Materials are decided pixel by pixel, unlike the 4-pixel blocks of the kinds, so the painted
    // edge is finer and the two can differ along a run's sides.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = t.at(x, y);
            if (t.owner[i] >= 0 && t.mat[i] != M_SAND) continue;
            const Vec p{x + 0.5, y + 0.5};
            for (const Run& r : t.runs)
                if (inside_run(r, p)) t.mat[i] = M_PLANK;
        }

    // Fixed points.
    garden::Data& g = w.data;
    // place_props reads these points to keep props away from them, so they must be filled before
    // it runs. The boat and the lamp are offsets from the dock point computed with the planks
    // above.
    g.w = W;
    g.h = H;
    g.map_scale = L.map_scale;
    g.isles.clear();
    for (const auto& is : L.isles) g.isles.push_back(is.row);
    g.off = L.off;
    g.truck = L.truck;
    g.angkong = L.angkong;
    g.pondok = {L.pondok[0], L.pondok[1]};
    g.pondok_anchor = {L.pondok[2], L.pondok[3]};
    g.spawn = L.spawn;
    g.mill = L.mill;
    g.boat = g.dock + L.dock.boat;
    g.dock_lamp = g.dock + L.dock.lamp;
    return runs_ok;
}

}  // namespace world
