/*
 * Drives the smoke, sparks, rumbles and falling ash of BARA from one activity level that is worked
 * out anew from the game's goal and flags on each update. update() spawns, ages and removes the
 * puffs and flakes, and draw() derives their look from the stored age and position without
 * changing them. Sparks and rumbles are handed to the host instead.
 */
#include "scenes/isles_volcanoes.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"

using eng::Color;
using eng::Vec2;

IslesVolcanoes::IslesVolcanoes(Host& host, uint32_t seed) : _h(host), _rng(seed) {}

int IslesVolcanoes::level() {
    // The flag is tested first, so level 3 holds whatever the goal is.
    if (Game.has_flag("erupted")) return 3;
    return Game.goal >= Game.G_BARA ? 2 : 1;
}

bool IslesVolcanoes::in_volcano(Vec2 p, double m) {
    for (const auto& [name, v] : VOLC) {
        const Vec2 q = v + Vec2(0, -12);
        // m scales both half axes: 1.3 widens 66 by 22 to 85.8 by 28.6.
        const double ex = (p.x - q.x) / (66 * m), ey = (p.y - q.y) / (22 * m);
        if (ex * ex + ey * ey < 1) return true;
    }
    return false;
}

void IslesVolcanoes::update(double delta, double time) {
    (void)time;
    const int lv = level();
    const Vec2 bara = VOLC.at("BARA");
    _frame_t += delta;
    const double step = lv >= 2 ? 0.35 : 0.6;
    // Catches up after a long frame: 1.3 seconds at a step of 0.6 advances two frames and keeps
    // 0.1.
    while (_frame_t >= step) {
        _frame_t -= step;
        _frame = (_frame + 1) % 3;
    }
    const Vec2 top = bara + Vec2(0, -110);
    plume_t -= delta;
    if (plume_t <= 0) {
        // Indexed by level; entry 0 only pads the table.
        static constexpr double EVERY[4] = {0, 1.1, 0.5, 0.22};
        plume_t = EVERY[std::clamp(lv, 1, 3)];
        plume.push_back({top + Vec2(rnd(-4, 4), 0), 0, rnd(3, 9), lv});
    }
    for (auto& p : plume) p.t += delta;
    // draw() divides the age by the same 7 seconds, so change both together.
    plume.erase(std::remove_if(plume.begin(), plume.end(), [](const Puff& p) { return p.t > 7; }), plume.end());
    // A rate per second times delta: at level 2 and 60 frames a second the chance is 2/60 per
    // frame.
    if (lv >= 2 && rnd(0, 1) < (lv == 2 ? 2 : 6) * delta && _h.particle_count() < 120) {
        Particle pt;
        pt.kind = "dot";
        pt.s = 1;
        pt.p = top + Vec2(rnd(-6, 6), 4);
        pt.v = Vec2(rnd(-14, 14), rnd(-40, -22));
        pt.g = 60;
        pt.life = rnd(0.5, 0.9);
        pt.c = Color::hex(rnd(0, 1) < 0.5 ? "f7c552" : "f08a2e");
        _h.add_particle(pt);
    }
    rumble_t -= delta;
    if (rumble_t <= 0) {
        // Restarted before the distance and busy checks, so a rumble that could not play is
        // skipped, not queued. Level 3 waits 6 to 11.3 seconds.
        rumble_t = rnd(18, 34) / lv;
        if (_h.player_pos().distance_to(bara) <= RUMBLE_REACH && !_h.busy()) {
            ++rumbles;
            std::vector<Vec2> dust;
            for (int k = 0; k < 3; ++k) dust.push_back(bara + Vec2(rnd(-50, 50), rnd(-14, 6)));
            _h.rumble(dust);
        }
    }
    if (Game.has_flag("erupted") && Game.goal >= Game.G_ASH) {
        const Vec2 vc = _h.view_centre();
        // Adds at most one flake per update, placed around the current view centre so that the
        // fall follows the camera.
        if (ash.size() < MAX_ASH) ash.push_back({vc + Vec2(rnd(-340, 340), rnd(-200, -150)), rnd(8, 16), rnd(0, 6)});
        for (auto& f : ash) f.p += Vec2(6 * std::sin(time + f.ph), f.v) * delta;
        ash.erase(std::remove_if(ash.begin(), ash.end(), [&](const Flake& f) { return f.p.y > vc.y + 200; }),
                  ash.end());
    } else {
        ash.clear();
    }
}

void IslesVolcanoes::draw(eng::Canvas& c) const {
    for (const auto& p : plume) {
        const double u = p.t / 7;
        const Vec2 q = (p.p + Vec2(p.dx * p.t + 3 * std::sin(1.3 * p.t), -7 * p.t * (1 + 0.25 * p.big))).round();
        // Grows in whole pixels: at level 3 and half its life, 1 + floor(0.5 * 9) = 5.
        const double r = 1 + std::floor(u * (3 + 2 * p.big));
        Color col = p.big >= 3 ? Color::hex(u < 0.4 ? "6b6470" : "3b3440") : Color::hex(u < 0.4 ? "a39c9c" : "6b6470");
        // Holds 0.8 for 60% of the life, then fades evenly to 0; at u = 0.8 it is 0.4.
        col.a = static_cast<float>(u < 0.6 ? 0.8 : 0.8 * (1 - u) / 0.4);
        // Two overlapping rectangles leave the corner pixels out, which rounds the puff.
        c.rect(eng::Rect2(q.x - r, q.y - r + 1, 2 * r + 1, 2 * r - 1), col);
        c.rect(eng::Rect2(q.x - r + 1, q.y - r, 2 * r - 1, 2 * r + 1), col);
    }
    for (const auto& f : ash) {
        const Vec2 q = f.p.round();
        c.rect(eng::Rect2(q.x, q.y, 1, 1), Color(0.82f, 0.8f, 0.78f, 0.8f));
    }
}
