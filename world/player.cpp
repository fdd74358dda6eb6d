/*
 * Turns one frame of input into the player's walking, dashing, combo swings, stamina and sprite
 * frame. tick reads the input and passes it to tick_with, which settles aim and water first, then
 * moves, swings, restores stamina and finally draws. The exact place is pos_f; `position` is its
 * snapped copy for drawing, so movement must change pos_f. Walking, dash and lunge go through
 * move_split to move_by, which asks the world where the body can stand. Dash and swing spend the
 * same stamina and set the same wait before it returns.
 */
#include "world/player.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/video/texture.hpp"
#include "world/body_world.hpp"
#include "world/sprite2d.hpp"

namespace {

using eng::Vec2;
constexpr double PI = std::numbers::pi;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Moves a value toward a target by at most `by`.
double toward(double v, double target, double by) {
    if (v < target) return std::min(target, v + by);
    return std::max(target, v - by);
}

// Shorter vectors pass unchanged, so a half-tilted stick still walks slowly; (3, 4) becomes (0.6,
// 0.8).
Vec2 limit1(Vec2 v) {
    const double l = v.length();
    return l > 1.0 ? v / l : v;
}

// Where a body stands when the scene has not given it a world yet.
BodyWorld& bare_world() {
    static BodyWorld w;
    return w;
}

// Sounds of the three combo steps.
constexpr std::array<double, 3> SWING_DB = {0.0, -1.5, 2.0};

// Frees a node at the end of the frame, or at once outside a tree.
void free_node(eng::Node* n) {
    if (!n) return;
    if (n->is_inside_tree()) n->queue_free();
    else if (n->parent()) n->parent()->remove_child(n);
}

}  // namespace

player::player() : Node2D("Player") { _spr = add_child<Sprite2D>("Body"); }
player::~player() = default;

void player::setup() {
    if (armed) {
        _spr->texture = Game.player_tex(Game.tool_broken());
        // Remembers the look just loaded, with -2 for a broken tool, so that _apply fetches a
        // texture again only when the look changes.
        _tool_seen = Game.tool_broken() ? -2 : Game.tool_lv;
    } else {
        _spr->texture = Game.tex("player_unarmed");
    }
    _apply();
}

// Sets the exact and the drawn place together, so the body shows at its new point before the next
// tick. The move is not tested against the world.
void player::place(Vec2 p) {
    if (!finite(p)) {
        eng::log::warning("Tubuh pemain tidak dipindah ke titik yang tidak terhingga");
        return;
    }
    pos_f = p;
    position = p.round();
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

BodyInput player::read_input() const {
    BodyInput in;
    const eng::Input* src = eng::Input::current();
    // With no input source the body gets a default BodyInput.
    if (!src) return in;
    in.move = limit1(src->get_vector("move_left", "move_right", "move_up", "move_down"));
    in.dash = src->is_action_just_pressed("dash");
    in.swing = src->is_action_just_pressed("swing");
    in.swing_down = src->is_action_pressed("swing");
    in.interact = src->is_action_just_pressed("interact");
    const Vec2 m = src->get_mouse_position();
    if (finite(m)) {
        in.has_mouse = true;
        in.mouse = (world ? *world : bare_world()).screen_to_world(m);
    }
    const auto pads = src->get_connected_pads();
    const int pad = pads.empty() ? 0 : pads.front();
    in.right_stick = limit1({src->get_pad_axis(pad, eng::PAD_RIGHT_X), src->get_pad_axis(pad, eng::PAD_RIGHT_Y)});
    return in;
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void player::tick(double delta) { tick_with(delta, read_input()); }

void player::tick_with(double delta, const BodyInput& in) {
    // A negative or non-finite delta counts as zero, so no timer runs backwards or turns into NaN.
    if (!std::isfinite(delta) || delta < 0.0) delta = 0.0;
    BodyWorld& w = world ? *world : bare_world();
    const Vec2 move = finite(in.move) ? limit1(in.move) : Vec2{};
    const int64_t now_ms = Game._tick_ms();

    // Afterimages fade whatever happens this frame.
    _age_ghosts(delta);

    // Aim by the scheme in use; the developer tools' aim wins.
    const Vec2 m = in.mouse - position;
    if (!Game.use_pad && !Game.use_touch) {
        // The vertical part is doubled because the lunge halves it again. A mouse at (10, 5) gives
        // 45 degrees, and the lunge along (cos, 0.5 sin) points back along (10, 5). Within 2 px of
        // the body the old aim stays.
        if (in.has_mouse && finite(m) && m.length() > 2.0) aim = std::atan2(2.0 * m.y, m.x);
    } else if (Game.use_touch) {
        if (move.length() > 0.3) {
            aim = std::atan2(2.0 * move.y, move.x);
        } else if (auto a = w.assist_aim(pos_f); a && std::isfinite(*a)) {
            aim = *a;
        }
    } else {
        const Vec2 rs = finite(in.right_stick) ? in.right_stick : Vec2{};
        if (rs.length() > 0.4) aim = std::atan2(2.0 * rs.y, rs.x);
        else if (move.length() > 0.3) aim = std::atan2(2.0 * move.y, move.x);
    }
    if (Game.dev_aim && std::isfinite(*Game.dev_aim)) aim = *Game.dev_aim;

    // Frozen, the body takes no walk of its own.
    const Vec2 dir = frozen ? Vec2{} : move;

    // Wading: the legs sink in and the feet stay wet a while after.
    in_water = _wet(pos_f);
    // At 3.5 per second the body needs about 0.29 s to sink fully or to rise again.
    sink = toward(sink, in_water ? 1.0 : 0.0, 3.5 * delta);
    _wet_t = in_water ? 0.9 : std::max(0.0, _wet_t - delta);

    moving = dir.length() > 0.1;

    // Walking (not while dashing): slower in water and while swinging, faster in boots.
    if (moving && !is_dashing()) {
        double speed = SPEED;
        if (in_water) speed *= 0.5;
        if (Game.has_flag("boots")) speed *= 1.15;
        if (is_swinging()) speed *= SWING_MOVE;
        const Vec2 before = pos_f;
        // Vertical walking is slowed to three quarters. The result may be shorter than asked or
        // turned aside, so the steps below measure the real movement.
        move_split(Vec2{dir.x, 0.75 * dir.y} * (speed * delta));
        // During a swing the body keeps facing its aim even when it walks another way.
        if (!is_swinging()) _set_dir(dir);
        const Vec2 moved = pos_f - before;
        _step_acc += moved.length();
        if (_step_acc >= 6.0 && moved.length() > 0.001) {
            _step_acc = 0.0;
            _step_side = -_step_side;
            if (!in_water) {
                const Vec2 d = moved.normalized();
                // The offset is at right angles to the movement and flattened vertically;
                // _step_side changes sign each time, which puts the prints left and right in turn.
                stepped.emit(pos_f + Vec2{-d.y * 2.5, d.x * 1.5} * double(_step_side), _wet_t > 0.0);
            }
        }
    }

    // The dash: a running one goes on in short probe steps; else one may start.
    _dash_cd = std::max(0.0, _dash_cd - delta);
    if (is_dashing()) {
        _dash_t -= delta;
        const Vec2 dv = _dash_dir * (DASH_SPEED * delta * (in_water ? 0.5 : 1.0));
        move_split(dv);
        _ghost_acc += delta;
        if (_ghost_acc >= 0.03) {
            _ghost_acc = 0.0;
            _add_ghost();
        }
        moving = true;
    } else if (Game.has_talent("dash") && !frozen && _dash_cd <= 0.0 && stamina >= dash_cost() &&
               now_ms >= Game.input_block_until && in.dash) {
        Vec2 dd = dir.length() < 0.1 ? Vec2{std::cos(aim), std::sin(aim)} : dir;
        // Normalised after the flattening, so a dash is equally fast in every screen direction.
        Vec2 unit = Vec2{dd.x, 0.75 * dd.y}.normalized();
        if (unit.length() == 0.0) unit = {double(face), 0.0};
        _dash_dir = unit;
        _dash_t = DASH_TIME;
        _dash_cd = dash_cd_max();
        stamina -= dash_cost();
        _stam_wait = 0.35;
        _ghost_acc = 0.0;
        // The swing ends through _end_swing, so its place in the combo is kept for the next press.
        if (is_swinging()) _end_swing();
        _set_dir(dd);
        w.play("swing", -4.0);
        dashed.emit(pos_f);
    }

    // Swing input: a press is buffered for a moment; the use key cuts a swing short.
    const bool can_act = armed && !frozen && now_ms >= Game.input_block_until;
    if (can_act && in.swing) {
        // A press during a swing or a dash is kept for 0.28 s, so it can still start the next
        // swing once that is allowed.
        _buf = 0.28;
        _held = true;
    }
    // _held is set only by a fresh press, so a key kept down through a freeze does not swing when
    // the freeze ends.
    if (!in.swing_down || !can_act) _held = false;
    _buf = std::max(0.0, _buf - delta);
    if (is_swinging() && can_act && in.interact) _end_swing();

    if (is_swinging()) {
        // The running swing: lunge until the hit, the hit, then the end, the next
        // step of the combo, or walking away from the recovery.
        const Swing& S = SWINGS[size_t(step)];
        const double th = S.hit_time();
        if (!is_dashing() && swing_t < th) {
            // The share of the time to the hit that falls in this frame. With the hit at 0.10 s
            // and frames of 0.04 s the shares are 0.4, 0.4 and 0.2, so the lunge asks for its full
            // length at any frame rate.
            const double part = std::min(delta, std::max(0.0, th - swing_t)) / th;
            move_split(Vec2{std::cos(aim), 0.5 * std::sin(aim)}.normalized() * (S.lunge * part));
        }
        swing_t += delta;
        if (!_hit_done && swing_t >= th) {
            // Keeps the hit to one per swing, even when a long frame jumps far past its time.
            _hit_done = true;
            swing_hit.emit(pos_f, aim);
            if (!Game.tool_broken()) slashed.emit(step, pos_f, aim);
        }
        if (swing_t >= S.end_time()) {
            _end_swing();
        } else if (_hit_done && swing_t >= S.link && (_buf > 0.0 || _held) && can_act) {
            _start_swing(step + 1);
        } else if (_hit_done && moving && swing_t >= th + S.rec / 2.0 && _buf <= 0.0 && !_held) {
            _end_swing();
        }
    } else {
        // Between swings: the combo waits a moment for the next press or a held key.
        _keep = std::max(0.0, _keep - delta);
        // When the wait has run out, the combo begins again at its first step.
        if (_keep <= 0.0) _next = 0;
        if (can_act && !is_dashing() && (_buf > 0.0 || _held)) _start_swing(_next);
    }

    // Stamina comes back after its wait.
    if (_stam_wait > 0.0) _stam_wait = std::max(0.0, _stam_wait - delta);
    else stamina = std::min(100.0, stamina + 24.0 * (1.0 + 0.2 * Game.tal("wind")) * delta);

    // Footfalls on the animation clock.
    _anim_t += delta;
    // One phase lasts three walking frames of 0.08 s, so the six-frame walk has two footfalls.
    const int ph = int(_anim_t / 0.24);
    if (ph != _foot_ph) {
        _foot_ph = ph;
        if (moving && sink < 0.3) footfall.emit();
    }

    // Drawn on whole screen pixels.
    position = w.px_snap(pos_f);
    _apply();
}

// ---------------------------------------------------------------------------
// Swings
// ---------------------------------------------------------------------------

void player::_start_swing(int s) {
    // Without enough stamina the press and the hold are both dropped; otherwise the swing would be
    // tried again on the following frames and start by itself once stamina had returned.
    if (stamina < Game.swing_cost()) {
        _buf = 0.0;
        _held = false;
        return;
    }
    step = std::clamp(s, 0, 2);
    swing_t = 0.0;
    _hit_done = false;
    _buf = 0.0;
    _keep = 0.0;
    stamina -= Game.swing_cost();
    _stam_wait = 0.7;
    (world ? *world : bare_world()).play("swing", SWING_DB[size_t(step)]);
    _set_dir({std::cos(aim), 0.5 * std::sin(aim)});
}

// After the first or second step the next one stays on offer for COMBO_KEEP seconds; after the
// third the combo starts over.
void player::_end_swing() {
    swing_t = -1.0;
    if (step >= 2) {
        _next = 0;
        _keep = 0.0;
    } else {
        _next = step + 1;
        _keep = COMBO_KEEP;
    }
}

// During step 0 this shows 1, and in the wait after it _next is also 1, so the number holds steady
// between swings.
int player::combo_shown() const {
    if (is_swinging()) return step + 1;
    return _keep > 0.0 ? _next : 0;
}

double player::dash_cd_max() const { return Game.dash_cooldown(); }
double player::dash_cost() const { return Game.dash_stamina(); }

double player::dash_wait() const {
    // The wait as a share of the full cooldown, 1 right after a dash and 0 when ready. A cooldown
    // of zero gives 0 instead of a division by zero.
    const double full = dash_cd_max();
    return full > 0.0 ? std::clamp(_dash_cd / full, 0.0, 1.0) : 0.0;
}

double player::waterline_y() const {
    // Matches the lower edge of the cut sprite in _apply and must change with it: fully sunk this
    // is y + 1 + 8 - 11 = y - 2, and there the offset -44 plus the height 42 is also -2.
    return position.y + 1.0 + std::round(8.0 * sink) - std::round(11.0 * sink);
}

// ---------------------------------------------------------------------------
// Facing
// ---------------------------------------------------------------------------

void player::_set_dir(Vec2 d) {
    // Without a direction the last facing stays.
    if (!finite(d) || d.length_squared() == 0.0) return;
    // Eight sectors of 45 degrees on the screen: 0 right, 2 down, 4 left, 6 up.
    int sector = int(std::lround(std::atan2(d.y, d.x) / (PI / 4.0))) % 8;
    // Angles above the horizontal are negative: (-1, -1) is -135 degrees, rounds to -3 and becomes
    // sector 5, up and to the left.
    if (sector < 0) sector += 8;
    switch (sector) {
        case 2: view = 2; break;
        case 6: view = 3; break;
        case 0: face = 1; view = 4; break;
        case 4: face = -1; view = 4; break;
        case 1: face = 1; view = 0; break;
        case 3: face = -1; view = 0; break;
        case 5: face = -1; view = 1; break;
        case 7: face = 1; view = 1; break;
        default: break;
    }
    up = view == 1 || view == 3;
}

// ---------------------------------------------------------------------------
// Moving with collision
// ---------------------------------------------------------------------------

bool player::_stands(Vec2 p) const { return (world ? *world : bare_world()).can_stand(p); }
bool player::_wet(Vec2 p) const { return (world ? *world : bare_world()).water_at(p); }

bool player::_ok(Vec2 p) const {
    // The feet point must stand in either case; the points around it count only while the body is
    // not wedged.
    if (!_stands(p)) return false;
    if (_tight) return true;
    for (Vec2 o : _BODY)
        if (!_stands(p + o)) return false;
    return true;
}

// Tries the whole step, then each axis alone, then a slant, then a way round a corner, and takes
// the first that serves. _tight is worked out anew for each step and governs every _ok test in it.
void player::move_by(Vec2 v) {
    // No move, or no sensible one: nothing to test and nothing to divide by.
    if (!finite(v) || v.length_squared() == 0.0) return;
    const Vec2 before = pos_f;
    // A body already wedged goes by its feet alone, so it can always walk out.
    _tight = false;
    for (Vec2 o : _BODY)
        if (!_stands(pos_f + o)) {
            _tight = true;
            break;
        }
    if (_ok(pos_f + v)) {
        pos_f += v;
        return;
    }
    if (_ok(pos_f + Vec2{v.x, 0.0})) pos_f.x += v.x;
    // Tested from the x just reached, so both axis moves together cannot end on a spot that was
    // refused.
    if (_ok(pos_f + Vec2{0.0, v.y})) pos_f.y += v.y;
    const double len = v.length();
    // A slide that keeps at least 30 % of the step is good enough; a shorter one counts as stuck.
    if ((pos_f - before).length() >= 0.3 * len) return;

    // Along a wall on the slant of the ground.
    static constexpr std::array<Vec2, 2> SLANTS = {{{0.894, 0.447}, {0.894, -0.447}}};
    bool found = false;
    double best_d = 0.0;
    Vec2 best;
    for (Vec2 axis : SLANTS) {
        // The projection's sign picks the way along the slant. For v = (1, 0) both slants give
        // 0.894 and candidates near (0.8, 0.4) and (0.8, -0.4); on a tie the first free one stays.
        const double d = v.dot(axis);
        if (std::abs(d) <= 0.0) continue;
        const Vec2 cand = axis * d;
        if (!_ok(before + cand)) continue;
        if (!found || std::abs(d) > std::abs(best_d)) {
            found = true;
            best_d = d;
            best = cand;
        }
    }
    if (found) {
        // Starts from `before`, so the short axis slide is replaced and not added to.
        pos_f = before + best;
        return;
    }

    // Round a corner by one step's length toward the free side.
    const Vec2 side = Vec2{-v.y, v.x} / len;
    for (double k : {3.0, -3.0, 6.0, -6.0, 10.0, -10.0}) {
        const Vec2 shift = side * (k > 0 ? len : -len);
        // Looks 3, 6, then 10 px to either side for a place where the step would be free, but
        // moves only one step's length that way, so the body rounds the corner over several steps
        // without a jump.
        if (_ok(before + side * k + v) && _ok(before + shift)) {
            pos_f = before + shift;
            return;
        }
    }
    // Nothing served: the partial slide along the axes stands.
}

void player::move_split(Vec2 v) {
    if (!finite(v)) return;
    const double len = v.length();
    if (len <= 0.0) return;
    // A length of 2.5 times MAX_STEP makes three equal parts. Each is tested by itself, so a fast
    // dash cannot leap over a narrow obstacle, and each can slide on its own.
    const int n = std::max(1, int(std::ceil(len / MAX_STEP)));
    const Vec2 part = v / double(n);
    for (int i = 0; i < n; ++i) move_by(part);
}

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

int player::_frame() const {
    if (is_swinging()) {
        const Swing& S = SWINGS[size_t(step)];
        int idx = 0;
        // Counts the phase times already passed. The last entry is left out, so the index stays on
        // the final frame until the swing ends.
        for (size_t i = 0; i + 1 < S.t.size(); ++i)
            if (swing_t >= S.t[i]) ++idx;
        // Standing uses the first block of swing frames; moving switches between the second and
        // third every 0.12 s.
        const int variant = moving ? 1 + int(_anim_t / 0.12) % 2 : 0;
        return 10 + variant * BLOCK + S.f0 + idx;
    }
    // In each row frames 0 to 3 are the idle ones, 4 to 9 the walk, and the swings begin at 10.
    if (moving) return 4 + int(_anim_t / 0.08) % 6;
    return int(_anim_t / 0.22) % 4;
}

void player::_apply() {
    if (armed) {
        const int look = Game.tool_broken() ? -2 : Game.tool_lv;
        if (look != _tool_seen) {
            _spr->texture = Game.player_tex(Game.tool_broken());
            _tool_seen = look;
        }
    }
    const int frame = _frame();
    // In water the region is cut from below to hide the legs, down to 42 px when fully sunk.
    const double height = sink > 0.05 ? 53.0 - std::round(11.0 * sink) : 64.0;
    _spr->region = eng::Rect2(frame * CELL, view * CELL, CELL, height);
    _spr->flip_h = face == -1;
    double hop = 0.0;
    if (is_swinging()) {
        const Swing& S = SWINGS[size_t(step)];
        const double th = S.hit_time();
        // Half a sine wave: highest midway to the hit and back on the ground when it lands.
        if (swing_t < th) hop = std::round(S.hop * std::sin(PI * std::clamp(swing_t / th, 0.0, 1.0)));
    }
    _spr->offset = {face == -1 ? -33.0 : -30.0, -52.0 + std::round(8.0 * sink) - hop};
}

void player::_add_ghost() {
    Afterimage g;
    // One pixel up here and one down in the sprite's offset cancel out on screen, but the smaller
    // y sorts the ghost behind the body in a YSort.
    g.position = position - Vec2{0.0, 1.0};
    if (auto* layer = dynamic_cast<Node2D*>(parent())) {
        auto* s = layer->add_child<Sprite2D>("Afterimage");
        s->texture = _spr->texture;
        s->region = _spr->region;
        s->flip_h = _spr->flip_h;
        s->offset = _spr->offset + Vec2{0.0, 1.0};
        s->position = g.position;
        s->modulate = Afterimage::TINT;
        g.node = s;
    }
    ghosts.push_back(std::move(g));
}

void player::_age_ghosts(double delta) {
    for (Afterimage& g : ghosts) {
        g.age += delta;
        // The node may already be gone, for example with its layer; the entry still ages and is
        // removed on time.
        if (Sprite2D* s = g.node.get()) s->modulate.a = float(g.alpha());
    }
    std::erase_if(ghosts, [](Afterimage& g) {
        if (g.age < Afterimage::LIFE) return false;
        free_node(g.node.get());
        return true;
    });
}
