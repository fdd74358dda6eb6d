#pragma once
// A canvas layer of the world: a numbered layer of the one canvas, drawn in
// camera coordinates (it follows the camera) or in canvas pixels, holding
// Node2D trees that it draws in child order. The world canvas itself is
// layer 0 and carries the hour tint as its modulation.
#include <string>

#include "engine/core/math.hpp"
#include "engine/node/node.hpp"
#include "engine/video/camera.hpp"
#include "world/node2d.hpp"

class CanvasLayerNode : public Node2D {
public:
    CanvasLayerNode(std::string name, int layer_number, bool follows_camera, const eng::Camera2D* camera)
        : Node2D(std::move(name)), follow_camera(follows_camera), cam(camera) {
        layer = layer_number;
    }
    bool follow_camera = false;
    const eng::Camera2D* cam = nullptr;

    // Drawn by the scene tree on this node's layer.
    void _draw(eng::Canvas& c) override;
    // A layer is not part of another tree's picture.
    void collect(SortContext&, const eng::Transform2D&, eng::Color) override {}
};
