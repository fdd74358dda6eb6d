#pragma once
// The cast shadow of a sprite: the silhouette of the caster's current frame
// laid on the ground from its foot, sheared along the sun (or moon) and
// shortened by its height. A tree's shadow follows the frame it sways in,
// and a person's its walk.
#include <memory>
#include <string>

#include "engine/video/texture.hpp"
#include "world/shadow_node.hpp"
#include "world/sprite2d.hpp"

class ProjectedShadow : public ShadowNode {
public:
    ProjectedShadow(eng::NodeRef<Sprite2D> caster_, std::shared_ptr<eng::Texture> tex, eng::Vec2 frame_size_,
                    eng::Vec2 foot_, int min_level_, std::string name = "ProjectedShadow");

    // The sprite whose frame and mirroring the shadow takes; when it is gone
    // or has no texture, `texture` and frame 0 are used.
    eng::NodeRef<Sprite2D> caster;
    std::shared_ptr<eng::Texture> texture;
    eng::Vec2 frame_size;
    eng::Vec2 foot;   // in frame pixels: the point that stands on the ground
    // Ground offset of one pixel of height, set by the light object from the sun.
    eng::Vec2 lean{0.55, 0.3};
    // Shadows of things that stand in water or sink fade out.
    double strength = 1.0;

    // The transform from frame pixels (foot at the origin) onto the ground.
    eng::Transform2D ground_transform() const;
    void draw_shadow(eng::Canvas& c) override;
    void follow_sun(eng::Vec2 l) override { lean = l; }
    const void* draw_source() const override;
    std::optional<eng::Rect2> local_bounds() const override;
};
