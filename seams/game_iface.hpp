#pragma once
// What the services (input, sound, graphics settings, touch controls, crash
// log, session reports) read of the game object and ask of it. The game
// answers through this face, so the services include no header of the game
// object while the game object's own headers include the services'.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "seams/scene_keys.hpp"
#include "engine/core/math.hpp"

#ifndef ISLES_VERSION
#define ISLES_VERSION "0.9.1"
#endif

namespace eng {
class Canvas;
class SceneTree;
class Texture;
}  // namespace eng
class CrashLog;
class HostIface;
class HudIface;
class InputManager;
class WorldScene;

class GameIface {
public:
    // The canvas, in pixels.
    static constexpr int VW = 640;
    static constexpr int VH = 360;
    // The version the build was made with; test builds begin with "0.".
    static inline const std::string VERSION = ISLES_VERSION;
    // Scene keys of the two world scenes.
    static inline const std::string& SCENE_GARDEN = SceneKeys::GARDEN;
    static inline const std::string& SCENE_PORT = SceneKeys::PORT;

    virtual ~GameIface() = default;

    // ---- the run
    virtual int goal() const = 0;
    // Chapter 0-9 of the current goal.
    virtual int chapter() const = 0;
    // The current goal's text as written (English), "" outside the chain.
    virtual std::string goal_source_text() const = 0;
    virtual int day() const = 0;
    virtual double play_s() const = 0;
    // The player slot in use, -1 for none.
    virtual int profile() const = 0;
    virtual bool has_talent(const std::string& id) const = 0;
    // The icon of the blade in hand.
    virtual std::string tool_icon() const = 0;

    // ---- what runs now
    virtual bool attract() const = 0;
    virtual bool paused() const = 0;
    virtual bool busy() const = 0;
    virtual bool night() const = 0;
    // Rain strength 0-1 as the sky eases it.
    virtual double rain() const = 0;
    // Monotonic milliseconds of the game's clock.
    virtual int64_t tick_ms() const = 0;
    virtual eng::SceneTree* scene_tree() const = 0;
    // The current world scene and its HUD; null when there is none.
    virtual WorldScene* world() const = 0;
    virtual HudIface* hud() const = 0;

    // ---- settings
    virtual const std::string& lang() const = 0;
    virtual bool music_on() const = 0;
    virtual bool sound_on() const = 0;

    // ---- the other services and the running program; each may be null
    virtual HostIface* host() const = 0;
    virtual CrashLog* crashlog() const = 0;
    virtual InputManager* input() const = 0;

    // ---- asks
    // Injects a pressed event of the action now and its release at the end of the frame.
    virtual void press_action(const std::string& action) = 0;
    // One breadcrumb line for the crash log.
    virtual void crumb(const std::string& text) = 0;
    // The text in the current language.
    virtual std::string t(const std::string& text) = 0;
    virtual std::shared_ptr<eng::Texture> tex(const std::string& name) = 0;
    virtual void draw_text_centered(eng::Canvas& ci, double cx, double y, const std::string& text, eng::Color col,
                                    std::optional<eng::Color> outline) = 0;
    // The frame-rate line of the graphics settings, bottom centre.
    virtual void draw_fps_label(eng::Canvas& ci, const std::string& text) = 0;
};

// The game object as the services see it.
GameIface& game();
