#pragma once
// The player body: a small stand-in until the full body (combo swings,
// stamina, dash, the sheet's frame layout) is written. It walks by the four
// move actions against the scene's walk test, wades, faces left or right,
// takes idle and walk frames of its sheet and emits `stepped` and
// `footfall`, which is all the world framework needs of it.
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "world/node2d.hpp"

class world_base;
class Sprite2D;

class player : public Node2D {
public:
    static constexpr double SPEED = 75.0;
    static constexpr int CELL = 64;

    player() : Node2D("Player") {}

    world_base* world = nullptr;   // the scene that holds the body
    bool armed = true;
    bool frozen = false;
    eng::Vec2 pos_f;
    int face = 1;
    int view = 0;
    bool moving = false;
    double sink = 0.0;
    bool in_water = false;
    double stamina = 100.0;

    eng::Signal<eng::Vec2, bool> stepped;
    eng::Signal<> footfall;

    // Makes the body's sprite; the scene calls it once after setting armed and world.
    void setup();
    void place(eng::Vec2 p);
    void tick(double delta);
    bool is_swinging() const { return false; }
    bool is_dashing() const { return false; }
    double waterline_y() const;
    Sprite2D* sprite() const;

private:
    void _apply();
    double _anim_t = 0.0;
    double _step_acc = 0.0;
    int _foot_ph = 0;
};
