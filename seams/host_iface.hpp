#pragma once
// What the save, profile, crash-log and session-report code asks of the
// running program: the window, the current world scene and a few system
// facts. Start-up installs one as Game.host; without one (tests, tools) every
// answer is the plain default below, so each method has a body.
#include <optional>
#include <string>

#include "engine/core/math.hpp"

class HostIface {
public:
    virtual ~HostIface() = default;

    // ---- window
    virtual bool has_display() const { return false; }
    virtual bool is_mobile() const { return false; }
    virtual bool is_fullscreen() const { return false; }
    virtual void set_fullscreen(bool /*on*/) {}

    // ---- the current world scene
    // The player body's position, when the current scene has one and is not
    // being freed; nothing otherwise.
    virtual std::optional<eng::Vec2> player_position() const { return std::nullopt; }
    // Sent to the background: the HUD opens the pause menu when its menu is
    // closed (the caller has checked that the game is not busy).
    virtual void pause_from_background() {}

    // ---- system facts for the crash log and session reports
    virtual std::string os_version() const { return ""; }
    virtual std::string gpu_name() const { return ""; }
    // The platform account's display name ("" offline).
    virtual std::string platform_user_name() const { return ""; }
    // Graphics preset 0-3, 4 for custom.
    virtual int gfx_preset() const { return 0; }
    // Control scheme: "kb", "pad" or "touch".
    virtual std::string scheme() const { return "kb"; }
    // The engine's current frames per second.
    virtual double fps() const { return 0.0; }
};
