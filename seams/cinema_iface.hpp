#pragma once
// What the game core and the world use of the film player. The film player
// derives from this (and from eng::Node); Game.cinema may be null, so every
// caller tests it first.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

class CinemaIface {
public:
    virtual ~CinemaIface() = default;
    // Appends a film to the queue unless it is unknown, seen or queued already.
    virtual void queue(const std::string& id) = 0;
    // Starts a film at once; `done` runs on the frame after it ends.
    virtual void play_now(const std::string& id, std::function<void()> done, bool replay = false) = 0;
    virtual bool active() const = 0;
    // Camera of the running film: the world point it centres on and its zoom.
    virtual eng::Vec2 cam() const = 0;
    virtual double zoom() const = 0;
    // The queue as the save keeps it (the film playing first) and its restore on load.
    virtual std::vector<std::string> pending_films() const = 0;
    virtual void restore_pending(const std::vector<std::string>& ids) = 0;
    // The world clock from before the running film, else Game.clock_h.
    virtual double world_clock() const = 0;
    // Where the running film returns to, and the weather from before it; the
    // save writes these while a film plays. "" / nothing when unknown.
    virtual std::string ret_scene() const { return ""; }
    virtual std::optional<eng::Vec2> ret_pos() const { return std::nullopt; }
    virtual std::string ret_weather() const { return ""; }
    // What a story film leads to when it ends: an ending film opens the final
    // report, the epilogue its closing dialog. Nothing without a world scene.
    virtual void complete_story_film(const std::string& /*id*/) {}
    // Back to the story journal after a replay started from it.
    virtual void reopen_log() {}
};
