#pragma once
// A plain RGBA picture for the baker: pixels as 0xRRGGBBAA, rows from the top.
#include <cstdint>
#include <vector>

namespace bake {

struct Img {
    int w = 0, h = 0;
    std::vector<uint32_t> px;

    Img() = default;
    Img(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height), 0u) {}

    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0u;
        return px[size_t(y) * size_t(w) + size_t(x)];
    }
    void set(int x, int y, uint32_t c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        px[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    bool opaque(int x, int y) const { return (at(x, y) & 0xffu) != 0u; }

    // Copies src with its top-left at (x, y); transparent source pixels are skipped.
    void paste(const Img& src, int x, int y) {
        for (int j = 0; j < src.h; ++j)
            for (int i = 0; i < src.w; ++i)
                if (src.opaque(i, j)) set(x + i, y + j, src.at(i, j));
    }
    Img crop(int x, int y, int cw, int ch) const {
        Img out(cw, ch);
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i) out.set(i, j, at(x + i, y + j));
        return out;
    }
    // Bytes in the R, G, B, A order PNG writers want.
    std::vector<uint8_t> rgba_bytes() const {
        std::vector<uint8_t> b;
        b.reserve(px.size() * 4);
        for (uint32_t c : px) {
            b.push_back(uint8_t(c >> 24));
            b.push_back(uint8_t(c >> 16));
            b.push_back(uint8_t(c >> 8));
            b.push_back(uint8_t(c));
        }
        return b;
    }
};

inline uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | uint32_t(a);
}

// Moves a colour toward another by t (0..1), alpha kept from the first.
inline uint32_t mix(uint32_t c, uint32_t d, float t) {
    auto ch = [&](int s) {
        float a = float((c >> s) & 0xffu), b = float((d >> s) & 0xffu);
        return uint32_t(a + (b - a) * t + 0.5f) & 0xffu;
    };
    return (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | (c & 0xffu);
}

}  // namespace bake
