// The world scene base: set-up, the common frame update and the camera.
#include "world/world_base.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "seams/hud_iface.hpp"
#include "hud/hud.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/os/rng.hpp"
#include "world/ambient_life.hpp"
#include "world/canvas_layer_node.hpp"
#include "world/draw_node.hpp"
#include "world/player.hpp"
#include "world/point_light.hpp"
#include "world/projected_shadow.hpp"
#include "world/reflection.hpp"
#include "ui/shader_lib.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/shadow_group.hpp"
#include "world/sliced_art.hpp"
#include "world/sprite2d.hpp"
#include "world/world_fx.hpp"
#include "world/ysort.hpp"
#include "seams/cinema_iface.hpp"

world_base::world_base(std::string root_name) : eng::Node(std::move(root_name)) {}

world_base::~world_base() = default;

bool world_base::_film() const { return Game.cinema && Game.cinema->active(); }

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

void world_base::setup_world(const std::string& bg_name, int w, int h, const std::string& label, bool armed) {
    // The items on the ground come back once the scene has placed the
    //    player and built its standing tests.
    call_deferred([this] { _restore_ground(); });
    // (ground_items clears its bag-full warning on basket_changed itself.)
    connect(Game.goal_done, [this](std::string, int) {
        if (player) burst("star", player->position + eng::Vec2{0, -20});
    });
    // World size and the background. A size that is not a sane positive
    //    number is the stand-in 640 by 360, so nothing below divides by it.
    if (w <= 0 || h <= 0 || w > 65536 || h > 65536) {
        // The bad size is logged and replaced, not refused, so the scene still starts.
        eng::log::error("Ukuran dunia salah: " + std::to_string(w) + " x " + std::to_string(h));
        w = GameCore::VW;
        h = GameCore::VH;
    }
    WW = w;
    WH = h;
    modulate_node = add_child<CanvasLayerNode>("World", LAYER_WORLD, true, &cam);
    bg = modulate_node->add_child<Sprite2D>("Background");
    if (!bg_name.empty()) bg->texture = Game.tex(bg_name);
    // The water over the background, by the mask named after it.
    water_spr = modulate_node->add_child<Sprite2D>("Water");
    std::string mask_name = bg_name;
    // The last "_bg" becomes "_water", so "isle_bg" gives "isle_water". A name without it leaves
    // mask_name equal to bg_name, and the test below then loads no mask.
    if (auto at = mask_name.rfind("_bg"); at != std::string::npos) mask_name.replace(at, 3, "_water");
    _water_mat = ShaderLib::material("water");
    // rfind with position 0 is a prefix test: only names that begin with "port" get mode 1.
    if (_water_mat) _water_mat->set_int("u_mode", bg_name.rfind("port", 0) == 0 ? 1 : 0);
    if (!bg_name.empty() && mask_name != bg_name) {
        // One byte a pixel (the shader reads red only), and the scene's own.
        auto m = water_mask_ahead && !mask_size_only ? std::move(water_mask_ahead) : Game.assets.mask(mask_name, !mask_size_only);
        // Lets go of a mask that was decoded ahead but not taken because only the size is wanted.
        water_mask_ahead.reset();
        // A mask that does not cover the world (a missing picture stands in
        // as 16 by 16, already logged) is no mask: no water drawn, raindrops splash.
        if (m && m->width() == WW && m->height() == WH) water_mask = m;
        else if (m && !(m->width() == 16 && m->height() == 16))
            eng::log::error("Topeng air salah ukuran: " + mask_name + " " + std::to_string(m->width()) + " x " +
                            std::to_string(m->height()));
    }
    water_spr->texture = water_mask;
    water_spr->material = _water_mat;
    water_spr->visible = water_mask != nullptr;
    refl = modulate_node->add_child<Node2D>("Reflections");
    ground = modulate_node->add_child<DrawNode>("Ground", [this](eng::Canvas& c) { _on_ground_draw(c); });
    shadows = modulate_node->add_child<ShadowGroup>("Shadows");
    shadows->alpha = 0.5;
    shadows->cam = &cam;
    ysort = modulate_node->add_child<YSort>("YSort");
    ysort->cam = &cam;
    // The veil over the player when something stands in front of it.
    modulate_node->add_child<DrawNode>("Veil", [this](eng::Canvas& c) { _draw_veil(c); });
    fx = modulate_node->add_child<DrawNode>("Fx", [this](eng::Canvas& c) { _on_fx_draw(c); });
    // The vignette.
    auto* vig = add_child<CanvasLayerNode>("Vignette", LAYER_VIGNETTE, false, &cam);
    _vig_mat = ShaderLib::material("vignette");
    _vig_rect = vig->add_child<DrawNode>("VignetteRect", [this](eng::Canvas& c) {
        // Without the shader nothing is drawn; the plain INK rectangle would cover the whole
        // picture.
        if (!_vig_mat) return;
        const auto before = c.shader();
        c.set_shader(_vig_mat);
        c.rect({0, 0, double(GameCore::VW), double(GameCore::VH)}, GameCore::INK);
        c.set_shader(before);
    });
    solid_bm.create(w, h);
    auto* rain_layer = add_child<CanvasLayerNode>("RainLayer", LAYER_RAIN, false, &cam);
    rain_node = rain_layer->add_child<DrawNode>("Rain", [this](eng::Canvas& c) { _on_rain_draw(c); });
    auto* glow_layer = add_child<CanvasLayerNode>("GlowLayer", LAYER_GLOW, true, &cam);
    glow = glow_layer->add_child<DrawNode>("Glow", [this](eng::Canvas& c) { _on_glow_draw(c); });
    auto* over_layer = add_child<CanvasLayerNode>("OverLayer", LAYER_OVER, true, &cam);
    over = over_layer->add_child<DrawNode>("Over", [this](eng::Canvas& c) { _on_over_draw(c); });
    // Assigned in place after the layers, shadows and ysort took &cam: their pointers stay good
    // because the member itself never moves.
    cam = eng::Camera2D({double(GameCore::VW), double(GameCore::VH)});
    cam.set_limits(0, 0, w, h);
    cam.set_position({GameCore::VW / 2.0, GameCore::VH / 2.0});
    player = ysort->add_child<class player>();
    player->armed = armed;
    player->world = &_body;
    player->setup();
    ground_items.body = player;
    gx = add_child<world_fx>();
    life = std::make_unique<ambient_life>(*this);
    gx->setup(*this);
    player_shadow = add_shadow_ellipse(player->position + eng::Vec2{3, 0}, 8, 2);
    gx->add_live(player_sprite(), {30, 52});
    // Deferred, so it runs after setup_world has returned and not in the middle of the set-up.
    call_deferred([this] {
        if (gx) gx->objects_ready();
    });
    // A scene that put its title up before its world (see make_hud) keeps that HUD.
    if (!hud) make_hud(label, armed);
    // Set last, because update_common does nothing until this is true.
    _set_up = true;
}

void world_base::make_hud(const std::string& label, bool armed) {
    if (hud) return;
    // The HUD finds the player body through its world scene.
    auto made = std::make_unique<Hud>();
    made->label = label;
    made->show_tool = armed;
    // The plain pointer is taken before ownership moves into the node tree; hud does not own the
    // object.
    hud = made.get();
    hud_node = add_child_node(std::move(made));
}

// ---------------------------------------------------------------------------
// The common frame update
// ---------------------------------------------------------------------------

void world_base::update_common(double delta) {
    // Before set-up modulate_node is still null and would be dereferenced below.
    if (!_set_up) return;
    // One delta that is not a number would stay in time and cam_f for good, so it counts as a
    // frame of no length.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    time += delta;
    const EnvLight e = Game.env();
    modulate_node->modulate = eng::Color(e.mul.r, e.mul.g, e.mul.b, 1.0f);
    // Lamp flicker.
    const double f = 1 + 0.02 * std::sin(7 * time) + 0.015 * std::sin(13.3 * time);
    // The two sines keep f between 0.965 and 1.035. Energy is worked out from the entry's stored
    // base value each frame, so the flicker never builds up. A light whose node is gone is passed
    // over.
    for (LightEntry& le : lights) {
        PointLight* l = le.light.get();
        if (!l) continue;
        l->energy = le.energy * e.light * f;
        l->visible = e.light > 0.02;
    }
    if (_water_mat) _water_mat->set_float("u_time", float(time));
    for (auto& m : _refl_mats)
        if (m) m->set_float("u_time", float(time));
    if (_vig_mat) {
        // A film has its own post-processing: the world's vignette rests.
        _vig_mat->set_float("u_strength", float(eng::lerp(0.24, 0.5, e.light)));
        _vig_mat->set_int("u_level", _film() ? 0 : world_fx::level("vignette"));
    }
    if (_vig_rect) _vig_rect->visible = world_fx::level("vignette") > 0;
    // Positions snap to the pixels the world is drawn in.
    if (eng::App* app = eng::App::current(); app && !app->headless())
        px_scale = app->canvas_size_passes() ? 1.0 : std::max(1.0, app->stretch().scale);
    else
        px_scale = 1.0;
    // px_scale has to be settled by now, since _update_camera rounds with it through px_snap.
    cam.set_pixel_snap(true, px_scale);
    // Goes before the other updates: it can switch the attract tour and hides the player for a
    // film, and the steps below read both.
    _update_camera(delta);
    _update_occluders(delta);
    _update_player_refl();
    _rain_k = std::clamp(e.rain, 0.0, 1.0);
    const bool film = _film();
    if (player_shadow && player) {
        player_shadow->position = player->position + eng::Vec2{3, 0};
        player_shadow->visible = player->sink < 0.3 && !film && !_att_on;
    }
    // Has to follow _update_player_refl, which sets visible from the water and the player and
    // would show the reflection again during the tour.
    if (player_refl && (film || _att_on)) player_refl->visible = false;
    // Walk dust, particles, life and light.
    if (player && !film && !_att_on && player->is_dashing() && player->sink < 0.3) {
        _dust_t -= delta;
        if (_dust_t <= 0) {
            // The timer is set afresh, not topped up, so a frame gives at most one puff: a frame
            // of 0.2 s still makes one, not four.
            _dust_t = 0.05;
            Particle p;
            p.kind = "puff";
            p.p = player->pos_f + eng::Vec2{eng::Rng::global().randf_range(-3, 3), 0};
            p.v = {eng::Rng::global().randf_range(-8, 8), -6};
            p.life = 0.35;
            p.s = 1.5;
            p.grow = 4;
            p.c = eng::Color::hex("d9d2c5");
            p.low = true;
            add_particle(p);
        }
    }
    _update_parts(delta);
    if (life) life->update(delta, !film && !_att_on);
    if (gx) gx->update(delta);
    for (FloatText& ft : floats) ft.t += delta;
    floats.erase(std::remove_if(floats.begin(), floats.end(), [](const FloatText& ft) { return ft.t > FloatText::LIFE; }),
                 floats.end());
    // Every layer redraws itself each frame.
}

// Moves the smoothed point cam_f towards a spot 6 px above the player, then works out q, the point
// really shown. The tour and a film each replace q with their own; q is then clamped to the world.
// A film wins over the tour when both are on.
void world_base::_update_camera(double delta) {
    const eng::Vec2 base = player ? player->pos_f : eng::Vec2{WW / 2.0, WH / 2.0};
    const eng::Vec2 target = base + eng::Vec2{0, -6};
    if (Game.attract != _att_on) _set_attract(Game.attract);
    double rate = 6.0;
    if (_att_ret > 0) {
        _att_ret = std::max(0.0, _att_ret - delta);
        // After the tour the camera starts slowly and gathers speed: the rate is 1.8 with the full
        // ATT_RETURN left, 3.9 at half of it and 6 at the end.
        rate = eng::lerp(6.0, 1.8, _att_ret / ATT_RETURN);
    }
    // Exponential easing, so the glide does not depend on the frame rate: towards a still target
    // two half steps end where one full step does. At rate 6 a frame of 1/60 s covers about 9.5
    // percent of the way.
    cam_f += (target - cam_f) * (1.0 - std::exp(-rate * delta));
    // The lag is snapped and taken from the player's own snapped place, so
    //    the player and the ground move in whole screen pixels together.
    const eng::Vec2 drawn = player ? player->position : base;
    eng::Vec2 q = drawn + eng::Vec2{0, -6} - px_snap(target - cam_f);
    const bool film = _film();
    if (_att_on && !film) {
        q = px_snap(_attract_cam(delta));
        // Keeps the smoothed point on the tour's view, so the glide back to the player starts from
        // what was last shown.
        cam_f = q;
        _att_hide_now();
    } else if (film) {
        q = px_snap(Game.cinema->cam());
        // The smoothed point stays with the player during a film, so no glide is left over when it
        // ends.
        cam_f = target;
        if (player) player->visible = false;
        if (hud_node) hud_node->visible = false;
        _film_hid = true;
    } else if (_film_hid) {
        // _film_hid makes this run once after a film, so that later changes to visible by other
        // code are not overwritten each frame.
        if (player) player->visible = true;
        if (hud_node) hud_node->visible = true;
        _film_hid = false;
    }
    double z = film ? Game.cinema->zoom() : 1.0;
    // The half sizes below divide by z, so a zoom that is zero, negative or not a number becomes
    // 1.
    if (!std::isfinite(z) || z <= 0) z = 1.0;
    cam.set_zoom(z);
    const double hw = GameCore::VW / 2.0 / z, hh = GameCore::VH / 2.0 / z;
    // Keeps the view inside the world: at zoom 1 in a world 1000 px wide, x stays within 320 and
    // 680. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids; a world smaller than the view is pinned to its left and top edges.
    q.x = std::clamp(q.x, hw, std::max(hw, WW - hw));
    q.y = std::clamp(q.y, hh, std::max(hh, WH - hh));
    eng::Vec2 off;
    // A negative shake_t means no shake. A running one shifts the view 1 px one way for 0.05 s, 1
    // px the other way until 0.1 s, then switches itself off.
    if (shake_t >= 0) {
        shake_t += delta;
        if (shake_t < 0.05) off = {0, 1};
        else if (shake_t < 0.1) off = {0, -1};
        else shake_t = -1;
    }
    cam.set_offset(off);
    cam.set_position(q);
}

// Updates the fading occluders and decides whether the veil is drawn over the player. The veil is
// cleared first, so a scene without a player has none.
void world_base::_update_occluders(double delta) {
    _veil = 0.0;
    if (!player) return;
    const eng::Vec2 feet = player->pos_f;
    // The player's box, 14 by 22 px, with the feet at the middle of its bottom edge.
    const eng::Rect2 body(feet.x - 7, feet.y - 22, 14, 22);
    bool covered = false;
    const auto see = gx ? gx->see_mat : nullptr;
    // There is no early exit here: each occluder needs its update every frame for its fade to move
    // on, even once one is known to cover the player.
    for (Occluder& o : occluders) {
        o.update(body, feet.y, delta);
        o.apply(feet + eng::Vec2{0, -9}, see);
        covered = covered || o.behind;
    }
    // Sliced art (houses, carts) does not fade, so the player shows through it as a veil.
    if (!covered)
        for (SlicedArt* a : _sliced) {
            if (!a->visible_in_tree()) continue;
            // The whole picture's bounds are tested first, to spare the walk through its columns.
            // Sliced art stays at the origin, so its local rectangles can be compared with world
            // positions.
            const auto b = a->local_bounds();
            if (!b || !b->intersects(body)) continue;
            // A column covers the player only when its ground line lies more than 1 px below the
            // feet: with feet at 100, a key of 101 does not count and 102 does.
            for (const SlicedArt::Column& col : a->columns())
                if (col.key > feet.y + 1 && col.dst.intersects(body)) {
                    covered = true;
                    break;
                }
            if (covered) break;
        }
    _veil = covered && player->visible && !_att_on && !_film() ? 1.0 : 0.0;
}

// Looks for the first water below the feet, in steps of 2 px down to 28 px, and puts the
// reflection's line there. A player sunk to 0.3 or more gets no line, and so no reflection.
void world_base::_update_player_refl() {
    if (!player_refl || !player) return;
    Sprite2D* s = player_sprite();
    player_refl->caster = s;
    std::optional<double> line;
    if (player->sink < 0.3)
        for (int dy = 2; dy <= 28; dy += 2)
            if (water_at(player->pos_f + eng::Vec2{0, double(dy)})) {
                line = std::floor(player->pos_f.y) + dy;
                break;
            }
    // Set before the early return, so the reflection also goes away when no water was found.
    player_refl->visible = line.has_value() && player->visible;
    if (!line || !s) return;
    player_refl->left = player->position.x + s->offset.x;
    player_refl->line = *line;
}

// ---------------------------------------------------------------------------
// Small operations
// ---------------------------------------------------------------------------

eng::Vec2 world_base::px_snap(eng::Vec2 v) const {
    // Falls back to whole world pixels when the scale is below 1 or not finite. At scale 3, 10.4
    // becomes 31 / 3, about 10.33, which is a whole screen pixel.
    const double k = px_scale >= 1.0 && std::isfinite(px_scale) ? px_scale : 1.0;
    return {std::round(v.x * k) / k, std::round(v.y * k) / k};
}

std::optional<eng::Vec2> world_base::screen_to_world(eng::Vec2 screen) const { return to_world(screen); }

eng::Vec2 world_base::to_world(eng::Vec2 screen) const { return cam.screen_to_world(screen); }

void world_base::bump_shake() {
    // A shake already running starts over from its beginning.
    if (Game.shake_on) shake_t = 0.0;
}

Sprite2D* world_base::player_sprite() const { return player ? player->sprite() : nullptr; }

std::shared_ptr<eng::ShaderProgram> world_base::flat_material() const { return gx ? gx->caster_mat : nullptr; }

HudIface* world_base::hud_iface() { return hud; }

// Tries p first, then rings of 24 points round it, from the inside out, and takes the first that
// can_stand accepts. The fallback is returned without being tested, so the caller has to pass a
// point that can be stood on.
eng::Vec2 world_base::stand_near(eng::Vec2 p, eng::Vec2 fallback, const std::string& what, int rings) {
    // The far edges are outside: in a world 640 px wide, x = 640 is off the map. The finite test
    // also spares the search a point that is not a number.
    const bool on_map = std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 && p.x < WW && p.y < WH;
    if (on_map && can_stand(p)) return p;
    eng::Vec2 at = fallback;
    if (on_map) {
        for (int ring = 1; ring <= rings && at == fallback; ++ring)
            for (int k = 0; k < 24; ++k) {
                const double a = 2 * M_PI * k / 24.0;
                // Points lie 15 degrees apart on an ellipse flattened to 0.6 in height. Ring 2
                // reaches 10 px sideways and 6 px up or down; the default 59 rings reach 295 and
                // 177 px.
                const eng::Vec2 q = p + eng::Vec2{std::cos(a), std::sin(a) * 0.6} * (ring * 5.0);
                if (can_stand(q)) {
                    at = q;
                    break;
                }
            }
    }
    char buf[200];
    // snprintf cuts a long name short instead of writing past the buffer.
    std::snprintf(buf, sizeof buf, "%s (%.6g, %.6g) is %s; placed at (%.0f, %.0f) instead", what.c_str(), p.x, p.y,
                  on_map ? "not on standable ground" : "off the map", at.x, at.y);
    eng::log::warning(buf);
    return at;
}

eng::Vec2 world_base::resume_point(eng::Vec2 p) {
    // Without a player there is no fallback point, so p comes back unchecked.
    return player ? stand_near(p, player->pos_f, "the saved position") : p;
}

bool world_base::place_player(eng::Vec2 p) {
    if (!player || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    player->place(p);
    // The same point _update_camera aims at, so the next frame starts with no lag to make up.
    cam_f = player->pos_f + eng::Vec2{0, -6};
    return true;
}

std::optional<PlayerGauge> world_base::player_gauge() const {
    if (!player) return std::nullopt;
    PlayerGauge g;
    g.stamina = player->stamina;
    g.swinging = player->is_swinging();
    g.dash_wait = player->dash_wait();
    g.dashing = player->is_dashing();
    g.dash_cost = player->dash_cost();
    return g;
}

std::optional<std::vector<std::string>> world_base::drop_ids() const {
    std::vector<std::string> ids;
    // An empty ground gives an empty list, not nullopt.
    for (const DropState& d : drops) ids.push_back(d.id);
    return ids;
}

std::optional<eng::Vec2> world_base::player_position() const {
    if (!player) return std::nullopt;
    // The place the player is drawn at, not the finer pos_f that the camera and the water search
    // use.
    return player->position;
}

std::optional<int64_t> world_base::prompt_ms() const {
    if (_prompt_ms < 0) return std::nullopt;
    return _prompt_ms;
}

std::vector<eng::Vec2> world_base::attract_points() {
    if (!player) return {};
    // One stop, at the camera's usual point above the player; without a player the list is empty.
    return {player->pos_f + eng::Vec2{0, -6}};
}
