// Pictures of the isles' world for looking at it: the map (3x) and the
// background (1/4) with the places the scene's searches pick marked on them,
// and 1x views of the spots that matter (the hut, the dock, each bridge, the
// elder tree, the volcanoes). Prints what the data check finds.
//   world_preview <assets folder> <output folder>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/image/image.hpp"
#include "scenes/garden_files.hpp"

namespace {

using garden::Vec;

// Paints a plus with arms of r pixels, so the default r of 2 gives a mark 5 pixels across. p is
// multiplied by scale to get image pixels. Flooring, unlike a plain cast, puts a place just left
// of or above the image at -1 and not on its edge row or column.
void mark(eng::Image& img, Vec p, double scale, eng::Color c, int r = 2) {
    const int x = int(std::floor(p.x * scale)), y = int(std::floor(p.y * scale));
    for (int d = -r; d <= r; ++d) {
        img.set_pixel(x + d, y, c);
        img.set_pixel(x, y + d, c);
    }
    // Painted last so that the exact pixel of the place stays readable inside the coloured arms.
    img.set_pixel(x, y, eng::Color(0.12f, 0.1f, 0.14f));
}

void line(eng::Image& img, Vec a, Vec b, double scale, eng::Color c) {
    // The length in image pixels, cut to a whole number, plus 1: steps stay under one pixel long
    // and n is at least 1, so two equal ends do not divide by zero. A line of 10 at scale 0.25
    // gives int(2.5) + 1 = 3, which is four points for k = 0 to 3.
    const int n = int((b - a).length() * scale) + 1;
    for (int k = 0; k <= n; ++k) {
        const Vec p = a + (b - a) * (double(k) / n);
        img.set_pixel(int(p.x * scale), int(p.y * scale), c);
    }
}

// Marks the plan's places and the data's own on one image. s is image pixels per world pixel, and
// o is the world position of the image's top left corner, left at zero for pictures of the whole
// world. Later marks cover earlier ones where they meet.
void overlay(eng::Image& img, const garden::Files& f, const garden::Report& r, double s, Vec o = {}) {
    const auto& pl = r.plan;
    // These two lambdas hide the functions of the same names and take o off before the scaling.
    // The :: is needed, since the bare name would mean the lambda itself.
    auto mark = [&](eng::Image& im, Vec p, double sc, eng::Color c, int rad = 2) { ::mark(im, p - o, sc, c, rad); };
    auto line = [&](eng::Image& im, Vec a, Vec b, double sc, eng::Color c) { ::line(im, a - o, b - o, sc, c); };
    const eng::Color red(0.95f, 0.2f, 0.2f), gold(0.97f, 0.77f, 0.32f), white(1, 1, 1), cyan(0.3f, 0.9f, 1.f),
        purple(0.66f, 0.47f, 0.72f), orange(0.94f, 0.54f, 0.18f);
    // The line goes first so that its end marks stay on top: white at a, red at b.
    for (const auto& b : pl.bridges) {
        line(img, b.a, b.b, s, gold);
        mark(img, b.a, s, white, 1);
        mark(img, b.b, s, red, 1);
    }
    for (const auto& [id, p] : pl.npcs) mark(img, p, s, purple);
    for (Vec h : pl.hens) mark(img, h, s, white, 1);
    // Places the search may not have found are optional and are skipped when empty.
    if (pl.giant) mark(img, *pl.giant, s, red, 3);
    if (pl.ulin) mark(img, *pl.ulin, s, purple);
    if (pl.bench) mark(img, *pl.bench, s, orange);
    if (pl.shed) mark(img, *pl.shed, s, orange);
    if (pl.pile) mark(img, *pl.pile, s, orange);
    if (pl.darma) mark(img, *pl.darma, s, cyan);
    const auto& d = f.data;
    mark(img, d.home(), s, cyan, 3);
    mark(img, d.spawn, s, white);
    mark(img, d.dock, s, cyan);
    mark(img, d.truck, s, gold);
    mark(img, d.angkong, s, gold, 1);
    if (d.mill) mark(img, Vec(d.mill->x, d.mill->y), s, gold, 3);
    mark(img, garden::VOLCANO_BARA, s, red, 3);
    mark(img, garden::VOLCANO_CADAS, s, red, 3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: world_preview <assets folder> <output folder>\n");
        return 2;
    }
    const std::string out = argv[2];
    // Makes missing parent folders too and accepts a folder that already exists; on an error this
    // overload throws.
    std::filesystem::create_directories(out);
    garden::Files f = garden::load_files(argv[1]);
    // Parse failures are only printed; the check and the pictures still run on what was loaded.
    for (const auto& e : f.parse_failures) std::printf("%s: %s\n", e.name.c_str(), e.detail.c_str());
    // The clock starts after loading, so the time printed covers validate alone.
    const auto t0 = std::chrono::steady_clock::now();
    const garden::Report r = garden::validate(f.data, f.images);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("checked in %.0f ms\n", ms);
    for (const auto& e : r.failures) std::printf("%s: %s\n", e.name.c_str(), e.detail.c_str());
    std::printf("%zu failures; %zu trees (%zu skipped), %zu ferns, %zu rocks\n", r.failures.size(), f.data.trees.size(),
                r.plan.skipped_trees.size(), f.data.ferns.size(), f.data.rocks.size());
    // Coordinates are cut to whole pixels for printing; an empty place prints as "none".
    auto at = [](const std::optional<Vec>& p) { return p ? "(" + std::to_string(int(p->x)) + ", " + std::to_string(int(p->y)) + ")" : std::string("none"); };
    // The "(fallback)" suffix follows bench_on_rings alone, not whether a bench was found.
    std::printf("elder %s, ulin %s, bench %s%s, shed %s, pile %s, darma %s\n", at(r.plan.giant).c_str(), at(r.plan.ulin).c_str(),
                at(r.plan.bench).c_str(), r.plan.bench_on_rings ? "" : " (fallback)", at(r.plan.shed).c_str(),
                at(r.plan.pile).c_str(), at(r.plan.darma).c_str());
    for (const auto& b : r.plan.bridges)
        std::printf("bridge %s: (%d, %d) - (%d, %d), %.0f px, %d cells, gap %zu cells, %d sea samples\n", b.isle.c_str(), int(b.a.x),
                    int(b.a.y), int(b.b.x), int(b.b.y), b.len, b.cells, b.gap.size(), b.sea_samples);
    for (const auto& [id, p] : r.plan.npcs) std::printf("npc %s at (%d, %d)\n", id.c_str(), int(p.x), int(p.y));
    if (f.map) {
        eng::Image m = f.map->resized(f.map->width() * 3, f.map->height() * 3);
        // One map pixel spans map_scale world pixels and is drawn 3 wide. With a map_scale of 16
        // the factor is 0.1875, so world x 1600 lands on image x 300.
        overlay(m, f, r, 3.0 / f.data.map_scale);
        m.save_png(out + "/map.png");
    }
    if (f.bg) {
        eng::Image q = f.bg->resized(f.bg->width() / 4, f.bg->height() / 4, eng::Image::Filter::Smooth);
        overlay(q, f, r, 0.25);
        q.save_png(out + "/bg_quarter.png");
        // Cuts a 640 by 360 view with c in its middle: c = (1000, 500) starts at (680, 320). It
        // reads f.bg, not the resized q, so these views carry no marks.
        auto crop = [&](const std::string& name, Vec c) {
            f.bg->region(int(c.x) - 320, int(c.y) - 180, 640, 360).save_png(out + "/at_" + name + ".png");
        };
        crop("hut", f.data.home() + Vec(40, 20));
        crop("dock", f.data.dock + Vec(0, -60));
        // Centred on the bridge's midpoint. The isle is the only varying part of the file name, so
        // bridges sharing an isle would write to the same file.
        for (const auto& b : r.plan.bridges) crop("bridge_" + b.isle, (b.a + b.b) * 0.5);
        if (r.plan.giant) crop("elder", *r.plan.giant + Vec(0, -40));
        crop("bara", garden::VOLCANO_BARA + Vec(-60, -20));
        crop("cadas", garden::VOLCANO_CADAS + Vec(80, 0));
        if (f.data.mill) crop("mill", Vec(f.data.mill->x, f.data.mill->y) + Vec(0, -20));
        // Home at 1x with the footprints and points the scene puts there.
        const Vec c = f.data.home() + Vec(120, 40);
        // Top left corner of the home view in world pixels. At 1x, subtracting o is all it takes
        // to get image coordinates.
        const Vec o = c - Vec(320, 180);
        eng::Image h = f.bg->region(int(o.x), int(o.y), 640, 360);
        const eng::Color ink(0.12f, 0.1f, 0.14f), gold(0.97f, 0.77f, 0.32f), red(0.95f, 0.2f, 0.2f);
        auto L = [&](Vec a, Vec b, eng::Color col) { line(h, a - o, b - o, 1, col); };
        // Joins four offsets from foot in the order given; the % 4 closes the outline from the
        // last corner to the first. Any four-cornered shape works, as the truck's upright
        // rectangle shows.
        auto diamond = [&](Vec foot, const Vec (&pts)[4], eng::Color col) {
            for (int k = 0; k < 4; ++k) L(foot + pts[k], foot + pts[(k + 1) % 4], col);
        };
        // Offsets from the hut's lowest corner, which is the point the data stores. The third
        // corner is the sum of its neighbours: -57.6 + 51.2 = -6.4 and -28.8 - 25.6 = -54.4.
        // Change one side and that corner must follow.
        const Vec hut[4] = {{0, 0}, {-57.6, -28.8}, {-6.4, -54.4}, {51.2, -25.6}};
        diamond(f.data.pondok, hut, gold);
        if (f.data.mill) {
            const Vec mill[4] = {{0, 0}, {-80, -40}, {-22.4, -68.8}, {57.6, -28.8}};
            diamond(Vec(f.data.mill->x, f.data.mill->y), mill, gold);
        }
        const Vec truck[4] = {{-32, -40}, {32, -40}, {32, 12}, {-32, 12}};
        diamond(f.data.truck, truck, ink);
        // Trees with v up to 3 are gold, the others ink.
        for (const auto& t : f.data.trees) mark(h, Vec(t.x, t.y) - o, 1, t.v <= 3 ? gold : ink, 1);
        for (Vec fe : f.data.ferns) h.set_pixel(int(fe.x - o.x), int(fe.y - o.y), red);
        // Drawn after the footprints, trees and ferns so that the place marks lie on top. It
        // passes every place, including those outside this view.
        overlay(h, f, r, 1, o);
        h.save_png(out + "/home_marked.png");
    }
    // The exit code reports the check's result; the pictures are written even when it found
    // failures.
    return r.ok() ? 0 : 1;
}
