#pragma once
// How a house of the city is built and painted (see city_houses.cpp).
#include <cmath>
#include <string>
#include <vector>

#include "tools/bake/art/city_layout.hpp"
#include "tools/bake/art/city_look.hpp"

namespace bake::city {

struct HouseLook {
    const Ramp* wall;
    const Ramp* roof;
    const Ramp* shutter;
    const Ramp* awning;     // null: no awning
    const Ramp* trim;
    bool zinc = false;      // ribbed sheet roof instead of clay courses
    bool tank = false;      // a water tank on the roof
    bool chimney = false;
};

inline HouseLook look_of(const House& h) {
    Rng rng(h.seed * 7919u + 3);
    static const Ramp* walls[] = {&WALL_CREAM, &WALL_TEAL, &WALL_YELLOW, &WALL_SALMON, &WALL_WHITE, &WALL_MINT, &WALL_BLUE, &WALL_LILAC};
    static const Ramp* shutters[] = {&SHUT_GREEN, &SHUT_BLUE, &SHUT_RED, &WOOD};
    static const Ramp* awnings[] = {&CLOTH_RED, &CLOTH_BLUE, &CLOTH_GREEN, &CLOTH_ORANGE};
    HouseLook l{walls[rng.irange(0, 7)], &ROOF_CLAY, shutters[rng.irange(0, 3)], nullptr, &WALL_WHITE};
    l.roof = rng.chance(0.5) ? &ROOF_CLAY : &ROOF_RED;
    switch (h.kind) {
        case Kind::shop: l.awning = awnings[rng.irange(0, 3)]; break;
        case Kind::tall: l.roof = rng.chance(0.5) ? &ROOF_SLATE : &ROOF_CLAY; l.tank = true; break;
        case Kind::office: l.wall = &WALL_STONE; l.roof = &ROOF_SLATE; l.trim = &WALL_CREAM; break;
        case Kind::house: l.chimney = rng.chance(0.5); l.tank = !l.chimney && rng.chance(0.4); break;
        case Kind::warehouse: l.wall = &WALL_BRICK; l.roof = &ROOF_ZINC; l.zinc = true; l.trim = &WALL_CREAM; break;
        case Kind::market: l.wall = &WALL_TEAL; l.roof = &ROOF_ZINC; l.zinc = true; l.awning = &CLOTH_BLUE; break;
    }
    // A few fixed looks so neighbours differ and the marked houses read.
    const std::string n = h.name;
    if (n == "pbld_n1") l.wall = &WALL_CREAM, l.awning = &CLOTH_RED;
    if (n == "pbld_n2") l.wall = &WALL_TEAL, l.awning = &CLOTH_ORANGE;
    if (n == "pbld_n3") l.wall = &WALL_YELLOW, l.awning = &CLOTH_GREEN;
    if (n == "pbld_n4") l.wall = &WALL_WHITE, l.shutter = &SHUT_BLUE, l.roof = &ROOF_RED;
    if (n == "pbld_n5") l.wall = &WALL_SALMON, l.awning = &CLOTH_BLUE;
    if (n == "pbld_n7") l.wall = &WALL_MINT, l.awning = &CLOTH_ORANGE;
    if (n == "pbld_n8") l.wall = &WALL_LILAC, l.awning = &CLOTH_RED;
    if (n == "pbld_b1") l.wall = &WALL_YELLOW;
    if (n == "pbld_b2") l.wall = &WALL_BLUE;
    if (n == "pbld_b3") l.wall = &WALL_CREAM, l.roof = &ROOF_SLATE;
    if (n == "pbld_b4") l.wall = &WALL_SALMON;
    if (n == "pbld_b5") l.wall = &WALL_TEAL;
    return l;
}

// Storey lines of a wall height: the heights where floors meet.
inline std::vector<double> storeys(double wall) {
    if (wall >= 50) return {0, wall};   // the warehouse: one hall
    if (wall >= 40) return {0, 15, 29.5, wall};
    return {0, 12.5, wall};
}

constexpr double DRAWN_EAVE_TJ = 0.2;

struct HouseModel {
    House h;
    HouseLook look;
    double wall, roof, he, hr, a0, a1, b0, b1, bm, slope;
    // The roof's height over a tj, from eave to ridge.
    double roof_at(double tj) const { return hr - slope * std::fabs(tj - bm); }
};

inline HouseModel model_of(const House& h) {
    HouseModel m{h, look_of(h), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto& ht = height_of(h);
    m.wall = ht.wall;
    m.roof = ht.roof;
    m.he = ht.wall - port::EAVE_DROP;
    m.hr = ht.wall + ht.roof;
    m.a0 = h.ti0 - port::EAVE_TI;
    m.a1 = h.ti1 + port::EAVE_TI;
    // The drawn eaves reach 0.2 tiles, half of what the house shadow grows
    // them by: the camera looks down steeply, and a full 0.4 would hide the
    // upper floor of a 26 px front. The shadow's extra tenth of a tile is
    // lost under the eave's own shade.
    m.b0 = h.tj0 - DRAWN_EAVE_TJ;
    m.b1 = h.tj1 + DRAWN_EAVE_TJ;
    m.bm = (h.tj0 + h.tj1) / 2;
    m.slope = (m.hr - m.he) / (m.b1 - m.bm);
    return m;
}

// Pixel coordinates along a face: 16 px to the tile, as the screen counts them.
inline int fpx(double t) { return int(std::floor(t * 16.0 + 1e-6)); }

// A window's look at local pixel (x, y) inside a w x h opening: frame, glass and a glint.
inline uint32_t window_px(int x, int y, int w, int hh, const Ramp& frame, int tone, bool lit_side) {
    if (x == 0 || y == 0 || x == w - 1 || y == hh - 1) return frame[tone + 1];
    if (y == hh - 2) return GLASS[0];   // the sill's shadow
    if (x == w / 2 && w >= 6) return frame[tone];  // mullion
    const int g = lit_side ? 3 : 2;
    if ((x + y) % 7 == 0 && y < hh / 2) return GLASS[g + 2];
    return GLASS[y < 2 ? g - 1 : g];
}

inline uint32_t facade_px(const HouseModel& m, bool front, double u, double v, double u0, double u1) {
    const HouseLook& L = m.look;
    const Ramp& W = *L.wall;
    const int base = front ? 4 : 2;   // the front takes the light, the side is in shade
    const int x = fpx(u - u0), len = fpx(u1 - u0);
    const int y = int(std::floor(v));   // height in px from the ground
    const uint32_t seed = m.h.seed * 31u + (front ? 1 : 2);
    // the plinth and the dark line under the eave
    if (y < 2) return W[base - 2];
    if (y >= int(m.wall) - 2) return W[base - 2];
    // the lit corner
    if (front && x >= len - 1) return W[base + 1];
    const auto st = storeys(m.wall);
    // floor bands
    for (size_t i = 1; i + 1 < st.size(); ++i) {
        const int sy = int(st[i]);
        if (y == sy) return L.trim ? (*L.trim)[base] : W[base + 1];
        if (y == sy - 1) return W[base - 2];
    }
    const int storey = int(std::upper_bound(st.begin(), st.end(), v) - st.begin()) - 1;
    const double s0 = st[size_t(std::max(0, storey))], s1 = st[size_t(std::min<size_t>(st.size() - 1, size_t(storey) + 1))];
    uint32_t wall_c = W[base];
    // a little weathering
    if (rnd(x, y, seed) < 0.06) wall_c = W[base - 1];
    if (m.h.kind == Kind::warehouse) {
        // bricks: courses of 3 px, joints staggered
        const int row = y / 3;
        const int jx = (x + (row % 2) * 4) % 8;
        if (y % 3 == 2 || jx == 0) wall_c = W[base - 1];
        if (rnd(x / 4, y / 3, seed) < 0.15 && wall_c == W[base]) wall_c = W[base + 1];
    }

    // ---- openings per bay ----
    const double bayw = m.h.kind == Kind::warehouse ? 1.5 : 1.15;
    const int nb = std::max(1, int(std::round((u1 - u0) / bayw)));
    const double bw = (u1 - u0) / nb;
    const int bay = std::clamp(int((u - u0) / bw), 0, nb - 1);
    const int bx0 = fpx(bw * bay), bx1 = fpx(bw * (bay + 1));
    const int cx = (bx0 + bx1) / 2;
    const int local = x - cx;

    if (m.h.kind == Kind::warehouse && front) {
        // two tall sliding doors and a row of high windows; the sign sits between
        if (storey == 0) {
            const bool door_bay = (bay == 1 || bay == nb - 2);
            if (door_bay && y < 27 && std::abs(local) <= 9) {
                if (std::abs(local) == 9 || y == 26) return WOOD[1];
                const int plank = (local + 9) / 3;
                if ((local + 9) % 3 == 0) return WOOD[2];
                if (y > 12 && y < 15) return WOOD[3];   // the rail
                return (plank % 2) ? WOOD[4] : WOOD[3];
            }
            if (y >= 38 && y < 46 && std::abs(local) <= 4) return window_px(local + 4, 45 - y, 9, 8, *L.trim, 2, true);
            if (m.h.sign && m.h.sign[0]) {
                const SignText t = sign_text(m.h.sign);
                const int sw = t.w() + 8, sx0 = (len - sw) / 2;
                const double rows_down = 36.5 - v;
                if (x >= sx0 && x < sx0 + sw && rows_down >= 0 && rows_down < 8) {
                    const int lx = x - sx0;
                    if (lx == 0 || lx == sw - 1 || rows_down < 1 || rows_down >= 7) return WOOD_DARK[2];
                    if (t.ink_upright(lx - 4, rows_down - 1.5)) return hex(0xa82a22);
                    return hex(0xefe6d2);
                }
            }
            return wall_c;
        }
    }
    if (m.h.kind == Kind::warehouse) {
        if (y >= 38 && y < 46 && std::abs(local) <= 4) return window_px(local + 4, 45 - y, 9, 8, *L.trim, 1, false);
        return wall_c;
    }

    if (storey == 0) {
        const bool shopfront = front && (m.h.kind == Kind::shop || m.h.kind == Kind::market);
        const int door_bay = front ? (nb > 2 ? 1 : 0) : -1;
        if (front && bay == door_bay) {
            // the door: 8 px wide, 12 high, with a step of light
            if (std::abs(local) <= 4 && y < 13) {
                if (std::abs(local) == 4 || y == 12) return W[base - 2];
                if (shopfront) return y > 9 ? GLASS[3] : (local % 3 == 0 ? WOOD_DARK[2] : WOOD_DARK[3]);
                if (local == 0) return (*L.shutter)[1];
                if (y == 6 && local == 2) return hex(0xf7c552);   // the handle
                return (*L.shutter)[y > 8 ? 3 : 2];
            }
        }
        if (shopfront) {
            // wide shop windows with a low sill
            if (y >= 3 && y < 12 && local > -(cx - bx0) + 1 && local < (bx1 - cx) - 1) {
                const int w = bx1 - bx0 - 3, wx = x - bx0 - 1;
                if (y == 3) return W[base - 2];
                // goods on shelves behind the glass
                if (y < 7 && rnd(wx / 2, y, seed + 5) < 0.45) {
                    static const uint32_t goods[] = {hex(0xd9502a), hex(0xf7c552), hex(0x9ad6c8), hex(0xefe6d2), hex(0x58b548)};
                    return goods[hash3(wx / 2, y / 2, seed) % 5];
                }
                return window_px(wx, 11 - y, w, 9, W, base - 2, front);
            }
            return wall_c;
        }
        // homes and offices: a window per bay
        if (y >= 4 && y < 11 && std::abs(local) <= 3) return window_px(local + 3, 10 - y, 7, 7, W, base - 2, front);
        if (front && y >= 4 && y < 11 && (std::abs(local) == 4 || std::abs(local) == 5)) return (*L.shutter)[y % 2 ? 3 : 2];
        return wall_c;
    }
    // upper storeys
    // what the eave leaves in view of the top floor
    const double vis_top = m.he - DRAWN_EAVE_TJ * 16.0;
    const int wy1 = int(std::min(s0 + 9.5, std::min(s1, vis_top) - 0.5)), wy0 = std::max(int(s0 + 1.5), wy1 - 7);
    const bool office = m.h.kind == Kind::office;
    const int half = office ? 3 : 3;
    // the name boards: across the middle of a shop's upper floor, over the
    // ground floor of the hotel and the bank
    const bool shop_sign = m.h.kind == Kind::shop || m.h.kind == Kind::market;
    if (front && m.h.sign && m.h.sign[0] && storey == 1) {
        const SignText t = sign_text(m.h.sign);
        const int sw = t.w() + 6, sx0 = (len - sw) / 2;
        const double top = s0 + (shop_sign ? 8.0 : 8.5);   // height of the board's top edge
        const double rows_down = top - v;                   // 0 at the top edge
        if (x >= sx0 && x < sx0 + sw && rows_down >= 0 && rows_down < 7) {
            const int lx = x - sx0;
            if (lx == 0 || lx == sw - 1 || rows_down < 1 || rows_down >= 6) return shop_sign ? WOOD_DARK[1] : INK;
            if (t.ink_upright(lx - 3, rows_down - 1)) return shop_sign ? hex(0xf6efe0) : hex(0xf7c552);
            return shop_sign ? (*L.awning)[1] : (office ? hex(0x2e3652) : hex(0xa82a22));
        }
        if (x >= sx0 - 1 && x <= sx0 + sw && rows_down >= -1 && rows_down < 8) return W[base - 2];
    }
    if (y >= wy0 && y < wy1 && std::abs(local) <= half) {
        const int wx = local + half, wyy = wy1 - 1 - y;
        return window_px(wx, wyy, 2 * half + 1, wy1 - wy0, L.trim ? *L.trim : W, base - 2, front);
    }
    if (front && !office && y >= wy0 && y < wy1 && (std::abs(local) == half + 1 || std::abs(local) == half + 2))
        return (*L.shutter)[(y % 2) ? 3 : 2];
    if (y == wy0 - 1 && std::abs(local) <= half + 1) return L.trim ? (*L.trim)[base] : W[base + 1];   // sill
    if (office && std::abs(local - (cx - bx0)) <= 0 && false) return W[base + 1];
    if (office && (x - bx0 <= 1 || bx1 - x <= 1)) return W[base + 1];   // pilasters
    return wall_c;
}

inline uint32_t roof_px(const HouseModel& m, bool front_slope, const P3& p) {
    const Ramp& R = *m.look.roof;
    const double dist = front_slope ? (m.b1 - p.tj) : (p.tj - m.b0);   // from the eave, in tiles
    const double run = m.b1 - m.bm;
    const double along = p.ti - m.a0;
    const int base = front_slope ? 4 : 3;
    const int sx = fpx(along);
    const double slope_px = dist * std::hypot(TILE_PX, m.slope) / 1.0;   // along the slope, in px
    const int sy = int(std::floor(slope_px));
    // the ridge cap
    if (dist > run - 0.09) return R[base + 1];
    if (dist > run - 0.17) return R[base - 2];
    // the eave's edge
    if (dist < 0.07) return R[base - 3];
    if (m.look.zinc) {
        // ribs down the slope every 6 px, a little rust
        const int rib = sx % 6;
        if (rib == 0) return R[base - 2];
        if (rib == 1) return R[base + 1];
        if (rnd(sx / 6, sy / 5, m.h.seed) < 0.04 && rnd(sx, sy, m.h.seed + 1) < 0.35) return hex(0xa85a32);   // rust in a few patches
        return R[base];
    }
    // clay courses of 4 px down the slope, tiles 4 px across, staggered
    const int course = sy / 4, off = (course % 2) * 2;
    const int tx = (sx + off) % 4, ty = sy % 4;
    if (ty == 0) return R[base - 2];
    if (tx == 0) return R[base - 1];
    if (ty == 3 && tx == 2) return R[base + 1];
    if (rnd(sx / 4, course, m.h.seed) < 0.08) return R[base - 1];
    return R[base];
}

inline std::vector<Part> house_parts(const HouseModel& m) {
    std::vector<Part> parts;
    const House& h = m.h;
    const HouseLook& L = m.look;
    const HouseModel* mp = &m;
    // walls: the front (+tj) and the side (+ti) with its gable
    parts.push_back(plane(1, {{h.ti0, h.tj1, 0}, {h.ti1, h.tj1, 0}, {h.ti1, h.tj1, m.wall}, {h.ti0, h.tj1, m.wall}},
                          [mp](const Hit& hit) {
                              return facade_px(*mp, true, hit.p.ti, hit.p.h, mp->h.ti0, mp->h.ti1);
                          }));
    parts.push_back(plane(2, {{h.ti1, h.tj0, 0}, {h.ti1, h.tj1, 0}, {h.ti1, h.tj1, m.roof_at(h.tj1)}, {h.ti1, m.bm, m.hr - 1}, {h.ti1, h.tj0, m.roof_at(h.tj0)}},
                          [mp](const Hit& hit) {
                              if (hit.p.h > mp->wall) {
                                  // the gable: boards, and a vent
                                  const Ramp& W = *mp->look.wall;
                                  const int y = int(hit.p.h), x = fpx(hit.p.tj - mp->h.tj0);
                                  const int c = fpx(mp->bm - mp->h.tj0);
                                  if (std::abs(x - c) <= 1 && y > mp->wall + 4 && y < mp->wall + 8) return GLASS[0];
                                  if (mp->h.kind == Kind::house || mp->h.kind == Kind::shop) return WOOD[(x % 4 == 0) ? 1 : 2];
                                  return W[y % 5 == 0 ? 0 : 1];
                              }
                              return facade_px(*mp, false, hit.p.tj, hit.p.h, mp->h.tj0, mp->h.tj1);
                          }));
    // the roof: front slope, back slope, fascia and barge boards
    parts.push_back(plane(3, {{m.a0, m.b1, m.he}, {m.a1, m.b1, m.he}, {m.a1, m.bm, m.hr}, {m.a0, m.bm, m.hr}},
                          [mp](const Hit& hit) { return roof_px(*mp, true, hit.p); }));
    parts.push_back(plane(3, {{m.a0, m.bm, m.hr}, {m.a1, m.bm, m.hr}, {m.a1, m.b0, m.he}, {m.a0, m.b0, m.he}},
                          [mp](const Hit& hit) { return roof_px(*mp, false, hit.p); }));
    const Ramp* trim = L.trim ? L.trim : L.wall;
    parts.push_back(plane(4, {{m.a0, m.b1, m.he - 2}, {m.a1, m.b1, m.he - 2}, {m.a1, m.b1, m.he}, {m.a0, m.b1, m.he}},
                          [trim](const Hit&) { return (*trim)[2]; }));
    parts.push_back(plane(4, {{m.a1, m.b1, m.he - 2}, {m.a1, m.b1, m.he}, {m.a1, m.bm, m.hr}, {m.a1, m.bm, m.hr - 2}},
                          [trim](const Hit&) { return (*trim)[1]; }));
    parts.push_back(plane(4, {{m.a1, m.bm, m.hr - 2}, {m.a1, m.bm, m.hr}, {m.a1, m.b0, m.he}, {m.a1, m.b0, m.he - 2}},
                          [trim](const Hit&) { return (*trim)[1]; }));
    // an awning over the shop fronts
    if (L.awning) {
        const double t0 = h.ti0 + 0.15, t1 = h.ti1 - 0.15, out = h.tj1 + 0.16;
        const Ramp* A = L.awning;
        parts.push_back(plane(5, {{t0, h.tj1, 11.5}, {t1, h.tj1, 11.5}, {t1, out, 9.5}, {t0, out, 9.5}},
                              [A, t0](const Hit& hit) {
                                  const int s = fpx(hit.p.ti - t0) / 4;
                                  return (s % 2) ? (*A)[4] : hex(0xefe6d2);
                              }));
        parts.push_back(plane(5, {{t0, out, 8}, {t1, out, 8}, {t1, out, 9.5}, {t0, out, 9.5}},
                              [A, t0](const Hit& hit) {
                                  const int s = fpx(hit.p.ti - t0) / 4;
                                  const int y = int(hit.p.h);
                                  if (y < 8.5 && fpx(hit.p.ti - t0) % 4 == 2) return CLEAR;   // a scalloped edge
                                  return (s % 2) ? (*A)[3] : hex(0xcfc6b8);
                              }));
        parts.push_back(plane(5, {{t1, h.tj1, 11.5}, {t1, out, 9.5}, {t1, out, 8}, {t1, h.tj1, 10}},
                              [A](const Hit&) { return (*A)[1]; }));
    }
    // on the roof: a water tank or a chimney, near the gable on the ridge's back
    if (L.tank) {
        const double ci = h.ti1 - 1.0, cj = m.bm - 0.55;
        const double base = m.roof_at(cj) - 1;
        parts.push_back(cyl(6, {ci, cj, 0.42, base, base + 9, true}, [](const Hit& hit) {
            if (hit.face == TOP) return hex(0x8e94a0);
            const double l = light(hit.n);
            return tone(ROOF_ZINC, 0.15 + l * 0.8);
        }));
        parts.push_back(box(6, {ci - 0.3, ci + 0.3, cj - 0.3, cj + 0.3, base - 4, base}, [](const Hit& hit) {
            return IRON[hit.face == SIDE_I ? 1 : 3];
        }));
    }
    if (L.chimney) {
        const double ci = h.ti0 + 0.9, cj = m.bm - 0.35;
        const double base = m.roof_at(cj + 0.3) - 2;
        parts.push_back(box(7, {ci, ci + 0.4, cj, cj + 0.3, base, m.hr + 5}, [](const Hit& hit) {
            if (hit.face == TOP) return hit.p.h > 0 ? WALL_BRICK[1] : WALL_BRICK[1];
            const int y = int(hit.p.h);
            if (y % 3 == 0) return WALL_BRICK[hit.face == SIDE_I ? 1 : 2];
            return WALL_BRICK[hit.face == SIDE_I ? 2 : 4];
        }));
    }
    return parts;
}

inline bake::Img paint_house(const House& h, const Rect& r) {
    const HouseModel m = model_of(h);
    Traced t = trace(r.w, r.h, iso_at(r.x, r.y), house_parts(m));
    part_edges(t, 0.35);
    outline(t.img);
    return std::move(t.img);
}

}  // namespace bake::city
