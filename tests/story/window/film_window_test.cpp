// Films played through in a real window (under Xvfb in CI) over the stand-in
// isles with the baked art and the film's post pass: the letterbox and typed
// narration, speech with its portrait, a card board with its illustrations,
// the goal card, and the world handed back afterwards. Every picture is kept
// under ISLES_TEST_TMP/film_window to be looked at. Skipped without a display.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hud/hud.hpp"
#include "support/test_isle_world.hpp"
#include "services/input_manager.hpp"
#include "story/cinema.hpp"
#include "support/window_fixture.hpp"
#include "world/player.hpp"

namespace {

// The stand-in isles answering every film point of a scene, so whole films
// play, the harbour city's shots included (a second stand-in under its key).
class AllPointsWorld : public TestIsleWorld {
public:
    explicit AllPointsWorld(std::string scene) : scene_(std::move(scene)) {}
    std::optional<eng::Vec2> cine_point(const std::string& key) const override {
        const auto& keys = FilmTable::POINT_KEYS().at(scene_);
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return eng::Vec2{220.0 + 15.0 * double(i), 170.0 + 4.0 * double(i % 3)};
        return std::nullopt;
    }

private:
    std::string scene_;
};

int channel(uint32_t px, int shift) { return int((px >> shift) & 0xff); }

// The mean of a rectangle's red, green and blue.
struct Mean { double r = 0, g = 0, b = 0; };
Mean mean(const eng::Image& img, int x0, int y0, int w, int h) {
    Mean m;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t p = img.rgba(x, y);
            m.r += channel(p, 24);
            m.g += channel(p, 16);
            m.b += channel(p, 8);
        }
    const double n = double(w * h);
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

// How many pixels of a rectangle are near a colour.
int near_count(const eng::Image& img, int x0, int y0, int w, int h, eng::Color c, int tol = 24) {
    const uint32_t want = c.rgba8();
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t p = img.rgba(x, y);
            bool ok = true;
            for (int s = 8; s < 32; s += 8) ok = ok && std::abs(channel(p, s) - channel(want, s)) <= tol;
            n += ok;
        }
    return n;
}

class FilmWindow : public WindowTest {
protected:
    FilmWindow() : WindowTest("film_window", "Isles films") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (!window_ok()) return;
        eng::SceneTree& tree = app->tree();
        cin = Game.add_child<Cinema>();
        Game.cinema = cin;
        if (all_points) {
            tree.register_scene(GameCore::SCENE_GARDEN, [] { return std::make_unique<AllPointsWorld>("garden"); });
            tree.register_scene(GameCore::SCENE_PORT, [] { return std::make_unique<AllPointsWorld>("port"); });
        }
        TestIsleWorld::register_in(tree);
        world = static_cast<TestIsleWorld*>(app->start_scene(GameCore::SCENE_GARDEN));
        ASSERT_TRUE(world && world->hud);
        if (world->hud->menu != "") world->hud->_set_menu("");
        frames(4);
    }
    void TearDown() override {
        if (window_ok()) {
            Game.cinema = nullptr;
            if (cin) Game.remove_child(cin);
        }
        WindowTest::TearDown();
    }
    // The film's post pass built and drew: nothing was said about its program.
    void expect_post_built() {
        for (const std::string& l : logged) EXPECT_EQ(l.find("film_post"), std::string::npos) << l;
    }
    void interact() { key(SDL_SCANCODE_E, SDLK_e); }
    // Presses on until the shot index reaches i, with the text typed out.
    void to_shot(int i) {
        for (int k = 0; k < 40 && cin->active() && cin->_i < i; ++k) {
            interact();
            while (cin->_switching) frames(1);
        }
        ASSERT_EQ(cin->_i, i);
    }
    // The picture after one more frame.
    eng::Image shot(const std::string& name) {
        frames(1);
        return WindowTest::shot(name);
    }

    TestIsleWorld* world = nullptr;
    Cinema* cin = nullptr;
    bool all_points = false;
};

class FilmWindowAllPoints : public FilmWindow {
protected:
    FilmWindowAllPoints() { all_points = true; }
};

// Every film whole, across both scenes: each shot change goes under the
// snapshot, each card board is photographed with all its cards in.
TEST_F(FilmWindowAllPoints, EveryShotOfEveryFilmAndEveryCardBoard) {
    int cards = 0, shown = 0;
    for (const std::string& id : FilmTable::FILM_ORDER()) {
        SCOPED_TRACE(id);
        Game.clock_h = 11.0;
        Game.weather = "clear";
        cin->play_now(id, nullptr, true);
        int last = -1;
        for (int f = 0; f < 60 * 200 && cin->active(); ++f) {
            frames(1);
            if (!cin->active() || cin->_switching || cin->_i == last || cin->_t < 0.1) continue;
            last = cin->_i;
            ++shown;
            interact();
            if (cin->_film[size_t(cin->_i)].is_card()) {
                seconds(0.6);
                const eng::Image img = shot("card_" + id + "_" + std::to_string(cin->_i));
                ++cards;
                const auto& pal = FilmTable::palette(cin->_film[size_t(cin->_i)].style());
                EXPECT_GT(near_count(img, 26, 82, 588, 20, pal.backdrop, 12), 2000) << "the board";
            }
            interact();
        }
        seconds(0.8);
        EXPECT_FALSE(cin->active());
        EXPECT_EQ(app->tree().current_scene_name(), GameCore::SCENE_GARDEN);
        EXPECT_NEAR(Game.clock_h, 11.0, 0.05);
    }
    // Before any choice: ch7 to ch9 lose their outcome shots, ch10 keeps one
    // pair, end_gemilang neither depot shot: 81 - 2 - 2 - 2 - 2 - 2 shots.
    EXPECT_EQ(shown, 71);
    EXPECT_EQ(cards, 12);   // ch10 shows one of its two cards
    expect_post_built();
}

TEST_F(FilmWindow, TheFirstChapterPlaysThroughTextSpeechCardAndGoalCard) {
    world->place_player({330, 200});
    Game.weather = "clear";
    Game.clock_h = 14.0;
    Game.goal = 0;
    cin->queue("ch1");
    frames(2);
    ASSERT_TRUE(cin->active());
    // The title banner, then the narration typed over the bottom bar.
    seconds(1.6);
    const eng::Image banner = shot("ch1_0_banner");
    EXPECT_GT(near_count(banner, 0, 0, 640, 40, GameCore::INK, 6), 640 * 40 * 9 / 10) << "the top bar";
    seconds(4.0);
    const eng::Image narration = shot("ch1_0_narration");
    EXPECT_GT(near_count(narration, 40, 318, 560, 30, GameCore::CREAM, 30), 200) << "typed text on the bar";
    EXPECT_FALSE(world->player->visible);
    EXPECT_FALSE(world->hud_node->visible);
    // The next shot comes in under a cross-fade from the last picture (taken
    // without its text): the snapshot lies over the world the right way up.
    interact();
    interact();
    while (cin->_switching) frames(1);
    ASSERT_EQ(cin->_i, 1);
    frames(12);
    ASSERT_GT(cin->_snap_a, 0.2);
    ASSERT_TRUE(cin->_snap);
    const eng::Image fade = shot("ch1_crossfade");
    EXPECT_GT(near_count(fade, 0, 0, 640, 40, GameCore::INK, 6), 640 * 40 * 9 / 10) << "the bars stay put";
    // The isle's name sits in its upper half in the picture under the fade too.
    EXPECT_GT(near_count(fade, 200, 90, 240, 90, eng::Color::hex("58b548"), 60), 1000);
    // Speech with PAK DARMA's portrait.
    to_shot(1);
    seconds(3.0);
    const eng::Image speech = shot("ch1_1_speech");
    EXPECT_GT(near_count(speech, 58, 316, 100, 8, GameCore::GOLD, 30), 20) << "the speaker's name";
    EXPECT_GT(near_count(speech, 12, 317, 36, 1, eng::Color::hex("f6efe0"), 20), 30) << "the portrait frame";
    // The card board: the plan in four illustrated steps.
    to_shot(3);
    seconds(4.2);
    const eng::Image card = shot("ch1_3_card");
    const auto& pal = FilmTable::palette("plan");
    EXPECT_GT(near_count(card, 26, 82, 588, 30, pal.backdrop, 12), 3000) << "the board";
    for (int k = 0; k < 4; ++k) {
        const Mean plate = mean(card, 50 + 140 * k, 119, 120, 80);
        EXPECT_GT(plate.r + plate.g + plate.b, 150) << "illustration " << k;
    }
    // On to the goal card.
    to_shot(4);
    interact();
    interact();
    while (cin->_switching) frames(1);
    ASSERT_TRUE(cin->_goal);
    seconds(0.6);
    const eng::Image goal = shot("ch1_goal");
    EXPECT_GT(near_count(goal, 110, 124, 420, 12, GameCore::GOLD, 30), 10) << "NOW";
    interact();
    seconds(1.2);
    EXPECT_FALSE(cin->active());
    EXPECT_TRUE(Game.has_flag("cine_ch1"));
    EXPECT_NEAR(Game.clock_h, 14.0, 0.05);   // and the clock runs again
    EXPECT_TRUE(world->player->visible);
    const eng::Image after = shot("ch1_after");
    EXPECT_LT(near_count(after, 0, 0, 640, 40, GameCore::INK, 6), 640 * 40 / 2) << "no more letterbox";
    expect_post_built();
    ASSERT_TRUE(cin->_post_mat);
}

// Escape skips the film and opens no pause menu; a click in the top-right
// corner skips too, a click elsewhere moves on.
TEST_F(FilmWindow, EscapeAndTheCornerSkipAndAClickAdvances) {
    world->place_player({300, 210});
    cin->play_now("ch3", nullptr);
    seconds(1.0);
    ASSERT_TRUE(cin->active());
    key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    seconds(1.0);
    EXPECT_FALSE(cin->active());
    EXPECT_EQ(world->hud->menu, "");
    EXPECT_TRUE(Game.has_flag("cine_ch3"));
    auto click = [this](int x, int y) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = x;
        m.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&m), 1);
        frames(1);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        frames(2);
        e.type = SDL_MOUSEBUTTONUP;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        frames(2);
    };
    cin->play_now("ch1", nullptr, true);
    seconds(1.0);
    click(320, 200);   // the narration shows whole
    EXPECT_TRUE(cin->_full);
    EXPECT_EQ(cin->_i, 0);
    click(320, 200);   // and on to the next shot
    while (cin->_switching) frames(1);
    EXPECT_EQ(cin->_i, 1);
    seconds(0.5);
    click(600, 12);    // the skip corner
    seconds(1.0);
    EXPECT_FALSE(cin->active());
    // Holding the right button skips too.
    cin->play_now("ch1", nullptr, true);
    seconds(1.0);
    SDL_Event r{};
    r.type = SDL_MOUSEBUTTONDOWN;
    r.button.button = SDL_BUTTON_RIGHT;
    r.button.x = 320;
    r.button.y = 200;
    ASSERT_EQ(SDL_PushEvent(&r), 1);
    frames(3);
    EXPECT_TRUE(cin->_ending);
    r.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&r), 1);
    seconds(1.0);
    EXPECT_FALSE(cin->active());
    EXPECT_EQ(world->hud->menu, "");
}

// Every film plays to its end over the stand-in: shots the stand-in cannot
// place (the other isles, the harbour city) are skipped, the rest is shown.
TEST_F(FilmWindow, EveryFilmPlaysToItsEnd) {
    for (const std::string& id : FilmTable::FILM_ORDER()) {
        SCOPED_TRACE(id);
        Game.clock_h = 11.0;
        cin->play_now(id, nullptr, true);
        int last = -1;
        for (int f = 0; f < 60 * 120 && cin->active(); ++f) {
            frames(1);
            if (cin->active() && !cin->_switching && cin->_i != last && cin->_t > 0.2) {
                // The text whole at once, the picture once the board and the
                // blur have settled, then on.
                last = cin->_i;
                interact();
                seconds(0.5);
                if (!cin->active()) break;
                shot("all_" + id + "_" + std::to_string(cin->_i));
                interact();
            }
        }
        seconds(0.6);
        EXPECT_FALSE(cin->active());
        EXPECT_NEAR(Game.clock_h, 11.0, 0.05);
        EXPECT_EQ(app->tree().current_scene_name(), GameCore::SCENE_GARDEN);
    }
}

}  // namespace

namespace {

// The same films in Indonesian: the words change, the boards and the bars
// stay where they are.
TEST_F(FilmWindowAllPoints, ACardFilmInIndonesian) {
    Game.lang = "id";
    Game.text_kit.tr.clear();
    cin->play_now("ch6", nullptr, true);
    int cards = 0, last = -1;
    for (int f = 0; f < 60 * 120 && cin->active(); ++f) {
        frames(1);
        if (!cin->active() || cin->_switching || cin->_i == last || cin->_t < 0.1) continue;
        last = cin->_i;
        interact();
        seconds(0.6);
        const eng::Image img = shot("id_ch6_" + std::to_string(cin->_i));
        EXPECT_GT(near_count(img, 0, 0, 640, 40, GameCore::INK, 6), 640 * 40 * 9 / 10);
        if (cin->_film[size_t(cin->_i)].is_card()) ++cards;
        interact();
    }
    EXPECT_EQ(cards, 2);
    Game.lang = "en";
    Game.text_kit.tr.clear();
}

}  // namespace
