// The game object's answers to the services, read off Game.
#include "seams/game_iface.hpp"

#include "core/game.hpp"

namespace {

// Holds no state: each call reads or forwards to Game, so a change there shows at the next call
// and one shared instance is enough.
class GameFace final : public GameIface {
public:
    int goal() const override { return Game.goal; }
    // Worked out from the goal on each call, so the two cannot drift apart.
    int chapter() const override { return GameCore::chapter_of(Game.goal); }
    std::string goal_source_text() const override {
        const int g = Game.goal;
        // The lower bound is tested before the cast to size_t, where -1 would become a huge index.
        // A goal of -1, or one equal to the table's size, gives an empty text.
        return g >= 0 && g < int(GameCore::GOALS.size()) ? GameCore::GOALS[size_t(g)].text : std::string();
    }
    int day() const override { return Game.day; }
    double play_s() const override { return Game.play_s; }
    int profile() const override { return Game.profile; }
    bool has_talent(const std::string& id) const override { return Game.has_talent(id); }
    std::string tool_icon() const override { return Game.tool_icon(); }

    bool attract() const override { return Game.attract; }
    bool paused() const override { return Game.paused; }
    bool busy() const override { return Game.is_busy(); }
    bool night() const override { return Game.is_night(); }
    double rain() const override { return Game._rain_k; }
    int64_t tick_ms() const override { return Game._tick_ms(); }
    // Can be null; start_up tests the same tree() before deferring work on it.
    eng::SceneTree* scene_tree() const override { return Game.tree(); }
    WorldScene* world() const override { return Game._world(); }
    HudIface* hud() const override { return Game._hud(); }

    // A reference to Game's own string: a caller that holds it sees a later language change, and
    // must copy it to keep the old value.
    const std::string& lang() const override { return Game.lang; }
    bool music_on() const override { return Game.music_on; }
    bool sound_on() const override { return Game.sound_on; }

    // Borrowed, like the two pointers below: start_up fills them in the order host, crash log,
    // input manager, and _end_services sets all three back to null, so fetch them again rather
    // than keep them.
    HostIface* host() const override { return Game.host; }
    CrashLog* crashlog() const override { return Game.crashlog; }
    InputManager* input() const override { return Game.inp; }

    void press_action(const std::string& action) override { Game.press_action(action); }
    void crumb(const std::string& text) override { Game.crumb(text); }
    std::string t(const std::string& text) override { return Game.t(text); }
    std::shared_ptr<eng::Texture> tex(const std::string& name) override { return Game.tex(name); }
    void draw_text_centered(eng::Canvas& ci, double cx, double y, const std::string& text, eng::Color col,
                            std::optional<eng::Color> outline) override {
        Game.draw_text_centered(ci, cx, y, text, col, outline);
    }
    void draw_fps_label(eng::Canvas& ci, const std::string& text) override { Game.draw_fps_label(ci, text); }
};

}  // namespace

GameIface& game() {
    // Built on the first call, so it does not depend on the order in which static objects of
    // different source files are initialised.
    static GameFace face;
    return face;
}
