#include "world/player.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/input/input.hpp"
#include "world/sprite2d.hpp"
#include "world/world_base.hpp"

void player::setup() {
    if (!children().empty()) return;
    auto* s = add_child<Sprite2D>("Body");
    s->texture = armed ? Game.player_tex(Game.tool_broken()) : Game.tex("player_unarmed");
    _apply();
}

Sprite2D* player::sprite() const {
    return children().empty() ? nullptr : dynamic_cast<Sprite2D*>(children().front().get());
}

void player::place(eng::Vec2 p) {
    pos_f = p;
    position = p.round();
}

double player::waterline_y() const { return position.y + 1 + std::round(8 * sink) - std::round(11 * sink); }

void player::tick(double delta) {
    eng::Vec2 dir;
    if (!frozen)
        if (eng::Input* in = eng::Input::current())
            dir = in->get_vector("move_left", "move_right", "move_up", "move_down");
    if (dir.length() > 1.0) dir = dir.normalized();
    in_water = world && world->water_at(pos_f);
    const double target = in_water ? 1.0 : 0.0;
    sink += std::clamp(target - sink, -3.5 * delta, 3.5 * delta);
    moving = dir.length() > 0.1;
    if (moving) {
        const double speed = SPEED * (in_water ? 0.5 : 1.0);
        const eng::Vec2 v{dir.x * speed * delta, 0.75 * dir.y * speed * delta};
        const eng::Vec2 before = pos_f;
        auto ok = [this](eng::Vec2 p) { return !world || world->can_stand(p); };
        if (ok(pos_f + v)) pos_f += v;
        else {
            if (ok(pos_f + eng::Vec2{v.x, 0})) pos_f.x += v.x;
            if (ok(pos_f + eng::Vec2{0, v.y})) pos_f.y += v.y;
        }
        if (std::fabs(dir.x) > 0.2) face = dir.x > 0 ? 1 : -1;
        view = std::fabs(dir.x) > 0.2 ? (dir.y < -0.3 ? 1 : dir.y > 0.3 ? 0 : 4) : (dir.y < 0 ? 3 : 2);
        const double moved = (pos_f - before).length();
        _step_acc += moved;
        if (_step_acc >= 6.0 && moved > 0.001) {
            _step_acc = 0.0;
            if (!in_water) stepped.emit(pos_f, false);
        }
    }
    _anim_t += delta;
    const int ph = int(_anim_t / 0.24);
    if (ph != _foot_ph && moving && sink < 0.3) footfall.emit();
    _foot_ph = ph;
    position = world ? world->px_snap(pos_f) : pos_f.round();
    _apply();
}

void player::_apply() {
    Sprite2D* s = sprite();
    if (!s || !s->texture) return;
    const int cols = std::max(1, s->texture->width() / CELL), rows = std::max(1, s->texture->height() / CELL);
    const int f = moving ? 4 + int(_anim_t / 0.08) % 6 : int(_anim_t / 0.22) % 4;
    const int col = std::min(f, cols - 1), row = std::min(view, rows - 1);
    const double h = sink > 0.05 ? 53 - std::round(11 * sink) : CELL;
    if (cols * CELL <= s->texture->width() && rows * CELL <= s->texture->height() && s->texture->width() >= CELL)
        s->region = eng::Rect2(col * CELL, row * CELL, CELL, h);
    else
        s->region.reset();
    s->flip_h = face < 0;
    s->offset = {face < 0 ? -33.0 : -30.0, -52 + std::round(8 * sink)};
}
