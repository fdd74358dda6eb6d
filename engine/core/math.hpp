/*
 * Plain value arithmetic for positions, boxes and colours, with no state beyond the fields.
 * Operators return new values, apart from the compound assignments of Vec2. Rect2 is built on Vec2
 * as a corner and a size, and Color keeps float channels that are clamped only when packed into
 * bytes.
 */
#pragma once
// Small value types shared by every layer: points, rectangles and colours.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

struct Vec2 {
    double x = 0.0, y = 0.0;
    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double k) const { return {x * k, y * k}; }
    constexpr Vec2 operator/(double k) const { return {x / k, y / k}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(double k) { x *= k; y *= k; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    double length() const { return std::hypot(x, y); }
    // Saves the square root where lengths are only compared with each other.
    double length_squared() const { return x * x + y * y; }
    double distance_to(Vec2 o) const { return (o - *this).length(); }
    // Radians in -pi to pi, measured from the x axis; from_angle turns the result back into a unit
    // vector.
    double angle() const { return std::atan2(y, x); }
    double dot(Vec2 o) const { return x * o.x + y * o.y; }
    // A zero vector stays zero, which avoids dividing by a zero length.
    Vec2 normalized() const { double l = length(); return l > 0 ? Vec2{x / l, y / l} : Vec2{}; }
    Vec2 floor() const { return {std::floor(x), std::floor(y)}; }
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    Vec2 round() const { return {std::round(x), std::round(y)}; }
    static Vec2 from_angle(double a) { return {std::cos(a), std::sin(a)}; }
};

struct Rect2 {
    Vec2 pos, size;
    constexpr Rect2() = default;
    constexpr Rect2(double x, double y, double w, double h) : pos(x, y), size(w, h) {}
    constexpr Rect2(Vec2 p, Vec2 s) : pos(p), size(s) {}
    constexpr bool operator==(const Rect2&) const = default;
    constexpr Vec2 end() const { return pos + size; }
    constexpr Vec2 center() const { return pos + size * 0.5; }
    // Half-open on the far edges, like the hit tests of the interface.
    constexpr bool has_point(Vec2 p) const {
        return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y;
    }
    // Strict comparisons: boxes that only share an edge do not intersect. With x spans 0 to 10 and
    // 10 to 15, the test 10 < 10 fails.
    constexpr bool intersects(const Rect2& o) const {
        return pos.x < o.pos.x + o.size.x && o.pos.x < pos.x + size.x &&
               pos.y < o.pos.y + o.size.y && o.pos.y < pos.y + size.y;
    }
    // Moves each side outwards, so the size grows by twice the amount and the centre stays. A
    // negative amount shrinks, and the size is not stopped at zero.
    constexpr Rect2 grow(double by) const { return {pos.x - by, pos.y - by, size.x + 2 * by, size.y + 2 * by}; }
};

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // "1f1a24" or "1f1a24ff"; anything else gives opaque magenta so mistakes show.
    static Color hex(std::string_view h) {
        auto nib = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if (!h.empty() && h[0] == '#') h.remove_prefix(1);
        if (h.size() != 6 && h.size() != 8) return {1.f, 0.f, 1.f, 1.f};
        // Alpha starts at 1, so six digits, which fill three channels only, give an opaque colour.
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < h.size() / 2; ++i) {
            int hi = nib(h[2 * i]), lo = nib(h[2 * i + 1]);
            if (hi < 0 || lo < 0) return {1.f, 0.f, 1.f, 1.f};
            // Two digits make one byte: "80" is 8 * 16 + 0 = 128, stored as 128 / 255, about
            // 0.502.
            ch[i] = float(hi * 16 + lo) / 255.f;
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    constexpr Color with_alpha(float na) const { return {r, g, b, na}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // t is not clamped: values outside 0 to 1 run past either colour.
    Color lerp(const Color& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    uint32_t rgba8() const {
        // Adding 0.5 before the cut rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
        auto c = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        // Red lands in the top byte and alpha in the lowest, so opaque red is 0xff0000ff.
        return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
    }
};

inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace eng
