/*
 * Rebuilds the depth list from the visible children on every draw, then draws it culled.
 */
#include "world/ysort.hpp"

#include "world/sort_context.hpp"

void YSort::fill(eng::DepthSort& list) {
    list.clear();
    SortContext ctx{list, material};
    // Children start from an identity transform, so items stay in this node's own frame.
    for (Node2D* n : kids2d())
        if (n->visible) n->collect(ctx, eng::Transform2D{}, eng::Color{});
}

void YSort::_draw2d(eng::Canvas& c) {
    fill(list_);
    eng::Rect2 view = eng::DepthSort::EVERYWHERE;
    if (cam) {
        // The camera's view in this node's frame.
        const eng::Rect2 r = cam->view_rect();
        view = transform_rect(local_transform().inverse(), r);
    }
    list_.draw(c, view, cam ? margin : 0.0);
}
