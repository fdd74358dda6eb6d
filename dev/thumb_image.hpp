#pragma once
// The journal thumbnails as the thumbnail run makes them from a picture of
// the main view: the centred 16:9 cut of 60 % of its width, scaled to the
// card's 144 by 81 with a Lanczos filter, its colours put on the game
// palette (assets/src/palette.txt), and written both as the PNG the journal
// reads and as the pixel grid the bake turns into that same PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/image.hpp"

namespace thumb_image {

constexpr int W = 144, H = 81;

struct Cut {
    int x = 0, y = 0, w = 0, h = 0;
};
// The centred cut of a W by H view: 0.6 W wide, 9/16 of that high.
Cut centre_cut(int view_w, int view_h);
// A Lanczos (a = 3) resampling of an opaque picture to w by h.
eng::Image lanczos(const eng::Image& src, int w, int h);
// The thumbnail of a view, before the palette.
eng::Image cut_and_scale(const eng::Image& view);

// The palette's opaque colours (0xRRGGBBAA) and their letters, read from the
// palette source; empty when it cannot be read.
struct Palette {
    std::vector<uint32_t> colours;
    std::string letters;
    bool empty() const { return colours.empty(); }
};
Palette read_palette(const std::string& path);
Palette parse_palette(const std::string& text);
// Every pixel the nearest palette colour (in a perceptual weighting), opaque.
eng::Image on_palette(const eng::Image& img, const Palette& pal);
// The palette with, for the world's own ramps that it lacks (deep water,
// shaded grass), up to `extra` colours that stand for the picture's pixels
// far from every palette colour, each on a letter the palette does not use.
Palette with_ramps(const eng::Image& img, const Palette& pal, size_t extra = 24);
// The grid file of a picture already on the palette, with a comment line;
// colours beyond `base` are the file's own "color" lines.
std::string pix_text(const eng::Image& img, const Palette& pal, const std::string& comment, size_t base);

}  // namespace thumb_image
