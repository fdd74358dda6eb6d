// The world scene base: the camera tour behind the title screens.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/node/scene_tree.hpp"
#include "world/player.hpp"
#include "world/world_base.hpp"
#include "seams/cinema_iface.hpp"

namespace {

// Slope and curvature are both zero at 0 and 1, so a camera leg starts and stops without a jerk.
// The caller must clamp the input to 0..1.
double smootherstep(double m) { return m * m * m * (m * (6 * m - 15) + 10); }
double smoothstep(double b) { return b * b * (3 - 2 * b); }

}  // namespace

void world_base::_set_attract(bool on) {
    if (on) {
        _att_on = true;
        if (player) player->visible = false;
        _att_from = cam.position();
        _att_blend = 0.0;
        // The tour starts at the stop nearest the camera; the first wins ties.
        std::vector<eng::Vec2> stops = attract_points();
        if (stops.empty() && player) stops.push_back(player->pos_f);
        size_t best = 0;
        double bd = 1e300;
        for (size_t i = 0; i < stops.size(); ++i) {
            const double d = (stops[i] - _att_from).length();
            if (d < bd) {
                bd = d;
                best = i;
            }
        }
        // Sets the tour clock to the start of that stop's hold. _attract_cam divides by the same
        // period, so best = 2 gives leg 2 with 0 s elapsed.
        _att_t = double(best) * (ATT_HOLD + ATT_MOVE);
        _att_saved.clear();
        if (eng::SceneTree* t = tree())
            for (eng::Node* n : t->nodes_in_group("att_hide")) _att_saved.emplace_back(n, n->visible);
        _attract_changed(true);
        return;
    }
    _att_on = false;
    // Nodes freed during the tour are skipped.
    for (auto& [ref, vis] : _att_saved)
        if (eng::Node* n = ref.get()) n->visible = vis;
    _att_saved.clear();
    att_ptr = NO_POINTER;
    _att_ret = ATT_RETURN;
    if (player && !(Game.cinema && Game.cinema->active())) player->visible = true;
    _attract_changed(false);
}

// May run repeatedly during a tour: a node already listed keeps its first recorded visibility, so
// the false set here is never saved as the value to restore.
void world_base::_att_hide_now() {
    if (player) player->visible = false;
    eng::SceneTree* t = tree();
    if (!t) return;
    for (eng::Node* n : t->nodes_in_group("att_hide")) {
        const bool known = std::any_of(_att_saved.begin(), _att_saved.end(),
                                       [n](const auto& e) { return e.first.get() == n; });
        if (!known) _att_saved.emplace_back(n, n->visible);
        n->visible = false;
    }
}

eng::Vec2 world_base::_attract_cam(double delta) {
    std::vector<eng::Vec2> stops = attract_points();
    if (stops.empty()) stops.push_back(player ? player->pos_f : eng::Vec2{WW / 2.0, WH / 2.0});
    const int64_t n = int64_t(stops.size());
    _att_t += delta;
    constexpr double period = ATT_HOLD + ATT_MOVE;
    // k numbers the leg and u is the time spent in it. With 3 stops, k = 5 runs from stops[2] to
    // stops[0], which closes the loop.
    const int64_t k = int64_t(std::floor(_att_t / period));
    const double u = std::fmod(_att_t, period);
    const eng::Vec2 a = stops[size_t(((k % n) + n) % n)];
    const eng::Vec2 b = stops[size_t((((k + 1) % n) + n) % n)];
    // Stays 0 through the hold, then eases to 1. The next leg starts from this leg's end stop, so
    // the path has no jump between legs.
    const double m = smootherstep(std::clamp((u - ATT_HOLD) / ATT_MOVE, 0.0, 1.0));
    const eng::Vec2 p = a + (b - a) * m + eng::Vec2{5 * std::sin(0.23 * _att_t), 3 * std::sin(0.17 * _att_t + 1)};
    // Pointer parallax, fading back after 4 s without pointer movement.
    _att_ptr_t += delta;
    if (_att_ptr_t > 4.0) _att_par_tgt = _att_par_tgt * std::exp(-delta);
    const eng::Vec2 want{_att_par_tgt.x * 10, _att_par_tgt.y * 6};
    // Closes a share of the gap that depends on elapsed time, not on frame count: about 22% for a
    // delta of 0.1 s.
    _att_par += (want - _att_par) * (1.0 - std::exp(-2.5 * delta));
    const eng::Vec2 tour = p + att_frame + _att_par;
    // For the first 1.8 s the view glides from where the camera stood when the tour began.
    _att_blend = std::min(1.0, _att_blend + delta / 1.8);
    return _att_from + (tour - _att_from) * smoothstep(_att_blend);
}

void world_base::attract_pointer(eng::Vec2 screen) {
    att_ptr = to_world(screen);
    _att_ptr_t = 0.0;
    // The screen centre maps to 0 and the edges to -1 and 1; the clamp limits the parallax when
    // the pointer lies outside the screen.
    _att_par_tgt = {std::clamp(2 * screen.x / GameCore::VW - 1, -1.0, 1.0),
                    std::clamp(2 * screen.y / GameCore::VH - 1, -1.0, 1.0)};
}
