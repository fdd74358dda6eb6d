#pragma once
// The front menu until its screens are written: the title and welcome show
// a key hint over the running world and go to play; the pause screen and
// the screens opened from it show a small frame and go back to play. The
// quit question answers itself: save and quit.
#include <string>

#include "core/front_menu_iface.hpp"

class Hud;

class StandInFront : public FrontMenuIface {
public:
    explicit StandInFront(Hud& hud) : hud_(hud) {}
    void open(const std::string& m) override;
    void close() override;
    bool covers_hud() const override;
    void update(double) override {}
    void draw(eng::Canvas& c) override;
    void input(eng::InputEvent& ev) override;
    bool naming() const override { return false; }
    void ask_quit() override;
    bool asking() const override { return false; }

    std::string mode;

private:
    bool title_mode() const { return mode == "title" || mode == "profiles" || mode == "welcome"; }
    Hud& hud_;
    // The settings screens were opened from the title: they cover the HUD too.
    bool from_title_ = false;
};
