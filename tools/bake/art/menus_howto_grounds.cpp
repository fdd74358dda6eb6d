// The grounds of the four how-to scenes of the welcome flow, 137 by 100
// each: "how_0" a grassy isle with a footpath (MOVE), "how_1" grass with a
// patch of tilled earth where the palm stands (HARVEST), "how_2" the
// village: a hut's plank wall and packed earth (TALK AND USE), "how_3" the
// depot's quay: a plank deck, crates and the sea with a boat (SELL). The
// figure, the palm, the person, the fruit and the coins are drawn over them
// by the game, with their feet on the band around row 72, so that band is
// kept calm and the busy parts stay above it or at the sides.
#include <cmath>
#include <cstdint>

#include "tools/bake/art.hpp"
#include "tools/bake/art/draw.hpp"

namespace {

using bake::Img;
using bake::draw::hex;
using bake::draw::rnd;

constexpr int W = 137, H = 100;

void fill(Img& im, int x, int y, int w, int h, uint32_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) im.set(i, j, c);
}

// The sea along the top with a few glints and a wet sand edge below it.
void sea_and_shore(Img& im, int shore, uint32_t seed) {
    fill(im, 0, 0, W, shore, hex(0x2b6c8a));
    for (int y = 0; y < shore; ++y)
        for (int x = 0; x < W; ++x) {
            const float r = rnd(x / 3, y, seed);
            if (r > 0.93f) im.set(x, y, hex(0x4fa6b0));
            else if (r < 0.03f && y % 3 == 0) im.set(x, y, hex(0x9ad6c8));
        }
    fill(im, 0, shore, W, 2, hex(0x9ad6c8));
    // Sand down to where the ground below begins (its painter covers the rest).
    fill(im, 0, shore + 2, W, 6, hex(0xe8d9a8));
}

// Grass from row y0 down, with tufts and a few flowers, its top edge ragged.
void grass(Img& im, int y0, uint32_t seed) {
    fill(im, 0, y0, W, H - y0, hex(0x58b548));
    for (int x = 0; x < W; x += 2) im.set(x, y0 - 1, hex(0x58b548));
    for (int y = y0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float r = rnd(x, y, seed);
            if (r > 0.965f) {
                im.set(x, y, hex(0x2f8a3e));
                im.set(x, y - 1, hex(0x2f8a3e));
            } else if (r > 0.94f) {
                im.set(x, y, hex(0x8fd14f));
            } else if (r < 0.004f && y > y0 + 2) {
                im.set(x, y, hex(0xf7c552));
            }
        }
}

// A band of earth (footpath or packed ground) with a soft, pebbled edge.
void earth_band(Img& im, int y0, int h, uint32_t base, uint32_t dark, uint32_t seed) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = 0; x < W; ++x) {
            const bool edge = y == y0 || y == y0 + h - 1;
            if (edge && rnd(x, y, seed) < 0.5f) continue;
            im.set(x, y, base);
            if (rnd(x, y, seed + 1) > 0.95f) im.set(x, y, dark);
        }
}

void plank_deck(Img& im, int y0) {
    for (int y = y0; y < H; ++y) {
        const int row = (y - y0) / 6;
        for (int x = 0; x < W; ++x) {
            uint32_t c = (row % 2) ? hex(0xb08c62) : hex(0xc49a6a);
            if ((y - y0) % 6 == 5) c = hex(0x7a3b24);
            else if ((x + row * 23) % 41 == 0) c = hex(0x7a3b24);
            else if (rnd(x, y, 77) > 0.96f) c = hex(0x9a7a54);
            im.set(x, y, c);
        }
    }
}

void crate(Img& im, int x, int y, int s) {
    fill(im, x, y, s, s, bake::draw::INK);
    fill(im, x + 1, y + 1, s - 2, s - 2, hex(0xc49a6a));
    fill(im, x + 1, y + 1, s - 2, 2, hex(0xe8b56b));
    for (int k = 2; k < s - 2; ++k) {
        im.set(x + k, y + k, hex(0x7a3b24));
        im.set(x + s - 1 - k, y + k, hex(0x7a3b24));
    }
}

Img how_move() {
    Img im(W, H);
    sea_and_shore(im, 20, 11);
    grass(im, 26, 12);
    earth_band(im, 64, 14, hex(0xd9c08a), hex(0xb08c62), 13);
    // Two bushes at the top corners, out of the walk.
    bake::draw::ellipse(im, 14, 36, 11, 6, hex(0x2f8a3e));
    bake::draw::ellipse(im, 12, 34, 7, 3, hex(0x8fd14f));
    bake::draw::ellipse(im, 124, 40, 10, 5, hex(0x2f8a3e));
    bake::draw::ellipse(im, 122, 38, 6, 2, hex(0x8fd14f));
    return im;
}

Img how_harvest() {
    Img im(W, H);
    sea_and_shore(im, 12, 21);
    grass(im, 18, 22);
    // The tilled patch under the palm.
    for (int y = 62; y < 86; ++y)
        for (int x = 64; x < 124; ++x) {
            const float dx = (x - 94) / 30.0f, dy = (y - 74) / 12.0f;
            if (dx * dx + dy * dy > 1.0f) continue;
            im.set(x, y, (y % 3 == 0) ? hex(0x7a3b24) : hex(0x9a6a44));
        }
    // Fallen fronds at the patch's side.
    bake::draw::line(im, 112, 86, 126, 82, hex(0xb5c94a));
    bake::draw::line(im, 110, 88, 122, 88, hex(0xb5c94a));
    return im;
}

Img how_talk() {
    Img im(W, H);
    fill(im, 0, 0, W, H, hex(0xd9c08a));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (rnd(x, y, 31) > 0.95f) im.set(x, y, hex(0xb08c62));
    // The hut's plank wall and the shade of its eaves.
    fill(im, 0, 0, W, 34, hex(0x9a6a44));
    for (int x = 0; x < W; x += 9) fill(im, x, 0, 1, 34, hex(0x7a3b24));
    fill(im, 0, 0, W, 5, hex(0x5e4233));
    fill(im, 0, 34, W, 3, hex(0x5e4233));
    fill(im, 0, 37, W, 4, hex(0xb08c62));
    // A door and a window.
    fill(im, 16, 10, 16, 24, bake::draw::INK);
    fill(im, 17, 11, 14, 23, hex(0x5e4233));
    im.set(28, 22, hex(0xf7c552));
    fill(im, 100, 12, 18, 12, bake::draw::INK);
    fill(im, 101, 13, 16, 10, hex(0xf0d9a8));
    fill(im, 108, 13, 1, 10, bake::draw::INK);
    // A pot plant by the wall, out of the way.
    crate(im, 122, 44, 10);
    bake::draw::ellipse(im, 127, 42, 6, 4, hex(0x2f8a3e));
    return im;
}

Img how_sell() {
    Img im(W, H);
    sea_and_shore(im, 30, 41);
    // A boat at the quay.
    bake::draw::ellipse(im, 34, 18, 22, 6, bake::draw::INK);
    bake::draw::ellipse(im, 34, 17, 21, 5, hex(0xa85a32));
    fill(im, 14, 12, 40, 3, hex(0xf6efe0));
    plank_deck(im, 38);
    fill(im, 0, 38, W, 2, hex(0x5e4233));
    // The depot's crates at the right end of the deck.
    crate(im, 112, 46, 14);
    crate(im, 122, 54, 14);
    crate(im, 108, 60, 12);
    return im;
}

}  // namespace

BAKE_ART(menus_howto_grounds) {
    sink.add("how_0", how_move());
    sink.add("how_1", how_harvest());
    sink.add("how_2", how_talk());
    sink.add("how_3", how_sell());
}
