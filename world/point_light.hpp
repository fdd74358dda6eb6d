#pragma once
// A lamp's light: a warm glow drawn untinted over the night world, and a
// light source for object lighting. Child of what carries it, so a light on
// the player walks with it.
#include <string>

#include "world/node2d.hpp"

class PointLight : public Node2D {
public:
    PointLight(double radius_, double energy_, std::string name = "Light")
        : Node2D(std::move(name)), radius(radius_), energy(energy_) {}
    double radius;
    double energy;   // set each frame from the base energy, the hour and the flicker
    eng::Color color = eng::Color::hex("ffd38a");
    void collect(SortContext&, const eng::Transform2D&, eng::Color) override {}
    bool draws_nothing() const override { return true; }
};
