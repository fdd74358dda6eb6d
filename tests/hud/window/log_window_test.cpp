// The story journal in a real window, early in a run and after its end, in
// English and Indonesian: opened from play by its key, stepped by keys,
// dragged and tapped through SDL's own event queue. The pictures are kept
// under ISLES_TEST_TMP/hud_window to be looked at.
#include "hud/log_screen.hpp"
#include "hud/window/hud_window_fixture.hpp"

namespace {

class LogWindow : public HudWindow {
protected:
    void SetUp() override {
        HudWindow::SetUp();
        StoryLog::last_sel = {-1, 0};
    }
    void TearDown() override {
        StoryLog::last_sel = {-1, 0};
        HudWindow::TearDown();
    }
    void lang(const std::string& code) {
        Game.lang = code;
        Game.text_kit.tr.clear();
    }
    StoryLog& log() { return hud->screen_as<LogScreen>("log")->_log; }
    void open_by_key() {
        key(SDL_SCANCODE_L, SDLK_l);
        ASSERT_EQ(hud->menu, "log");
        frames(50);   // the entry animations
    }
    void close_by_key() {
        key(SDL_SCANCODE_L, SDLK_l);
        ASSERT_EQ(hud->menu, "");
        frames(16);
    }
    void push_mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        frames(1);
    }
    void drag(int x0, int x1, int y) {
        push_mouse(SDL_MOUSEMOTION, x0, y);
        push_mouse(SDL_MOUSEBUTTONDOWN, x0, y);
        for (int i = 1; i <= 6; ++i) push_mouse(SDL_MOUSEMOTION, x0 + (x1 - x0) * i / 6, y);
        frames(12);   // a rest before letting go: no fling
        push_mouse(SDL_MOUSEBUTTONUP, x1, y);
    }
    bool missing_picture_logged() const {
        for (const auto& m : logged)
            if (m.find("Gambar tidak ada") != std::string::npos) return true;
        return false;
    }
};

TEST_F(LogWindow, EarlyAndLateInARunInBothLanguages) {
    frames(3);
    to_play();
    for (const std::string code : {"en", "id"}) {
        SCOPED_TRACE(code);
        lang(code);
        const std::string L = code + "_";

        // Early: the second chapter under way, the first film seen.
        Game._reset_state();
        Game.goal = 4;
        Game.flags.insert("cine_ch1");
        StoryLog::last_sel = {-1, 0};
        frames(16);
        open_by_key();
        EXPECT_EQ(log().sel, (StoryLog::Cell{1, 0}));
        const eng::Image early = shot(L + "50_log_early");
        EXPECT_TRUE(px_is(early, {320, 300}, GameCore::CREAM, 12)) << "the detail panel";
        // A tap on the first card selects it and offers its replay.
        click({int(150 - log().scroll), 90});
        EXPECT_EQ(log().sel, (StoryLog::Cell{0, 0}));
        frames(20);
        shot(L + "51_log_early_replay");
        EXPECT_TRUE(log().action_rect());
        // Stepped right to the future, and dragged along it.
        for (int i = 0; i < 3; ++i) key(SDL_SCANCODE_D, SDLK_d);
        frames(40);
        shot(L + "52_log_early_locked");
        drag(500, 200, 150);
        EXPECT_TRUE(log().free);
        frames(60);
        shot(L + "53_log_early_dragged");
        close_by_key();

        // Late: every goal done, the land kept, the run ended "lindung".
        Game._reset_state();
        Game.goal = 32;
        for (const char* f : {"ended", "cine_ch1", "cine_ch5", "cine_ch10"}) Game.flags.insert(f);
        Game.set_choice("karang", "green");
        Game.set_choice("landai", "gold");
        Game.set_choice("redam", "green");
        Game.stats.set_text("ending_k", "lindung");
        StoryLog::dev_seen = {"setengah"};
        StoryLog::last_sel = {-1, 0};
        frames(16);
        open_by_key();
        EXPECT_EQ(log().sel, (StoryLog::Cell{10, 0}));
        shot(L + "54_log_late_endings");
        key(SDL_SCANCODE_D, SDLK_d);
        frames(30);
        shot(L + "55_log_late_hidden_ending");
        // Back along the choices.
        for (int i = 0; i < 6; ++i) key(SDL_SCANCODE_A, SDLK_a);
        key(SDL_SCANCODE_S, SDLK_s);
        frames(40);
        EXPECT_EQ(log().sel, (StoryLog::Cell{5, 1}));
        shot(L + "56_log_late_choice");
        for (int i = 0; i < 3; ++i) key(SDL_SCANCODE_A, SDLK_a);
        key(SDL_SCANCODE_W, SDLK_w);
        frames(40);
        shot(L + "57_log_late_chapter");
        close_by_key();
        StoryLog::dev_seen.clear();
    }
    EXPECT_FALSE(missing_picture_logged());
}

}  // namespace
