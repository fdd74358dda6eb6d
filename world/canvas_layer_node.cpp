#include "world/canvas_layer_node.hpp"

void CanvasLayerNode::_draw(eng::Canvas& c) {
    if (!visible_in_tree()) return;
    // The layer number is set by the tree; the view is ours to give.
    c.set_view(follow_camera && cam ? cam->transform() : eng::Transform2D{});
    const bool tint = !(modulate == eng::Color{});
    if (tint) c.push_modulate(modulate);
    draw_children(c);
    if (tint) c.pop_modulate();
    c.set_view(eng::Transform2D{});
}
