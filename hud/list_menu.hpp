#pragma once
// The four list menus the world opens: the tool shop in the harbour city,
// PAK DARMA's menu, the old mill and the packing bench. Each is a dialog
// frame with a header line and a column of rows rebuilt from Game every
// time they are drawn or used, so a purchase changes them at once. A row
// drawn disabled still answers when activated, with the reason it cannot.
// The shell's router focuses, moves and activates the rows; the focused row
// is the shell's _sel.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "ui/hud_screen.hpp"

class Hud;

// One row: label, value at its right ("" for none), enabled, and for most an
// icon (an image name) and a second line under the label.
struct ListRow {
    std::string label;
    std::string value;
    bool enabled = true;
    std::string icon;
    std::string line;
    bool operator==(const ListRow&) const = default;
};

class ListMenu : public HudScreen {
public:
    // The menu states of the four lists.
    static constexpr const char* SHOP = "shop";
    static constexpr const char* DARMA = "darma";
    static constexpr const char* MILL = "mill";
    static constexpr const char* PACK = "pack";
    static constexpr double FLASH_S = 0.25;
    // How far the focus bar glides each frame, and where it snaps.
    static constexpr double BAR_GLIDE = 0.38;
    static constexpr double BAR_SNAP = 0.6;
    // Workers the mill takes at most.
    static constexpr int WORKERS_MAX = 5;
    static constexpr int GOAL_SEEDS = 14;   // the shop sells seedlings from this goal on

    ListMenu(Hud& hud, std::string kind);

    // The rows of this menu as Game stands now.
    std::vector<ListRow> _rows() const;
    static std::vector<ListRow> shop_rows();
    static std::vector<ListRow> darma_rows();
    static std::vector<ListRow> mill_rows();
    static std::vector<ListRow> pack_rows();
    // Width and rectangle of the list, sized to its widest row.
    double _list_w() const;
    eng::Rect2 _list_rect() const;
    // Activates row i (nothing for a row that is not there).
    void _activate(int i);
    // The hire row's line: workers hired, the most, and what they do now.
    static std::string _worker_line(int wn, int wmax);
    // PAK DARMA's advice for where the player stands: a dialog.
    static void _darma_advice(Hud& hud);
    // The frame's title.
    std::string title() const;
    const std::string& kind() const { return kind_; }

    // Boxes "PACK EVERYTHING" would make, and the slots short to open one box.
    static int boxes_to_make();
    static int unpack_short();
    // A whole number: a price or a cost, drawn with the coin.
    static bool is_number(const std::string& v);

    // HudScreen
    void opened() override;
    void update(double delta) override;
    void draw(eng::Canvas& c) override;
    int rows() const override { return int(_rows().size()); }
    eng::Rect2 list_rect() const override { return _list_rect(); }
    double row_pitch() const override;
    void activate(int row) override;
    // A held Enter repeats a row only while it offers what it did at the
    // press (the same seedling at the same price), never the next blade,
    // carrier or worker that the first purchase brought up.
    void activate_repeat(int row) override;

    // The focus bar's top, gliding to the focused row (-1 before it has one).
    double _bar_y = -1;

private:
    void shop_activate(int i, const ListRow& row);
    void darma_activate(const ListRow& row);
    void mill_activate(const ListRow& row);
    void pack_activate(const ListRow& row);
    void close();
    void draw_row(eng::Canvas& c, const eng::Rect2& r, const ListRow& row, int i, bool focused);
    void draw_value(eng::Canvas& c, double right, double y, const ListRow& row);

    Hud& hud_;
    std::string kind_;
    // The row as it stood at the last fresh press: label and value.
    std::pair<std::string, std::string> held_;
};
