#pragma once
// A picture as a pixel grid the bake reads (assets/src/*.pix): its colours
// reduced by median cut to as many as a grid has letters, each letter given
// its colour in the file's own "color" lines. Opaque pictures only.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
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

// At most n colours (0xRRGGBBAA, opaque) that stand for the picture's own:
// the picture's own colours when they are few enough, else the weighted
// averages of boxes of its colours, split at the median pixel each time and
// never through one colour.
inline std::vector<uint32_t> median_cut(const std::vector<uint32_t>& px, size_t n) {
    auto ch = [](uint32_t c, int k) { return int((c >> (24 - 8 * k)) & 0xff); };
    std::map<uint32_t, size_t> count;
    for (uint32_t c : px) ++count[c | 0xffu];
    std::vector<std::pair<uint32_t, size_t>> all(count.begin(), count.end());
    if (all.size() <= n) {
        std::vector<uint32_t> out;
        for (const auto& [c, k] : all) out.push_back(c);
        return out;
    }
    using Box = std::vector<std::pair<uint32_t, size_t>>;
    std::vector<Box> boxes{all};
    auto widest_axis = [&](const Box& b, int& axis) {
        int best = -1;
        for (int k = 0; k < 3; ++k) {
            int lo = 255, hi = 0;
            for (const auto& [c, w] : b) {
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
            if (boxes[i].size() < 2) continue;
            int a = 0;
            const int r = widest_axis(boxes[i], a);
            if (r > widest) {
                widest = r;
                pick = int(i);
                axis = a;
            }
        }
        if (pick < 0) break;
        Box& b = boxes[size_t(pick)];
        std::sort(b.begin(), b.end(), [&](const auto& x, const auto& y) { return ch(x.first, axis) < ch(y.first, axis); });
        size_t total = 0, acc = 0, cut = 1;
        for (const auto& e : b) total += e.second;
        for (size_t i = 0; i + 1 < b.size(); ++i) {
            acc += b[i].second;
            cut = i + 1;
            if (2 * acc >= total) break;
        }
        Box upper(b.begin() + long(cut), b.end());
        b.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<uint32_t> out;
    for (const Box& b : boxes) {
        std::array<uint64_t, 3> sum{};
        uint64_t w = 0;
        for (const auto& [c, k] : b) {
            for (int j = 0; j < 3; ++j) sum[size_t(j)] += uint64_t(ch(c, j)) * k;
            w += k;
        }
        uint32_t c = 0xffu;
        for (int j = 0; j < 3; ++j) c |= uint32_t((sum[size_t(j)] + w / 2) / w) << (24 - 8 * j);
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
