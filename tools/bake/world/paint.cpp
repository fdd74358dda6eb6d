// Painting the world: the background in the game's palette with the sun in
// the upper left, the terrain-kind image, the water mask, and the map picture
// and mask baked from them.
#include <algorithm>
#include <cmath>

#include "tools/bake/world/noise.hpp"
#include "tools/bake/world/world.hpp"

namespace world {

namespace {

using bake::mix;

// Colours are held as RGBA with red in the top byte and full alpha: 0x4b9e47 becomes 0x4b9e47ff.
// The map averaging in paint unpacks the bytes in this order.
constexpr uint32_t C(uint32_t rgb) { return (rgb << 8) | 0xffu; }

// Three tones of one ground, picked by the 0, 1 or 2 that tone3 returns. Indexes outside that
// range fall to the nearest end.
struct Ramp {
    uint32_t shade, base, light;
    uint32_t at(int i) const { return i <= 0 ? shade : i == 1 ? base : light; }
};

// Ground ramps: shade tones lean cool, light tones warm.
const Ramp GRASS{C(0x4b9e47), C(0x5aad4a), C(0x69ba51)};
const Ramp FOREST{C(0x2e723a), C(0x367f3c), C(0x418c41)};
const Ramp FOREST_SOIL{C(0x5e4c34), C(0x6a573c), C(0x776446)};
const Ramp ROCK{C(0x6b6470), C(0x8a8286), C(0xa39c9c)};
const Ramp DUNE{C(0x8eae46), C(0xa2bf4a), C(0xb5c94a)};
const Ramp SEDGE{C(0x587f36), C(0x66913c), C(0x76a044)};
const Ramp PEAT{C(0x4a3428), C(0x5a4030), C(0x6a4c38)};
const Ramp ASH{C(0x3f3844), C(0x4a424e), C(0x585060)};
const Ramp SCRUB{C(0x6a8840), C(0x7a9648), C(0x8ca654)};
const Ramp STONE{C(0x766e6c), C(0x8a827c), C(0x9e968e)};
const Ramp SOIL{C(0x8e6a48), C(0x9c7852), C(0xaa875e)};
const Ramp YARD{C(0xa8845c), C(0xb8946a), C(0xc6a47a)};
const Ramp SAND{C(0xd8bd86), C(0xe6d09c), C(0xf0dfb2)};
const Ramp BLACK_SAND{C(0x4a4450), C(0x5a5460), C(0x6b6470)};
const Ramp GREY_SAND{C(0x8e8680), C(0xa39c96), C(0xb8b0a8)};
const Ramp MUD{C(0x5e4634), C(0x6e5440), C(0x7e624a)};
const Ramp POOL{C(0x24405a), C(0x2c4f6a), C(0x38607c)};
// Darkest to lightest by how far a slope faces the sun; index 2 is level ground, see M_HILL in
// land_colour.
const uint32_t HILL[5] = {C(0x3a7f47), C(0x4a9548), C(0x5aa84a), C(0x6cb850), C(0x86c458)};
// Water, shore outward; every tone keeps blue well above red and 0.9 green,
// so the dry look leaves the sea alone.
const uint32_t SHALLOW[4] = {C(0x6ab8d0), C(0x56a6c8), C(0x4592bc), C(0x357eae)};
const uint32_t DROP = C(0x245c8c), DEEP = C(0x1d4c78), FAR = C(0x1a4670), WAVE = C(0x2a6494);
const uint32_t FOAM = C(0xe6f2ec), FOAM2 = C(0xa6dae2);
const uint32_t WOOD_L = C(0xa07a52), WOOD = C(0x866246), WOOD_D = C(0x5e4233), WOOD_K = C(0x3d2a26);
const uint32_t INK = C(0x1f1a24);

// Decides which grounds get blade specks and a turf edge in paint. Peat, ash, soil and beds count
// as bare.
bool grassy(uint8_t m) {
    return m == M_GRASS || m == M_FOREST || m == M_HILL || m == M_DUNE || m == M_SEDGE || m == M_SCRUB;
}

// Planks are not land here, so the ground where a bridge begins is treated as a bank, which paint
// then darkens less than one at open water.
bool is_land(uint8_t m) { return m != M_DEEP && m != M_SHALLOW && m != M_POOL && m != M_PLANK; }

// Three tones in patches, the middle one commonest, with a thin dithered seam.
int tone3(int x, int y, double scale, uint64_t seed, double spread = 0.08, double lo = 0.36, double hi = 0.66) {
    // Noise is moved from about [-1, 1] to [0, 1] and nudged by the dither, at most 0.0375 either
    // way at the default spread. Noise of 0 gives 0.5, the middle tone; noise of 0.3 gives 0.65,
    // close enough to hi at 0.66 that the dither mixes tones 1 and 2.
    const double v = 0.5 + 0.5 * fbm(x / scale, y / scale, seed, 3) + (bayer4(x, y) - 0.5) * spread;
    return v < lo ? 0 : v < hi ? 1 : 2;
}

const Ramp& sand_of(Biome b) {
    switch (b) {
    case Biome::Volcano: return BLACK_SAND;
    case Biome::Cold: return GREY_SAND;
    case Biome::Peat: return MUD;
    default: return SAND;
    }
}

// Holds references only, so it must not outlive the World that paint was given. The seed is the
// mixed one from paint, not the layout's own.
struct Ctx {
    const World& w;
    const Terrain& t;
    uint64_t seed;
    Biome biome(size_t i) const {
        const int o = t.owner[i];
        // Pixels without an owner have a negative index and are treated as Home.
        return o >= 0 ? w.layout.isles[size_t(o)].biome : Biome::Home;
    }
};

uint32_t water_colour(const Ctx& c, int x, int y) {
    const Terrain& t = c.t;
    const size_t i = t.at(x, y);
    const double d = t.dist[i];
    // Kept at 1 or more because it divides below.
    const double sw = std::max(1.f, t.sw[i]);
    if (t.mat[i] == M_SHALLOW) {
        // Depth as a share of the shelf width, with the borders between tones dithered by about
        // 0.05. At d = 6 and sw = 20 it is 0.3, which gives SHALLOW[1].
        const double u = d / sw + (bayer4(x, y) - 0.5) * 0.1;
        return SHALLOW[u < 0.22 ? 0 : u < 0.5 ? 1 : u < 0.78 ? 2 : 3];
    }
    const double beyond = d - sw;
    // A band 6 to 8 pixels wide just past the shelf. Plank pixels also come here, as paint lays
    // water under them; close to the shore beyond is negative for those and they get DROP too.
    if (beyond < 6 + 2 * bayer4(x, y)) return DROP;
    // The line where the far tone begins wanders around 90 pixels past the shelf, by up to about
    // 30 either way.
    if (beyond > 90 + 30 * fbm(x / 140.0, y / 140.0, c.seed + 3, 2)) return FAR;
    return DEEP;
}

uint32_t land_colour(const Ctx& c, int x, int y) {
    const Terrain& t = c.t;
    const size_t i = t.at(x, y);
    // Each noise below adds its own offset to the seed, so that patterns of neighbouring grounds
    // do not line up. A new ground needs an unused offset.
    const uint64_t s = c.seed;
    switch (t.mat[i]) {
    case M_SAND: {
        const Ramp& r = sand_of(c.biome(i));
        if (t.dist[i] < 2.5) return mix(r.shade, INK, 0.12f);                // wet line at the water
        // The sine runs mostly down the image, giving near-level lines about 6.5 pixels apart, and
        // the noise bends them. The 0.93 cut keeps roughly an eighth of each wave, so the lines
        // stay thin.
        if (c.biome(i) == Biome::Shore && t.dist[i] > 10 &&
            std::sin(x * 0.21 + y * 0.95 + 5 * fbm(x / 40.0, y / 40.0, s + 143, 2)) > 0.93)
            return r.shade;                                                     // wind ripples on the dunes
        return r.at(tone3(x, y, 22, s + 101));
    }
    case M_GRASS:
        // Grass on a cold isle borrows the scrub tones; the material itself stays M_GRASS.
        if (c.biome(i) == Biome::Cold) return SCRUB.at(tone3(x, y, 30, s + 103));
        return GRASS.at(tone3(x, y, 70, s + 105, 0.06, 0.3, 0.7));
    case M_FOREST: {
        // Leaf litter thickens toward the bare patches, sun comes through in dapples.
        const double soil = fbm((x + 0.5) / 46, (y + 0.5) / 46, c.w.layout.seed + 31, 3);
        // Litter goes from none at 0.35 to full cover at 0.42. At soil = 0.385 the ratio is 0.5,
        // so 8 of the 16 dither cells are litter. The soil noise runs on the raw layout seed,
        // unlike the other noises here.
        if (soil > 0.35 && bayer4(x, y) < (soil - 0.35) / 0.07) return FOREST_SOIL.shade;
        if (fbm(x / 16.0, y / 16.0, s + 141, 2) > 0.42 + (bayer4(x, y) - 0.5) * 0.08) return C(0x4c9444);
        return FOREST.at(tone3(x, y, 40, s + 107, 0.1, 0.32, 0.7));
    }
    case M_FOREST_SOIL: return FOREST_SOIL.at(tone3(x, y, 12, s + 109));
    case M_HILL: {
        auto h = [&](int xx, int yy) {
            // Clamping repeats the border pixel, so slopes can be taken right up to the edge of
            // the image.
            xx = std::clamp(xx, 0, t.W - 1);
            yy = std::clamp(yy, 0, t.H - 1);
            return double(t.height[t.at(xx, yy)]);
        };
        // Slopes rising toward the lower right face the sun in the upper left.
        const double lit = (h(x + 3, y) - h(x - 3, y)) + 2 * (h(x, y + 2) - h(x, y - 2));
        // Level ground sits at 2, the middle of HILL. Leaving noise and dither aside, lit = 0.1
        // gives 2.9 and rounds to HILL[3], while lit = -0.3 gives -0.7 and is clamped to HILL[0].
        const double v = 2 + lit * 9 + 0.35 * fbm(x / 30.0, y / 30.0, s + 111, 2) + (bayer4(x, y) - 0.5) * 0.45;
        return HILL[std::clamp(int(std::floor(v + 0.5)), 0, 4)];
    }
    case M_ROCK: return ROCK.at(tone3(x, y, 9, s + 113, 0.2));
    case M_DUNE: return DUNE.at(tone3(x, y, 26, s + 115));
    case M_SEDGE: return SEDGE.at(tone3(x, y, 20, s + 117));
    case M_PEAT: return PEAT.at(tone3(x, y, 16, s + 119));
    case M_ASH: {
        const Vec v = Vec(x, y) - garden::VOLCANO_BARA;
        // Doubling y undoes the flattened view of the ground. Noise over the angle and the
        // distance gives cells a third of a radian wide and 150 pixels long, so the streaks run
        // outward from the cone.
        const double a = std::atan2(2 * v.y, v.x);
        const double streak = fbm(a * 3.0, v.length() / 150.0, s + 121, 3);
        if (streak > 0.42 + (bayer4(x, y) - 0.5) * 0.06) return C(0x36303c);   // old lava flows
        // The rim of the scorched ring wavers about 120. Inside it the tones are turned round:
        // tone3's 0 picks base, 1 and 2 pick shade, so the ring is mostly dark and has no light
        // tone.
        if (garden::ground_dist(Vec(x, y), garden::VOLCANO_BARA) < 120 + 20 * fbm(x / 30.0, y / 30.0, s + 145, 2))
            return ASH.at(tone3(x, y, 10, s + 147) ? 0 : 1);                    // scorched about the cone
        return ASH.at(tone3(x, y, 18, s + 123));
    }
    case M_SCRUB: return SCRUB.at(tone3(x, y, 24, s + 125));
    case M_STONE: return STONE.at(tone3(x, y, 14, s + 127, 0.18));
    case M_SOIL: return SOIL.at(tone3(x, y, 10, s + 129));
    case M_YARD: return YARD.at(tone3(x, y, 16, s + 131));
    case M_BED: {
        // Tilled rows, two dark furrows and a ridge with sprouts, four pixels a row.
        const int r = (y % 4 + 4) % 4;
        if (r == 0) return C(0x5e4233);
        if (r == 1) return C(0x6e4e38);
        // Rows 2 and 3 of a ridge hash the same x / 3 and y / 4, so the light tip here and the
        // dark foot on the next row always belong to one sprout. Sprouts stand in the middle of
        // every third column group, in about 55% of them.
        if (r == 2) return (hash2(x / 3, y / 4, s + 133) < 0.55 && x % 3 == 1) ? C(0x58b548) : C(0x866246);
        return (hash2(x / 3, y / 4, s + 133) < 0.55 && x % 3 == 1) ? C(0x2f8a3e) : C(0x7a5a40);
    }
    // A land material without a case of its own comes out as plain grass.
    default: return GRASS.base;
    }
}

// Small marks that make the ground read at 1x: tufts, flowers, pebbles,
// shells, leaf litter, cinders. Each 8x6 cell may hold one.
void details(const Ctx& c, bake::Img& bg) {
    const Terrain& t = c.t;
    // Marks are a few pixels wide and may reach past their cell. Drawing only where the material
    // matches need keeps a tuft from spilling onto a path or into water, and the bounds test
    // covers cells at the image edge.
    auto put = [&](int x, int y, uint32_t col, uint8_t need) {
        if (x < 0 || y < 0 || x >= t.W || y >= t.H) return;
        if (t.mat[t.at(x, y)] != need) return;
        bg.set(x, y, col);
    };
    // Whole cells only: with W = 100 there are 12 across, covering x from 0 to 95. Since hash2
    // stays below 1, the chosen point lies within its cell, so t.at(x, y) below needs no bounds
    // test.
    for (int cy = 0; cy < t.H / 6; ++cy)
        for (int cx = 0; cx < t.W / 8; ++cx) {
            // r decides whether a cell has a mark and which sort, pick chooses a variant. They use
            // separate seeds so that the variant does not depend on r.
            const double r = hash2(cx, cy, c.seed + 201);
            const int x = cx * 8 + int(hash2(cx, cy, c.seed + 203) * 8);
            const int y = cy * 6 + int(hash2(cx, cy, c.seed + 205) * 6);
            const size_t i = t.at(x, y);
            const uint8_t m = t.mat[i];
            const double pick = hash2(cx, cy, c.seed + 207);
            switch (m) {
            case M_GRASS:
            case M_HILL:
            case M_SCRUB:
                // Thresholds on r add up: below 0.3 a tuft, then from 0.3 to 0.33 a flower, so
                // flowers take 3% of cells. The other cases read the same way.
                if (r < 0.3) {   // tuft
                    const uint32_t dk = m == M_SCRUB || c.biome(i) == Biome::Cold ? C(0x5a7838) : C(0x3e8d44);
                    put(x, y, dk, m); put(x - 1, y - 1, dk, m); put(x + 1, y - 1, dk, m);
                    put(x, y - 1, C(0x8fd14f), m);
                } else if (r < 0.33 && m != M_SCRUB) {   // flower
                    static const uint32_t fl[4] = {C(0xf6efe0), C(0xf7c552), C(0xe8b56b), C(0xa878b8)};
                    // pick is below 1, so the index stays within 0 to 3.
                    put(x, y, fl[int(pick * 4)], m);
                    put(x, y + 1, C(0x3e8d44), m);
                }
                break;
            case M_FOREST:
                if (r < 0.14) { put(x, y, pick < 0.5 ? C(0x866246) : C(0x6b5538), m); }
                else if (r < 0.24) { put(x, y, C(0x4f9a44), m); put(x + 1, y, C(0x4f9a44), m); }
                else if (r < 0.245) { put(x, y, C(0xd9502a), m); put(x, y + 1, C(0xe3dcce), m); }   // a mushroom
                break;
            case M_DUNE:
                if (r < 0.2) { put(x, y, C(0x7a9a40), m); put(x - 1, y - 1, C(0x7a9a40), m); put(x + 1, y - 2, C(0xc8d460), m); }
                break;
            case M_SEDGE:
                if (r < 0.22) { put(x, y, C(0x4e7632), m); put(x, y - 1, C(0x4e7632), m); put(x + 1, y - 2, C(0x8aae4e), m); }
                break;
            case M_SAND:
                // More than 3 pixels inland, which keeps shells and pebbles off the wet line that
                // land_colour draws below 2.5.
                if (t.dist[i] > 3 && r < 0.05) put(x, y, pick < 0.6 ? C(0xf6efe0) : C(0xe8b56b), m);
                else if (t.dist[i] > 3 && r < 0.08) { put(x, y, C(0xcfc6b8), m); put(x + 1, y, C(0xa39c9c), m); }
                break;
            case M_SOIL:
            case M_YARD:
            case M_FOREST_SOIL:
                if (r < 0.12) { put(x, y, C(0xcfc6b8), m); put(x + 1, y, C(0xa39c9c), m); }
                else if (r < 0.18) put(x, y, m == M_YARD ? C(0x9a7650) : C(0x7a4e34), m);
                break;
            case M_PEAT:
                if (r < 0.16) { put(x, y, C(0x3d2a26), m); put(x + 1, y, C(0x3d2a26), m); }
                break;
            case M_ASH:
                if (r < 0.2) put(x, y, pick < 0.5 ? C(0x6b6470) : C(0x2e2834), m);
                break;
            case M_STONE:
            case M_ROCK:
                if (r < 0.14) { put(x, y, C(0x5a5254), m); put(x + 1, y + 1, C(0x5a5254), m); put(x + 1, y, C(0xcfc6b8), m); }
                else if (r < 0.2) { put(x, y, C(0x6e9448), m); put(x + 1, y, C(0x6e9448), m); }
                break;
            case M_DEEP:
                // Faint wave marks out at sea, never near planks (the bridge gaps copy the flat sea there).
                if (r < 0.05 && t.dist[i] > t.sw[i] + 24) {
                    bool clear = true;
                    for (const Run& run : t.runs) {
                        // A copy of the run, widened by 40 on both sides and lengthened by 40 at
                        // both ends, so that inside_run answers whether the mark is too near the
                        // planks.
                        Run g = run;
                        g.hw += 40;
                        g.a = g.a - (run.b - run.a).normalized() * 40;
                        g.b = g.b + (run.b - run.a).normalized() * 40;
                        if (inside_run(g, Vec(x, y))) clear = false;
                    }
                    // Marks are 3 to 5 pixels long.
                    if (clear)
                        for (int k = 0; k < 3 + int(pick * 3); ++k) put(x + k, y, WAVE, m);
                }
                break;
            default: break;
            }
        }
}

// Planks: boards across the run, a dark rim, posts and a shadow on the water below.
void planks(const Ctx& c, bake::Img& bg) {
    const Terrain& t = c.t;
    for (const Run& r : t.runs) {
        const Vec ab = r.b - r.a;
        const double len = ab.length();
        // The two ends of a run must differ, or this divides by zero.
        const Vec u = ab / len;
        Vec down{-u.y, u.x};
        // The perpendicular is made to point down the image, or to the right for an upright run.
        // Negative across is then the sunlit side and positive across the shaded one, whichever
        // way the run was given.
        if (down.y < 0 || (down.y == 0 && down.x < 0)) down = -down;
        // The box goes 6 pixels past the half width, enough for the shadow, which ends at 3.5.
        const int x0 = std::max(0, int(std::min(r.a.x, r.b.x) - r.hw - 6)), x1 = std::min(t.W - 1, int(std::max(r.a.x, r.b.x) + r.hw + 6));
        const int y0 = std::max(0, int(std::min(r.a.y, r.b.y) - r.hw - 6)), y1 = std::min(t.H - 1, int(std::max(r.a.y, r.b.y) + r.hw + 6));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const size_t i = t.at(x, y);
                const Vec d = Vec(x + 0.5, y + 0.5) - r.a;
                // s is the distance along the run and across the signed distance from its middle
                // line, both taken at the pixel's centre.
                const double s = d.dot(u), across = d.dot(down);
                if (s < 0 || s > len) continue;
                // The material is tested as well as the shape, so boards cover only what the
                // terrain marks as planks.
                if (t.mat[i] == M_PLANK && std::fabs(across) <= r.hw) {
                    const double edge = r.hw - std::fabs(across);
                    uint32_t col;
                    // Boards are 3 pixels wide: s = 7.4 is board 2, 1.4 pixels in and so past the
                    // 0.9 pixel seam. The number feeds the hash, so a board keeps one tone over
                    // its whole width.
                    const int board = int(std::floor(s / 3));
                    // Worked from the outside in: a dark rim of 1 pixel, a rail up to 2.2, and
                    // after that seams and boards.
                    if (edge < 1) col = WOOD_K;
                    else if (edge < 2.2) col = across < 0 ? WOOD_L : WOOD_D;   // rails: lit on the upper side
                    else if (std::fmod(s, 3.0) < 0.9) col = WOOD_D;           // the seam between boards
                    else col = (hash2(board, r.type, c.seed + 301) < 0.3) ? WOOD_L : WOOD;
                    if (edge >= 2.2 && hash2(board, int(across), c.seed + 303) < 0.04) col = WOOD_K;   // a nail
                    bg.set(x, y, col);
                } else if (!is_land(t.mat[i]) && t.mat[i] != M_PLANK && across > r.hw && across < r.hw + 3.5) {
                    // Posts every 18 px, and the boards' shadow on the water below.
                    const bool post = std::fmod(s + 4, 18.0) < 2 && across < r.hw + 3;
                    // With the offset of 4, the first post stands 14 to 16 pixels along the run,
                    // the next at 32 to 34. The shadow darkens whatever bg already holds, so water
                    // and foam must be painted before this.
                    bg.set(x, y, post ? WOOD_K : mix(bg.at(x, y), INK, 0.35f));
                }
            }
    }
}

}  // namespace

// The steps build on one another: flat colours, then edges, then small marks and planks, and
// finally the map, which averages the finished background.
Pictures paint(const World& w) {
    const Terrain& t = w.t;
    const int W = t.W, H = t.H;
    // Mixing the seed makes the offsets used for painting give other patterns than the same
    // offsets on the raw layout seed.
    Ctx c{w, t, mix64(w.layout.seed + 0x51ed)};
    Pictures pic;
    pic.kind = bake::Img(W, H);
    pic.bg = bake::Img(W, H);
    pic.water = bake::Img(W, H);
    // Indexed by terrain kind, so a kind must lie between 0 and 5. Kinds 3, 4 and 5 are shallow
    // water, deep water and planks, as cls below also reads them.
    static const uint32_t KIND[6] = {0, C(0x000000), C(0xff0000), C(0x0000ff), C(0x000080), C(0x800000)};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = t.at(x, y);
            const uint8_t k = t.kind.at(x, y);
            pic.kind.set(x, y, KIND[k]);
            const uint8_t m = t.mat[i];
            uint32_t col;
            if (m == M_DEEP || m == M_SHALLOW) col = water_colour(c, x, y);
            else if (m == M_POOL) col = t.dist[i] < 1 ? POOL.light : POOL.at(tone3(x, y, 10, c.seed + 7) ? 1 : 0);
            else if (m == M_PLANK) col = water_colour(c, x, y);   // the boards go on top below
            else col = land_colour(c, x, y);
            pic.bg.set(x, y, col);
            // Water mask: red is the water level, green the distance from land.
            uint8_t lvl = 0, g = 0;
            // Deep water is 255 and shallows climb from 80 to 230 across the shelf: 10 pixels out
            // on a shelf of 20 gives 155. Pools are a constant 110; land and planks stay 0.
            if (k == 4) lvl = 255;
            else if (k == 3) lvl = m == M_POOL ? 110 : uint8_t(80 + 150 * std::clamp(t.dist[i] / std::max(1.f, t.sw[i]), 0.f, 1.f));
            // Four steps per pixel, so green is full from about 64 pixels out.
            if (k == 3 || k == 4) g = uint8_t(std::clamp(t.dist[i] * 4.f, 0.f, 255.f));
            pic.water.set(x, y, bake::rgba(lvl, g, 0));
        }
    // Shore and edge shading, read from the flat colours above.
    const bake::Img flat = pic.bg;
    // The margins leave room for the neighbours read below, which go one pixel up, left and right
    // and two down. Mixing starts from the flat copy, so a later rule replaces a blade speck
    // instead of darkening it again.
    for (int y = 1; y < H - 2; ++y)
        for (int x = 1; x < W - 1; ++x) {
            const size_t i = t.at(x, y);
            const uint8_t m = t.mat[i];
            if (is_land(m)) {
                const uint8_t below = t.mat[t.at(x, y + 1)], below2 = t.mat[t.at(x, y + 2)], above = t.mat[t.at(x, y - 1)];
                const uint8_t left = t.mat[t.at(x - 1, y)], right = t.mat[t.at(x + 1, y)];
                const bool raised = m == M_ROCK || m == M_STONE;
                if (grassy(m)) {
                    // Fine specks of darker and lighter blades.
                    const double h = hash2(x, y, c.seed + 17);
                    if (h < 0.03) pic.bg.set(x, y, mix(flat.at(x, y), INK, 0.14f));
                    else if (h > 0.988) pic.bg.set(x, y, mix(flat.at(x, y), C(0xf7e9a0), 0.25f));
                }
                // The lit rim is tested first, so a pixel with edges on both sides is lit. Both
                // rock branches skip the bank and turf rules, leaving rock with its own outline.
                if (raised && (above != m || left != m)) {
                    pic.bg.set(x, y, mix(flat.at(x, y), C(0xf6efe0), 0.5f));   // the sunlit rim of the rock
                    continue;
                }
                if (raised && (below != m || right != m)) {
                    pic.bg.set(x, y, mix(flat.at(x, y), INK, 0.5f));
                    continue;
                }
                // Looking two pixels down makes the bank two pixels deep. The first matching rule
                // in this chain wins, so a bank takes precedence over the turf edge.
                if (!is_land(below) || !is_land(below2)) {
                    // A bank where the land drops to the water toward the viewer.
                    pic.bg.set(x, y, mix(flat.at(x, y), INK, below == M_PLANK || below2 == M_PLANK ? 0.1f : 0.28f));
                } else if (grassy(m) && !grassy(below) && is_land(below)) {
                    pic.bg.set(x, y, mix(flat.at(x, y), INK, 0.18f));   // the lip of the turf
                } else if (!grassy(m) && grassy(above)) {
                    // The bare pixel just under turf gets a weaker shade, which together with the
                    // lip above makes the grass look slightly raised.
                    pic.bg.set(x, y, mix(flat.at(x, y), INK, 0.1f));
                } else if ((m == M_SOIL || m == M_YARD || m == M_BED) && grassy(below)) {
                    pic.bg.set(x, y, mix(flat.at(x, y), C(0xf6efe0), 0.18f));   // the lit far side of a worn path
                }
            } else if ((m == M_SHALLOW || m == M_DEEP) && t.dist[i] < 1.5) {
                // x / 3 gives three neighbouring pixels the same hash, so foam comes in dashes
                // with about 18% left as gaps.
                if (hash2(x / 3, y, c.seed + 11) < 0.82) pic.bg.set(x, y, FOAM);
            } else if (m == M_SHALLOW && t.dist[i] > 3.5 && t.dist[i] < 4.6 && fbm(x / 14.0, y / 14.0, c.seed + 13, 2) > 0.15) {
                // A second, broken foam line about 4 pixels out, shown only where the noise is
                // high enough.
                pic.bg.set(x, y, FOAM2);
            } else if (m == M_POOL && is_land(t.mat[t.at(x, y - 1)])) {
                // The pool's upper edge takes the dark of the bank above it, and its lower edge
                // the lighter water tone.
                pic.bg.set(x, y, PEAT.shade);
            } else if (m == M_POOL && is_land(t.mat[t.at(x, y + 1)])) {
                pic.bg.set(x, y, POOL.light);
            }
            // Reeds along the pools of the peat.
            if (m == M_POOL && is_land(t.mat[t.at(x, y + 1)]) && hash2(x, y, c.seed + 19) < 0.3) {
                // Reeds grow upward from the pool's lower edge. Rows are handled top to bottom, so
                // those pixels are already finished and the reeds are not painted over.
                pic.bg.set(x, y, C(0x587f36));
                pic.bg.set(x, y - 1, C(0x6e9a3e));
                pic.bg.set(x, y - 2, C(0x6e9a3e));
                if (hash2(x, y, c.seed + 23) < 0.5) pic.bg.set(x, y - 3, C(0xa2bf4a));
            }
        }
    // Both must follow the edge pass, whose mixes start from the flat copy and would wipe them
    // out, and must come before the map, which reads pic.bg.
    details(c, pic.bg);
    planks(c, pic.bg);

    // The map: each map pixel shows the block's commonest ground, in the mean
    // colour of that ground, with the planks kept and the trees dotted in.
    const int s = std::max(1, int(w.layout.map_scale));
    // The scale is cut to a whole number, and blocks that do not fit are dropped: W = 1000 with s
    // = 3 gives 333 map pixels and leaves one column unused.
    const int MW = W / s, MH = H / s;
    pic.map = bake::Img(MW, MH);
    pic.mask = bake::Img(MW, MH);
    for (int my = 0; my < MH; ++my)
        for (int mx = 0; mx < MW; ++mx) {
            int count[4] = {0, 0, 0, 0};   // land, shallow, deep, planks
            auto cls = [&](int x, int y) {
                const uint8_t k = t.kind.at(x, y);
                return k == 3 ? 1 : k == 4 ? 2 : k == 5 ? 3 : 0;
            };
            for (int y = my * s; y < my * s + s; ++y)
                for (int x = mx * s; x < mx * s + s; ++x) ++count[cls(x, y)];
            // Planks win from a sixth of the block, as thin bridges would otherwise vanish: at s =
            // 4, 3 of 16 pixels are enough and 2 are not. Otherwise the largest count wins, and a
            // tie goes to land, then shallow.
            int best = count[3] * 6 >= s * s ? 3 : int(std::max_element(count, count + 3) - count);
            double sum[3] = {0, 0, 0};
            int n = 0;
            for (int y = my * s; y < my * s + s; ++y)
                for (int x = mx * s; x < mx * s + s; ++x) {
                    // Averaging only the winning class keeps shores crisp, with no muddy blend of
                    // sand and sea.
                    if (cls(x, y) != best) continue;
                    const uint32_t px = pic.bg.at(x, y);
                    sum[0] += (px >> 24) & 0xff;
                    sum[1] += (px >> 16) & 0xff;
                    sum[2] += (px >> 8) & 0xff;
                    ++n;
                }
            n = std::max(n, 1);
            pic.map.set(mx, my, bake::rgba(uint8_t(sum[0] / n + 0.5), uint8_t(sum[1] / n + 0.5), uint8_t(sum[2] / n + 0.5)));
            // Mask: isle id, water class, distance from the shore (x8).
            const int cx = mx * s + s / 2, cy = my * s + s / 2;
            // The mask looks at the block's centre pixel alone, so along a shore it can differ
            // from the majority shown in pic.map.
            const uint8_t k = t.kind.at(cx, cy);
            uint8_t id = 0, g = 0, b = 0;
            if (k == 4 || k == 3) {
                // Green is 255 for deep water, 160 for shallow and 0 for everything else, planks
                // included.
                g = k == 4 ? 255 : 160;
                const float d = t.owner[t.at(cx, cy)] >= 0 ? 0.f : t.dist[t.at(cx, cy)];
                // Distance in map pixels times 8: with s = 4, 20 world pixels give 40. It is full
                // at about 32 map pixels.
                b = uint8_t(std::clamp(std::lround(d / s * 8), 0L, 255L));
            } else {
                // Squared distance in units of the isle's radii, so 9 means three radii out and
                // anything farther keeps id 0. An offset of 2 radii across and 1 down gives 5 and
                // counts. The nearest isle wins, with ids from 1 to 9 in row order.
                double bestE = 9;
                for (size_t r = 0; r < w.data.isles.size() && r < 9; ++r) {
                    const auto& row = w.data.isles[r];
                    const double dx = (cx - row.cx) / row.rx, dy = (cy - row.cy) / row.ry;
                    if (dx * dx + dy * dy < bestE) {
                        bestE = dx * dx + dy * dy;
                        id = uint8_t(r + 1);
                    }
                }
            }
            pic.mask.set(mx, my, bake::rgba(id, g, b));
        }
    // Trees as crowns seen from above, lit from the upper left.
    for (const auto& tr : w.data.trees) {
        // The crown is drawn 22 world pixels above the tree's own point: at s = 4, y = 100 lands
        // on map row 19. Trees go on after the averaging, so they do not tint the ground, and the
        // mask leaves them out.
        const int mx = int(tr.x) / s, my = int(tr.y - 22) / s;
        const bool palm = tr.v <= 3;
        const uint32_t body = palm ? C(0x3f9a44) : tr.v == 6 || tr.v == 9 ? C(0x24603a) : C(0x2c7a3c);
        const uint32_t lit = palm ? C(0x8fd14f) : C(0x58b548);
        // A crown near the border may reach outside the map; those pixels are dropped.
        auto dot = [&](int x, int y, uint32_t col) {
            if (x >= 0 && y >= 0 && x < MW && y < MH) pic.map.set(x, y, col);
        };
        dot(mx, my, body);
        dot(mx + 1, my, mix(body, INK, 0.25f));
        dot(mx, my + 1, mix(body, INK, 0.3f));
        dot(mx - 1, my, palm ? body : lit);
        dot(mx, my - 1, lit);
    }
    return pic;
}

}  // namespace world
