#pragma once
// Packing sprite rectangles onto atlas pages: a skyline packer, header-only
// so the bake (which does not link the engine) packs the same way.
//
//   std::vector<PackSize> sizes = {{40, 56}, {16, 16}, ...};
//   PackResult r = pack_rects(sizes, 1024, 1024, 2);
//   r.places[i]: page and top-left corner of sprite i (padding outside it)
//   r.pages[p]:  the used width and height of page p
//
// Every sprite keeps `padding` pixels of its own on each side, so no two
// sprites (with their padding) overlap and none touches a page edge closer
// than its padding. Fill the padding with the sprite's edge pixels
// (extrude_edges) so that sampling just past an edge reads the sprite, not
// a neighbour. The order is fixed by the sizes alone (tallest first, then
// widest, then input order), so the same input always packs the same way.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace eng {

struct PackSize {
    int w = 0, h = 0;
};

struct PackPlace {
    int page = -1;   // -1: larger than a page (with padding), not placed
    int x = 0, y = 0;
};

struct PackPage {
    int w = 0, h = 0;
};

struct PackResult {
    std::vector<PackPlace> places;   // one per input size
    std::vector<PackPage> pages;
    bool all_placed = true;
};

inline PackResult pack_rects(const std::vector<PackSize>& sizes, int page_w, int page_h, int padding) {
    PackResult r;
    r.places.assign(sizes.size(), PackPlace{});
    padding = std::max(0, padding);
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
        return sizes[a].w > sizes[b].w;
    });
    struct Seg {
        int x, y, w;   // the skyline: from x, w wide, filled down to y
    };
    std::vector<std::vector<Seg>> skylines;

    // Lowest top edge for a cell w wide starting at segment i; -1 when it does not fit.
    auto fit = [&](const std::vector<Seg>& sky, size_t i, int w, int h) {
        int x = sky[i].x;
        if (x + w > page_w) return -1;
        int y = 0, left = w;
        for (size_t j = i; j < sky.size() && left > 0; ++j) {
            y = std::max(y, sky[j].y);
            if (y + h > page_h) return -1;
            left -= sky[j].w;
        }
        return left > 0 ? -1 : y;
    };
    auto place = [&](std::vector<Seg>& sky, size_t i, int y, int w, int h) {
        Seg s{sky[i].x, y + h, w};
        // Cut away the segments the new cell covers.
        size_t j = i;
        int end = s.x + w;
        while (j < sky.size() && sky[j].x + sky[j].w <= end) ++j;
        if (j < sky.size() && sky[j].x < end) {
            int cut = end - sky[j].x;
            sky[j].x += cut;
            sky[j].w -= cut;
        }
        sky.erase(sky.begin() + long(i), sky.begin() + long(j));
        sky.insert(sky.begin() + long(i), s);
        // Neighbours at the same height become one segment.
        for (size_t k = 0; k + 1 < sky.size();) {
            if (sky[k].y == sky[k + 1].y) {
                sky[k].w += sky[k + 1].w;
                sky.erase(sky.begin() + long(k) + 1);
            } else {
                ++k;
            }
        }
    };

    for (size_t idx : order) {
        const int w = sizes[idx].w + 2 * padding, h = sizes[idx].h + 2 * padding;
        if (sizes[idx].w <= 0 || sizes[idx].h <= 0 || w > page_w || h > page_h) {
            r.all_placed = false;
            continue;
        }
        bool done = false;
        for (size_t p = 0; p <= skylines.size() && !done; ++p) {
            if (p == skylines.size()) skylines.push_back({Seg{0, 0, page_w}});
            auto& sky = skylines[p];
            int best_y = -1, best_x = 0;
            size_t best_i = 0;
            for (size_t i = 0; i < sky.size(); ++i) {
                int y = fit(sky, i, w, h);
                if (y < 0) continue;
                if (best_y < 0 || y < best_y || (y == best_y && sky[i].x < best_x)) {
                    best_y = y;
                    best_x = sky[i].x;
                    best_i = i;
                }
            }
            if (best_y < 0) continue;
            place(sky, best_i, best_y, w, h);
            r.places[idx] = PackPlace{int(p), best_x + padding, best_y + padding};
            done = true;
        }
    }
    r.pages.assign(skylines.size(), PackPage{});
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackPlace& pl = r.places[i];
        if (pl.page < 0) continue;
        PackPage& pg = r.pages[size_t(pl.page)];
        pg.w = std::max(pg.w, pl.x + sizes[i].w + padding);
        pg.h = std::max(pg.h, pl.y + sizes[i].h + padding);
    }
    return r;
}

// Fills the padding ring around a placed sprite with copies of its edge
// pixels (corners with the corner pixel). get(x, y) and set(x, y, v) work in
// page pixels; the sprite itself must already be on the page.
template <class Get, class Set>
void extrude_edges(int x, int y, int w, int h, int padding, Get get, Set set) {
    if (w <= 0 || h <= 0) return;
    for (int j = -padding; j < h + padding; ++j)
        for (int i = -padding; i < w + padding; ++i) {
            if (i >= 0 && i < w && j >= 0 && j < h) continue;
            int si = std::clamp(i, 0, w - 1), sj = std::clamp(j, 0, h - 1);
            set(x + i, y + j, get(x + si, y + sj));
        }
}

}  // namespace eng
