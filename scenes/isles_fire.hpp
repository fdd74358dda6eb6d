#pragma once
// Fires on the isles: trees that catch fire at random on dry land, fast during
// the fire goal and around the player in RAWA's peat; a burning tree has 30 s
// of fuel, may light a neighbour, goes out in rain or under the blade, and
// otherwise burns down to a charred stump. The flames are tongues fitted to
// the outline of the tree's picture, with embers, smoke and a ground glow.
//
// The fire fields of each tree live here, by tree index; the scene writes
// them into the tree's saved state when told (Host::remember).
#include <array>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/image/image.hpp"
#include "engine/video/canvas.hpp"
#include "scenes/isles_tree_view.hpp"
#include "world/particle.hpp"

class IslesFire {
public:
    static constexpr double FUEL = 30.0;
    static constexpr double SPREAD_REACH = 56.0;
    static constexpr int MAX_FLAME_PARTS = 80, MAX_PARTS = 120, MAX_PUFFS = 90;
    static constexpr std::array<const char*, 6> FIRE_COL = {"fff6c8", "f7d25a", "f5a032", "e8642a", "b83a22", "5a2a26"};
    struct TongueLayer { const char* col; double lw, lh; };
    static constexpr std::array<TongueLayer, 5> TONGUE_LAYERS = {{
        {"8e2a1e", 1.12, 1.06}, {"d4492a", 0.96, 0.92}, {"f08a2e", 0.76, 0.74}, {"f7c84a", 0.54, 0.52}, {"fff3c0", 0.3, 0.28}}};
    static constexpr std::array<std::array<double, 3>, 13> TONGUES = {{
        {-3, -1, 10}, {4, 0, 8}, {-11, -23, 12}, {12, -24, 11}, {0, -28, 14}, {-15, -32, 14}, {-8, -36, 18},
        {9, -36, 17}, {15, -31, 13}, {-2, -38, 18}, {-6, -44, 22}, {7, -43, 20}, {1, -47, 26}}};
    struct LayeredRow { double x, y, w, h; bool behind; };
    static const std::map<int, std::vector<LayeredRow>>& FIRE_LAYERED();

    class Host {
    public:
        virtual ~Host() = default;
        virtual int tree_count() const = 0;
        virtual IslesTree tree(int i) const = 0;
        virtual eng::Vec2 player_pos() const = 0;
        virtual std::string player_isle() const = 0;
        virtual double rain() const = 0;
        // Play runs: not busy and no menu open.
        virtual bool play_live() const = 0;
        // The tree's current picture frame (0-3), for its outline.
        virtual int tree_frame(int /*i*/) const { return 0; }
        // Writes the tree's saved state (burn and spread of a standing tree).
        virtual void remember(int /*i*/) {}
        // The tree burned down: the scene makes it a charred stump (its
        // regrowth, fade, counters and land check).
        virtual void charred(int i, bool never_regrow) = 0;
        // Put out: tint back and dust; by the player also the counters, the
        // land check, "FIRE OUT" and the goal check.
        virtual void doused(int /*i*/, bool /*by_player*/) {}
        // The burning tint toward (0.32, 0.27, 0.27) by k.
        virtual void burn_tint(int /*i*/, double /*k*/) {}
        virtual bool add_particle(const Particle& /*p*/) { return false; }
        virtual size_t particle_count() const { return 0; }
        virtual void add_smoke(eng::Vec2 /*p*/, double /*age*/, double /*drift*/) {}
        virtual size_t smoke_count() const { return 0; }
        virtual void banner(const std::string& /*title*/, const std::string& /*sub*/) {}
        virtual void sfx(const std::string& /*name*/) {}
    };

    struct FlamePart {
        eng::Vec2 p, v;
        double t = 0, life = 1, s = 1, ph = 0;
    };
    struct Tongue {
        eng::Vec2 root;
        double w = 0, h = 0, sway = 0;
    };
    struct State {
        double burn = 0, spread = 0, fspawn = 0;
        std::vector<FlamePart> fp;
        std::vector<Tongue> front, back;
        bool layers = false;
    };
    struct Contour {
        eng::Rect2 bounds;
        std::array<int, 56> left{}, right{};
        bool empty = true;
    };

    explicit IslesFire(Host& host, uint32_t seed = 0xF1E);

    // The tree list changed size (set-up).
    void resize(int n);
    // A saved burn (clamped to 0-30) and spread.
    void restore(int i, double burn, double spread);
    bool ignite(int i);
    void douse(int i, bool by_player);
    void char_tree(int i);
    // `time` is the scene's seconds, `goal` and `stage` Game's.
    void update(double delta, double time);
    // Trees burning, nearest to the player first (vertical offset doubled).
    std::vector<int> burning() const;
    std::vector<eng::Vec2> pins() const;
    bool fire_within(eng::Vec2 p, double reach) const;

    std::string dir_name(eng::Vec2 p) const;
    double flame_k(int i) const;
    static double wind(double time) { return 1 + 0.24 * std::sin(0.7 * time); }
    // Outlines by tree kind, measured once from the kind's picture (4 frames of 40 by 56).
    void set_picture(int kind, const eng::Image& img);
    const Contour* contour(int kind, int frame) const;
    // w, h and z of the flames of a tree.
    std::array<double, 3> fire_size(int i) const;

    // Drawing: glow, particles and flickers (the glow pass); the tongues in
    // front of or behind one tree (relative to its foot).
    void draw_fire(eng::Canvas& c, double time) const;
    // `origin` is where the drawing node stands (its drawing is relative to it).
    void draw_tongues(eng::Canvas& c, int i, bool front, eng::Vec2 origin = {}) const;
    void draw_arrows(eng::Canvas& c, eng::Vec2 view_centre, double time) const;

    const State& state(int i) const { return _s.at(static_cast<size_t>(i)); }
    State& state(int i) { return _s.at(static_cast<size_t>(i)); }

    double fire_cd = 20.0;    // seconds to the next random fire
    double gam_cd = 2.0;      // seconds to the next RAWA peat fire
    double fire_note = 0.0;   // banner pause (counted down by the scene's site update)
    double smoke_t = 0.0;

private:
    double rnd(double a, double b) { return std::uniform_real_distribution<double>(a, b)(_rng); }
    void update_flames(int i, double delta, double time);
    void sync_layers(int i, double time);
    void spawn_flame(int i, double k, double time);
    std::optional<int> random_tree(double lo, double hi, const std::string& isle);

    Host& _h;
    std::mt19937 _rng;
    std::vector<State> _s;
    std::map<int, std::array<Contour, 4>> _contours;
};
