// Checks the pictures of a developer run: each named picture is in the
// folder, reads as a PNG of the canvas size and is not blank (a picture of
// one colour, or of a handful, is a frame that drew nothing).
// Usage: shot_check <folder> <width> <height> <name>...
// One line per fault; exit code 0 when every picture passed, else 1.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "engine/image/image.hpp"

namespace {
// Fewer colours than this is a blank frame: a cleared canvas, or one flat
// rectangle over it. Any picture of the world holds hundreds.
constexpr size_t MIN_COLOURS = 16;
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: shot_check <folder> <width> <height> <name>...\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    int faults = 0;
    for (int i = 4; i < argc; ++i) {
        const std::string name = argv[i];
        const std::string path = dir + "/" + name + ".png";
        std::string err;
        auto img = eng::Image::load_png(path, &err);
        if (!img) {
            std::printf("shot_check: %s: missing or unreadable (%s)\n", name.c_str(), err.c_str());
            ++faults;
            continue;
        }
        if (img->width() != w || img->height() != h) {
            std::printf("shot_check: %s: %dx%d, not %dx%d\n", name.c_str(), img->width(), img->height(), w, h);
            ++faults;
            continue;
        }
        std::unordered_set<uint32_t> colours;
        for (int y = 0; y < h && colours.size() < MIN_COLOURS; ++y)
            for (int x = 0; x < w && colours.size() < MIN_COLOURS; ++x) colours.insert(img->rgba(x, y));
        if (colours.size() < MIN_COLOURS) {
            std::printf("shot_check: %s: blank (%zu colours)\n", name.c_str(), colours.size());
            ++faults;
        }
    }
    if (faults == 0) std::printf("shot_check: %d pictures present and drawn\n", argc - 4);
    return faults == 0 ? 0 : 1;
}
