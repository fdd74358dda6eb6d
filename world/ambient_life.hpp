#pragma once
// The small life of a world scene (`life`): people hop and show a speech
// bubble when the player comes near, props sway or chip when walked through
// or swung at, fish jump and rings spread on open water, and moths circle
// the lamps at night. Nothing of it is saved; it lives with the scene.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/node/node.hpp"
#include "engine/video/canvas.hpp"

class world_base;
class Node2D;

class ambient_life {
public:
    static constexpr double GREET_NEAR = 38.0;   // px, vertical offset doubled
    static constexpr double GREET_AGAIN = 9.0;   // s before the same person greets again
    static constexpr double HOP = 0.32;          // s of the greeting hop
    static constexpr double BUBBLE = 1.8;        // s of the speech bubble

    struct Person {
        eng::NodeRef<Node2D> node;
        double hop = 0.0;        // hop time left
        double bubble = 0.0;     // bubble time left
        double cool = 0.0;       // until the next greeting may come
        bool near = false;
        double base_y = 0.0;     // the body's own place, which the hop lifts from
    };
    struct Prop {
        eng::NodeRef<Node2D> node;
        std::string kind;        // "fern" sways, "rock" chips, "wood" chips and thuds
        double radius = 12.0;
        double sway = 0.0;       // sway time left
        double dir = 1.0;
        bool inside = false;     // the player stood inside last frame
    };

    explicit ambient_life(world_base& w) : w_(w) {}

    void add_person(Node2D* node);
    void add_prop(Node2D* node, const std::string& kind, double radius = 12.0);
    void add_moth_lamp(eng::Vec2 p) { moths_.push_back(p); }

    // live: no film and no attract mode (people neither greet nor speak then).
    void update(double delta, bool live);
    // A swing from origin with aim, reach and arc (radians): props in it react.
    void hit(eng::Vec2 origin, double aim, double reach, double arc);
    // Speech bubbles, away from the points where prompts and the marker stand.
    void draw_over(eng::Canvas& c, const std::vector<eng::Vec2>& busy);
    // Moths at night.
    void draw_glow(eng::Canvas& c, double light);

    const std::vector<Person>& people() const { return people_; }
    const std::vector<Prop>& props() const { return props_; }

private:
    void _spawn_water(double delta);
    void _react(Prop& p, double dir, bool hard);
    world_base& w_;
    std::vector<Person> people_;
    std::vector<Prop> props_;
    std::vector<eng::Vec2> moths_;
    double fish_t_ = 2.0;
    double ring_t_ = 1.0;
};
