// The world scene base: the draw-layer callbacks, the quest marker, key
// prompts, rain, name tags, particles and floating texts.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "seams/hud_iface.hpp"
#include "hud/hud.hpp"
#include "services/input_manager.hpp"
#include "world/ambient_life.hpp"
#include "world/player.hpp"
#include "world/point_light.hpp"
#include "world/sprite2d.hpp"
#include "world/world_base.hpp"
#include "world/world_fx.hpp"

namespace {

// A soft round glow, white with its opacity falling to the rim; tinted when drawn.
std::shared_ptr<eng::Texture> glow_texture() {
    // Built on the first call and shared by every light after that, so the pixel loop runs once.
    static std::shared_ptr<eng::Texture> t = [] {
        const int n = 64;
        eng::Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measures from pixel centres, so the glow is symmetric: x = 0 gives -0.984 and x
                // = 63 gives 0.984. Corners lie beyond distance 1 and are clamped to full
                // transparency.
                const double dx = (x + 0.5) / (n / 2.0) - 1.0, dy = (y + 0.5) / (n / 2.0) - 1.0;
                const double d = std::min(1.0, std::sqrt(dx * dx + dy * dy));
                const double a = (1.0 - d) * (1.0 - d);
                img.set_pixel(x, y, eng::Color(1, 1, 1, float(a)));
            }
        return eng::Texture::from_image(std::move(img), "world_glow");
    }();
    return t;
}

// Scales the colour's own opacity instead of replacing it: a colour at 0.5 with a = 0.4 ends at
// 0.2. Values of a above 1 count as 1.
eng::Color with_a(eng::Color c, double a) { return c.with_alpha(float(std::clamp(a, 0.0, 1.0)) * c.a); }

// std::fmod keeps the sign of x, so negative results are shifted up by m: -10 with m = 100 gives
// 90. m must be positive.
double fposmod(double x, double m) {
    const double r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Layer callbacks
// ---------------------------------------------------------------------------

void world_base::_on_ground_draw(eng::Canvas& c) {
    draw_ground(c);
    // Low particles are drawn here and the others in _on_glow_draw, so the two passes never draw
    // the same particle twice.
    _draw_parts(c, true);
}

void world_base::_on_fx_draw(eng::Canvas& c) { draw_fx(c); }

void world_base::_on_glow_draw(eng::Canvas& c) {
    draw_glow(c);
    _draw_lights(c);
    if (life) life->draw_glow(c, Game.env().light);
    _draw_parts(c, false);
}

void world_base::_on_over_draw(eng::Canvas& c) {
    if (debug_solid) _draw_debug_solid(c);
    // These lists last one frame. They are emptied before draw_over, so names, prompts and marks
    // queued from there still reach _draw_names and the ambient life below.
    _names.clear();
    _name_block.clear();
    _busy_pts.clear();
    draw_over(c);
    // The marker first, so the labels know where it stands.
    _draw_marker(c);
    _draw_names(c);
    const bool menu_open = hud && !hud->menu_state().empty();
    // Runs after the marker and draw_over because it takes the busy points they have added.
    if (life && !menu_open && !Game.is_busy() && !_att_on) life->draw_over(c, _busy_pts);
    _draw_floats(c);
}

void world_base::_draw_lights(eng::Canvas& c) {
    auto tex = glow_texture();
    for (const LightEntry& le : lights) {
        PointLight* l = le.light.get();
        // The handle may be empty once its light is gone, so it is tested before anything is read
        // from it.
        if (!l || !l->visible_in_tree() || l->energy <= 0.0) continue;
        const eng::Vec2 p = l->global_position();
        const double r = l->radius;
        // The whole 64 by 64 glow is stretched over a square of side 2r, which puts its
        // transparent rim exactly at the light's radius.
        c.texture_rect(tex, {p.x - r, p.y - r, 2 * r, 2 * r}, {0, 0, 64, 64}, with_a(l->color, 0.55 * l->energy));
    }
}

void world_base::_draw_debug_solid(eng::Canvas& c) {
    if (!player) return;
    // Probing the grid takes 150 * 100 = 15,000 can_stand calls, so it is done on one call in 40.
    // Between probes the old points stay where they were, even if the player moves.
    if (_debug_frame++ % 40 == 0) {
        _debug_pts.clear();
        const eng::Vec2 o = player->pos_f - eng::Vec2{150, 100};
        for (int y = 0; y < 200; y += 2)
            for (int x = 0; x < 300; x += 2) {
                const eng::Vec2 p = (o + eng::Vec2{double(x), double(y)}).floor();
                if (!can_stand(p)) _debug_pts.push_back(p);
            }
    }
    const eng::Color red(1, 0.1f, 0.1f, 1);
    for (const auto& p : _debug_pts) c.rect({p.x, p.y, 1, 1}, red);
}

void world_base::_draw_veil(eng::Canvas& c) {
    if (_veil <= 0 || !player || !gx || !gx->veil_mat) return;
    Sprite2D* s = player_sprite();
    if (!s || !s->texture) return;
    // The canvas shader is saved here and put back after the draw, so that later drawing in the
    // same pass is not affected.
    const auto before = c.shader();
    gx->veil_mat->set_int("u_mode", 1);
    c.set_shader(gx->veil_mat);
    eng::Rect2 d = s->dest_rect();
    // The sprite's rectangle is relative to the player, so the player's position is added to place
    // it in the world.
    d.pos += player->position;
    c.texture_rect(s->texture, d, s->frame_rect(), GameCore::CREAM.with_alpha(float(0.42 * _veil)), s->flip_h, false);
    c.set_shader(before);
}

// ---------------------------------------------------------------------------
// Particles and floating texts
// ---------------------------------------------------------------------------

void world_base::_update_parts(double delta) {
    for (Particle& p : parts) p.step(delta);
    // Removal follows the step, so a particle that dies in this update is gone before the next
    // draw. The survivors keep their order.
    parts.erase(std::remove_if(parts.begin(), parts.end(), [](const Particle& p) { return p.dead(); }), parts.end());
}

void world_base::_draw_parts(eng::Canvas& c, bool low) {
    for (const Particle& p : parts) {
        if (p.low != low) continue;
        const double a = p.alpha();
        if (a <= 0.01) continue;
        const eng::Color col = with_a(p.c, a);
        const eng::Vec2 q = p.p.floor();
        if (p.kind == "puff") {
            c.circle(q, std::max(1.0, std::round(p.s)), with_a(p.c, a * 0.7));
        } else if (p.kind == "spark") {
            // The streak trails against the motion: a speed of 100 puts its tail 3.5 units behind
            // the head.
            const eng::Vec2 tail = (p.p - p.v * 0.035).floor();
            c.line(q + eng::Vec2{0.5, 0.5}, tail + eng::Vec2{0.5, 0.5}, col, 1.0);
        } else if (p.kind == "star") {
            // Switches the arms of the star on and off: p.t = 0.25 gives 0.5 and draws them, 0.35
            // gives 1.5 and leaves the centre pixel. Above a p.s of 1.5 the arms stay on.
            const double k = std::fmod(p.t * 10.0, 2.0) < 1.0 ? 1.0 : 0.0;
            c.rect({q.x, q.y, 1, 1}, col);
            if (k > 0 || p.s > 1.5) {
                c.rect({q.x - 1, q.y, 3, 1}, col);
                c.rect({q.x, q.y - 1, 1, 3}, col);
            }
        } else if (p.kind == "ring") {
            const double rx = std::max(1.0, p.s), ry = std::max(1.0, p.s * 0.5);
            eng::Vec2 prev{q.x + rx, q.y};
            // Sixteen straight segments approximate an ellipse half as high as it is wide. Each
            // corner is rounded to whole units to keep the line crisp.
            for (int i = 1; i <= 16; ++i) {
                const double ang = 2.0 * M_PI * i / 16.0;
                const eng::Vec2 nx{std::round(q.x + rx * std::cos(ang)), std::round(q.y + ry * std::sin(ang))};
                c.line(prev, nx, col, 1.0);
                prev = nx;
            }
        } else if (p.kind == "coin") {
            // Three squares share one top left corner, each smaller than the last. What remains
            // visible is a dark right and lower edge, the coin's colour, and one light pixel.
            c.rect({q.x - 1, q.y - 1, 3, 3}, with_a(eng::Color::hex("a85a32"), a));
            c.rect({q.x - 1, q.y - 1, 2, 2}, col);
            c.rect({q.x - 1, q.y - 1, 1, 1}, with_a(GameCore::CREAM, a));
        } else if (p.kind == "fish") {
            c.rect({q.x - 1, q.y, 3, 1}, col);
        } else {   // "dot"
            // Also the fallback: a kind that matches none of the names above is drawn as a square
            // at least one unit wide.
            const double s = std::max(1.0, std::round(p.s));
            c.rect({q.x, q.y, s, s}, col);
        }
    }
}

void world_base::_draw_floats(eng::Canvas& c) {
    for (const FloatText& ft : floats) {
        const double u = std::clamp(ft.t / FloatText::LIFE, 0.0, 1.0);
        // Fully opaque for the first 65% of the life, then a linear fade: u = 0.825 gives 0.5.
        const double a = std::clamp((1.0 - u) / 0.35, 0.0, 1.0);
        // The rise slows towards the end: at half its life the text has already covered 75% of
        // RISE.
        const double y = std::floor(ft.p.y - FloatText::RISE * (1.0 - (1.0 - u) * (1.0 - u)));
        Game.draw_text_centered(c, std::floor(ft.p.x), y, ft.text, with_a(ft.col, a), with_a(GameCore::INK, a));
    }
}

// ---------------------------------------------------------------------------
// Name tags and the attention mark
// ---------------------------------------------------------------------------

void world_base::draw_name(eng::Canvas& /*c*/, eng::Vec2 p, const std::string& text) {
    // Only queues the text. _draw_names draws it later, once the areas to avoid are known.
    _names.push_back({p, {{text, GameCore::CREAM}}, true, 0.0});
}

void world_base::draw_label(eng::Vec2 p, std::vector<LabelLine> lines, bool fade, double box) {
    // A label without lines is dropped here; otherwise _draw_names would still reserve a thin
    // strip for it.
    if (!lines.empty()) _names.push_back({p, std::move(lines), fade, box});
}

std::vector<eng::Rect2> world_base::hud_rects_in_world() const {
    std::vector<eng::Rect2> out;
    if (!hud) return out;
    const eng::Transform2D inv = cam.transform().inverse();
    for (const eng::Rect2& r : hud->held_rects()) {
        // Both corners go through the inverse camera transform. The min and fabs below then give a
        // rectangle with positive size whichever way the corners come out.
        const eng::Vec2 a = inv.apply(r.pos), b = inv.apply(r.pos + r.size);
        out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    }
    return out;
}

void world_base::_draw_names(eng::Canvas& c) {
    _placed.clear();
    if (!player) return;
    // What a label must not cover: the HUD's fixed pieces, the prompts and the
    // marker of this frame, then each label placed before it.
    std::vector<eng::Rect2> taken = _name_block;
    for (const eng::Rect2& r : hud_rects_in_world()) taken.push_back(r);
    // Vertical offsets in the order they are tried, nearest first and downward before upward, so a
    // label moves no further than it must.
    static constexpr double SHIFTS[] = {0, 6, -6, 12, -12, 18, -18, 24, -24, 30, -30, 36, -36};
    for (const NameTag& n : _names) {
        double a = 1.0;
        // Full opacity up to 80 units from the player, none from 110; at 95 units the result is
        // 0.5.
        if (n.fade) a = std::clamp((110.0 - (n.p - player->pos_f).length()) / 30.0, 0.0, 1.0);
        if (a <= 0.0) continue;
        double w = 0;
        for (const LabelLine& l : n.lines) w = std::max(w, double(Game.text_width(l.text)));
        // Eleven units per line plus one: two lines take 23.
        const double h = 11.0 * double(n.lines.size()) + 1;
        const eng::Rect2 at(std::floor(n.p.x - w / 2.0) - 2, std::floor(n.p.y) - 2, w + 4, h);
        std::optional<double> dy;
        for (double s : SHIFTS) {
            const eng::Rect2 r(at.pos.x, at.pos.y + s, at.size.x, at.size.y);
            if (std::none_of(taken.begin(), taken.end(), [&](const eng::Rect2& b) { return b.intersects(r); })) {
                dy = s;
                break;
            }
        }
        // With no free offset the label is left out for this frame. Labels queued earlier claim
        // their space first, so queue order acts as priority.
        if (!dy) continue;
        const eng::Rect2 r(at.pos.x, at.pos.y + *dy, at.size.x, at.size.y);
        taken.push_back(r);
        _placed.push_back(r);
        const double y0 = std::floor(n.p.y) + *dy;
        // A label with a box gets this backing and plain text; one without gets outlined text
        // instead, so it stays readable on the bare scene.
        if (n.box > 0) c.rect({r.pos.x - 2, y0 - 1, r.size.x + 4, h - 1}, with_a(GameCore::INK, n.box * a));
        for (size_t i = 0; i < n.lines.size(); ++i) {
            const double y = y0 + 11.0 * double(i);
            if (n.box > 0) Game.draw_text_centered(c, std::floor(n.p.x), y, n.lines[i].text, with_a(n.lines[i].col, a));
            else
                Game.draw_text_centered(c, std::floor(n.p.x), y, n.lines[i].text, with_a(n.lines[i].col, a),
                                        with_a(GameCore::INK, a));
        }
    }
}

void world_base::draw_bang(eng::Canvas& c, eng::Vec2 p) {
    const double bob = std::round(2.0 * std::sin(6.0 * time));
    const double x = std::floor(p.x) - 3, y = std::floor(p.y) - 11 - bob;
    // The two overlapping rectangles form an outline with its corners cut off. The gold stem and
    // dot go on top with a one-unit gap between them.
    c.rect({x, y, 7, 11}, GameCore::INK);
    c.rect({x + 1, y - 1, 5, 13}, GameCore::INK);
    c.rect({x + 2, y + 1, 3, 6}, GameCore::GOLD);
    c.rect({x + 2, y + 8, 3, 2}, GameCore::GOLD);
    // Leaves the bob out, so the reported point does not jitter with the mark.
    _busy_pts.push_back({p.x, p.y - 6});
}

// ---------------------------------------------------------------------------
// The quest marker
// ---------------------------------------------------------------------------

void world_base::_draw_marker(eng::Canvas& c) {
    // Cleared before the early returns, so a frame without a marker leaves no old rectangle
    // behind.
    _marker_screen.reset();
    if (hud && !hud->menu_state().empty()) return;
    if (Game.is_busy()) return;
    if (hud_node && !hud_node->visible) return;
    std::optional<eng::Vec2> target = guide_point();
    if (!target) {
        // The goal lock holds back only the quest point; a guide point is shown regardless.
        if (Game.goal_locked() > 0) return;
        target = quest_point();
    }
    // Comparisons with NaN are false, so without this test such a target would fall through to the
    // edge arrow and give it a NaN position.
    if (!target || !std::isfinite(target->x) || !std::isfinite(target->y)) return;
    const eng::Vec2 centre = cam.screen_center();
    const eng::Vec2 half{320, 180};
    const double bob = std::round(2.0 * std::sin(5.0 * time));
    const eng::Vec2 rel = *target - centre;
    auto tex = Game.tex("marker");
    // The target counts as on screen within 304 units sideways, 86 above the centre and 120 below.
    // The top margin is larger because the arrow stands about 50 units above its target.
    if (std::fabs(rel.x) < half.x - 16 && rel.y > -half.y + 94 && rel.y < half.y - 60) {
        if (player && (*target - player->pos_f).length() <= 30.0) return;
        _busy_pts.push_back(*target + eng::Vec2{0, -45});
        const eng::Vec2 at = (*target + eng::Vec2{-5, -50 + bob}).round();
        // Labels keep off the arrow, whichever way it bobs.
        if (tex) _name_block.push_back({at.x - 1, at.y - 3, double(tex->width()) + 2, double(tex->height()) + 6});
        // On the screen: the arrow down to the spot it points at.
        const eng::Transform2D view = cam.transform();
        const eng::Vec2 top = view.apply(at + eng::Vec2{-4, -4}), foot = view.apply(*target + eng::Vec2{10, 6});
        _marker_screen = eng::Rect2{top.x, top.y, foot.x - top.x, foot.y - top.y};
        c.texture(tex, at);
        return;
    }
    // Scales the direction to the target so that it ends on a rectangle reaching 300 by 128 units
    // from the centre. For rel = (600, 100) the factors are 0.5 and 1.28; the smaller gives an
    // offset of (300, 50). The max avoids a division by zero.
    const double k = std::min((half.x - 20) / std::max(1.0, std::fabs(rel.x)),
                              (half.y - 52) / std::max(1.0, std::fabs(rel.y)));
    eng::Vec2 p = (centre + rel * k).round();
    double rot = 0.0;
    // Compares the two ratios by cross-multiplying to tell which edge was hit. For rel = (600,
    // 100), 76800 exceeds 30000, so the arrow sits on a side edge and is turned a quarter turn.
    if (std::fabs(rel.x) * (half.y - 52) > std::fabs(rel.y) * (half.x - 20)) {
        rot = rel.x > 0 ? -M_PI / 2 : M_PI / 2;
        p.x += rel.x > 0 ? -bob : bob;
    } else {
        rot = rel.y > 0 ? 0.0 : M_PI;
        p.y += rel.y > 0 ? -bob : bob;
    }
    _name_block.push_back({p.x - 8, p.y - 8, 16, 16});
    {
        const eng::Vec2 a = cam.transform().apply(p - eng::Vec2{8, 8});
        _marker_screen = eng::Rect2{a.x, a.y, 16, 16};
    }
    c.push_transform(eng::Transform2D::translate(p) * eng::Transform2D::rotate(rot));
    c.texture(tex, {-5, -5});
    c.pop_transform();
}

// ---------------------------------------------------------------------------
// Key prompts
// ---------------------------------------------------------------------------

double world_base::_since(const std::string& key) {
    // Returns how long a key has been asked for without a gap over 0.2 s. Calls at 1.0, 1.1 and
    // 1.2 end at 0.2; a next call at 1.5 starts again from 0. The initial -9 makes a new key count
    // as a gap. draw_key_prompt builds its key from the first five bytes of the text, so prompts
    // that begin alike share one timer.
    auto it = _seen.find(key);
    if (it == _seen.end()) it = _seen.emplace(key, std::make_pair(time, -9.0)).first;
    auto& [start, last] = it->second;
    if (time - last > 0.2) start = time;
    last = time;
    return time - start;
}

void world_base::draw_key_prompt(eng::Canvas& c, eng::Vec2 center, const std::string& text) {
    _prompt_ms = Game._tick_ms();
    _busy_pts.push_back(center);
    // A lone key cap.
    if (text.empty()) {
        // This letter stands when there is no input manager; otherwise the label follows the
        // active control scheme.
        std::string lab = "E";
        if (Game.inp) lab = Game.inp->scheme == "kb" ? Game.inp->label("interact") : Game.inp->_token_label("E");
        Game.draw_cap(c, center.x - 6, center.y, lab);
        _name_block.push_back({center.x - 8, center.y - 1, 16, 16});
        return;
    }
    std::string up = text;
    // std::toupper is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char. The lookup below therefore receives upper-case text.
    for (char& ch : up) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    const std::string line = "E " + Game.t(up);
    const double w = Game.keys_width(line) + 10;
    const double x = std::floor(center.x - w / 2.0);
    // The prompt hops by one unit every half second: time 0.6 gives 1, time 1.1 gives 0. The area
    // reserved for labels leaves the hop out, so they do not jump with it.
    const double y = std::floor(center.y) - 4 - double(int(2.0 * time) % 2);
    _name_block.push_back({x, std::floor(center.y) - 6, w, 22});
    // Pop-in: grows from nothing, overshoots and settles in 0.18 s.
    const double pk = std::clamp(_since("pil" + text.substr(0, std::min<size_t>(5, text.size()))) / 0.18, 0.0, 1.0);
    bool scaled = false;
    if (pk < 1.0) {
        const double u = pk - 1.0;
        // Halfway through, u = -0.5 gives a scale of 1.0875, which is the overshoot. At the start
        // the formula gives 0, and the floor of 0.05 keeps the transform from collapsing.
        const double pz = std::max(0.05, 1.0 + 2.7 * u * u * u + 1.7 * u * u);
        const eng::Vec2 tip{std::floor(center.x), y + 24};
        // Scales about the tip of the pointer, so the prompt grows out of that point rather than
        // from the world origin.
        c.push_transform(eng::Transform2D::translate(tip) * eng::Transform2D::scale({pz, pz}) *
                         eng::Transform2D::translate(-tip));
        scaled = true;
    }
    const eng::Color box = GameCore::INK.with_alpha(0.82f);
    // The body is split into three rectangles that do not overlap, since a translucent colour
    // drawn twice would show darker. The corner pixels stay empty and look rounded.
    c.rect({x + 1, y, w - 2, 20}, box);
    c.rect({x, y + 1, 1, 18}, box);
    c.rect({x + w - 1, y + 1, 1, 18}, box);
    c.rect({x + 1, y + 19, w - 2, 1}, GameCore::GOLD.with_alpha(0.7f));
    c.polygon({{center.x - 4, y + 20}, {center.x + 4, y + 20}, {center.x, y + 24}}, box);
    Game.draw_keys(c, x + 5, y + 3, line, GameCore::CREAM, 0.0);
    if (scaled) c.pop_transform();
}

// ---------------------------------------------------------------------------
// Rain
// ---------------------------------------------------------------------------

double world_base::_hash(int64_t a, int64_t b) {
    // The result depends on the two inputs alone, so a raindrop can be recomputed each frame
    // without being stored. It runs from 0 to 0.999 in steps of 0.001.
    constexpr int64_t M = 2147483647;
    auto pmod = [](int64_t x, int64_t m) {
        const int64_t r = x % m;
        return r < 0 ? r + m : r;
    };
    // Inputs are taken modulo M first so that the products stay inside 64 bits.
    int64_t v = pmod(374761393 * pmod(a, M) % M + 668265263 * pmod(b, M) % M, M);
    // Both factors are below 2^31 here, so the product fits in 64 bits as well.
    v = pmod((v ^ (v >> 13)) * 1274126177, M);
    return double(pmod(v, 1000)) / 1000.0;
}

int world_base::rain_drops(double k) {
    // Written as a negated comparison so that NaN also gives no drops. The square root keeps light
    // rain visible: k = 0.25 gives 60 of the 120 drops.
    if (!(k > 0.02)) return 0;
    return int(120.0 * std::sqrt(std::min(k, 1.0)));
}

void world_base::_on_rain_draw(eng::Canvas& c) {
    // Reset before the early return, so a dry frame reports zeros.
    _rain_stats = {};
    const double k = _rain_k;
    if (!(k > 0.02)) return;
    const eng::Vec2 co = cam.screen_center() - eng::Vec2{320, 180};
    const eng::Color streak(0.81f, 0.886f, 0.933f, float(0.5 * (0.4 + 0.6 * k)));
    const double fall = 150.0;
    const int n = rain_drops(k);
    for (int i = 0; i < n; ++i) {
        ++_rain_stats.run;
        const double period = 0.5 + 0.3 * _hash(i, 3);
        // The second term offsets each drop's cycle, so they do not all fall together. The whole
        // part numbers the cycle and the fraction u is the progress within it.
        const double kk = time / period + 7.0 * _hash(i, 5);
        const double slotf = std::floor(kk);
        const int64_t slot = int64_t(slotf);
        const double u = kk - slotf;
        // The landing point is hashed afresh for each cycle. Subtracting the view's corner keeps
        // it fixed in the world while the camera moves, and the wrap brings it back near the
        // screen.
        const double sx = fposmod(_RAIN_P * _hash(i, 2 * slot + 11) - co.x, _RAIN_P) - 48;
        const double sy = fposmod(_RAIN_Q * _hash(3 * int64_t(i) + 1, 2 * slot + 23) - co.y, _RAIN_Q) - 48;
        if (sx < -8 || sy < -8 || sx > GameCore::VW + 8 || sy > GameCore::VH + 8) {
            ++_rain_stats.skipped;
            continue;
        }
        // Counted before the surface test, so a drop that lands outside the mask still counts. run
        // always equals drawn plus skipped.
        ++_rain_stats.drawn;
        if (u < 0.72) {
            // Falling, slanted from up and right.
            const double f = 1.0 - u / 0.72;
            const eng::Vec2 head = eng::Vec2{sx + 0.38 * f * fall, sy - f * fall}.floor();
            const double l = 5 + (i % 4);
            const eng::Vec2 tail = (head + eng::Vec2{0.38 * l, -l}).floor();
            c.line(tail + eng::Vec2{0.5, 0.5}, head + eng::Vec2{0.5, 0.5}, streak, 1.0);
            continue;
        }
        // Landing.
        const double a = (u - 0.72) / 0.28;
        // Drops are placed relative to the screen, while the mask lookup needs world coordinates,
        // so the view's corner is added back.
        const int surf = rain_surface(co + eng::Vec2{sx, sy});
        const double px = std::floor(sx), py = std::floor(sy);
        if (surf < 0) continue;
        if (surf == 1) {
            // The ripple widens in whole steps from 1 to 3 as it fades; a = 0.5 gives 2, with rows
            // three units wide above and below.
            const double r = 1 + std::floor(3 * a);
            const double al = (0.7 - 0.5 * a) * k;
            const eng::Color col(0.82f, 0.93f, 0.95f, float(al));
            c.rect({px - r, py, 1, 1}, col);
            c.rect({px + r, py, 1, 1}, col);
            if (r > 1) {
                const eng::Color col2 = col.with_alpha(float(al * 0.6));
                c.rect({px - r + 1, py - 1, 2 * r - 1, 1}, col2);
                c.rect({px - r + 1, py + 1, 2 * r - 1, 1}, col2);
            }
        } else {
            const eng::Color col(0.9f, 0.95f, 0.965f, float((0.75 - 0.45 * a) * k));
            // Two droplets move apart and follow an arc: a = 0.25 puts them 1 out and 1 up, a =
            // 0.5 puts them 2 out and 2 up.
            const double dx = 1 + std::floor(2 * a), dy = std::floor(2 * std::sin(M_PI * a));
            c.rect({px - dx, py - dy, 1, 1}, col);
            c.rect({px + dx, py - dy, 1, 1}, col);
            if (a < 0.4) c.rect({px, py, 1, 1}, col);
        }
    }
}

// Returns 1 for water, 0 for other ground and -1 outside the mask. Without a mask every point is
// ground, so landings still show as splashes.
int world_base::rain_surface(eng::Vec2 p) {
    if (!water_mask) return 0;
    // The mask keeps its pixels (one byte each) for this; one that kept only its size reads as no water.
    const eng::Image& m = water_mask->image();
    if (m.empty()) return 0;
    // Tested before the conversion to int, which is undefined for NaN and for values out of range.
    // The bounds below are compared as doubles for the same reason.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
    const double fx = std::floor(p.x), fy = std::floor(p.y);
    if (fx < 0 || fy < 0 || fx >= m.width() || fy >= m.height()) return -1;
    return m.value(int(fx), int(fy)) > 25 ? 1 : 0;   // red above 0.1
}
