// The isles scene: props, hens, butterflies and fireflies, leaves, footprints
// and ripples, and the ground, glow and fx drawing hooks.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/os/rng.hpp"
#include "scenes/garden.hpp"
#include "world/ambient_life.hpp"
#include "world/player.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/sliced_art.hpp"
#include "world/sprite2d.hpp"
#include "world/ysort.hpp"

namespace {
eng::Rng& rng() { return eng::Rng::global(); }

eng::Color rgba(double r, double g, double b, double a) { return eng::Color(float(r), float(g), float(b), float(a)); }

eng::Color with_alpha(eng::Color c, double a) {
    c.a = float(a);
    return c;
}
}  // namespace

// ---------------------------------------------------------------------------
// Props
// ---------------------------------------------------------------------------

ShadowEllipse* Garden::_ground_shadow(eng::Vec2 p, double rx, double ry) { return add_shadow_ellipse(p, rx, ry); }

void Garden::_build_props() {
    for (const eng::Vec2& p : data.ferns) {
        if (_near_giant(p, 1.0) || _in_clearing(p)) continue;
        Sprite2D* s = add_sprite("fern", p, {-11, -11}, 2);
        life->add_prop(s->parent2d(), "fern", 15);
        _ground_shadow(p + eng::Vec2{3, 0}, 9, 2);
    }
    for (const garden::Rock& r : data.rocks) {
        const eng::Vec2 p{r.x, r.y};
        if (_near_giant(p, 1.1) || _in_clearing(p)) continue;
        Sprite2D* s = add_sprite("rock", p, {-16, -21}, 3);
        s->frame = ((r.frame % 3) + 3) % 3;
        life->add_prop(s->parent2d(), "rock");
        _ground_shadow(p + eng::Vec2{3, 0}, 12, 3);
        add_projected_shadow(s, {32, 24}, {16, 21});
        _grid_add({p + eng::Vec2{0, -2}, 12, 5, nullptr});
    }
    add_auto_sliced("truck", truck + eng::Vec2{-32, -40}, std::nullopt, 15);
    {
        std::vector<eng::Vec2> pts;
        for (int k = 0; k < 20; ++k) {
            const double a = k * 2 * M_PI / 20, dy = 10 * std::sin(a);
            pts.push_back(truck + eng::Vec2{12 + 26 * std::cos(a) + 1.6 * dy, 6 + dy});
        }
        add_shadow_polygon(pts);
    }
    {
        Sprite2D* s = add_sprite("angkong", angk + eng::Vec2{0, -1}, {-15, -14});
        life->add_prop(s->parent2d(), "wood");
        _ground_shadow(angk + eng::Vec2{0, -1}, 14, 3);
    }
    add_auto_sliced("pondok", pon - pon_anchor);
    add_shadow_box({pon + eng::Vec2{-57.6, -28.8}, pon + eng::Vec2{-6.4, -54.4}, pon + eng::Vec2{51.2, -25.6}, pon},
                   26 / 0.78);
    // Sorted below the world's bottom edge: always in front.
    {
        auto tex = Game.tex("garden_boat");
        auto* n = ysort->add_child<Node2D>("Boat");
        n->position = {boat.x, double(WH + 1)};
        auto* s = n->add_child<Sprite2D>(tex, eng::Vec2{-tex->width() / 2.0, -tex->height() / 2.0});
        s->position = {0, boat.y - (WH + 1)};
    }
    // The dock lamp, drawn in code.
    {
        eng::Image img(6, 24);
        const eng::Color ink = GameCore::INK, cream = GameCore::CREAM, gold = GameCore::GOLD;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 6; ++x) {
                eng::Color c = gold;
                if (x == 0 || x == 5 || y == 0 || y == 6) c = ink;
                else if (y == 1) c = cream;
                img.set_pixel(x, y, c);
            }
        for (int y = 7; y < 24; ++y) {
            img.set_pixel(1, y, ink);
            img.set_pixel(2, y, eng::Color::hex("5e4233"));
            img.set_pixel(3, y, eng::Color::hex("3d2a26"));
            img.set_pixel(4, y, ink);
        }
        _lamp_tex = eng::Texture::from_image(std::move(img), "dock_lamp");
        auto* n = ysort->add_child<Node2D>("DockLamp");
        n->position = dock_lamp;
        n->add_child<Sprite2D>(_lamp_tex, eng::Vec2{-3, -24});
    }
}

// ---------------------------------------------------------------------------
// Hens
// ---------------------------------------------------------------------------

bool Garden::_hen_ok(eng::Vec2 p) {
    return p.x > 12 && p.x < WW - 12 && p.y > 16 && p.y < WH - 8 && kind_at(p) <= 2 && !solid_at(p);
}

eng::Vec2 Garden::_free_spot(eng::Vec2 p) {
    for (int r = 0; r <= 54; r += 6)
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            const eng::Vec2 q = p + eng::Vec2{r * std::cos(a), r * std::sin(a) * 0.5};
            if (_hen_ok(q)) return q;
        }
    return p;
}

void Garden::_build_hens() {
    for (const HenSpot& spot : HEN_SPOTS) {
        Hen h;
        h.kind = spot.kind;
        const bool chicken = h.kind == "chicken";
        h.w = chicken ? 14 : 7;
        h.h = chicken ? 13 : 7;
        h.pos = h.home = h.tgt = _free_spot(spot.p + off);
        h.wait = rng().randf_range(0.5, 3);
        h.at = rng().randf_range(0, 3);
        h.spr = add_sprite(h.kind, h.pos, {-h.w / 2.0, -double(h.h)}, 5);
        h.node = h.spr->parent2d();
        h.sh = _ground_shadow(h.pos + eng::Vec2{1, 0}, chicken ? 5 : 2, chicken ? 2 : 1);
        hens.push_back(h);
    }
}

void Garden::_scare_hen(Hen& h, double panic, double hop) {
    h.panic = panic;
    h.hop = hop;
}

void Garden::_update_hens(double delta) {
    const eng::Vec2 threat = Game.attract ? (att_ptr == NO_POINTER ? eng::Vec2{-1e6, -1e6} : att_ptr)
                                          : (player ? player->pos_f : eng::Vec2{-1e6, -1e6});
    auto iso = [](eng::Vec2 d) { return std::hypot(d.x, 2 * d.y); };
    for (size_t i = 0; i < hens.size(); ++i) {
        Hen& h = hens[i];
        const bool chicken = h.kind == "chicken";
        const eng::Vec2 before = h.pos;
        if (iso(h.pos - threat) < 46 && h.panic < 0.5) {
            if (chicken && h.panic <= 0) Game.sfx("cluck");
            h.panic = 0.7;
        }
        h.panic = std::max(0.0, h.panic - delta);
        h.hop = std::max(0.0, h.hop - delta);
        h.flip_cd = std::max(0.0, h.flip_cd - delta);
        h.at += delta;
        eng::Vec2 step;
        if (h.panic > 0) {
            eng::Vec2 away = h.pos - threat;
            away = away.length() < 1e-6 ? eng::Vec2{1, 0} : away.normalized();
            step = away * ((chicken ? 78 : 70) * delta);
            h.tgt = h.pos;
            h.wait = 0.6;
        } else {
            const eng::Vec2 to = h.tgt - h.pos;
            if (to.length() > 1.5) {
                step = to.normalized() * std::min(to.length(), 15 * delta);
            } else {
                h.wait -= delta;
                if (h.wait <= 0) {
                    h.wait = rng().randf_range(1.2, 4);
                    eng::Vec2 t = h.pos + eng::Vec2{rng().randf_range(-26, 26), rng().randf_range(-13, 13)};
                    if ((h.pos - h.home).length() > 70) t = (h.pos + h.home) * 0.5;
                    if (_hen_ok(t)) h.tgt = t;
                }
            }
        }
        if (step.x != 0 && _hen_ok(h.pos + eng::Vec2{step.x, 0})) h.pos.x += step.x;
        if (step.y != 0 && _hen_ok(h.pos + eng::Vec2{0, step.y})) h.pos.y += step.y;
        {
            const eng::Vec2 d = h.pos - threat;
            const double dd = iso(d);
            if (dd < 16 && dd > 1e-6) {
                const eng::Vec2 u{d.x / dd, 2 * d.y / dd};
                const eng::Vec2 to = threat + eng::Vec2{u.x * 16, u.y * 16 / 2};
                if (_hen_ok(to)) h.pos = to;
            }
        }
        for (size_t j = 0; j < hens.size(); ++j) {
            if (j == i) continue;
            const Hen& o = hens[j];
            const double want = chicken && o.kind == "chicken" ? 12 : 8;
            const eng::Vec2 d = h.pos - o.pos;
            const double l = d.length();
            if (l >= want || l < 1e-6) continue;
            const eng::Vec2 to = h.pos + d / l * ((want - l) / 2);
            if (_hen_ok(to)) h.pos = to;
        }
        const eng::Vec2 moved = h.pos - before;
        if (h.panic <= 0 && moved.length() <= 0.05 && (h.tgt - h.pos).length() > 1.5) {
            h.stk += delta;
            if (h.stk > 0.8) {
                h.tgt = h.pos;
                h.stk = 0;
            }
        } else {
            h.stk = 0;
        }
        const bool is_moving = moved.length() > 0.01;
        if (is_moving && h.flip_cd <= 0) {
            int face = h.face;
            bool up = h.up;
            if (std::abs(moved.x) > 0.04) face = moved.x > 0 ? 1 : -1;
            up = -moved.y > 0.03 && 2 * -moved.y > 0.7 * std::abs(moved.x);
            if (face != h.face || up != h.up) {
                h.face = face;
                h.up = up;
                h.flip_cd = 0.25;
            }
        }
        int frame;
        if (is_moving) {
            const double per = h.panic > 0 ? 0.08 : 0.16;
            const bool stepping = int(h.at / per) % 2 == 1;
            frame = stepping ? (h.up ? 3 : 4) : (h.up ? 2 : 0);
        } else {
            frame = h.up ? 2 : 0;
            const double w = std::fmod(h.at, 2.7);
            if (w < 0.9 && int(w / 0.3) % 2 == 1) frame += 1;
        }
        h.spr->frame = frame;
        h.spr->flip_h = h.face < 0;
        double lift = 0;
        if (h.hop > 0) lift = std::sin((0.3 - h.hop) / 0.3 * M_PI) * 7;
        else if (h.panic > 0 && is_moving) lift = int(h.at / 0.08) % 2 ? 1 : 0;
        const eng::Vec2 snap = px_snap(h.pos);
        h.node->position = snap + eng::Vec2{0, 1};
        h.spr->position = {0, -lift - 1};
        if (h.sh) h.sh->position = snap + eng::Vec2{1, 0};
    }
}

// ---------------------------------------------------------------------------
// Butterflies, fireflies, leaves
// ---------------------------------------------------------------------------

void Garden::_build_ambient() {
    for (int i = 0; i < N_BUTTERFLIES; ++i) {
        Butterfly b;
        for (int tries = 0; tries < 12; ++tries) {
            b.home = {rng().randf_range(80, WW - 80), rng().randf_range(60, WH - 120)};
            if (kind_at(b.home) == 1) break;
        }
        b.ph = rng().randf_range(0, 2 * M_PI);
        b.sp = rng().randf_range(0.5, 0.9);
        auto* n = ysort->add_child<Node2D>("Butterfly");
        n->position = b.home;
        // Over everything sorted, as the layer above the objects draws.
        n->sort_offset = 1e6;
        b.spr = n->add_child<Sprite2D>(Game.tex(i % 2 ? "butterfly2" : "butterfly"), eng::Vec2{-2, -2}, 2);
        bflies.push_back(b);
    }
    for (int i = 0; i < N_FIREFLIES; ++i) {
        Firefly f;
        f.p = {rng().randf_range(20, WW - 20), rng().randf_range(20, WH - 60)};
        f.ph = rng().randf_range(0, 2 * M_PI);
        f.sp = rng().randf_range(0.6, 1.3);
        flies.push_back(f);
    }
}

void Garden::_add_leaves(eng::Vec2 foot, int n, eng::Rect2 start, eng::Rect2 speed,
                         const std::vector<const char*>& cols, double gy_lo, double gy_hi) {
    for (int i = 0; i < n; ++i) {
        Leaf l;
        l.p = foot + eng::Vec2{rng().randf_range(start.pos.x, start.pos.x + start.size.x),
                               rng().randf_range(start.pos.y, start.pos.y + start.size.y)};
        l.v = {rng().randf_range(speed.pos.x, speed.pos.x + speed.size.x),
               rng().randf_range(speed.pos.y, speed.pos.y + speed.size.y)};
        l.gy = foot.y + rng().randf_range(gy_lo, gy_hi);
        l.c = eng::Color::hex(cols.empty() ? "58b548" : cols[size_t(i) % cols.size()]);
        leaves.push_back(l);
    }
}

void Garden::_update_ambient(double delta) {
    const EnvLight e = Game.env();
    const double n = e.light, r = std::clamp(e.rain, 0.0, 1.0);
    const int shown = std::max(0, N_BUTTERFLIES - 3 * Game.harm_stage());
    for (size_t i = 0; i < bflies.size(); ++i) {
        Butterfly& b = bflies[i];
        const double a = time * b.sp + b.ph;
        const eng::Vec2 p =
            b.home + eng::Vec2{30 * std::cos(a) + 9 * std::sin(2.3 * a),
                               12 * std::sin(1.4 * a) - 14 + 2 * std::sin(6 * time + b.ph)};
        Node2D* node = b.spr->parent2d();
        node->position = px_snap(p);
        b.spr->frame = int(time * 9) % 2;
        b.spr->flip_h = std::sin(a) < 0;
        const double op = std::clamp((0.5 - n) / 0.25, 0.0, 1.0) * (1 - r);
        b.spr->self_modulate = eng::Color(1, 1, 1, float(op));
        b.spr->visible = int(i) < shown && op >= 0.02;
    }
    for (Leaf& l : leaves) {
        l.t += delta;
        l.v.y += 60 * delta;
        l.p += eng::Vec2{l.v.x + 10 * std::sin(9 * l.t), std::min(l.v.y, 34.0)} * delta;
    }
    std::erase_if(leaves, [](const Leaf& l) { return l.p.y >= l.gy || l.t > 2.2; });
}

// ---------------------------------------------------------------------------
// Footprints and ripples
// ---------------------------------------------------------------------------

void Garden::_on_stepped(eng::Vec2 p, bool wet) {
    if (!wet) on_walk_step(p);
    Footprint f;
    f.p = {std::round(p.x), std::round(p.y)};
    f.wet = wet;
    f.soil = _is_soil(p);
    f.life = wet ? 3.6 : 3.0;
    prints.push_back(f);
    if (prints.size() > size_t(MAX_PRINTS)) prints.erase(prints.begin());
}

void Garden::_update_fx(double delta) {
    for (Footprint& f : prints) f.t += delta;
    std::erase_if(prints, [](const Footprint& f) { return f.t >= f.life; });
    for (Ripple& r : ripples) r.t += delta;
    std::erase_if(ripples, [](const Ripple& r) { return r.t >= 0.9; });
    if (player && player->sink > 0.4 && player->moving) {
        _ripple_t -= delta;
        if (_ripple_t <= 0) {
            _ripple_t = 0.22;
            ripples.push_back({{player->pos_f.x, player->waterline_y()}, 0.0});
            if (++_ripple_n % 3 == 0) Game.sfx("splash");
        }
    }
    _cone_flash = std::max(0.0, _cone_flash - delta);
}

void Garden::_after(double secs, std::function<void()> f) { _later.push_back({secs, std::move(f)}); }

void Garden::_update_later(double delta) {
    if (_later.empty()) return;
    std::vector<Later> due;
    for (Later& l : _later) l.t -= delta;
    for (auto it = _later.begin(); it != _later.end();) {
        if (it->t <= 0) {
            due.push_back(std::move(*it));
            it = _later.erase(it);
        } else {
            ++it;
        }
    }
    for (Later& l : due) l.f();
}

// ---------------------------------------------------------------------------
// Drawing hooks
// ---------------------------------------------------------------------------

void Garden::_ellipse(eng::Canvas& c, eng::Vec2 centre, double rx, double ry, eng::Color col) {
    eng::Vec2 prev = centre + eng::Vec2{rx, 0};
    for (int i = 1; i <= 16; ++i) {
        const double a = i * 2 * M_PI / 16;
        const eng::Vec2 p = centre + eng::Vec2{rx * std::cos(a), ry * std::sin(a)};
        c.line(prev, p, col, 1.0);
        prev = p;
    }
}

void Garden::draw_ground(eng::Canvas& c) {
    _draw_guide(c);
    _draw_blight(c);
    _draw_debris(c);
    for (const Footprint& f : prints) {
        const double a = (1 - f.t / f.life) * (f.wet ? 1.0 : f.soil ? 0.75 : 0.8);
        const eng::Color col = f.soil ? rgba(0.478, 0.196, 0.133, a) : rgba(0.114, 0.361, 0.212, a);
        c.rect({f.p.x - 1, f.p.y - 1, 3, 2}, col);
    }
    for (const Ripple& r : ripples) {
        const double u = r.t / 0.9;
        _ellipse(c, r.p, 5 + 12 * u, 2 + 4 * u, rgba(0.6, 0.84, 0.78, 0.6 * (1 - u)));
    }
    if (player && player->sink > 0.4)
        _ellipse(c, {player->pos_f.x + 1, player->waterline_y()}, 9 + std::sin(4 * time), 3,
                 rgba(0.6, 0.84, 0.78, 0.75));
    _draw_cone(c);
}

void Garden::draw_glow(eng::Canvas& c) {
    const double n = Game.env().light;
    if (n > 0.3) {
        const eng::Color col = rgba(0.894, 0.973, 0.416, 1);
        for (const Firefly& f : flies) {
            const double b = std::sin(time * f.sp * 2 + f.ph);
            if (b <= -0.2) continue;
            const eng::Vec2 p = f.p + eng::Vec2{14 * std::sin(0.5 * time * f.sp + f.ph),
                                                8 * std::sin(0.7 * time * f.sp + 2 * f.ph)};
            const eng::Vec2 q{std::round(p.x), std::round(p.y)};
            const double a = std::clamp((n - 0.3) / 0.5, 0.0, 1.0) * std::clamp(b + 0.2, 0.0, 1.0);
            c.rect({q.x, q.y, 1, 1}, with_alpha(col, a));
            const eng::Color halo = with_alpha(col, 0.3 * a);
            c.rect({q.x - 1, q.y, 1, 1}, halo);
            c.rect({q.x + 1, q.y, 1, 1}, halo);
            c.rect({q.x, q.y - 1, 1, 1}, halo);
            c.rect({q.x, q.y + 1, 1, 1}, halo);
        }
    }
    _draw_fires(c);
    _draw_smoke(c);
    _draw_plumes(c);
    _draw_haze(c);
}

void Garden::draw_fx(eng::Canvas& c) {
    for (const Leaf& l : leaves) c.rect({std::round(l.p.x), std::round(l.p.y), 2, 1}, l.c);
}
