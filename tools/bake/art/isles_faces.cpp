// Portraits of the isles' speakers, 32x32 on a clear ground (the dialog draws
// them over face_bg): PAK DARMA, NEK IJAH ("ulin"), PAK BAHAR, MBAK LARAS,
// BANG JALI ("rawa") and KAKEK GUNTUR. Each wears the one colour mark of
// their sprite: DARMA's green shirt, IJAH's purple, BAHAR's sea-green shirt
// and straw hat, LARAS's orange scarf, JALI's rose headband, GUNTUR's gold
// scarf. They look right, toward the dialog's text, lit from the upper left.
#include "tools/bake/art.hpp"
#include "tools/bake/art/isles_look.hpp"

namespace bake::isles {
namespace {

using draw::P;

struct Face {
    const char* name;
    const Ramp* skin;
    const Ramp* hair;
    const Ramp* cloth;
    const Ramp* mark;
    bool old = false;
    bool woman = false;
};

constexpr float HX = 15.5f, HY = 13.5f;   // the head's centre

bool in_head(float x, float y) {
    const float u = (x - HX) / 7.6f, v = (y - HY) / 8.6f;
    if (u * u + v * v <= 1) return true;
    // The jaw narrows to the chin, a little right of centre (she or he looks right).
    return y > HY && y < HY + 9.5f && x > HX - 6.5f + (y - HY) * 0.25f && x < HX + 7.8f - (y - HY) * 0.45f;
}

void paint_head(Img& im, const Face& f) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            if (!in_head(fx, fy)) continue;
            const float u = (fx - HX) / 8.0f, v = (fy - HY) / 9.0f;
            float l = draw::lit({u, v, std::sqrt(std::max(0.1f, 1 - u * u - v * v))}, 0.3f);
            // The face turns right, so its right side falls into shade sooner.
            if (u > 0.55f) l -= 0.12f;
            im.set(x, y, (*f.skin)[std::clamp(1 + draw::band(l, 4), 1, 4)]);
        }
    // Neck and shoulders.
    for (int y = 21; y < 27; ++y)
        for (int x = 12; x < 19; ++x) im.set(x, y, (*f.skin)[x < 14 ? 2 : 1]);
    draw::each_in_poly({{2, 32}, {6, 25}, {12, 23.5f}, {20, 23.5f}, {26, 25}, {30, 32}}, [&](int x, int y) {
        const float u = (float(x) - 16) / 14.0f;
        const float l = draw::lit({u, -0.4f + 0.1f * float(y - 24), 0.8f}, 0.3f);
        im.set(x, y, (*f.cloth)[std::clamp(draw::band(l, f.cloth->n() - 1), 0, f.cloth->n() - 2)]);
    });
    // The collar's opening at the throat.
    draw::each_in_poly({{13, 23.5f}, {19, 23.5f}, {16, 27.5f}}, [&](int x, int y) { im.set(x, y, (*f.skin)[1]); });
    // Ear on the far-left side of the head.
    draw::ellipse(im, 8.6f, 14.5f, 1.6f, 2.4f, (*f.skin)[2]);
    im.set(8, 14, (*f.skin)[1]);
}

void paint_eyes(Img& im, const Face& f) {
    const uint32_t white = draw::hex(0xefe6d2), dark = draw::INK;
    for (int ex : {14, 20}) {
        const int ey = 13;
        if (f.old) {   // a narrower, kinder eye with a crease
            im.set(ex, ey, dark); im.set(ex + 1, ey, dark);
            im.set(ex - 1, ey + 1, (*f.skin)[1]);
            im.set(ex + 2, ey + 1, (*f.skin)[1]);
        } else {
            im.set(ex, ey, white); im.set(ex + 1, ey, dark);
            im.set(ex, ey + 1, white); im.set(ex + 1, ey + 1, dark);
            im.set(ex, ey - 1, dark); im.set(ex + 1, ey - 1, dark);
            if (f.woman) { im.set(ex + 2, ey - 1, dark); im.set(ex - 1, ey - 1, dark); }
        }
        // Brows.
        const uint32_t brow = f.old ? (*f.hair)[1] : (*f.hair)[0];
        for (int k = -1; k <= 2; ++k) im.set(ex + k, ey - 3, brow);
    }
    // Nose: a shade down its side and the tip catching light.
    for (int y = 13; y <= 16; ++y) im.set(18, y, (*f.skin)[1]);
    im.set(19, 17, (*f.skin)[1]);
    im.set(18, 17, (*f.skin)[4]);
    // Mouth.
    for (int x = 16; x <= 19; ++x) im.set(x, 19, (*f.skin)[0]);
    im.set(20, 18, (*f.skin)[0]);
    if (f.woman) { im.set(17, 20, (*f.skin)[4]); im.set(18, 20, (*f.skin)[4]); }
    if (f.old) {   // lines of age
        for (int x = 13; x <= 19; ++x) if (x % 3) im.set(x, 8, (*f.skin)[1]);
        im.set(15, 18, (*f.skin)[1]); im.set(21, 18, (*f.skin)[1]);
    }
}

// Hair as a cap over the head, the back and the top, lit on its crown.
void hair_cap(Img& im, const Face& f, float fringe_y, float back_x) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float u = (fx - HX) / 8.3f, v = (fy - (HY - 0.6f)) / 9.2f;
            if (u * u + v * v > 1) continue;
            const bool top = fy < fringe_y - 1.5f * u;
            const bool back = fx < back_x && fy < HY + 4;
            if (!top && !back) continue;
            const float l = draw::lit({u, v, std::sqrt(std::max(0.1f, 1 - u * u - v * v))}, 0.3f);
            im.set(x, y, (*f.hair)[std::clamp(draw::band(l, f.hair->n()), 0, f.hair->n() - 1)]);
        }
}

Img portrait(const Face& f) {
    Img im(32, 32);
    const std::string n = f.name;
    const Ramp& M = *f.mark;
    if (n == "face_ulin") {   // a bun at the back of her head
        draw::ellipse(im, 7.5f, 9.5f, 3.6f, 3.4f, (*f.hair)[1]);
        draw::ellipse(im, 6.8f, 8.8f, 2.2f, 2.0f, (*f.hair)[2]);
    }
    if (n == "face_laras") {   // the scarf behind her head and over her shoulders
        draw::each_in_poly({{3, 32}, {4, 18}, {7, 6}, {15, 3}, {23, 5}, {26, 12}, {25, 22}, {27, 32}}, [&](int x, int y) {
            const float u = (float(x) - 15) / 12.0f, v = (float(y) - 16) / 16.0f;
            const float l = draw::lit({u, v, 0.7f}, 0.3f);
            im.set(x, y, M[std::clamp(draw::band(l, 4), 0, 3)]);
        });
    }
    paint_head(im, f);
    if (n == "face_laras") {
        // The scarf frames her face and closes under the chin.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
                const float u = (fx - 16.8f) / 6.6f, v = (fy - 15.2f) / 8.6f;
                const bool face = (u * u + v * v < 1 && fy > 7.5f) || (fy > 15 && in_head(fx, fy) && fx > 11);
                if (face || !in_head(fx, fy)) {
                    if (!face && fy > 20 && fy < 26 && fx > 9 && fx < 24 && !im.opaque(x, y)) im.set(x, y, M[2]);
                    continue;
                }
                const float l = draw::lit({(fx - 15) / 9, (fy - 12) / 10, 0.6f}, 0.3f);
                im.set(x, y, M[std::clamp(1 + draw::band(l, 4), 1, 4)]);
            }
        // Its ends crossed over the blouse below the chin.
        draw::each_in_poly({{8, 23}, {13, 23.5f}, {11, 30}, {6, 30}}, [&](int x, int y) { im.set(x, y, M[(x + y) % 4 ? 2 : 1]); });
    } else if (n == "face_bahar") {
        hair_cap(im, f, 7, 10);
        // A wide conical straw hat, tipped back.
        draw::each_in_poly({{1, 10}, {15, 1.2f}, {30, 9}, {29, 11}, {16, 8}, {2.5f, 12}}, [&](int x, int y) {
            const float l = float(x) < 15 - float(y) * 0.3f ? 1.0f : 0.5f;
            int t = l > 0.8f ? 4 : 3;
            if ((x + y * 2) % 5 == 0) t -= 1;   // woven rings
            if (y >= 9 && float(y) > 8.5f + (float(x) > 15 ? (31 - float(x)) * 0.05f : 0)) t = 1;
            im.set(x, y, THATCH[std::clamp(t, 1, 5)]);
        });
        // Stubble.
        for (int y = 17; y < 22; ++y)
            for (int x = 13; x < 22; ++x)
                if (in_head(float(x) + 0.5f, float(y) + 0.5f) && (x + y) % 2 == 0 && y != 19) im.set(x, y, (*f.skin)[1]);
    } else if (n == "face_rawa") {
        hair_cap(im, f, 9, 11);
        // Tufts sticking up over the band.
        for (auto [x, y] : {std::pair{10, 3}, {13, 2}, {16, 2}, {19, 3}, {21, 5}}) {
            im.set(x, y, (*f.hair)[1]); im.set(x + 1, y - 1, (*f.hair)[2]);
        }
        // The rose headband and its knot at the back with the tails.
        for (int x = 7; x <= 24; ++x) {
            const int y = 7 + (x < 12 ? 1 : 0);
            if (in_head(float(x) + 0.5f, float(y) + 0.5f) || im.opaque(x, y)) {
                im.set(x, y, M[x < 12 ? 3 : 2]);
                im.set(x, y + 1, M[x < 12 ? 2 : 1]);
            }
        }
        draw::ellipse(im, 7, 9, 1.6f, 1.6f, M[3]);
        draw::line(im, 6, 10, 4, 15, M[2]);
        draw::line(im, 7, 10, 6, 16, M[1]);
        im.set(22, 16, SOIL[2]); im.set(23, 17, SOIL[2]);   // a smear of peat on his cheek
    } else if (n == "face_guntur") {
        // A bald crown with white hair round the back and sides.
        hair_cap(im, f, -20, 11);
        for (int y = 6; y < 16; ++y)
            for (int x = 7; x < 12; ++x)
                if (in_head(float(x) + 0.5f, float(y) + 0.5f)) im.set(x, y, (*f.hair)[(x + y) % 3 ? 2 : 1]);
        im.set(13, 4, (*f.skin)[4]); im.set(14, 4, (*f.skin)[4]); im.set(12, 5, (*f.skin)[4]);   // shine on the pate
        // A long white beard from the cheeks down over the chest.
        draw::each_in_poly({{11, 16}, {22, 16}, {23, 20}, {20, 28}, {16, 30}, {12, 26}}, [&](int x, int y) {
            const float l = draw::lit({(float(x) - 15) / 8, (float(y) - 20) / 10, 0.7f}, 0.3f);
            im.set(x, y, (*f.hair)[std::clamp(1 + draw::band(l, 3), 1, 3)]);
        });
        for (int x = 16; x <= 19; ++x) im.set(x, 19, (*f.hair)[0]);   // the mouth in the beard
        // The gold scarf round his neck.
        draw::each_in_poly({{5, 27}, {12, 24}, {20, 24}, {27, 27}, {26, 30}, {6, 30}}, [&](int x, int y) {
            if (im.at(x, y) == (*f.hair)[1] || im.at(x, y) == (*f.hair)[2] || im.at(x, y) == (*f.hair)[3]) return;
            im.set(x, y, M[(x + y) % 5 == 0 ? 2 : (y < 27 ? 4 : 3)]);
        });
    } else if (n == "face_darma") {
        hair_cap(im, f, 7.5f, 11);
        // A grey moustache.
        for (int x = 15; x <= 20; ++x) im.set(x, 18, (*f.hair)[x < 18 ? 2 : 1]);
        im.set(15, 19, (*f.hair)[1]);
    } else if (n == "face_ulin") {
        hair_cap(im, f, 7.5f, 11);
        // Her purple kebaya's collar edge and a gold earring.
        for (int x = 8; x <= 24; ++x) im.set(x, 24 + (x < 12 || x > 20 ? 1 : 0), M[3]);
        im.set(8, 17, draw::hex(0xf7c552));
    }
    paint_eyes(im, f);
    if (n == "face_guntur") {   // bushy white brows over his squint
        for (int x = 13; x <= 16; ++x) im.set(x, 10, (*f.hair)[3]);
        for (int x = 19; x <= 22; ++x) im.set(x, 10, (*f.hair)[3]);
    }
    draw::outline(im, draw::INK);
    return im;
}

}  // namespace
}  // namespace bake::isles

BAKE_ART(isles_faces) {
    using namespace bake::isles;
    const Face faces[] = {
        {"face_darma", &SKIN_OLD, &HAIR_GREY, &DARMA_GREEN, &DARMA_GREEN, true},
        {"face_ulin", &SKIN_OLD, &HAIR_WHITE, &IJAH_PURPLE, &IJAH_PURPLE, true, true},
        {"face_bahar", &SKIN_DARK, &HAIR_BLACK, &SEA_BLUE, &SEA_BLUE},
        {"face_laras", &SKIN, &HAIR_BLACK, &CLOTH_CREAM, &SCARF_ORANGE, false, true},
        {"face_rawa", &SKIN, &HAIR_BLACK, &CLOTH_OLIVE, &BANDANA_ROSE},
        {"face_guntur", &SKIN_OLD, &HAIR_WHITE, &CLOTH_GREY, &SASH_GOLD, true},
    };
    for (const Face& f : faces) sink.add(f.name, portrait(f));
}
