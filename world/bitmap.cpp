/*
 * Stores the grid row by row as one run of bits in 64-bit words; access outside the grid is
 * ignored or reads false.
 */
#include "world/bitmap.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

void BitMap::create(int w, int h) {
    w_ = std::max(0, w);
    h_ = std::max(0, h);
    // Rounds up to whole words and clears old content: 10 by 7 is 70 bits, so 2 words. set() never
    // touches the spare bits, which keeps count() exact.
    bits_.assign((size_t(w_) * size_t(h_) + 63) / 64, 0);
}

bool BitMap::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
    const size_t i = size_t(y) * size_t(w_) + size_t(x);
    return (bits_[i >> 6] >> (i & 63)) & 1u;
}

void BitMap::set(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const size_t i = size_t(y) * size_t(w_) + size_t(x);
    if (on) bits_[i >> 6] |= uint64_t(1) << (i & 63);
    else bits_[i >> 6] &= ~(uint64_t(1) << (i & 63));
}

void BitMap::set_rect(int x0, int y0, int x1, int y1, bool on) {
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) set(x, y, on);
}

bool BitMap::get_point(eng::Vec2 p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    const double fx = std::floor(p.x), fy = std::floor(p.y);
    // Compared as doubles, because converting a value too large for int is undefined. Floor puts
    // -0.5 at -1, outside.
    if (fx < 0 || fy < 0 || fx >= w_ || fy >= h_) return false;
    return get(int(fx), int(fy));
}

int BitMap::count() const {
    int n = 0;
    for (uint64_t b : bits_) n += std::popcount(b);
    return n;
}
