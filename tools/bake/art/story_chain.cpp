// The film cards' illustrations: four atlases "story_chain/illustration_0"
// to "_3" of 120 by 80 cells, four columns (one per card of a row) and up to
// four rows (one per card row, art n in atlas n / 4, row n % 4). Each cell is
// a small picture of its card's step: bold shapes with an ink outline over a
// plain sky and ground, lit from the upper left, in the game's palette. The
// stacked card boards (art 4 and 9-12) show only rows 8-71, so those keep
// their subject inside the middle 64 rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/bake/art.hpp"
#include "tools/bake/art/draw.hpp"

namespace {

using bake::Img;
using bake::draw::hex;
using bake::draw::P;

// Cell size in pixels, with x to the right and y downwards, so a picture spans columns 0 to 119
// and rows 0 to 79. The scenery fills, the layer in outlined() and the grid in atlas() are all
// measured from these two, but the pictures place their subjects with plain numbers. Changing the
// size therefore means laying out each picture again.
constexpr int CW = 120, CH = 80;

// Palette tones.
const uint32_t INK = hex(0x1f1a24), CREAM = hex(0xf6efe0), GOLD = hex(0xf7c552), RUST = hex(0xa85a32),
               BROWN = hex(0x7a3b24), GREY = hex(0xa39c9c), SAND = hex(0xd9d2c5), PAPER = hex(0xefe6d2),
               RED = hex(0xd9502a), GREEN = hex(0x58b548), DGREEN = hex(0x2f8a3e), ORANGE = hex(0xf08a2e),
               HILITE = hex(0xe8b56b), SEA = hex(0x4fa6b0), TEAL = hex(0x9ad6c8), DARK = hex(0x3b3440),
               MUTED = hex(0x6b6470), LGREY = hex(0xcfc6b8), LEAF = hex(0x8fd14f), YGREEN = hex(0xb5c94a),
               WOOD = hex(0xb08c62), FB_DARK = hex(0x5e4233), FB = hex(0x866246), FB_DEEP = hex(0x3d2a26),
               SIGN_RED = hex(0xa82a22), WHITE = hex(0xffffff);
// Ramps of the scenery (shade cool, light warm).
const uint32_t SKY_HI = hex(0xbde3db), SKY_LO = hex(0xe4f1e2), SKY_DRY = hex(0xf1d9a4), SKY_DRY_LO = hex(0xf6e8c6),
               SKY_GREY = hex(0x9b949a), SKY_GREY_LO = hex(0xb9b2b2), SKY_DUSK = hex(0xe9a36d),
               SKY_DUSK_LO = hex(0xf5cf8e), SEA_DEEP = hex(0x2f7d8e), SEA_LIGHT = hex(0x7cc3c0),
               MUD = hex(0x9a6a40), MUD_DARK = hex(0x74502f), SOIL = hex(0x9c6b43), SOIL_DARK = hex(0x6e4a30),
               SOIL_LIGHT = hex(0xc29262), PEAT = hex(0x4a3528), PEAT_DARK = hex(0x33241c), GRASS = hex(0x6fbf4e),
               GRASS_DARK = hex(0x3f9447), DRY_GRASS = hex(0xc7b26a), DRY_DARK = hex(0x9d8a4e),
               TRUNK = hex(0x8a5a3a), TRUNK_DARK = hex(0x5e3b28), DEAD_LEAF = hex(0xa8864e),
               DEAD_DARK = hex(0x76603a), SMOKE = hex(0x8d8790), SMOKE_LIGHT = hex(0xb3adb0),
               CORAL = hex(0xe57a6a), CORAL_LIGHT = hex(0xf4a58a), BLEACH = hex(0xd8d0c6), WATER_MUD = hex(0x8e8058),
               ASH = hex(0x7a7478);

// ---- the kit ----------------------------------------------------------------------

void fill(Img& im, int x, int y, int w, int h, uint32_t c) { bake::draw::rect(im, x, y, w, h, c); }

// A plain band top to bottom in two tones with a soft checker where they meet.
void sky(Img& im, uint32_t top, uint32_t low, int horizon) {
    // The low tone runs on to the bottom, so nothing behind the land is left open.
    const int mid = horizon / 2;
    // The change of tone lies halfway to the horizon, not at it. For horizon 56, mid is 28: rows 0
    // to 27 take the top tone, and the low tone runs from row 28 to the foot of the cell.
    fill(im, 0, 0, CW, mid, top);
    fill(im, 0, mid, CW, CH - mid, low);
    // Every second pixel of the first low row goes back to the top tone, which breaks up the hard
    // edge. Adding mid % 2 starts the pattern on an odd column when mid is odd (horizon 30 gives
    // mid 15), and the last column touched is then 119, still inside the cell.
    for (int i = 0; i < CW; i += 2) im.set(i + mid % 2, mid, top);
}

// Paints from row y down to the foot of the cell, over whatever is already there. Pictures use
// this to cut off hills, smoke and buildings at the ground line, so what must show below y has to
// be drawn after this call. The one-row edge goes on last, since the fill covers the same row.
void ground(Img& im, int y, uint32_t c, uint32_t edge) {
    fill(im, 0, y, CW, CH - y, c);
    fill(im, 0, y, CW, 1, edge);
}

// Draws through a fresh layer that gets an ink ring, then lays it on.
void outlined(Img& im, const std::function<void(Img&)>& body, uint32_t ring = INK) {
    // The layer has the size of a cell, so the body draws in the same coordinates as the picture
    // and the paste goes to 0, 0. The ring must come after the body, because it follows the
    // finished silhouette. Shapes drawn in one body share a single ring around their union, while
    // shapes from separate calls each get their own and overlap in call order.
    Img layer(CW, CH);
    body(layer);
    bake::draw::outline(layer, ring);
    im.paste(layer, 0, 0);
}

void ellipse(Img& im, float cx, float cy, float rx, float ry, uint32_t c) { bake::draw::ellipse(im, cx, cy, rx, ry, c); }

void poly(Img& im, std::vector<P> pts, uint32_t c) { bake::draw::poly(im, pts, c); }

void line(Img& im, int x0, int y0, int x1, int y1, uint32_t c) { bake::draw::line(im, x0, y0, x1, y1, c); }

// A lit ball: the light tone on the upper left, shade on the lower right.
void ball(Img& im, float cx, float cy, float r, uint32_t dark, uint32_t mid, uint32_t light) {
    // The callback gets u and v as offsets from the centre in units of the radius, so (u, v,
    // sqrt(1 - u² - v²)) is the normal of a unit sphere at that pixel. At the centre this is (0,
    // 0, 1). The max() keeps rounding at the rim from passing a negative number to sqrt.
    bake::draw::each_in_ellipse(cx, cy, r, r, [&](int x, int y, float u, float v) {
        const float l = bake::draw::lit({u, v, std::sqrt(std::max(0.0f, 1 - u * u - v * v))});
        // Two cuts turn the smooth light value into three flat tones: above 0.72 light, above 0.38
        // mid, the rest dark. Passing the same colour twice drops a step, as palm() does for its
        // unripe bunch.
        im.set(x, y, l > 0.72f ? light : l > 0.38f ? mid : dark);
    });
}

// A hill: a half ellipse, its right flank in shade.
void hill(Img& im, float cx, int base, float rx, float ry, uint32_t c, uint32_t shade) {
    // The ellipse is centred on the base row and its lower half is skipped, so ry is the hill's
    // height: base 60 with ry 30 peaks near row 30. Shade begins 0.35 of rx right of the centre,
    // which for cx 30 and rx 44 is about column 45.
    bake::draw::each_in_ellipse(cx, float(base), rx, ry, [&](int x, int y, float u, float) {
        if (y >= base) return;
        im.set(x, y, u > 0.35f ? shade : c);
    });
}

// The pale disc is 2 smaller in radius and moved 1 up and left, so the darker rim is uneven. With
// r 8 it is 1 pixel wide at the left and 3 at the right. The radius has to stay above 2 for the
// inner disc to exist.
void sun(Img& im, int x, int y, int r, uint32_t c = GOLD) {
    ellipse(im, float(x), float(y), float(r), float(r), c);
    ellipse(im, float(x) - 1, float(y) - 1, float(r) - 2, float(r) - 2, hex(0xfbe39a));
}

// Three overlapping puffs whose widths follow w while their heights stay at 5, 6 and 4, so a
// larger w gives a longer cloud and not a taller one. The shade row goes on last, near the bottom
// of the widest puff.
void cloud(Img& im, int x, int y, int w, uint32_t c, uint32_t shade) {
    ellipse(im, float(x + w * 0.3f), float(y), w * 0.28f, 5, c);
    ellipse(im, float(x + w * 0.6f), float(y - 2), w * 0.3f, 6, c);
    ellipse(im, float(x + w * 0.5f), float(y + 2), w * 0.5f, 4, c);
    fill(im, x + 2, y + 5, w - 4, 1, shade);
}

// Lays a grid of slots, 4 rows by `every` columns, and fills roughly 55 in 100 of them. A shower
// 110 wide and 30 high with the default spacing has 22 by 8 slots, so about 97 drops; a larger
// `every` thins it.
void rain(Img& im, int x, int y, int w, int h, uint32_t c, uint32_t seed, int every = 5) {
    for (int j = 0; j < h; j += 4)
        for (int i = 0; i < w; i += every) {
            // The jitter comes from the slot's position and the seed, so the scatter needs no
            // running generator and one slot does not affect the next. The j / 4 term moves each
            // lower band one column to the right, so the foot of the shower can reach past x + w.
            const int ox = int(bake::draw::rnd(i, j, seed) * every);
            const int px = x + i + ox + j / 4, py = y + j + int(bake::draw::rnd(j, i, seed) * 3);
            if (bake::draw::rnd(i, j, seed + 7) < 0.55f) {
                im.set(px, py, c);
                im.set(px - 1, py + 1, c);
            }
        }
}

// A palm. health 2 green with ripe bunches, 1 tired, 0 dead and bare.
void palm(Img& im, int x, int base, int h, int lean, int health, bool bunches = true) {
    // Trunk, fronds, crown and fruit share one layer, so the ink runs around the whole palm. Here
    // base is the row of the lowest trunk pixel itself, unlike the tree, stump or hut, whose
    // lowest fill ends on the row above base.
    outlined(im, [&](Img& l) {
        int tx = x, ty = base;
        for (int k = 0; k < h; ++k) {
            const float u = float(k) / float(h);
            // The offset grows with the square of the height, so the trunk leaves the ground
            // upright and bends near the top. With h 50 and lean 6, halfway up it is 2 pixels over
            // and at the last step 6. After the loop tx and ty hold that last trunk pixel, and the
            // fronds and fruit hang from it.
            tx = x + int(std::round(lean * u * u));
            ty = base - k;
            l.set(tx, ty, TRUNK);
            l.set(tx + 1, ty, TRUNK_DARK);
            if (k % 3 == 0) l.set(tx, ty, TRUNK_DARK);
        }
        const uint32_t leaf = health == 2 ? GREEN : health == 1 ? YGREEN : DEAD_LEAF;
        const uint32_t leaf_dark = health == 2 ? DGREEN : health == 1 ? DRY_DARK : DEAD_DARK;
        static const float ANG[] = {-3.0f, -2.5f, -2.0f, -1.15f, -0.6f, -0.15f};
        const float droop = health == 0 ? 0.075f : health == 1 ? 0.06f : 0.035f;
        // A dead palm has four fronds instead of six. The index offset (6 - 4) / 2 = 1 then picks
        // angles 1 to 4 of the table, leaving out the two outermost, nearly level ones.
        const int fronds = health == 0 ? 4 : 6;
        for (int f = 0; f < fronds; ++f) {
            const float a = ANG[f + (6 - fronds) / 2];
            const float len = (health == 0 ? float(h) * 0.3f : float(h) * 0.5f) + float(f % 2) * 3;
            for (int s = 0; s < int(len); ++s) {
                const float px = tx + std::cos(a) * s;
                // Negative angles point up because y runs down. The sine term lifts the frond in a
                // straight line while droop * s * s pulls it down ever faster, so it arches. For a
                // green palm with h 40, the frond at angle -2.0 ends at s 19: 9.5 pixels of lift
                // against 12.6 of droop puts its tip about 3 rows below the crown.
                const float py = ty + std::sin(a) * s * 0.55f + droop * s * s;
                l.set(int(std::round(px)), int(std::round(py)), s > len * 0.6f ? leaf_dark : leaf);
                l.set(int(std::round(px)), int(std::round(py)) + 1, leaf_dark);
            }
        }
        // Painted after the fronds so that it covers the spot where they all start, and before the
        // fruit so that the bunches hang in front of it.
        fill(l, tx - 1, ty - 1, 4, 3, leaf);
        // Ripe palms get two orange bunches and tired ones a single small green one. A dead palm
        // gets none whatever `bunches` says, so the flag matters just for health 1 and 2.
        if (bunches && health == 2) {
            ball(l, float(tx) - 2, float(ty) + 3, 2.5f, RUST, ORANGE, HILITE);
            ball(l, float(tx) + 3, float(ty) + 3, 2.5f, RUST, ORANGE, HILITE);
        } else if (bunches && health == 1) {
            ball(l, float(tx), float(ty) + 3, 2.0f, DRY_DARK, YGREEN, YGREEN);
        }
    });
}

// A round forest tree.
void tree(Img& im, int x, int base, int r, bool healthy = true) {
    outlined(im, [&](Img& l) {
        // The trunk goes first and runs up r + 2 rows, far enough for the two side balls to cover
        // its top. The middle ball comes last and overlaps both. The crown ends about 2.25 * r + 4
        // rows above base: for r 9 and base 50, near row 26.
        fill(l, x - 1, base - r - 2, 3, r + 2, TRUNK);
        fill(l, x + 1, base - r - 2, 1, r + 2, TRUNK_DARK);
        const uint32_t d = healthy ? DGREEN : DRY_DARK, m = healthy ? GREEN : DRY_GRASS, li = healthy ? LEAF : SAND;
        ball(l, float(x) - r * 0.45f, float(base - r - 4), r * 0.7f, d, m, li);
        ball(l, float(x) + r * 0.5f, float(base - r - 3), r * 0.65f, d, m, li);
        ball(l, float(x), float(base - r * 1.5f - 4), r * 0.75f, d, m, li);
    });
}

// Stands on base in the sense most of the kit uses: the lowest filled row is base - 1, so passing
// the row of a ground edge puts the stump directly on it. The pale row on top is the cut face,
// with one darker pixel as its heart.
void stump(Img& im, int x, int base, int w = 6) {
    outlined(im, [&](Img& l) {
        fill(l, x, base - 4, w, 4, TRUNK);
        fill(l, x + w - 2, base - 4, 2, 4, TRUNK_DARK);
        fill(l, x, base - 5, w, 1, HILITE);
        l.set(x + w / 2, base - 5, WOOD);
    });
}

// Here y is the top of the trunk and not a base row. The sawn end is centred on x + len and sticks
// out 2.5 pixels further, so the log takes up a little more room to the right than len says.
void log_(Img& im, int x, int y, int len) {
    outlined(im, [&](Img& l) {
        fill(l, x, y, len, 5, TRUNK);
        fill(l, x, y + 3, len, 2, TRUNK_DARK);
        ellipse(l, float(x + len), float(y) + 2.5f, 2.5f, 2.5f, HILITE);
        l.set(x + len, y + 2, WOOD);
    });
}

// Draws straight into the layer it is given, without a ring, so a caller can put several coins or
// a purse inside one outline. The order makes the thickness: the rust band hides the lower half of
// the gold disc, then the pale face is laid over the band's upper edge.
void coin(Img& l, int x, int y) {
    ellipse(l, float(x), float(y), 4, 2, GOLD);
    fill(l, x - 4, y, 9, 2, RUST);
    ellipse(l, float(x), float(y), 3, 1.2f, hex(0xfbe39a));
}

// A stack of n coins standing on `base`.
void coins(Img& im, int x, int base, int n) {
    outlined(im, [&](Img& l) {
        // Coins are stacked from the bottom up, 3 rows apart, so each one covers the back of the
        // coin below and shows its rim beneath. The top coin lies at base - 3 * n: with base 66,
        // eleven coins reach row 33. With n 0 nothing is drawn.
        for (int i = 0; i < n; ++i) coin(l, x, base - 3 - 3 * i);
    });
}

// Like coin(), this leaves the ring to the caller. Any colour other than ORANGE is treated as
// unripe or dry fruit and gets the dry shade and a sand highlight.
void bunch(Img& l, int x, int y, uint32_t c = ORANGE) {
    const uint32_t dark = c == ORANGE ? RUST : DRY_DARK;
    ball(l, float(x), float(y), 3, dark, c, c == ORANGE ? HILITE : SAND);
    l.set(x, y - 4, DGREEN);
}

// A woven basket, `fruit` bunches heaped in it.
void basket(Img& im, int x, int base, int w, int fruit) {
    outlined(im, [&](Img& l) {
        // Fruit is placed 7 pixels apart, wrapping at w - 6, and climbs 4 rows after each (w - 6)
        // / 7 pieces. For w 44 that is 5 to a row, so 12 bunches fill rows of 5, 5 and 2. The
        // width must be above 6, since w - 6 is a divisor; the max() covers widths 7 to 12, where
        // the row count would come out as 0.
        for (int f = 0; f < fruit; ++f) bunch(l, x + 4 + (f * 7) % (w - 6), base - 10 - (f / std::max(1, (w - 6) / 7)) * 4);
        // The front is painted after the fruit, which hides the lower half of the first row and
        // makes the bunches look as if they sit inside. With no fruit the loop above does nothing
        // and the same shape reads as an empty basket.
        poly(l, {{float(x), float(base - 10)}, {float(x + w), float(base - 10)}, {float(x + w - 3), float(base)},
                 {float(x + 3), float(base)}}, WOOD);
        for (int j = base - 8; j < base; j += 3) fill(l, x + 2, j, w - 4, 1, FB);
        fill(l, x, base - 10, w, 1, HILITE);
    });
}

// A little person: head, shirt, legs; a hat of the given colour (0: none).
void person(Img& im, int x, int base, uint32_t shirt, uint32_t hat = 0, bool bag = false) {
    outlined(im, [&](Img& l) {
        fill(l, x - 1, base - 4, 1, 4, DARK);
        fill(l, x + 1, base - 4, 1, 4, DARK);
        fill(l, x - 2, base - 10, 5, 6, shirt);
        fill(l, x - 1, base - 14, 3, 4, hex(0xc98a5e));
        // Colour 0 can stand for "no hat" because it has zero alpha and would be invisible as a
        // real hat. The hat also covers the top row of the head, while bare hair adds one row
        // above it.
        if (hat) fill(l, x - 2, base - 15, 5, 2, hat);
        else fill(l, x - 1, base - 15, 3, 1, DARK);
        if (bag) fill(l, x + 3, base - 10, 3, 5, WOOD);
    });
}

void hut(Img& im, int x, int base, bool lit = false) {
    outlined(im, [&](Img& l) {
        fill(l, x, base - 12, 22, 12, WOOD);
        fill(l, x + 15, base - 12, 7, 12, FB);
        poly(l, {{float(x - 4), float(base - 11)}, {float(x + 11), float(base - 22)}, {float(x + 26), float(base - 11)}},
             hex(0xc7a25c));
        // The shaded right slope is laid over the full roof triangle, sharing its ridge at x + 11.
        // The eaves stick out 4 pixels past the walls on each side, so the hut needs 30 columns
        // for its 22 of wall.
        poly(l, {{float(x + 11), float(base - 22)}, {float(x + 26), float(base - 11)}, {float(x + 15), float(base - 11)}},
             hex(0x9c7a42));
        fill(l, x + 8, base - 8, 5, 8, FB_DEEP);
        fill(l, x + 2, base - 9, 4, 3, lit ? GOLD : FB_DEEP);
    });
}

void house(Img& im, int x, int base, int w, int h, uint32_t wall, uint32_t roof) {
    outlined(im, [&](Img& l) {
        fill(l, x, base - h, w, h, wall);
        fill(l, x + w - 3, base - h, 3, h, bake::mix(wall, INK, 0.25f));
        fill(l, x - 1, base - h - 3, w + 2, 3, roof);
        // Rows of windows are 5 apart, so j changes between odd and even from row to row and lit
        // rows alternate with dark ones: for base 46 and h 22 the rows 27, 32, 37 and 42 go gold,
        // dark, gold, dark. The column limit keeps the windows off the 3-pixel shaded side.
        for (int j = base - h + 3; j < base - 3; j += 5)
            for (int i = x + 2; i < x + w - 4; i += 4) fill(l, i, j, 2, 2, j % 2 ? GOLD : DARK);
    });
}

// y is the deck row: the hull hangs 5 rows below it and the mast rises 12 above. A person or
// basket drawn afterwards with base equal to this y stands on the boat.
void boat(Img& im, int x, int y, int w, uint32_t hull) {
    outlined(im, [&](Img& l) {
        poly(l, {{float(x), float(y)}, {float(x + w), float(y)}, {float(x + w - 4), float(y + 5)}, {float(x + 4), float(y + 5)}},
             hull);
        fill(l, x + 2, y, w - 4, 1, CREAM);
        fill(l, x + w / 2, y - 12, 1, 12, FB);
    });
}

void sea(Img& im, int y, uint32_t c = SEA, uint32_t light = SEA_LIGHT) {
    fill(im, 0, y, CW, CH - y, c);
    // Wavelets repeat every 13 columns, and the start (j * 7) % 11 shifts from row to row so they
    // don't line up: for a sea from row 54, rows 56, 60 and 64 start at columns 7, 2 and 8. The
    // fill below y covers earlier drawing, so boats and shore details come after the sea.
    for (int j = y + 2; j < CH; j += 4)
        for (int i = (j * 7) % 11; i < CW; i += 13) fill(im, i, j, 4, 1, light);
}

// A paper with lines and a red seal.
void deed(Img& im, int x, int y, int w, int h) {
    outlined(im, [&](Img& l) {
        fill(l, x, y, w, h, PAPER);
        fill(l, x + w - 2, y, 2, h, SAND);
        // The lines of writing stop 5 rows above the bottom edge to leave room for the seal, which
        // is drawn last and overlaps the paper's shaded side.
        for (int j = y + 3; j < y + h - 5; j += 3) fill(l, x + 3, j, w - 8, 1, GREY);
        ellipse(l, float(x + w - 6), float(y + h - 4), 3, 3, SIGN_RED);
        l.set(x + w - 7, y + h - 5, RED);
    });
}

// A bold arrow from (x, y), pointing up (dir -1) or down (+1).
void arrow_v(Img& im, int x, int y, int len, int dir, uint32_t c) {
    outlined(im, [&](Img& l) {
        const int tip = y + dir * len;
        // min() finds the top of the shaft for either direction. Up from y 60 with len 30 the tip
        // is row 30, the shaft fills rows 35 to 60 and the head narrows from 11 pixels at row 35
        // to 1 at row 30. Down from y 12 the tip is row 42 and the shaft fills rows 12 to 37. len
        // is taken as positive and dir gives the way.
        fill(l, x - 2, std::min(y, tip - dir * 5), 5, std::abs(len) - 4, c);
        for (int k = 0; k < 6; ++k) fill(l, x - 5 + k, tip - dir * (5 - k) - (dir > 0 ? 0 : 0), 11 - 2 * k, 1, c);
    });
}

void arrow_h(Img& im, int x, int y, int len, uint32_t c) {
    outlined(im, [&](Img& l) {
        fill(l, x, y - 1, len - 5, 3, c);
        // The head is built from five columns of height 9, 7, 5, 3 and 1, ending at x + len - 1.
        // The arrow points to the right only, and len has to be above 5 to leave a shaft.
        for (int k = 0; k < 5; ++k) fill(l, x + len - 5 + k, y - 4 + k, 1, 9 - 2 * k, c);
    });
}

void x_mark(Img& im, int cx, int cy, int r, uint32_t c = RED) {
    outlined(im, [&](Img& l) {
        for (int k = -r; k <= r; ++k) {
            fill(l, cx + k - 1, cy + k, 3, 1, c);
            fill(l, cx + k - 1, cy - k, 3, 1, c);
        }
    });
}

// A land-health bar framed in ink, filled to `frac` in colour c.
void bar(Img& im, int x, int y, int w, float frac, uint32_t c) {
    fill(im, x - 1, y - 1, w + 2, 7, INK);
    fill(im, x, y, w, 5, DARK);
    // The fraction is used as it stands, so callers keep it between 0 and 1 or the fill would
    // leave the frame. The frame is drawn first, one pixel larger on each side than the 5-row bar,
    // and the lighter top row goes over the fill.
    fill(im, x, y, int(std::round(w * frac)), 5, c);
    fill(im, x, y, int(std::round(w * frac)), 1, bake::mix(c, WHITE, 0.35f));
}

void cracks(Img& im, int x, int y, int w, int h, uint32_t c, uint32_t seed) {
    bake::draw::Rng r(seed);
    // One crack for each 90 pixels of area: a field of 120 by 42 gets 56, and an area under 90
    // pixels gets none. All cracks draw from one generator in turn, so an added or removed random
    // call changes the shape of everything after it.
    for (int n = 0; n < w * h / 90; ++n) {
        int px = x + r.irange(0, w - 1), py = y + r.irange(0, h - 1);
        for (int s = 0; s < 7; ++s) {
            im.set(px, py, c);
            // Each crack walks up to 7 steps. The s % 2 term adds a push to the right on odd
            // steps, and a step goes down 4 times in 10, so cracks run right and downwards. As py
            // never falls, the test below needs no check against the top edge.
            px += r.irange(-1, 1) + (s % 2);
            py += r.chance(0.4f) ? 1 : 0;
            if (px < x || px >= x + w || py >= y + h) break;
        }
    }
}

void fish(Img& im, int x, int y, uint32_t c, bool left = false) {
    outlined(im, [&](Img& l) {
        ellipse(l, float(x), float(y), 4, 2, c);
        // The tail sits on the side away from the swimming direction, and d points from the body
        // out through it. A fish facing left has its tail at x + 4 and d 1, and the eye moves to x
        // - 2 to match.
        const int tx = left ? x + 4 : x - 4, d = left ? 1 : -1;
        fill(l, tx + d, y - 2, 1, 5, c);
        fill(l, tx + 2 * d, y - 3, 1, 2, c);
        fill(l, tx + 2 * d, y + 2, 1, 2, c);
        l.set(left ? x - 2 : x + 2, y - 1, INK);
    });
}

void coral(Img& im, int x, int base, uint32_t c, uint32_t light, int h = 10) {
    // A branching fan: a stem that forks twice on each side.
    outlined(im, [&](Img& l) {
        auto branch = [&](int x0, int y0, int x1, int y1) {
            line(l, x0, y0, x1, y1, c);
            line(l, x0 + 1, y0, x1 + 1, y1, c);
            l.set(x1, y1, light);
        };
        branch(x, base, x, base - h);
        branch(x, base - h / 3, x - 6, base - h + 2);
        branch(x, base - h / 3, x + 6, base - h + 1);
        // The small twigs start about halfway along the side branches, which is why their start is
        // written in terms of h. For h 14 the left branch runs from base - 4 to base - 12, and the
        // twig leaves it at x - 3, base - 8. The sideways reach stays fixed at 8 and 9 pixels, so
        // h makes the coral taller but no wider.
        branch(x - 3, base - h / 2 - 1, x - 8, base - h / 2 - 4);
        branch(x + 3, base - h / 2 - 2, x + 9, base - h / 2 - 5);
        fill(l, x - 3, base - 2, 8, 2, c);
    });
}

void well(Img& im, int x, int base, uint32_t water, bool full) {
    outlined(im, [&](Img& l) {
        fill(l, x, base - 12, 24, 12, LGREY);
        for (int j = base - 11; j < base; j += 4)
            for (int i = x + (j % 8 == 0 ? 0 : 3); i < x + 24; i += 6) fill(l, i, j, 1, 3, GREY);
        fill(l, x + 20, base - 12, 4, 12, GREY);
        ellipse(l, float(x + 12), float(base - 12), 12, 3, DARK);
        // The water is a smaller ellipse over the dark mouth, so a dark rim stays visible around
        // it. An empty well paints it in the same dark tone, and the water colour is then ignored.
        ellipse(l, float(x + 12), float(base - 12), 10, 2, full ? water : DARK);
        fill(l, x + 1, base - 28, 2, 16, FB);
        fill(l, x + 21, base - 28, 2, 16, FB);
        fill(l, x - 1, base - 30, 26, 3, BROWN);
        fill(l, x + 11, base - 27, 1, 9, GREY);
        fill(l, x + 9, base - 19, 5, 4, WOOD);
    });
}

// The ring is rust instead of ink. Both half-widths use whole-number division: h 14 gives 4 for
// the outer flame and 2 for the inner one.
void flame(Img& im, int x, int base, int h) {
    outlined(im, [&](Img& l) {
        poly(l, {{float(x - h / 3), float(base)}, {float(x), float(base - h)}, {float(x + h / 3), float(base)}}, ORANGE);
        poly(l, {{float(x - h / 5), float(base)}, {float(x + 1), float(base - h * 0.6f)}, {float(x + h / 5), float(base)}},
             GOLD);
    }, RUST);
}

// Puffs climb 6 rows and drift 4 columns right each, swaying with the sine and growing as they go.
// They have no ring and are laid directly on the picture, with the pale spot up and left where the
// light comes from. Later puffs overlap earlier ones.
void smoke(Img& im, int x, int y, int n, uint32_t c, uint32_t light) {
    for (int k = 0; k < n; ++k) {
        const float px = float(x) + std::sin(float(k) * 1.3f) * 6 + float(k) * 4, py = float(y) - float(k) * 6;
        ellipse(im, px, py, 6.0f + float(k), 4.0f + float(k) * 0.6f, c);
        ellipse(im, px - 2, py - 1, 3.0f + float(k) * 0.6f, 2, light);
    }
}

// A wall calendar with `days` squares, `marked` of them ticked.
void calendar(Img& im, int x, int y, int days, int marked) {
    outlined(im, [&](Img& l) {
        // The width follows from the number of days, 8 + 10 each, so four days take 48 columns and
        // two take 28. Callers need to leave that much room. A `marked` larger than `days` simply
        // ticks each square.
        const int w = 8 + days * 10;
        fill(l, x, y, w, 26, PAPER);
        fill(l, x, y, w, 6, SIGN_RED);
        fill(l, x + 4, y - 2, 2, 4, DARK);
        fill(l, x + w - 6, y - 2, 2, 4, DARK);
        for (int d = 0; d < days; ++d) {
            fill(l, x + 4 + d * 10, y + 10, 8, 12, SAND);
            if (d < marked) {
                line(l, x + 5 + d * 10, y + 16, x + 7 + d * 10, y + 19, DGREEN);
                line(l, x + 7 + d * 10, y + 19, x + 11 + d * 10, y + 12, DGREEN);
            }
        }
    });
}

// A balance scale: the left pan lower by `tilt` pixels.
void scale(Img& im, int cx, int base, int tilt) {
    outlined(im, [&](Img& l) {
        fill(l, cx - 8, base - 3, 17, 3, FB);
        fill(l, cx - 1, base - 30, 3, 27, FB_DARK);
        line(l, cx - 18, base - 28 + tilt, cx + 18, base - 28 - tilt, DARK);
        line(l, cx - 18, base - 27 + tilt, cx + 18, base - 27 - tilt, DARK);
        for (int s : {-1, 1}) {
            // With s -1 for the left pan and +1 for the right, a positive tilt lowers the left and
            // raises the right by the same amount. For base 66 and tilt -5 the left end of the
            // beam is at row 33 and its pan at row 43, while the right end is at 43 and its pan at
            // 53. Anything placed in a pan must follow these numbers by hand.
            const int px = cx + 18 * s, py = base - 28 - tilt * s;
            line(l, px, py, px - 6, py + 10, MUTED);
            line(l, px, py, px + 6, py + 10, MUTED);
            fill(l, px - 8, py + 10, 17, 2, GOLD);
        }
    });
}

void fence(Img& im, int x, int base, int w) {
    outlined(im, [&](Img& l) {
        fill(l, x, base - 9, w, 2, LGREY);
        fill(l, x, base - 5, w, 2, LGREY);
        for (int i = x; i < x + w; i += 6) fill(l, i, base - 12, 2, 12, GREY);
    });
}

void sign(Img& im, int x, int base, uint32_t board) {
    outlined(im, [&](Img& l) {
        fill(l, x + 6, base - 12, 2, 12, FB);
        fill(l, x, base - 20, 14, 9, board);
        fill(l, x + 2, base - 17, 10, 1, CREAM);
        fill(l, x + 2, base - 14, 7, 1, CREAM);
    });
}

void truck(Img& im, int x, int base, bool logs) {
    outlined(im, [&](Img& l) {
        fill(l, x, base - 12, 36, 7, hex(0x6d7f8a));
        fill(l, x + 36, base - 16, 12, 11, hex(0xd9b04a));
        fill(l, x + 40, base - 14, 6, 4, TEAL);
        if (logs)
            for (int k = 0; k < 3; ++k) {
                // Logs are piled upwards 4 rows apart in alternating tones, starting on the
                // truck's bed. Their pale ends reach a little over the cab, which is why the cab
                // is drawn before them.
                fill(l, x + 1, base - 16 - k * 4 + (k == 2 ? 0 : 0), 34, 4, k % 2 ? TRUNK_DARK : TRUNK);
                ellipse(l, float(x + 35), float(base - 14 - k * 4), 2, 2, HILITE);
            }
        ellipse(l, float(x + 8), float(base - 4), 3.5f, 3.5f, DARK);
        ellipse(l, float(x + 40), float(base - 4), 3.5f, 3.5f, DARK);
        l.set(x + 8, base - 4, GREY);
        l.set(x + 40, base - 4, GREY);
    });
}

void factory(Img& im, int x, int base) {
    outlined(im, [&](Img& l) {
        fill(l, x, base - 22, 40, 22, hex(0x8a7f86));
        for (int k = 0; k < 3; ++k)
            poly(l, {{float(x + k * 13), float(base - 22)}, {float(x + k * 13 + 13), float(base - 30)},
                     {float(x + k * 13 + 13), float(base - 22)}}, hex(0x6a6068));
        fill(l, x + 30, base - 44, 6, 22, BROWN);
        for (int i = x + 4; i < x + 36; i += 8) fill(l, i, base - 15, 4, 5, GOLD);
    });
    // Called outside the outlined body so the puffs get no ink ring. The start point is centred
    // over the chimney, whose top is at base - 44.
    smoke(im, x + 33, base - 50, 3, SMOKE, SMOKE_LIGHT);
}

void volcano(Img& im, int cx, int base, bool smoking) {
    outlined(im, [&](Img& l) {
        poly(l, {{float(cx - 40), float(base)}, {float(cx - 8), float(base - 36)}, {float(cx + 8), float(base - 36)},
                 {float(cx + 40), float(base)}}, hex(0x6b5a55));
        // The shaded flank is laid over the right part of the full cone, then the crater rows
        // cover the rim of both.
        poly(l, {{float(cx + 2), float(base - 36)}, {float(cx + 8), float(base - 36)}, {float(cx + 40), float(base)},
                 {float(cx + 18), float(base)}}, hex(0x4d403f));
        fill(l, cx - 8, base - 37, 16, 2, RUST);
        fill(l, cx - 5, base - 37, 10, 1, ORANGE);
    });
    if (smoking) smoke(im, cx - 4, base - 44, 4, ASH, SMOKE);
}

void dots(Img& im, int x, int y, int w, int h, uint32_t c, uint32_t seed, float density) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (bake::draw::rnd(i, j, seed) < density) im.set(i, j, c);
}

// A sapling in a drop: the wilted seedling of dry soil.
void sprout(Img& im, int x, int base, bool wilted) {
    outlined(im, [&](Img& l) {
        fill(l, x, base - 8, 1, 8, wilted ? DRY_DARK : DGREEN);
        if (wilted) {
            line(l, x, base - 8, x - 4, base - 5, DEAD_LEAF);
            line(l, x, base - 7, x + 4, base - 4, DEAD_LEAF);
        } else {
            ellipse(l, float(x - 3), float(base - 8), 3, 2, GREEN);
            ellipse(l, float(x + 3), float(base - 9), 3, 2, LEAF);
        }
    });
}

void egrek(Img& im, int x0, int y0, int x1, int y1) {
    outlined(im, [&](Img& l) {
        line(l, x0, y0, x1, y1, FB);
        line(l, x0 + 1, y0, x1 + 1, y1, WOOD);
        // The hooked blade at the top end.
        fill(l, x1 - 1, y1 - 2, 3, 3, LGREY);
        // The blade's offsets are fixed and do not turn with the pole: it curls to the right and
        // down from (x1, y1). The second point therefore has to be the upper end, and the tool
        // looks right when the pole leans up to the right or stands nearly upright.
        line(l, x1 + 1, y1 - 2, x1 + 6, y1 + 2, WHITE);
        line(l, x1 + 1, y1 - 1, x1 + 6, y1 + 3, LGREY);
        line(l, x1 + 6, y1 + 2, x1 + 5, y1 + 5, LGREY);
    });
}

void sparkle(Img& im, int x, int y, uint32_t c = WHITE) {
    fill(im, x, y - 3, 1, 7, c);
    fill(im, x - 3, y, 7, 1, c);
    // The centre is set after both strokes so that it stays gold inside a white star. Sparkles
    // have no ring, so they read as light and not as objects.
    im.set(x, y, GOLD);
}

void purse(Img& im, int x, int base, bool empty) {
    outlined(im, [&](Img& l) {
        ellipse(l, float(x), float(base - 7), 9, 7, BROWN);
        ellipse(l, float(x - 3), float(base - 9), 4, 3, RUST);
        fill(l, x - 4, base - 16, 9, 3, BROWN);
        fill(l, x - 2, base - 14, 5, 1, GOLD);
        if (!empty) coin(l, x + 8, base - 3);
    });
    // Specks beside an empty purse are drawn on the picture itself, outside the ring, where a full
    // purse would show its coin.
    if (empty)
        for (int k = 0; k < 3; ++k) im.set(x + 12 + k * 2, base - 12 + k, GREY);
}

void padlock(Img& im, int x, int y) {
    outlined(im, [&](Img& l) {
        fill(l, x, y + 6, 12, 10, GOLD);
        fill(l, x + 8, y + 6, 4, 10, RUST);
        fill(l, x + 2, y, 2, 7, GREY);
        fill(l, x + 8, y, 2, 7, GREY);
        fill(l, x + 2, y, 8, 2, GREY);
        fill(l, x + 5, y + 9, 2, 4, INK);
    });
}

// ---- the pictures -------------------------------------------------------------------

using Cell = std::function<void(Img&)>;

void day_sky(Img& im, int horizon) { sky(im, SKY_HI, SKY_LO, horizon); }

void isle_ground(Img& im, int y, bool dry = false) {
    ground(im, y, dry ? DRY_GRASS : GRASS, dry ? DRY_DARK : LEAF);
    // Speckles begin two rows below y, which leaves the bright edge row unbroken. The seed is
    // fixed, so pictures with this ground share one pattern of specks, cut off at their own
    // horizon.
    dots(im, 0, y + 2, CW, CH - y - 2, dry ? DRY_DARK : GRASS_DARK, 11, 0.05f);
}

// Returns the four cards of one row, left to right, as functions that paint onto a blank cell.
// Nothing is drawn until atlas() calls them. Each one works from back to front: sky, ground,
// subject, then arrows and marks.
std::vector<Cell> art_plan_ch1() {
    return {
        [](Img& im) {   // harvest ripe fruit: the egrek reaches the bunches
            day_sky(im, 56);
            isle_ground(im, 56);
            palm(im, 58, 72, 50, 6, 2);
            // The tool's tip has to meet the fruit. The palm's crown comes out at (64, 23), so its
            // bunches hang at (62, 26) and (67, 26), and the blade at (58, 28) ends just beside
            // them. Moving the palm, its height or its lean means moving this end point as well.
            egrek(im, 30, 76, 58, 28);
            person(im, 28, 76, hex(0x3f7fb0), RED);
            basket(im, 76, 74, 18, 3);
        },
        [](Img& im) {   // sell it in Kelabu: the boat at the city's quay
            sky(im, SKY_DUSK, SKY_DUSK_LO, 44);
            house(im, 6, 46, 20, 22, hex(0xd9c4a0), RUST);
            house(im, 30, 46, 16, 30, hex(0xc9b8c6), BROWN);
            house(im, 50, 46, 24, 18, hex(0xe3d3b3), SIGN_RED);
            house(im, 80, 46, 22, 26, hex(0xb8c7c0), FB);
            // The quay fills rows 46 to 53: it starts on the houses' base row and ends where the
            // sea begins at 54.
            fill(im, 0, 46, CW, 8, LGREY);
            fill(im, 0, 46, CW, 1, WHITE);
            fill(im, 0, 53, CW, 1, GREY);
            sea(im, 54);
            boat(im, 40, 60, 40, SIGN_RED);
            // Both baskets use the boat's y, 60, as their base, so they stand on its deck.
            basket(im, 48, 60, 14, 2);
            basket(im, 63, 60, 12, 2);
        },
        [](Img& im) {   // save 3000 coins: stacks rising, the jar filling
            fill(im, 0, 0, CW, CH, hex(0x385444));
            fill(im, 0, 62, CW, CH - 62, FB);
            fill(im, 0, 62, CW, 1, HILITE);
            // The stacks top out at rows 57, 51, 42 and 33, a climb that the arrow beside them
            // repeats.
            coins(im, 22, 66, 3);
            coins(im, 42, 66, 5);
            coins(im, 62, 66, 8);
            coins(im, 84, 66, 11);
            arrow_v(im, 104, 60, 30, -1, GOLD);
            sparkle(im, 88, 22);
        },
        [](Img& im) {   // the grove is yours: the deed over the hut in the palms
            day_sky(im, 54);
            isle_ground(im, 54);
            palm(im, 14, 70, 40, -5, 2);
            palm(im, 104, 72, 44, 5, 2);
            hut(im, 44, 66, true);
            deed(im, 72, 14, 22, 26);
            sparkle(im, 98, 12);
            sparkle(im, 68, 38, GOLD);
        },
    };
}

std::vector<Cell> art_plan_ch2() {
    return {
        [](Img& im) {   // better tools: a new egrek shining on the shop counter
            fill(im, 0, 0, CW, CH, hex(0x3d5a6a));
            for (int i = 0; i < CW; i += 12) fill(im, i, 0, 6, 16, hex(0x4d7487));
            fill(im, 0, 16, CW, 2, CREAM);
            fill(im, 0, 56, CW, CH - 56, FB);
            fill(im, 0, 56, CW, 2, HILITE);
            egrek(im, 20, 70, 86, 26);
            sparkle(im, 96, 24);
            sparkle(im, 74, 18, GOLD);
            arrow_v(im, 104, 64, 24, -1, GREEN);
        },
        [](Img& im) {   // more fruit each day: the sun, and a heaped basket
            day_sky(im, 50);
            isle_ground(im, 50);
            sun(im, 98, 14, 8);
            palm(im, 20, 66, 40, -4, 2);
            // The wide basket is what makes room for the heap: at this width the bunches pile up
            // three rows high.
            basket(im, 44, 74, 44, 12);
        },
        [](Img& im) {   // more coins: the pile grows
            fill(im, 0, 0, CW, CH, hex(0x385444));
            fill(im, 0, 62, CW, CH - 62, FB);
            fill(im, 0, 62, CW, 1, HILITE);
            purse(im, 30, 66, false);
            coins(im, 58, 66, 6);
            coins(im, 72, 66, 9);
            coins(im, 86, 66, 12);
            sparkle(im, 100, 18);
        },
        [](Img& im) {   // the deed sooner: the deed and the calendar, days ticked
            fill(im, 0, 0, CW, CH, hex(0x46604f));
            fill(im, 0, 64, CW, CH - 64, FB);
            calendar(im, 10, 14, 4, 3);
            deed(im, 64, 24, 26, 32);
            // Drawn after the calendar and the deed because its shaft starts on the calendar,
            // which ends at column 57, and its head stops just short of the deed at column 64.
            arrow_h(im, 50, 38, 12, GOLD);
            sparkle(im, 98, 22);
        },
    };
}

std::vector<Cell> art_forest() {
    return {
        [](Img& im) {   // forest cut: stumps and a felled trunk before the last trees
            day_sky(im, 46);
            isle_ground(im, 46);
            tree(im, 14, 50, 9);
            tree(im, 104, 50, 10);
            stump(im, 36, 62);
            stump(im, 60, 68, 7);
            stump(im, 86, 60);
            log_(im, 44, 70, 40);
        },
        [](Img& im) {   // rain runs off: a bare slope, the water running down it
            sky(im, SKY_GREY, SKY_GREY_LO, 30);
            cloud(im, 20, 12, 40, LGREY, GREY);
            cloud(im, 64, 8, 44, LGREY, GREY);
            poly(im, {{0, 34}, {70, 60}, {70, 80}, {0, 80}}, SOIL);
            poly(im, {{0, 34}, {70, 60}, {70, 62}, {0, 37}}, SOIL_LIGHT);
            sea(im, 62);
            poly(im, {{70, 60}, {120, 62}, {120, 80}, {70, 80}}, SEA);
            stump(im, 16, 42);
            stump(im, 40, 50);
            // Runnels are spaced 14 columns and 5 rows apart, close to the slope's own fall of 26
            // rows over 70 columns, so they stay parallel to the ground.
            for (int k = 0; k < 4; ++k) line(im, 4 + k * 14, 44 + k * 5, 24 + k * 14 + 10, 50 + k * 5 + 4, SEA_LIGHT);
            rain(im, 4, 20, 110, 30, TEAL, 3);
            fill(im, 70, 62, 30, 2, MUD);
        },
        [](Img& im) {   // soil dries out: cracked ground under a hot sun
            sky(im, SKY_DRY, SKY_DRY_LO, 36);
            sun(im, 96, 14, 9, ORANGE);
            ground(im, 36, SOIL, SOIL_LIGHT);
            cracks(im, 0, 38, CW, 42, SOIL_DARK, 5);
            sprout(im, 50, 60, true);
            stump(im, 20, 48);
        },
        [](Img& im) {   // land health falls: the bar dropping into the red
            fill(im, 0, 0, CW, CH, hex(0x434637));
            hill(im, 60, 80, 60, 24, DRY_GRASS, DRY_DARK);
            stump(im, 42, 70);
            stump(im, 74, 72);
            bar(im, 14, 20, 64, 0.25f, RED);
            // The faded green line marks what was lost. The bar is 64 wide and a quarter full, so
            // the red ends at 14 + 16 = 30; the line starts there and runs 32 columns, up to the
            // three-quarter point. It lies on row 19, the top row of the frame, so it has to
            // follow the bar.
            fill(im, 14 + 16, 19, 32, 1, bake::mix(GREEN, INK, 0.3f));
            arrow_v(im, 98, 12, 30, 1, RED);
        },
    };
}

std::vector<Cell> art_reef() {
    return {
        [](Img& im) {   // Rimba's hills laid bare above the bay
            day_sky(im, 40);
            hill(im, 30, 60, 44, 30, SOIL, SOIL_DARK);
            hill(im, 84, 60, 40, 24, SOIL_LIGHT, SOIL);
            // The sea starts on the row used as the base of both hills, so land and water meet
            // without a gap.
            sea(im, 60);
            stump(im, 22, 40);
            stump(im, 40, 46);
            stump(im, 76, 44);
            stump(im, 96, 50);
        },
        [](Img& im) {   // rain carries mud: the brown plume into the blue
            sky(im, SKY_GREY, SKY_GREY_LO, 26);
            cloud(im, 10, 10, 50, LGREY, GREY);
            rain(im, 0, 18, 60, 20, TEAL, 9);
            hill(im, 14, 46, 34, 18, SOIL, SOIL_DARK);
            sea(im, 42);
            // The plume is two shapes over the finished sea: a wide thin one, then a narrower,
            // browner one at the river's side, so the mud looks thickest where it enters.
            poly(im, {{0, 42}, {40, 42}, {110, 78}, {0, 80}}, WATER_MUD);
            poly(im, {{0, 42}, {22, 42}, {70, 80}, {0, 80}}, MUD);
            // Streaks move one column right for each row down, from (30, 50) to (54, 74),
            // following the plume's drift.
            for (int j = 50; j < 80; j += 6) fill(im, 30 + j - 50, j, 8, 1, SOIL_LIGHT);
        },
        [](Img& im) {   // the reef dies: grey coral under murky water
            fill(im, 0, 0, CW, CH, WATER_MUD);
            fill(im, 0, 0, CW, 8, hex(0xa89a6e));
            dots(im, 0, 8, CW, 56, MUD, 4, 0.06f);
            ground(im, 66, SAND, LGREY);
            coral(im, 20, 68, BLEACH, WHITE, 14);
            coral(im, 50, 70, GREY, LGREY, 10);
            coral(im, 84, 68, BLEACH, WHITE, 16);
            fish(im, 64, 40, GREY);
            x_mark(im, 100, 20, 5);
        },
        [](Img& im) {   // nets come up empty: the boat hauls nothing
            day_sky(im, 36);
            sea(im, 36);
            boat(im, 24, 38, 38, hex(0x3f7fb0));
            person(im, 38, 38, hex(0xcf8a3a), hex(0x2f5a8a));
            // The net's upright strands start 3 columns apart and end closer together, since i / 2
            // halves their spread: 24 columns at the top become 12 at the bottom. The cross
            // strands below shorten in the same way.
            for (int i = 0; i < 26; i += 3) line(im, 66 + i, 36, 70 + i / 2, 70, CREAM);
            for (int j = 44; j < 70; j += 5) line(im, 66 + (j - 44) / 6, j, 92 - (j - 44) / 2, j, CREAM);
            line(im, 62, 36, 66, 36, CREAM);
            x_mark(im, 100, 60, 5);
        },
    };
}

// The ledger board: shown through its middle 64 rows (8-71).
std::vector<Cell> art_ledger() {
    return {
        [](Img& im) {   // a setoran every 2 days: the calendar and the crates to bring
            fill(im, 0, 0, CW, CH, hex(0x564236));
            fill(im, 0, 60, CW, 20, FB);
            fill(im, 0, 60, CW, 1, HILITE);
            calendar(im, 8, 18, 2, 1);
            basket(im, 56, 64, 24, 4);
            basket(im, 84, 64, 24, 4);
            arrow_h(im, 40, 30, 14, GOLD);
        },
        [](Img& im) {   // short: pay the gap: the fruit pan rides light, coins drop in to make it up
            fill(im, 0, 0, CW, CH, hex(0x564236));
            fill(im, 0, 62, CW, 18, FB);
            scale(im, 56, 66, -5);
            outlined(im, [](Img& l) {
                // The bunch rests in the raised pan: the tilt of -5 puts that pan at row 43, and a
                // bunch centred on row 39 with radius 3 ends just above it. A change to the
                // scale's base or tilt has to be carried over here.
                bunch(l, 35, 39);
                fill(l, 67, 43, 16, 7, DARK);   // the weight of the quota
                fill(l, 67, 43, 16, 1, MUTED);
            });
            outlined(im, [](Img& l) {
                coin(l, 42, 24);
                coin(l, 33, 15);
            });
            for (int k = 0; k < 3; ++k) fill(im, 30 + k * 7, 6 + k * 2, 1, 4, CREAM);
            outlined(im, [](Img& l) {
                fill(l, 98, 40, 2, 12, RED);    // the gap between the pans
                fill(l, 95, 40, 8, 1, RED);
                fill(l, 95, 51, 8, 1, RED);
            });
        },
        [](Img& im) {   // no coins: a mark: the empty purse, a red cross in the book
            fill(im, 0, 0, CW, CH, hex(0x564236));
            fill(im, 0, 62, CW, 18, FB);
            purse(im, 30, 62, true);
            outlined(im, [](Img& l) {
                fill(l, 60, 18, 44, 40, PAPER);
                // The spine splits the book into two pages. Writing is kept to the left page, and
                // the cross further down sits on the right one.
                fill(l, 81, 18, 2, 40, SAND);
                for (int j = 24; j < 54; j += 5) fill(l, 64, j, 14, 1, GREY);
            });
            x_mark(im, 92, 36, 6, SIGN_RED);
        },
        [](Img& im) {   // 3 marks: the land is gone: three crosses, the hut locked
            fill(im, 0, 0, CW, CH, hex(0x4a2f2a));
            ground(im, 58, DRY_GRASS, DRY_DARK);
            hut(im, 56, 58);
            fence(im, 30, 70, 70);
            padlock(im, 86, 46);
            x_mark(im, 22, 20, 4, RED);
            x_mark(im, 40, 20, 4, RED);
            x_mark(im, 58, 20, 4, RED);
        },
    };
}

std::vector<Cell> art_shore() {
    return {
        [](Img& im) {   // shore trees cut: stumps along the beach
            day_sky(im, 40);
            ground(im, 40, GRASS, LEAF);
            poly(im, {{0, 52}, {120, 46}, {120, 80}, {0, 80}}, SAND);
            // The sand is first painted down to the foot of the cell, then the sea covers it from
            // row 64, which leaves a beach that is deeper on the right than on the left.
            sea(im, 64);
            fill(im, 0, 64, CW, 1, WHITE);
            tree(im, 100, 46, 8);
            stump(im, 18, 58);
            stump(im, 42, 56);
            stump(im, 66, 55);
            log_(im, 20, 66, 30);
        },
        [](Img& im) {   // sand dug away: the pit, the spade, the truck hauling it off
            day_sky(im, 34);
            ground(im, 34, SAND, WHITE);
            fill(im, 0, 70, CW, 10, SEA);
            fill(im, 0, 70, CW, 1, WHITE);
            ellipse(im, 36, 54, 28, 10, SOIL_DARK);
            // The floor of the pit is smaller and one row higher than the dark ellipse under it,
            // so the wall shows 1 row at the back and 3 at the front, as if seen from above.
            ellipse(im, 36, 53, 25, 8, hex(0xb8a58a));
            outlined(im, [](Img& l) {
                line(l, 58, 30, 66, 50, FB);
                line(l, 59, 30, 67, 50, WOOD);
                fill(l, 64, 50, 5, 6, GREY);
            });
            truck(im, 70, 50, false);
            outlined(im, [](Img& l) {
                // The load is drawn here because truck() knows only logs. With base 50 its bed
                // begins at row 38 and column 70, and the heap is centred on that row.
                ellipse(l, 88, 38, 16, 5, hex(0xdcc08e));
                ellipse(l, 85, 37, 9, 3, hex(0xead7ae));
                fill(l, 72, 40, 34, 1, hex(0xb89c6c));
            });
        },
        [](Img& im) {   // the sea seeps in: blue fingers into the land
            day_sky(im, 30);
            ground(im, 30, DRY_GRASS, DRY_DARK);
            sea(im, 64);
            for (int k = 0; k < 4; ++k)
                poly(im, {{float(8 + k * 28), 64}, {float(20 + k * 28), 64}, {float(16 + k * 28), float(40 + k % 2 * 6)}},
                     SEA);
            stump(im, 40, 46);
            arrow_v(im, 100, 70, 26, -1, SEA_LIGHT);
        },
        [](Img& im) {   // wells turn salty: the well, its water white with salt
            day_sky(im, 44);
            isle_ground(im, 44, true);
            well(im, 24, 70, hex(0xd8e6e0), true);
            outlined(im, [](Img& l) {
                // An ellipse with a triangle on top makes a drop. Both sit in one outlined body,
                // so the ring goes around the joined shape and no ink line shows between them.
                ellipse(l, 82, 40, 9, 11, hex(0xbfe3e0));
                poly(l, {{74, 36}, {82, 22}, {90, 36}}, hex(0xbfe3e0));
                for (int k = 0; k < 5; ++k) fill(l, 77 + k * 2, 40 + (k % 2) * 3, 2, 2, WHITE);
            });
            x_mark(im, 100, 22, 5);
        },
    };
}

std::vector<Cell> art_peat() {
    return {
        [](Img& im) {   // peat drained: a canal cut through the dark peat
            day_sky(im, 32);
            ground(im, 32, PEAT, GRASS_DARK);
            dots(im, 0, 34, CW, 46, GRASS_DARK, 21, 0.07f);
            // The canal widens from 12 columns at the horizon to 24 at the front, which gives the
            // depth. The dark bank goes over its left edge and narrows the same way towards the
            // back.
            poly(im, {{50, 32}, {62, 32}, {80, 80}, {56, 80}}, SEA);
            poly(im, {{50, 32}, {53, 32}, {60, 80}, {56, 80}}, PEAT_DARK);
            arrow_v(im, 96, 40, 26, 1, SEA_LIGHT);
        },
        [](Img& im) {   // the ground dries: cracked peat, brown grass
            sky(im, SKY_DRY, SKY_DRY_LO, 30);
            sun(im, 20, 12, 7, ORANGE);
            ground(im, 30, PEAT, DRY_DARK);
            cracks(im, 0, 32, CW, 48, PEAT_DARK, 9);
            for (int i = 6; i < CW; i += 9) line(im, i, 34, i + 2, 29, DRY_GRASS);
            sprout(im, 80, 58, true);
        },
        [](Img& im) {   // fire burns below: embers glowing inside the ground
            sky(im, SKY_GREY, SKY_GREY_LO, 24);
            ground(im, 24, PEAT, DRY_DARK);
            for (int k = 0; k < 14; ++k) {
                const int x = 6 + (k * 37) % 108, y = 40 + (k * 17) % 34;
                // Three sizes from large to small, rust, orange and a single gold pixel, make each
                // ember glow from its middle. They have no ring, so they seem to lie within the
                // peat.
                ellipse(im, float(x), float(y), 4, 2, RUST);
                ellipse(im, float(x), float(y), 2, 1, ORANGE);
                im.set(x, y, GOLD);
            }
            flame(im, 34, 26, 14);
            flame(im, 80, 26, 10);
        },
        [](Img& im) {   // smoke for months: the haze hides the sun, the pages turn
            sky(im, SKY_GREY_LO, SMOKE_LIGHT, 56);
            ellipse(im, 90, 18, 7, 7, hex(0xd8a070));
            smoke(im, 10, 62, 6, hex(0x5f5862), SMOKE);
            smoke(im, 50, 64, 5, hex(0x5f5862), SMOKE);
            // The ground follows the smoke and cuts off the lower half of the first puffs, so the
            // columns seem to rise from behind it.
            ground(im, 62, PEAT, DRY_DARK);
            calendar(im, 72, 36, 3, 3);
        },
    };
}

// The dry grove after the ashfall (ch10), and, `dead`, the dead land's
// ending: the same four steps under a hazy dusk, one palm already down and
// the depot shut.
std::vector<Cell> art_dry(bool dead) {
    // The lambdas below capture by value because they are run by atlas() after this function has
    // returned; a reference to g, gd, top, low or dead would then point at a local that is gone.
    // The tones chosen here are what separates the two versions in the first two cards.
    const uint32_t g = dead ? hex(0xa89a7a) : DRY_GRASS, gd = dead ? hex(0x7e735c) : DRY_DARK;
    const uint32_t top = dead ? hex(0xc9a88a) : SKY_DRY, low = dead ? hex(0xdcc3a4) : SKY_DRY_LO;
    return {
        [=](Img& im) {   // no forest: bare hills, only stumps
            sky(im, top, low, 44);
            hill(im, 34, 62, 44, 26, g, gd);
            hill(im, 92, 62, 40, 20, g, gd);
            ground(im, 62, g, gd);
            stump(im, 26, 42);
            stump(im, 50, 50);
            stump(im, 88, 48);
            stump(im, 64, 66);
        },
        [=](Img& im) {   // no rain: an empty sky, a crossed-out drop
            sky(im, top, low, 56);
            sun(im, 30, 22, 10, dead ? hex(0xe08a52) : ORANGE);
            ground(im, 56, SOIL, SOIL_LIGHT);
            cracks(im, 0, 58, CW, 22, SOIL_DARK, 31);
            outlined(im, [](Img& l) {
                ellipse(l, 84, 32, 8, 9, TEAL);
                poly(l, {{77, 29}, {84, 16}, {91, 29}}, TEAL);
            });
            x_mark(im, 84, 30, 9);
        },
        [=](Img& im) {   // the palms die: fronds hanging brown
            sky(im, top, low, 52);
            ground(im, 52, g, gd);
            palm(im, 22, 70, 40, -4, 0);
            palm(im, 60, 72, 46, 3, 0);
            if (dead) {
                // The fallen log and the stump take the place of the third palm. In the other
                // version that palm still stands, tired and with its fruit switched off.
                log_(im, 78, 64, 32);   // one is down already
                stump(im, 106, 70);
            } else {
                palm(im, 98, 70, 38, 6, 1, false);
            }
        },
        [=](Img& im) {   // nothing left to sell: the basket empty at the scale
            fill(im, 0, 0, CW, CH, hex(0x544237));
            fill(im, 0, 60, CW, 20, FB);
            fill(im, 0, 60, CW, 1, HILITE);
            if (dead) {
                // The depot shut: a grey shutter pulled down over its counter.
                outlined(im, [](Img& l) {
                    // Built from the back forward: wall, awning, shutter, slats, handle. The wall
                    // and shutter end at row 59, directly above the counter edge at row 60.
                    fill(l, 58, 16, 56, 44, hex(0xb8a58a));
                    fill(l, 56, 12, 60, 5, SIGN_RED);
                    fill(l, 64, 22, 44, 38, GREY);
                    for (int y = 24; y < 60; y += 3) fill(l, 64, y, 44, 1, MUTED);
                    fill(l, 82, 52, 8, 2, DARK);
                });
                basket(im, 10, 68, 34, 0);
            } else {
                basket(im, 14, 66, 34, 0);
                scale(im, 84, 64, 0);
            }
            x_mark(im, 30, 24, 7);
        },
    };
}

std::vector<Cell> art_green() {
    return {
        [](Img& im) {   // the ash falls: grey flakes from the mountain
            sky(im, SKY_GREY, SKY_GREY_LO, 60);
            volcano(im, 60, 64, true);
            // Painted after the volcano so that it hides the ink along the mountain's foot. The
            // ash has to come after both, and is thicker on the ground (12 in 100 pixels) than in
            // the air (3.5 in 100), as if it had settled.
            ground(im, 64, GRASS, LEAF);
            dots(im, 0, 0, CW, 64, ASH, 41, 0.035f);
            dots(im, 0, 64, CW, 16, GREY, 42, 0.12f);
        },
        [](Img& im) {   // spared hills hold rain: forest on the hill, rain soaking in
            sky(im, SKY_GREY, SKY_GREY_LO, 30);
            cloud(im, 30, 10, 60, LGREY, GREY);
            rain(im, 10, 18, 100, 24, TEAL, 13);
            hill(im, 60, 80, 64, 34, GRASS, GRASS_DARK);
            tree(im, 36, 66, 8);
            tree(im, 60, 60, 9);
            tree(im, 84, 66, 8);
            for (int k = 0; k < 5; ++k) fill(im, 30 + k * 14, 72 + k % 2 * 3, 3, 1, SEA_LIGHT);
        },
        [](Img& im) {   // the well keeps water: full and blue
            day_sky(im, 48);
            isle_ground(im, 48);
            // The same well as on the salty shore card, told apart by the colour of its water.
            well(im, 48, 72, SEA, true);
            outlined(im, [](Img& l) {
                ellipse(l, 26, 40, 6, 7, SEA);
                poly(l, {{21, 38}, {26, 28}, {31, 38}}, SEA);
                l.set(24, 38, WHITE);
            });
            sparkle(im, 86, 36);
        },
        [](Img& im) {   // the grove holds on: green palms with fruit under a clearing sky
            sky(im, SKY_GREY_LO, SKY_LO, 52);
            sun(im, 100, 14, 7);
            isle_ground(im, 52);
            palm(im, 20, 70, 42, -4, 2);
            palm(im, 58, 74, 48, 3, 2);
            palm(im, 96, 70, 40, 6, 2);
            // A last dusting at a quarter of the ashfall's ground density. It comes after the
            // palms, so a few flecks lie on their trunks too.
            dots(im, 0, 52, CW, 28, GREY, 43, 0.03f);
        },
    };
}

// The ending boards show rows 8-71.
std::vector<Cell> art_end_gemilang() {
    return {
        [](Img& im) {   // forest sold: the log truck drives it away
            day_sky(im, 50);
            ground(im, 50, SOIL, SOIL_LIGHT);
            stump(im, 12, 58);
            stump(im, 104, 56);
            // The load of three logs reaches up to row 42 here, above the horizon at row 50.
            truck(im, 30, 66, true);
            coins(im, 100, 70, 3);
        },
        [](Img& im) {   // land sold: the deed changes hands, a sold sign by the fence
            day_sky(im, 52);
            isle_ground(im, 52);
            fence(im, 4, 64, 60);
            sign(im, 20, 62, SIGN_RED);
            deed(im, 70, 18, 22, 26);
            coins(im, 100, 62, 4);
            arrow_h(im, 62, 50, 12, GOLD);
        },
        [](Img& im) {   // work for others: a small figure at the big mill's gate
            sky(im, SKY_GREY, SKY_GREY_LO, 56);
            factory(im, 44, 64);
            // Covers the ink under the factory's foot. The two figures are drawn afterwards with
            // base 68, a little in front of the wall.
            ground(im, 64, LGREY, WHITE);
            person(im, 30, 68, hex(0x3f7fb0), RED);
            person(im, 96, 68, GREY, DARK);
        },
        [](Img& im) {   // nothing left at home: an empty hut behind a fence, the land bare
            sky(im, SKY_DRY, SKY_DRY_LO, 50);
            ground(im, 50, DRY_GRASS, DRY_DARK);
            hut(im, 48, 60);
            fence(im, 8, 68, 104);
            stump(im, 20, 56);
            stump(im, 90, 56);
        },
    };
}

std::vector<Cell> art_end_setengah() {
    return {
        [](Img& im) {   // some forest left: trees on one side, stumps on the other
            day_sky(im, 48);
            isle_ground(im, 48);
            tree(im, 16, 62, 9);
            tree(im, 38, 58, 10);
            stump(im, 66, 60);
            stump(im, 86, 64);
            stump(im, 104, 58);
        },
        [](Img& im) {   // some rain stays: a light shower over the half-green hill
            sky(im, SKY_GREY_LO, SKY_LO, 36);
            cloud(im, 20, 14, 40, LGREY, GREY);
            rain(im, 22, 22, 36, 30, TEAL, 17, 7);
            // The shade colour is used as a second kind of land: passing DRY_GRASS turns the flank
            // right of about column 81 dry while the rest stays green.
            hill(im, 60, 72, 60, 28, GRASS, DRY_GRASS);
            ground(im, 72, GRASS, LEAF);
            tree(im, 40, 60, 7);
        },
        [](Img& im) {   // some neighbours leave: a boat out with bundles aboard
            sky(im, SKY_DUSK, SKY_DUSK_LO, 38);
            sea(im, 38);
            fill(im, 0, 38, 28, 6, SAND);
            hut(im, 2, 42);
            boat(im, 54, 50, 36, hex(0x3f7fb0));
            // People stand on the boat through the shared row 50. The 0 is needed to reach the bag
            // argument and leaves this figure bareheaded.
            person(im, 66, 50, hex(0xcf8a3a), 0, true);
            person(im, 78, 50, hex(0x7aa85a), GOLD);
            arrow_h(im, 94, 46, 16, CREAM);
        },
        [](Img& im) {   // the work goes on: the egrek at the palms at dusk
            sky(im, SKY_DUSK, SKY_DUSK_LO, 54);
            isle_ground(im, 54);
            palm(im, 68, 70, 46, 4, 2);
            palm(im, 100, 70, 36, 6, 1);
            egrek(im, 40, 72, 68, 30);
            person(im, 38, 72, hex(0x3f7fb0), RED);
            basket(im, 10, 72, 18, 2);
        },
    };
}

std::vector<Cell> art_end_lindung() {
    return {
        [](Img& im) {   // forest stays: a full canopy
            day_sky(im, 44);
            isle_ground(im, 44);
            tree(im, 14, 62, 9);
            tree(im, 40, 58, 11);
            tree(im, 66, 62, 10);
            tree(im, 94, 58, 11);
            // The last tree stands lowest and its crown overlaps its neighbour's, so it has to be
            // drawn last to look nearer.
            tree(im, 112, 66, 8);
        },
        [](Img& im) {   // rain stays: rain over the forest, the stream full
            sky(im, SKY_GREY_LO, SKY_LO, 30);
            cloud(im, 20, 12, 44, LGREY, GREY);
            cloud(im, 66, 10, 40, LGREY, GREY);
            rain(im, 10, 20, 100, 20, TEAL, 23);
            isle_ground(im, 46);
            tree(im, 18, 60, 8);
            tree(im, 100, 60, 8);
            // The stream is laid over the meadow and widens from 16 to 26 columns towards the
            // viewer.
            poly(im, {{44, 46}, {60, 46}, {74, 80}, {48, 80}}, SEA);
            fill(im, 52, 60, 6, 1, SEA_LIGHT);
        },
        [](Img& im) {   // fish come back: bright fish over living coral
            fill(im, 0, 0, CW, CH, SEA);
            fill(im, 0, 0, CW, 10, SEA_LIGHT);
            for (int i = 0; i < CW; i += 16) fill(im, i + 4, 10, 8, 1, TEAL);
            ground(im, 66, SAND, WHITE);
            coral(im, 20, 70, CORAL, CORAL_LIGHT, 14);
            coral(im, 56, 70, hex(0xe6b04a), GOLD, 11);
            coral(im, 94, 70, CORAL, CORAL_LIGHT, 16);
            fish(im, 40, 30, ORANGE);
            fish(im, 74, 22, GOLD, true);
            fish(im, 62, 44, hex(0x3f7fb0));
            fish(im, 96, 36, ORANGE, true);
        },
        [](Img& im) {   // the isles stay home: huts lit, people on the shore
            sky(im, SKY_DUSK, SKY_DUSK_LO, 42);
            sea(im, 42);
            ellipse(im, 60, 62, 58, 16, SAND);
            // The grass is smaller than the sand and sits 2 rows higher, so the beach is 6 pixels
            // wide at the sides, 5 at the front and 1 at the back.
            ellipse(im, 60, 60, 52, 13, GRASS);
            palm(im, 18, 60, 30, -3, 2);
            hut(im, 36, 62, true);
            palm(im, 100, 62, 32, 4, 2);
            person(im, 70, 66, hex(0x3f7fb0), RED);
            person(im, 80, 66, hex(0xcf8a3a));
            person(im, 88, 66, hex(0x7aa85a), GOLD);
        },
    };
}

Img atlas(const std::vector<std::vector<Cell>>& rows) {
    // An atlas is always four cells wide, and its height follows the number of rows: four rows
    // give 480 by 320, a single row 480 by 80. A row with fewer than four cards leaves its places
    // unpainted, and cards past the fourth are ignored.
    Img out(CW * 4, CH * int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t k = 0; k < rows[r].size() && k < 4; ++k) {
            // Each picture gets its own image, so a shape that runs over the edge cannot reach the
            // neighbouring card. The frame is set after the picture is done, since sky and ground
            // fill the cell right to its border.
            Img cell(CW, CH);
            rows[r][k](cell);
            // A 1-pixel ink frame, so a cell never bleeds into its plate.
            for (int x = 0; x < CW; ++x) {
                cell.set(x, 0, INK);
                cell.set(x, CH - 1, INK);
            }
            for (int y = 0; y < CH; ++y) {
                cell.set(0, y, INK);
                cell.set(CW - 1, y, INK);
            }
            // The low byte of a pixel is its alpha. Pixels that no shape has touched still have 0
            // there and become ink, so a gap in a picture shows as a dark spot and not as a hole
            // through the card.
            for (uint32_t& p : cell.px)
                if ((p & 0xffu) == 0) p = INK;
            out.paste(cell, int(k) * CW, int(r) * CH);
        }
    return out;
}

}  // namespace

// Builds the list of arts, checks that each has four cards and hands four atlases to the sink. An
// art's place in the list is its number, and so decides its atlas and row: the dead land's version
// is art 12, atlas 3, row 0. A new art belongs at the end, because inserting one earlier would
// move the rest to other rows.
BAKE_ART(story_chain) {
    // Art n lives in atlas n / 4, row n % 4.
    std::vector<std::vector<Cell>> arts = {
        art_plan_ch1(), art_plan_ch2(), art_forest(),        art_reef(),         art_ledger(),
        art_shore(),    art_peat(),     art_dry(false),      art_green(),        art_end_gemilang(),
        art_end_setengah(), art_end_lindung(), art_dry(true)};
    for (size_t n = 0; n < arts.size(); ++n)
        if (arts[n].size() != 4) sink.fail("story_chain: art " + std::to_string(n) + " has no four cards");
    for (int a = 0; a < 4; ++a) {
        std::vector<std::vector<Cell>> rows;
        // The second condition ends the last atlas early: with 13 arts, atlas 3 gets just art 12
        // and is one row high. Four atlases hold at most 16 arts, so a 17th would need a higher
        // bound on the outer loop.
        for (int r = 0; r < 4 && a * 4 + r < int(arts.size()); ++r) rows.push_back(arts[size_t(a * 4 + r)]);
        sink.add("story_chain/illustration_" + std::to_string(a), atlas(rows));
    }
}
