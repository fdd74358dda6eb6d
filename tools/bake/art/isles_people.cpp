// The isles' people: PAK DARMA (npc_3, whose greens NEK IJAH's recolour
// swaps), the four region characters and the two mill workers. Every sheet
// is 16x20 frames with the feet at (8, 18), facing right: 0-1 stand (a
// breath), 2-5 walk, 6-11 the same from behind; the workers add 12 (chop
// wind-up) and 13 (after the blow), and 14-15 repeat the stand.
//
// Bodies are hand-placed letter grids for roles (skin, hair, shirt, ...);
// each character maps the roles to its own ramps and puts its own head on.
#include <array>
#include <string>

#include "tools/bake/art.hpp"
#include "tools/bake/art/isles_look.hpp"

namespace bake::isles {
namespace {

using draw::Letters;
using Rows = std::vector<std::string>;
constexpr int W = 16, H = 20;

// ---- heads (rows 0-8 of the frame) --------------------------------------------------
// Roles: K ink, S s L skin (mid, shade, light), e eye, H I h hair (mid, light,
// shade), A a B the character's mark (mid, light, shade), M moustache/beard.

const Rows HEAD_SHORT_F = {
    "................",
    ".....KKKKK......",
    "....KIIIHHK.....",
    "....KIHHHHHK....",
    "....KHHSSSSK....",
    "....KHsSeSeSK...",
    "....KHSSSSSK....",
    ".....KSSSSK.....",
};
const Rows HEAD_SHORT_B = {
    "................",
    ".....KKKKK......",
    "....KIIIHHK.....",
    "....KIHHHHHK....",
    "....KHHHHHHK....",
    "....KHHHHHSK....",
    "....KhHHHHsK....",
    ".....KhhhsK.....",
};
// PAK DARMA: grey hair and a grey moustache.
const Rows HEAD_DARMA_F = {
    "................",
    ".....KKKKK......",
    "....KIIIHHK.....",
    "....KIHHHHHK....",
    "....KHHSSSSK....",
    "....KHsSeSeSK...",
    "....KHSSSSSK....",
    ".....KSSMMK.....",
};
// PAK BAHAR: a wide conical straw hat.
const Rows HEAD_BAHAR_F = {
    "................",
    ".....KKKKKK.....",
    "...KKYYYYYyKK...",
    ".KKYYYYYYYyyyKK.",
    "..KKZZZZZZZZKK..",
    "....KHSSeSeSK...",
    "....KHSSSSSK....",
    ".....KsSSSK.....",
};
const Rows HEAD_BAHAR_B = {
    "................",
    ".....KKKKKK.....",
    "...KKYYYYYyKK...",
    ".KKYYYYYYyyyyKK.",
    "..KKZZZZZZZZKK..",
    "....KHHHHHSK....",
    "....KhHHHHsK....",
    ".....KhhhsK.....",
};
// MBAK LARAS: an orange headscarf framing the face and falling to the shoulders.
const Rows HEAD_LARAS_F = {
    "................",
    ".....KKKKK......",
    "....KaaaAAK.....",
    "...KaAAAAAAK....",
    "...KaAKSSSSK....",
    "...KAAKSeSeSK...",
    "...KAAKSSSSK....",
    "...KBAAKSSK.....",
    "...KBBAAKK......",
    "....KBBBK.......",
};
const Rows HEAD_LARAS_B = {
    "................",
    ".....KKKKK......",
    "....KaaaAAK.....",
    "...KaAAAAAAK....",
    "...KaAAAAAAK....",
    "...KAAAAAAAK....",
    "...KAAAAAABK....",
    "...KBAAAABBK....",
    "...KBBAABBK.....",
    "....KBBBBK......",
};
// BANG JALI: a rose headband over rough black hair, its tails at the back.
const Rows HEAD_JALI_F = {
    "......K.K.......",
    ".....KHKHKK.....",
    "....KIHHHHHK....",
    "...KaAAAAAAK....",
    "..KBKHHSSSSK....",
    "..KBKHSSeSeSK...",
    "....KHSSSSSK....",
    ".....KSSSSK.....",
};
const Rows HEAD_JALI_B = {
    "......K.K.......",
    ".....KHKHKK.....",
    "....KIHHHHHK....",
    "....KaAAAAAAK...",
    "....KHHBHHHK....",
    "....KHKBKHSK....",
    "....KhKBKHsK....",
    ".....KhhhsK.....",
};
// KAKEK GUNTUR: a bald crown ringed with white hair, and a white beard.
const Rows HEAD_GUNTUR_F = {
    "................",
    ".....KKKKK......",
    "....KLLSSSK.....",
    "....KILSSSSK....",
    "....KIHSSSSK....",
    "....KHsSeSeSK...",
    "....KHSMMMSK....",
    ".....KMMMMK.....",
    "......KMMK......",
};
const Rows HEAD_GUNTUR_B = {
    "................",
    ".....KKKKK......",
    "....KLLSSSK.....",
    "....KLSSSSSK....",
    "....KIHHHHHK....",
    "....KIHHHHSK....",
    "....KHHHHHsK....",
    ".....KHHHsK.....",
};
// Worker: a soft cap with a short bill.
const Rows HEAD_CAP_F = {
    "................",
    ".....KKKKK......",
    "....KAAAAaK.....",
    "....KAAAAaaKK...",
    "....KHKBBBBBBK..",
    "....KHsSeSeSK...",
    "....KHSSSSSK....",
    ".....KsSSSK.....",
};
const Rows HEAD_CAP_B = {
    "................",
    ".....KKKKK......",
    "....KAAAAaK.....",
    "....KAAAAaaK....",
    "....KBBBBBBK....",
    "....KHHHHHSK....",
    "....KhHHHHsK....",
    ".....KhhhsK.....",
};

// Pieces worn over the body, drawn with it: KAKEK GUNTUR's gold scarf and
// stick, the towel round a worker's neck, MBAK LARAS's scarf ends.
const Rows GUNTUR_SCARF_F = {
    "", "", "", "", "", "", "", "", "",
    "....KaAAAABK....",
    "....KAK.........",
    "....KBK.........",
};
const Rows GUNTUR_SCARF_B = {
    "", "", "", "", "", "", "", "", "",
    "....KaAAAABK....",
    ".........KBK....",
    ".........KBK....",
};
const Rows GUNTUR_STICK = {
    "", "", "", "", "", "", "", "", "",
    "............KK..",
    "............KWK.",
    ".............WK.",
    ".............WK.",
    ".............WK.",
    ".............WK.",
    ".............WK.",
    ".............WK.",
    ".............WK.",
    ".............KK.",
};
const Rows TOWEL_F = {
    "", "", "", "", "", "", "", "", "",
    "....KCCCCcK.....",
    "....KCK.........",
};
const Rows TOWEL_B = {
    "", "", "", "", "", "", "", "", "",
    "....KCCCCcK.....",
    "........KcK.....",
};

// ---- upper bodies (rows 8-13) --------------------------------------------------------
// Roles: T U t shirt (mid, light, shade), S s skin of the hands and neck.

const Rows UP_STAND_F = {
    "......KSSK......",
    "....KUTTTTtK....",
    "...KUUTTTTttK...",
    "...KUKTTTTKtK...",
    "...KUKTTTTKtK...",
    "...KSKTTTTKsK...",
};
const Rows UP_WALK_A_F = {   // near arm forward
    "......KSSK......",
    "....KUTTTTtK....",
    "...KUUTTTTtK....",
    "...KUUKTTTKtK...",
    "....KUSKTTKtK...",
    "....KKSKTTKsK...",
};
const Rows UP_WALK_B_F = {   // near arm back
    "......KSSK......",
    "....KUTTTTtK....",
    "...KUTTTTTttK...",
    "..KUKKTTTTKtK...",
    "..KUK.KTTTKtSK..",
    "..KSK.KTTTKKK...",
};
const Rows UP_STAND_B = {
    "......KssK......",
    "....KUTTTTtK....",
    "...KUUTTTTttK...",
    "...KUKTTTTKtK...",
    "...KUKTTTtKtK...",
    "...KSKTTTtKsK...",
};
const Rows UP_WALK_A_B = {
    "......KssK......",
    "....KUTTTTtK....",
    "...KUUTTTTtK....",
    "...KUUKTTTKtK...",
    "....KUSKTtKtK...",
    "....KKSKTtKsK...",
};
const Rows UP_WALK_B_B = {
    "......KssK......",
    "....KUTTTTtK....",
    "...KUTTTTTttK...",
    "..KUKKTTTTKtK...",
    "..KUK.KTTtKtSK..",
    "..KSK.KTTtKKK...",
};
// Chop: the axe raised back over the shoulder, then brought down in front.
// Roles: X x the axe head (metal light, shade), W the handle.
const Rows UP_CHOP_UP = {
    "...KSKSSK.......",
    "...KSSTTTTtK....",
    "...KUUTTTTttK...",
    "....KUTTTTKtK...",
    "....KTTTTTKtK...",
    "....KTTTTTKsK...",
};
const Rows TOOL_CHOP_UP = {   // drawn behind the head
    ".KKKK...........",
    "KXXXxK..........",
    "KXXxxK..........",
    ".KKWKK..........",
    "..KWK...........",
    "..KWK...........",
    "..KWK...........",
    "...KWK..........",
    "...KWK..........",
};
const Rows UP_CHOP_DOWN = {
    "......KSSK......",
    "....KUTTTTtKK...",
    "...KUUTTTTtUUKK.",
    "...KUKTTTTKKUSSK",
    "...KUKTTTTK.KKKK",
    "...KSKTTTTK.....",
};
const Rows TOOL_CHOP_DOWN = {   // drawn over the body
    "", "", "", "", "", "", "", "", "", "", "",
    "..............W.",
    "............KWWK",
    "............KXXK",
    "............KXxK",
    ".............KK.",
};

// ---- lower bodies (rows 14-18) -------------------------------------------------------
// Roles: P p trousers (mid, shade), F footwear, f bare skin of the shins.

const Rows LOW_STAND = {
    "....KKPPPPKK....",
    ".....KPPPppK....",
    ".....KPPKppK....",
    ".....KPPKppK....",
    ".....KFFKFFFK...",
};
const Rows LOW_CONTACT_A = {
    "....KKPPPPKK....",
    "....KPPKKppK....",
    "...KPPK..KppK...",
    "..KPPK....KppK..",
    "..KFFK....KFFFK.",
};
const Rows LOW_PASS_A = {    // drawn one row higher with the body: five rows of leg
    "....KKPPPPKK....",
    ".....KPPPppK....",
    ".....KPPKppK....",
    "....KPPKKppK....",
    "....KFFK.KppK...",
    ".........KFFFK..",
};
const Rows LOW_CONTACT_B = {
    "....KKPPPPKK....",
    "....KppKKPPK....",
    "...KppK..KPPK...",
    "..KppK....KPPK..",
    "..KFFK....KFFFK.",
};
const Rows LOW_PASS_B = {
    "....KKPPPPKK....",
    ".....KPPPppK....",
    ".....KPPKppK....",
    ".....KPPKKppK...",
    ".....KPPK.KFFK..",
    ".....KFFFK......",
};
const Rows LOW_CHOP = {
    "....KKPPPPKK....",
    "....KPPPKppK....",
    "...KPPK.KppK....",
    "...KPPK..KppK...",
    "..KFFFK..KFFFK..",
};

// A long skirt or sarong: roles P p as cloth, F feet showing under the hem.
const Rows SKIRT_STAND = {
    "....KKPPPPKK....",
    "....KPPPPPpK....",
    "....KPPPPPpK....",
    "....KPPPPppK....",
    ".....KFFKFFFK...",
};
const Rows SKIRT_CONTACT_A = {
    "....KKPPPPKK....",
    "....KPPPPPpK....",
    "...KPPPPPPppK...",
    "...KKKKKKKKKK...",
    "..KFFK....KFFFK.",
};
const Rows SKIRT_PASS_A = {
    "....KKPPPPKK....",
    "....KPPPPPpK....",
    "....KPPPPPpK....",
    "....KPPPPppK....",
    "....KKFFKKKK....",
    ".........KFFFK..",
};
const Rows SKIRT_CONTACT_B = {
    "....KKPPPPKK....",
    "....KPPPPPpK....",
    "...KPPPPPPppK...",
    "...KKKKKKKKKK...",
    "..KFFK....KFFFK.",
};
const Rows SKIRT_PASS_B = {
    "....KKPPPPKK....",
    "....KPPPPPpK....",
    "....KPPPPPpK....",
    "....KPPPPppK....",
    "....KKKKKFFK....",
    ".....KFFFK......",
};

struct Lower {
    const Rows *stand, *contact_a, *pass_a, *contact_b, *pass_b;
};
const Lower TROUSERS{&LOW_STAND, &LOW_CONTACT_A, &LOW_PASS_A, &LOW_CONTACT_B, &LOW_PASS_B};
const Lower SKIRT{&SKIRT_STAND, &SKIRT_CONTACT_A, &SKIRT_PASS_A, &SKIRT_CONTACT_B, &SKIRT_PASS_B};

// ---- characters ----------------------------------------------------------------------

struct Person {
    const char* sheet;
    Letters letters;
    const Rows* head_f;
    const Rows* head_b;
    const Lower* lower;
    int frames;            // 12, or 16 for the workers
    // Pieces drawn over each frame with the body (front view, back view); empty for none.
    const Rows* extra_f = nullptr;
    const Rows* extra_b = nullptr;
    const Rows* prop = nullptr;   // held in both views (a stick)
};

Letters base_letters(const Ramp& skin, const Ramp& hair, const Ramp& shirt, const Ramp& legs, const Ramp& mark) {
    return {
        {'K', draw::INK},   {'e', draw::INK},
        {'s', skin[1]},     {'S', skin[3]},     {'L', skin[4]},
        {'h', hair[0]},     {'H', hair[1]},     {'I', hair[2]},     {'M', hair[2]},
        {'t', shirt[0]},    {'T', shirt[1]},    {'U', shirt[2]},
        {'p', legs[1]},     {'P', legs[2]},
        {'F', draw::hex(0x3d2a26)},
        {'B', mark[1]},     {'A', mark[2]},     {'a', mark[3]},
        {'X', METAL[3]},    {'x', METAL[2]},    {'W', PLANK[2]},
        {'Y', THATCH[4]},   {'y', THATCH[3]},   {'Z', THATCH[1]},
        {'C', CLOTH_CREAM[3]}, {'c', CLOTH_CREAM[1]},
    };
}

// A frame: the head at its bob, the upper body and the legs.
Img frame(const Person& p, bool back, const Rows& up, const Rows& low, int body_dy, int head_dy,
          const Rows* tool_back = nullptr, const Rows* tool_front = nullptr) {
    Img im(W, H);
    // Legs first (the hips overlap the shirt's hem by a row), then the body, then the head.
    draw::stamp(im, low, p.letters, 0, 14 + body_dy);
    draw::stamp(im, up, p.letters, 0, 8 + body_dy);
    if (tool_back) draw::stamp(im, *tool_back, p.letters, 0, 0);
    draw::stamp(im, back ? *p.head_b : *p.head_f, p.letters, 0, head_dy);
    if (const Rows* extra = back ? p.extra_b : p.extra_f) draw::stamp(im, *extra, p.letters, 0, body_dy);
    if (p.prop) draw::stamp(im, *p.prop, p.letters, 0, 0);
    if (tool_front) draw::stamp(im, *tool_front, p.letters, 0, 0);
    return im;
}

Img sheet(const Person& p) {
    std::vector<Img> f;
    for (int back = 0; back < 2; ++back) {
        const bool b = back != 0;
        const Rows& stand = b ? UP_STAND_B : UP_STAND_F;
        f.push_back(frame(p, b, stand, *p.lower->stand, 0, 0));
        f.push_back(frame(p, b, stand, *p.lower->stand, 0, 1));   // breath: the head settles a pixel
        f.push_back(frame(p, b, b ? UP_WALK_A_B : UP_WALK_A_F, *p.lower->contact_a, 0, 0));
        f.push_back(frame(p, b, stand, *p.lower->pass_a, -1, -1));
        f.push_back(frame(p, b, b ? UP_WALK_B_B : UP_WALK_B_F, *p.lower->contact_b, 0, 0));
        f.push_back(frame(p, b, stand, *p.lower->pass_b, -1, -1));
    }
    if (p.frames == 16) {
        f.push_back(frame(p, false, UP_CHOP_UP, LOW_CHOP, 0, 0, &TOOL_CHOP_UP));
        f.push_back(frame(p, false, UP_CHOP_DOWN, LOW_CHOP, 0, 1, nullptr, &TOOL_CHOP_DOWN));
        f.push_back(f[0]);
        f.push_back(f[1]);
    }
    return draw::hstrip(f);
}

// Every grid row is 16 wide (or empty, to skip it), so a slip shows as a bake
// error, not a skewed frame.
void check(art::Sink& sink, const char* what, const Rows& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i].size() != size_t(W))
            sink.fail(std::string(what) + " row " + std::to_string(i) + " is " + std::to_string(rows[i].size()) +
                      " wide, not 16");
}

}  // namespace
}  // namespace bake::isles

BAKE_ART(isles_people) {
    using namespace bake::isles;
    for (auto [n, r] : {std::pair{"head", &HEAD_SHORT_F}, {"head back", &HEAD_SHORT_B}, {"up", &UP_STAND_F},
                        {"up a", &UP_WALK_A_F}, {"up b", &UP_WALK_B_F}, {"up back", &UP_STAND_B},
                        {"up a back", &UP_WALK_A_B}, {"up b back", &UP_WALK_B_B}, {"chop up", &UP_CHOP_UP},
                        {"chop down", &UP_CHOP_DOWN}, {"axe up", &TOOL_CHOP_UP}, {"axe down", &TOOL_CHOP_DOWN}, {"legs", &LOW_STAND}, {"legs a", &LOW_CONTACT_A},
                        {"legs pass a", &LOW_PASS_A}, {"legs b", &LOW_CONTACT_B}, {"legs pass b", &LOW_PASS_B},
                        {"legs chop", &LOW_CHOP}, {"skirt", &SKIRT_STAND}, {"skirt a", &SKIRT_CONTACT_A},
                        {"skirt pass a", &SKIRT_PASS_A}, {"skirt b", &SKIRT_CONTACT_B},
                        {"skirt pass b", &SKIRT_PASS_B}, {"darma", &HEAD_DARMA_F}, {"bahar", &HEAD_BAHAR_F},
                        {"bahar back", &HEAD_BAHAR_B}, {"laras", &HEAD_LARAS_F}, {"laras back", &HEAD_LARAS_B},
                        {"jali", &HEAD_JALI_F}, {"jali back", &HEAD_JALI_B}, {"guntur", &HEAD_GUNTUR_F},
                        {"guntur back", &HEAD_GUNTUR_B}, {"cap", &HEAD_CAP_F}, {"cap back", &HEAD_CAP_B}, {"scarf", &GUNTUR_SCARF_F},
                        {"scarf back", &GUNTUR_SCARF_B}, {"stick", &GUNTUR_STICK}, {"towel", &TOWEL_F},
                        {"towel back", &TOWEL_B}})
        check(sink, n, *r);

    // The greens of PAK DARMA's shirt are the ones NEK IJAH's recolour swaps;
    // nothing else on his sheet may use them.
    const Person people[] = {
        {"npc_3", base_letters(SKIN_OLD, HAIR_GREY, DARMA_GREEN, CLOTH_BROWN, DARMA_GREEN), &HEAD_DARMA_F,
         &HEAD_SHORT_B, &TROUSERS, 12},
        {"npc_bahar", base_letters(SKIN_DARK, HAIR_BLACK, SEA_BLUE, CLOTH_KHAKI, SEA_BLUE), &HEAD_BAHAR_F,
         &HEAD_BAHAR_B, &TROUSERS, 12},
        {"npc_laras", base_letters(SKIN, HAIR_BLACK, CLOTH_CREAM, CLOTH_BROWN, SCARF_ORANGE), &HEAD_LARAS_F,
         &HEAD_LARAS_B, &SKIRT, 12},
        {"npc_rawa", base_letters(SKIN, HAIR_BLACK, CLOTH_OLIVE, CLOTH_BROWN, BANDANA_ROSE), &HEAD_JALI_F,
         &HEAD_JALI_B, &TROUSERS, 12},
        {"npc_guntur", base_letters(SKIN_OLD, HAIR_WHITE, CLOTH_GREY, CLOTH_DENIM, SASH_GOLD), &HEAD_GUNTUR_F,
         &HEAD_GUNTUR_B, &SKIRT, 12, &GUNTUR_SCARF_F, &GUNTUR_SCARF_B, &GUNTUR_STICK},
        {"worker_4", base_letters(SKIN, HAIR_BLACK, CLOTH_CREAM, CLOTH_DENIM, CLOTH_KHAKI), &HEAD_CAP_F,
         &HEAD_CAP_B, &TROUSERS, 16},
        {"worker_5", base_letters(SKIN_DARK, HAIR_BLACK, CLOTH_RUST, CLOTH_KHAKI, CLOTH_CREAM), &HEAD_SHORT_F,
         &HEAD_SHORT_B, &TROUSERS, 16, &TOWEL_F, &TOWEL_B},
    };
    for (const Person& p : people) sink.add(p.sheet, sheet(p));
}
