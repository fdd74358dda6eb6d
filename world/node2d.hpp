#pragma once
// A node that has a place in the world picture: position, scale, rotation and
// colour modulation, inherited by its children. Node2D trees do not draw
// through the scene tree one node at a time; the layer that holds them
// (CanvasLayerNode) draws each tree in child order, and a YSort draws its
// children in order of their feet.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/node/node.hpp"
#include "engine/video/canvas.hpp"

struct SortContext;
class Sprite2D;
class ShadowNode;

class Node2D : public eng::Node {
public:
    explicit Node2D(std::string name = "Node2D") : eng::Node(std::move(name)) {}

    eng::Vec2 position;
    eng::Vec2 scale{1, 1};
    double rotation = 0.0;
    eng::Color modulate;        // this node and its children
    eng::Color self_modulate;   // this node only
    // See-through fade of an occluder (1 opaque), on top of the modulation,
    // so a scene's own tint and opacity stay as it set them.
    double fade = 1.0;
    // Added to the y of the position for the depth key inside a YSort: a node
    // drawn at one place and sorted at another (a boat sorted below the world).
    double sort_offset = 0.0;
    // Inside a YSort: the children sort one by one among the YSort's own
    // children (strips of a car under the car's node) instead of this node
    // sorting as one.
    bool ysort_children = false;

    double sort_key() const { return position.y + sort_offset; }
    eng::Transform2D local_transform() const;
    // Through every Node2D parent up to the first node that is not one.
    eng::Transform2D global_transform() const;
    eng::Vec2 global_position() const { return global_transform().apply({0, 0}); }
    // Visible here and in every Node2D parent.
    bool visible_in_tree() const;

    // The children that are Node2D, in child order, and the parent when it is
    // one: kept from frame to frame and checked against the real children by
    // pointer, since a scene's tree is walked every frame.
    const std::vector<Node2D*>& kids2d() const;
    Node2D* parent2d() const;

    // Draws this node and then its visible Node2D children (lower z_index
    // first, ties in child order) under its transform and modulation.
    void draw_tree(eng::Canvas& c);

    // What a YSort records of this node: by default the whole subtree as one
    // item at sort_key(). Sprites give plain sprite requests instead, so they
    // batch; sliced art gives one item per column.
    virtual void collect(SortContext& list, const eng::Transform2D& parent, eng::Color parent_mod);
    // Bounds in the parent's frame of everything the subtree draws, for view
    // culling; nothing when unknown (never culled).
    virtual std::optional<eng::Rect2> tree_bounds() const;

    // Own drawing in local coordinates, modulated by the inherited colour times
    // self_modulate. A node that draws here says where (local_bounds) or
    // that it cannot say (draws_nothing false), or a YSort may cull it.
    virtual void _draw2d(eng::Canvas& /*c*/) {}
    // Own bounds in local coordinates; nothing: unknown (or none, see draws_nothing).
    virtual std::optional<eng::Rect2> local_bounds() const { return std::nullopt; }
    // A plain node draws nothing itself: only its children count for its bounds.
    virtual bool draws_nothing() const { return true; }
    // This node as a sprite (null for any other kind): no cast in the frame's walks.
    virtual Sprite2D* as_sprite() { return nullptr; }
    virtual const Sprite2D* as_sprite() const { return nullptr; }
    virtual ShadowNode* as_shadow() { return nullptr; }
    // The node draws its children itself in _draw2d (sorted layers, groups).
    virtual bool draws_own_children() const { return false; }

protected:
    // Draws the Node2D children only (the layers and groups use it).
    void draw_children(eng::Canvas& c);

private:
    mutable std::vector<Node2D*> _kids2d;
    mutable std::vector<const eng::Node*> _kids_seen;
    mutable const eng::Node* _parent_seen = nullptr;
    mutable Node2D* _parent2d = nullptr;
};

// A rectangle's bounding box under a transform.
eng::Rect2 transform_rect(const eng::Transform2D& t, const eng::Rect2& r);
