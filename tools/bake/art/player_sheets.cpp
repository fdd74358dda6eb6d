// The player's body sheets: "player" (armed, the iron blade), "player_broken"
// (the snapped blade) and "player_unarmed" (the city). 64x64 cells, one row
// per view, one column per frame: 0-3 idle, 4-9 walk, then three blocks of
// 22 swing frames (standing, and two walking strides), each block holding
// the combo's three swings at frames 0, 8 and 14.
#include <cmath>

#include "engine/image/index_file.hpp"
#include "tools/bake/art.hpp"
#include "tools/bake/art/player_draw.hpp"

namespace {

using namespace bake::pdraw;
using G = Groups;

enum class Kind { ARMED, BROKEN, UNARMED };

constexpr int VIEWS = 5;
constexpr int IDLE = 4, WALK = 6, BLOCK = 22, FRAMES = IDLE + WALK + 3 * BLOCK;   // 76

// ---- the figure's measures (px; z up from the ground) ----------------------
constexpr float HIP_Z = 6.5f, HIP_B = 1.5f;
constexpr float SHOULDER_Z = 10.0f, SHOULDER_B = 3.5f;
constexpr float UPPER = 3.0f, FORE = 3.5f;   // arm bones
constexpr float THIGH = 2.2f, SHIN = 2.2f;   // leg bones, hip to ankle
constexpr float ANKLE_Z = 2.5f;             // the boots fill the two rows under it
constexpr float POLE_LEN = 13.0f, BUTT_LEN = 3.0f;   // the egrek: grip to head, grip to butt

struct ToolPose {
    V3 grip{2, 2, 7};    // right hand on the pole
    V3 dir{0, 0, 1};     // grip toward the blade head
    V3 hook{1, 0, 0};    // the side the blade curls to
    bool two_hands = false;
};

struct Pose {
    float bob = 0;       // upper body lowered
    float lean = 0;      // head and shoulders forward
    float crouch = 0;    // hips lowered, knees bent
    V3 foot[2];          // left, right (ankle points)
    V3 hand[2];          // left, right; the right follows the grip while armed
    ToolPose tool;
    std::vector<std::pair<ToolPose, float>> sweep;   // blade passes since the last frame, with their age 0..1
    float tail_lift = 0, tail_wave = 0;              // the scarf's tails
};

// ---- hand-drawn heads and torsos, per view ----------------------------------
// Heads anchor at the chin row, column 30; torsos at the belt row.
const Tpl HEAD[VIEWS] = {
    // 0 diagonal down: face turned to the lower right
    {{"..orrr..",
      ".orrrrrR",
      "RRRRRRRR",
      "hhsssssS",
      "hhsKssKS",
      ".hzssssS",
      "..hzSSz."}, 4, 6},
    // 1 diagonal up: the back of the head, the right ear showing
    {{"..orrr..",
      ".orrrrrR",
      "RRRRRRRR",
      "jhhhhhsS",
      "hhhhhhzS",
      ".hhhhHz.",
      "..HHzz.."}, 4, 6},
    // 2 down: face to the camera
    {{"..orrr..",
      ".orrrrR.",
      "RRRRRRRR",
      "hssssssh",
      "hsKssKSh",
      ".zssssz.",
      "..zSSz.."}, 4, 6},
    // 3 up: the back of the head, the knot in the middle
    {{"..orrr..",
      ".orrrrR.",
      "RRRorRRR",
      "jhhRRhhH",
      "hhhhhhHH",
      ".hhhhhH.",
      "..zSSz.."}, 4, 6},
    // 4 sideways: face to the right
    {{"..orrr..",
      ".orrrrrR",
      "RRRRRRRR",
      "hhhsssss",
      "hhzsssKs",
      ".hSzssss",
      "..hzSSz."}, 4, 6},
};

const Tpl TORSO[VIEWS] = {
    {{"cbbsSB",
      "cbbzbB",
      "cbbbbB",
      "cbbbBB",
      "kkkkkk"}, 3, 4},
    {{"cbbbbB",
      "cbbbbB",
      "cbbbBB",
      "cbbbBB",
      "kkkkkk"}, 3, 4},
    {{"cbsSbB",
      "cbbzbB",
      "cbbbbB",
      "cbbbBB",
      "kkkkkk"}, 3, 4},
    {{"cbbbbB",
      "cbbbbB",
      "cbbbbB",
      "cbbbBB",
      "kkkkkk"}, 3, 4},
    {{"cbbbbB",
      "cbbbbB",
      "cbbbbB",
      "cbbbBB",
      "kkkkkk"}, 3, 4},
};

// ---- drawing one pose -------------------------------------------------------
void cell_offset(const View& v, V3 p, int& dx, int& dy) {
    float x, y, d;
    View c = v;
    c.ox = c.oy = 0;
    c.project(p, x, y, d);
    float x0, y0, d0;
    c.project({0, 0, 0}, x0, y0, d0);
    dx = rnd(x - x0);
    dy = rnd(y - y0);
}

// Two-bone reach: the elbow (or knee) bends toward `pole`.
V3 joint(V3 s, V3 h, float l1, float l2, V3 pole) {
    V3 d = h - s;
    float n = len(d);
    const float reach = l1 + l2 - 0.01f;
    if (n > reach) {
        d = d * (reach / n);
        n = reach;
    }
    const V3 u = unit(d);
    const float a = (l1 * l1 - l2 * l2 + n * n) / (2 * n);
    const float hgt = std::sqrt(std::max(0.0f, l1 * l1 - a * a));
    V3 p = pole - u * dot(pole, u);
    p = unit(p);
    return s + u * a + p * hgt;
}

V3 hand_reach(V3 s, V3 h, float l) {
    V3 d = h - s;
    const float n = len(d);
    return n > l ? s + d * (l / n) : h;
}

struct Figure {
    Kind kind;
    const View& v;
    Cell& cell;

    // Joints held by the body (hips, shoulders, feet, hands at rest) keep the
    // screen row of their height whatever their depth, as the drawn head and
    // torso do: a near shoulder would otherwise sag below the torso's top and
    // a near foot hang below the anchor.
    V3 level(V3 p) const {
        float x, y, d;
        v.project(p, x, y, d);
        p.z -= 0.5f * d;
        return p;
    }

    void legs(const Pose& p) {
        // draw the far leg first so the near one sits over it
        int order[2] = {0, 1};
        float d0, d1, x, y;
        v.project({0, -HIP_B, 0}, x, y, d0);
        v.project({0, HIP_B, 0}, x, y, d1);
        if (d0 < d1) std::swap(order[0], order[1]);
        for (int k = 0; k < 2; ++k) {
            const int i = order[k];
            const float side = i == 0 ? -1.0f : 1.0f;
            const V3 hip = level(V3{0, side * HIP_B, HIP_Z - p.crouch});
            const V3 ank = level(p.foot[i]);
            const V3 knee = joint(hip, ank, THIGH, SHIN, V3{1, side * 0.3f, 0});
            Mask m;
            stroke(m, v, hip, knee, 2);
            stroke(m, v, knee, ank, 2);
            const uint8_t grp = k == 0 ? G::LEG_FAR : G::LEG_NEAR;
            m.commit(cell, PANTS, grp, 0, 1, 2);
            Mask boot;
            const V3 f = p.foot[i];
            const float bz = std::max(ANKLE_Z - 1.0f, f.z - 1.0f);
            stroke(boot, v, level(V3{f.a - 0.4f, f.b, bz}), level(V3{f.a + 1.2f, f.b, bz}), 2);
            boot.commit(cell, BOOT, grp, 0, 1, 2);
        }
    }

    void body(const Pose& p) {
        int lx, ly;
        cell_offset(v, {p.lean, 0, 0}, lx, ly);
        const int tb = rnd(p.bob * 0.5f + p.crouch), hb = rnd(p.bob + p.crouch);
        stamp(cell, TORSO[v.row], FOOT_X + rnd(v.ox) + lx / 2, 45 + rnd(v.oy) + tb, 0.0f, 2.5f, G::BODY);
        stamp(cell, HEAD[v.row], FOOT_X + rnd(v.ox) + lx, 40 + rnd(v.oy) + hb, -0.5f, 4.0f, G::HEAD);
    }

    V3 shoulder(int i, const Pose& p) const {
        const float side = i == 0 ? -1.0f : 1.0f;
        return level(V3{p.lean * 0.5f, side * SHOULDER_B, SHOULDER_Z - p.crouch - p.bob * 0.5f});
    }

    void arm(int i, const Pose& p, V3 hand) {
        const V3 s = shoulder(i, p);
        const float side = i == 0 ? -1.0f : 1.0f;
        const V3 h = hand_reach(s, hand, UPPER + FORE);
        const V3 e = joint(s, h, UPPER, FORE, V3{-0.6f, side * 0.8f, -0.5f});
        float x, y, ds, dh;
        v.project(s, x, y, ds);
        v.project(h, x, y, dh);
        const uint8_t grp = (ds + dh) * 0.5f < 0 ? G::ARM_NEAR : G::ARM_FAR;
        Mask sleeve, skin;
        stroke(sleeve, v, s, e, 2);
        stroke(skin, v, e + (h - e) * 0.35f, h, 2);
        sleeve.commit(cell, SHIRT, grp, 0, 1, 2);
        skin.commit(cell, SKIN, grp, 0, 1, 2);
    }

    // The hook of the blade in the plane of the pole and `hook`: it bends
    // out past the tip and curls back toward the hands.
    static std::vector<std::pair<float, float>> hook_pts() {
        return {{0.0f, 0.0f}, {1.4f, 0.9f}, {2.0f, 2.2f}, {1.5f, 3.5f}, {0.3f, 4.3f}, {-1.0f, 4.6f}};
    }

    void tool(const ToolPose& t) {
        if (kind == Kind::UNARMED) return;
        const V3 butt = t.grip - t.dir * BUTT_LEN, tip = t.grip + t.dir * POLE_LEN;
        Mask pole;
        stroke(pole, v, butt, tip, 1);
        pole.commit(cell, POLE, G::TOOL, 0, 1, 2);
        if (kind == Kind::BROKEN) {
            // the snapped root of the hook: a steel collar and a jagged stump
            Mask collar, stub;
            stroke(collar, v, tip - t.dir * 0.8f, tip, 1);
            stroke(stub, v, tip, tip + t.dir * 1.4f + t.hook * 0.9f, 1);
            stroke(stub, v, tip + t.dir * 1.4f + t.hook * 0.9f, tip + t.dir * 1.0f + t.hook * 1.9f, 1);
            collar.commit_flat(cell, BLADE, 2, G::TOOL);
            stub.commit_flat(cell, BLADE, 1, G::TOOL);
            return;
        }
        // the blade: an inner line (edge) and an outer line (spine)
        const auto pts = hook_pts();
        auto at = [&](float u, float w, float grow) { return tip + t.dir * (u * grow) + t.hook * (w * grow); };
        Mask spine, edge;
        for (size_t k = 1; k < pts.size(); ++k) {
            stroke(edge, v, at(pts[k - 1].first, pts[k - 1].second, 1.0f), at(pts[k].first, pts[k].second, 1.0f), 1);
            if (k < pts.size() - 1)
                stroke(spine, v, at(pts[k - 1].first, pts[k - 1].second, 1.0f) + t.dir * 0.9f,
                       at(pts[k].first, pts[k].second, 1.0f) + t.dir * 0.9f, 1);
        }
        spine.commit_flat(cell, BLADE, 2, G::TOOL);
        edge.commit_flat(cell, BLADE, 0, G::TOOL);
    }

    void smear(const Pose& p) {
        if (kind == Kind::UNARMED || p.sweep.empty()) return;
        // every pixel the blade head passed: how far out on the tool, how new
        std::vector<float> outer(size_t(CELL * CELL), -1.0f), age(size_t(CELL * CELL), -1.0f),
            dep(size_t(CELL * CELL), 1e9f);
        const float from = kind == Kind::BROKEN ? POLE_LEN - 1.0f : POLE_LEN - 4.0f;
        const float to = kind == Kind::BROKEN ? POLE_LEN + 0.5f : POLE_LEN + 3.5f;
        for (const auto& [t, a] : p.sweep) {
            // the band narrows toward its old end
            const float lo = from + (to - from) * std::clamp(0.7f - a * 1.4f, 0.0f, 0.7f);
            for (float s = lo; s <= to; s += 0.35f) {
                float x, y, d;
                v.project(t.grip + t.dir * s, x, y, d);
                const int ix = rnd(x), iy = rnd(y);
                if (!Cell::inside(ix, iy)) continue;
                const size_t i = size_t(iy * CELL + ix);
                outer[i] = std::max(outer[i], (s - from) / (to - from));
                age[i] = std::max(age[i], a);
                dep[i] = std::min(dep[i], d);
            }
        }
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x) {
                const size_t i = size_t(y * CELL + x);
                if (outer[i] < 0) continue;
                if (age[i] < 0.12f && ((x + y) & 1)) continue;   // the old end thins out
                uint8_t tone;
                if (kind == Kind::BROKEN) tone = outer[i] > 0.5f ? 1 : 2;
                else tone = outer[i] > 0.72f ? 0 : outer[i] > 0.35f ? 1 : 2;
                if (age[i] < 0.45f && tone == 0) tone = 1;
                cell.put(x, y, SMEAR, tone, dep[i] + 0.5f, G::SMEARG);
            }
    }

    void tails(const Pose& p) {
        const int hb = rnd(p.bob + p.crouch);
        const V3 knot = level(V3{-3.4f + p.lean, 0.3f, 16.0f - hb});
        for (int k = 0; k < 2; ++k) {
            const float w = p.tail_wave + float(k) * 1.3f;
            const V3 mid = knot + V3{-1.2f - p.tail_lift * 0.5f, 0.3f + k * 0.4f, -1.6f + p.tail_lift * 0.8f + std::sin(w) * 0.5f};
            const V3 end = mid + V3{-0.8f - p.tail_lift * 0.8f, 0.2f + k * 0.3f, -1.4f + p.tail_lift * 0.8f + std::sin(w + 1.4f) * 0.7f - k * 0.4f};
            Mask m;
            stroke(m, v, knot, mid, 1);
            stroke(m, v, mid, end, 1);
            m.commit_flat(cell, BAND, k == 0 ? 1 : 2, G::TAIL);
        }
    }

    void draw(const Pose& p) {
        legs(p);
        body(p);
        tails(p);
        V3 hands[2] = {level(p.hand[0]), level(p.hand[1])};
        if (kind != Kind::UNARMED) {
            hands[1] = p.tool.grip;
            if (p.tool.two_hands) hands[0] = p.tool.grip - p.tool.dir * 2.5f;
        }
        arm(0, p, hands[0]);
        arm(1, p, hands[1]);
        smear(p);
        tool(p.tool);
        outline(cell);
        if (kind == Kind::ARMED) steel_reach(cell);
    }
};

// ---- poses ------------------------------------------------------------------
// The egrek at rest: on the right shoulder, the blade up behind. Seen from
// the side a shouldered blade would sit on the head, so there it trails from
// the hand at the hip, the blade up behind the back.
ToolPose carry(int view, float bob) {
    ToolPose t;
    if (view == 4) {
        t.grip = {0.6f, 4.0f, 6.2f - bob};
        t.dir = unit(V3{-0.78f, 0.1f, 0.62f});
        t.hook = unit(V3{0.3f, 0.0f, 1.0f});
    } else {
        t.grip = {1.8f, 2.6f, 8.6f - bob};
        t.dir = unit(V3{-0.55f, 0.45f, 1.0f});
        t.hook = unit(V3{0.7f, 0.7f, 0.3f});
    }
    return t;
}

// Feet side by side on one screen row: seen at a slant the figure stands
// with the near foot a little ahead, seen from the side the legs overlap.
void level_feet(Pose& p, int view, float b) {
    const View v = View::of(view);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        float bb = side * b, a = 0;
        if (view == 4) bb = side * std::min(b, 0.9f);
        else if (std::fabs(v.fd) > 0.01f && std::fabs(v.fx) > 0.01f) a = -bb * v.rd / v.fd;
        p.foot[i] = {a, bb, ANKLE_Z};
    }
}

Pose idle_pose(int view, int f) {
    Pose p;
    const float breath[IDLE] = {0, 0, 1, 1};
    p.bob = breath[f];
    level_feet(p, view, 1.7f);
    p.hand[0] = {0.0f, -4.2f, 5.0f - p.bob * 0.5f};
    p.hand[1] = {0.3f, 4.2f, 5.0f - p.bob * 0.5f};
    p.tool = carry(view, p.bob * 0.5f);
    p.tail_wave = float(f) * PI * 0.5f;
    return p;
}

// Legs of the walk cycle, phase 0..1 (0: left foot forward, touching down).
void walk_legs(Pose& p, float ph) {
    const float a = ph * 2 * PI;
    for (int i = 0; i < 2; ++i) {
        const float s = i == 0 ? 0.0f : PI;
        const float side = i == 0 ? -1.0f : 1.0f;
        const float fwd = 2.6f * std::cos(a + s);
        const float lift = std::max(0.0f, std::sin(a + s)) * 1.6f;   // lifted while swinging forward
        p.foot[i] = {fwd, side * 1.6f, ANKLE_Z + lift};
    }
}

Pose walk_pose(int view, int f) {
    Pose p;
    const float ph = float(f) / WALK;
    walk_legs(p, ph);
    const float a = ph * 2 * PI;
    p.bob = (f % 3 == 0) ? 1.0f : 0.0f;   // down as a foot lands
    // arms swing against the legs
    p.hand[0] = {-2.2f * std::cos(a), -4.0f, 5.2f - p.bob * 0.5f};
    p.hand[1] = {2.2f * std::cos(a), 4.0f, 5.2f - p.bob * 0.5f};
    p.tool = carry(view, p.bob * 0.5f);
    p.tool.grip.a += 0.4f * std::cos(a);
    p.tail_lift = 0.8f;
    p.tail_wave = a;
    return p;
}

// A swing turns the blade in a plane through the chest: th = 0 points it
// ahead (the hit), th = 90 along the plane's "up", which leans toward the
// right hand side by the plane's tilt (0 an overhead chop, 90 a flat sweep).
struct Key {
    float th;           // degrees in the swing plane
    float reach;        // hands out from the chest along the blade
    float smear;        // part of the path from the last key drawn as a smear
    float lean, crouch;
};

struct Swing {
    float tilt;         // the plane's lean toward the right, degrees
    float sgn;          // the way th runs during the cut (-1 falling, +1 rising)
    float stance;       // feet apart along the facing
    std::vector<Key> keys;
};

// The combo. Step 0 cuts down from over the right shoulder to the low left,
// step 1 sweeps back flatter from the low left to the high right, step 2
// lifts the blade behind the head and slams it into the ground ahead.
const Swing SWING[3] = {
    {35, -1, 1.8f,
     {{120, 3.0f, 0, -0.5f, 0},      // wind-up
      {155, 2.5f, 0, -1, 0.5f},      // the top of the wind-up
      {85, 3.5f, 0.7f, 0, 0.5f},     // the arc starts
      {0, 5.0f, 1.0f, 1, 1},         // the cut (hit)
      {-60, 4.5f, 0.6f, 1, 1},       // follow-through
      {-80, 4.0f, 0, 0.5f, 0.5f},
      {-80, 3.5f, 0, 0, 0},
      {-70, 3.0f, 0, 0, 0}}},
    {40, 1, 1.6f,
     {{-105, 3.0f, 0, -0.5f, 0.5f},  // gathered low on the left
      {-50, 4.0f, 0.6f, 0, 0.5f},    // the arc starts
      {15, 5.0f, 1.0f, 1, 1},        // the cut (hit)
      {85, 4.0f, 0.5f, 1, 0.5f},     // follow-through
      {110, 3.5f, 0, 0.5f, 0},
      {115, 3.0f, 0, 0, 0}}},
    {22, -1, 2.2f,
     {{100, 3.0f, 0, -0.5f, 1},      // gathered (the body hops)
      {145, 2.5f, 0, -1, 0},         // high behind the head
      {75, 4.0f, 0.7f, 0, 0},        // coming over
      {-25, 5.5f, 1.0f, 1.5f, 2},    // the slam (hit)
      {-28, 5.5f, 0.25f, 1.5f, 2},   // held in the ground
      {-22, 5.0f, 0, 1, 1},
      {-5, 4.0f, 0, 0.5f, 0.5f},
      {20, 3.0f, 0, 0, 0}}},
};

constexpr int F0[3] = {0, 8, 14};

ToolPose swing_tool(const Swing& sw, float th, float reach, float crouch) {
    const V3 f = dir_of(0, -5);
    const float tl = sw.tilt * PI / 180.0f;
    V3 q{0, std::sin(tl), std::cos(tl)};
    q = unit(q - f * dot(q, f));
    const float t = th * PI / 180.0f;
    ToolPose tp;
    tp.dir = f * std::cos(t) + q * std::sin(t);
    tp.hook = (f * -std::sin(t) + q * std::cos(t)) * sw.sgn;
    tp.grip = V3{0.6f, 1.0f, 8.5f - crouch} + tp.dir * reach;
    tp.two_hands = true;
    return tp;
}

// The lowest cell row the blade reaches in a view.
float lowest_row(const View& v, const ToolPose& t) {
    float lo = 0, x, y, d;
    for (float s = -BUTT_LEN; s <= POLE_LEN + 5.0f; s += 1.0f) {
        v.project(t.grip + t.dir * std::min(s, POLE_LEN) + t.hook * std::max(0.0f, s - POLE_LEN), x, y, d);
        lo = std::max(lo, y);
    }
    return lo;
}

// A swing seen from the front would drive the blade out of the cell's foot
// (its outline and hook reach about 3 rows past the centre line);
// there the blade is raised toward level until it fits.
ToolPose fitted_tool(const View& v, const Swing& sw, float th, float reach, float crouch) {
    ToolPose t = swing_tool(sw, th, reach, crouch);
    for (int i = 0; i < 40 && lowest_row(v, t) > 57.0f; ++i) {
        th += th < 90 ? 2.0f : -2.0f;
        reach = std::max(2.5f, reach - 0.1f);
        t = swing_tool(sw, th, reach, crouch);
    }
    return t;
}

Pose swing_pose(int view, int step, int idx, int variant) {
    const View v = View::of(view);
    const Swing& sw = SWING[step];
    const Key& k = sw.keys[size_t(idx)];
    Pose p;
    p.lean = k.lean;
    p.crouch = k.crouch;
    if (variant == 0) {
        p.foot[0] = {-sw.stance * 0.5f + 0.6f, -1.8f, ANKLE_Z};
        p.foot[1] = {sw.stance * 0.5f + 0.4f, 1.8f, ANKLE_Z};
        if (step == 1) std::swap(p.foot[0].a, p.foot[1].a);
    } else {
        walk_legs(p, variant == 1 ? 0.0f : 0.5f);
        p.bob = 1;
    }
    for (auto& f : p.foot) f.a += k.lean * 0.3f;
    p.tool = fitted_tool(v, sw, k.th, k.reach, k.crouch);
    p.hand[0] = p.tool.grip - p.tool.dir * 2.5f;
    p.hand[1] = p.tool.grip;
    if (k.smear > 0 && idx > 0) {
        const Key& a = sw.keys[size_t(idx - 1)];
        const int n = 48;
        for (int i = 0; i <= n; ++i) {
            const float u = 1.0f - k.smear + k.smear * float(i) / n;
            p.sweep.push_back({fitted_tool(v, sw, a.th + (k.th - a.th) * u, a.reach + (k.reach - a.reach) * u,
                                          a.crouch + (k.crouch - a.crouch) * u),
                               float(i) / n});
        }
    }
    p.tail_lift = 0.6f + std::fabs(k.lean) * 0.5f;
    p.tail_wave = float(idx) * 1.1f + float(step);
    return p;
}

Pose frame_pose(int view, int frame) {
    if (frame < IDLE) return idle_pose(view, frame);
    if (frame < IDLE + WALK) return walk_pose(view, frame - IDLE);
    const int s = frame - IDLE - WALK, block = s / BLOCK, in = s % BLOCK;
    const int step = in < F0[1] ? 0 : in < F0[2] ? 1 : 2;
    return swing_pose(view, step, in - F0[step], block);
}

bake::Img sheet(bake::art::Sink& sink, Kind kind) {
    Ramps r;
    auto P = [&](char c) { return sink.pal(c); };
    auto H = [](uint32_t rgb) { return (rgb << 8) | 0xffu; };
    r.c[INK] = {P('K'), P('K'), P('K'), P('K')};
    r.c[SKIN] = {P('h'), H(0xc98a4e), P('R'), P('B')};
    r.c[HAIR] = {P('2'), P('1'), P('3'), P('K')};
    r.c[BAND] = {P('o'), P('r'), P('x'), P('B')};
    r.c[SHIRT] = {P('e'), H(0x2b6c8a), H(0x1d3f5c), H(0x152c44)};
    r.c[PANTS] = {P('2'), P('1'), P('3'), P('K')};
    r.c[BOOT] = {P('1'), P('3'), P('K'), P('K')};
    r.c[POLE] = {P('c'), P('2'), P('1'), P('3')};
    if (kind == Kind::BROKEN) {
        r.c[BLADE] = {P('l'), P('g'), P('m'), P('d')};
        r.c[SMEAR] = {P('l'), P('l'), P('g'), P('g')};
    } else {
        // exact: the tier recolour looks for these three
        r.c[BLADE] = {P('W'), P('s'), H(0x8497a8), H(0x8497a8)};
        r.c[SMEAR] = r.c[BLADE];
    }
    bake::Img out(CELL * FRAMES, CELL * VIEWS);
    for (int row = 0; row < VIEWS; ++row)
        for (int f = 0; f < FRAMES; ++f) {
            Cell cell;
            const View v = View::of(row);
            Figure fig{kind, v, cell};
            fig.draw(frame_pose(row, f));
            out.paste(to_img(cell, r), f * CELL, row * CELL);
        }
    return out;
}

}  // namespace

namespace {

// The sheet and, beside it, its indices into its few colours: the game draws
// the sheet from those (a quarter of the pixels' size), the PNG stays for
// code and tools that read the pixels.
void add_sheet(bake::art::Sink& sink, const std::string& name, bake::Img img) {
    const std::vector<uint8_t> rgba = img.rgba_bytes();
    std::string why;
    if (auto idx = eng::index_rgba(rgba.data(), img.w, img.h, &why)) {
        const std::vector<uint8_t> file = eng::encode_indexed(*idx);
        sink.add_file(name + ".idx", std::string(file.begin(), file.end()));
    } else {
        sink.fail(name + ": " + why + " (the game draws it from a palette of at most 256)");
    }
    sink.add(name, std::move(img));
}

}  // namespace

BAKE_ART(player_armed) { add_sheet(sink, "player", sheet(sink, Kind::ARMED)); }
BAKE_ART(player_broken) { add_sheet(sink, "player_broken", sheet(sink, Kind::BROKEN)); }
BAKE_ART(player_unarmed) { add_sheet(sink, "player_unarmed", sheet(sink, Kind::UNARMED)); }
