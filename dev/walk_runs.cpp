// The walk runs' work: the random walk, the routes, the maps and the spot list.
#include "dev/walk_runs.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

namespace walk_runs {

// Drives a WalkWorld through its move, position and stand calls and hands the findings back as
// text lines, images or parsed items, printing nothing itself. fuzz and routes push the walker
// along with walk_step and leave it where the last step or reset put it. reach and coll_map make
// no moves and only sample can_stand on a grid. parse_spots needs no world, just its size.
const eng::Vec2 DIRS[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

eng::Vec2 walk_step(eng::Vec2 d) {
    // The squash bends diagonals only, because the result is scaled back to a fixed length: (1, 1)
    // becomes (1, 0.75), already 1.25 long, while (0, 1) becomes (0, 0.75) and is stretched to (0,
    // 1.25).
    eng::Vec2 v{d.x, 0.75 * d.y};
    const double len = v.length();
    if (len <= 0.0) return {};
    return v * (1.25 / len);
}

std::string pt(eng::Vec2 p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.0f, %.0f)", std::round(p.x), std::round(p.y));
    return b;
}

namespace {

// The arguments go through C varargs, so strings must come as c_str(); text past 511 characters is
// cut.
std::string fmt(const char* f, auto... a) {
    char b[512];
    std::snprintf(b, sizeof b, f, a...);
    return b;
}

}  // namespace

std::vector<std::string> fuzz(WalkWorld& w, int steps, eng::Vec2 spawn) {
    std::vector<std::string> lines;
    // A fixed seed: two runs of one build walk the same way.
    std::mt19937 rng(12345);
    eng::Vec2 lo = w.pos(), hi = w.pos();
    eng::Vec2 dir = DIRS[0];
    int blocked = 0;
    std::vector<std::pair<int, int>> trapped;
    std::set<std::pair<int, int>> trapped_seen;
    for (int i = 0; i < steps; ++i) {
        if (i % 45 == 0) dir = DIRS[rng() % 8];
        const eng::Vec2 before = w.pos();
        w.move_by(walk_step(dir));
        if ((w.pos() - before).length() < 0.01) ++blocked;
        const eng::Vec2 p = w.pos();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        // The checks below run on the last step of each 45-step stretch, so a walk of under 45
        // steps reports no trap and no solid spot.
        if (i % 45 != 44) continue;
        bool free = false;
        for (const eng::Vec2& d : DIRS) {
            w.move_by(walk_step(d));
            // A free step is 1.25 long, so a shift of 0.3 or less counts as stuck. The walker goes
            // back to p after each try, so every direction starts from one place and the test does
            // not bend the walk.
            const bool moved = (w.pos() - p).length() > 0.3;
            w.set_pos(p);
            if (moved) {
                free = true;
                break;
            }
        }
        if (!free) {
            const std::pair<int, int> cell{int(p.x), int(p.y)};
            if (trapped_seen.insert(cell).second) trapped.push_back(cell);
            w.set_pos(spawn);
        }
        if (!w.can_stand(w.pos())) lines.push_back("INSIDE SOLID at " + pt(w.pos()));
    }
    std::string first = "[";
    for (size_t k = 0; k < trapped.size() && k < 8; ++k)
        first += (k ? ", " : "") + fmt("(%d, %d)", trapped[k].first, trapped[k].second);
    first += "]";
    lines.push_back(fmt("%s fuzz: %d steps, blocked %.1f%%, trapped spots %d %s, area %s..%s", w.name().c_str(), steps,
                        steps > 0 ? 100.0 * blocked / steps : 0.0, int(trapped.size()), first.c_str(),
                        pt(lo).c_str(), pt(hi).c_str()));
    return lines;
}

std::vector<std::string> routes(WalkWorld& w, const std::vector<RoutePoint>& pts,
                                const std::function<std::optional<eng::Vec2>(eng::Vec2)>& tiles) {
    std::vector<std::string> lines;
    if (pts.empty()) return lines;
    w.set_pos(pts[0].p);
    constexpr int MAX_STEPS = 3000;
    // The position is not reset between legs: after a leg that fails, the next starts from where
    // the walker stopped.
    for (size_t k = 1; k < pts.size(); ++k) {
        const eng::Vec2 to = pts[k].p;
        int n = 0;
        while ((to - w.pos()).length() > 6.0 && n < MAX_STEPS) {
            const eng::Vec2 off = to - w.pos();
            // An axis within 3 px is left alone, so an offset of (10, -2) walks straight east.
            // Both axes cannot rest at once here: that would put the target at most 4.3 px away,
            // inside the 6 px that ends the loop.
            const eng::Vec2 d{std::abs(off.x) <= 3.0 ? 0.0 : (off.x > 0 ? 1.0 : -1.0),
                              std::abs(off.y) <= 3.0 ? 0.0 : (off.y > 0 ? 1.0 : -1.0)};
            w.move_by(walk_step(d));
            ++n;
        }
        std::string how = "OK";
        if (n >= MAX_STEPS) {
            how = "NOT REACHED at " + pt(w.pos());
            if (tiles)
                if (auto t = tiles(w.pos())) how += fmt(" t=(%.1f, %.1f)", t->x, t->y);
        }
        lines.push_back(fmt("  %s -> %s: %s in %d frames (%.0f px left)", pts[k - 1].name.c_str(), pts[k].name.c_str(),
                            how.c_str(), n, (to - w.pos()).length()));
    }
    return lines;
}

std::string Reach::line() const { return fmt("reach: %d cells reachable, %d standable but cut off", reached, cut); }

Reach reach(WalkWorld& w, eng::Vec2 start, int cs) {
    Reach r;
    // cs must not be zero. The division drops a partial cell at the right and bottom edges.
    const int cw = w.ww() / cs, ch = w.wh() / cs;
    if (cw <= 0 || ch <= 0) return r;
    // One point stands for the whole cell, a pixel in from its top-left corner: with cs 8, cell 3
    // is tested at 25.
    auto stand = [&](int cx, int cy) { return w.can_stand({double(cx * cs + 1), double(cy * cs + 1)}); };
    std::vector<uint8_t> seen(size_t(cw) * size_t(ch), 0);
    std::vector<std::pair<int, int>> stack{{int(start.x / cs), int(start.y / cs)}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (x < 0 || y < 0 || x >= cw || y >= ch) continue;
        uint8_t& s = seen[size_t(y) * cw + x];
        // Neighbours are pushed unchecked, so bounds, repeats and solid cells are all sorted out
        // on the pop. The fill spreads over the four sides only; touching at a corner does not
        // join two cells.
        if (s || !stand(x, y)) continue;
        s = 1;
        stack.push_back({x + 1, y});
        stack.push_back({x - 1, y});
        stack.push_back({x, y + 1});
        stack.push_back({x, y - 1});
    }
    r.img = eng::Image(cw, ch, eng::Color(0, 0, 0, 0));
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            // The fill marked only cells that passed stand(), so just the rest are tested again. A
            // start on a solid cell marks nothing, and every standable cell then counts as cut.
            if (seen[size_t(y) * cw + x]) {
                r.img.set_pixel(x, y, eng::Color(0, 1, 0, 0.55));
                ++r.reached;
            } else if (stand(x, y)) {
                r.img.set_pixel(x, y, eng::Color(1, 0, 0, 0.8));
                ++r.cut;
            }
        }
    }
    return r;
}

eng::Image coll_map(WalkWorld& w) {
    const int cw = w.ww() / 2, ch = w.wh() / 2;
    if (cw <= 0 || ch <= 0) return {};
    eng::Image img = eng::Image::one_channel(cw, ch, 0);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (w.can_stand({double(2 * x + 1), double(2 * y + 1)})) img.bytes()[size_t(y) * cw + x] = 255;
    return img;
}

namespace {

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A whole number or a real number, and nothing after it.
std::optional<double> number(const std::string& s) {
    const std::string t = trim(s);
    if (t.empty()) return std::nullopt;
    // strtod sets errno on overflow but never clears it, so an old error would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The finite test is needed because strtod reads "inf" and "nan" without an error.
    if (errno != 0 || end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<std::string> split(const std::string& s, char c) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(c, from);
        // Empty pieces are kept, so "1,2,3," gives four and the last one fails in number().
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

// Names become file names: letters, digits, "_" and "-" only.
bool good_name(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    for (char ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-') return false;
    return true;
}

}  // namespace

std::vector<Spot> parse_spots(const std::string& text, int ww, int wh, std::vector<std::string>& bad) {
    std::vector<Spot> out;
    for (const std::string& raw : split(text, ';')) {
        const std::string item = trim(raw);
        if (item.empty()) continue;
        const size_t colon = item.find(':');
        const std::string name = colon == std::string::npos ? "" : trim(item.substr(0, colon));
        if (colon == std::string::npos || !good_name(name)) {
            bad.push_back("SPOTS lewati \"" + item + "\": nama tidak sah (nama:x,y,jam[,preset])");
            continue;
        }
        const std::vector<std::string> v = split(item.substr(colon + 1), ',');
        std::vector<double> n;
        bool ok = v.size() == 3 || v.size() == 4;
        for (size_t k = 0; ok && k < v.size(); ++k) {
            auto x = number(v[k]);
            ok = x.has_value();
            if (ok) n.push_back(*x);
        }
        if (!ok) {
            bad.push_back("SPOTS lewati \"" + item + "\": perlu x,y,jam[,preset]");
            continue;
        }
        if (n[0] < 0 || n[1] < 0 || n[0] >= ww || n[1] >= wh) {
            bad.push_back("SPOTS lewati \"" + item + "\": titik di luar dunia " + std::to_string(ww) + "x" +
                          std::to_string(wh));
            continue;
        }
        if (n[2] < 0 || n[2] > 24) {
            bad.push_back("SPOTS lewati \"" + item + "\": jam di luar 0..24");
            continue;
        }
        // The -1 stands until a fourth value replaces it: "dock:120,80,6.5" keeps -1,
        // "dock:120,80,6.5,2" sets 2.
        Spot s{name, {n[0], n[1]}, n[2], -1};
        if (n.size() == 4) {
            if (n[3] != std::floor(n[3]) || n[3] < 0 || n[3] > 3) {
                bad.push_back("SPOTS lewati \"" + item + "\": preset bukan 0..3");
                continue;
            }
            s.preset = int(n[3]);
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace walk_runs
