#pragma once
// The isles' map: the big map panel (menu state "map") and the round
// minimap of play. Both draw the world's map image through one map program
// that dries each isle's land by its health and moves the sea; pins, labels,
// the guide path, the quest, the player and the legend go on top.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "seams/world_scene.hpp"
#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "ui/hud_screen.hpp"

namespace eng { class ShaderProgram; }
class Hud;

class MapScreen : public HudScreen {
public:
    static constexpr eng::Vec2 _MINI_C{598, 60};
    static constexpr double _MINI_R = 32;
    static constexpr eng::Rect2 _MINIMAP{566, 28, 64, 64};
    static constexpr double PING_S = 2.2;
    static constexpr double BAR_GROW_S = 0.25;
    static constexpr double FLASH_S = 0.6;

    // One pixel of the minimap's rim and its colour.
    struct RimPx {
        int x = 0, y = 0;
        eng::Color c;
    };

    explicit MapScreen(Hud& hud);

    // --- the screen's turn ----------------------------------------------------
    void opened() override { _map_pick_default(); }
    void draw(eng::Canvas& c) override { _draw_map(c); }
    void input(eng::InputEvent& ev) override { _map_input(ev); }

    // --- every frame (the HUD's tick) ------------------------------------------
    void _update_map_layers(double delta);
    // The minimap and its land chip, drawn by the overlay in play.
    void _draw_minimap(eng::Canvas& c, double glow);

    // --- parts, open for tests ---------------------------------------------------
    std::optional<MapPoints> _map_info() const;
    void _map_pick_default();
    void _map_input(eng::InputEvent& ev);
    void _draw_map(eng::Canvas& c);
    void _draw_map_over(eng::Canvas& c, const MapPoints& mp);
    // Indices into mp.isles of the isles with a name, in list order.
    static std::vector<int> _map_isles(const MapPoints& mp);
    static std::array<float, 9> _isle_health_arr(const MapPoints& mp);
    eng::Rect2 _map_label_rect(const MapPoints& mp, int row) const;
    // The minimap window's source corner in map pixels.
    static eng::Vec2 _mini_src(const MapPoints& mp);
    // A world point on the minimap; at_edge when it was pulled in to the rim.
    static eng::Vec2 _mini_pos(const MapPoints& mp, eng::Vec2 p, bool* at_edge = nullptr);
    const std::vector<RimPx>& _ring_cache();
    void _draw_land_chip(eng::Canvas& c);

    // Where the quest star goes over the quest pin at q: above it, else the
    // first side that keeps it off the player's pin.
    static eng::Vec2 _star_spot(eng::Vec2 q, eng::Vec2 player, double w, double h);
    static void _map_pin(eng::Canvas& c, eng::Vec2 p, eng::Color col);
    static void _ring_px(eng::Canvas& c, eng::Vec2 centre, double radius, eng::Color col, double w = 1);
    static void _pips(eng::Canvas& c, eng::Vec2 p, int n, int total);
    // A key cap for an action token ("M" for the map...), or the token's own text.
    static void _key_box(eng::Canvas& c, eng::Vec2 p, const std::string& token);

    eng::Vec2 _map_o{60, 48};
    bool _map_show = false, _mini_show = false;
    double _ping = 0.0;
    int _map_sel = -1;
    double _map_sel_t = 0.0;
    int _land_prev = -1;
    double _land_flash = 0.0;
    // The map program's source, shared by the two images (each its own values).
    std::shared_ptr<eng::ShaderProgram> _map_prog, _map_big, _map_mini;

private:
    void _select(int k);
    void _draw_image(eng::Canvas& c, const MapPoints& mp, const std::shared_ptr<eng::ShaderProgram>& prog,
                     const eng::Rect2& dst, const eng::Rect2& region, bool round);
    eng::Vec2 _at(const MapPoints& mp, eng::Vec2 p) const;
    Hud& hud_;
    std::vector<RimPx> _rim;
    bool _rim_built = false;
};
