#pragma once
// The depth-sorted list a YSort fills each frame: items in order of their
// foot height (a larger key is nearer and draws later), ties in the order
// they were added, and items outside the view skipped. Sprites are plain
// texture requests so that sprites of one page and shader batch; custom
// items draw themselves.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

namespace eng { class Texture; class ShaderProgram; }

class DepthList {
public:
    static constexpr eng::Rect2 EVERYWHERE{-1e15, -1e15, 2e15, 2e15};

    void clear();
    void reserve(size_t n);
    void add(double key, const std::shared_ptr<eng::Texture>& tex, const eng::Rect2& dst, const eng::Rect2& src,
             eng::Color modulate = {}, bool flip_h = false, bool flip_v = false,
             const std::shared_ptr<eng::ShaderProgram>& shader = nullptr);
    void add_custom(double key, const eng::Rect2& bounds, std::function<void(eng::Canvas&)> draw);
    // Records every item that meets the view (world pixels, grown by margin) in depth order.
    void draw(eng::Canvas& c, const eng::Rect2& view, double margin = 0.0);

    size_t size() const { return items_.size(); }
    size_t drawn() const { return drawn_; }
    size_t culled() const { return culled_; }
    // Indices (in adding order) of the items of the last draw, in drawing order.
    const std::vector<uint32_t>& last_order() const { return order_; }

private:
    struct Sprite {
        std::shared_ptr<eng::Texture> texture;
        std::shared_ptr<eng::ShaderProgram> shader;
        eng::Rect2 dst, src;
        eng::Color modulate;
        bool flip_h, flip_v;
    };
    struct Item {
        double key;
        uint32_t seq;
        int32_t ref;   // >= 0 sprite index, < 0: -1 - custom index
        eng::Rect2 bounds;
    };
    std::vector<Item> items_;
    std::vector<Sprite> sprites_;
    std::vector<std::function<void(eng::Canvas&)>> customs_;
    std::vector<uint32_t> order_;
    size_t drawn_ = 0, culled_ = 0;
};
