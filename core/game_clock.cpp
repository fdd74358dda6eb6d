// Day clock, weather and the light of the hour.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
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

EnvLight GameCore::env() const {
    const double h = clock_h;
    // The first pair of rows around the hour; an hour on a row takes the pair
    // that ends there. Out-of-range hours fall back to the nearest end row.
    size_t i = 0;
    for (; i + 1 < _ENV_KEYS.size(); ++i)
        if (_ENV_KEYS[i].h <= h && h <= _ENV_KEYS[i + 1].h) break;
    if (i + 1 >= _ENV_KEYS.size()) i = h < _ENV_KEYS[0].h ? 0 : _ENV_KEYS.size() - 2;
    const EnvKey& a = _ENV_KEYS[i];
    const EnvKey& b = _ENV_KEYS[i + 1];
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

bool GameCore::is_night() const { return clock_h >= 18.5 || clock_h < 5.5; }

bool GameCore::hour_in(double a, double b) const { return a <= clock_h && clock_h < b; }

std::string GameCore::work_phase() const {
    const double h = clock_h;
    if ((h >= SHIFT[0] && h < SHIFT[1]) || (h >= SHIFT[2] && h < SHIFT[3])) return "work";
    if (h >= SHIFT[1] && h < SHIFT[2]) return "lunch";
    if ((h >= 6.0 && h < SHIFT[0]) || (h >= SHIFT[3] && h < 21.0)) return "off";
    return "sleep";
}

void GameCore::_tick_clock(double delta) {
    if (!(delta > 0.0)) return;
    const double next = clock_h + delta * 24.0 / DAY_SECONDS;
    // Whole days passed: one per midnight, also for a frame long enough to
    // land on the same hour again (a plain "new hour is smaller" test would
    // miss that one).
    const int wraps = next >= 24.0 ? int(std::floor(next / 24.0)) : 0;
    clock_h = std::fmod(next, 24.0);
    if (clock_h < 0.0) clock_h += 24.0;
    for (int i = 0; i < wraps; ++i) {
        // Midnight: only the day count and the quota check mark it; the
        // "DAY %d" notice belongs to waking up.
        ++day;
        ++midnights;
        _setoran_check();
    }
}

void GameCore::_tick_sky(double delta) {
    if (!(delta > 0.0)) delta = 0.0;
    const bool wet = weather == "rain";
    const double k = _dev_mode ? 12.0 : 1.0;
    _cloud_k = move_toward(_cloud_k, wet ? 1.0 : 0.0, k * delta / (wet ? 9.0 : 16.0));
    // Rain waits for heavy cloud and stops before the clouds clear.
    const double rain_to = (wet && _cloud_k > 0.55) ? 1.0 : 0.0;
    _rain_k = move_toward(_rain_k, rain_to, k * delta / (rain_to > 0.0 ? 10.0 : 7.0));

    std::string want = (clock_h >= 6.0 && clock_h < 18.2) ? "sun" : "moon";
    if (_rain_k > 0.3) want = "rain";
    if (want != _icon_now) {
        _icon_prev = _icon_now;
        _icon_now = want;
        _icon_t = 0.0;
    }
    _icon_t = std::min(1.0, _icon_t + delta / 0.9);
}

void GameCore::_tick_weather(double delta) {
    if (delta > 0.0) _weather_t -= delta;
    // Developer runs keep the weather the tools set.
    if (_weather_t <= 0.0 && !_dev_mode) _roll_weather();
}

void GameCore::_roll_weather() {
    eng::Rng& rng = eng::Rng::global();
    // Drier land rains less; rain never lasts two rolls in a row.
    const double chance = 0.45 * (1.0 - 0.2 * harm_stage());
    if (weather == "clear" && rng.randf() < chance) {
        weather = "rain";
        _weather_t = rng.randf_range(60.0, 120.0);
    } else {
        weather = "clear";
        _weather_t = rng.randf_range(150.0, 300.0);
    }
}

void GameCore::_start_weather_timer() { _weather_t = eng::Rng::global().randf_range(120.0, 240.0); }
