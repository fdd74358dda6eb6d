// The global game object: its one instance, the run-state reset and the
// start of a new run.
#include "core/game.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/node/scene_tree.hpp"
#include "seams/audio_iface.hpp"
#include "seams/cinema_iface.hpp"
#include "engine/os/clock.hpp"
#include "services/tes.hpp"

GameCore Game;

namespace {

// The run as the player slots see it.
class SlotsHost final : public ProfilesHost {
public:
    explicit SlotsHost(GameCore& g) : g(g) {}
    const RunState& record() const override { return g; }
    void reset_run() override { g._reset_state(); }
    void load_run() override { g._load_save(); }
    void start_run() override { g.new_game(); }
    bool save_run() override { return g.save_game(); }
    void crumb(const std::string& text) override { g.crumb(text); }
    std::string t(const std::string& text) override { return g.t(text); }
    void settings_read() override { g.text_kit.tr.clear(); }
    HostIface* running() const override { return g.host; }
    bool dev_run() const override { return g._dev_mode; }
    bool attract() const override { return g.attract; }
    bool held() const override {
        const eng::SceneTree* t = g.tree();
        return g.paused || (t && t->paused());
    }
    bool busy() const override { return g.is_busy(); }
    bool film_on() const override { return g._film_playing(); }
    int64_t tick_ms() const override { return g._tick_ms(); }
    void sent_to_background() override {
        if (g.tes) g.tes->on_background();
    }

private:
    GameCore& g;
};

}  // namespace

// The day clock works on the record, and the text face reads the language
// of the settings and the input manager (which start-up makes later): all
// of them in bases constructed before these two.
GameCore::GameCore() : DayClock(static_cast<RunState&>(*this)), TextFace(lang, inp) {
    _slots_host = std::make_unique<SlotsHost>(*this);
    _serve(*_slots_host);
    _writer.form_of = [this](const std::string& path, const eng::ConfigFile* written) {
        return file_form(path, written);
    };
}

GameCore::~GameCore() = default;

int64_t GameCore::_tick_ms() const { return tick_source ? tick_source() : eng::os::monotonic_ms(); }

void GameCore::sfx(const std::string& name, double vol_db, double pitch) {
    if (audio) audio->play(name, vol_db, pitch);
}

void GameCore::_reset_state() {
    // Order matters to the film player: its queue goes first, before the flags
    // that tell it which films were seen.
    if (cinema) cinema->restore_pending({});
    _lv_seen = 0;
    guide.clear();
    // The whole saved record at once, so no field of it can be forgotten.
    static_cast<RunState&>(*this) = RunState{};
    spawn_tag.clear();
    spawn_pos.reset();
    isle_n0.clear();
    _loaded_land = -1;
}

void GameCore::new_game() {
    _reset_state();
    if (cinema) cinema->queue("ch1");
    save_game(false);
    basket_changed.emit();
    money_changed.emit();
    if (eng::SceneTree* t = tree()) t->set_paused(false);
    paused = false;
    if (eng::SceneTree* t = tree()) t->change_scene(SCENE_GARDEN);
}

std::string GameCore::play_time_text() const {
    long total = play_s > 0 ? long(std::floor(play_s)) : 0;
    long minutes = total / 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", minutes / 60, minutes % 60);
    return buf;
}

bool GameCore::has_save() const {
    if (profile < 0) return false;
    // The slot counts while its save or the save's backup copy is there.
    const std::string path = save_path();
    std::error_code ec;
    return std::filesystem::exists(path, ec) || std::filesystem::exists(path + ".bak", ec);
}
