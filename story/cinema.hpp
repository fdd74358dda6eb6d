#pragma once
// Game.cinema in its least form: the film queue with the seen flags, the
// pending list the save keeps, and films that, having no shots yet, end on
// the frame after they start. The full film player replaces this class
// behind the same calls.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/cinema_iface.hpp"
#include "engine/node/node.hpp"

class Cinema : public eng::Node, public CinemaIface {
public:
    // Play input waits this long after a film.
    static constexpr int INPUT_BLOCK_MS = 400;

    Cinema();

    // Every film id the player knows.
    static const std::set<std::string>& FILMS();
    static bool film_exists(const std::string& id) { return FILMS().count(id) > 0; }

    void queue(const std::string& id) override;
    void play_now(const std::string& id, std::function<void()> done, bool replay = false) override;
    bool active() const override { return _playing; }
    eng::Vec2 cam() const override { return _cam; }
    double zoom() const override { return 1.0; }
    std::vector<std::string> pending_films() const override;
    void restore_pending(const std::vector<std::string>& ids) override;
    double world_clock() const override;
    // Where the running film hands back to; the save writes these while it plays.
    std::string ret_scene() const override { return _playing ? _ret_scene : std::string(); }
    std::optional<eng::Vec2> ret_pos() const override { return _playing ? _ret_pos : std::nullopt; }
    std::string ret_weather() const override { return _playing ? _ret_weather : std::string(); }
    void complete_story_film(const std::string& id) override;
    void reopen_log() override;

    void _process(double delta) override;

    const std::vector<std::string>& queued() const { return _queue; }
    const std::string& playing_id() const { return _id; }
    // A queued film may start now.
    bool can_start() const;

private:
    void _start(const std::string& id, std::function<void()> done, bool replay);
    void _finish();

    std::vector<std::string> _queue;
    bool _playing = false;
    bool _replay = false;
    int _frames = 0;
    std::string _id;
    std::function<void()> _done;
    double _ret_clock = 8.0;
    std::string _ret_weather = "clear";
    std::string _ret_scene;
    std::optional<eng::Vec2> _ret_pos;
    eng::Vec2 _cam{320, 180};
};
