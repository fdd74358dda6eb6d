#pragma once
// The backpack: the HUD's view of the bag. A grid of tiles, one per kind
// carried (loose items and boxes of an item are separate kinds), a detail
// panel for the selected kind, and controls to drop a chosen number of it,
// which the world lays on the ground round the player (or, where it cannot,
// throws away). Two focuses: the grid and the amount and drop controls.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "ui/hud_screen.hpp"

class Hud;

class Backpack : public HudScreen {
public:
    // A kind carried: the id ("box_" + base id for a box) and how many.
    using Kind = std::pair<std::string, int>;

    static constexpr int _BAG_COLS = 6;
    static constexpr int PLACES = 18;   // empty places drawn at most, faintly
    static constexpr double TILE = 34, PITCH = 38;
    // Each item's description, by base id.
    static inline const std::map<std::string, std::string> _BAG_INFO = {
        {"ffb", "SELL YOUR HARVEST OR TURN %d BUNCHES INTO A SEEDLING AT THE MILL."},
        {"banana", "SELL AT THE KELABU DEPOT."},
        {"log", "USE FOR BRIDGES OR THE MILL, OR SELL IN KELABU."},
        {"hard", "VALUABLE WOOD FOR BUILDING OR SELLING."},
        {"pine", "USE FOR BRIDGES OR THE MILL, OR SELL IN KELABU."},
        {"stick", "SELL AT THE KELABU DEPOT."},
        {"seed", "PLANT ON A STUMP TO GROW A PALM."},
        {"fseed", "PLANT ON A STUMP TO RESTORE A FOREST TREE."},
        {"eseed", "A RARE SEED FROM THE ELDER TREE. IT BELONGS IN THE OLD STUMP. NEK IJAH KNOWS MORE."}};

    explicit Backpack(Hud& hud) : hud_(hud) {}

    // Places in the grid: one per kind, and a faint empty one for every slot
    // still free, up to PLACES, so a small basket does not look bigger than it
    // is.
    static int _bag_places(int kinds, int entries, int cap);

    // The kinds in the bag: the known items in their order, each loose then
    // boxed, then any other id in the order it first appears.
    static std::vector<Kind> _bag_kinds();
    // The kind at the cursor, limited to the list; nothing for an empty bag.
    std::optional<Kind> _bag_sel_kind() const;
    // Selects the first kind of that base id; unchanged when there is none.
    void _bag_pick(const std::string& base);
    void _bag_set_amt(int v);
    // The current world scene can lay items on the ground.
    bool _bag_can_drop() const;
    void _bag_drop();
    // The item's shown name, translated; a box is "BOX OF" and the name.
    static std::string _item_label(const std::string& id);
    // The description lines of an id (English, with its numbers).
    static std::vector<std::string> info(const std::string& id);
    void _bag_input(eng::InputEvent& ev);

    // Geometry, resting (the input's hit tests use these).
    static eng::Rect2 _bag_rect();
    static eng::Rect2 _bag_tile(int k);
    static eng::Rect2 _bag_dp();
    // 0 "-", 1 "+", 2 "ALL", 3 the drop button.
    static eng::Rect2 _bag_ctl(int k);
    // The carrier's icon the backpack shows: min(3, carrier div 2 + 1).
    static std::string carrier_icon();

    // HudScreen
    void opened() override;
    void update(double delta) override { _bag_amt_t += delta; }
    void draw(eng::Canvas& c) override { _draw_bag(c); }
    void input(eng::InputEvent& ev) override { _bag_input(ev); }
    void _draw_bag(eng::Canvas& c);

    int _bag_cur = 0;
    int _bag_focus = 0;
    int _bag_amt = 1;
    double _bag_amt_t = 99.0;
    int _bag_hover = -1;

private:
    void move_cursor(int to, int kinds);
    void draw_tiles(eng::Canvas& c, double dy, const std::vector<Kind>& kinds);
    void draw_detail(eng::Canvas& c, double dy, const Kind& k);
    void draw_controls(eng::Canvas& c, double dy, const Kind& k);

    Hud& hud_;
};
