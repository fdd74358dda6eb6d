/*
 * Passes the questions of the player body and the ground items on to the scene it holds by
 * reference. It keeps no state of its own, so each answer is the scene's at that moment, and the
 * scene must outlive it. Only the area name, the world size and the item shadow take any work
 * here.
 */
#include "world/world_body.hpp"

#include "core/game.hpp"
#include "engine/node/scene_tree.hpp"
#include "world/world_base.hpp"
#include "world/ysort.hpp"

bool WorldBody::can_stand(eng::Vec2 p) const { return w_.can_stand(p); }
bool WorldBody::water_at(eng::Vec2 p) const { return w_.water_at(p); }
eng::Vec2 WorldBody::px_snap(eng::Vec2 v) const { return w_.px_snap(v); }
std::optional<double> WorldBody::assist_aim(eng::Vec2 from) { return w_.assist_aim(from); }
eng::Vec2 WorldBody::screen_to_world(eng::Vec2 screen) const { return w_.to_world(screen); }
void WorldBody::burst(const std::string& kind, eng::Vec2 at) { w_.burst(kind, at); }
void WorldBody::add_float(eng::Vec2 at, const std::string& text, eng::Color col) { w_.add_float(at, text, col); }

void WorldBody::draw_key_prompt(eng::Canvas& c, eng::Vec2 center, const std::string& text) {
    w_.draw_key_prompt(c, center, text);
}

std::string WorldBody::area() const {
    // Items outlive the scene in Game.ground under the key the scene is
    // loaded by; a scene outside the tree (or unnamed) is the isles.
    const eng::SceneTree* t = w_.tree();
    if (t && t->current_scene() == &w_ && !t->current_scene_name().empty()) return t->current_scene_name();
    return GameCore::SCENE_GARDEN;
}

eng::Vec2 WorldBody::world_size() const { return {double(w_.WW), double(w_.WH)}; }
Node2D* WorldBody::item_layer() { return w_.ysort; }
// Gives null when the scene has no shadows layer, as add_shadow_ellipse uses that layer untested;
// callers must allow for it.
ShadowEllipse* WorldBody::add_item_shadow(eng::Vec2 p) { return w_.shadows ? w_.add_shadow_ellipse(p, 5, 2) : nullptr; }
