/*
 * Keeps a shadow at its followed node's place plus an offset and draws it only while enabled,
 * leaving the drawing itself to the subclass's draw_shadow().
 */
#include "world/shadow_node.hpp"

void ShadowNode::set_follow(Node2D* n, eng::Vec2 offset) {
    follow = n;
    follow_offset = offset;
    // Stays true after the followed node dies, so track() can tell a lost node from none.
    following = n != nullptr;
    track();
}

bool ShadowNode::track() {
    if (!following) return true;
    Node2D* f = follow.get();
    if (!f) return false;   // the follower is gone: so is its shadow
    if (hide_with_follow && !f->visible_in_tree()) return false;
    position = f->global_position() + follow_offset;
    return true;
}

void ShadowNode::_draw2d(eng::Canvas& c) {
    if (!enabled) return;
    draw_shadow(c);
}
