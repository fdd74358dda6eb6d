#pragma once
// The running program as the game sees it, with a window that can be told to
// be there or not, a player position, a platform user name, and a count of
// the pauses asked for from the background.
#include <optional>
#include <string>

#include "seams/host_iface.hpp"

struct FakeHost : HostIface {
    std::optional<eng::Vec2> pos;
    bool fullscreen = false;
    bool display = true;
    std::string user_name;
    int pauses = 0;
    bool has_display() const override { return display; }
    bool is_fullscreen() const override { return fullscreen; }
    void set_fullscreen(bool on) override { fullscreen = on; }
    std::optional<eng::Vec2> player_position() const override { return pos; }
    void pause_from_background() override { ++pauses; }
    std::string platform_user_name() const override { return user_name; }
};
