#pragma once
// What a world scene hands to the map screen, the minimap and the film
// player: its map picture and the places on it. The isles fill it; a scene
// without a map gives the empty default.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/texture.hpp"

// One isle of the scene data: a name (possibly empty) and an ellipse.
struct IsleRow {
    std::string name;
    double cx = 0, cy = 0, rx = 0, ry = 0;
};

struct MapPoints {
    std::optional<eng::Vec2> guide;
    std::vector<eng::Vec2> guide_path;
    std::shared_ptr<eng::Texture> tex;    // "map_hd"
    std::shared_ptr<eng::Texture> mask;   // "map_mask"
    double scale = 8.0;                   // world pixels per map pixel
    eng::Vec2 player;
    eng::Vec2 home;
    eng::Vec2 boat;
    std::optional<eng::Vec2> quest;
    std::vector<IsleRow> isles;
    eng::Vec2 mill;
    std::vector<eng::Vec2> gaps;
    eng::Vec2 elder;
    std::vector<eng::Vec2> fires;
    // A scene with no map gives an empty MapPoints.
    bool empty() const { return !tex; }
};
