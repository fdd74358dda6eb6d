// The city's cars: one sheet of six 56x40 frames, (colour x 2 + direction)
// x 56 for colours 0-2, direction 0 driving east (+ti, down-right) and 1
// driving west. The car point (its footprint's middle on the ground) is at
// frame pixel (28, 28); the footprint is the 1.7 by 0.85 tile box the
// scene's strips and shadow assume, the body 9 px high under a cabin up to 16.
// East-bound cars show their headlamps, where the scene puts their light
// (16, 2 from the point); west-bound ones their tail lamps.
#include "tools/bake/art.hpp"
#include "tools/bake/art/city_layout.hpp"
#include "tools/bake/art/city_look.hpp"

namespace {

using namespace bake::city;

constexpr int CW = 56, CH = 40, AX = 28, AY = 28;
constexpr double HL = port::CAR_HALF_TI, HW = port::CAR_HALF_TJ;

struct Paint {
    Ramp body;
};

std::vector<Part> car_parts(const Ramp& paint, bool east) {
    std::vector<Part> parts;
    const Ramp* P = &paint;
    // the cabin sits toward the car's back; the back is -ti driving east
    const double f = east ? 1 : -1;   // +1: the front is at +ti
    (void)f;
    const double c0 = -0.42 * f, c1 = 0.3 * f;
    const double ca = std::min(c0, c1), cb = std::max(c0, c1);
    // lower body with its sills, lamps and bumper
    parts.push_back(box(1, {-HL, HL, -HW, HW, 2, 8}, [P, east](const Hit& h) {
        const int y = int(std::floor(h.p.h));
        if (h.face == TOP) {
            // the bonnet and the boot lid: a crease down the middle
            if (std::fabs(h.p.tj) < 0.04) return (*P)[3];
            return (*P)[4];
        }
        if (h.face == SIDE_I) {
            // the end toward the camera's right: lamps, grille or boot, plate, bumper
            if (y <= 2) return METAL[1];
            if (y == 3) return METAL[3];   // the bumper
            const double u = h.p.tj;
            if (y >= 5 && y <= 6 && std::fabs(u) > 0.22) return east ? hex(0xf6efe0) : hex(0xd9502a);
            if (y == 4 && std::fabs(u) < 0.12) return hex(0xefe6d2);   // the plate
            if (east && y >= 5 && y <= 6 && std::fabs(u) < 0.18) return (int(std::floor(u * 16)) % 2) ? METAL[1] : METAL[2];
            return (*P)[1];
        }
        // the near side: a door line and a lit waist line
        if (y == 7) return (*P)[4];
        if (y <= 2) return METAL[1];
        if (std::fabs(h.p.ti - 0.05) < 0.035) return (*P)[1];
        if (y == 3) return (*P)[2];
        return (*P)[3];
    }));
    // the cabin: windows all round, the roof on top
    auto window = [P](const Hit& h, bool glass_lit) {
        const int y = int(std::floor(h.p.h));
        if (y >= 14) return (*P)[h.face == SIDE_I ? 2 : 3];
        if (y <= 8) return (*P)[h.face == SIDE_I ? 1 : 3];
        return GLASS[glass_lit ? 4 : 2];
    };
    // the cabin's end toward the camera's right is a sloped pane: the windscreen
    // driving east, the back window driving west
    const double slope = east ? 0.24 : 0.18;
    parts.push_back(box(2, {ca, cb - slope, -0.36, 0.36, 8, 15.2}, [P, window](const Hit& h) {
        if (h.face == TOP) return (*P)[4];
        if (h.face == SIDE_J) {
            // two side windows with a pillar between
            if (std::fabs(h.p.ti - (0.0)) < 0.04 && h.p.h > 8.5 && h.p.h < 14) return (*P)[2];
            return window(h, true);
        }
        return window(h, false);
    }));
    // a sloped windscreen and back window over the body ends
    parts.push_back(plane(3, {{cb, -0.36, 8}, {cb, 0.36, 8}, {cb - slope, 0.36, 15.2}, {cb - slope, -0.36, 15.2}},
                          [P](const Hit& h) {
                              const int y = int(std::floor(h.p.h));
                              if (y >= 14) return (*P)[2];
                              if (y <= 8) return (*P)[2];
                              return (std::fabs(h.p.tj) > 0.3) ? (*P)[2] : ((y + int(std::floor(h.p.tj * 16))) % 5 == 0 ? GLASS[5] : GLASS[3]);
                          }));
    // wheels: sheared ellipses on the near side, dark tyres round a grey hub
    for (double wi : {-0.52, 0.52})
        parts.push_back({4,
                         [wi](const Sight& s, Hit& hit) {
                             const double sj = 2 * (HW + 0.01) + s.X;
                             const P3 p = s.at(sj);
                             const double du = (p.ti - wi) / 0.24, dv = (p.h - 2.6) / 2.7;
                             if (du * du + dv * dv > 1) return false;
                             if (sj <= hit.s) return false;
                             hit.s = sj, hit.p = p, hit.face = SIDE_J, hit.u = du, hit.v = dv;
                             return true;
                         },
                         [](const Hit& h) {
                             const double r = std::hypot(h.u, h.v);
                             if (r < 0.4) return METAL[4];
                             if (r < 0.55) return METAL[2];
                             return IRON[2];
                         }});
    return parts;
}

}  // namespace

BAKE_ART(city_car) {
    static const Ramp paints[3] = {
        {0x3a1a22, 0x6e2426, 0xa82a22, 0xc8452e, 0xd9663e, 0xf08a6a},   // red
        {0x18283e, 0x24446a, 0x357890, 0x4fa6b0, 0x7cc4c4, 0xb4e0d8},   // teal
        {0x4a3a2a, 0x8a6a3a, 0xc8a45a, 0xe2c474, 0xf7c552, 0xfbe08a},   // yellow
    };
    bake::Img sheet(CW * 6, CH);
    for (int col = 0; col < 3; ++col)
        for (int dir = 0; dir < 2; ++dir) {
            Traced t = trace(CW, CH, {double(AX), double(AY)}, car_parts(paints[col], dir == 0));
            part_edges(t, 0.3);
            outline(t.img);
            sheet.paste(t.img, (col * 2 + dir) * CW, 0);
        }
    sink.add("car", std::move(sheet));
}
