// The title logo: the game's name in two lines of chunky gold letters with an
// ink outline and a warm drop shadow, beside a leaning palm with a ripe bunch
// on a small sand isle. About 210 by 120; drawn from block letters of our
// own (5 by 7, the I 3 wide) so the name keeps its shape whatever the font.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/bake/art.hpp"

namespace {

using bake::Img;

constexpr int W = 210, H = 120;

// Block letters, rows from the top; '#' is a cell.
const std::map<char, std::vector<std::string>>& letters() {
    static const std::map<char, std::vector<std::string>> L = {
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    };
    return L;
}

// A mask the size of the logo: which pixels a shape covers.
struct Mask {
    std::vector<uint8_t> m = std::vector<uint8_t>(size_t(W) * H, 0);
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H && m[size_t(y) * W + x]; }
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < W && y < H) m[size_t(y) * W + x] = 1;
    }
    // Every pixel within r (a square) of the mask.
    Mask grown(int r) const {
        Mask o;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (at(x, y))
                    for (int dy = -r; dy <= r; ++dy)
                        for (int dx = -r; dx <= r; ++dx)
                            // The corners stay cut, so the outline is round-ish.
                            if (!(std::abs(dx) == r && std::abs(dy) == r && r > 1)) o.set(x + dx, y + dy);
        return o;
    }
};

// One line of the name at scale s; its left edge at x, top at y. The mask of
// its letters and their top and bottom, for the shading.
int word_width(const std::string& w, int s) {
    int n = 0;
    for (size_t i = 0; i < w.size(); ++i) n += int(letters().at(w[i])[0].size()) * s + (i + 1 < w.size() ? s : 0);
    return n;
}

void word(Mask& m, const std::string& w, int x, int y, int s) {
    for (char ch : w) {
        const auto& g = letters().at(ch);
        for (int r = 0; r < int(g.size()); ++r)
            for (int c = 0; c < int(g[size_t(r)].size()); ++c)
                if (g[size_t(r)][size_t(c)] == '#')
                    for (int j = 0; j < s; ++j)
                        for (int i = 0; i < s; ++i) m.set(x + c * s + i, y + r * s + j);
        x += int(g[0].size()) * s + s;
    }
}

void disc(Img& img, double cx, double cy, double r, uint32_t col) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
            if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) img.set(x, y, col);
}

// Paints the mask's pixels, each coloured by the function of its place.
template <class F>
void paint(Img& img, const Mask& m, F col) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (m.at(x, y)) img.set(x, y, col(x, y));
}

// One palm frond: a leaf along a bent line from the crown, thick in the
// middle and pointed at its tip, with a dark midrib.
void frond(Img& img, Mask& ink, double x0, double y0, double ang, double len, double bend, uint32_t light,
           uint32_t mid, uint32_t dark) {
    const int steps = int(len * 2);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i <= steps; ++i) {
        const double u = double(i) / steps;
        const double a = ang + bend * u * u;
        const double x = x0 + std::cos(a) * len * u, y = y0 + std::sin(a) * len * u + 10 * bend * u * u;
        pts.emplace_back(x, y);
    }
    Mask leaf;
    for (int i = 0; i <= steps; ++i) {
        const double u = double(i) / steps;
        const double half = 3.2 * std::sin(3.14159 * std::min(1.0, u * 1.15)) + 0.4;
        const auto [x, y] = pts[size_t(i)];
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (dx * dx + dy * dy <= half * half) leaf.set(int(std::floor(x + dx)), int(std::floor(y + dy)));
    }
    const Mask rim = leaf.grown(1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (rim.at(x, y) && !leaf.at(x, y)) ink.set(x, y);
    paint(img, leaf, [&](int x, int y) {
        // Lit from the upper left: the upper edge of each leaf light, the lower dark.
        const bool up = !leaf.at(x, y - 1) || !leaf.at(x, y - 2);
        const bool down = !leaf.at(x, y + 1);
        return up ? light : (down ? dark : mid);
    });
    for (int i = 2; i < steps - 2; ++i) {
        const auto [x, y] = pts[size_t(i)];
        img.set(int(std::floor(x)), int(std::floor(y)), dark);
    }
}

}  // namespace

BAKE_ART(menus_logo) {
    const uint32_t INK = sink.pal('K'), GOLD = sink.pal('Y'), HIGH = sink.pal('h'), ORANGE = sink.pal('o');
    const uint32_t CREAM = sink.pal('W'), BROWN = sink.pal('B'), DEEP = sink.pal('3'), RUST = sink.pal('R');
    const uint32_t GREEN = sink.pal('G'), DGREEN = sink.pal('D'), LEAF = sink.pal('L'), RED = sink.pal('r');
    const uint32_t CHIP = sink.pal('c'), FRAME = sink.pal('2'), TEAL = sink.pal('t'), SEA = sink.pal('e');
    Img img(W, H);

    // --- the isle under everything: sand and a line of surf.
    const double icx = 124, icy = 108, irx = 80, iry = 8;
    Mask isle;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = (x + 0.5 - icx) / irx, dy = (y + 0.5 - icy) / iry;
            if (dx * dx + dy * dy <= 1) isle.set(x, y);
        }
    const Mask surf = isle.grown(2);
    paint(img, surf, [&](int x, int y) { return (x + y) % 5 == 0 ? CREAM : TEAL; });
    paint(img, isle.grown(1), [&](int, int) { return INK; });
    paint(img, isle, [&](int, int y) {
        const double dy = (y + 0.5 - icy) / iry;
        return dy < -0.45 ? CREAM : (dy > 0.35 ? CHIP : HIGH);
    });
    // A few ripples on the sea round the isle.
    for (int i = 0; i < 5; ++i) {
        const int x = 46 + i * 34 + (i % 2) * 9, y = 117 - (i % 2) * 2;
        for (int k = 0; k < 6; ++k) img.set(x + k, y, k == 0 || k == 5 ? SEA : TEAL);
    }

    // --- the palm: a ringed trunk leaning right, fronds, a ripe bunch.
    Mask palm_ink;
    Mask trunk;
    const double bx = 170, by = 106, tx = 186, ty = 36;
    for (int i = 0; i <= 140; ++i) {
        const double u = i / 140.0;
        const double x = bx + (tx - bx) * u - 9 * std::sin(3.14159 * u), y = by + (ty - by) * u;
        const double half = 3.4 - 1.2 * u;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (dx * dx + dy * dy <= half * half) trunk.set(int(std::floor(x + dx)), int(std::floor(y + dy)));
    }
    paint(img, trunk.grown(1), [&](int, int) { return INK; });
    paint(img, trunk, [&](int x, int y) {
        const bool left = !trunk.at(x - 1, y) || !trunk.at(x - 2, y);
        const bool right = !trunk.at(x + 1, y);
        if (y % 5 == 0) return right ? DEEP : BROWN;
        return left ? CHIP : (right ? BROWN : FRAME);
    });
    // The bunch hangs under the crown, before the fronds cover its top.
    const double cx = tx, cy = ty;
    for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{
             {-5, 9}, {-1, 10}, {3, 9}, {-3, 13}, {1, 14}, {5, 13}, {-1, 17}, {3, 17}}) {
        disc(img, cx + dx, cy + dy, 3.3, INK);
    }
    for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{
             {-5, 9}, {-1, 10}, {3, 9}, {-3, 13}, {1, 14}, {5, 13}, {-1, 17}, {3, 17}}) {
        disc(img, cx + dx, cy + dy, 2.4, ORANGE);
        img.set(int(cx + dx - 1), int(cy + dy - 1), GOLD);
        img.set(int(cx + dx + 1), int(cy + dy + 1), RED);
    }
    Mask frond_ink;
    Img leaves(W, H);
    frond(leaves, frond_ink, cx, cy, -2.75, 30, -0.55, LEAF, GREEN, DGREEN);
    frond(leaves, frond_ink, cx, cy, -2.05, 26, -0.35, LEAF, GREEN, DGREEN);
    frond(leaves, frond_ink, cx, cy, -1.2, 22, 0.5, LEAF, GREEN, DGREEN);
    frond(leaves, frond_ink, cx, cy, -0.35, 24, 0.75, LEAF, GREEN, DGREEN);
    frond(leaves, frond_ink, cx, cy, 0.35, 20, 0.7, GREEN, DGREEN, DGREEN);
    frond(leaves, frond_ink, cx, cy, 2.6, 22, -0.5, GREEN, DGREEN, DGREEN);
    paint(img, frond_ink, [&](int, int) { return INK; });
    img.paste(leaves, 0, 0);

    // --- the name: PELGARO above PLIMO, gold on ink with a warm shadow.
    Mask name;
    const int s1 = 3, s2 = 5;
    const int x1 = 8 + (word_width("PLIMO", s2) - word_width("PELGARO", s1)) / 2, y1 = 24;
    const int x2 = 8, y2 = y1 + 7 * s1 + 8;
    word(name, "PELGARO", x1, y1, s1);
    word(name, "PLIMO", x2, y2, s2);
    const Mask outline = name.grown(2);
    // The shadow falls right and down, as every shadow of the game.
    Mask shadow;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (outline.at(x - 3, y - 3)) shadow.set(x, y);
    paint(img, shadow, [&](int, int) { return DEEP; });
    paint(img, outline, [&](int, int) { return INK; });
    paint(img, name, [&](int x, int y) {
        // Each line shades from a light top through gold to an orange foot,
        // with a rust edge on the right of each stroke.
        const bool top = !name.at(x, y - 1);
        const int y0 = y < y2 ? y1 : y2, hgt = y < y2 ? 7 * s1 : 7 * s2;
        const double v = double(y - y0) / hgt;
        // Only the tops of the letters catch the full light; lower edges a little.
        if (top) return v < 0.15 ? CREAM : HIGH;
        if (!name.at(x + 1, y)) return v > 0.6 ? RUST : ORANGE;
        if (v < 0.2) return HIGH;
        if (v > 0.72) return ORANGE;
        return GOLD;
    });
    sink.add("logo", std::move(img));
}
