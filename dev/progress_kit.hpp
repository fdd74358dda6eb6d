#pragma once
// What the progress plans share: the scene and HUD current at the moment a
// row runs (a plan that sails to the city looks them up again), the picks
// they make among the isles' records, and the way values read in a result
// line (points as "(x, y)", lists as "[a, b]", flags as true/false).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/setoran_state.hpp"
#include "seams/world_scene.hpp"
#include "engine/core/math.hpp"

class dev_shot;
class Garden;
class PortScene;
class Hud;
struct TreeRecord;
struct BridgeRecord;

namespace progress {

using Fn = std::function<void()>;

Garden* isles(dev_shot& d);
PortScene* city(dev_shot& d);
Hud* hud(dev_shot& d);
// The player put at p with the camera on it at once: a menu or dialog that
// opens in the same frame pauses the world before the camera could follow.
void teleport(dev_shot& d, eng::Vec2 p);
// The menu closed, as a player closing it would leave it.
void close_menu(dev_shot& d);
// The bag set and shown.
void set_bag(const std::vector<std::string>& items);

// The first tree of the list that passes the test; null when none does.
TreeRecord* first_tree(Garden& g, const std::function<bool(const TreeRecord&)>& test);
// The index of the first (or last) bridge record of an isle; -1 when none.
int bridge_of(const Garden& g, const std::string& isle, bool last = false);
// The point 10 pixels from the bridge's gap end toward its plank end.
std::optional<eng::Vec2> gap_approach(const Garden& g, const std::string& isle);
// Where a region person stands; home when the person is not placed.
eng::Vec2 npc_point(const Garden& g, const std::string& id);

std::string num(double v, int decimals = 2);
std::string pt(eng::Vec2 p);
std::string pt(const std::optional<eng::Vec2>& p);
std::string whole(eng::Vec2 p);
std::string yes(bool b);
std::string list(const std::vector<std::string>& items);
std::string bag();
std::string setoran(const std::optional<SetoranState>& s);

}  // namespace progress
