#pragma once
// The depth-sorted layer of the world: its children are drawn in order of
// their feet (position y plus sort offset; ties keep the order they were
// added), culled against the camera view. Children that are sliced art give
// one item per 4-px column, each sorted by itself.
#include <string>

#include <memory>

#include "engine/video/camera.hpp"
#include "engine/video/depth_sort.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/depth_sort.hpp"
#include "world/node2d.hpp"

class YSort : public Node2D {
public:
    explicit YSort(std::string name = "YSort") : Node2D(std::move(name)) {}
    // The view to cull against; without one nothing is culled.
    const eng::Camera2D* cam = nullptr;
    // Grown view, so that something whose bounds are a little off still shows.
    double margin = 24.0;

    // Sprites without a program of their own draw with this one (object
    // light at the levels that light objects), so the sorted layer keeps to
    // one program.
    std::shared_ptr<eng::ShaderProgram> material;
    // Fills the list from the visible children (tests read it after a draw).
    void fill(eng::DepthSort& list);
    const eng::DepthSort& last_list() const { return list_; }

    void _draw2d(eng::Canvas& c) override;
    bool draws_own_children() const override { return true; }

private:
    eng::DepthSort list_;
};
