#pragma once
// The film player, Game.cinema: keeps the films still owed, starts the head
// of the queue when play is idle, glides the world camera from shot to shot
// across both world scenes (under a snapshot of the last picture), sets the
// film's hour, takes skip and advance, and at the end puts the player back
// in the scene, at the spot, hour and weather where the film began.
//
// Layers it owns for the whole run: 97 the post-processing rectangle, 98 the
// snapshot, 99 the overlay (story/film_overlay.*). All let the mouse through.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "seams/cinema_iface.hpp"
#include "engine/core/math.hpp"
#include "engine/node/node.hpp"
#include "story/film_table.hpp"

namespace eng { class ShaderProgram; class Texture; class SceneTree; }
class WorldScene;
class FilmOverlay;

class Cinema : public eng::Node, public CinemaIface, public FilmTable {
public:
    static constexpr int INPUT_BLOCK_MS = 400;
    static constexpr int LAYER_POST = 97, LAYER_SNAP = 98, LAYER_OVERLAY = 99;
    static constexpr double BAR = 50.0;
    static constexpr double TYPE_CPS = 38.0;
    static constexpr double FADE_S = 0.35;
    static constexpr double GOAL_CARD_S = 9.0;
    // The top-right corner where the skip hint stands; a click there skips.
    static constexpr eng::Rect2 SKIP_RECT{510, 0, 130, 32};

    Cinema();

    static bool film_exists(const std::string& id) { return has_film(id); }
    // The film of an ending kind, "" for anything that is not one of the four
    // endings (a damaged save's text never names a film).
    static std::string ending_film(const std::string& kind);

    // --- what the game, the scenes, the HUD and the journal call ---------------
    void queue(const std::string& id) override;
    void play_now(const std::string& id, std::function<void()> done, bool replay = false) override;
    bool active() const override { return _on; }
    eng::Vec2 cam() const override { return _cam; }
    double zoom() const override { return _zoom; }
    double world_clock() const override { return _on ? _ret_clock : game_clock(); }
    std::vector<std::string> pending_films() const override;
    void restore_pending(const std::vector<std::string>& ids) override;
    std::string ret_scene() const override { return _on ? _ret_scene : std::string(); }
    std::optional<eng::Vec2> ret_pos() const override { return _on ? _ret_pos : std::nullopt; }
    std::string ret_weather() const override { return _on ? _ret_weather : std::string(); }
    void complete_story_film(const std::string& id) override;
    void reopen_log() override;

    void _ready() override;
    void _process(double delta) override;

    // --- the steps (the developer tools call them too) ---------------------------
    void _start(const std::string& id);
    void _next_shot();
    void _advance();
    void _finish();
    // A queued film may start now.
    bool can_start() const;
    // Length of the current shot's text reveal, and whether the text shows whole.
    double reveal_time() const;
    bool text_whole() const { return _full || _t >= reveal_time(); }
    // The current shot, or null before the first and past the last.
    const ShotRow* shot() const;
    // The number of characters of the shot's translated text.
    static int text_len(const ShotRow& row);
    // Shot length and style (pure, so tests can read them).
    static double shot_length(const ShotRow& row, int text_n);
    static double reveal_of(const ShotRow& row, int text_n);
    struct ShotStyle {
        eng::Vec2 z, tl, yw;   // start, end
    };
    static ShotStyle style_of(const ShotRow& row, int index);
    // The scene key of a scene name: "port" when it names the harbour city.
    static std::string scene_key(const std::string& scene_name);
    const std::vector<std::string>& queued() const { return _queue; }
    const std::string& playing_id() const { return _id; }

    // --- state (fields named as the overlay, post pass and tools read them) ----
    std::vector<std::string> _queue;
    Film _film;
    std::string _id;
    int _i = -1;
    double _t = 0.0;
    eng::Vec2 _a, _b;
    eng::Vec2 _cam{320, 180};
    double _bars = 0.0;
    bool _switching = false;
    std::string _ret_scene;
    std::optional<eng::Vec2> _ret_pos;
    double _ret_clock = 10.0;
    std::string _ret_weather = "clear";
    bool _ending = false;
    FilmOverlay* _ctl = nullptr;
    bool _on = false;
    std::function<void()> _done_cb;
    double _dur = 5.0;
    bool _full = false;
    bool _goal = false;
    bool _mouse_prev = false;
    double _zoom = 1.0;
    eng::Vec2 _z{1, 1}, _tl{0.12, 0.12}, _yw{0, 0};
    double _bok = 0.0;
    eng::Node* _post_layer = nullptr;
    std::shared_ptr<eng::ShaderProgram> _post_mat;
    eng::Node* _snap_node = nullptr;
    std::shared_ptr<eng::Texture> _snap;
    double _snap_a = 0.0;
    double _info_t = 99.0;
    std::string _info_isle;
    bool _replay = false;
    bool clean = false;
    double _tt = 0.0;
    // Shots placed since the film began (the first one enters without a snapshot).
    int _placed = 0;
    // Scenes the tree cannot load, found during this film (their shots are skipped).
    std::vector<std::string> _missing_scenes;

private:
    WorldScene* _world() const;
    static double game_clock();
    void _enter_scene();
    void _place_shot();
    void _take_snapshot();
    void _finish_rest();
    void _update_post(double delta);
    bool _snapshot_possible() const;
    uint64_t _serial = 0;
    uint64_t _ended_frame = UINT64_MAX;   // the tree's frame in which the last film ended   // bumped by each start, so a late wait of an old film does nothing
};
