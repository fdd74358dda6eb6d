#pragma once
// The developer run driver. Game makes one for --shot=DIR and goes into
// developer mode; the driver makes the output folder, reads the developer
// switches once and sets up exactly one run, then steps it frame by frame:
// the camera log when asked, and the rows of the frame plan (input, aim,
// player placement, clock, set-up calls, pictures and the final quit).
//
// Runs are unattended: pictures go to the output folder, result lines to the
// standard output, the verdict to the exit code (0 after a "quit" row, 1 when
// the folder cannot be made or a run cannot go on).
//
// The frame step runs at the very start of every tree step (before input
// and the scenes' frames), so a tap or a press made by a row is "just"
// pressed for every poller of that frame, and a placement or clock change is
// in force when the scene draws it; the camera log and the pictures are
// taken once the frame is drawn. It runs in every pause state.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "dev/dev_routine.hpp"
#include "seams/world_scene.hpp"
#include "engine/core/math.hpp"
#include "engine/image/image.hpp"
#include "engine/node/node.hpp"

namespace eng { class Input; }

// The argument of a plan row, by kind: a name ("shot", "press", "release",
// "tap"), an angle or none ("aim"), a point ("place"), an hour ("clock"), a
// function ("call"); "quit" reads none.
using PlanArg = std::variant<std::monostate, std::string, double, eng::Vec2, std::function<void()>>;

struct PlanRow {
    int frame = 0;
    std::string kind;
    PlanArg arg;
};

// What the runs read and move of the current scene. The live one wraps the
// world scene; tests give their own.
class DevScene {
public:
    virtual ~DevScene() = default;
    // "Garden" (the isles), "Port" (the harbour city).
    virtual std::string name() const = 0;
    // The player's place(p): exact position p, drawn at p rounded. False without a player.
    virtual bool place(eng::Vec2 p) = 0;
    // The centre of the camera's visible screen, and the player's drawn position.
    virtual std::optional<eng::Vec2> cam_centre() const = 0;
    virtual std::optional<eng::Vec2> player_drawn() const = 0;
    virtual bool can_stand(eng::Vec2 p) = 0;
    // The player's exact and drawn positions both p, unrounded. False without a player.
    virtual bool set_player_exact(eng::Vec2 p) = 0;
    // The walkability overlay round the player.
    virtual void set_debug_solid(bool on) = 0;
    virtual std::optional<eng::Vec2> point(const std::string& key) const = 0;
    virtual std::optional<eng::Vec2> tile(double ti, double tj) const = 0;
    virtual std::vector<TreeView> trees() const = 0;
};

// One switch of the dispatch: a run, or a modifier that acts where it stands.
struct DevSwitch {
    const char* arg;
    bool modifier = false;
    bool prefix = false;   // matches the first argument that begins with it
    const char* run = "";  // what it sets up, in words for the "not in this build" line
};

// What the dispatch chose: the run's switch (or "camlog", "port", "isles"
// for the three plans without a switch), the rest of a prefix switch, and
// the modifiers that took effect.
struct DevChoice {
    std::string run;
    std::string value;
    bool nomusic = false;
    bool ultra = false;
    bool operator==(const DevChoice&) const = default;
};

class dev_shot : public eng::Node {
public:
    static constexpr int FPS = 60;
    static constexpr int CAMLOG_FIRST = 31, CAMLOG_LAST = 229;
    static constexpr double TAP_S = 0.05;
    // Said by every run that this build cannot do, so no run passes by doing nothing.
    static inline const std::string NOT_BUILT = "is not in this build";

    // The switches in dispatch order; the three plans without a switch follow them.
    static const std::vector<DevSwitch>& switches();
    // The first matching switch wins; a modifier counts only when no switch
    // before it matched. With none: the camera-log plan when the log is
    // wanted, else the harbour city plan in "Port" and the isles plan elsewhere.
    static DevChoice choose(const std::vector<std::string>& args, bool log_on, const std::string& scene);

    // Staged story states: each replaces every marker there was.
    static std::set<std::string> first_steps_flags();
    static std::set<std::string> met_flags();
    static std::set<std::string> contract_flags();
    static std::set<std::string> mill_flags();
    static void stage_flags(std::set<std::string> set, const std::string& extra = "");
    // The isometric aim at a target dx, dy world pixels away.
    static double aim_at(double dx, double dy);
    // One camera-log line.
    static std::string camlog_line(int frame, eng::Vec2 cam, eng::Vec2 player);

    dev_shot(std::string dir, bool log_on);
    ~dev_shot() override;

    // --- fields -------------------------------------------------------------------
    std::string dir;                 // output folder, absolute after start-up
    int _f = 0;                      // frame counter; the first frame step is 1
    std::vector<PlanRow> _plan;
    bool log_on = false;
    std::vector<std::string> _log;
    int _fps = FPS;
    // The run set up at start-up; "" before it, or when start-up failed.
    std::string run;
    // Pictures written so far, and result lines printed (tests read them).
    int shots_written = 0;
    std::vector<std::string> said;
    // Where result lines go besides `said`: the standard output.
    bool echo = true;

    // --- plans ----------------------------------------------------------------------
    // Appends a row; a row of frame 0 or less, of a frame already under way
    // or past, or a second "shot" in one frame is dropped (the last two with
    // a log line, as a plan fault).
    void row(int frame, const std::string& kind, PlanArg arg = std::monostate{});
    // Plans built in steps: each adds `step` to a running frame that starts at 10.
    struct Steps {
        dev_shot& d;
        int at = 10;
        void add(int step, const std::string& kind, PlanArg arg = std::monostate{}) {
            at += step;
            d.row(at, kind, std::move(arg));
        }
    };
    Steps steps() { return Steps{*this}; }
    // A wait of s seconds in frames of this run.
    int frames(double s) const { return int(std::lround(s * _fps)); }
    // A result line on the standard output.
    void say(const std::string& line);
    // A run that cannot go on: the English error through the engine's error
    // report, and exit code 1.
    void fail(const std::string& message);

    // --- the frame ------------------------------------------------------------------
    void _ready() override;
    void _enter_tree() override;
    // Start-up: the folder, the scene, the dispatch. `_ready` calls it.
    void _start();
    // One frame step: count, then the rows of this frame.
    void _step();
    // The frame has been drawn: a waiting "shot" takes its picture, the rest
    // of that frame's rows run.
    void _frame_drawn();
    bool waiting_for_draw() const { return _wait_from >= 0; }
    // For checks that run over frames: the picture of the frame now under
    // way, taken once it is drawn (as a "shot" row takes it), then `then`.
    void take_picture(const std::string& name, std::function<void()> then = {});
    // The picture of the frame as drawn (inside a `take_picture` callback:
    // the frame just drawn). A picture named "" is not written, only waited for.
    eng::Image capture() { return _capture(); }

    // --- checks written as routines (dev_routine.hpp) -------------------------------
    // Starts a routine: it runs now up to its first wait, and the frame step
    // resumes it after each. A routine that throws ends the run through `fail`.
    void start(DevRoutine r);
    bool routines_running() const { return !_routines.empty(); }
    // co_await d._wait(s): s seconds in frames of this run (none for 0).
    struct FrameWait {
        dev_shot& d;
        int n;
        bool await_ready() const noexcept { return n <= 0; }
        void await_suspend(std::coroutine_handle<> h) { d._wakes.push_back(Wake{d._f + n, h}); }
        void await_resume() const noexcept {}
    };
    FrameWait _wait(double s) { return FrameWait{*this, frames(s)}; }
    FrameWait _wait_frames(int n) { return FrameWait{*this, n}; }
    // co_await d._att_shot(nm): the picture of the frame now under way, once
    // it is drawn, as nm + ".png" in the output folder; the routine goes on
    // after it is written.
    struct PictureWait {
        dev_shot& d;
        std::string nm;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            d.take_picture(nm, [&dd = d, h] {
                h.resume();
                dd._reap();
            });
        }
        void await_resume() const noexcept {}
    };
    PictureWait _att_shot(std::string nm) { return PictureWait{*this, std::move(nm)}; }

    // --- what the plans reach through the driver ------------------------------------
    DevScene* scene() { return _scene(); }
    eng::Input* input() { return _input(); }
    std::vector<std::string> args() const { return _args(); }
    // Ends the run now with this exit code.
    void end(int code) { _end(code); }
    // A tap of an action: pressed now, released a moment later in real time.
    void tap(const std::string& action) { _tap(action); }
    // The run this build cannot do: its line through `fail`, and false.
    bool not_built(const DevChoice& c);

protected:
    // What the driver touches outside itself; tests put their own in.
    virtual DevScene* _scene();
    virtual eng::Input* _input();
    virtual eng::Image _capture();
    virtual void _end(int code);
    virtual std::vector<std::string> _args() const;
    // The folder a relative output folder goes under: the one the assets are read from.
    virtual std::string _project_dir() const;
    // The scene the engine was asked to start (--scene=), and the one that runs.
    virtual std::string _asked_scene() const;
    virtual std::string _running_scene() const;
    // The window's size in pixels (the canvas's when there is no window).
    virtual eng::Vec2 _window_size() const;
    // The window goes to full screen.
    virtual void _full_screen();

private:
    void _queue_step();
    void _run_rows(size_t from);
    void _exec(const PlanRow& r);
    void _tap(const std::string& action);
    void _write_camlog();
    // The camera-log line of frame _f, at its end (a frame not drawn gets
    // it at the start of the next step).
    void _log_frame();
    bool _make_dir();
    void _set_up();
    void _plan_camlog();
    // The two default plans; false (with the failure said) when the scene
    // lacks what they pick.
    bool _plan_port(DevScene& sc);
    bool _plan_isles(DevScene& sc);
    // Plans that need nothing of the scene.
    void _plan_res();
    void _plan_dirs();
    void _plan_fs();
    // "win WxH", the window in pixels, for the window plans' lines.
    std::string _win_text() const;
    bool _plan_solid(DevScene& sc);

    // Index of the row after a "shot" that waits for its frame's picture; -1 when none waits.
    long _wait_from = -1;
    std::string _wait_shot;
    struct PendingPicture {
        std::string name;
        std::function<void()> then;
        int frame = 0;   // the frame whose drawing it shows
    };
    // The last frame drawn: a picture asked for after it is of the next frame.
    int _drawn_f = 0;
    void _take_pictures(int up_to);
    std::vector<PendingPicture> _pictures;
    // Writes one picture of the frame just drawn; false when it was not written.
    bool _write_picture(const std::string& name);
    bool _failed = false;
    // Routines running, and when each waiting one wakes.
    std::vector<DevRoutine> _routines;
    struct Wake {
        int frame;
        std::coroutine_handle<> h;
    };
    std::vector<Wake> _wakes;
    void _wake_routines();
    // Routines that ended leave; one that threw fails the run.
    void _reap();
    int _logged_f = 0;
    std::unique_ptr<DevScene> _live;
};
