#pragma once
// What the menu and profile checks share: the current scene's HUD and front
// menu (looked up again at every use, since deleting or switching a player
// loads the isles afresh with a new HUD), mode changes through the HUD, the
// film skip, and the texts of the printed lines.
#include <optional>
#include <string>

#include "core/profiles.hpp"
#include "engine/core/math.hpp"

#include "dev/dev_routine.hpp"

class Hud;
class FrontMenu;
class dev_shot;

namespace menu_kit {

Hud* hud_now();
FrontMenu* front_menu();
// The HUD's menu state through its one switch; nothing without a HUD.
void go(const std::string& m);
std::string menu_now();
// The index of the title entry with that id, or -1.
int item_index(const std::string& id);
// "Garden", "Port", or "-" without a scene.
std::string scene_name();
bool film_on();
// Up to 30 times, 0.2 s apart: a playing film is finished at once; it stops
// as soon as no film plays and nothing is busy.
DevRoutine skip_film(dev_shot& d);
// A left click at a canvas point, as a player's: pressed, 0.08 s, released,
// 0.08 s and 0.35 s more; through the engine's input queue.
DevRoutine click(dev_shot& d, eng::Vec2 canvas);
// The canvas point in window pixels, by the window's scaling now.
eng::Vec2 to_window(eng::Vec2 canvas);

const char* yes(bool b);
std::string card_text(const std::optional<ProfileCard>& c);
// Whether slots 0, 1 and 2 hold a player, as a list.
std::string exists_text();

}  // namespace menu_kit
