// Day clock, weather and the light of the hour (DayClock).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/day_clock.hpp"
#include "core/game.hpp"
#include "core/rules/clock.hpp"
#include "core/run_rules.hpp"
#include "core/run_state.hpp"
#include "engine/os/rng.hpp"

namespace {

double smoothstep01(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

double move_toward(double from, double to, double step) {
    if (from < to) return std::min(to, from + step);
    return std::max(to, from - step);
}

}  // namespace

EnvLight DayClock::env() const {
    const double h = run_.clock_h;
    const auto& keys = rules::ENV_KEYS;
    // The first pair of rows around the hour; an hour on a row takes the pair
    // that ends there. Out-of-range hours fall back to the nearest end row.
    size_t i = 0;
    for (; i + 1 < keys.size(); ++i)
        if (keys[i].h <= h && h <= keys[i + 1].h) break;
    if (i + 1 >= keys.size()) i = h < keys[0].h ? 0 : keys.size() - 2;
    const rules::EnvKey& a = keys[i];
    const rules::EnvKey& b = keys[i + 1];
    double t = b.h == a.h ? 0.0 : std::clamp((h - a.h) / (b.h - a.h), 0.0, 1.0);

    double r = eng::lerp(a.r, b.r, t), g = eng::lerp(a.g, b.g, t), bl = eng::lerp(a.b, b.b, t);
    const double ck = smoothstep01(_cloud_k);
    r = eng::lerp(r, r * 0.72, ck);
    g = eng::lerp(g, g * 0.8, ck);
    bl = eng::lerp(bl, bl * 0.9, ck);

    EnvLight e;
    e.mul = eng::Color(float(r), float(g), float(bl), 1.f);
    e.light = std::max(eng::lerp(a.light, b.light, t), ck * 0.25);
    e.icon = _icon_now;
    e.icon_prev = _icon_prev;
    e.icon_t = _icon_t;
    e.rain = smoothstep01(_rain_k);
    e.cloud = ck;
    return e;
}

std::string DayClock::clock_text() const {
    const double h = std::isfinite(run_.clock_h) ? run_.clock_h : 0.0;
    const int m = std::max(0, int(std::floor(h * 60)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m / 60, m % 60 / 10 * 10);
    return buf;
}

bool DayClock::is_night() const { return run_.clock_h >= 18.5 || run_.clock_h < 5.5; }

bool DayClock::hour_in(double a, double b) const { return a <= run_.clock_h && run_.clock_h < b; }

std::string DayClock::work_phase() const {
    const double h = run_.clock_h;
    const auto& shift = rules::SHIFT;
    if ((h >= shift[0] && h < shift[1]) || (h >= shift[2] && h < shift[3])) return "work";
    if (h >= shift[1] && h < shift[2]) return "lunch";
    if ((h >= 6.0 && h < shift[0]) || (h >= shift[3] && h < 21.0)) return "off";
    return "sleep";
}

void DayClock::_tick_clock(double delta) {
    if (!(delta > 0.0)) return;
    const double next = run_.clock_h + delta * 24.0 / rules::DAY_SECONDS;
    // Whole days passed: one per midnight, also for a frame long enough to
    // land on the same hour again (a plain "new hour is smaller" test would
    // miss that one).
    const int wraps = next >= 24.0 ? int(std::floor(next / 24.0)) : 0;
    run_.clock_h = std::fmod(next, 24.0);
    if (run_.clock_h < 0.0) run_.clock_h += 24.0;
    for (int i = 0; i < wraps; ++i) {
        // Midnight: only the day count and the quota check mark it; the
        // "DAY %d" notice belongs to waking up.
        ++run_.day;
        ++Game.midnights;
        Game._setoran_check();
    }
}

void DayClock::_tick_sky(double delta) {
    if (!(delta > 0.0)) delta = 0.0;
    const bool wet = run_.weather == "rain";
    const double k = Game._dev_mode ? 12.0 : 1.0;
    _cloud_k = move_toward(_cloud_k, wet ? 1.0 : 0.0, k * delta / (wet ? 9.0 : 16.0));
    // Rain waits for heavy cloud and stops before the clouds clear.
    const double rain_to = (wet && _cloud_k > 0.55) ? 1.0 : 0.0;
    _rain_k = move_toward(_rain_k, rain_to, k * delta / (rain_to > 0.0 ? 10.0 : 7.0));

    std::string want = (run_.clock_h >= 6.0 && run_.clock_h < 18.2) ? "sun" : "moon";
    if (_rain_k > 0.3) want = "rain";
    if (want != _icon_now) {
        _icon_prev = _icon_now;
        _icon_now = want;
        _icon_t = 0.0;
    }
    _icon_t = std::min(1.0, _icon_t + delta / 0.9);
}

void DayClock::_tick_weather(double delta) {
    if (delta > 0.0) _weather_t -= delta;
    // Developer runs keep the weather the tools set.
    if (_weather_t <= 0.0 && !Game._dev_mode) _roll_weather();
}

void DayClock::_roll_weather() {
    eng::Rng& rng = eng::Rng::global();
    // Drier land rains less; rain never lasts two rolls in a row.
    const double chance = 0.45 * (1.0 - 0.2 * run::harm_stage(run_));
    if (run_.weather == "clear" && rng.randf() < chance) {
        run_.weather = "rain";
        _weather_t = rng.randf_range(60.0, 120.0);
    } else {
        run_.weather = "clear";
        _weather_t = rng.randf_range(150.0, 300.0);
    }
}

void DayClock::_start_weather_timer() { _weather_t = eng::Rng::global().randf_range(120.0, 240.0); }
