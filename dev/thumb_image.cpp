/*
 * Turns a picture of the main view into a small thumbnail and into a text grid of palette letters.
 * A view is cut and resampled first, then each pixel is matched to a palette by one colour
 * distance that the matching, the search for missing colours and the grid text share. A palette
 * keeps colours and letters in two lists joined by index, so both must grow together. The palette
 * has to be extended before the picture is put on it, and the same extended palette must go to the
 * grid text, with the old colour count as its base.
 */
#include "dev/thumb_image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>

#include "tools/gfx_shots/pix_writer.hpp"

namespace thumb_image {
namespace {

constexpr double LOBES = 3.0;

double sinc(double x) {
    // The limit at zero is 1; dividing there would give 0/0.
    if (std::abs(x) < 1e-9) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double kernel(double x) { return std::abs(x) < LOBES ? sinc(x) * sinc(x / LOBES) : 0.0; }

// Weights of the source samples for each target sample along one axis.
struct Tap {
    // May be negative, and first plus the weight count may pass the source's end: the readers
    // clamp each index instead of dropping taps.
    int first = 0;
    std::vector<double> w;
};

std::vector<Tap> taps(int src_n, int dst_n) {
    std::vector<Tap> out(size_t(std::max(dst_n, 0)));
    const double scale = double(dst_n) / src_n;
    // Shrinking widens the kernel so every source pixel counts.
    const double support = scale < 1.0 ? LOBES / scale : LOBES;
    const double stretch = scale < 1.0 ? scale : 1.0;
    for (int i = 0; i < dst_n; ++i) {
        const double centre = (i + 0.5) / scale - 0.5;
        const int lo = int(std::floor(centre - support)) + 1, hi = int(std::floor(centre + support));
        Tap t;
        t.first = lo;
        double sum = 0;
        for (int s = lo; s <= hi; ++s) {
            const double k = kernel((s - centre) * stretch);
            t.w.push_back(k);
            sum += k;
        }
        // Sampled kernel weights do not add up to exactly 1; without this division a flat area
        // would change brightness.
        if (sum != 0)
            for (double& k : t.w) k /= sum;
        out[size_t(i)] = std::move(t);
    }
    return out;
}

// Channel k of a 0xRRGGBBAA colour: 0 is red in the top byte, 3 is alpha in the lowest.
int ch(uint32_t c, int k) { return int((c >> (24 - 8 * k)) & 0xff); }

}  // namespace

// Everything is cut down to whole pixels. A 1920 by 1080 view gives 1152 by 648 at (384, 216),
// eight times the card's width.
Cut centre_cut(int view_w, int view_h) {
    Cut c;
    c.w = int(0.6 * view_w);
    c.h = c.w * 9 / 16;
    c.x = (view_w - c.w) / 2;
    c.y = (view_h - c.h) / 2;
    return c;
}

// Two passes of one axis each cost far fewer reads than a full two-dimensional kernel. The middle
// picture has the new width but the old height and stays in doubles, so nothing is rounded or
// clipped before the end.
eng::Image lanczos(const eng::Image& src, int w, int h) {
    if (src.empty() || w <= 0 || h <= 0) return {};
    const int sw = src.width(), sh = src.height();
    const std::vector<Tap> tx = taps(sw, w), ty = taps(sh, h);
    // Across first, then down; edges repeat their last pixel.
    std::vector<double> mid(size_t(w) * sh * 3);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < w; ++x) {
            const Tap& t = tx[size_t(x)];
            double acc[3] = {0, 0, 0};
            for (size_t k = 0; k < t.w.size(); ++k) {
                const int sx = std::clamp(t.first + int(k), 0, sw - 1);
                const uint32_t p = src.rgba(sx, y);
                for (int j = 0; j < 3; ++j) acc[j] += t.w[k] * ch(p, j);
            }
            for (int j = 0; j < 3; ++j) mid[(size_t(y) * w + x) * 3 + j] = acc[j];
        }
    eng::Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Tap& t = ty[size_t(y)];
            double acc[3] = {0, 0, 0};
            for (size_t k = 0; k < t.w.size(); ++k) {
                const int sy = std::clamp(t.first + int(k), 0, sh - 1);
                for (int j = 0; j < 3; ++j) acc[j] += t.w[k] * mid[(size_t(sy) * w + x) * 3 + j];
            }
            uint32_t v = 0xffu;
            // The kernel has negative lobes, so sums overshoot at hard edges: -3.2 becomes 0 and
            // 255.6 becomes 255. Without the clamp such a value would spill into other channels.
            for (int j = 0; j < 3; ++j) v |= uint32_t(std::clamp(int(std::lround(acc[j])), 0, 255)) << (24 - 8 * j);
            out.set_rgba(x, y, v);
        }
    return out;
}

eng::Image cut_and_scale(const eng::Image& view) {
    if (view.empty()) return {};
    const Cut c = centre_cut(view.width(), view.height());
    return lanczos(view.region(c.x, c.y, c.w, c.h), W, H);
}

// Reads one "letter hex" pair from each line and ignores what follows it. A line that does not fit
// is passed over without a message, so a damaged source gives a shorter palette.
Palette parse_palette(const std::string& text) {
    Palette pal;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string letter, hex;
        if (!(ls >> letter >> hex) || letter.size() != 1 || (hex.size() != 6 && hex.size() != 8)) continue;
        unsigned long v = 0;
        try {
            // stoul throws when the text does not begin with a number; only that line is lost.
            v = std::stoul(hex, nullptr, 16);
        } catch (...) {
            continue;
        }
        // Six digits get an opaque alpha: ff8000 becomes 0xff8000ff. Eight digits bring their own.
        uint32_t c = hex.size() == 6 ? uint32_t(v << 8) | 0xffu : uint32_t(v);
        // The clear letter has no place in an opaque picture.
        if ((c & 0xffu) != 0xffu) continue;
        pal.colours.push_back(c);
        pal.letters.push_back(letter[0]);
    }
    return pal;
}

Palette read_palette(const std::string& path) {
    std::ifstream f(path);
    if (!f) return {};
    std::stringstream ss;
    ss << f.rdbuf();
    return parse_palette(ss.str());
}

namespace {
// Alpha plays no part, and on a tie the earlier entry wins. An empty palette gives 0, which is no
// valid index, so callers need at least one colour.
size_t nearest(const Palette& pal, uint32_t c) {
    size_t best = 0;
    double bd = -1;
    for (size_t i = 0; i < pal.colours.size(); ++i) {
        // Red-mean weighting: closer to the eye than plain RGB distance.
        const double rm = (ch(pal.colours[i], 0) + ch(c, 0)) / 2.0;
        const double dr = ch(pal.colours[i], 0) - ch(c, 0), dg = ch(pal.colours[i], 1) - ch(c, 1),
                     db = ch(pal.colours[i], 2) - ch(c, 2);
        // Red weighs from 2 to about 3 as the mean red rises, blue the other way round, and green
        // stays at 4.
        const double d = (2 + rm / 256) * dr * dr + 4 * dg * dg + (2 + (255 - rm) / 256) * db * db;
        if (bd < 0 || d < bd) {
            bd = d;
            best = i;
        }
    }
    return best;
}
}  // namespace

// Without a palette the picture comes back as it was, alpha included.
eng::Image on_palette(const eng::Image& img, const Palette& pal) {
    if (pal.empty()) return img;
    eng::Image out(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) out.set_rgba(x, y, pal.colours[nearest(pal, img.rgba(x, y))]);
    return out;
}

namespace {
// The same formula as in nearest(); change both together, since with_ramps() measures the winner
// of one with the other.
double dist(uint32_t a, uint32_t c) {
    const double rm = (ch(a, 0) + ch(c, 0)) / 2.0;
    const double dr = ch(a, 0) - ch(c, 0), dg = ch(a, 1) - ch(c, 1), db = ch(a, 2) - ch(c, 2);
    return (2 + rm / 256) * dr * dr + 4 * dg * dg + (2 + (255 - rm) / 256) * db * db;
}
}  // namespace

// The three weights add up to just under 9, so a colour that is off by 18 in each channel scores
// about 2915 and still counts as near (limit 2916). Far pixels are gathered with their duplicates.
Palette with_ramps(const eng::Image& img, const Palette& pal, size_t extra) {
    // Near enough to a palette colour that the eye takes it for that one.
    constexpr double NEAR = 9.0 * 18 * 18;
    std::vector<uint32_t> far;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const uint32_t c = img.rgba(x, y) | 0xffu;
            if (pal.empty() || dist(pal.colours[nearest(pal, c)], c) > NEAR) far.push_back(c);
        }
    Palette out = pal;
    if (far.empty()) return out;
    std::string free;
    for (char c : gfx_shots::letters())
        if (pal.letters.find(c) == std::string::npos) free.push_back(c);
    // Asking for no more colours than there are free letters keeps free[i] in range below. The new
    // colours go behind the old ones, so the old indexes stay valid.
    const auto ramps = gfx_shots::median_cut(far, std::min(extra, free.size()));
    for (size_t i = 0; i < ramps.size(); ++i) {
        out.colours.push_back(ramps[i]);
        out.letters.push_back(free[i]);
    }
    return out;
}

// The comment must be a single line, as only its first line gets the "#".
std::string pix_text(const eng::Image& img, const Palette& pal, const std::string& comment, size_t base) {
    std::string s = "# " + comment + "\nsize " + std::to_string(img.width()) + " " + std::to_string(img.height()) + "\n";
    char buf[32];
    for (size_t i = base; i < pal.colours.size(); ++i) {
        // The shift drops alpha: 0x336699ff is written as 336699.
        std::snprintf(buf, sizeof buf, "color %c %06x\n", pal.letters[i], unsigned(pal.colours[i] >> 8));
        s += buf;
    }
    s += "grid\n";
    for (int y = 0; y < img.height(); ++y) {
        // A picture already on this palette matches at distance 0, so the grid loses nothing.
        for (int x = 0; x < img.width(); ++x) s.push_back(pal.letters[nearest(pal, img.rgba(x, y))]);
        s.push_back('\n');
    }
    return s;
}

}  // namespace thumb_image
