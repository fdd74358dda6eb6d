#pragma once
// A grid of bits, one per world pixel: the walk mask `solid_bm` that the
// scenes fill (sliced art with depth, lamp posts, street trees) and the
// standing tests read. Outside the grid every bit reads clear.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

class BitMap {
public:
    BitMap() = default;
    BitMap(int w, int h) { create(w, h); }
    void create(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    bool get(int x, int y) const;
    void set(int x, int y, bool on = true);
    // Every bit of the rectangle x0..x1, y0..y1 (inclusive), clipped.
    void set_rect(int x0, int y0, int x1, int y1, bool on = true);
    bool get_point(eng::Vec2 p) const;
    int count() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<uint64_t> bits_;
};
