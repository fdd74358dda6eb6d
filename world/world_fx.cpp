/*
 * Turns the clock, the weather and the graphics levels into shadow lean, shadow opacity and shader
 * values. setup comes first, as it stores the scene and fetches the materials. Each update then
 * applies changed levels, works out the sun, lays the shadows along it and fills the object, water
 * and post-processing materials, in that order, since the later steps read the sun. Shadows, dry
 * sprites and lamps are held by references that turn null when the node is gone, and a material
 * may be null too, so both are tested before use.
 */
#include "world/world_fx.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "services/gfx.hpp"
#include "world/canvas_layer_node.hpp"
#include "world/draw_node.hpp"
#include "world/point_light.hpp"
#include "world/projected_shadow.hpp"
#include "ui/shader_lib.hpp"
#include "world/shadow_group.hpp"
#include "world/shadow_shape.hpp"
#include "world/sprite2d.hpp"
#include "world/world_base.hpp"
#include "world/ysort.hpp"
#include "seams/cinema_iface.hpp"

world_fx::~world_fx() = default;

int world_fx::level(const std::string& key) { return Game.gfx ? Game.gfx->val(key) : 0; }

world_fx::Sun world_fx::sun_at(double clock_h, double light) {
    Sun s;
    // Wraps any hour into 0 to 24, negative ones too: -1 becomes 23 and 25 becomes 1.
    const double h = std::fmod(std::fmod(clock_h, 24.0) + 24.0, 24.0);
    if (h >= 6.0 && h <= 18.0) {
        // The sun climbs from the east (right) to the west: morning shadows fall
        // long to the left, evening ones to the right, noon ones short and a
        // little right of down, the way the art is lit from the upper left.
        const double a = (h - 6.0) / 12.0 * M_PI;
        const double elev = std::sin(a);
        const eng::Vec2 dir{-std::cos(a) + 0.3, 0.45};
        // The low sun stretches the lean, from 0.5 times at noon to 1.4 at the ends. That gives
        // (-0.98, 0.63) at 6, (0.15, 0.225) at 12 and (1.82, 0.63) at 18.
        s.lean = dir * (0.5 + 0.9 * (1.0 - elev));
        s.day = 1.0;
    } else {
        // The moon stands still, high on the left.
        s.lean = {0.35, 0.28};
        s.day = 0.0;
    }
    // Twilight and night: the hour light says how dark it is.
    s.strength = std::clamp(1.0 - 0.6 * light, 0.25, 1.0);
    return s;
}

// Full cloud takes away 45 percent: at level 3 and strength 1 the opacity falls from 0.5 to 0.275.
double world_fx::shadow_alpha(int shadow_level, const Sun& s, double cloud) {
    const double base = shadow_level <= 1 ? 0.42 : 0.5;
    return base * s.strength * (1.0 - 0.45 * std::clamp(cloud, 0.0, 1.0));
}

void world_fx::setup(world_base& w) {
    _w = &w;
    caster_mat = ShaderLib::material("flat_shadow");
    soft_mat = ShaderLib::material("shadow_blur");
    obj_mat = ShaderLib::material("object_light");
    post_mat = ShaderLib::material("world_post");
    veil_mat = ShaderLib::material("see_through");
    see_mat = ShaderLib::material("see_through");
    post_layer = w.add_child<CanvasLayerNode>("PostLayer", world_base::LAYER_POST, false, &w.cam);
    post_rect = post_layer->add_child<DrawNode>("Post", [this](eng::Canvas& c) { _draw_post(c); });
    if (w.shadows) w.shadows->caster_mat = caster_mat;
    if (Game.gfx) connect(Game.gfx->changed, [this] { apply_levels(); });
    // Must come after the materials are fetched, and sets the first state without waiting for a
    // change signal.
    apply_levels();
}

ProjectedShadow* world_fx::add_live(Sprite2D* caster, eng::Vec2 foot) {
    if (!_w || !caster) return nullptr;
    const eng::Vec2 size = caster->frame_size();
    return _w->add_projected_shadow(caster, size, foot, 3);
}

void world_fx::add_shadow(ShadowNode* s) {
    if (!s) return;
    _shadows.emplace_back(s);
    // Set at once, so a shadow above the current level does not show before the next update.
    s->enabled = level("shadow") >= s->min_level;
}

ShadowShape* world_fx::add_solid(const std::vector<Point3>& pts, int min_level, Node2D* follow) {
    if (!_w || !_w->shadows) return nullptr;
    auto* s = _w->shadows->add_child<ShadowShape>(ShadowShape::Kind::Solid, pts, min_level);
    if (follow) s->set_follow(follow, {});
    // Laid along the present sun straight away, so it has a shape before update reaches it.
    s->lay(sun.lean);
    add_shadow(s);
    return s;
}

void world_fx::mark_dry(Sprite2D* s) {
    if (!s || !_w) return;
    // Remembered so that apply_levels can ask the scene for the dry material again and replace the
    // old one.
    _dry.emplace_back(s);
    s->material = _w->dry_material();
}

void world_fx::objects_ready() {
    _ready = true;
    apply_levels();
}

void world_fx::apply_levels() {
    const int sh = level("shadow");
    for (auto& r : _shadows)
        if (ShadowNode* s = r.get()) s->enabled = sh >= s->min_level;
    // The whole sorted layer in one program, so its sprites batch.
    const bool lit = level("object") > 0 && obj_mat;
    if (_w && _w->ysort) _w->ysort->material = lit ? obj_mat : nullptr;
    for (auto& r : _dry)
        if (Sprite2D* s = r.get()) s->material = _w->dry_material();
    if (_w && _w->shadows) _w->shadows->composite = sh >= 3 ? soft_mat : nullptr;
    if (soft_mat) soft_mat->set_float("u_radius", sh >= 4 ? 1.6f : 1.0f);
    if (caster_mat) caster_mat->set_float("u_soft", 0.0f);
    if (_w && _w->_water_mat) _w->_water_mat->set_int("u_level", level("water"));
    if (obj_mat) obj_mat->set_int("u_level", level("object"));
    int key = 0;
    // Packs the levels as base-5 digits, so 3 then 2 gives 17. Keys stay distinct while levels lie
    // in 0 to 4. update must build its key the same way, or it would see a change every frame.
    for (const char* k : Gfx::KEYS) key = key * 5 + level(k);
    _levels_seen = key;
    if (_w) _w->gfx_changed();
}

void world_fx::update(double delta) {
    if (!_w) return;
    _cloud_t += delta;
    // Levels set straight into the settings (tests, the developer tools)
    // count like a change signal.
    int key = 0;
    for (const char* k : Gfx::KEYS) key = key * 5 + level(k);
    if (key != _levels_seen) apply_levels();

    const EnvLight e = Game.env();
    const int sh = level("shadow");
    sun = sun_at(Game.clock_h, e.light);
    // Has to precede the shadow loop and the object light, which both read the lean; strength and
    // day still follow the clock.
    if (sh <= 1) sun.lean = FIXED_LEAN;
    if (_w->shadows) _w->shadows->alpha = shadow_alpha(sh, sun, e.cloud);

    for (auto& r : _shadows) {
        ShadowNode* s = r.get();
        if (!s) continue;
        // Called for disabled shadows too, as its answer decides whether they may come on. Only
        // enabled ones are then laid along the sun.
        const bool placed = s->track();
        s->enabled = placed && sh >= s->min_level;
        if (s->enabled) s->follow_sun(sun.lean);
    }
    _shadows.erase(std::remove_if(_shadows.begin(), _shadows.end(), [](const auto& r) { return !r.get(); }),
                   _shadows.end());

    if (obj_mat) {
        // The light comes from the sun's side: opposite the shadows' lean.
        obj_mat->set_vec2("u_sun_dir", (-sun.lean).normalized());
        obj_mat->set_float("u_sun", float(sun.day * sun.strength * (1.0 - 0.5 * std::clamp(e.cloud, 0.0, 1.0))));
        obj_mat->set_int("u_level", level("object"));
        _update_lights_uniforms();
    }
    if (auto& wm = _w->_water_mat) {
        // The water's light is the day's: glints and the sky fade at night.
        wm->set_int("u_level", level("water"));
        wm->set_float("u_light", float(1.0 - e.light));
        wm->set_vec3("u_sky", 0.75f * e.mul.r, 0.88f * e.mul.g, 1.0f * e.mul.b);
    }
    if (post_mat) {
        const bool film = Game.cinema && Game.cinema->active();
        const double h = std::fmod(std::fmod(Game.clock_h, 24.0) + 24.0, 24.0);
        // 1 at 6 and 18, 0 at noon and about 0.29 at 9. It drives the warmth and lifts the rays
        // from 0.3 at noon to 1 at the ends of a clear day.
        const double low_sun = h >= 6 && h <= 18 ? 1.0 - std::sin((h - 6.0) / 12.0 * M_PI) : 0.0;
        const double cloud = std::clamp(e.cloud, 0.0, 1.0);
        post_mat->set_float("u_time", float(_w->time));
        post_mat->set_int("u_bloom", level("bloom"));
        post_mat->set_int("u_sun", level("sun") > 0 ? 1 : 0);
        // A film has its own depth of field, rays and vignette.
        post_mat->set_int("u_rays", level("rays") > 0 && !film ? 1 : 0);
        post_mat->set_int("u_blur", film ? 0 : level("blur"));
        post_mat->set_int("u_grade", level("grade") > 0 ? 1 : 0);
        post_mat->set_float("u_bright", Game.gfx ? float(Game.gfx->bright) : 100.0f);
        post_mat->set_float("u_cloud", float(cloud));
        post_mat->set_float("u_ray_k", float(sun.day * (1.0 - cloud) * (0.3 + 0.7 * low_sun)));
        post_mat->set_float("u_warm", float(sun.day * low_sun));
        const eng::Rect2 v = _w->cam.view_rect();
        post_mat->set_vec2("u_cam", v.pos);
        post_mat->set_float("u_zoom", float(_w->cam.zoom()));
    }
}

void world_fx::_update_lights_uniforms() {
    // The eight lit lamps nearest the middle of the view.
    const eng::Vec2 mid = _w->cam.screen_center();
    struct L { double d; eng::UniformVec4 v; };
    std::vector<L> ls;
    for (const auto& le : _w->lights) {
        PointLight* l = le.light.get();
        if (!l || !l->visible_in_tree() || l->energy <= 0.0) continue;
        const eng::Vec2 p = l->global_position();
        ls.push_back({(p - mid).length(), {float(p.x), float(p.y), float(l->radius), float(l->energy)}});
    }
    std::sort(ls.begin(), ls.end(), [](const L& a, const L& b) { return a.d < b.d; });
    std::vector<eng::UniformVec4> v;
    for (size_t i = 0; i < ls.size() && i < 8; ++i) v.push_back(ls[i].v);
    // Counts the real lamps before the padding below, which fills the array to eight with entries
    // of zero energy.
    obj_mat->set_int("u_n_lamps", int(v.size()));
    while (v.size() < 8) v.push_back({0, 0, 1, 0});
    obj_mat->set_vec4_array("u_lamps", std::move(v));
}

void world_fx::_draw_post(eng::Canvas& c) {
    if (!post_mat || !Game.gfx || !Game.gfx->post_on()) return;
    // The earlier shader is put back afterwards, so later drawing on this canvas does not run
    // through the post-processing.
    const auto before = c.shader();
    c.set_shader(post_mat);
    c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, eng::Color{});
    c.set_shader(before);
}
