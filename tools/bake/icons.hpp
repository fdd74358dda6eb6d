#pragma once
// Animated icon strips made from one still: 16 frames of 24x24 in a row.
// Frames 0-7 pop the icon in (grow past full size, settle back); frames 8-15
// loop a gentle bob with a cream shine sweeping across it. Frame 8 is the still
// itself, so the appearing animation flows straight into the loop.
#include <cmath>

#include "tools/bake/image.hpp"

namespace bake {

constexpr int ICON_FRAME = 24, ICON_FRAMES = 16;

// Nearest-neighbour copy of src, scaled by s about its centre, centred in the frame.
inline void draw_scaled(Img& dst, int fx, int fy, const Img& src, double s, int dy) {
    const double cx = ICON_FRAME / 2.0, cy = ICON_FRAME / 2.0;
    for (int y = 0; y < ICON_FRAME; ++y)
        for (int x = 0; x < ICON_FRAME; ++x) {
            const int sx = int(std::floor((x + 0.5 - cx) / s + src.w / 2.0));
            const int sy = int(std::floor((y - dy + 0.5 - cy) / s + src.h / 2.0));
            if (src.opaque(sx, sy)) dst.set(fx + x, fy + y, src.at(sx, sy));
        }
}

inline Img icon_strip(const Img& still) {
    static const double POP[8] = {0.25, 0.45, 0.68, 0.9, 1.12, 1.2, 1.08, 1.0};
    static const int BOB[8] = {0, 0, -1, -1, -1, -1, 0, 0};
    Img out(ICON_FRAME * ICON_FRAMES, ICON_FRAME);
    for (int f = 0; f < 8; ++f) draw_scaled(out, f * ICON_FRAME, 0, still, POP[f], 0);
    const uint32_t ink = rgba(0x1f, 0x1a, 0x24);
    const uint32_t cream = rgba(0xf6, 0xef, 0xe0), paper = rgba(0xef, 0xe6, 0xd2);
    auto brightness = [](uint32_t c) { return int((c >> 24) & 0xffu) + int((c >> 16) & 0xffu) + int((c >> 8) & 0xffu); };
    for (int f = 0; f < 8; ++f) {
        const int fx = (8 + f) * ICON_FRAME;
        draw_scaled(out, fx, 0, still, 1.0, BOB[f]);
        // A two-pixel diagonal band of cream light crosses the face on frames
        // 9-14. It is the palette's own cream, not a blend, so every strip
        // pixel stays a game colour; the dark outline stays dark so the shape
        // keeps its edge, and faces already that light show no band.
        if (f < 1 || f > 6) continue;
        const int band = (f - 1) * 7 - 2;
        for (int y = 0; y < ICON_FRAME; ++y)
            for (int x = 0; x < ICON_FRAME; ++x) {
                const int d = (x - 4) + (y - 4) - band;
                if (d < 0 || d > 1) continue;
                uint32_t c = out.at(fx + x, y);
                if ((c & 0xffu) == 0 || (c | 0xffu) == (ink | 0xffu)) continue;
                if (brightness(c) >= brightness(paper)) continue;
                out.set(fx + x, y, (cream & ~0xffu) | (c & 0xffu));
            }
    }
    return out;
}

}  // namespace bake
