#pragma once
// A front screen whose own rows are still to be written (controls, graphics,
// the welcome flow and how-to): a panel with its ribbon and a hint, and the
// ways out its screen will have. The controls, graphics and how-to screens
// go back to the settings panel; the welcome flow ends on the title, as a
// finished welcome does, and remembers that it was seen.
#include <optional>
#include <string>

#include "menus/menu_screen.hpp"

class StandInMenuScreen : public MenuScreen {
public:
    enum class Kind { Controls, Graphics, Welcome };
    static constexpr eng::Rect2 PANEL{170, 90, 300, 150};

    StandInMenuScreen(Hud& h, Kind kind) : MenuScreen(h), kind_(kind) {}
    void open(bool how_only = false) override;
    void update(double delta) override { t += delta; }
    int count() const override { return 1; }
    void draw(eng::Canvas& c) override;
    void input(eng::InputEvent& ev) override;
    void escape() override;
    std::optional<eng::Rect2> panel() const override;

    // The welcome screen was opened for the how-to part alone.
    bool how_only = false;
    Kind kind() const { return kind_; }

private:
    std::string title() const;
    Kind kind_;
};
