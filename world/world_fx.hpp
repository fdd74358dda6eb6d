#pragma once
// The light and shadow object of a world scene (`gx`): the sun and moon from
// the clock, the shadows laid along them, object lighting on trees and
// houses, and the whole-picture post-processing of layer 2, each by the
// graphics level of Game.gfx. Every level must look finished:
//   shadow 0  contact ellipses and flat shapes only
//          1  + sprite shadows at a fixed afternoon lean (the cheap level)
//          2  + shadows that follow the sun and moon; box and solid shadows
//          3  + soft edges; people cast shadows
//          4  + softer edges
//   object 1 sun-side light on trees and houses, 2 also the lamps at night
//   water  0 a gentle swell, 1 glints, moving light and sky colour
//   bloom, sun, rays, blur, grade, bright: the post-processing rectangle
//   vignette: the darkened corners of layer 5
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/node/node.hpp"
#include "engine/video/shader.hpp"

class world_base;
class Node2D;
class Sprite2D;
class DrawNode;
class CanvasLayerNode;
class ShadowNode;
class ShadowShape;
class ProjectedShadow;
struct Point3;

class world_fx : public eng::Node {
public:
    // The sun as the shadows see it.
    struct Sun {
        eng::Vec2 lean;      // ground offset per pixel of height
        double strength;     // 0 (no shadows) .. 1 (full sun)
        double day;          // 1 by day, 0 by night
    };
    // At the lowest dynamic level shadows keep this lean.
    static constexpr eng::Vec2 FIXED_LEAN{0.42, 0.3};

    world_fx() : eng::Node("gx") {}
    ~world_fx() override;

    // Materials, made at set-up (null when their shader file is missing).
    std::shared_ptr<eng::ShaderProgram> caster_mat;   // flat shadow silhouettes
    std::shared_ptr<eng::ShaderProgram> soft_mat;     // the shadow group laid over softly ("shadow_blur")
    std::shared_ptr<eng::ShaderProgram> obj_mat;      // object light
    std::shared_ptr<eng::ShaderProgram> post_mat;     // whole-picture post-processing
    std::shared_ptr<eng::ShaderProgram> veil_mat;     // the player veil ("see_through", its silhouette mode)
    std::shared_ptr<eng::ShaderProgram> see_mat;      // the program occluders open with
    CanvasLayerNode* post_layer = nullptr;            // layer 2
    DrawNode* post_rect = nullptr;

    Sun sun{FIXED_LEAN, 1.0, 1.0};

    // Adds layer 2 to the scene and makes the materials.
    void setup(world_base& w);
    // A sprite that casts a live shadow (the player, people): from the level
    // that adds people shadows.
    ProjectedShadow* add_live(Sprite2D* caster, eng::Vec2 foot);
    // Registers a shadow the scene made, so that the level and sun reach it.
    void add_shadow(ShadowNode* s);
    // A solid of points at heights; with follow, it moves with that node.
    ShadowShape* add_solid(const std::vector<Point3>& pts, int min_level = 2, Node2D* follow = nullptr);
    // A sprite that draws with the scene's dry-land material (the isles' land
    // harm look); every other sorted sprite takes the object light of its level.
    void mark_dry(Sprite2D* s);
    // Called deferred once the scene has built its objects.
    void objects_ready();
    // Once a frame from the scene's common update.
    void update(double delta);
    // The graphics settings changed: materials, shadows and the scene follow.
    void apply_levels();

    // The level of an option (0 without graphics settings: the plainest).
    static int level(const std::string& key);
    // The sun and moon at an hour of the clock (pure; tests read it).
    static Sun sun_at(double clock_h, double light);
    // The opacity of the shadow group at a level in this sun and cloud.
    static double shadow_alpha(int shadow_level, const Sun& s, double cloud);

    bool ready() const { return _ready; }
    const std::vector<eng::NodeRef<ShadowNode>>& shadow_list() const { return _shadows; }

private:
    void _draw_post(eng::Canvas& c);
    void _update_lights_uniforms();
    world_base* _w = nullptr;
    std::vector<eng::NodeRef<ShadowNode>> _shadows;
    std::vector<eng::NodeRef<Sprite2D>> _dry;
    bool _ready = false;
    int _levels_seen = -1;   // a key of the levels, so a change is noticed without the signal
    double _cloud_t = 0.0;
};
