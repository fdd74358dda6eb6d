/*
 * Finds ground for the elder tree, NEK IJAH and the bench, then takes the tree from its first blow
 * to a planted seed. The three searches test points on flattened rings that widen around a
 * preferred spot, so the innermost ring with a fit wins. build() has to set `giant` first, or
 * hit(), near_giant() and draw_bar() do nothing. Progress is kept in Game: hit() writes the hit
 * points, fell() and plant_seed() set flags, and ulin_key() picks NEK IJAH's line from those
 * flags.
 */
#include "scenes/isles_elder.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "scenes/isles_guide.hpp"

using eng::Color;
using eng::Vec2;

namespace {
constexpr double PI = 3.14159265358979323846;
// fmod leaves less than one full turn, so a single correction is enough: 3.0 against -3.0 gives
// 6.0, then -0.28, and 0.28 is returned.
double angle_diff(double a, double b) {
    double d = std::fmod(a - b, 2 * PI);
    if (d > PI) d -= 2 * PI;
    if (d < -PI) d += 2 * PI;
    return std::abs(d);
}
}  // namespace

IslesElder::IslesElder(Host& host) : _h(host) {}

std::optional<Vec2> IslesElder::place_giant(const Host& h, const std::vector<garden::IsleRow>& rows) {
    Vec2 c(520, 390);
    if (auto r = IslesGuide::isle_centre(rows, "RIMBA")) c = *r + Vec2(-40, -10);
    static const Vec2 PROBES[9] = {{0, 0}, {-54, 0}, {54, 0}, {0, -26}, {0, 28}, {-46, 20}, {-34, -16}, {34, 16}, {34, -16}};
    for (int r = 0; r <= 216; r += 12)
        for (int a = 0; a < 12; ++a) {
            const double ang = a * PI / 6;
            const Vec2 q = (c + Vec2(std::cos(ang), 0.5 * std::sin(ang)) * r).round();
            bool ok = true;
            // One probe on ground of a kind above 2 rejects the whole point, so the tree's wide
            // foot fits as well as its middle.
            for (const auto& o : PROBES) ok = ok && h.kind_at(q + o) <= 2;
            if (ok) return q;
        }
    return std::nullopt;
}

// Always gives a point: when no ring up to 48 px fits, the preferred spot is returned as it is.
Vec2 IslesElder::place_ulin(const Host& h, Vec2 giant) {
    const Vec2 s = giant + Vec2(-48, 16);
    for (int r = 0; r <= 48; r += 4)
        for (int a = 0; a < 8; ++a) {
            const double ang = a * PI / 4;
            const Vec2 q = (s + Vec2(std::cos(ang), 0.5 * std::sin(ang)) * r).round();
            if (h.can_stand(q) && h.kind_at(q) <= 2) return q;
        }
    return s;
}

std::optional<Vec2> IslesElder::place_bench(const Host& h, Vec2 home) {
    const Vec2 s = home + Vec2(-84, 2);
    static const Vec2 PROBES[5] = {{0, 0}, {-22, 0}, {22, 0}, {0, -6}, {0, 8}};
    for (int r = 0; r <= 114; r += 6)
        for (int a = 0; a < 10; ++a) {
            const double ang = a * PI / 5;
            const Vec2 q = (s + Vec2(std::cos(ang), 0.5 * std::sin(ang)) * r).round();
            bool ok = true;
            for (const auto& o : PROBES) ok = ok && h.kind_at(q + o) <= 2 && !h.solid_at(q + o);
            if (ok) return q;
        }
    return std::nullopt;
}

void IslesElder::recolour_ulin(eng::Image& img) {
    static const std::pair<uint32_t, uint32_t> MAP[] = {
        {0x2f8a3e, 0x7a4a8a}, {0x1d5c36, 0x4e2f5e}, {0x58b548, 0xa878b8}, {0x46b235, 0xa878b8}};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const uint32_t v = img.rgba(x, y);
            if ((v & 0xff) <= 127) continue;   // alpha above 0.5 only
            for (const auto& [from, to] : MAP)
                if ((v >> 8) == from) {
                    // Alpha is kept, and no new colour is also a source colour, so a second run
                    // changes nothing.
                    img.set_rgba(x, y, (to << 8) | (v & 0xff));
                    break;
                }
        }
}

void IslesElder::build(std::optional<Vec2> at) {
    giant = at;
    const int saved = Game.stats.get("elder_hp", GIANT_HP);
    // A stored 0 comes back as 1, so a tree without the "elder" flag still needs a blow to fall.
    hp = std::clamp(saved, 1, GIANT_HP);
}

bool IslesElder::near_giant(Vec2 p, double k) const {
    if (!giant) return false;
    const double ex = (p.x - giant->x) / (62 * k), ey = (p.y - giant->y) / (32 * k);
    return ex * ex + ey * ey < 1;
}

// True means the swing met the tree, even if the blade bounced. Vertical distance counts double:
// 20 px below weighs as 40.
bool IslesElder::hit(Vec2 origin, double aim, int power) {
    if (!giant || Game.has_flag("elder")) return false;
    const Vec2 d(giant->x - origin.x, 2 * (giant->y - origin.y));
    const double dist = d.length();
    if (dist > _h.swing_range() + 18) return false;
    // Closer than 26 px the aim no longer matters.
    if (dist > 26 && angle_diff(d.angle(), aim) > _h.swing_arc() + 0.25) return false;
    show = 3.0;
    const int side = origin.x < giant->x ? 1 : -1;
    if (Game.tool_lv < 2) {
        _h.bounced(side);
        return true;
    }
    if (_h.stamina() < GIANT_STAM) {
        // A tired blow costs no stamina but does a third of the damage, at least 1: 7 becomes 2.
        power = std::max(1, power / 3);
        if (tired_cd <= 0) {
            tired_cd = 3.0;
            _h.tired();
        }
    } else {
        _h.set_stamina(std::max(0.0, _h.stamina() - GIANT_STAM));
    }
    hp -= power;
    Game.set_stat("elder_hp", std::max(0, hp));
    _h.blow(side);
    if (hp <= 0) fell(side);
    return true;
}

void IslesElder::fell(int side) {
    // Flag and count are set before the host is told, so felled() already sees them.
    Game.mark("elder");
    Game.add_stat("felled");
    _h.felled(side);
}

bool IslesElder::plant_seed() {
    if (!Game.take_units("eseed", 1)) return false;
    Game.mark("elder_sprout");
    _h.sprouted();
    return true;
}

// Checks the latest stage first. Asking can change state: "ulin_warn" is marked as it is returned,
// so it comes up once.
std::string IslesElder::ulin_key() const {
    if (Game.has_flag("elder_sprout")) return "ulin_sprout";
    if (Game.has_flag("elder") && Game.count_units("eseed") > 0) return "ulin_seed";
    if (Game.has_flag("elder")) return "ulin_after";
    if (Game.goal >= 12 && !Game.has_flag("ulin_warn")) {
        Game.mark("ulin_warn");
        return "ulin_warn";
    }
    return "ulin_" + std::to_string(std::clamp(Game.tool_lv, 0, 2));
}

void IslesElder::update(double delta) {
    show = std::max(0.0, show - delta);
    tired_cd = std::max(0.0, tired_cd - delta);
}

void IslesElder::draw_bar(eng::Canvas& c) const {
    if (!giant || show <= 0 || Game.has_flag("elder")) return;
    const Vec2 tl = *giant + Vec2(-31, -150);
    c.rect(eng::Rect2(tl.x, tl.y, 62, 7), Color::hex("1f1a24"));
    c.rect(eng::Rect2(tl.x + 1, tl.y + 1, 60, 5), Color::hex("3a2a24"));
    // 70 of 140 hit points fill 30 of the 60 px.
    const double fill = std::round(60.0 * std::max(0, hp) / GIANT_HP);
    c.rect(eng::Rect2(tl.x + 1, tl.y + 1, fill, 5), Color::hex(Game.tool_lv >= 2 ? "f08a2e" : "a39c9c"));
    for (int t : {15, 30, 45}) c.rect(eng::Rect2(tl.x + 1 + t, tl.y + 1, 1, 5), Color::hex("1f1a24").with_alpha(0.35f));
}
