#pragma once
// Depth sorting for the world: everything that stands on the ground is drawn
// in order of its foot height (a larger key is nearer and draws later), ties
// in the order they were added, and what lies outside the view is skipped.
//
// A scene refills the list every frame and draws it once, on the layer that
// follows the camera:
//
//   DepthSort& ys = scene.ysort;
//   ys.clear();
//   ys.add(foot.y, tex("tree_4"), Rect2(foot - Vec2(20, 52), {40, 56}), Rect2(frame * 40, 0, 40, 56));
//   // a 4-px column of a house, sorted by the ground line under that column:
//   ys.add(ground_y_at(x), tex("pondok"), Rect2(x0 + x, y0, 4, h), Rect2(x, 0, 4, h));
//   ys.add_custom(player_y, player_bounds, [&](Canvas& c) { player.draw(c); });
//   ys.draw(canvas, camera.view_rect());
//
// Sprites are plain requests (texture, destination and source rectangles in
// world pixels, modulation, mirroring, shader), so sprites of one atlas page
// with one shader become one draw call however their kinds interleave.
// Custom items draw themselves. A key that is not a number sorts first.
// Keep to one program for the sorted sprites (object_light for all of them
// at the levels that light objects): a sprite with another program between
// two of the same cuts the run in three.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

namespace eng {

class DepthSort {
public:
    // Bounds that every view meets: for custom items that cannot say where they draw.
    static constexpr Rect2 EVERYWHERE{-1e15, -1e15, 2e15, 2e15};

    struct Sprite {
        std::shared_ptr<Texture> texture;
        Rect2 dst, src;   // world pixels; source in the texture's own pixels
        Color modulate;
        bool flip_h = false, flip_v = false;
        std::shared_ptr<ShaderProgram> shader;   // null: the plain sprite shader
    };

    void clear();
    void reserve(size_t n);

    // A sprite, or a part of one (a column slice), with its own key.
    void add(double key, const std::shared_ptr<Texture>& tex, const Rect2& dst, const Rect2& src,
             Color modulate = {}, bool flip_h = false, bool flip_v = false,
             const std::shared_ptr<ShaderProgram>& shader = nullptr);
    // A whole texture with its top-left corner at pos.
    void add(double key, const std::shared_ptr<Texture>& tex, Vec2 pos, Color modulate = {});
    // Something that draws itself; bounds (world pixels) decide whether it is in view.
    void add_custom(double key, const Rect2& bounds, std::function<void(Canvas&)> draw);

    // A node of the world that draws itself under a transform, modulation and
    // program: held by value in the list, so a frame of a few hundred of them
    // allocates nothing. fn draws it (life is there for fn to see whether the
    // node is still there).
    struct Drawer {
        void (*fn)(Canvas&, const Drawer&) = nullptr;
        void* self = nullptr;
        Transform2D xf;
        Color mod;
        std::shared_ptr<ShaderProgram> shader;
        std::weak_ptr<bool> life;
    };
    void add_drawer(double key, const Rect2& bounds, Drawer d);

    // Records every item in view in depth order on the canvas's current layer
    // and transform. view is in world pixels; margin grows it.
    void draw(Canvas& c, const Rect2& view, double margin = 0.0);
    // The same with the view the canvas shows (its transform undone over the canvas rectangle).
    void draw(Canvas& c, double margin = 0.0);

    size_t size() const { return items_.size(); }
    // Of the last draw: items recorded and items skipped as out of view.
    size_t drawn() const { return drawn_; }
    size_t culled() const { return culled_; }
    // The items of the last draw in the order they were drawn (their order of adding).
    const std::vector<uint32_t>& last_order() const { return last_order_; }

private:
    struct Item {
        double key;
        uint32_t seq;
        int32_t sprite;   // index into sprites_, or -1 - index into customs_ or drawers_
        bool drawer;
        Rect2 bounds;
    };
    struct Custom {
        std::function<void(Canvas&)> draw;
    };
    void push(double key, const Rect2& bounds, int32_t ref, bool drawer = false);
    std::vector<Item> items_;
    std::vector<Sprite> sprites_;
    std::vector<Custom> customs_;
    std::vector<Drawer> drawers_;
    std::vector<uint32_t> visible_;
    std::vector<uint32_t> last_order_;
    size_t drawn_ = 0, culled_ = 0;
};

}  // namespace eng
