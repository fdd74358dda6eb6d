#pragma once
// The base of the two world scenes, the isles and the harbour city. A scene
// calls setup_world first thing at start-up, runs its own updates each frame
// and ends each frame with update_common. The base owns the draw layers, the
// camera, the player body, the light-and-shadow object, ambient life and the
// scene's HUD, and offers the world services as operations of the scene:
// depth-sorted art, occluders, the walk mask, particles and bursts, floating
// texts, name tags, lights, water and reflections, shadows, key prompts, the
// quest marker, the attract tour and rain.
//
// Layers of the one canvas (the world layers follow the camera):
//   0  the world canvas, tinted by the hour: background, water, reflections,
//      ground, shadows, the depth-sorted layer, fx   (camera)
//   1  glow: lamps, ambient glows, particles that are not low   (camera)
//   2  whole-picture post-processing (world_fx)   (screen)
//   3  over: names, prompts, marker, bubbles, floating texts   (camera)
//   4  rain   (screen)      5  vignette   (screen)      10  the HUD
//
// Source files: world_base.cpp (set-up, frame update, camera), world_base_draw.cpp
// (layer callbacks, marker, prompts, rain, names), world_base_attract.cpp
// (attract tour), world_base_services.cpp (what the scenes add).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/node/node.hpp"
#include "engine/video/camera.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"
#include "world/bitmap.hpp"
#include "world/drops.hpp"
#include "world/float_text.hpp"
#include "world/occluder.hpp"
#include "world/particle.hpp"
#include "world/world_body.hpp"
#include "world/world_hooks.hpp"

class Hud;
class HudIface;
class Node2D;
class Sprite2D;
class DrawNode;
class CanvasLayerNode;
class ShadowGroup;
class ShadowEllipse;
class ShadowShape;
class ProjectedShadow;
class YSort;
class SlicedArt;
class PointLight;
class Reflection;
class player;
class world_fx;
class ambient_life;
struct Point3;

class world_base : public eng::Node, public WorldHooks {
public:
    // --- the attract tour and rain (constants of the world scenes) ---------------
    static constexpr double ATT_HOLD = 5.0;
    static constexpr double ATT_MOVE = 11.0;
    static constexpr double ATT_RETURN = 1.6;
    static constexpr eng::Vec2 ATT_FRAME{-78, -8};
    static constexpr double _RAIN_P = 736.0;
    static constexpr double _RAIN_Q = 456.0;
    static constexpr eng::Vec2 NO_POINTER{-1000000, -1000000};
    // Layers (see the top of the file).
    static constexpr int LAYER_WORLD = 0, LAYER_GLOW = 1, LAYER_POST = 2, LAYER_OVER = 3, LAYER_RAIN = 4,
                         LAYER_VIGNETTE = 5, LAYER_HUD = 10;
    // Particles beyond this many are not spawned (fires and embers check 120 themselves).
    static constexpr size_t MAX_PARTS = 600;

    explicit world_base(std::string root_name);
    ~world_base() override;

    // ===========================================================================
    // Members (the scenes, the HUD, the film player and the developer tools read them)
    // ===========================================================================
    int WW = 640, WH = 360;
    eng::Camera2D cam;
    eng::Vec2 cam_f;                     // the smoothed camera point
    Sprite2D* bg = nullptr;
    DrawNode* ground = nullptr;
    DrawNode* fx = nullptr;
    DrawNode* over = nullptr;
    DrawNode* glow = nullptr;
    DrawNode* rain_node = nullptr;
    ShadowGroup* shadows = nullptr;
    YSort* ysort = nullptr;
    // The world canvas (layer 0); its modulation is the hour tint.
    CanvasLayerNode* modulate_node = nullptr;
    class player* player = nullptr;
    ShadowEllipse* player_shadow = nullptr;
    Reflection* player_refl = nullptr;
    Hud* hud = nullptr;
    eng::Node* hud_node = nullptr;   // the same object as a node
    world_fx* gx = nullptr;
    std::unique_ptr<ambient_life> life;
    struct LightEntry {
        eng::NodeRef<PointLight> light;
        double energy = 1.0;
    };
    std::vector<LightEntry> lights;
    std::vector<FloatText> floats;
    std::vector<Particle> parts;
    std::deque<Occluder> occluders;
    BitMap solid_bm;
    double time = 0.0;
    double px_scale = 1.0;
    double shake_t = -1.0;
    Node2D* refl = nullptr;
    Sprite2D* water_spr = nullptr;
    std::shared_ptr<eng::Texture> water_mask;   // null when the scene has none; one byte a pixel
    // Set before setup_world by a scene whose rain reads no mask where
    // nothing draws for real: its mask keeps only its size.
    bool mask_size_only = false;
    // Set before setup_world by a scene that decoded its mask ahead (one byte a
    // pixel, its own): taken instead of reading the file.
    std::shared_ptr<eng::Texture> water_mask_ahead;
    std::shared_ptr<eng::ShaderProgram> _water_mat;
    std::vector<std::shared_ptr<eng::ShaderProgram>> _refl_mats;
    std::shared_ptr<eng::ShaderProgram> _vig_mat;
    DrawNode* _vig_rect = nullptr;
    // Tick time (ms) of the last key prompt drawn; -1 before any.
    int64_t _prompt_ms = -1;
    eng::Vec2 att_ptr = NO_POINTER;
    eng::Vec2 att_frame = ATT_FRAME;
    bool debug_solid = false;
    // What the player body and the items on the ground ask of this scene.
    WorldBody _body{*this};
    // The items lying in this scene (their records stay in Game.ground).
    Drops ground_items{&_body};
    std::vector<DropState>& drops = ground_items.drops;

    // --- the quest marker, prompts, tour and rain -------------------------------
    std::vector<eng::Vec2> _busy_pts;
    std::vector<eng::Rect2> _name_block;
    std::map<std::string, std::pair<double, double>> _seen;   // key -> [start, last]
    bool _att_on = false;
    double _att_t = 0.0;
    double _att_ret = 0.0;
    eng::Vec2 _att_from;
    double _att_blend = 1.0;
    eng::Vec2 _att_par, _att_par_tgt;
    std::vector<std::pair<eng::NodeRef<eng::Node>, bool>> _att_saved;
    double _att_ptr_t = 99.0;
    double _rain_k = 0.0;
    // Of the last rain drawing: drops run, drawn, and skipped off screen.
    struct RainStats { int run = 0, drawn = 0, skipped = 0; } _rain_stats;

    // ===========================================================================
    // Set-up and the frame
    // ===========================================================================
    // Builds everything above; once, before anything else of the scene.
    void setup_world(const std::string& bg_name, int w, int h, const std::string& label, bool armed);
    // The HUD alone, before the rest (a title up while the world still loads);
    // setup_world then keeps it. Nothing when there is one.
    void make_hud(const std::string& label, bool armed);
    // The scene calls it last in its frame (and once with 0 at the end of start-up).
    void update_common(double delta);

    // A world point snapped to whole screen pixels at the window's scale.
    eng::Vec2 px_snap(eng::Vec2 v) const;
    // The world point under a canvas point (0..640, 0..360).
    std::optional<eng::Vec2> screen_to_world(eng::Vec2 screen) const override;
    eng::Vec2 to_world(eng::Vec2 screen) const;
    // A 0.1 s camera shake when the game setting allows it.
    void bump_shake();
    // The player body's sprite (its first child); null without one.
    Sprite2D* player_sprite() const;
    // The flat shadow material (`caster_mat` of gx).
    std::shared_ptr<eng::ShaderProgram> flat_material() const;
    // The isles' dry-land material, which the light object reads; none by default.
    virtual std::shared_ptr<eng::ShaderProgram> dry_material() const { return nullptr; }

    // Layer callbacks (drawn each frame).
    void _on_ground_draw(eng::Canvas& c);
    void _on_fx_draw(eng::Canvas& c);
    void _on_glow_draw(eng::Canvas& c);
    void _on_over_draw(eng::Canvas& c);
    void _on_rain_draw(eng::Canvas& c);

    // ===========================================================================
    // Hooks with their base forms (WorldHooks has the rest)
    // ===========================================================================
    std::vector<eng::Vec2> attract_points() override;
    int rain_surface(eng::Vec2 p) override;

    // ===========================================================================
    // The quest marker, key prompts, the attract tour and rain
    // ===========================================================================
    void _draw_marker(eng::Canvas& c);
    void draw_key_prompt(eng::Canvas& c, eng::Vec2 center, const std::string& text);
    double _since(const std::string& key);
    void _set_attract(bool on);
    eng::Vec2 _attract_cam(double delta);
    void _att_hide_now();
    void attract_pointer(eng::Vec2 screen) override;
    // A well-spread hash of two integers into [0, 1), the same on every machine.
    static double _hash(int64_t a, int64_t b);
    // Drops the rain runs at a strength.
    static int rain_drops(double k);

    // ===========================================================================
    // World services the scenes call
    // ===========================================================================
    // A node in the depth-sorted layer holding one sprite (not centred).
    Sprite2D* add_sprite(const std::string& tex_name, eng::Vec2 pos, eng::Vec2 offset, int frames = 1);
    // Art cut into 4-px columns, each sorted by its lowest opaque pixel; the
    // region of the texture (all of it when empty) with its top-left at pos.
    // With depth > 0 the lowest `depth` opaque pixels of each pixel column
    // set walk-mask bits.
    SlicedArt* add_auto_sliced(const std::string& tex_name, eng::Vec2 pos, std::optional<eng::Rect2> region = {},
                               int depth = 0);
    // Art sorted along a footprint seen from the front: the line from the
    // left corner through the front corner to the right corner.
    SlicedArt* add_iso_sliced(const std::string& tex_name, eng::Vec2 pos, eng::Vec2 left, eng::Vec2 front,
                              eng::Vec2 right, std::optional<eng::Rect2> region = {});
    // `node` fades to see-through while the player is behind `rect` above sort_y.
    Occluder& add_occluder(Node2D* node, eng::Rect2 rect, double sort_y);
    // The walk mask at a world point.
    bool is_solid(eng::Vec2 p) const { return solid_bm.get_point(p); }
    // Particles: "star", "dust", "pickup", "spark", "shock", "dashpuff", "coin".
    void burst(const std::string& kind, eng::Vec2 p);
    // Adds a particle when the list has room; false when full.
    bool add_particle(const Particle& pt);
    void add_float(eng::Vec2 p, const std::string& text, eng::Color col);
    // A point light carried by `parent` at offset (a world point when parent is null).
    PointLight* add_light(Node2D* parent, eng::Vec2 offset, double radius, double energy);
    // A person of sheet "npc_" + kind (12 frames of 16 by 20, feet at (8, 18)):
    // depth-sorted, casting a live shadow, greeted by ambient life.
    Node2D* add_npc(int kind, eng::Vec2 p);
    ShadowEllipse* add_npc_shadow(eng::Vec2 p, double rx = 7, double ry = 2);
    // Name tags, drawn after the overlay hook where no prompt stands, only near the player.
    void draw_name(eng::Canvas& c, eng::Vec2 p, const std::string& text);
    // A world label of one or more lines, 11 px apart, placed with the name
    // tags: it keeps out of the HUD, the prompts, the marker and the labels
    // placed before it, moving up or down a little or staying hidden.
    struct LabelLine {
        std::string text;
        eng::Color col;
    };
    void draw_label(eng::Vec2 p, std::vector<LabelLine> lines, bool fade, double box = 0.0);
    // Where the labels of the last frame went, in world pixels (tests read it).
    const std::vector<eng::Rect2>& placed_labels() const { return _placed; }
    std::optional<eng::Rect2> marker_screen_rect() const override { return _marker_screen; }
    // The HUD's held rectangles in world pixels, as the labels of this frame see them.
    std::vector<eng::Rect2> hud_rects_in_world() const;
    void block_names(const eng::Rect2& r) { _name_block.push_back(r); }
    // The attention mark "!" bobbing at a point.
    void draw_bang(eng::Canvas& c, eng::Vec2 p);
    // Water and reflections.
    Reflection* add_reflection(Sprite2D* caster, double width, int rows, double left, double line);
    Reflection* add_player_reflection();
    // Shadows (drawn into the shadow group).
    ShadowEllipse* add_shadow_ellipse(eng::Vec2 p, double rx, double ry);
    ProjectedShadow* add_projected_shadow(Sprite2D* caster, eng::Vec2 frame_size, eng::Vec2 foot, int min_level = 1);
    ShadowShape* add_shadow_box(const std::vector<eng::Vec2>& footprint, double height, int min_level = 2);
    ShadowShape* add_shadow_polygon(const std::vector<eng::Vec2>& pts, int min_level = 0);
    // A guide path with every corner that a straight clear line can skip taken out.
    static std::vector<eng::Vec2> smooth_guide(const std::vector<eng::Vec2>& path,
                                               const std::function<bool(eng::Vec2, eng::Vec2)>& clear);
    void draw_guide_path(eng::Canvas& c, const std::vector<eng::Vec2>& path);
    // A step on dry ground (the player's `stepped`): every other one puffs a little dust.
    void on_walk_step(eng::Vec2 p);

    // ===========================================================================
    // Items on the ground (ground_items does the work)
    // ===========================================================================
    // Lays items from the bag round the player, held until the player has walked away.
    void drop_items(const std::vector<std::string>& ids) override { ground_items.drop_items(ids); }
    bool can_drop_items() const override { return true; }
    // The ids of the items lying here, in the order of `drops`.
    std::optional<std::vector<std::string>> drop_ids() const override;
    // Tosses one item out of a world point, hidden and still for `delay` seconds first.
    void _spawn_drop(eng::Vec2 source, const ItemId& id, double delay = 0.0) {
        ground_items._spawn_drop(source, id, delay);
    }
    // Lays the items of this scene back on the ground (deferred at set-up).
    void _restore_ground() { ground_items._restore_ground(); }
    // Tosses, bounces, pick-ups and flights of one frame; the scenes call it
    // every frame but in attract mode.
    void _update_drops(double delta) { ground_items._update_drops(delta); }
    std::vector<DropState*> _held_near() { return ground_items._held_near(); }
    void _pick_held() { ground_items._pick_held(); }
    void _draw_pickup_prompt(eng::Canvas& c, const std::vector<DropState*>& nearby) {
        ground_items._draw_pickup_prompt(c, nearby);
    }
    eng::Vec2 _drop_spot(eng::Vec2 preferred, eng::Vec2 fallback) const {
        return ground_items._drop_spot(preferred, fallback);
    }

    // ===========================================================================
    // WorldScene
    // ===========================================================================
    HudIface* hud_iface() override;
    bool has_player() const override { return player != nullptr; }
    std::optional<eng::Vec2> player_position() const override;
    std::optional<PlayerGauge> player_gauge() const override;
    // Puts the player at a point at once, the camera with it (no glide).
    bool place_player(eng::Vec2 p) override;
    eng::Vec2 resume_point(eng::Vec2 p) override;
    // Where a body put at p stands: p itself when it can, else the nearest
    // standable point within `rings` rings of 5 px, else `fallback`. A point
    // off the world or not a number goes to `fallback` at once. A move is
    // logged, naming `what` was placed.
    eng::Vec2 stand_near(eng::Vec2 p, eng::Vec2 fallback, const std::string& what, int rings = 59);
    std::optional<int64_t> prompt_ms() const override;

    // Scene objects that were hidden for a film (tests read it).
    bool film_hidden() const { return _film_hid; }
    // Sliced art of the scene, for the player veil.
    const std::vector<SlicedArt*>& sliced() const { return _sliced; }
    // The player is covered by something in front of it this frame.
    double veil() const { return _veil; }

private:
    void _update_camera(double delta);
    void _update_occluders(double delta);
    void _update_player_refl();
    void _update_parts(double delta);
    void _draw_parts(eng::Canvas& c, bool low);
    void _draw_floats(eng::Canvas& c);
    void _draw_names(eng::Canvas& c);
    void _draw_debug_solid(eng::Canvas& c);
    void _draw_veil(eng::Canvas& c);
    void _draw_lights(eng::Canvas& c);
    bool _film() const;

    struct NameTag {
        eng::Vec2 p;   // top centre of the first line
        std::vector<LabelLine> lines;
        bool fade = true;   // fades out with the player's distance
        double box = 0.0;   // opacity of an ink box behind it
    };
    std::vector<NameTag> _names;
    std::vector<eng::Rect2> _placed;
    std::optional<eng::Rect2> _marker_screen;
    std::vector<SlicedArt*> _sliced;
    std::vector<eng::Vec2> _debug_pts;
    int _debug_frame = 0;
    bool _film_hid = false;
    double _veil = 0.0;
    int _walk_steps = 0;
    double _dust_t = 0.0;
    bool _set_up = false;
};
