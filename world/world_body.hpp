#pragma once
// The world scene base as the player body and the items on the ground see
// it: every question goes to the scene's own hooks and services.
#include "world/body_world.hpp"

class world_base;

class WorldBody : public BodyWorld {
public:
    explicit WorldBody(world_base& w) : w_(w) {}

    bool can_stand(eng::Vec2 p) const override;
    bool water_at(eng::Vec2 p) const override;
    eng::Vec2 px_snap(eng::Vec2 v) const override;
    std::optional<double> assist_aim(eng::Vec2 from) override;
    eng::Vec2 screen_to_world(eng::Vec2 screen) const override;
    void burst(const std::string& kind, eng::Vec2 at) override;
    void add_float(eng::Vec2 at, const std::string& text, eng::Color col) override;
    void draw_key_prompt(eng::Canvas& c, eng::Vec2 center, const std::string& text) override;
    // The scene's key in the tree ("garden", "port"): the area its items record.
    std::string area() const override;
    eng::Vec2 world_size() const override;
    Node2D* item_layer() override;
    ShadowEllipse* add_item_shadow(eng::Vec2 p) override;

private:
    world_base& w_;
};
