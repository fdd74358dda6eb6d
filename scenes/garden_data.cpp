// Reading and checking the isles' scene data. The searches below repeat the
// isles scene's own set-up searches (elder tree, mill yard, bench, dock and
// bridge scans, region characters, PAK DARMA, hens) on the terrain kinds, so
// a world that passes here gives the scene a place for everything.
//
// Failure names, by group:
//   data.<key>                     garden.json keys and entries
//   images.<image>.size, images.garden_kind.colours
//   isles.rows, isles.lindung_centre, isles.land, isles.ellipses, isles.separation
//   volcano.BARA, volcano.CADAS
//   dock.planks, dock.size, dock.bridge, dock.arrival, boat.water, dock_lamp
//   bridge.<ISLE> (missing), and .extra .size .dock .sea .sea_flat .direction .shore .landing;
//   bridge.bypass, bridge.reach, planks.size
//   spawn, home, darma, hens, hens.near_home, bench, pondok.land, truck.land, angkong.land
//   mill.isle, mill.east, mill.land, mill.door, mill.shed, mill.pile
//   elder.place, elder.isle, elder.ulin, npc.bahar, npc.laras, npc.rawa, npc.guntur
//   trees.kind, trees.sl, trees.keys, trees.land, trees.elder, trees.clearing, trees.yard,
//   trees.volcano, ferns.land, ferns.skipped, rocks.land, rocks.skipped
//   grove.palms, grove.ripe, trees.lindung, trees.rimba, trees.bananas, trees.teluk,
//   trees.pesisir, trees.rawa, trees.kind9, trees.stumps, trees.scout
//   map_mask.ids, map_mask.water, garden_water.levels, garden_bg.deep, garden_bg.grass
#include "scenes/garden_data.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

namespace garden {

const std::array<const char*, 7> ISLE_ORDER = {"LINDUNG", "RIMBA", "TELUK", "PESISIR", "RAWA", "BARA", "CADAS"};
const Vec VOLCANO_BARA{2610, 912};
const Vec VOLCANO_CADAS{540, 916};
const Vec LINDUNG_CENTRE{1576, 896};

namespace {

using Json = nlohmann::ordered_json;

constexpr double PI = 3.14159265358979323846;
const std::array<const char*, 5> BRIDGE_ISLES = {"RIMBA", "TELUK", "PESISIR", "RAWA", "BARA"};

struct Spot {
    Vec p;
    const char* kind;
};
const std::array<Vec, 6> HEN_SPOTS = {Vec{497, 272}, Vec{512, 280}, Vec{486, 284},
                                      Vec{356, 304}, Vec{640, 250}, Vec{652, 258}};
const std::array<Vec, 9> SHED_PTS = {Vec{0, 0},   Vec{44, -22}, Vec{-24, -12}, Vec{20, -34}, Vec{10, -17},
                                     Vec{22, -11}, Vec{-12, -6}, Vec{32, -28},  Vec{-2, -23}};
const std::array<Vec, 5> PILE_PTS = {Vec{0, 0}, Vec{40, -16}, Vec{20, -8}, Vec{8, -14}, Vec{30, -18}};
const std::array<Vec, 13> BENCH_PTS = {Vec{0, 0},   Vec{-14, 7},  Vec{15, -7}, Vec{28, -14}, Vec{-26, 13},
                                       Vec{0, 16},  Vec{-20, 24}, Vec{20, 10}, Vec{0, -14},  Vec{36, -4},
                                       Vec{-36, 4}, Vec{10, 28},  Vec{40, -22}};
const std::array<Vec, 5> BENCH_OBST = {Vec{-14, 7}, Vec{-4, 2}, Vec{6, -3}, Vec{15, -7}, Vec{26, -13}};

struct RegionNpc {
    const char* id;
    const char* isle;
};
const std::array<RegionNpc, 4> REGION_NPC = {RegionNpc{"bahar", "TELUK"}, RegionNpc{"laras", "PESISIR"},
                                             RegionNpc{"rawa", "RAWA"}, RegionNpc{"guntur", "BARA"}};

std::string fmt_pt(Vec p) {
    char b[96];
    // A point far off any world (a broken file) prints as it is, never through an int it does not fit.
    if (std::fabs(p.x) < 1e9 && std::fabs(p.y) < 1e9)
        std::snprintf(b, sizeof b, "(%d, %d)", int(std::lround(p.x)), int(std::lround(p.y)));
    else
        std::snprintf(b, sizeof b, "(%.6g, %.6g)", p.x, p.y);
    return b;
}

// More entries than any isles need: a runaway file, read only this far.
constexpr size_t LIST_MAX = 4096;

// --- reading ------------------------------------------------------------------

std::optional<double> num(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> whole(const Json& j) {
    auto v = num(j);
    if (!v || std::floor(*v) != *v || std::fabs(*v) > 1e9) return std::nullopt;
    return int(*v);
}

std::optional<Vec> point(const Json& j) {
    if (!j.is_array() || j.size() < 2) return std::nullopt;
    auto x = num(j[0]), y = num(j[1]);
    if (!x || !y) return std::nullopt;
    return Vec(*x, *y);
}

// An array of exactly n numbers, or nothing.
std::optional<std::vector<double>> numbers(const Json& j, size_t n) {
    if (!j.is_array() || j.size() < n) return std::nullopt;
    std::vector<double> out;
    for (size_t i = 0; i < n; ++i) {
        auto v = num(j[i]);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// --- geometry -------------------------------------------------------------------

// Whole-pixel rounding the scene's searches apply to candidates.
Vec rounded(Vec p) { return {std::round(p.x), std::round(p.y)}; }

// A point on a ground ring: the vertical offset halved.
Vec ring(Vec c, double r, double deg) {
    const double a = deg * PI / 180.0;
    return c + Vec(std::cos(a), 0.5 * std::sin(a)) * r;
}

double ellipse_e(const IsleRow& r, Vec p) {
    const double dx = (p.x - r.cx) / r.rx, dy = (p.y - r.cy) / r.ry;
    return dx * dx + dy * dy;
}

// Index of the row isle_name picks, or -1 for the LINDUNG fallback.
int isle_index(const std::vector<IsleRow>& rows, Vec p) {
    double best = 9;
    int idx = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double e = ellipse_e(rows[i], p);
        if (e < best) {
            best = e;
            idx = int(i);
        }
    }
    return idx;
}

double hash01(int64_t a, int64_t b) {
    int64_t v = (a * 374761393LL + b * 668265263LL) & 2147483647LL;
    v = ((v ^ (v >> 13)) * 1274126177LL) & 2147483647LL;
    return double(v % 1000) / 1000.0;
}

// --- the world as the scene's standing tests see it ------------------------------

struct Ell {
    Vec c;
    double rx, ry;
};

class World {
public:
    World(const Data& d, const Kinds& k) : d_(d), k_(k) {
        W = d.w > 0 ? d.w : k.width();
        H = d.h > 0 ? d.h : k.height();
        gw_ = std::max(1, (W + 63) >> 6);
        gh_ = std::max(1, (H + 63) >> 6);
        grid_.assign(size_t(gw_) * size_t(gh_), {});
        cw = (W + 3) >> 2;
        ch = (H + 3) >> 2;
        gap_.assign(size_t(std::max(0, cw)) * size_t(std::max(0, ch)), 0);
    }
    int W = 0, H = 0, cw = 0, ch = 0;
    std::optional<Vec> darma;

    uint8_t kind(Vec p) const { return k_.at(p); }
    int cell_of(Vec p) const {
        const int cx = int(std::floor(p.x)) >> 2, cy = int(std::floor(p.y)) >> 2;
        if (cx < 0 || cy < 0 || cx >= cw || cy >= ch) return -1;
        return cx + cy * cw;
    }
    Vec cell_centre(int c) const { return {double((c % cw) * 4 + 2), double((c / cw) * 4 + 2)}; }
    void set_gap(int c) {
        if (c >= 0 && size_t(c) < gap_.size()) gap_[size_t(c)] = 1;
    }
    bool gap_at(Vec p) const {
        const int c = cell_of(p);
        return c >= 0 && gap_[size_t(c)];
    }

    void add(Ell e) {
        obs_.push_back(e);
        const int idx = int(obs_.size()) - 1;
        const double hw = std::max(14.0, e.rx + 1), hh = std::max(12.0, e.ry + 1);
        const int x0 = std::max(0, int(std::floor(e.c.x - hw)) >> 6), x1 = std::min(gw_ - 1, int(std::floor(e.c.x + hw)) >> 6);
        const int y0 = std::max(0, int(std::floor(e.c.y - hh)) >> 6), y1 = std::min(gh_ - 1, int(std::floor(e.c.y + hh)) >> 6);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) grid_[size_t(y) * size_t(gw_) + size_t(x)].push_back(idx);
    }

    bool in_pondok(Vec p, double m) const {
        const double dx = (p.x - d_.pondok.x) / 16, dy = (p.y - d_.pondok.y) / 8;
        const double u = (dx + dy) / 2, v = (dy - dx) / 2;
        if (-3.6 - m < u && u < m && -3.2 - m < v && v < m) return true;
        return -3.15 < u && u < -1.85 && 0 <= v && v < 0.95;
    }
    bool in_mill(Vec p, double m) const {
        if (!d_.mill) return false;
        const double dx = (p.x - d_.mill->x) / 16, dy = (p.y - d_.mill->y) / 8;
        const double u = (dx + dy) / 2, v = (dy - dx) / 2;
        return -5 - m < u && u < m && -3.6 - m < v && v < m;
    }
    static bool in_volcano(Vec p, double m) {
        for (Vec v : {VOLCANO_BARA, VOLCANO_CADAS}) {
            const double dx = (p.x - v.x) / (66 * m), dy = (p.y - (v.y - 12)) / (22 * m);
            if (dx * dx + dy * dy < 1) return true;
        }
        return false;
    }
    // The truck's columns block walking along their lowest opaque pixels; the
    // sprite is not at hand here, so a box about the truck's wheels stands in.
    bool walk_mask(Vec p) const { return std::fabs(p.x - d_.truck.x) < 28 && p.y > d_.truck.y - 8 && p.y < d_.truck.y + 8; }

    bool solid(Vec p) const {
        const int gx = int(std::floor(p.x)) >> 6, gy = int(std::floor(p.y)) >> 6;
        if (gx >= 0 && gy >= 0 && gx < gw_ && gy < gh_) {
            for (int i : grid_[size_t(gy) * size_t(gw_) + size_t(gx)]) {
                const Ell& e = obs_[size_t(i)];
                const double dx = p.x - e.c.x, dy = p.y - e.c.y;
                if (std::fabs(dx) < e.rx + 1 && std::fabs(dy) < e.ry + 1 &&
                    (dx / e.rx) * (dx / e.rx) + (dy / e.ry) * (dy / e.ry) < 1)
                    return true;
            }
        }
        if (in_pondok(p, 0.38) || in_mill(p, 0.3) || in_volcano(p, 1.0) || walk_mask(p)) return true;
        const double cx = (p.x - d_.angkong.x) / 14, cy = (p.y - (d_.angkong.y - 3)) / 6;
        return cx * cx + cy * cy < 1;
    }

    bool can_stand(Vec p) const {
        if (p.x < 8 || p.x > W - 8 || p.y < 14 || p.y > H - 4) return false;
        if (kind(p) == 4 || gap_at(p)) return false;
        if (darma) {
            const double dx = (p.x - darma->x) / 7, dy = (p.y - darma->y) / 4;
            if (dx * dx + dy * dy < 1) return false;
        }
        return !solid(p) && !walk_mask(p + Vec(4, 0)) && !walk_mask(p - Vec(4, 0));
    }

private:
    const Data& d_;
    const Kinds& k_;
    int gw_ = 1, gh_ = 1;
    std::vector<Ell> obs_;
    std::vector<std::vector<int>> grid_;
    std::vector<uint8_t> gap_;
};

// Span flood fill over an open mask: m holds 1 where open, and each filled
// pixel becomes 2; visit(y, x0, x1) gets each filled run once.
template <class Visit>
void fill(int W, int H, std::vector<uint8_t>& m, int sx, int sy, Visit visit) {
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        uint8_t* row = &m[size_t(y) * size_t(W)];
        if (row[x] != 1) continue;
        int x0 = x, x1 = x;
        while (x0 > 0 && row[x0 - 1] == 1) --x0;
        while (x1 < W - 1 && row[x1 + 1] == 1) ++x1;
        std::fill(row + x0, row + x1 + 1, uint8_t(2));
        visit(y, x0, x1);
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= H) continue;
            const uint8_t* nrow = &m[size_t(ny) * size_t(W)];
            bool in_run = false;
            for (int i = x0; i <= x1; ++i) {
                const bool ok = nrow[i] == 1;
                if (ok && !in_run) stack.push_back({i, ny});
                in_run = ok;
            }
        }
    }
}

class Checker {
public:
    Checker(const Data& d, const Images& im) : d_(d), im_(im), w_(d, im.kind) {
        // The kinds at the world's size (clamped like kind_at when the image
        // differs), for the whole-world passes.
        if (!im.kind.empty() && w_.W > 0 && w_.H > 0) {
            if (im.kind.width() == w_.W && im.kind.height() == w_.H) K_ = im.kind.bytes();
            else {
                K_.resize(size_t(w_.W) * size_t(w_.H));
                for (int y = 0; y < w_.H; ++y)
                    for (int x = 0; x < w_.W; ++x) K_[size_t(y) * size_t(w_.W) + size_t(x)] = im.kind.at(x, y);
            }
        }
    }

    Report run();

private:
    const Data& d_;
    const Images& im_;
    World w_;
    Report r_;
    std::vector<uint8_t> K_;           // kinds, W x H
    std::vector<int8_t> isle_of_px_;   // isle index per pixel (-1 fallback), filled on first need
    uint8_t k_at(int x, int y) const { return K_[size_t(y) * size_t(w_.W) + size_t(x)]; }
    std::map<std::string, std::pair<long, Vec>> main_land_;   // isle -> its largest piece of land (size, a pixel)

    void fail(std::string name, std::string detail) { r_.failures.push_back({std::move(name), std::move(detail)}); }
    bool terrain() const { return !im_.kind.empty() && w_.W > 0 && w_.H > 0; }
    std::string isle(Vec p) const { return isle_name(d_.isles, p); }
    int row_of(const char* name) const {
        for (size_t i = 0; i < d_.isles.size(); ++i)
            if (d_.isles[i].name == name) return int(i);
        return -1;
    }
    std::optional<Vec> centre_of(const char* name) const {
        const int i = row_of(name);
        if (i < 0) return std::nullopt;
        return Vec(d_.isles[size_t(i)].cx, d_.isles[size_t(i)].cy);
    }
    bool land(Vec p) const { return w_.kind(p) <= 2; }

    void check_rows();
    void check_images();
    void check_isle_land();
    void place_giant();
    void plan_yard();
    std::optional<Vec> find_yard(const Vec* pts, size_t n, const std::optional<Vec>& avoid) const;
    bool yard_free(Vec base, const Vec* pts, size_t n) const;
    void plan_bench();
    void scan_dock();
    void scan_bridges();
    void check_bridges();
    void check_passage();
    std::optional<Vec> region_spot(const RegionNpc& n) const;
    void plan_clearings();
    bool in_clearing(Vec p) const;
    bool near_giant(Vec p, double k) const;
    bool in_yard(Vec p) const;
    void build_obstacles();
    void check_fixed_points();
    void check_trees();
    void check_props();
    void check_masks();
};

Report Checker::run() {
    check_rows();
    check_images();
    if (!terrain()) return std::move(r_);
    check_isle_land();
    place_giant();
    plan_yard();
    scan_dock();
    scan_bridges();
    plan_clearings();
    build_obstacles();
    check_bridges();
    check_passage();
    check_fixed_points();
    check_trees();
    check_props();
    check_masks();
    return std::move(r_);
}

void Checker::check_rows() {
    std::vector<std::string> names;
    for (const auto& r : d_.isles) names.push_back(r.name);
    std::vector<std::string> want(ISLE_ORDER.begin(), ISLE_ORDER.end());
    if (names != want) {
        std::string got;
        for (const auto& n : names) got += (got.empty() ? "" : " ") + (n.empty() ? std::string("\"\"") : n);
        fail("isles.rows", "rows are [" + got + "], want LINDUNG RIMBA TELUK PESISIR RAWA BARA CADAS");
    }
    if (auto c = centre_of("LINDUNG"); !c || std::fabs(c->x - LINDUNG_CENTRE.x) > 0.5 || std::fabs(c->y - LINDUNG_CENTRE.y) > 0.5)
        fail("isles.lindung_centre", "LINDUNG's centre is " + (c ? fmt_pt(*c) : std::string("missing")) + ", want (1576, 896)");
}

void Checker::check_images() {
    const Size world{d_.w, d_.h};
    const Size map{d_.map_scale > 0 ? int(d_.w / d_.map_scale) : 0, d_.map_scale > 0 ? int(d_.h / d_.map_scale) : 0};
    auto size_is = [&](const char* name, Size got, Size want) {
        if (got != want)
            fail(std::string("images.") + name + ".size", std::to_string(got.w) + "x" + std::to_string(got.h) +
                                                            ", want " + std::to_string(want.w) + "x" + std::to_string(want.h));
    };
    size_is("garden_kind", {im_.kind.width(), im_.kind.height()}, world);
    size_is("garden_bg", im_.bg, world);
    size_is("garden_water", im_.water, world);
    size_is("map_hd", im_.map, map);
    size_is("map_mask", im_.mask, map);
    if (im_.impure_kind_px > 0)
        fail("images.garden_kind.colours", std::to_string(im_.impure_kind_px) + " pixels are not one of the five pure kind colours");
}

// Every land pixel belongs to one piece of land; each piece must be named for
// one isle only, and walking (shallows included) must not lead from one isle
// to another: only the bridges may join them.
void Checker::check_isle_land() {
    const int W = w_.W, H = w_.H;
    if (size_t(W) * size_t(H) == 0) return;
    isle_of_px_.assign(size_t(W) * size_t(H), -1);
    {
        struct R { double cx, cy, irx2, iry2; };
        std::vector<R> rows;
        for (const auto& r : d_.isles) rows.push_back({r.cx, r.cy, 1 / (r.rx * r.rx), 1 / (r.ry * r.ry)});
        std::vector<double> ey(rows.size());
        for (int y = 0; y < H; ++y) {
            for (size_t i = 0; i < rows.size(); ++i) ey[i] = (y + 0.5 - rows[i].cy) * (y + 0.5 - rows[i].cy) * rows[i].iry2;
            for (int x = 0; x < W; ++x) {
                if (k_at(x, y) > 2) continue;
                double best = 9;
                int idx = -1;
                for (size_t i = 0; i < rows.size(); ++i) {
                    const double dx = x + 0.5 - rows[i].cx;
                    const double e = dx * dx * rows[i].irx2 + ey[i];
                    if (e < best) { best = e; idx = int(i); }
                }
                isle_of_px_[size_t(y) * size_t(W) + size_t(x)] = int8_t(idx);
            }
        }
    }
    const int n = int(d_.isles.size());
    auto name_of = [&](int i) { return i < 0 ? std::string("LINDUNG") : (d_.isles[size_t(i)].name.empty() ? std::string("LINDUNG") : d_.isles[size_t(i)].name); };
    std::vector<long> land_px(size_t(n + 1), 0);
    std::vector<uint8_t> m(size_t(W) * size_t(H));
    bool mixed_land = false;
    for (int pass = 0; pass < 2; ++pass) {
        const uint8_t top = pass == 0 ? 2 : 3;
        for (size_t i = 0; i < m.size(); ++i) m[i] = K_[i] <= top ? 1 : 0;
        std::set<std::pair<std::string, std::string>> told;
        std::vector<std::pair<long, Vec>> names(size_t(n + 1));   // by row + 1: land pixels, one of them
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (m[size_t(y) * size_t(W) + size_t(x)] != 1) continue;
                for (auto& e : names) e = {0, Vec()};
                fill(W, H, m, x, y, [&](int yy, int x0, int x1) {
                    const size_t row = size_t(yy) * size_t(W);
                    for (int i = x0; i <= x1; ++i) {
                        if (K_[row + size_t(i)] > 2) continue;
                        auto& e = names[size_t(isle_of_px_[row + size_t(i)] + 1)];
                        if (e.first++ == 0) e.second = Vec(i, yy);
                    }
                });
                std::vector<std::pair<long, int>> by;
                for (int i = -1; i < n; ++i) {
                    const auto& e = names[size_t(i + 1)];
                    if (e.first == 0) continue;
                    by.push_back({e.first, i});
                    if (pass == 0) {
                        land_px[size_t(i + 1)] += e.first;
                        auto& big = main_land_[name_of(i)];
                        if (e.first > big.first) big = e;
                    }
                }
                if (by.size() < 2) continue;
                // The two biggest names of this piece.
                std::sort(by.rbegin(), by.rend());
                const std::string a = name_of(by[0].second), b = name_of(by[1].second);
                if (a == b) continue;
                if (!told.insert({std::min(a, b), std::max(a, b)}).second) continue;
                const Vec at = names[size_t(by[1].second + 1)].second;
                if (pass == 0) {
                    mixed_land = true;
                    fail("isles.ellipses", "one piece of land is named " + a + " (" + std::to_string(by[0].first) +
                                               " px) and " + b + " (" + std::to_string(by[1].first) + " px), e.g. at " + fmt_pt(at));
                } else if (!mixed_land) {
                    fail("isles.separation", a + " and " + b + " are joined by walkable ground or shallows near " + fmt_pt(at) +
                                                 "; isles must be parted by deep water");
                }
            }
    }
    for (int i = 0; i < n; ++i)
        if (!d_.isles[size_t(i)].name.empty() && land_px[size_t(i + 1)] < 2000)
            fail("isles.land", d_.isles[size_t(i)].name + " has " + std::to_string(land_px[size_t(i + 1)]) + " px of land");
    for (const char* v : {"BARA", "CADAS"}) {
        const Vec p = std::string(v) == "BARA" ? VOLCANO_BARA : VOLCANO_CADAS;
        const int ri = row_of(v);
        std::string why;
        if (ri < 0 || ellipse_e(d_.isles[size_t(ri)], p) >= 1) why = "its ellipse does not hold the volcano " + fmt_pt(p);
        else if (isle(p) != v) why = "the volcano " + fmt_pt(p) + " is named " + isle(p);
        else {
            int on = 0, all = 0;
            for (double a = 0; a < 360; a += 15)
                for (double s : {0.3, 0.65, 0.95}) {
                    const double t = a * PI / 180;
                    const Vec q = p + Vec(0, -12) + Vec(66 * s * std::cos(t), 22 * s * std::sin(t));
                    ++all;
                    on += land(q);
                }
            if (on < all * 9 / 10) why = "the cone's base " + fmt_pt(p) + " is not on land";
        }
        if (!why.empty()) fail(std::string("volcano.") + v, why);
    }
}

void Checker::place_giant() {
    Vec c{520, 390};
    if (auto r = centre_of("RIMBA")) c = *r + Vec(-40, -10);
    static const std::array<Vec, 9> probes = {Vec{0, 0},   Vec{-54, 0},  Vec{54, 0},  Vec{0, -26}, Vec{0, 28},
                                              Vec{-46, 20}, Vec{-34, -16}, Vec{34, 16}, Vec{34, -16}};
    for (int r = 0; r <= 216 && !r_.plan.giant; r += 12)
        for (int k = 0; k < 12 && !r_.plan.giant; ++k) {
            const Vec q = rounded(ring(c, r, k * 30));
            if (std::all_of(probes.begin(), probes.end(), [&](Vec o) { return land(q + o); })) r_.plan.giant = q;
        }
    if (!r_.plan.giant) {
        fail("elder.place", "no patch of land for the elder tree within 216 px of " + fmt_pt(c));
        return;
    }
    if (isle(*r_.plan.giant) != "RIMBA") fail("elder.isle", "the elder tree lands at " + fmt_pt(*r_.plan.giant) + " on " + isle(*r_.plan.giant));
}

bool Checker::yard_free(Vec base, const Vec* pts, size_t n) const {
    const Vec mill{d_.mill->x, d_.mill->y};
    const Vec door = mill + Vec(-53, -11);
    const Vec e = Vec(16, 8).normalized();
    for (size_t i = 0; i < n; ++i) {
        const Vec q = base + pts[i];
        if (w_.kind(q) > 2 || w_.kind(q + Vec(0, 6)) > 2) return false;
        if (w_.solid(q) || w_.in_mill(q, 0.8) || w_.in_pondok(q, 0.8)) return false;
        if (ground_dist(q, d_.truck) < 50 || ground_dist(q, d_.angkong) < 40 || ground_dist(q, d_.home()) < 60 ||
            ground_dist(q, door) < 34)
            return false;
        const Vec wv = q - mill;
        const double along = wv.dot(e);
        const double off = std::fabs(wv.x * e.y - wv.y * e.x);
        if (along > -100 && along < 12 && off < 26) return false;
    }
    return true;
}

std::optional<Vec> Checker::find_yard(const Vec* pts, size_t n, const std::optional<Vec>& avoid) const {
    const Vec mill{d_.mill->x, d_.mill->y};
    for (int r = 70; r <= 250; r += 10)
        for (int a = 0; a < 24; ++a) {
            const Vec q = rounded(ring(mill, r, a * 15));
            if (avoid && ground_dist(q, *avoid) < 70) continue;
            if (yard_free(q, pts, n)) return q;
        }
    return std::nullopt;
}

void Checker::plan_yard() {
    if (d_.mill) {
        r_.plan.shed = find_yard(SHED_PTS.data(), SHED_PTS.size(), std::nullopt);
        r_.plan.pile = find_yard(PILE_PTS.data(), PILE_PTS.size(), r_.plan.shed);
    }
    plan_bench();
}

void Checker::plan_bench() {
    const Vec home = d_.home();
    const Vec dpt = home + Vec(-26, 14);
    for (int r = 100; r <= 252 && !r_.plan.bench; r += 8)
        for (int a = 0; a < 16 && !r_.plan.bench; ++a) {
            const Vec q = rounded(ring(home, r, a * 22.5));
            if (ground_dist(q, d_.truck) <= 90 || ground_dist(q, d_.angkong) <= 70 || ground_dist(q, dpt) <= 80 ||
                ground_dist(q, home) <= 100 || ground_dist(q, d_.pondok) <= 120)
                continue;
            if (r_.plan.shed && ground_dist(q, *r_.plan.shed) < 90) continue;
            bool ok = true;
            for (Vec o : BENCH_PTS) {
                if (w_.kind(q + o) != 1 || w_.kind(q + o * 1.5) != 1 || w_.kind(q + o * 2.2) > 2 ||
                    w_.in_pondok(q + o, 2.5) || w_.in_mill(q + o, 1.5)) {
                    ok = false;
                    break;
                }
            }
            if (ok) {
                r_.plan.bench = q;
                r_.plan.bench_on_rings = true;
            }
        }
}

void Checker::scan_dock() {
    std::optional<Vec> start;
    for (int r = 0; r <= 76 && !start; r += 4)
        for (int k = 0; k < 12 && !start; ++k) {
            const Vec q = ring(d_.dock, r, k * 30);
            if (w_.kind(q) == 5) start = q;
        }
    if (!start) {
        fail("dock.planks", "no planks within 76 px of the dock " + fmt_pt(d_.dock));
        return;
    }
    const int c0 = w_.cell_of(*start);
    if (c0 < 0) return;
    std::vector<uint8_t> in(size_t(w_.cw) * size_t(w_.ch), 0);
    std::vector<int> cells{c0}, queue{c0};
    in[size_t(c0)] = 1;
    for (size_t qi = 0; qi < queue.size() && cells.size() < 6000; ++qi) {
        const int c = queue[qi], cx = c % w_.cw, cy = c / w_.cw;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= w_.cw || ny >= w_.ch) continue;
            const int nc = nx + ny * w_.cw;
            if (in[size_t(nc)] || w_.kind(w_.cell_centre(nc)) != 5) continue;
            in[size_t(nc)] = 1;
            cells.push_back(nc);
            queue.push_back(nc);
            if (cells.size() >= 6000) break;
        }
    }
    if (cells.size() >= 6000) fail("dock.size", "the dock's planks fill 6000 cells or more");
    // A dock that runs on into a bridge swallows it: the bridge scan never sees it.
    Vec far = w_.cell_centre(c0);
    for (int c : cells)
        if ((w_.cell_centre(c) - d_.dock).length() > (far - d_.dock).length()) far = w_.cell_centre(c);
    const Vec dir = (far - d_.dock).normalized();
    const std::string to = isle(far + dir * 36);
    if ((far - d_.dock).length() > 40 &&
        std::find_if(BRIDGE_ISLES.begin(), BRIDGE_ISLES.end(), [&](const char* s) { return to == s; }) != BRIDGE_ISLES.end())
        fail("dock.bridge", "the dock's planks run on to " + to + " at " + fmt_pt(far) + "; the dock must not touch a bridge");
    r_.plan.dock_cells = std::move(cells);
}

void Checker::scan_bridges() {
    const Vec rc = centre_of("LINDUNG").value_or(LINDUNG_CENTRE);
    const size_t ncell = size_t(w_.cw) * size_t(w_.ch);
    std::vector<uint8_t> seen(ncell, 0), dock(ncell, 0);
    for (int c : r_.plan.dock_cells) dock[size_t(c)] = 1;
    struct Patch {
        Bridge b;
        std::vector<int> cells;
    };
    std::vector<Patch> kept;
    for (int y = 2; y < w_.H; y += 8)
        for (int x = 2; x < w_.W; x += 8) {
            const int c0 = w_.cell_of(Vec(x, y));
            if (c0 < 0 || seen[size_t(c0)] || dock[size_t(c0)] || w_.kind(Vec(x, y)) != 5) continue;
            std::vector<int> cells{c0};
            seen[size_t(c0)] = 1;
            for (size_t qi = 0; qi < cells.size() && cells.size() < 9000; ++qi) {
                const int c = cells[qi], cx = c % w_.cw, cy = c / w_.cw;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= w_.cw || ny >= w_.ch) continue;
                    const int nc = nx + ny * w_.cw;
                    if (seen[size_t(nc)] || dock[size_t(nc)] || w_.kind(w_.cell_centre(nc)) != 5) continue;
                    seen[size_t(nc)] = 1;
                    cells.push_back(nc);
                    if (cells.size() >= 9000) break;
                }
            }
            const bool capped = cells.size() >= 9000;
            if (cells.size() < 20) continue;
            Vec a = w_.cell_centre(cells[0]), b = a;
            double da = (a - rc).length(), db = da;
            for (int c : cells) {
                const Vec p = w_.cell_centre(c);
                const double dd = (p - rc).length();
                if (dd < da) { da = dd; a = p; }
                if (dd > db) { db = dd; b = p; }
            }
            const double len = (b - a).length();
            if (len < 30) continue;
            const Vec dir = (b - a) / len;
            const std::string to = isle(b + dir * 36);
            const bool costs = std::find_if(BRIDGE_ISLES.begin(), BRIDGE_ISLES.end(), [&](const char* s) { return to == s; }) !=
                               BRIDGE_ISLES.end();
            if (capped) fail(costs ? "bridge." + to + ".size" : std::string("planks.size"),
                             "a plank patch near " + fmt_pt(a) + " fills 9000 cells; the scan splits it");
            if (!costs) continue;
            bool touches = false;
            for (int c : cells) {
                const int cx = c % w_.cw, cy = c / w_.cw;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx >= 0 && ny >= 0 && nx < w_.cw && ny < w_.ch && dock[size_t(nx + ny * w_.cw)]) touches = true;
                }
            }
            if (touches) fail("bridge." + to + ".dock", "the bridge to " + to + " touches the dock's planks");
            Patch p;
            p.b.isle = to;
            p.b.a = a;
            p.b.b = b;
            p.b.len = len;
            p.b.cells = int(cells.size());
            p.cells = std::move(cells);
            auto it = std::find_if(kept.begin(), kept.end(), [&](const Patch& k) { return k.b.isle == to; });
            if (it == kept.end()) kept.push_back(std::move(p));
            else {
                fail("bridge." + to + ".extra", "a second plank patch leads to " + to + " near " +
                                                    fmt_pt(p.b.len > it->b.len ? it->b.a : p.b.a) + "; it stays whole and walkable");
                if (p.b.len > it->b.len) *it = std::move(p);
            }
        }
    // Cut each gap as the scene does, and count the deep-water samples beside it.
    for (auto& p : kept) {
        Bridge& b = p.b;
        const Vec dir = (b.b - b.a) / b.len;
        const Vec nrm0{-dir.y, dir.x};
        const double hf = std::max(0.17, 10 / b.len);
        for (int c : p.cells) {
            const Vec wv = w_.cell_centre(c) - b.a;
            const double s = wv.dot(dir) / b.len;
            const int64_t lane = int64_t(std::floor(wv.dot(nrm0) / 3));
            const double lo = 0.5 - hf + 0.05 * hash01(lane, 7), hi = 0.5 + hf - 0.05 * hash01(lane, 13);
            if (lo < s && s < hi) {
                b.gap.push_back(c);
                w_.set_gap(c);
            }
        }
        r_.plan.bridges.push_back(std::move(b));
    }
}

void Checker::check_bridges() {
    const Vec rc = centre_of("LINDUNG").value_or(LINDUNG_CENTRE);
    static const std::map<std::string, double> want_deg = {
        {"RIMBA", -135}, {"TELUK", -45}, {"PESISIR", 135}, {"RAWA", 45}, {"BARA", 0}};
    auto ground_deg = [](Vec v) { return std::atan2(2 * v.y, v.x) * 180 / PI; };
    auto off_by = [](double a, double b) {
        double d = std::fmod(std::fabs(a - b), 360.0);
        return d > 180 ? 360 - d : d;
    };
    for (const char* isle_c : BRIDGE_ISLES) {
        const std::string isle_s = isle_c;
        auto it = std::find_if(r_.plan.bridges.begin(), r_.plan.bridges.end(), [&](const Bridge& b) { return b.isle == isle_s; });
        if (it == r_.plan.bridges.end()) {
            fail("bridge." + isle_s, "no plank patch of 20 cells and 30 px leads from LINDUNG to " + isle_s);
            continue;
        }
        Bridge& b = *it;
        const Vec dir = (b.b - b.a) / b.len;
        const double want = want_deg.at(isle_s);
        const double tol = isle_s == "BARA" ? 30 : 35;
        if (off_by(ground_deg(b.b - b.a), want) > tol)
            fail("bridge." + isle_s + ".direction", "the bridge to " + isle_s + " runs at " +
                                                      std::to_string(int(std::lround(ground_deg(b.b - b.a)))) + " degrees");
        if (off_by(ground_deg(b.a - rc), want) > 60 || isle(b.a - dir * 10) != "LINDUNG")
            fail("bridge." + isle_s + ".shore", "the bridge to " + isle_s + " starts at " + fmt_pt(b.a) +
                                                  ", not on LINDUNG's shore facing it");
        const Vec near_end = b.a - dir * 8, far_end = b.b + dir * 8;
        if (w_.kind(near_end) == 4 || w_.kind(far_end) == 4 || isle(far_end) != isle_s)
            fail("bridge." + isle_s + ".landing", "the bridge to " + isle_s + " does not reach walkable ground at both ends " +
                                                    fmt_pt(b.a) + " - " + fmt_pt(b.b));
        // Sea samples: deep water 4-20 px up-screen of the gap, where the scene takes its colour.
        Vec nrm{-dir.y, dir.x};
        if (nrm.y > 0) nrm = -nrm;
        std::map<uint32_t, int> colours;
        for (int c : b.gap) {
            const Vec ctr = w_.cell_centre(c);
            for (int k = 4; k <= 20; k += 2) {
                const Vec q = ctr + nrm * k;
                if (w_.kind(q) != 4 || w_.gap_at(q) || w_.kind(q + Vec(0, 4)) == 5) continue;
                ++b.sea_samples;
                if (im_.bg_rgba && im_.bg == Size{w_.W, w_.H}) {
                    const int x = std::clamp(int(std::floor(q.x)), 0, w_.W - 1), y = std::clamp(int(std::floor(q.y)), 0, w_.H - 1);
                    const uint8_t* px = im_.bg_rgba + (size_t(y) * size_t(w_.W) + size_t(x)) * 4;
                    ++colours[(uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2]];
                }
            }
        }
        if (b.gap.empty()) fail("bridge." + isle_s + ".sea", "the bridge to " + isle_s + " gets no gap");
        else if (b.sea_samples == 0)
            fail("bridge." + isle_s + ".sea", "no deep water beside the gap of the bridge to " + isle_s + " at " +
                                                fmt_pt((b.a + b.b) * 0.5));
        else if (!colours.empty()) {
            int top = 0;
            for (auto& [c, n] : colours) top = std::max(top, n);
            if (top * 10 < b.sea_samples * 6)
                fail("bridge." + isle_s + ".sea_flat", "the sea beside the gap of the bridge to " + isle_s +
                                                         " is not one flat colour (" + std::to_string(colours.size()) + " colours)");
        }
    }
}

// Walking from home: with the gaps cut no bridge isle may be reached; with them
// mended, every one must be.
void Checker::check_passage() {
    const int W = w_.W, H = w_.H;
    std::vector<uint8_t> m(size_t(W) * size_t(H));
    std::vector<Vec> seeds{d_.home(), centre_of("LINDUNG").value_or(LINDUNG_CENTRE)};
    for (int mended = 0; mended < 2; ++mended) {
        for (size_t i = 0; i < m.size(); ++i) m[i] = K_[i] != 4 ? 1 : 0;
        if (!mended)
            for (const auto& b : r_.plan.bridges)
                for (int c : b.gap) {
                    const int cx = (c % w_.cw) * 4, cy = (c / w_.cw) * 4;
                    for (int y = cy; y < std::min(H, cy + 4); ++y)
                        for (int x = cx; x < std::min(W, cx + 4); ++x) m[size_t(y) * size_t(W) + size_t(x)] = 0;
                }
        std::vector<std::optional<Vec>> by_row(d_.isles.size() + 1);   // row + 1 -> first land pixel reached
        for (Vec s : seeds) {
            const int sx = int(std::floor(s.x)), sy = int(std::floor(s.y));
            if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
            fill(W, H, m, sx, sy, [&](int y, int x0, int x1) {
                const size_t row = size_t(y) * size_t(W);
                for (int x = x0; x <= x1; ++x) {
                    if (K_[row + size_t(x)] > 2) continue;
                    auto& r = by_row[size_t(isle_of_px_[row + size_t(x)] + 1)];
                    if (!r) r = Vec(x, y);
                }
            });
        }
        std::map<std::string, Vec> reached;
        for (size_t i = 0; i < by_row.size(); ++i)
            if (by_row[i]) {
                const std::string n = i == 0 || d_.isles[i - 1].name.empty() ? std::string("LINDUNG") : d_.isles[i - 1].name;
                if (!reached.count(n)) reached[n] = *by_row[i];
            }
        if (!mended) {
            for (const char* s : BRIDGE_ISLES)
                if (reached.count(s))
                    fail("bridge.bypass", std::string(s) + " can be reached from home with its bridge still broken, e.g. at " +
                                              fmt_pt(reached[s]));
        } else {
            // Each bridge isle's main land must be reached, not only a stray islet of it.
            std::string missing;
            for (const char* s : BRIDGE_ISLES) {
                auto big = main_land_.find(s);
                const bool ok = big != main_land_.end()
                                    ? m[size_t(big->second.second.y) * size_t(W) + size_t(big->second.second.x)] == 2
                                    : reached.count(s) > 0;
                if (!ok) missing += std::string(missing.empty() ? "" : ", ") + s;
            }
            if (!missing.empty()) fail("bridge.reach", "with every bridge mended, home still cannot reach " + missing);
        }
    }
}

std::optional<Vec> Checker::region_spot(const RegionNpc& n) const {
    std::optional<Vec> base;
    for (const auto& b : r_.plan.bridges)
        if (b.isle == n.isle) base = b.b + (b.b - b.a) / b.len * 34;
    if (!base) base = centre_of(n.isle);
    if (!base) return std::nullopt;
    if (std::string(n.id) == "guntur") *base = *base + (VOLCANO_BARA + Vec(-40, 26) - *base) * 0.6;
    for (int r = 0; r <= 88; r += 4)
        for (int a = 0; a < 12; ++a) {
            const Vec q = rounded(ring(*base, r, a * 30));
            if (w_.can_stand(q) && w_.kind(q) <= 2 && !World::in_volcano(q, 1.3) && isle(q) == n.isle) return q;
        }
    return std::nullopt;
}

void Checker::plan_clearings() {
    auto& c = r_.plan.clearings;
    c.push_back(d_.home() + Vec(-26, 12));
    if (r_.plan.giant) c.push_back(*r_.plan.giant + Vec(-48, 16));
    for (const auto& n : REGION_NPC)
        if (auto p = region_spot(n)) c.push_back(*p);
}

bool Checker::in_clearing(Vec p) const {
    for (Vec q : r_.plan.clearings) {
        const Vec dd = p - q - Vec(0, 16);
        if ((dd.x / 58) * (dd.x / 58) + (dd.y / 48) * (dd.y / 48) < 1) return true;
    }
    return false;
}

bool Checker::near_giant(Vec p, double k) const {
    if (!r_.plan.giant) return false;
    const Vec dd = p - *r_.plan.giant;
    return (dd.x / (62 * k)) * (dd.x / (62 * k)) + (dd.y / (32 * k)) * (dd.y / (32 * k)) < 1;
}

bool Checker::in_yard(Vec p) const {
    auto near = [&](const std::optional<Vec>& at, const Vec* pts, size_t n) {
        if (!at) return false;
        for (size_t i = 0; i < n; ++i)
            if (ground_dist(p, *at + pts[i]) <= 20) return true;
        return false;
    };
    return near(r_.plan.shed, SHED_PTS.data(), SHED_PTS.size()) || near(r_.plan.pile, PILE_PTS.data(), PILE_PTS.size()) ||
           near(r_.plan.bench, BENCH_PTS.data(), BENCH_PTS.size());
}

// The scene's builders in their order, each adding its obstacles for the next.
void Checker::build_obstacles() {
    for (size_t i = 0; i < d_.trees.size(); ++i) {
        const Vec p{d_.trees[i].x, d_.trees[i].y};
        if (near_giant(p, 1) || in_clearing(p) || in_yard(p) || World::in_volcano(p, 1.25)) {
            r_.plan.skipped_trees.push_back(int(i));
            continue;
        }
        w_.add({p, 7, 4});
    }
    for (const auto& rk : d_.rocks) {
        const Vec p{rk.x, rk.y};
        if (near_giant(p, 1.1) || in_clearing(p)) continue;
        w_.add({p + Vec(0, -2), 12, 5});
    }
    // Hens, on the props but before the yard and the people.
    for (size_t i = 0; i < HEN_SPOTS.size(); ++i) {
        const Vec s = HEN_SPOTS[i] + d_.off;
        std::optional<Vec> got;
        for (int r = 0; r <= 54 && !got; r += 6)
            for (int k = 0; k < 8 && !got; ++k) {
                const Vec q = ring(s, r, k * 45);
                if (q.x > 12 && q.x < w_.W - 12 && q.y > 16 && q.y < w_.H - 8 && w_.kind(q) <= 2 && !w_.solid(q)) got = q;
            }
        if (!got) fail("hens", "hen " + std::to_string(i) + " at " + fmt_pt(s) + " finds no land within 54 px");
        r_.plan.hens.push_back(got.value_or(s));
    }
    if (r_.plan.shed) {
        w_.add({*r_.plan.shed + Vec(10, -17), 16, 7});
        for (Vec o : {Vec{0, 0}, Vec{44, -22}, Vec{-24, -12}}) w_.add({*r_.plan.shed + Vec(1, -1) + o, 3, 2});
    }
    if (r_.plan.pile) w_.add({*r_.plan.pile + Vec(20, -9), 18, 7});
    if (!r_.plan.bench) {
        // The bench's own fallback near the hut, which sees the trees and rocks.
        const Vec c = d_.home() + Vec(-84, 2);
        for (int r = 0; r <= 114 && !r_.plan.bench; r += 6)
            for (int k = 0; k < 10 && !r_.plan.bench; ++k) {
                const Vec q = rounded(ring(c, r, k * 36));
                bool ok = true;
                for (Vec o : {Vec{0, 0}, Vec{-22, 0}, Vec{22, 0}, Vec{0, -6}, Vec{0, 8}})
                    if (w_.kind(q + o) > 2 || w_.solid(q + o)) ok = false;
                if (ok) r_.plan.bench = q;
            }
        fail("bench", std::string("no strict grass on the rings 100-252 px around home") +
                          (r_.plan.bench ? "; the fallback puts it at " + fmt_pt(*r_.plan.bench) : "; the fallback finds nothing either"));
    }
    if (r_.plan.bench)
        for (Vec o : BENCH_OBST) w_.add({*r_.plan.bench + o, 9, 5});
    if (r_.plan.giant) {
        w_.add({*r_.plan.giant + Vec(-9, -2), 13, 6});
        w_.add({*r_.plan.giant + Vec(9, -2), 13, 6});
        const Vec s = *r_.plan.giant + Vec(-48, 16);
        for (int r = 0; r <= 48 && !r_.plan.ulin; r += 4)
            for (int k = 0; k < 8 && !r_.plan.ulin; ++k) {
                const Vec q = rounded(ring(s, r, k * 45));
                if (w_.can_stand(q) && w_.kind(q) <= 2) r_.plan.ulin = q;
            }
        if (!r_.plan.ulin) fail("elder.ulin", "no standable land for NEK IJAH within 48 px of " + fmt_pt(s));
    }
    for (const auto& n : REGION_NPC) {
        auto p = region_spot(n);
        if (!p) {
            fail(std::string("npc.") + n.id, std::string("no standable land of ") + n.isle + " within 88 px of the character's base");
            continue;
        }
        r_.plan.npcs.push_back({n.id, *p});
        w_.add({*p, 5, 3});
    }
    const Vec ds = d_.home() + Vec(-26, 12);
    for (int r = 0; r <= 56 && !r_.plan.darma; r += 4)
        for (int k = 0; k < 8 && !r_.plan.darma; ++k) {
            const Vec q = rounded(ring(ds, r, k * 45));
            if (w_.can_stand(q) && w_.kind(q) <= 2) r_.plan.darma = q;
        }
    if (!r_.plan.darma) fail("darma", "no standable land for PAK DARMA within 56 px of " + fmt_pt(ds));
    w_.darma = r_.plan.darma;
}

void Checker::check_fixed_points() {
    const Vec home = d_.home();
    if (!w_.can_stand(home) || !land(home)) fail("home", "the hut door " + fmt_pt(home) + " is not standable land");
    if (!w_.can_stand(d_.spawn)) fail("spawn", "the start point " + fmt_pt(d_.spawn) + " is not standable");
    if (!r_.plan.dock_cells.empty() && !w_.can_stand(d_.dock + Vec(-6, -2)))
        fail("dock.arrival", "the arrival point " + fmt_pt(d_.dock + Vec(-6, -2)) + " is not standable");
    if (w_.kind(d_.boat) < 3 || w_.kind(d_.boat) > 4) fail("boat.water", "the boat " + fmt_pt(d_.boat) + " is not on water");
    if (w_.kind(d_.dock_lamp) == 3 || w_.kind(d_.dock_lamp) == 4)
        fail("dock_lamp", "the dock lamp " + fmt_pt(d_.dock_lamp) + " stands in water");
    if (!land(d_.truck)) fail("truck.land", "the truck " + fmt_pt(d_.truck) + " is not on land");
    if (!land(d_.angkong)) fail("angkong.land", "the cart " + fmt_pt(d_.angkong) + " is not on land");
    if (!r_.plan.hens.empty()) {
        Vec m;
        for (Vec h : r_.plan.hens) m += h;
        m = m / double(r_.plan.hens.size());
        if (ground_dist(m, home) > 300 || isle(m) != "LINDUNG")
            fail("hens.near_home", "the hens gather at " + fmt_pt(m) + ", far from the hut");
    }
    // The hut and mill footprints stand on land.
    auto footprint_on_land = [&](Vec foot, double umin, double vmin) {
        for (double u = umin; u <= 0.001; u += -umin / 6)
            for (double v = vmin; v <= 0.001; v += -vmin / 6)
                if (!land(foot + Vec(16 * (u - v), 8 * (u + v)))) return false;
        return true;
    };
    if (!footprint_on_land(d_.pondok, -3.6, -3.2)) fail("pondok.land", "the hut at " + fmt_pt(d_.pondok) + " overhangs water");
    if (d_.mill) {
        const Vec mill{d_.mill->x, d_.mill->y};
        if (isle(mill) != "LINDUNG") fail("mill.isle", "the mill " + fmt_pt(mill) + " stands on " + isle(mill));
        if (mill.x <= d_.pondok.x) fail("mill.east", "the mill " + fmt_pt(mill) + " is not east of the hut");
        if (!footprint_on_land(mill, -5, -3.6)) fail("mill.land", "the mill at " + fmt_pt(mill) + " overhangs water");
        if (!w_.can_stand(mill + Vec(-53, -11))) fail("mill.door", "the mill door " + fmt_pt(mill + Vec(-53, -11)) + " is not standable");
        if (!r_.plan.shed) fail("mill.shed", "no free ground for the saw shed on the rings 70-250 px around the mill");
        if (!r_.plan.pile) fail("mill.pile", "no free ground for the log pile on the rings 70-250 px around the mill");
    }
}

void Checker::check_trees() {
    std::set<std::pair<int, int>> keys;
    std::vector<uint8_t> skipped(d_.trees.size(), 0);
    for (int i : r_.plan.skipped_trees) skipped[size_t(i)] = 1;
    std::map<std::string, std::vector<std::string>> bad;   // failure name -> examples
    auto note = [&](const std::string& name, const Tree& t, const std::string& why = "") {
        auto& v = bad[name];
        if (v.size() < 3) v.push_back("v" + std::to_string(t.v) + " at " + fmt_pt(Vec(t.x, t.y)) + why);
        else if (v.size() == 3) v.push_back("...");
    };
    const Vec home = d_.home();
    int grove = 0, grove_ripe = 0, lindung = 0, rimba = 0, bananas = 0, teluk = 0, pesisir = 0, rawa = 0, kind9 = 0,
        stumps = 0, scout_palms = 0, scout_forest = 0;
    bool lindung_round = false, lindung_pine = false;
    for (size_t i = 0; i < d_.trees.size(); ++i) {
        const Tree& t = d_.trees[i];
        const Vec p{t.x, t.y};
        if (t.v < 1) note("trees.kind", t);
        if (t.v <= 3) {
            for (int s : t.sl)
                if (s < 0 || s > 2) { note("trees.sl", t); break; }
        }
        if (!keys.insert({int(t.x), int(t.y)}).second) note("trees.keys", t, " shares its key " + std::to_string(int(t.x)) + "_" + std::to_string(int(t.y)));
        if (!land(p)) note("trees.land", t);
        if (skipped[i]) {
            if (near_giant(p, 1)) note("trees.elder", t);
            else if (in_clearing(p)) note("trees.clearing", t);
            else if (in_yard(p)) note("trees.yard", t);
            else note("trees.volcano", t);
            continue;
        }
        const std::string is = isle(p);
        const bool palm = t.v >= 1 && t.v <= 3;
        const bool hp = t.v >= 4 && t.v <= 9;
        if (palm && is == "LINDUNG" && ground_dist(p, home) <= 420) {
            ++grove;
            if (std::find(t.sl.begin(), t.sl.end(), 2) != t.sl.end()) ++grove_ripe;
        }
        if (is == "LINDUNG" && (t.v == 4 || t.v == 6 || t.v == 9)) {
            ++lindung;
            lindung_round |= t.v == 4;
            lindung_pine |= t.v != 4;
        }
        if (is == "RIMBA" && hp && t.v != 7) ++rimba;
        if (is == "RIMBA" && t.v == 7) ++bananas;
        if (is == "TELUK" && hp) ++teluk;
        if (is == "PESISIR" && hp) ++pesisir;
        if (is == "RAWA") ++rawa;
        if (t.v == 9) ++kind9;
        if (hp && !World::in_volcano(p, 1.3)) ++stumps;
        if (p.x >= 400 && p.x <= 2800 && p.y >= 260 && p.y <= 1600) {
            if (palm) ++scout_palms;
            if (t.v >= 4 && t.v <= 6) ++scout_forest;
        }
    }
    for (auto& [name, ex] : bad) {
        std::string s;
        for (const auto& e : ex) s += (s.empty() ? "" : "; ") + e;
        fail(name, s);
    }
    auto need = [&](const char* name, int got, int want, const std::string& what) {
        if (got < want) fail(name, what + ": " + std::to_string(got) + ", need " + std::to_string(want));
    };
    need("grove.palms", grove, 6, "palms on LINDUNG within 420 px of home");
    need("grove.ripe", grove_ripe, 3, "palms near home starting with a ripe bunch");
    need("trees.lindung", lindung, 6, "round trees and pines (kinds 4, 6, 9) on LINDUNG");
    if (lindung >= 6 && (!lindung_round || !lindung_pine)) fail("trees.lindung", "LINDUNG needs both round trees and pines");
    need("trees.rimba", rimba, 20, "RIMBA forest trees with hit points (not bananas)");
    need("trees.bananas", bananas, 1, "banana plants on RIMBA");
    need("trees.teluk", teluk, 8, "forest trees on TELUK");
    need("trees.pesisir", pesisir, 5, "shore trees on PESISIR");
    need("trees.rawa", rawa, 12, "trees on RAWA for the peat fires");
    need("trees.kind9", kind9, 1, "small pines (kind 9)");
    need("trees.stumps", stumps, 35, "forest trees that leave plantable stumps");
    need("trees.scout", std::min(scout_palms, scout_forest), 16, "palms and forest trees (4-6) in x 400-2800, y 260-1600, the fewer of the two");
}

void Checker::check_props() {
    int fern_water = 0, fern_skip = 0, rock_water = 0, rock_skip = 0;
    Vec fw, fs, rw, rs;
    for (Vec f : d_.ferns) {
        if (!land(f) && fern_water++ == 0) fw = f;
        if ((near_giant(f, 1) || in_clearing(f)) && fern_skip++ == 0) fs = f;
    }
    for (const auto& rk : d_.rocks) {
        const Vec p{rk.x, rk.y};
        if (!land(p) && rock_water++ == 0) rw = p;
        if ((near_giant(p, 1.1) || in_clearing(p)) && rock_skip++ == 0) rs = p;
    }
    if (fern_water) fail("ferns.land", std::to_string(fern_water) + " ferns off land, e.g. at " + fmt_pt(fw));
    if (fern_skip) fail("ferns.skipped", std::to_string(fern_skip) + " ferns in a clearing or by the elder tree, e.g. at " + fmt_pt(fs));
    if (rock_water) fail("rocks.land", std::to_string(rock_water) + " rocks off land, e.g. at " + fmt_pt(rw));
    if (rock_skip) fail("rocks.skipped", std::to_string(rock_skip) + " rocks in a clearing or by the elder tree, e.g. at " + fmt_pt(rs));
}

void Checker::check_masks() {
    const int W = w_.W, H = w_.H;
    // The pixels are read at the size the mask should have; a mask of another
    // size has failed its size check already and is not read at all.
    const Size map{d_.map_scale > 0 ? int(d_.w / d_.map_scale) : 0, d_.map_scale > 0 ? int(d_.h / d_.map_scale) : 0};
    if (im_.mask_rgba && im_.mask == map && im_.mask.w > 0 && im_.mask.h > 0 && d_.map_scale > 0) {
        const double s = d_.map_scale;
        long land_px = 0, id_ok = 0, all = 0, cls_ok = 0;
        for (int my = 0; my < im_.mask.h; ++my)
            for (int mx = 0; mx < im_.mask.w; ++mx) {
                const uint8_t* px = im_.mask_rgba + (size_t(my) * size_t(im_.mask.w) + size_t(mx)) * 4;
                const Vec c{(mx + 0.5) * s, (my + 0.5) * s};
                const uint8_t k = w_.kind(c);
                const int cls = px[1] > 229 ? 4 : px[1] > 102 ? 3 : 1;
                const int want = k == 4 ? 4 : k == 3 ? 3 : 1;
                ++all;
                cls_ok += cls == want;
                if (cls == 1 && want == 1) {
                    ++land_px;
                    const int i = isle_index(d_.isles, c);
                    id_ok += px[0] == (i >= 0 && i < 9 ? i + 1 : 0);
                }
            }
        if (cls_ok * 10 < all * 9) fail("map_mask.water", "the mask's water classes match the terrain on " + std::to_string(cls_ok) + " of " + std::to_string(all) + " pixels");
        if (land_px > 0 && id_ok * 100 < land_px * 95)
            fail("map_mask.ids", "the mask's isle ids match the isle rows on " + std::to_string(id_ok) + " of " + std::to_string(land_px) + " land pixels");
    }
    if (im_.water_rgba && im_.water == Size{W, H}) {
        long n = 0, ok = 0;
        for (int y = 1; y < H; y += 4)
            for (int x = 1; x < W; x += 4) {
                const uint8_t k = k_at(x, y);
                if (k == 3) continue;
                const uint8_t red = im_.water_rgba[(size_t(y) * size_t(W) + size_t(x)) * 4];
                ++n;
                ok += k == 4 ? red == 255 : red == 0;
            }
        if (n > 0 && ok * 100 < n * 99)
            fail("garden_water.levels", "deep water full red and land and planks zero on " + std::to_string(ok) + " of " + std::to_string(n) + " samples");
    }
    if (im_.bg_rgba && im_.bg == Size{W, H}) {
        long deep = 0, deep_ok = 0, grass = 0, grass_ok = 0;
        for (int y = 1; y < H; y += 4)
            for (int x = 1; x < W; x += 4) {
                const uint8_t k = k_at(x, y);
                const uint8_t* px = im_.bg_rgba + (size_t(y) * size_t(W) + size_t(x)) * 4;
                if (k == 4) {
                    ++deep;
                    deep_ok += px[2] - std::max(double(px[0]), 0.9 * px[1]) >= 0.17 * 255 - 0.5;
                } else if (k == 1) {
                    ++grass;
                    grass_ok += px[0] <= px[1];
                }
            }
        if (deep > 0 && deep_ok * 100 < deep * 95)
            fail("garden_bg.deep", "deep water keeps its colour when dry (blue above red and 0.9 green by 0.17) on " +
                                       std::to_string(deep_ok) + " of " + std::to_string(deep) + " samples");
        if (grass > 0 && grass_ok * 10 < grass * 9)
            fail("garden_bg.grass", "grass reads as grass (green not below red) on " + std::to_string(grass_ok) + " of " +
                                        std::to_string(grass) + " samples");
    }
}

}  // namespace

double ground_dist(Vec a, Vec b) { return std::hypot(a.x - b.x, 2 * (a.y - b.y)); }

std::string isle_name(const std::vector<IsleRow>& rows, Vec p) {
    const int i = isle_index(rows, p);
    if (i < 0 || rows[size_t(i)].name.empty()) return "LINDUNG";
    return rows[size_t(i)].name;
}

bool Report::has(const std::string& name) const {
    return std::any_of(failures.begin(), failures.end(), [&](const Failure& f) { return f.name == name; });
}

Kinds::Kinds(int w, int h, uint8_t fill) : w_(std::max(0, w)), h_(std::max(0, h)), k_(size_t(w_) * size_t(h_), fill) {}

uint8_t Kinds::classify(uint8_t r, uint8_t, uint8_t b) {
    if (b > 204) return 3;
    if (b > 51) return 4;
    if (r > 204) return 2;
    if (r > 76) return 5;
    return 1;
}

Kinds Kinds::from_rgba(const uint8_t* rgba, int w, int h, int* impure) {
    Kinds k(w, h);
    int bad = 0;
    if (!rgba) w = h = 0;
    for (size_t i = 0, n = size_t(std::max(0, w)) * size_t(std::max(0, h)); i < n; ++i) {
        const uint8_t r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2];
        k.k_[i] = classify(r, g, b);
        const bool pure = g == 0 && ((r == 0 && (b == 0 || b == 255 || b == 128)) || (b == 0 && (r == 255 || r == 128)));
        bad += !pure;
    }
    if (impure) *impure = bad;
    return k;
}

uint8_t Kinds::at(Vec p) const {
    if (empty()) return 4;
    const double fx = std::isfinite(p.x) ? std::clamp(std::floor(p.x), 0.0, double(w_ - 1)) : 0.0;
    const double fy = std::isfinite(p.y) ? std::clamp(std::floor(p.y), 0.0, double(h_ - 1)) : 0.0;
    return k_[size_t(fy) * size_t(w_) + size_t(fx)];
}

uint8_t Kinds::at(int x, int y) const {
    if (empty()) return 4;
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    return k_[size_t(y) * size_t(w_) + size_t(x)];
}

void Kinds::set(int x, int y, uint8_t k) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    k_[size_t(y) * size_t(w_) + size_t(x)] = k;
}

std::vector<Failure> parse(const Json& j, Data& d) {
    std::vector<Failure> out;
    auto bad = [&](const std::string& key, const std::string& why) { out.push_back({"data." + key, why}); };
    if (!j.is_object()) {
        bad("file", "garden.json is not an object");
        return out;
    }
    auto need = [&](const char* key) -> const Json* {
        auto it = j.find(key);
        if (it == j.end()) {
            bad(key, "missing");
            return nullptr;
        }
        return &*it;
    };
    // The first LIST_MAX entries of a list; the rest are said and dropped.
    auto first = [&](const char* key, const Json& list) {
        if (list.size() > LIST_MAX)
            bad(key, "has " + std::to_string(list.size()) + " entries, more than " + std::to_string(LIST_MAX) + "; " +
                         std::to_string(list.size() - LIST_MAX) + " are left out");
        return std::min(list.size(), LIST_MAX);
    };
    for (auto [key, dst] : {std::pair{"w", &d.w}, {"h", &d.h}})
        if (const Json* v = need(key)) {
            auto n = whole(*v);
            if (!n || *n <= 0 || *n > 16384) bad(key, "not a whole number from 1 to 16384");
            else *dst = *n;
        }
    for (auto [key, dst] : {std::pair{"truck", &d.truck}, {"angkong", &d.angkong}, {"boat", &d.boat}, {"dock", &d.dock},
                            {"dock_lamp", &d.dock_lamp}, {"spawn", &d.spawn}})
        if (const Json* v = need(key)) {
            if (auto p = point(*v)) *dst = *p;
            else bad(key, "not a point [x, y]");
        }
    if (const Json* v = need("pondok")) {
        if (auto n = numbers(*v, 4)) {
            d.pondok = {(*n)[0], (*n)[1]};
            d.pondok_anchor = {(*n)[2], (*n)[3]};
        } else bad("pondok", "not [x, y, anchor x, anchor y]");
    }
    if (auto it = j.find("off"); it != j.end()) {
        if (auto p = point(*it)) d.off = *p;
        else bad("off", "not a point [x, y]");
    }
    if (auto it = j.find("map_scale"); it != j.end()) {
        auto s = num(*it);
        if (!s || *s <= 0 || *s > 64) bad("map_scale", "not a number above 0");
        else d.map_scale = *s;
    }
    if (auto it = j.find("isles"); it != j.end()) {
        if (!it->is_array()) bad("isles", "not a list");
        else
            for (size_t count = first("isles", *it), i = 0; i < count; ++i) {
                const Json& row = (*it)[i];
                if (!row.is_array() || row.size() < 5 || !row[0].is_string()) { bad("isles", "a row is not [name, cx, cy, rx, ry]"); continue; }
                auto n = numbers(Json::array({row[1], row[2], row[3], row[4]}), 4);
                if (!n || (*n)[2] <= 0 || (*n)[3] <= 0) { bad("isles", "row " + row[0].get<std::string>() + " has no ellipse"); continue; }
                d.isles.push_back({row[0].get<std::string>(), (*n)[0], (*n)[1], (*n)[2], (*n)[3]});
            }
    }
    if (const Json* v = need("trees")) {
        if (!v->is_array()) bad("trees", "not a list");
        else
            for (size_t count = first("trees", *v), i = 0; i < count; ++i) {
                const Json& t = (*v)[i];
                Tree tr;
                if (!t.is_object() || !t.contains("x") || !t.contains("y") || !t.contains("v") || !num(t["x"]) ||
                    !num(t["y"]) || !whole(t["v"])) {
                    bad("trees", "an entry lacks a whole kind v and a position x, y");
                    continue;
                }
                tr.v = whole(t["v"]).value_or(0);
                tr.x = num(t["x"]).value_or(0);
                tr.y = num(t["y"]).value_or(0);
                const auto x = tr.x, y = tr.y;
                if (t.contains("sl")) {
                    const Json& sl = t["sl"];
                    bool ok = sl.is_array() && sl.size() == 3;
                    for (size_t i = 0; ok && i < 3; ++i) {
                        auto s = whole(sl[i]);
                        if (!s) ok = false;
                        else tr.sl[i] = *s;
                    }
                    if (!ok) bad("trees", "the tree at " + fmt_pt(Vec(x, y)) + " has an sl that is not three whole numbers");
                } else if (tr.v >= 1 && tr.v <= 3) {
                    bad("trees", "the palm at " + fmt_pt(Vec(x, y)) + " has no sl");
                }
                if (t.contains("wl")) {
                    if (auto wl = num(t["wl"])) tr.wl = *wl;
                    else bad("trees", "the tree at " + fmt_pt(Vec(x, y)) + " has a wl that is no number");
                }
                d.trees.push_back(tr);
            }
    }
    if (const Json* v = need("ferns")) {
        if (!v->is_array()) bad("ferns", "not a list");
        else
            for (size_t count = first("ferns", *v), i = 0; i < count; ++i) {
                if (auto p = point((*v)[i])) d.ferns.push_back(*p);
                else bad("ferns", "an entry is not a point");
            }
    }
    if (auto it = j.find("rocks"); it != j.end()) {
        if (!it->is_array()) bad("rocks", "not a list");
        else
            for (size_t count = first("rocks", *it), i = 0; i < count; ++i) {
                auto n = numbers((*it)[i], 3);
                // A frame is a small index; one out of int's range is no frame at all.
                if (!n || std::fabs((*n)[2]) > 1e6) { bad("rocks", "an entry is not [x, y, frame]"); continue; }
                d.rocks.push_back({(*n)[0], (*n)[1], int(std::floor((*n)[2]))});
            }
    }
    if (auto it = j.find("mill"); it != j.end()) {
        if (auto n = numbers(*it, 5)) d.mill = Mill{(*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4]};
        else bad("mill", "not [x, y, ox, oy, fw]");
    }
    return out;
}

Report validate(const Data& d, const Images& im) { return Checker(d, im).run(); }

}  // namespace garden
