#pragma once
// Seeded randomness for the world generator. Everything is integer hashing
// and plain float arithmetic, never the standard library's distributions, so
// the same seed gives the same world on every machine and compiler.
#include <cmath>
#include <cstdint>

namespace world {

inline uint64_t mix64(uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// A hash of integer coordinates and a seed into [0, 1).
inline double hash2(int64_t x, int64_t y, uint64_t seed) {
    const uint64_t h = mix64(uint64_t(x) * 0x9e3779b1ull ^ mix64(uint64_t(y) * 0x85ebca77ull ^ seed));
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

// Smooth value noise in [-1, 1], one lattice cell per unit.
inline double value_noise(double x, double y, uint64_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int64_t ix = int64_t(fx), iy = int64_t(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = hash2(ix, iy, seed), b = hash2(ix + 1, iy, seed);
    const double c = hash2(ix, iy + 1, seed), d = hash2(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * tx, bot = c + (d - c) * tx;
    return (top + (bot - top) * ty) * 2 - 1;
}

// Fractal noise in about [-1, 1]: octaves halving in size and weight.
inline double fbm(double x, double y, uint64_t seed, int octaves = 4) {
    double sum = 0, amp = 1, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * value_noise(x * f, y * f, seed + uint64_t(i) * 7919);
        norm += amp;
        amp *= 0.5;
        f *= 2.03;
    }
    return sum / norm;
}

class Rng {
public:
    explicit Rng(uint64_t seed) : s_(mix64(seed)) {}
    uint64_t next() { return s_ = mix64(s_); }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }   // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
private:
    uint64_t s_;
};

// 4x4 ordered dither threshold in (0, 1), for soft edges between two tones.
inline double bayer4(int x, int y) {
    static const int m[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    return (m[(y & 3) * 4 + (x & 3)] + 0.5) / 16.0;
}

}  // namespace world
