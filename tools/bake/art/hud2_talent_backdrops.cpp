// The talents screen's preview backdrops, 260 by 82, stretched over the
// preview box: "talent_lindung" (the home isle: sky, sea, far isles, palms
// and the grass the actor stands on) for every talent but the trader's, and
// "talent_megah" (the harbour city: rooftops, the depot's awning and the
// paved quay) for "trade". Quiet, low-contrast grounds, so the actor and the
// props drawn over them read first. The ground fills the lower third, since
// the actor's feet stand 12 px above the box's bottom whatever its height.
#include <cmath>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "tools/bake/art.hpp"

namespace {

using bake::Img;

constexpr int W = 260, H = 82;

uint32_t hex(uint32_t rgb) { return (rgb << 8) | 0xffu; }

void fill(Img& im, int x, int y, int w, int h, uint32_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) im.set(i, j, c);
}

// Horizontal bands top to bottom, with a sparse checker where two meet so
// the step between them is soft without blurring.
void bands(Img& im, int y0, const std::initializer_list<std::pair<int, uint32_t>>& rows) {
    int y = y0;
    uint32_t prev = 0;
    for (const auto& [h, c] : rows) {
        fill(im, 0, y, W, h, c);
        if (prev)
            for (int i = 0; i < W; i += 2) im.set(i + y % 2, y, prev);
        prev = c;
        y += h;
    }
}

// A leaning palm: a curved trunk and a crown of drooping fronds.
void palm(Img& im, int x, int base, int h, int lean, uint32_t trunk, uint32_t leaf, uint32_t leaf_dark) {
    double tx = x, ty = base;
    for (int k = 0; k < h; ++k) {
        const double u = double(k) / h;
        tx = x + lean * u * u;
        ty = base - k;
        im.set(int(std::round(tx)), int(ty), trunk);
        im.set(int(std::round(tx)) + 1, int(ty), trunk);
    }
    const int cx = int(std::round(tx)), cy = int(ty);
    static const double ANG[] = {-2.9, -2.3, -1.7, -1.2, -0.6, -0.1};
    for (int f = 0; f < 6; ++f) {
        const double a = ANG[f];
        const double len = 9 + (f % 2) * 3;
        for (int s = 0; s < int(len); ++s) {
            const double px = cx + std::cos(a) * s;
            const double py = cy + std::sin(a) * s * 0.55 + 0.035 * s * s;   // fronds droop
            const uint32_t c = s > len * 0.6 ? leaf_dark : leaf;
            im.set(int(std::round(px)), int(std::round(py)), c);
            im.set(int(std::round(px)), int(std::round(py)) + 1, leaf_dark);
        }
    }
    fill(im, cx - 1, cy - 1, 3, 2, leaf);
}

Img lindung() {
    Img im(W, H);
    // Sky: pale at the horizon.
    bands(im, 0, {{10, hex(0xa9d9d3)}, {10, hex(0xbde3db)}, {9, hex(0xd2ebe0)}, {6, hex(0xe4f1e2)}});
    // A few soft clouds.
    for (const auto [x, y, w] : {std::array{30, 8, 26}, std::array{150, 5, 34}, std::array{214, 13, 20}}) {
        fill(im, x, y, w, 2, hex(0xf6efe0));
        fill(im, x + 5, y - 2, w - 12, 2, hex(0xf6efe0));
    }
    // The sea, with far isles on the horizon and a few glints.
    bands(im, 35, {{4, hex(0x7cc3c0)}, {5, hex(0x5fb0b4)}, {4, hex(0x4fa6b0)}});
    for (const auto [x, w, h] : {std::array{12, 46, 4}, std::array{176, 60, 5}}) {
        for (int i = 0; i < w; ++i) {
            const double u = double(i) / (w - 1);
            const int hh = int(std::round(h * std::sin(3.14159 * u)));
            fill(im, x + i, 35 - hh, 1, hh, hex(0x7fa889));
        }
    }
    for (int i = 0; i < 14; ++i) fill(im, (i * 37 + 11) % (W - 6), 38 + (i * 5) % 9, 3 + i % 3, 1, hex(0xbfe6dc));
    // Sand along the shore, then the grass the actor stands on.
    bands(im, 48, {{3, hex(0xe9dcb8)}, {2, hex(0xd9c99c)}});
    bands(im, 53, {{5, hex(0x9ccf6a)}, {12, hex(0x8cc45e)}, {12, hex(0x7db653)}});
    // Grass tufts and a worn path of lighter earth.
    for (int i = 0; i < 40; ++i) {
        const int x = (i * 53 + 7) % (W - 3), y = 57 + (i * 11) % 22;
        im.set(x, y, hex(0x6aa247));
        im.set(x + 2, y, hex(0x6aa247));
        im.set(x + 1, y - 1, hex(0x6aa247));
    }
    fill(im, 0, 70, W, 3, hex(0x9fc46a));
    // Palms far behind, quiet against the sky.
    palm(im, 16, 53, 22, 4, hex(0x8a7a5e), hex(0x6f9a5a), hex(0x5c8650));
    palm(im, 236, 53, 26, -5, hex(0x8a7a5e), hex(0x6f9a5a), hex(0x5c8650));
    palm(im, 250, 53, 18, 3, hex(0x8a7a5e), hex(0x6f9a5a), hex(0x5c8650));
    return im;
}

Img megah() {
    Img im(W, H);
    // A warm evening sky over the city.
    bands(im, 0, {{9, hex(0xe9cfa6)}, {9, hex(0xf0dab4)}, {8, hex(0xf5e5c6)}});
    // Rooftops: blocks of muted walls with lit windows.
    struct Block {
        int x, w, top;
        uint32_t wall;
    };
    const Block blocks[] = {{0, 34, 22, 0xb9aeb0},  {30, 28, 14, 0xa89ea6}, {56, 40, 26, 0xc2b7b3},
                            {94, 22, 18, 0xb0a4aa}, {114, 46, 10, 0xbdb2b0}, {158, 30, 20, 0xa89ea6},
                            {186, 38, 16, 0xc2b7b3}, {222, 38, 24, 0xb0a4aa}};
    for (const Block& b : blocks) {
        fill(im, b.x, b.top, b.w, 50 - b.top, hex(b.wall));
        fill(im, b.x, b.top, b.w, 2, hex(0x8d8290));            // roof edge
        fill(im, b.x + b.w - 2, b.top + 2, 2, 48 - b.top, hex(0x9a8f9a));   // shade side, away from the sun
        for (int wy = b.top + 6; wy < 44; wy += 8)
            for (int wx = b.x + 4; wx < b.x + b.w - 5; wx += 7) fill(im, wx, wy, 3, 4, hex(0xe8c98f));
    }
    // The depot's striped awning across the middle.
    for (int x = 70; x < 190; ++x) {
        const uint32_t c = ((x - 70) / 8) % 2 ? hex(0xefe6d2) : hex(0xc96a44);
        fill(im, x, 40, 1, 6, c);
        if ((x - 70) % 8 == 4) im.set(x, 46, c);
    }
    fill(im, 70, 39, 120, 1, hex(0x7a3b24));
    // The paved quay.
    bands(im, 50, {{2, hex(0x9a8f8a)}, {10, hex(0xd9d2c5)}, {10, hex(0xcfc6b8)}, {10, hex(0xc4bbac)}});
    for (int y = 56; y < H; y += 7)
        for (int x = (y / 7) % 2 * 9; x < W; x += 18) fill(im, x, y, 1, 4, hex(0xb7ad9e));
    for (int y = 55; y < H; y += 7) fill(im, 0, y, W, 1, hex(0xbdb3a4));
    return im;
}

}  // namespace

BAKE_ART(hud2_talent_backdrops) {
    sink.add("talent_lindung", lindung());
    sink.add("talent_megah", megah());
}
