// Reads a reach map of the walk run (green where the start reaches, red
// where one could stand but the start does not) and finds the red cells a
// player should reach. In a world of isles (its garden.json given) red on an
// isle that is still closed is expected: its bridge is not built yet; red
// on an open isle is a hole in the world. Without isles
// every red cell is one.
// Usage: reach_check <reach.png> <cell px> [<garden.json> <open isle>...]
// Prints the red cells by isle and up to ten holes; exit 0 when there are none.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "engine/io/json.hpp"

namespace {

struct Isle {
    std::string name;
    double cx, cy, rx, ry;
};

bool is_red(uint32_t v) { return (v & 0xFF) != 0 && (v >> 24) == 0xFF && ((v >> 16) & 0xFF) == 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: reach_check <reach.png> <cell px> [<garden.json> <open isle>...]\n");
        return 2;
    }
    std::string err;
    auto img = eng::Image::load_png(argv[1], &err);
    const int cs = std::atoi(argv[2]);
    if (!img || cs <= 0) {
        std::printf("reach_check: %s: %s\n", argv[1], img ? "bad cell size" : err.c_str());
        return 2;
    }
    std::vector<Isle> isles;
    std::set<std::string> open;
    if (argc > 3) {
        auto j = eng::json::load_file(argv[3], &err);
        const auto* list = j ? eng::json::member(*j, "isles") : nullptr;
        if (!list || !list->is_array()) {
            std::printf("reach_check: %s: no isles (%s)\n", argv[3], err.c_str());
            return 2;
        }
        for (const auto& i : *list)
            if (i.is_array() && i.size() == 5 && i[0].is_string())
                isles.push_back({i[0].get<std::string>(), i[1].get<double>(), i[2].get<double>(), i[3].get<double>(),
                                 i[4].get<double>()});
        for (int k = 4; k < argc; ++k) open.insert(argv[k]);
    }
    // Red cells in connected pieces: a piece that reaches into a closed isle
    // belongs to it (its shore, the bridge planks past the gap); any other is a hole.
    const int w = img->width(), h = img->height();
    std::vector<int> piece(size_t(w) * h, -1);
    std::map<std::string, int> by_isle;
    std::vector<std::pair<int, int>> holes;
    auto inside = [&](int x, int y) -> const Isle* {
        const double wx = x * cs + 1, wy = y * cs + 1;
        for (const Isle& i : isles) {
            const double dx = (wx - i.cx) / i.rx, dy = (wy - i.cy) / i.ry;
            if (dx * dx + dy * dy <= 1.0) return &i;
        }
        return nullptr;
    };
    int pieces = 0;
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (piece[size_t(y0) * w + x0] >= 0 || !is_red(img->rgba(x0, y0))) continue;
            std::vector<std::pair<int, int>> cells, stack{{x0, y0}};
            piece[size_t(y0) * w + x0] = pieces;
            std::string on;
            while (!stack.empty()) {
                auto [x, y] = stack.back();
                stack.pop_back();
                cells.push_back({x, y});
                if (const Isle* i = inside(x, y); i && !open.count(i->name) && on.empty()) on = i->name;
                const int nb[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                for (const auto& n : nb) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                    int& p = piece[size_t(n[1]) * w + n[0]];
                    if (p >= 0 || !is_red(img->rgba(n[0], n[1]))) continue;
                    p = pieces;
                    stack.push_back({n[0], n[1]});
                }
            }
            ++pieces;
            if (on.empty()) {
                const Isle* i = inside(x0, y0);
                by_isle[i ? i->name : "-"] += int(cells.size());
                for (auto [x, y] : cells) holes.push_back({x * cs + 1, y * cs + 1});
            } else {
                by_isle[on] += int(cells.size());
            }
        }
    }
    for (const auto& [name, n] : by_isle)
        std::printf("reach_check: %d red on %s%s\n", n, name == "-" ? "no isle" : name.c_str(),
                    isles.empty() || open.count(name) || name == "-" ? " (should be reached)" : " (closed)");
    for (size_t k = 0; k < holes.size() && k < 10; ++k)
        std::printf("reach_check: cut off at (%d, %d)\n", holes[k].first, holes[k].second);
    std::printf("reach_check: %zu cells cut off that should be reached\n", holes.size());
    return holes.empty() ? 0 : 1;
}
