#pragma once
// The stress tester: a child of the developer run driver (--stress) that
// drives the whole game for a few minutes through replays of the chapter
// films, scene changes in the middle of falling trees, dialogs and a report
// waiting for its frame, rapid creation and deletion of players, and random
// input, and prints memory and object counts as it goes. It passes when it
// reaches its last line without a crash or a hang.
//
// Its players live in a folder of this process's own under the user data
// folder, removed at the end; the player's own profiles, settings and saves
// are never touched.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dev/dev_routine.hpp"
#include "engine/core/math.hpp"
#include "engine/node/node.hpp"
#include "engine/os/rng.hpp"

class dev_shot;
class Hud;
class Cinema;

class dev_stress : public eng::Node {
public:
    static inline const std::string LAST_LINE = "STRESS SELESAI tanpa crash";
    static constexpr double DEFAULT_SECS = 120.0;
    static constexpr double KEY_S = 0.05;
    static constexpr int SETTLE_TRIES = 60;
    // What the random input presses: "interact" has three chances, "pause" two.
    static constexpr std::array<const char*, 17> ACTS = {
        "move_left", "move_right", "move_up", "move_down", "swing", "interact", "interact", "interact",
        "dash", "bag", "quests", "map", "talents", "profile", "story_log", "pause", "pause"};
    // Points the random input may put the player on, where the scene has them.
    static constexpr std::array<const char*, 8> POINTS = {"home_pt", "dock", "giant", "sell_pt",
                                                          "shop_pt", "darma_pt", "mill_pt", "spawn_pt"};
    static const std::array<int32_t, 6>& raw_keys();

    struct Options {
        uint64_t seed = 0;
        bool seeded = false;
        double secs = DEFAULT_SECS;
        // Empty: every phase; else only the phase of that name (another name runs none).
        std::optional<std::string> only;
        // Values that could not be read, for the log.
        std::vector<std::string> bad;
    };
    static Options read_options(const std::vector<std::string>& args);
    // The phase runs under these options.
    static bool runs(const Options& o, const std::string& phase);
    // "_test_profiles_<pid>/" under the user data folder (which ends with "/").
    static std::string test_root(const std::string& user_dir, long pid);
    // The status line from its parts.
    static std::string status_line(int64_t ms, int64_t mem_mb, int64_t vram_mb, int64_t obj, int64_t node,
                                   int64_t orphans, const std::string& s, const std::string& scene,
                                   const std::string& menu, bool film, int slot);

    dev_stress(dev_shot& driver, Options opts);
    ~dev_stress() override;
    void _ready() override;

    Options opts;
    eng::Rng rng;
    std::string root;   // the test profile folder
    int64_t _t0_ms = 0;
    // The last "menu slot film" text the random input reported.
    std::string _last_look;

private:
    DevRoutine _run();
    DevRoutine _replay();
    DevRoutine _race();
    DevRoutine _crud();
    DevRoutine _monkey();
    DevRoutine _settle();

    // Waits s seconds of real time, through pauses and any time scale.
    struct Wait {
        dev_stress& self;
        double s;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}
    };
    Wait _wait(double s) { return Wait{*this, s}; }

    void _set_up_profiles();
    void _clean_up_profiles();
    void _state(int goal);
    void _say(const std::string& s);
    void _key(const std::string& action);
    void _raw(int32_t kc);
    void _enter();
    void _x();
    void _click(eng::Vec2 p, int btn);
    eng::Node* _w() const;
    Hud* _hud() const;
    Cinema* _film() const;
    int64_t _now_ms() const;
    // The menu state or "-", the slot and whether a film plays.
    std::string _look() const;

    // A routine that threw ends the run with its message.
    void _check_end();

    dev_shot& _d;
    DevRoutine _main;
    bool _failed = false;
};
