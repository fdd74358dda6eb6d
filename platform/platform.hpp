#pragma once
// Game.platform: the account service of the platform the game runs on
// (Steam on desktops, Google Play Games on Android, or offline), kept for
// the run. It picks its backend at start-up, ticks it every frame (also
// while the game is paused) and unlocks each achievement at most once a run.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "seams/platform_iface.hpp"
#include "engine/core/signal.hpp"
#include "engine/node/node.hpp"
#include "platform/backend_base.hpp"

struct AchievementIds {
    std::string steam;
    std::string play_games;
};

class Platform : public eng::Node, public PlatformIface {
public:
    // Key -> [Steam id, Play Games id]; the Play Games ids are not assigned.
    static inline const std::map<std::string, AchievementIds> ACHIEVEMENTS = {
        {"CH1_DONE", {"CH1_DONE", ""}}, {"CH2_DONE", {"CH2_DONE", ""}}, {"CH3_DONE", {"CH3_DONE", ""}},
        {"CH4_DONE", {"CH4_DONE", ""}}, {"CH5_DONE", {"CH5_DONE", ""}}, {"CH6_DONE", {"CH6_DONE", ""}},
        {"CH7_DONE", {"CH7_DONE", ""}}, {"CH8_DONE", {"CH8_DONE", ""}}, {"CH9_DONE", {"CH9_DONE", ""}},
        {"THE_END", {"THE_END", ""}}};

    // With offline set no platform is tried. The candidates default to the
    // platform's own backend (Play Games on Android, Steam elsewhere); tests
    // hand in their own.
    explicit Platform(bool offline = false);
    Platform(bool offline, std::vector<std::unique_ptr<backend_base>> candidates);
    ~Platform() override;

    // The backend's signed_in, passed on.
    eng::Signal<bool> account_changed;

    void _process(double delta) override;

    backend_base& backend() { return *backend_; }
    const backend_base& backend() const { return *backend_; }

    std::string status_text() const override;
    bool can_sign_in() const override;
    void sign_in() override;
    std::string user_name() const override;
    std::string user_id() const override;
    void unlock(const std::string& key) override;
    void set_stat(const std::string& key, int value) override;
    const std::set<std::string>& unlocked() const { return _unlocked; }

private:
    void choose(bool offline, std::vector<std::unique_ptr<backend_base>> candidates);
    static std::vector<std::unique_ptr<backend_base>> native_candidates();

    std::unique_ptr<backend_base> backend_;
    eng::Connection relay_;
    std::set<std::string> _unlocked;
};
