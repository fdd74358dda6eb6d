#pragma once
// A picture as a pixel grid the bake reads (assets/src/*.pix): its colours
// reduced by median cut to as many as a grid has letters, each letter given
// its colour in the file's own "color" lines. Opaque pictures only.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace gfx_shots {

// Every printable letter but '#' (a comment) and '.' (clear in the palette).
inline std::string letters() {
    std::string s;
    for (char c = '!'; c <= '~'; ++c)
        if (c != '#' && c != '.') s.push_back(c);
    return s;
}

// At most n colours (0xRRGGBBAA, opaque) that stand for the picture's own.
inline std::vector<uint32_t> median_cut(const std::vector<uint32_t>& px, size_t n) {
    auto ch = [](uint32_t c, int k) { return int((c >> (24 - 8 * k)) & 0xff); };
    std::vector<std::vector<uint32_t>> boxes{px};
    auto range = [&](const std::vector<uint32_t>& b, int& axis) {
        int best = -1;
        for (int k = 0; k < 3; ++k) {
            int lo = 255, hi = 0;
            for (uint32_t c : b) {
                lo = std::min(lo, ch(c, k));
                hi = std::max(hi, ch(c, k));
            }
            if (hi - lo > best) {
                best = hi - lo;
                axis = k;
            }
        }
        return best;
    };
    while (boxes.size() < n) {
        int pick = -1, axis = 0, widest = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int a = 0;
            const int r = boxes[i].size() > 1 ? range(boxes[i], a) : 0;
            if (r > widest) {
                widest = r;
                pick = int(i);
                axis = a;
            }
        }
        if (pick < 0) break;   // every box holds one colour
        auto& b = boxes[size_t(pick)];
        std::sort(b.begin(), b.end(), [&](uint32_t x, uint32_t y) { return ch(x, axis) < ch(y, axis); });
        std::vector<uint32_t> upper(b.begin() + long(b.size() / 2), b.end());
        b.resize(b.size() / 2);
        boxes.push_back(std::move(upper));
    }
    std::vector<uint32_t> out;
    for (const auto& b : boxes) {
        if (b.empty()) continue;
        std::array<uint64_t, 3> sum{};
        for (uint32_t c : b)
            for (int k = 0; k < 3; ++k) sum[size_t(k)] += uint64_t(ch(c, k));
        uint32_t c = 0xffu;
        for (int k = 0; k < 3; ++k) c |= uint32_t((sum[size_t(k)] + b.size() / 2) / b.size()) << (24 - 8 * k);
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

inline size_t nearest(const std::vector<uint32_t>& pal, uint32_t c) {
    auto ch = [](uint32_t v, int k) { return int((v >> (24 - 8 * k)) & 0xff); };
    size_t best = 0;
    long bd = -1;
    for (size_t i = 0; i < pal.size(); ++i) {
        long d = 0;
        for (int k = 0; k < 3; ++k) {
            const long e = ch(pal[i], k) - ch(c, k);
            d += e * e;
        }
        if (bd < 0 || d < bd) {
            bd = d;
            best = i;
        }
    }
    return best;
}

// The grid file of a w by h picture, rows top to bottom, with a comment line.
inline std::string pix_text(const std::vector<uint32_t>& px, int w, int h, const std::string& comment) {
    const std::string abc = letters();
    const std::vector<uint32_t> pal = median_cut(px, abc.size());
    std::string s = "# " + comment + "\nsize " + std::to_string(w) + " " + std::to_string(h) + "\n";
    char buf[32];
    for (size_t i = 0; i < pal.size(); ++i) {
        std::snprintf(buf, sizeof buf, "color %c %06x\n", abc[i], unsigned(pal[i] >> 8));
        s += buf;
    }
    s += "grid\n";
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s.push_back(abc[nearest(pal, px[size_t(y) * size_t(w) + size_t(x)])]);
        s.push_back('\n');
    }
    return s;
}

}  // namespace gfx_shots
