#pragma once
// The operations of a world scene that differ between the isles and the
// harbour city, each with a neutral default that a scene overrides. The
// ones other subsystems ask for come from WorldScene (the map points, the
// quest and guide points, the title backdrop's poke); world_base gives the
// two whose defaults need the scene's state (the tour stops and the raindrops).
#include <vector>

#include "seams/world_scene.hpp"
#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

class WorldHooks : public WorldScene {
public:
    // map_points(), quest_point(), guide_point(): WorldScene, none by default.
    // The stops of the camera tour behind the title screen.
    virtual std::vector<eng::Vec2> attract_points() = 0;
    // attract_poke(p): WorldScene, nothing by default.
    // Called at the end of every switch of attract mode.
    virtual void _attract_changed(bool /*on*/) {}
    // How a raindrop lands at a world point: -1 not drawn, 1 ripple, 0 splash.
    virtual int rain_surface(eng::Vec2 p) = 0;
    // Drawing on the ground layer, under shadows and sprites.
    virtual void draw_ground(eng::Canvas& /*c*/) {}
    // Drawing on the overlay layer: labels, name tags, prompts.
    virtual void draw_over(eng::Canvas& /*c*/) {}
    // Open water, where fish jump and ripples form.
    virtual bool open_water(eng::Vec2 /*p*/) { return false; }
    // Untinted glows.
    virtual void draw_glow(eng::Canvas& /*c*/) {}
    // Drawing above the sprites, tinted by the hour.
    virtual void draw_fx(eng::Canvas& /*c*/) {}
    // Whether a body may stand at a world point.
    virtual bool can_stand(eng::Vec2 /*p*/) { return true; }
    // Wading water.
    virtual bool water_at(eng::Vec2 /*p*/) { return false; }
};
