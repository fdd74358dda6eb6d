// The world scene base: what the scenes add to the world (sorted art,
// occluders, bursts, lights, people, water, reflections, shadows, the guide
// path).
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/os/rng.hpp"
#include "world/ambient_life.hpp"
#include "world/player.hpp"
#include "world/point_light.hpp"
#include "world/projected_shadow.hpp"
#include "world/reflection.hpp"
#include "ui/shader_lib.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/shadow_group.hpp"
#include "world/shadow_shape.hpp"
#include "world/sliced_art.hpp"
#include "world/sprite2d.hpp"
#include "world/world_base.hpp"
#include "world/world_fx.hpp"
#include "world/ysort.hpp"

namespace {

// A null texture gives an empty rectangle, so a caller that falls back on it gets zero columns and
// rows rather than a crash.
eng::Rect2 whole(const std::shared_ptr<eng::Texture>& t) {
    return t ? eng::Rect2(0, 0, t->width(), t->height()) : eng::Rect2{};
}

// y of the polyline a-b-c at x; the end points' y beyond them.
double line_y(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, double x) {
    auto seg = [](eng::Vec2 p, eng::Vec2 q, double xx) {
        if (q.x == p.x) return std::max(p.y, q.y);
        const double t = std::clamp((xx - p.x) / (q.x - p.x), 0.0, 1.0);
        return p.y + (q.y - p.y) * t;
    };
    if (x <= b.x) return x <= a.x ? a.y : seg(a, b, x);
    return x >= c.x ? c.y : seg(b, c, x);
}

}  // namespace

// The node stands at pos in the sorted layer and the sprite hangs below it by offset, so the art
// can be shifted without moving the node. The sprite is what comes back; to move the whole thing,
// move its parent.
Sprite2D* world_base::add_sprite(const std::string& tex_name, eng::Vec2 pos, eng::Vec2 offset, int frames) {
    auto* n = ysort->add_child<Node2D>(tex_name);
    n->position = pos;
    auto* s = n->add_child<Sprite2D>(Game.tex(tex_name), offset, frames);
    return s;
}

// Passes no sort key of its own to SlicedArt. With a depth above 0 it also marks the foot of the
// art in solid_bm; with depth 0 or a null texture it leaves the ground as it was.
SlicedArt* world_base::add_auto_sliced(const std::string& tex_name, eng::Vec2 pos, std::optional<eng::Rect2> region,
                                       int depth) {
    auto tex = Game.tex(tex_name);
    const eng::Rect2 reg = region.value_or(whole(tex));
    auto* art = ysort->add_child<SlicedArt>(tex, reg, pos, nullptr, tex_name);
    _sliced.push_back(art);
    if (depth > 0 && tex) {
        // The lowest `depth` opaque pixels of each column are where the thing stands.
        const eng::Image& img = tex->image();
        const int rx = int(reg.pos.x), ry = int(reg.pos.y), rw = int(reg.size.x), rh = int(reg.size.y);
        for (int x = 0; x < rw; ++x) {
            int left = depth;
            // Runs up from the bottom row, and transparent pixels do not use up the count. With
            // depth 3 and opaque pixels at rows 20, 19 and 12, all three are marked, even across
            // the gap.
            for (int y = rh - 1; y >= 0 && left > 0; --y) {
                // The low byte is the alpha, so even a faint pixel counts as standing ground.
                if ((img.rgba(rx + x, ry + y) & 0xffu) == 0u) continue;
                // The image is read at the region's corner, but the mark is set from pos alone, so
                // the region's place in the texture does not shift it. floor keeps negative
                // positions right: -0.5 becomes -1, where a plain cast would give 0.
                solid_bm.set(int(std::floor(pos.x)) + x, int(std::floor(pos.y)) + y);
                --left;
            }
        }
    }
    return art;
}

// For art whose base is a bent line, from the left corner over the front one to the right: each
// slice sorts by the height of that line at its middle. It marks nothing in solid_bm, unlike
// add_auto_sliced.
SlicedArt* world_base::add_iso_sliced(const std::string& tex_name, eng::Vec2 pos, eng::Vec2 left, eng::Vec2 front,
                                      eng::Vec2 right, std::optional<eng::Rect2> region) {
    auto tex = Game.tex(tex_name);
    // The corners are captured by value, so the key stays valid after this call has returned.
    auto key = [left, front, right](double mid_x, double) { return line_y(left, front, right, mid_x); };
    auto* art = ysort->add_child<SlicedArt>(tex, region.value_or(whole(tex)), pos, key, tex_name);
    _sliced.push_back(art);
    return art;
}

// Returns the stored entry itself, so the caller can set further fields in place; those not set
// here keep their defaults.
Occluder& world_base::add_occluder(Node2D* node, eng::Rect2 rect, double sort_y) {
    Occluder& o = occluders.emplace_back();
    o.node = node;
    o.rect = rect;
    o.sort_y = sort_y;
    return o;
}

// The one gate for the particles made here. When the list is full the new particle is dropped and
// the old ones stay. burst and on_walk_step ignore the result, so a crowded scene just shows fewer
// specks.
bool world_base::add_particle(const Particle& pt) {
    if (parts.size() >= MAX_PARTS) return false;
    parts.push_back(pt);
    return true;
}

// Each kind builds its particles with make, adjusts them and hands them to add_particle. A kind
// that matches no branch still gives one dot, so a misspelt name shows as a weak effect and not as
// an error.
void world_base::burst(const std::string& kind, eng::Vec2 p) {
    eng::Rng& r = eng::Rng::global();
    // Starts each particle at the burst point p. The fields drag, grow and low are not arguments,
    // so a branch that needs them sets them on the result before adding it.
    auto make = [&](const std::string& k, eng::Vec2 v, double life, eng::Color c, double s = 1.0, double g = 0.0) {
        Particle pt;
        pt.kind = k;
        pt.p = p;
        pt.v = v;
        pt.life = life;
        pt.c = c;
        pt.s = s;
        pt.g = g;
        return pt;
    };
    const eng::Color gold = GameCore::GOLD, cream = GameCore::CREAM;
    if (kind == "star") {
        // A ring of gold sparkles rising from a goal done.
        for (int i = 0; i < 12; ++i) {
            // Spreads twelve sparkles over a fan of 2.6 radians around straight up, as y runs
            // downward. Dividing by 11 puts the first and last on the edges: about -2.87 for i 0
            // and -0.27 for i 11, before the small jitter.
            const double a = -M_PI / 2 + (i / 11.0 - 0.5) * 2.6 + r.randf_range(-0.1, 0.1);
            Particle pt = make("star", eng::Vec2::from_angle(a) * r.randf_range(40, 75), r.randf_range(0.6, 0.9),
                               i % 3 == 2 ? cream : gold, i % 4 == 0 ? 2.0 : 1.0, 60);
            pt.drag = 1.5;
            add_particle(pt);
        }
    } else if (kind == "dust") {
        // Soft puffs on the ground, drifting apart.
        for (int i = 0; i < 6; ++i) {
            const double a = r.randf_range(0, 2 * M_PI);
            // The sideways part reaches 24 and the vertical part only 8, which flattens the spread
            // like ground seen at a slant. The -4 tips it upward: the vertical speed runs from -12
            // to 4.
            Particle pt = make("puff", {std::cos(a) * r.randf_range(10, 24), std::sin(a) * r.randf_range(3, 8) - 4},
                               r.randf_range(0.35, 0.6), eng::Color::hex(i % 2 ? "d9d2c5" : "e3dcce"), 1.5);
            // Moves each puff a little off the burst point, so the six do not begin as one blot.
            pt.p += {r.randf_range(-4, 4), r.randf_range(-2, 1)};
            pt.grow = 5;
            pt.drag = 3;
            pt.low = true;
            add_particle(pt);
        }
    } else if (kind == "pickup") {
        for (int i = 0; i < 7; ++i) {
            // Even steps without chance, so a pickup looks the same each time. Dividing by 7 keeps
            // the last dot off the first. The vertical speed stays between -36 and -8, so all
            // seven rise.
            const double a = 2 * M_PI * i / 7.0;
            Particle pt = make("dot", {std::cos(a) * 26, std::sin(a) * 14 - 22}, 0.35, i % 2 ? cream : gold, 1.0);
            pt.drag = 4;
            add_particle(pt);
        }
    } else if (kind == "spark") {
        for (int i = 0; i < 8; ++i) {
            const double a = r.randf_range(0, 2 * M_PI);
            Particle pt = make("spark", eng::Vec2::from_angle(a) * r.randf_range(60, 120), r.randf_range(0.2, 0.35),
                               i % 3 == 0 ? cream : (i % 3 == 1 ? gold : eng::Color::hex("f08a2e")), 1.0, 140);
            add_particle(pt);
        }
    } else if (kind == "shock") {
        Particle pt = make("ring", {}, 0.28, cream.with_alpha(0.9f), 4.0);
        pt.grow = 70;
        pt.low = true;
        add_particle(pt);
        // The copy takes over the life of 0.28 and the low flag, so both rings end together; only
        // the size, growth and colour differ.
        Particle inner = pt;
        inner.s = 2;
        inner.grow = 40;
        inner.c = eng::Color::hex("d9d2c5").with_alpha(0.8f);
        add_particle(inner);
    } else if (kind == "dashpuff") {
        for (int i = 0; i < 7; ++i) {
            Particle pt = make("puff", {r.randf_range(-18, 18), r.randf_range(-10, -2)}, r.randf_range(0.25, 0.4),
                               eng::Color::hex(i % 2 ? "cfc6b8" : "e3dcce"), 2.0);
            pt.p += {r.randf_range(-5, 5), r.randf_range(-1, 2)};
            pt.grow = 6;
            pt.drag = 4;
            pt.low = true;
            add_particle(pt);
        }
    } else if (kind == "coin") {
        for (int i = 0; i < 5; ++i) {
            Particle pt = make("coin", {r.randf_range(-30, 30), r.randf_range(-90, -60)}, r.randf_range(0.45, 0.6), gold,
                               1.0, 260);
            add_particle(pt);
        }
    } else {
        // "dot" and anything unknown: one small spark of light.
        add_particle(make("dot", {r.randf_range(-10, 10), r.randf_range(-30, -10)}, 0.4, gold, 1.0, 40));
    }
}

void world_base::add_float(eng::Vec2 p, const std::string& text, eng::Color col) {
    floats.push_back({p, text, col, 0.0});
}

// With a null parent the light hangs in the sorted layer itself, and offset is then a place in
// that layer instead of a shift from a node. The starting energy is stored beside the light, so it
// stays known when the light's own energy changes. world_fx reads this list for its lamps.
PointLight* world_base::add_light(Node2D* parent, eng::Vec2 offset, double radius, double energy) {
    Node2D* host = parent ? parent : static_cast<Node2D*>(ysort);
    auto* l = host->add_child<PointLight>(radius, energy);
    l->position = offset;
    lights.push_back({l, energy});
    return l;
}

Node2D* world_base::add_npc(int kind, eng::Vec2 p) {
    auto* node = ysort->add_child<Node2D>("npc_" + std::to_string(kind));
    node->position = p;
    auto* s = node->add_child<Sprite2D>(Game.tex("npc_" + std::to_string(kind)), eng::Vec2{-8, -18}, 12);
    // The foot cancels the sprite's offset: (-8,-18) plus (8,18) is (0,0), so the live shadow
    // follows the node's own point. Change one and the other must change with it.
    if (gx) gx->add_live(s, {8, 18});
    if (life) life->add_person(node);
    // People leave the title's backdrop tour to the landscape.
    node->add_to_group("att_hide");
    return node;
}

// Joins the same group as the people, so that a person's shadow is hidden along with its owner.
ShadowEllipse* world_base::add_npc_shadow(eng::Vec2 p, double rx, double ry) {
    ShadowEllipse* s = add_shadow_ellipse(p, rx, ry);
    if (s) s->add_to_group("att_hide");
    return s;
}

Reflection* world_base::add_reflection(Sprite2D* caster, double width, int rows, double left, double line) {
    auto* r = refl->add_child<Reflection>(caster, width, rows);
    r->left = left;
    r->line = line;
    r->material = ShaderLib::material("reflection");
    // Without its shader the reflection is still made and returned, but with no tint and no entry
    // in _refl_mats.
    if (r->material) {
        r->material->set_vec3("u_tint", 0.31f, 0.65f, 0.69f);
        _refl_mats.push_back(r->material);
    }
    return r;
}

// Made on the first call and shared by later ones. It begins hidden with left and line at 0, so it
// does not show until it is made visible.
Reflection* world_base::add_player_reflection() {
    if (player_refl) return player_refl;
    player_refl = add_reflection(player_sprite(), 64, 47, 0, 0);
    player_refl->visible = false;
    return player_refl;
}

// Needs the shadows layer to exist. Registering with gx is what lets the graphics level switch the
// shadow on and off; without gx it is left as built.
ShadowEllipse* world_base::add_shadow_ellipse(eng::Vec2 p, double rx, double ry) {
    auto* s = shadows->add_child<ShadowEllipse>(rx, ry);
    s->position = p;
    if (gx) gx->add_shadow(s);
    return s;
}

ProjectedShadow* world_base::add_projected_shadow(Sprite2D* caster, eng::Vec2 frame_size, eng::Vec2 foot,
                                                  int min_level) {
    auto* s = shadows->add_child<ProjectedShadow>(caster, caster ? caster->texture : nullptr, frame_size, foot,
                                                  min_level);
    // The followed point is the foot within the frame, moved by the sprite's offset. With no
    // caster there is no texture and nothing to follow.
    if (caster) s->set_follow(caster, caster->offset + foot);
    if (gx) gx->add_shadow(s);
    return s;
}

// The height travels as the third value of each footprint point. The shape is not laid here:
// world_fx::update gives it the sun's lean once it is registered and enabled.
ShadowShape* world_base::add_shadow_box(const std::vector<eng::Vec2>& footprint, double height, int min_level) {
    std::vector<Point3> pts;
    for (auto p : footprint) pts.push_back({p.x, p.y, height});
    auto* s = shadows->add_child<ShadowShape>(ShadowShape::Kind::Box, std::move(pts), min_level);
    if (gx) gx->add_shadow(s);
    return s;
}

ShadowShape* world_base::add_shadow_polygon(const std::vector<eng::Vec2>& pts, int min_level) {
    std::vector<Point3> p3;
    for (auto p : pts) p3.push_back({p.x, p.y, 0});
    auto* s = shadows->add_child<ShadowShape>(ShadowShape::Kind::Flat, std::move(p3), min_level);
    // All points lie at height 0, so no lean can move them; laying it once with a zero lean gives
    // the outline its final form.
    s->lay({});
    if (gx) gx->add_shadow(s);
    return s;
}

// Greedy shortening: from each kept point it jumps to the farthest later point that clear accepts.
// With five points, where 0 sees 2 but not 3 or 4, and 2 sees 4, the result is 0, 2, 4. A long
// winding path can cost about half its length squared in calls to clear.
std::vector<eng::Vec2> world_base::smooth_guide(const std::vector<eng::Vec2>& path,
                                                const std::function<bool(eng::Vec2, eng::Vec2)>& clear) {
    if (path.size() <= 2 || !clear) return path;
    std::vector<eng::Vec2> out{path.front()};
    size_t i = 0;
    while (i + 1 < path.size()) {
        // The farthest point still in a clear straight line from here.
        size_t j = path.size() - 1;
        while (j > i + 1 && !clear(path[i], path[j])) --j;
        out.push_back(path[j]);
        i = j;
    }
    return out;
}

void world_base::draw_guide_path(eng::Canvas& c, const std::vector<eng::Vec2>& path) {
    if (path.size() < 2) return;
    // Dots every 9 px that march toward the target; the first few fade in
    // from the player.
    const double gap = 9.0;
    // Wraps after one gap, when each dot has reached the place of the one ahead, so the jump back
    // is not seen.
    const double phase = std::fmod(time * 14.0, gap);
    double walked = 0.0;
    const eng::Color ink = GameCore::INK.with_alpha(0.45f);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const eng::Vec2 a = path[i], b = path[i + 1];
        const double len = (b - a).length();
        if (len <= 0) continue;
        // Carries the spacing round corners. With phase 4 and 20 px walked, fmod(-16, 9) is -7,
        // and adding 9 starts the segment at 2: 22 px along, which is 4 plus two gaps.
        double start = std::fmod(phase - walked, gap);
        if (start < 0) start += gap;
        for (double d = start; d < len; d += gap) {
            const eng::Vec2 q = (a + (b - a) * (d / len)).floor();
            const double along = walked + d;
            // Nothing up to 6 px from the start, half at 18 and full from 30 on.
            const double al = std::clamp((along - 6.0) / 24.0, 0.0, 1.0);
            if (al <= 0) continue;
            // The ink goes first and the gold covers its upper left, so a dark edge remains below
            // and to the right.
            c.rect({q.x - 1, q.y, 3, 2}, ink.with_alpha(float(0.45 * al)));
            c.rect({q.x - 1, q.y - 1, 2, 2}, GameCore::GOLD.with_alpha(float(0.9 * al)));
        }
        walked += len;
    }
}

void world_base::on_walk_step(eng::Vec2 p) {
    // Only every second step raises a puff; the first one does not.
    if (++_walk_steps % 2) return;
    eng::Rng& r = eng::Rng::global();
    Particle pt;
    pt.kind = "puff";
    pt.p = p + eng::Vec2{r.randf_range(-2, 2), 0};
    pt.v = {r.randf_range(-6, 6), -3};
    pt.life = 0.3;
    pt.s = 1.0;
    pt.grow = 3;
    pt.c = eng::Color::hex("d9d2c5").with_alpha(0.8f);
    pt.low = true;
    add_particle(pt);
}
