/*
 * Draws a tree of placed nodes and records it for depth sorting. Drawing goes down from draw_tree,
 * which pushes a node's transform and colour, draws the node, hands its children to draw_children
 * and pops again. Recording goes down from collect, which either passes the children on one by
 * one, adds them as plain sprites under one key, or stores a drawer that calls draw_tree later.
 * Both walks use the lists cached by kids2d, and tree_bounds supplies the culling box for the
 * drawer.
 */
#include "world/node2d.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/sort_context.hpp"
#include "world/sprite2d.hpp"

// The right-hand factor applies first, so a point is scaled, then rotated, then moved. With
// position (10, 0) and scale 2, the local point (1, 0) lands on (12, 0).
eng::Transform2D Node2D::local_transform() const {
    eng::Transform2D t = eng::Transform2D::translate(position);
    if (rotation != 0.0) t = t * eng::Transform2D::rotate(rotation);
    if (scale.x != 1.0 || scale.y != 1.0) t = t * eng::Transform2D::scale(scale);
    return t;
}

// The casts run again only when the child list differs in length, order or pointers. The returned
// reference is to the cache itself, so a later call after the children changed rewrites the list a
// caller may still be walking.
const std::vector<Node2D*>& Node2D::kids2d() const {
    const auto& kids = children();
    bool same = kids.size() == _kids_seen.size();
    for (size_t i = 0; same && i < kids.size(); ++i) same = kids[i].get() == _kids_seen[i];
    if (!same) {
        _kids_seen.clear();
        _kids2d.clear();
        for (const auto& k : kids) {
            _kids_seen.push_back(k.get());
            if (auto* n = dynamic_cast<Node2D*>(k.get())) _kids2d.push_back(n);
        }
    }
    return _kids2d;
}

Node2D* Node2D::parent2d() const {
    // Both cached pointers start null, so a node without a parent gives null without a cast.
    if (parent() != _parent_seen) {
        _parent_seen = parent();
        _parent2d = dynamic_cast<Node2D*>(parent());
    }
    return _parent2d;
}

eng::Transform2D Node2D::global_transform() const {
    eng::Transform2D t = local_transform();
    for (const Node2D* n = parent2d(); n; n = n->parent2d()) t = n->local_transform() * t;
    return t;
}

bool Node2D::visible_in_tree() const {
    const Node2D* n = this;
    for (; n; n = n->parent2d())
        if (!n->visible) return false;
    return true;
}

void Node2D::draw_children(eng::Canvas& c) {
    const auto& kids = kids2d();
    bool sorted = true;
    // One pass finds out whether child order already serves, which spares the usual case a vector
    // and a sort.
    for (size_t i = 1; i < kids.size(); ++i)
        if (kids[i]->z_index < kids[i - 1]->z_index) { sorted = false; break; }
    if (sorted) {
        for (Node2D* n : kids)
            if (n->visible) n->draw_tree(c);
        return;
    }
    std::vector<Node2D*> order;
    for (Node2D* n : kids)
        if (n->visible) order.push_back(n);
    // The sort must be stable: children of equal z_index keep their child order.
    std::stable_sort(order.begin(), order.end(), [](Node2D* a, Node2D* b) { return a->z_index < b->z_index; });
    for (Node2D* n : order) n->draw_tree(c);
}

void Node2D::draw_tree(eng::Canvas& c) {
    if (!visible) return;
    const bool moved = !(position == eng::Vec2{} && rotation == 0.0 && scale.x == 1.0 && scale.y == 1.0);
    if (moved) c.push_transform(local_transform());
    const eng::Color mod = fade == 1.0 ? modulate : modulate * eng::Color(1, 1, 1, float(fade));
    const bool tint = !(mod == eng::Color{});
    if (tint) c.push_modulate(mod);
    if (self_modulate == eng::Color{}) {
        _draw2d(c);
    } else {
        // Popped again before the children are drawn, so this colour stays off them, while `mod`
        // stays pushed for the whole subtree.
        c.push_modulate(self_modulate);
        _draw2d(c);
        c.pop_modulate();
    }
    if (!draws_own_children()) draw_children(c);
    if (tint) c.pop_modulate();
    if (moved) c.pop_transform();
}

// An empty optional means the extent is unknown, and one such visible child makes the whole
// subtree unknown. An empty rectangle means that nothing is drawn.
std::optional<eng::Rect2> Node2D::tree_bounds() const {
    std::optional<eng::Rect2> box = local_bounds();
    if (!box && !draws_nothing()) return std::nullopt;
    for (Node2D* n : kids2d()) {
        if (!n->visible) continue;
        auto b = n->tree_bounds();
        if (!b) return std::nullopt;
        // An empty child box sits at some point without drawing there; merging it would stretch
        // the result to that point.
        if (b->size.x <= 0 && b->size.y <= 0) continue;
        if (!box || (box->size.x <= 0 && box->size.y <= 0)) { box = b; continue; }
        const eng::Vec2 lo{std::min(box->pos.x, b->pos.x), std::min(box->pos.y, b->pos.y)};
        const eng::Vec2 hi{std::max(box->end().x, b->end().x), std::max(box->end().y, b->end().y)};
        box = eng::Rect2(lo, hi - lo);
    }
    if (!box) return eng::Rect2{};
    return transform_rect(local_transform(), *box);
}

void Node2D::collect(SortContext& list, const eng::Transform2D& parent, eng::Color parent_mod) {
    if (ysort_children) {
        // The children sort among the YSort's own, each at its place under this node.
        const eng::Transform2D xf = parent * local_transform();
        const eng::Color mod = parent_mod * modulate * eng::Color(1, 1, 1, float(fade));
        for (Node2D* n : kids2d())
            if (n->visible) n->collect(list, xf, mod);
        return;
    }
    // A plain holder of sprites (a tree's node with its crown, stump and
    // bunches) puts its sprites in as requests at its own key, in child order,
    // so they batch like loose sprites.
    if (draws_nothing() && !local_bounds() && rotation == 0.0 && scale.x > 0 && scale.y > 0 && !children().empty()) {
        const eng::Transform2D xf = parent * local_transform();
        const auto& kids = kids2d();
        // The counts differ when some child is not a Node2D, and then the subtree goes in as one
        // drawer.
        bool plain = kids.size() == children().size();
        for (Node2D* n : kids) {
            if (!plain) break;
            if (!n->visible) continue;
            const Sprite2D* s = n->as_sprite();
            plain = s && s->plain_under(xf);
        }
        if (plain) {
            // The sprites share this one key, so nothing with another key sorts between them. With
            // position.y 100, sort_offset 5 and an unmoved parent it is 105.
            const double key = parent.apply({position.x, sort_key()}).y;
            const eng::Color mod = parent_mod * modulate * eng::Color(1, 1, 1, float(fade));
            for (Node2D* n : kids)
                if (n->visible) n->as_sprite()->add_plain(list, xf, mod, key);
            return;
        }
    }
    std::optional<eng::Rect2> b = tree_bounds();
    // tree_bounds already includes this node's own transform, so only the parent's is applied
    // here.
    eng::Rect2 bounds = b ? transform_rect(parent, *b) : eng::DepthSort::EVERYWHERE;
    eng::DepthSort::Drawer d;
    d.fn = [](eng::Canvas& c, const eng::DepthSort::Drawer& d) {
        // The drawer runs after collect has returned, and the node may have been freed by then;
        // the token is checked before `self` is touched.
        if (d.life.expired()) return;
        // Parts without a program of their own take the sorted layer's.
        const auto before = c.shader();
        c.set_shader(d.shader);
        // This is the parent's transform alone, because draw_tree pushes the node's own.
        c.push_transform(d.xf);
        c.push_modulate(d.mod);
        static_cast<Node2D*>(d.self)->draw_tree(c);
        c.pop_modulate();
        c.pop_transform();
        c.set_shader(before);
    };
    d.self = this;
    d.xf = parent;
    d.mod = parent_mod;
    d.shader = list.material;
    d.life = life_token();
    list.list.add_drawer(parent.apply({position.x, sort_key()}).y, bounds, std::move(d));
}

// All four corners are needed because a rotation can make any of them the extreme one: a 10 by 20
// box turned a quarter becomes 20 by 10.
eng::Rect2 transform_rect(const eng::Transform2D& t, const eng::Rect2& r) {
    const eng::Vec2 p[4] = {t.apply(r.pos), t.apply({r.end().x, r.pos.y}), t.apply(r.end()),
                            t.apply({r.pos.x, r.end().y})};
    double x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const auto& q : p) {
        x0 = std::min(x0, q.x); y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
