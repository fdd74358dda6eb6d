// The city's people, each a sheet of 12 frames of 16x20 with the feet at
// (8, 18), facing right: 0-1 stand (1 a breath), 2-5 walk, 6-11 the same
// seen from behind.
//   npc_1  BU WULAN, the depot's clerk: an orange headscarf over a cream blouse
//   npc_5  MANG UJANG, the tool seller: the blue cap of the blue stall, a black
//          moustache and a sand work shirt
//   npc_2  a dock hand, walker and idler: a rust shirt, denim, a towel on his shoulder
//   npc_4  a market woman, walker and idler: a hair bun, a mustard blouse, a batik sarong
// Bodies are letter grids of roles (skin, hair, top, bottom, shoes, a mark);
// each person maps the roles to their colours and puts their own head on.
// The walk is four frames with a pixel of bob; every frame gets an ink outline.
#include <map>
#include <string>
#include <vector>

#include "tools/bake/art.hpp"
#include "tools/bake/art/city_look.hpp"

namespace {

using namespace bake::city;
using Rows = std::vector<std::string>;
constexpr int FW = 16, FH = 20;

// ---- bodies: rows 8-18, legs and feet by pose ---------------------------------------
// Roles: c C n top (lit, mid, shade); s S skin; p P bottom; f shoe; t towel or belt.
// The front view faces right and a little toward the camera; the back view away.

const Rows BODY_F_STAND = {
    ".....ccccCn.....",
    "....cccccCnn....",
    "....cccccCnn....",
    "....ccccCCnn....",
    "....sbbbbbbS....",
    ".....ppppPP.....",
    ".....ppp.PP.....",
    ".....pp..PP.....",
    ".....pp..PP.....",
    ".....ff..ff.....",
};
// Walk: contact with the near leg ahead, passing, contact with the far leg ahead, passing.
const Rows BODY_F_WALK[4] = {
    {
        ".....ccccCn.....",
        "...ccccccCnn....",
        "...cscccccCnn...",
        "....ccccCCn.S...",
        ".....bbbbbb.....",
        ".....ppppPP.....",
        ".....ppp.PPP....",
        "....pp....PP....",
        "....pp.....PP...",
        "....ff.....ff...",
    },
    {
        ".....ccccCn.....",
        "....cccccCnn....",
        "....cccccCnn....",
        "....ccccCCnn....",
        "....sbbbbbbS....",
        ".....ppppPP.....",
        "......pppP......",
        "......ppP.......",
        "......ppP.......",
        "......fff.......",
    },
    {
        ".....ccccCn.....",
        "....ccccCCnnn...",
        "...ScccccCnns...",
        "...S.cccCCnn....",
        ".....bbbbbb.....",
        ".....PPPppp.....",
        "....PPP..ppp....",
        "....PP....pp....",
        "...PP.....pp....",
        "...ff.....ff....",
    },
    {
        ".....ccccCn.....",
        "....cccccCnn....",
        "....cccccCnn....",
        "....ccccCCnn....",
        "....sbbbbbbS....",
        ".....ppppPP.....",
        "......PPpp......",
        ".......Ppp......",
        ".......Ppp......",
        ".......fff......",
    },
};
const Rows BODY_B_STAND = {
    ".....CcccCn.....",
    "....CCcccCnn....",
    "....CCcccCnn....",
    "....CCccCCnn....",
    "....SbbbbbbS....",
    ".....PpppPP.....",
    ".....PPp.PP.....",
    ".....PP..PP.....",
    ".....PP..PP.....",
    ".....ff..ff.....",
};
const Rows BODY_B_WALK[4] = {
    {
        ".....CcccCn.....",
        "...CCCcccCnn....",
        "...CSCccccCnn...",
        "....CcccCCn.S...",
        ".....bbbbbb.....",
        ".....PpppPP.....",
        ".....PPp.PPP....",
        "....PP....PP....",
        "....PP.....PP...",
        "....ff.....ff...",
    },
    {
        ".....CcccCn.....",
        "....CCcccCnn....",
        "....CCcccCnn....",
        "....CCccCCnn....",
        "....SbbbbbbS....",
        ".....PpppPP.....",
        "......PppP......",
        "......PpP.......",
        "......PpP.......",
        "......fff.......",
    },
    {
        ".....CcccCn.....",
        "....CCccCCnnn...",
        "...SCCcccCnnS...",
        "...S.CccCCnn....",
        ".....bbbbbb.....",
        ".....PPPppP.....",
        "....PPP..PpP....",
        "....PP....Pp....",
        "...PP.....Pp....",
        "...ff.....ff....",
    },
    {
        ".....CcccCn.....",
        "....CCcccCnn....",
        "....CCcccCnn....",
        "....CCccCCnn....",
        "....SbbbbbbS....",
        ".....PpppPP.....",
        "......PPpP......",
        ".......PpP......",
        ".......PpP......",
        ".......fff......",
    },
};

// A long skirt over the legs (rows 13-17), for the two women; the feet still step.
const Rows SKIRT_F = {".....ppppPP.....", ".....pqpppPP....", "....ppppqpPP....", "....pqppppPPP..."};
const Rows SKIRT_B = {".....PpppPP.....", ".....PPpqpPP....", "....PPqpppPP....", "....PPpppqPPP..."};

// ---- heads: rows 0-8 -------------------------------------------------------------
// Roles: s S z skin (lit, mid, shade), e eye, h H hair (lit, dark), a A mark
// (lit, dark), m moustache, w white. Front heads look to the right.

struct Person {
    const char* name;
    Rows head_f, head_b;
    bool skirt;
    std::map<char, uint32_t> col;
};

Rows head(std::initializer_list<const char*> r) { return Rows(r.begin(), r.end()); }

std::vector<Person> people() {
    std::vector<Person> p;
    // Heads look to the right, a little toward the camera: hair at the back
    // (left), an ear, the eye set back from the nose, which stands out a pixel.
    // BU WULAN: the headscarf frames her face and falls over her shoulders.
    p.push_back({"npc_1",
                 head({"................", ".....aaaa.......", "....aaaaaaA.....", "...aaaaaaaaA....", "...aaaAsssssA...",
                       "...aaaAssess....", "...aaaAsssss....", "...aaaaAssz.....", "....aaaaAAA....."}),
                 head({"................", ".....aaaa.......", "....aaaaaaA.....", "...aaaaaaaaA....", "...aaaaaaaaA....",
                       "...aaaaaaaaA....", "...aaaaaaaAA....", "...aaaaaaaA.....", "....aaaaAAA....."}),
                 true,
                 {{'a', hex(0xf08a2e)}, {'A', hex(0xc0622a)}, {'c', hex(0xf6efe0)}, {'C', hex(0xd9d2c5)}, {'n', hex(0xa39c9c)},
                  {'p', hex(0x7a3b24)}, {'P', hex(0x5e2e2a)}, {'q', hex(0xe8b56b)}, {'b', hex(0xc0622a)}, {'f', hex(0x3d2a26)}}});
    // MANG UJANG: a blue cap with its peak forward, a black moustache.
    p.push_back({"npc_5",
                 head({"................", ".....aaaa.......", "....aaaaaaa.....", "....AAAAAAAAAA..", "....hhSsssss....",
                       "....hSsssesss...", "....hSsmmmms....", ".....hsssssz....", ".......ss......."}),
                 head({"................", ".....aaaa.......", "....aaaaaaa.....", "....aAAAAAAA....", "....hhhhhhhh....",
                       "....hhhhhhhH....", "....Hhhhhhhz....", ".....HhhhhzZ....", ".......ss......."}),
                 false,
                 {{'a', hex(0x4fa6b0)}, {'A', hex(0x357890)}, {'c', hex(0xd9d2c5)}, {'C', hex(0xb4a898)}, {'n', hex(0x8a7f78)},
                  {'p', hex(0x5e4233)}, {'P', hex(0x3d2a26)}, {'b', hex(0x3d2a26)}, {'f', hex(0x2e2026)}}});
    // A dock hand: short black hair, a faded red shirt, a towel over his shoulder.
    p.push_back({"npc_2",
                 head({"................", ".....hhhh.......", "....hhhhhhh.....", "....hhhhhhhh....", "....hhhhssss....",
                       "....HhSssesss...", "....HhSsssss....", ".....hssssz.....", ".......ss......."}),
                 head({"................", ".....hhhh.......", "....hhhhhhh.....", "....hhhhhhhh....", "....hhhhhhhh....",
                       "....hhhhhhhH....", "....HhhhhhhH....", ".....HhhhhzZ....", ".......ss......."}),
                 false,
                 {{'c', hex(0xd9663e)}, {'C', hex(0xa82a22)}, {'n', hex(0x6e2426)}, {'p', hex(0x566488)}, {'P', hex(0x3c4a68)},
                  {'b', hex(0x2e2026)}, {'f', hex(0x2e2026)}, {'t', hex(0xefe6d2)}, {'T', hex(0xb4aca0)}}});
    // A market woman: her hair in a bun, a mustard blouse over a batik sarong.
    p.push_back({"npc_4",
                 head({"................", "...hh.hhhh......", "..hhHhhhhhhh....", "...Hhhhhhhhh....", "....hhhhssss....",
                       "....HhSssesss...", "....HhSsssss....", ".....hssssz.....", ".......ss......."}),
                 head({"................", "...hh.hhhh......", "..hhHhhhhhhh....", "...Hhhhhhhhh....", "....hhhhhhhh....",
                       "....hhhhhhhH....", "....HhhhhhhH....", ".....HhhhhzZ....", ".......ss......."}),
                 true,
                 {{'c', hex(0xf0da92)}, {'C', hex(0xc8a45a)}, {'n', hex(0x9a7a52)}, {'p', hex(0x8e3e3e)}, {'P', hex(0x5e2e2a)},
                  {'q', hex(0xe8b56b)}, {'b', hex(0x9a7a52)}, {'f', hex(0x3d2a26)}}});
    return p;
}

uint32_t role(const Person& who, char r, bool deep_skin) {
    auto it = who.col.find(r);
    if (it != who.col.end()) return it->second;
    const Ramp& sk = deep_skin ? SKIN_DEEP : SKIN;
    switch (r) {
        case 's': return sk[3];
        case 'S': return sk[2];
        case 'z': return sk[1];
        case 'Z': return sk[0];
        case 'e': return INK;
        case 'm': return INK;
        case 'w': return hex(0xf6efe0);
        case 'h': return HAIR_BLACK[2];
        case 'H': return HAIR_BLACK[1];
        case 'K': return INK;
        default: return hex(0xff00ff);
    }
}

void put_rows(bake::Img& im, int x0, int y0, const Rows& rows, const Person& who, bool deep) {
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            const char c = rows[j][i];
            if (c == '.') continue;
            im.set(x0 + int(i), y0 + int(j), role(who, c, deep));
        }
}

bake::Img frame(const Person& who, bool back, int pose) {
    // pose: 0 stand, 1 breath, 2-5 walk
    bake::Img im(FW, FH);
    const bool deep = std::string(who.name) == "npc_2";
    const Rows& body = pose < 2 ? (back ? BODY_B_STAND : BODY_F_STAND) : (back ? BODY_B_WALK[pose - 2] : BODY_F_WALK[pose - 2]);
    // the bob: down a pixel on the contact frames and on the breath
    const int bob = (pose == 1 || pose == 2 || pose == 4) ? 1 : 0;
    // legs and feet stay on the ground; the upper body moves
    Rows upper(body.begin(), body.begin() + 5), lower(body.begin() + 5, body.end());
    put_rows(im, 0, 14, lower, who, deep);
    if (who.skirt) {
        const Rows& sk = back ? SKIRT_B : SKIRT_F;
        Rows s = sk;
        // the hem swings with the stride
        if (pose == 2 || pose == 4) s.back() = back ? "...PPqpppPPPP..." : "...pqppppPPPP...";
        put_rows(im, 0, 14 + bob, Rows(s.begin(), s.end() - (bob ? 1 : 0)), who, deep);
    }
    put_rows(im, 0, 9 + bob, upper, who, deep);
    if (who.col.count('t')) {
        // the towel over the near shoulder, hanging down the chest or the back
        const Rows towel = back ? Rows{".....tT.........", ".....tT........."} : Rows{".....tT.........", ".....tT........."};
        put_rows(im, 0, 9 + bob, towel, who, deep);
    }
    put_rows(im, 0, bob, back ? who.head_b : who.head_f, who, deep);
    outline(im, INK);
    return im;
}

}  // namespace

BAKE_ART(city_people) {
    for (const Person& who : people()) {
        bake::Img sheet(FW * 12, FH);
        for (int f = 0; f < 12; ++f) {
            const bool back = f >= 6;
            const int pose = f % 6;
            sheet.paste(frame(who, back, pose), f * FW, 0);
        }
        sink.add(who.name, std::move(sheet));
    }
}
