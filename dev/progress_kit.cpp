// The progress plans' shared lookups and value texts.
#include "dev/progress_kit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "dev/dev_shot.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "scenes/port_scene.hpp"
#include "world/player.hpp"

namespace progress {

namespace {
// Null when there is no tree yet. The casts below pass that null on, so one null test covers both
// no scene and a scene of another type.
eng::Node* current(dev_shot& d) {
    eng::SceneTree* t = d.tree();
    return t ? t->current_scene() : nullptr;
}
}  // namespace

Garden* isles(dev_shot& d) { return dynamic_cast<Garden*>(current(d)); }
PortScene* city(dev_shot& d) { return dynamic_cast<PortScene*>(current(d)); }

Hud* hud(dev_shot& d) {
    auto* wb = dynamic_cast<world_base*>(current(d));
    return wb ? wb->hud : nullptr;
}

// Moves the player first and the camera after. When the scene is not a world_base or the placing
// is refused, the camera stays where it was.
void teleport(dev_shot& d, eng::Vec2 p) {
    auto* wb = dynamic_cast<world_base*>(current(d));
    if (!wb || !wb->place_player(p)) return;
    // Reads the position back from the player, so the view follows where they really stand.
    const eng::Vec2 at = wb->player->position + eng::Vec2{0, -6};
    const double hw = GameCore::VW / 2.0, hh = GameCore::VH / 2.0;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. With a view 400 wide and a world 300 wide both limits are 200.
    wb->cam.set_position({std::clamp(at.x, hw, std::max(hw, wb->WW - hw)), std::clamp(at.y, hh, std::max(hh, wb->WH - hh))});
}

void close_menu(dev_shot& d) {
    if (Hud* h = hud(d)) h->_set_menu("");
}

void set_bag(const std::vector<std::string>& items) {
    // The basket is filled before the signal, so listeners read the new items.
    Game.basket = items;
    Game.basket_changed.emit();
}

// The pointer leads into g.trees itself: changes through it reach the garden, and it must not be
// kept once that container may move its elements.
TreeRecord* first_tree(Garden& g, const std::function<bool(const TreeRecord&)>& test) {
    for (TreeRecord& t : g.trees)
        if (test(t)) return &t;
    return nullptr;
}

// Gives an index into _bridges, the first match or, with `last`, the final one; -1 when the isle
// has none.
int bridge_of(const Garden& g, const std::string& isle, bool last) {
    int found = -1;
    for (int i = 0; i < int(g._bridges.size()); ++i) {
        if (g._bridges[size_t(i)].isle != isle) continue;
        found = i;
        if (!last) break;
    }
    return found;
}

std::optional<eng::Vec2> gap_approach(const Garden& g, const std::string& isle) {
    const int b = bridge_of(g, isle);
    if (b < 0) return std::nullopt;
    const BridgeRecord& r = g._bridges[size_t(b)];
    // Ten pixels from ga towards a: ga (100, 50) and a (60, 50) give (90, 50).
    return r.ga + (r.a - r.ga).normalized() * 10.0;
}

eng::Vec2 npc_point(const Garden& g, const std::string& id) {
    for (const RegionSpot& s : g._rnpc)
        if (s.id == id) return s.pt;
    // An unknown id falls back to the home point without any sign to the caller.
    return g.home_pt;
}

// Zeros are trimmed only after a decimal point, so 100 with no decimals stays "100".
std::string num(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // 7.30 reads 7.3 and 12.00 reads 12, as the values were written.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.001 at two decimals prints "-0.00" and is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string pt(eng::Vec2 p) { return "(" + num(p.x) + ", " + num(p.y) + ")"; }
std::string pt(const std::optional<eng::Vec2>& p) { return p ? pt(*p) : std::string("none"); }
// Rounding first sends halves away from zero, so 2.5 reads 3; printf alone would usually give 2.
std::string whole(eng::Vec2 p) { return "(" + num(std::round(p.x), 0) + ", " + num(std::round(p.y), 0) + ")"; }
std::string yes(bool b) { return b ? "true" : "false"; }

std::string list(const std::vector<std::string>& items) {
    std::string s = "[";
    // Items go in unquoted, so one holding a comma reads like two.
    for (size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i];
    return s + "]";
}

std::string bag() { return list(Game.basket); }

std::string setoran(const std::optional<SetoranState>& s) {
    if (!s) return "none";
    return "{due=" + std::to_string(s->due) + " need=" + std::to_string(s->need) + " base=" +
           std::to_string(s->base) + " n=" + std::to_string(s->n) + "}";
}

}  // namespace progress
