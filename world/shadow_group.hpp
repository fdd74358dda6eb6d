#pragma once
// The shadows of the world (`shadows`): every shadow is drawn as a flat
// silhouette into one picture of its own, which is then laid over the
// ground once at the group's opacity, so where two shadows overlap the
// ground darkens once.
#include <memory>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/video/camera.hpp"
#include "engine/video/shader.hpp"
#include "world/node2d.hpp"

class ShadowGroup : public Node2D {
public:
    explicit ShadowGroup(std::string name = "Shadows") : Node2D(std::move(name)) {}
    // Opacity of the composited picture (0.5 until the light object sets it).
    double alpha = 0.5;
    // The colour of the silhouettes.
    eng::Color tint = eng::Color::hex("1f1a3a");
    // Draws each member as a flat silhouette (`caster_mat`, "flat_shadow").
    std::shared_ptr<eng::ShaderProgram> caster_mat;
    // Shadows outside this camera's view (and a margin) are not drawn.
    const eng::Camera2D* cam = nullptr;
    double margin = 32.0;
    // Lays the group's picture over the world: soft edges at the higher
    // levels ("shadow_blur"); none lays it plainly.
    std::shared_ptr<eng::ShaderProgram> composite;

    void _draw2d(eng::Canvas& c) override;
    bool draws_own_children() const override { return true; }
    void collect(SortContext&, const eng::Transform2D&, eng::Color) override {}

private:
    std::vector<std::pair<uintptr_t, Node2D*>> _order;
};
