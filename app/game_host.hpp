#pragma once
// The running program as the save, crash-log and session-report code sees
// it: the engine's window, the current world scene and a few system facts.
// Start-up installs one as Game.host.
#include "seams/host_iface.hpp"

class GameHost : public HostIface {
public:
    bool has_display() const override;
    bool is_mobile() const override;
    bool is_fullscreen() const override;
    void set_fullscreen(bool on) override;
    std::optional<eng::Vec2> player_position() const override;
    void pause_from_background() override;
    std::string os_version() const override;
    std::string gpu_name() const override;
    std::string platform_user_name() const override;
    int gfx_preset() const override;
    std::string scheme() const override;
    double fps() const override;
};
