#pragma once
// A screen whose own drawing and input are still to be written: its frame,
// title and footer, and the keys that close it. Each HUD state without its
// real screen yet shows one, so every state can be opened and left.
#include <string>
#include <vector>

#include "ui/hud_screen.hpp"

class Hud;

class StandInScreen : public HudScreen {
public:
    // The big panel of the journal and its neighbours, a small dialog (the
    // backpack, list menus, ending, report) or the whole canvas (story log).
    enum class Look { Panel, Dialog, Full };

    StandInScreen(Hud& hud, Look look, std::string title, std::string foot, std::vector<std::string> closers,
                  bool click_closes = false);
    void draw(eng::Canvas& c) override;
    void input(eng::InputEvent& ev) override;
    eng::Rect2 list_rect() const override;

private:
    eng::Rect2 rect() const;
    Hud& hud_;
    Look look_;
    std::string title_, foot_;
    std::vector<std::string> closers_;
    bool click_closes_;
};
