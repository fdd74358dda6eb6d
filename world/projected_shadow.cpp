/*
 * Lays the caster's current frame, or the fallback texture when there is none, on the ground
 * through one shear that drawing and bounds share.
 */
#include "world/projected_shadow.hpp"

#include <algorithm>
#include <cmath>

ProjectedShadow::ProjectedShadow(eng::NodeRef<Sprite2D> caster_, std::shared_ptr<eng::Texture> tex,
                                 eng::Vec2 frame_size_, eng::Vec2 foot_, int min_level_, std::string name)
    : ShadowNode(std::move(name), min_level_), caster(caster_), texture(std::move(tex)), frame_size(frame_size_),
      foot(foot_) {}

eng::Transform2D ProjectedShadow::ground_transform() const {
    // A pixel h above the foot lands at foot + h * lean; a lean that points
    // straight sideways would flatten the picture to a line, so keep a little height.
    double ly = lean.y;
    // A zero here would make the matrix singular; 0.05 becomes 0.08 and -0.05 becomes -0.08,
    // keeping the side.
    if (std::fabs(ly) < 0.08) ly = ly < 0 ? -0.08 : 0.08;
    // With lean (0.55, 0.3), the pixel 10 above the foot, (0, -10), lands at (5.5, 3).
    return {1.0, 0.0, -lean.x, -ly, 0.0, 0.0};
}

void ProjectedShadow::draw_shadow(eng::Canvas& c) {
    Sprite2D* s = caster.get();
    std::shared_ptr<eng::Texture> tex = texture;
    eng::Rect2 src(0, 0, frame_size.x, frame_size.y);
    bool flip = false;
    if (s && s->texture) {
        tex = s->texture;
        src = s->frame_rect();
        flip = s->flip_h;
    }
    if (!tex || strength <= 0.0) return;
    // Puts the foot at the origin, the point the shear leaves fixed.
    const eng::Rect2 dst(-foot.x, -foot.y, src.size.x, src.size.y);
    c.push_transform(ground_transform());
    c.texture_rect(tex, dst, src, eng::Color(1, 1, 1, float(std::clamp(strength, 0.0, 1.0))), flip, false);
    c.pop_transform();
}

// Chooses the texture by the same test as draw_shadow, since ShadowGroup sorts by this value to
// keep equal sources together.
const void* ProjectedShadow::draw_source() const {
    Sprite2D* s = caster.get();
    const eng::Texture* t = s && s->texture ? s->texture.get() : texture.get();
    return t ? t->draw_texture() : nullptr;
}

std::optional<eng::Rect2> ProjectedShadow::local_bounds() const {
    return transform_rect(ground_transform(), eng::Rect2(-foot.x, -foot.y, frame_size.x, frame_size.y));
}
