#pragma once
// The two volcanoes of the outer isles: BARA, which smokes, throws sparks and
// rumbles more as the story nears it and rains ash after the night it
// erupts, and the cold cone of CADAS. Both bases are obstacles.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "world/particle.hpp"

class IslesVolcanoes {
public:
    static inline const std::map<std::string, eng::Vec2> VOLC = {{"BARA", {2610, 912}}, {"CADAS", {540, 916}}};
    static constexpr double RUMBLE_REACH = 520.0;
    static constexpr size_t MAX_ASH = 70;

    class Host {
    public:
        virtual ~Host() = default;
        virtual eng::Vec2 player_pos() const = 0;
        virtual eng::Vec2 view_centre() const = 0;
        virtual bool busy() const = 0;
        virtual bool add_particle(const Particle& /*p*/) { return false; }
        virtual size_t particle_count() const { return 0; }
        // The rumble: a shake, "thud" at -10 dB and three dust bursts.
        virtual void rumble(const std::vector<eng::Vec2>& /*dust*/) {}
    };

    struct Puff {
        eng::Vec2 p;
        double t = 0, dx = 0;
        int big = 1;
    };
    struct Flake {
        eng::Vec2 p;
        double v = 0, ph = 0;
    };

    explicit IslesVolcanoes(Host& host, uint32_t seed = 0xB0B0);

    static int level();
    static bool in_volcano(eng::Vec2 p, double m);
    // Every frame, also in attract mode and while busy.
    void update(double delta, double time);
    void draw(eng::Canvas& c) const;
    // BARA's picture frame (0-2); CADAS always shows frame 3.
    int frame() const { return _frame; }

    std::vector<Puff> plume;
    std::vector<Flake> ash;
    double plume_t = 0.0;
    double rumble_t = 25.0;
    int rumbles = 0;

private:
    double rnd(double a, double b) { return std::uniform_real_distribution<double>(a, b)(_rng); }
    Host& _h;
    std::mt19937 _rng;
    int _frame = 0;
    double _frame_t = 0.0;
};
