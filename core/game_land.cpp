// Land harm for the whole group of isles and the health of each isle.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/game.hpp"

// Turns the stored counters of an isle into a health from 0 to 100, on which the average and the
// colour rest. isle_health weighs harm against replanting, relative to the isle's starting count,
// taken as at least 24. The result is not stored, so it follows the counters at each call.
// draw_land_bar gets its value from the caller and takes the colour from isle_color.
int GameCore::isle_health(const std::string& isle) const {
    if (isle.empty()) return 100;
    auto it = isle_n0.find(isle);
    const int64_t base = std::max(24, it == isle_n0.end() ? 60 : it->second);
    auto c = [&](const char* prefix) { return int64_t(stats.get(IsleStat::key(prefix, isle))); };
    // Damage in hundredths of a tree.
    int64_t dmg = 70 * c(IsleStat::FELLED) + 50 * c(IsleStat::WORKERS) + 60 * c(IsleStat::PLANTED) +
                  100 * c(IsleStat::BURNED) - 50 * c(IsleStat::DOUSED) - 90 * c(IsleStat::REPLANTED);
    // The harm is a share of the base, so it costs the same health on any base: 25 points, or 10
    // once the sprout flag is set.
    if (isle == "RIMBA" && has_flag("elder")) dmg += base * (has_flag("elder_sprout") ? 10 : 25);
    // Replanting beyond the harm done earns no credit. With a base of 60 and 10 felled trees, dmg
    // is 700 and health (6000 - 700) / 60, about 88.
    dmg = std::max<int64_t>(0, dmg);
    // health = 100 - 100 x (dmg / 100) / base
    const int64_t h = round_ratio(100 * base - dmg, base);
    return int(std::clamp<int64_t>(h, 0, 100));
}

eng::Color GameCore::isle_color(double h) { return eng::Color::hex(ISLE_COLORS[size_t(isle_stage(h))]); }

int GameCore::land_avg() const {
    int64_t sum = 0;
    for (const auto& isle : LAND_ISLES) sum += isle_health(isle);
    return int(round_ratio(sum, int64_t(LAND_ISLES.size())));
}

// Adds one point while the elder flag is absent and one while land_marks is zero.
int GameCore::green_score() const {
    return green_count() + (has_flag("elder") ? 0 : 1) + (stats.get("land_marks") == 0 ? 1 : 0);
}

void GameCore::draw_land_bar(eng::Canvas& ci, double x, double y, double w, double v, double a, double fill,
                             double h) const {
    // Leaves room for a border of 1 on both sides and four gaps of 1. A width of 58 gives segments
    // of 10 and a total of 56, so the bar can be narrower than asked.
    const double sw = std::max(0.0, std::floor((w - 2 - 4) / 5));
    const double total = 5 * sw + 4 + 2;
    const double bx = std::round(x), by = std::round(y);
    const float fa = float(std::clamp(a, 0.0, 1.0));
    ci.rect(eng::Rect2(bx, by, total, h), INK.with_alpha(fa));
    const eng::Color slot(0.27f, 0.24f, 0.3f, fa);
    const eng::Color col = isle_color(v).with_alpha(fa);
    const eng::Color top(std::min(1.f, col.r + 0.18f), std::min(1.f, col.g + 0.18f),
                         std::min(1.f, col.b + 0.18f), fa);
    for (int k = 0; k < 5; ++k) {
        const double sx = bx + 1 + k * (sw + 1);
        ci.rect(eng::Rect2(sx, by + 1, sw, h - 2), slot);
        // Each segment covers 20 points: a filled value of 50 gives 1, 1, 0.5, 0 and 0.
        const double fr = std::clamp((v * fill - 20.0 * k) / 20.0, 0.0, 1.0);
        if (fr <= 0 || sw <= 0) continue;
        const double fw = std::max(1.0, std::round(sw * fr));
        ci.rect(eng::Rect2(sx, by + 1, fw, h - 2), col);
        ci.rect(eng::Rect2(sx, by + 1, fw, 1), top);
    }
}
