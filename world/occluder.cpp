/*
 * Eases an opening in whatever hides the player and swaps the materials of its parts to show it.
 * update sets `amount` from the body's place, and apply then turns that amount into uniforms, a
 * plain fade or the restored materials.
 */
#include "world/occluder.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "world/sliced_art.hpp"
#include "world/sprite2d.hpp"

namespace {

// The material slot of a drawing part, null for nodes without one.
std::shared_ptr<eng::ShaderProgram>* slot_of(Node2D* n) {
    if (auto* s = dynamic_cast<Sprite2D*>(n)) return &s->material;
    if (auto* a = dynamic_cast<SlicedArt*>(n)) return &a->material;
    return nullptr;
}

// Parents come before their children; a child that is not a Node2D is skipped with all below it.
void each_part(Node2D* n, const std::function<void(Node2D*)>& fn) {
    if (!n) return;
    fn(n);
    for (const auto& k : n->children())
        if (auto* c = dynamic_cast<Node2D*>(k.get())) each_part(c, fn);
}

}  // namespace

void Occluder::update(const eng::Rect2& body, double feet_y, double delta) {
    Node2D* n = node.get();
    behind = on && n && n->visible_in_tree() && feet_y < sort_y && rect.intersects(body);
    const double target = behind ? 1.0 : 0.0;
    // The exponential makes the easing independent of the frame rate: at 1/60 s about 15 % of the
    // remaining way is covered.
    const double k = 1.0 - std::exp(-RATE * std::max(0.0, delta));
    amount += (target - amount) * k;
    // Easing alone only approaches its target; the snap gives the exact 0 on which apply restores
    // the materials.
    if (std::fabs(amount - target) < 0.005) amount = target;
}

void Occluder::apply(eng::Vec2 center, const std::shared_ptr<eng::ShaderProgram>& see_through) {
    Node2D* n = node.get();
    if (!n) return;
    if (amount <= 0.0) {
        // Closed: every part draws as it did.
        for (auto& [ref, mat] : saved)
            if (Node2D* p = ref.get())
                if (auto* sl = slot_of(p); sl && *sl == material) *sl = mat;
        saved.clear();
        n->fade = 1.0;
        return;
    }
    if (!see_through) {
        n->fade = 1.0 - (1.0 - FADE_TO) * amount;
        return;
    }
    if (!material) material = see_through->instance();
    material->set_int("u_mode", 0);
    material->set_vec2("u_center", center);
    material->set_float("u_radius", float(RADIUS));
    material->set_float("u_amount", float(amount));
    // Filled once per opening; a second pass would save the see-through material as the part's
    // own.
    if (saved.empty())
        each_part(n, [this](Node2D* p) {
            if (auto* sl = slot_of(p)) {
                saved.emplace_back(p, *sl);
                *sl = material;
            }
        });
}
