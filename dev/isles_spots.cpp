#include "dev/isles_spots.hpp"

#include <cmath>

#include "scenes/garden.hpp"

namespace isles_spots {

namespace {
// Rings `step` pixels apart round `at`, nearest first, on the ground's
// halved vertical; the first point that passes.
template <typename Test>
std::optional<eng::Vec2> rings(eng::Vec2 at, double rmax, double step, Test test) {
    for (double r = 0; r <= rmax; r += step) {
        const int n = r == 0 ? 1 : std::max(8, int(r / step) * 4);
        for (int k = 0; k < n; ++k) {
            const double a = k * 2 * M_PI / n;
            const eng::Vec2 p{std::round(at.x + r * std::cos(a)), std::round(at.y + r * std::sin(a) * 0.5)};
            if (test(p)) return p;
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<eng::Vec2> planks_near(Garden& g, eng::Vec2 at, double rmax) {
    return rings(at, rmax, 2, [&g](eng::Vec2 p) { return g.kind_at(p) == 5 && g.can_stand(p); });
}

bool is_beach(Garden& g, eng::Vec2 p) {
    return g.kind_at(p) == 2 && g.can_stand(p) && g.kind_at(p + eng::Vec2{6, 30}) == 3 &&
           !g.solid_at(p + eng::Vec2{0, -20});
}

std::optional<eng::Vec2> beach_near(Garden& g, eng::Vec2 at, double rmax) {
    return rings(at, rmax, 3, [&g](eng::Vec2 p) { return is_beach(g, p); });
}

}  // namespace isles_spots
