/*
 * Judges the play checks by plain geometry and numbers, taking what it needs as arguments: the
 * scene is reached through a `can_stand` test, and randomness through the caller's generator. The
 * searches for points walk rings, a grid or random tries, each with a fixed bound, so they end
 * even where nothing is standable. A round is plain data that the caller fills, and its report
 * line takes the verdict from the same test the caller can ask.
 */
#include "dev/play_judge.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace play_judge {

// The feet are the middle of the body's bottom edge: p = (100, 50) gives a box from (93, 32) to
// (107, 50).
int covering(const std::vector<Cover>& covers, eng::Vec2 p) {
    const eng::Rect2 body{p.x - 7, p.y - 18, 14, 18};
    int n = 0;
    for (const Cover& c : covers) {
        // Empty rectangles must go before the growing, which would give them an area that can meet
        // the body.
        if (!c.on || c.rect.size.x <= 0 || c.rect.size.y <= 0) continue;
        if (c.sort_y > p.y && c.rect.grow(4).intersects(body)) ++n;
    }
    return n;
}

eng::Vec2 beside(eng::Vec2 p, const std::function<bool(eng::Vec2)>& can_stand) {
    for (double r = 20; r <= 56; r += 4)
        for (int a = 0; a < 8; ++a) {
            // The 0.6 radian turn keeps the directions off the axes. The first try, at r = 20,
            // lies about 16.5 across and 5.6 down from p.
            const double ang = a * M_PI / 4 + 0.6;
            const eng::Vec2 q = p + eng::Vec2{std::cos(ang) * r, std::sin(ang) * r * 0.5};
            if (can_stand(q)) return q;
        }
    // This last resort is not put to can_stand, so a caller that needs firm ground has to test it.
    return p + eng::Vec2{0, 14};
}

double hour_of(const char* jam, std::string& bad) {
    if (!jam || !*jam) return 10.0;
    char* end = nullptr;
    const double h = std::strtod(jam, &end);
    // The end checks refuse "abc" and "7x". NaN passes both range comparisons, so isfinite has to
    // catch it. Both 0 and 24 are accepted, and `bad` is left untouched on success.
    if (end == jam || *end != '\0' || !std::isfinite(h) || h < 0 || h > 24) {
        bad = std::string("NPC JAM \"") + jam + "\" bukan jam 0-24, pakai 10";
        return 10.0;
    }
    return h;
}

std::function<bool(eng::Vec2)> joined(eng::Vec2 start, eng::Rect2 box, double cell,
                                      const std::function<bool(eng::Vec2)>& can_stand) {
    // Rounding up covers a partial last cell: 100 pixels in cells of 16 make 7 columns.
    const int cw = std::max(1, int(std::ceil(box.size.x / cell))), ch = std::max(1, int(std::ceil(box.size.y / cell)));
    // Shared because the returned function outlives this call, and its copies then use one grid.
    auto seen = std::make_shared<std::vector<uint8_t>>(size_t(cw) * size_t(ch), 0);
    auto centre = [=](int x, int y) { return box.pos + eng::Vec2{(x + 0.5) * cell, (y + 0.5) * cell}; };
    auto index = [=](eng::Vec2 p) -> long {
        // Floor, not a plain cast: -0.3 would be cut to 0 and count as inside, while floor gives
        // -1.
        const int x = int(std::floor((p.x - box.pos.x) / cell)), y = int(std::floor((p.y - box.pos.y) / cell));
        if (x < 0 || y < 0 || x >= cw || y >= ch) return -1;
        return long(y) * cw + x;
    };
    std::vector<long> stack;
    if (const long s0 = index(start); s0 >= 0) stack.push_back(s0);
    while (!stack.empty()) {
        const long c = stack.back();
        stack.pop_back();
        // Several neighbours can push the same cell before it is visited.
        if ((*seen)[size_t(c)]) continue;
        const int x = int(c % cw), y = int(c / cw);
        // This holds for the start too: if its cell's centre is not standable, nothing is joined.
        if (!can_stand(centre(x, y))) continue;
        (*seen)[size_t(c)] = 1;
        // The column checks stop c + 1 and c - 1 from running into the next or previous row.
        if (x + 1 < cw) stack.push_back(c + 1);
        if (x > 0) stack.push_back(c - 1);
        if (y + 1 < ch) stack.push_back(c + cw);
        if (y > 0) stack.push_back(c - cw);
    }
    // The answer is a snapshot: can_stand is not asked again, so later changes to the ground need
    // a new fill.
    return [seen, index](eng::Vec2 p) {
        const long c = index(p);
        return c >= 0 && (*seen)[size_t(c)] != 0;
    };
}

std::vector<eng::Vec2> worker_spots(eng::Vec2 door, const std::vector<eng::Vec2>& palms,
                                    const std::function<bool(eng::Vec2)>& can_stand, std::mt19937& rng) {
    std::vector<eng::Vec2> out;
    for (const eng::Vec2& t : palms) {
        if (t.distance_to(door) > 380) continue;
        // One spot per palm at most, the right side tried first.
        if (can_stand(t + eng::Vec2{6, 2})) out.push_back(t + eng::Vec2{6, 2});
        else if (can_stand(t + eng::Vec2{-6, 3})) out.push_back(t + eng::Vec2{-6, 3});
    }
    // Shuffling before the cut makes the 16 kept a random pick, not the first in the list.
    std::shuffle(out.begin(), out.end(), rng);
    if (out.size() > 16) out.resize(16);
    std::uniform_real_distribution<double> dx(-360, 360), dy(-180, 180);
    // A door walled in on every side must not keep the check searching for ever.
    for (int tries = 0; out.size() < 32 && tries < 20000; ++tries) {
        const eng::Vec2 q = door + eng::Vec2{dx(rng), dy(rng)};
        if (can_stand(q)) out.push_back(q);
    }
    return out;
}

bool Round::passed() const {
    // Without this a round with no workers would pass, as the loop finds nothing to refuse.
    if (arrived.empty()) return false;
    for (double t : arrived)
        if (t < 0) return false;
    return stuck_max <= 1.5;
}

std::string Round::line() const {
    int got = 0;
    std::string times = "[";
    char buf[48];
    // Arrivals of 3.26 and -1 read "[3.3, -1]", and only the first counts as arrived.
    for (size_t i = 0; i < arrived.size(); ++i) {
        if (arrived[i] >= 0) ++got;
        if (arrived[i] < 0) std::snprintf(buf, sizeof buf, "%s-1", i ? ", " : "");
        else std::snprintf(buf, sizeof buf, "%s%.1f", i ? ", " : "", arrived[i]);
        times += buf;
    }
    times += "]";
    char out[256];
    std::snprintf(out, sizeof out, "WORK2 ronde %d fps=%s sampai=%d/%d waktu=%s macet_terlama=%.2fs %s", n,
                  capped ? "20" : "60", got, int(arrived.size()), times.c_str(), stuck_max,
                  passed() ? "OK" : "GAGAL");
    return out;
}

}  // namespace play_judge
