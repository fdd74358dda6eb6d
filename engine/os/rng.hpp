#pragma once
// The game's one random source: seedable so tests and developer runs repeat.
#include <cstdint>
#include <random>

namespace eng {

class Rng {
public:
    explicit Rng(uint64_t seed = 0x15e5u) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform in [0, 1).
    double randf() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    // Uniform in [a, b].
    double randf_range(double a, double b) { return a + (b - a) * randf(); }
    // Uniform integer in [a, b], both ends included; a when b < a.
    int64_t randi_range(int64_t a, int64_t b) {
        if (b <= a) return a;
        return std::uniform_int_distribution<int64_t>(a, b)(gen_);
    }
    uint64_t next_u64() { return gen_(); }
    // The shared source of the game.
    static Rng& global() { static Rng r; return r; }
private:
    std::mt19937_64 gen_;
};

}  // namespace eng
