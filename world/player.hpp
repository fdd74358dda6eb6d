#pragma once
// The player body (`player` of a world scene): walking with collision
// sliding against the scene's walk test, wading, facing and the sheet row, a
// three-step swing combo with an input buffer, stamina, the dash with its
// afterimages, and the choice of the sprite frame. It decides nothing about
// the world: five signals tell the scene what happened, and the scene
// decides what a swing hits and which footstep sounds.
//
// The scene sets `armed` and `world`, adds the body to its depth-sorted layer
// and calls `setup`; each frame it sets `frozen` and calls `tick` once. The
// body's one child is its sprite, one cell of the sheet; `position` is
// where it is drawn, `pos_f` snapped to screen pixels.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/node/node.hpp"
#include "world/node2d.hpp"

class BodyWorld;
class Sprite2D;

// A fading copy of the body left behind by a dash: a sprite in the body's
// parent layer (none while the body has no parent), sorted at `position`.
struct Afterimage {
    eng::NodeRef<Sprite2D> node;
    eng::Vec2 position;
    double age = 0.0;
    static constexpr double LIFE = 0.18;
    static constexpr double ALPHA = 0.55;
    static inline const eng::Color TINT{0.6f, 0.84f, 0.78f, float(ALPHA)};
    // Its alpha now: 0.55 falling to nothing over its life.
    double alpha() const { return ALPHA * std::clamp(1.0 - age / LIFE, 0.0, 1.0); }
};

// What the body reads of the controls in one frame.
struct BodyInput {
    eng::Vec2 move;                 // at most 1 long
    bool dash = false;              // pressed this frame
    bool swing = false;             // pressed this frame
    bool swing_down = false;        // held
    bool interact = false;          // pressed this frame
    bool has_mouse = false;
    eng::Vec2 mouse;                // world pixels
    eng::Vec2 right_stick;          // pad 0, at most 1 long
};

class player : public Node2D {
public:
    // One step of the combo. "t" are the moments (s from the start) at which
    // the frames change, the last one the end; "hit" the index in "t" of the
    // hit moment; "link" the earliest moment the next step may start.
    struct Swing {
        std::vector<double> t;
        int hit = 0;
        double link = 0.0;
        int f0 = 0;
        double lunge = 0.0;
        double hop = 0.0;
        double rec = 0.0;
        double hit_time() const { return t[size_t(hit)]; }
        double end_time() const { return t.back(); }
    };

    static constexpr double SPEED = 75.0;
    static inline const std::array<Swing, 3> SWINGS = {{
        {{0.04, 0.08, 0.105, 0.135, 0.18, 0.235, 0.29, 0.34}, 2, 0.17, 0, 5.0, 0.0, 0.16},
        {{0.035, 0.06, 0.09, 0.135, 0.185, 0.235}, 1, 0.13, 8, 4.0, 0.0, 0.12},
        // The third swing's link lies past its end: it never links on.
        {{0.06, 0.11, 0.135, 0.165, 0.215, 0.285, 0.345, 0.4}, 2, 9.0, 14, 9.0, 5.0, 0.2},
    }};
    static constexpr double COMBO_KEEP = 0.5;
    static constexpr double SWING_MOVE = 0.55;
    static constexpr int BLOCK = 22;
    static constexpr double DASH_SPEED = 300.0;
    static constexpr double DASH_TIME = 0.16;
    static constexpr int CELL = 64;
    // Probe points of the body around the feet.
    static constexpr std::array<eng::Vec2, 8> _BODY = {{
        {5, 0}, {-5, 0}, {0, 2}, {0, -4}, {3, -2}, {-3, -2}, {3, 1}, {-3, 1}}};
    // No probe step is longer than this, so nothing thinner slips between two.
    static constexpr double MAX_STEP = 2.0;

    player();
    ~player() override;

    // --- set by the scene ------------------------------------------------------
    BodyWorld* world = nullptr;   // null: a bare world where everything stands
    bool armed = true;
    bool frozen = false;

    // --- public state ----------------------------------------------------------
    eng::Vec2 pos_f;         // exact feet position (position: where it is drawn)
    int face = 1;            // 1 right, -1 left
    int view = 0;            // sheet row: 0 diagonal down, 1 diagonal up, 2 down, 3 up, 4 sideways
    bool up = false;         // view 1 or 3
    bool moving = false;
    double sink = 0.0;       // 0-1, how far the legs are in shallow water
    bool in_water = false;
    double stamina = 100.0;
    double swing_t = -1.0;   // s into the current swing; negative when none
    int step = 0;            // combo step of the current or last swing
    double aim = 0.0;        // radians, angle of (dx, 2 dy)

    // --- private state (open for the scenes' tests and the developer tools) --
    int _next = 0;
    double _keep = 0.0;
    double _buf = 0.0;
    bool _held = false;
    double _anim_t = 0.0;
    int _foot_ph = 0;
    double _stam_wait = 0.0;
    bool _hit_done = false;
    double _step_acc = 0.0;
    int _step_side = 1;
    double _wet_t = 0.0;
    double _dash_t = 0.0;
    double _dash_cd = 0.0;
    eng::Vec2 _dash_dir{1, 0};
    double _ghost_acc = 0.0;
    bool _tight = false;
    int _tool_seen = -1;
    // The afterimages of the last dash.
    std::vector<Afterimage> ghosts;

    // --- signals -----------------------------------------------------------------
    eng::Signal<eng::Vec2, double> swing_hit;        // origin, aim
    eng::Signal<int, eng::Vec2, double> slashed;     // step, origin, aim
    eng::Signal<eng::Vec2, bool> stepped;            // where, wet
    eng::Signal<> footfall;
    eng::Signal<eng::Vec2> dashed;                   // where

    // --- operations ----------------------------------------------------------------
    // The body's sprite, its only child.
    Sprite2D* sprite() const { return _spr; }
    // Makes the sprite for the current blade look and shows the first frame;
    // the scene calls it once after setting armed and world.
    void setup();
    // Teleports: exact position p, drawn at p rounded.
    void place(eng::Vec2 p);
    // One frame with the controls as they are now.
    void tick(double delta);
    // One frame with these controls (the developer tools and tests drive the
    // body this way).
    void tick_with(double delta, const BodyInput& in);
    // The controls of this frame from the engine's input state.
    BodyInput read_input() const;

    bool is_swinging() const { return swing_t >= 0.0; }
    bool is_dashing() const { return _dash_t > 0.0; }
    int combo_shown() const;
    double dash_cd_max() const;
    double dash_cost() const;
    double dash_wait() const;
    double waterline_y() const;

    // One move against the walk test, with sliding and the corner step.
    void move_by(eng::Vec2 v);
    // The move in equal parts of at most MAX_STEP each.
    void move_split(eng::Vec2 v);
    // v is a standable move target: the feet and, unless wedged, every probe.
    bool _ok(eng::Vec2 p) const;
    void _start_swing(int s);
    void _end_swing();
    void _set_dir(eng::Vec2 d);
    void _apply();
    void _add_ghost();
    // The sheet frame for the current state.
    int _frame() const;

private:
    bool _stands(eng::Vec2 p) const;
    bool _wet(eng::Vec2 p) const;
    void _age_ghosts(double delta);
    Sprite2D* _spr = nullptr;
};
