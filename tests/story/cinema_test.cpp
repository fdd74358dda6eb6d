// The film player: the queue and its saved list, the idle start, shots and
// their timing, advance and skip, the goal card, scene changes between the
// two worlds, the return to the place, hour and weather of before the film,
// and a save made while a film plays.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "app/game_host.hpp"
#include "seams/hud_iface.hpp"
#include "seams/world_scene.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/canvas.hpp"
#include "story/cinema.hpp"
#include "story/film_overlay.hpp"
#include "story/film_post.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_dir.hpp"

namespace {

// One frame at sixty a second. The helpers below step the tree by this amount, so film time moves
// only when a test steps it, and a length such as 0.1 s is exactly six frames.
constexpr double DT = 1.0 / 60.0;

// Stands in for the real menus: the open calls are only recorded, in the order they came, and a
// test writes `menu` directly to pretend that one is open.
struct FilmHud : HudIface {
    std::string menu;
    std::vector<std::string> opened;   // "report", "talk:key", "log"
    std::string menu_state() const override { return menu; }
    void _set_menu(const std::string& m) override { menu = m; }
    FrontMenuIface* front() override { return nullptr; }
    void open_report() override { opened.push_back("report"); }
    void talk(const std::string& key) override { opened.push_back("talk:" + key); }
    void open_log() override { opened.push_back("log"); }
};

// A world scene that answers the film points it is given.
class FilmWorld : public eng::Node, public WorldScene {
public:
    // The points are copied in, so a world that already stands does not notice later changes to
    // the fixture's maps; the scene has to be set again to pick them up.
    FilmWorld(std::string root, std::map<std::string, eng::Vec2> pts) : eng::Node(std::move(root)), points(std::move(pts)) {}
    std::map<std::string, eng::Vec2> points;
    FilmHud hud;
    std::optional<eng::Vec2> pos = eng::Vec2{300, 200};
    std::vector<eng::Vec2> placed;
    std::string spawn_tag_seen;
    // A spawn position left in Game wins over the default spot. It is cleared once read, so that
    // the next world built does not land on a stale one. The tag is kept because tests check who
    // asked for the scene.
    void _ready() override {
        spawn_tag_seen = Game.spawn_tag;
        if (Game.spawn_pos) pos = *Game.spawn_pos;
        Game.spawn_pos.reset();
    }
    HudIface* hud_iface() override { return &hud; }
    bool has_player() const override { return true; }
    std::optional<eng::Vec2> player_position() const override { return pos; }
    // A missing key answers with nothing instead of a zero position; this is how the tests make a
    // shot impossible to place.
    std::optional<eng::Vec2> cine_point(const std::string& key) const override {
        auto it = points.find(key);
        if (it == points.end()) return std::nullopt;
        return it->second;
    }
    // Records each placement as well as moving the player, so a test can tell a player put back in
    // a standing scene from one who spawned there with the scene.
    bool place_player(eng::Vec2 p) override {
        placed.push_back(p);
        pos = p;
        return true;
    }
};

// Gives each point key of a scene its own spot, 40 apart on one row: the first lies at x 140, the
// second at 180. Distinct spots let a camera position tell which point it rests on. A scene
// missing from the key table throws at once.
std::map<std::string, eng::Vec2> all_points(const std::string& scene) {
    std::map<std::string, eng::Vec2> m;
    double x = 100;
    for (const auto& k : FilmTable::POINT_KEYS().at(scene)) m[k] = {x += 40, 150};
    return m;
}

class CinemaTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::SceneTree> tree;
    Cinema* cin = nullptr;
    GameHost host;
    // The scene factories read these maps each time they build a world, so a test may erase points
    // here and then set the scene again.
    std::map<std::string, eng::Vec2> garden_pts = all_points("garden");
    std::map<std::string, eng::Vec2> port_pts = all_points("port");
    // Read once in SetUp to decide whether the second scene is registered, so it must be given its
    // value before then, in a fixture's constructor.
    bool with_port = true;

    void SetUp() override {
        fresh_game();
        Game.host = &host;
        Game._started = true;
        // Game's clock in milliseconds follows the tree's real time, starting from 1000: half a
        // second in, it reads 1500. The test for a tree is needed because this can be called
        // before one is made or after it is gone.
        Game.tick_source = [this] { return int64_t(tree ? tree->real_time() * 1000 : 0) + 1000; };
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
        tree->register_scene("garden", [this] { return std::make_unique<FilmWorld>("Garden", garden_pts); });
        if (with_port)
            tree->register_scene("port", [this] { return std::make_unique<FilmWorld>("Port", port_pts); });
        tree->set_scene("garden");
        cin = Game.add_child<Cinema>();
        Game.cinema = cin;
    }
    // Undone in roughly the reverse order of SetUp. Game outlives every test, so its pointer to
    // the cinema is cleared before that node is removed, and Game is taken out of the tree before
    // the tree is destroyed.
    void TearDown() override {
        Game.cinema = nullptr;
        Game.remove_child(cin);
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        Game._started = false;
        fresh_game();
    }
    // Null when no scene is set. The tests use the result unchecked, so they call this only while
    // a world stands. A scene change builds a new world, so ask again afterwards and do not keep
    // the pointer.
    FilmWorld* world() const { return dynamic_cast<FilmWorld*>(tree->current_scene()); }
    void run(double s) {
        for (int i = 0; i < int(std::round(s / DT)); ++i) tree->step(DT);
    }
    // Steps until the film is over (and its deferred callback has run).
    void run_out(double limit = 120) {
        // The limit is in simulated seconds, about 7200 frames by default. Reaching it is not a
        // failure in itself, so callers that care check active() afterwards.
        for (int i = 0; i < int(limit / DT) && cin->active(); ++i) tree->step(DT);
        run(0.1);
    }
    // Walks through a film by pressing on at once, as an impatient player would.
    int press_through() {
        int presses = 0;
        // The bound is about 333 simulated seconds and keeps a film that never ends from hanging
        // the run.
        for (int i = 0; i < 20000 && cin->active(); ++i) {
            tree->step(DT);
            // The film may have ended within the step just taken, so active() is asked again.
            // Presses are also held back during a scene change and the closing fade, so the count
            // holds only presses made on a shot or a card.
            if (cin->active() && !cin->_switching && !cin->_ending) {
                cin->_advance();
                ++presses;
            }
        }
        run(0.1);
        return presses;
    }
};

// ---------------------------------------------------------------------------
// The queue
// ---------------------------------------------------------------------------

TEST_F(CinemaTest, QueueRules) {
    struct Case {
        const char* what;
        std::vector<std::string> seen, ids;
        bool dev = false;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"plain", {}, {"ch1", "end_mati"}, false, {"ch1", "end_mati"}},
        {"repeats and unknown ids drop", {}, {"ch1", "ch1", "ch99", "", "ch2"}, false, {"ch1", "ch2"}},
        {"seen films drop", {"ch2"}, {"ch2", "ch3"}, false, {"ch3"}},
        {"developer runs keep nothing without --cine", {}, {"ch1"}, true, {}},
    };
    for (const Case& c : cases) {
        // One cinema serves all the cases, so the queue and the seen marks are emptied first;
        // otherwise films left from one row would show up in the next.
        cin->restore_pending({});
        Game.flags.clear();
        Game._dev_mode = c.dev;
        for (const auto& s : c.seen) Game.flags.insert("cine_" + s);
        for (const auto& id : c.ids) cin->queue(id);
        EXPECT_EQ(cin->pending_films(), c.want) << c.what;
        // restore_pending goes through the same rules.
        cin->restore_pending(c.ids);
        EXPECT_EQ(cin->pending_films(), c.want) << c.what << " (restored)";
    }
    Game._dev_mode = false;
    // Resetting Game's state must empty the film queue too, or a new game would inherit films owed
    // to the last one.
    Game._reset_state();
    cin->restore_pending({"ch4"});
    Game._reset_state();
    EXPECT_TRUE(cin->pending_films().empty());
}

TEST_F(CinemaTest, IdleStartGate) {
    struct Case {
        const char* what;
        std::function<void()> set, clear;
    };
    const Case cases[] = {
        {"a menu", [this] { world()->hud.menu = "bag"; }, [this] { world()->hud.menu = ""; }},
        {"busy", [] { Game._busy = true; }, [] { Game._busy = false; }},
        {"title backdrop", [] { Game.attract = true; }, [] { Game.attract = false; }},
        {"hit stop", [this] { tree->time_scale = 0.05; }, [this] { tree->time_scale = 1.0; }},
    };
    // Each blocker must hold the film back for twelve frames, and the film must then start on the
    // very next frame once it is lifted. The flags are cleared per case because finishing ch3
    // marks it seen, and a seen film cannot be queued again.
    for (const Case& c : cases) {
        Game.flags.clear();
        cin->queue("ch3");
        c.set();
        run(0.2);
        EXPECT_FALSE(cin->active()) << c.what;
        c.clear();
        tree->step(DT);
        EXPECT_TRUE(cin->active()) << c.what;
        cin->_finish();
        run_out();
        EXPECT_FALSE(cin->active()) << c.what;
    }
    // No world scene: nothing starts.
    Game.flags.clear();
    cin->queue("ch3");
    // A film that cannot start for want of a world stays in the queue and is not dropped.
    tree->set_scene(nullptr);
    run(0.2);
    EXPECT_FALSE(cin->active());
    EXPECT_EQ(cin->pending_films(), std::vector<std::string>{"ch3"});
}

// ---------------------------------------------------------------------------
// Shots
// ---------------------------------------------------------------------------

TEST_F(CinemaTest, ShotLengthAndStyle) {
    const ShotRow card{"garden", "hut", "grove", 5, "A|B|C|D", "#chain", {}};
    const ShotRow line{"garden", "hut", "hut", 4, "", "", {}};
    // Four cards take 0.5 + 4 × 0.8 = 3.7 s to come in, and the shot then holds for another 3.2 s,
    // which makes the 6.9 below.
    EXPECT_DOUBLE_EQ(Cinema::reveal_of(card, 4), 3.7);
    EXPECT_DOUBLE_EQ(Cinema::shot_length(card, 4), 6.9);
    // Text types at 38 characters a second after a half-second wait: 0.5 + 76 / 38 = 2.5.
    EXPECT_DOUBLE_EQ(Cinema::reveal_of(line, 76), 2.5);
    // The pause after the text depends on its length. A fixed 1.8 + 2.0 would give ten characters
    // 4.56 s, above the 4.0 expected on the next line, where the row's own seconds act as the
    // floor.
    EXPECT_NEAR(Cinema::shot_length(line, 60), 0.5 + 60 / 38.0 + 1.8 + 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(Cinema::shot_length(line, 10), 4.0);   // the minimum holds
    const ShotRow speech{"garden", "hut", "hut", 4, "", "darma", {}};
    // Shots with a speaker swing the view to alternate sides, by the parity of the shot's index.
    EXPECT_DOUBLE_EQ(Cinema::style_of(speech, 0).yw.x, -0.35);
    EXPECT_DOUBLE_EQ(Cinema::style_of(speech, 1).yw.x, 0.35);
    EXPECT_DOUBLE_EQ(Cinema::style_of(line, 2).yw.y, -0.45 * -1 * -1);
    EXPECT_DOUBLE_EQ(Cinema::style_of(card, 3).z.y, 1.07);
}

TEST_F(CinemaTest, AFilmInItsOwnSceneStartsWithoutAFadeAndGlides) {
    Game.clock_h = 14.25;
    Game.weather = "rain";
    cin->play_now("ch3", nullptr);
    ASSERT_TRUE(cin->active());
    EXPECT_TRUE(Game.is_busy());
    EXPECT_EQ(cin->_i, 0);
    EXPECT_FALSE(cin->_switching);
    EXPECT_DOUBLE_EQ(Game._fade_alpha, 0.0);
    EXPECT_EQ(cin->cam(), garden_pts["grove"]);
    // The film shows its own hour by overwriting the game clock. The true hour, 14.25, is held
    // apart and read through world_clock(), so code that needs the real time during a film must
    // not use clock_h.
    EXPECT_DOUBLE_EQ(Game.clock_h, 9.5);
    EXPECT_DOUBLE_EQ(cin->world_clock(), 14.25);
    EXPECT_EQ(cin->_info_isle, "LINDUNG");
    // Halfway through the shot the camera is halfway along its glide.
    run(cin->_dur / 2);
    // The glide is eased, but the easing passes one half at half time, so the plain midpoint is
    // right here. The tolerance covers the half length being rounded to whole frames.
    const eng::Vec2 mid = (garden_pts["grove"] + garden_pts["hut"]) * 0.5;
    EXPECT_NEAR(cin->cam().x, mid.x, 2.0);
    EXPECT_GT(cin->zoom(), 1.0);
    // The bars grow over 0.4 s.
    EXPECT_DOUBLE_EQ(cin->_bars, 1.0);
}

TEST_F(CinemaTest, AFirstShotInTheOtherSceneStartsBehindAFade) {
    cin->play_now("ch2", nullptr);
    EXPECT_TRUE(cin->_switching);
    // The old scene still stands just after the call: it is swapped only once the screen is black.
    EXPECT_EQ(tree->current_scene_name(), "garden");
    run(0.2);
    EXPECT_GT(Game._fade_alpha, 0.3);
    EXPECT_LT(Game._fade_alpha, 0.9);
    run(0.25);   // black, the scene changed, two frames to settle
    EXPECT_EQ(tree->current_scene_name(), "port");
    run(0.5);
    EXPECT_FALSE(cin->_switching);
    EXPECT_DOUBLE_EQ(Game._fade_alpha, 0.0);
    // By now the glide has begun, so the camera is no longer on its first point. The expected spot
    // is worked out from the shot's own time with the same easing.
    EXPECT_EQ(cin->cam(), port_pts["harbour"] + (port_pts["street"] - port_pts["harbour"]) *
                                                    FilmPost::ease(cin->_t, cin->_dur));
}

TEST_F(CinemaTest, AFilmQueuedDuringAnotherPlaysAfterIt) {
    cin->queue("ch3");
    tree->step(DT);
    ASSERT_EQ(cin->playing_id(), "ch3");
    cin->queue("ch4");
    // The playing film stays in the list until it is over, which is what lets a save made
    // meanwhile still owe it.
    EXPECT_EQ(cin->pending_films(), (std::vector<std::string>{"ch3", "ch4"}));
    // The loop stops on the first frame without a film. run_out() would not do here: its extra
    // frames would already have started ch4.
    cin->_finish();
    // The next film waits for the frame after the end.
    for (int i = 0; i < 120 && cin->active(); ++i) tree->step(DT);
    EXPECT_FALSE(cin->active());
    EXPECT_EQ(cin->playing_id(), "ch3");
    tree->step(DT);
    EXPECT_TRUE(Game.has_flag("cine_ch3"));
    EXPECT_TRUE(cin->active()) << cin->pending_films().size();
    EXPECT_EQ(cin->playing_id(), "ch4");
}

TEST_F(CinemaTest, AdvanceShowsTheTextWholeThenMovesOn) {
    cin->play_now("ch3", nullptr);
    // Typing starts at 0.5 s, so only three characters or so are out, and the first press must
    // complete the text before a second one can move on.
    run(0.6);
    ASSERT_FALSE(cin->text_whole());
    cin->_advance();
    EXPECT_TRUE(cin->_full);
    EXPECT_EQ(cin->_i, 0);
    cin->_advance();
    EXPECT_EQ(cin->_i, 1);
    EXPECT_FALSE(cin->_full);
    // A text typed out by itself moves on at the first press.
    run(cin->reveal_time() + 0.1);
    EXPECT_TRUE(cin->text_whole());
    cin->_advance();
    EXPECT_EQ(cin->_i, 2);
}

TEST_F(CinemaTest, ShotsEndByThemselvesAndTheChapterFilmShowsItsGoalCard) {
    Game.goal = 7;
    cin->play_now("ch3", nullptr);
    double total = 0;
    // Adding up the computed lengths lets the film run untouched to its end; the two extra seconds
    // cover the fade and change into the last shot's scene.
    for (const ShotRow& r : cin->_film) total += Cinema::shot_length(r, Cinema::text_len(r));
    run(total + 2.0);   // the last shot is in the other scene: a fade and a change
    ASSERT_TRUE(cin->active());
    EXPECT_TRUE(cin->_goal);
    // The card lies over the last of three shots, so the index stays at 2 and does not run past
    // the end.
    EXPECT_EQ(cin->_i, 2);
    const eng::Vec2 still = cin->cam();
    run(4.0);
    EXPECT_EQ(cin->cam(), still);   // the camera rests under the goal card
    run(5.5);                       // 9 s in all
    // Nine seconds end the card, but the closing fade takes time of its own, so the film may be
    // either still ending or already over.
    EXPECT_TRUE(cin->_ending || !cin->active());
    run_out();
    EXPECT_TRUE(Game.has_flag("cine_ch3"));
}

TEST_F(CinemaTest, TheGoalCardComesOnlyAfterChapterFilmsWithGoalsLeft) {
    // Each row after the first changes one thing that keeps the card away: no goals left, a
    // replay, or a film that is not a chapter.
    struct Case { const char* id; int goal; bool replay; bool card; };
    const Case cases[] = {{"ch3", 7, false, true}, {"ch3", 32, false, false}, {"ch3", 7, true, false},
                          {"pulih_return", 7, false, false}, {"end_setengah", 7, false, false}};
    for (const Case& c : cases) {
        Game.flags.clear();
        Game.goal = c.goal;
        bool saw_card = false;
        cin->play_now(c.id, nullptr, c.replay);
        for (int i = 0; i < 20000 && cin->active(); ++i) {
            tree->step(DT);
            saw_card = saw_card || cin->_goal;
            // The ordinary press is skipped while the card shows, so the card is pressed by the
            // line below alone and not twice in one frame.
            if (cin->active() && !cin->_switching && !cin->_goal) cin->_advance();
            if (cin->_goal) cin->_advance();   // pressing on ends the card
        }
        run(0.1);
        EXPECT_EQ(saw_card, c.card) << c.id << " goal " << c.goal << (c.replay ? " replay" : "");
        // A replay leaves the film unmarked; each other run marks it seen, card or no card.
        EXPECT_EQ(Game.has_flag(std::string("cine_") + c.id), !c.replay) << c.id;
    }
}

TEST_F(CinemaTest, FinishPutsBackSceneSpotHourAndWeather) {
    world()->pos = eng::Vec2{412, 387};
    Game.clock_h = 20.5;
    Game.weather = "rain";
    int done = 0;
    cin->play_now("ch2", [&] { ++done; });   // every shot in the harbour city
    run(1.0);
    ASSERT_TRUE(cin->active());
    EXPECT_EQ(tree->current_scene_name(), "port");
    EXPECT_EQ(world()->spawn_tag_seen, "cine");
    EXPECT_DOUBLE_EQ(Game.clock_h, 17.6);
    press_through();
    EXPECT_FALSE(cin->active());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tree->current_scene_name(), "garden");
    ASSERT_TRUE(world()->pos);
    // The garden was built anew on the way back, at 300, 200 by default, so this spot can only
    // have been handed over by the film's end.
    EXPECT_EQ(*world()->pos, (eng::Vec2{412, 387}));
    // Back at the hour of before the film (the clock has run on for the
    // few frames since).
    EXPECT_NEAR(Game.clock_h, 20.5, 0.01);
    EXPECT_EQ(Game.weather, "rain");
    // Input stays blocked for a while after the end, so a press meant to skip the film does not
    // also act in the world.
    EXPECT_GT(Game.input_block_until, Game._tick_ms());
    EXPECT_TRUE(Game.has_flag("cine_ch2"));
    run(0.6);
    EXPECT_DOUBLE_EQ(Game._fade_alpha, 0.0);
}

TEST_F(CinemaTest, AFilmEndingInItsOwnScenePlacesThePlayerBack) {
    world()->pos = eng::Vec2{50, 60};
    cin->play_now("pulih_return", nullptr);
    press_through();
    EXPECT_EQ(tree->current_scene_name(), "garden");
    ASSERT_FALSE(world()->placed.empty());
    // No scene change is needed at the end, so no new world reads a spawn position: the player
    // must be moved by place_player in the world that stands.
    EXPECT_EQ(world()->placed.back(), (eng::Vec2{50, 60}));
    EXPECT_EQ(world()->hud.opened, std::vector<std::string>{});   // no completion was asked for
}

TEST_F(CinemaTest, ShotsWithPointsTheSceneCannotPlaceAreSkipped) {
    garden_pts.erase("karang");
    garden_pts.erase("landai");
    // Builds the garden again, since the standing world still holds its own copy with both points.
    tree->set_scene("garden");
    // end_setengah: dock, karang (gone), landai (gone), hut, grove.
    cin->play_now("end_setengah", nullptr);
    std::vector<int> shown;
    for (int i = 0; i < 20000 && cin->active(); ++i) {
        tree->step(DT);
        if (!cin->active() || cin->_switching) continue;
        // Notes an index once however many frames it lasts. Skipped shots keep their numbers, so
        // the index jumps from 0 to 3.
        if (shown.empty() || shown.back() != cin->_i) shown.push_back(cin->_i);
        cin->_advance();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 4}));
    // A film with no placeable shot finishes cleanly.
    garden_pts.clear();
    port_pts.clear();
    tree->set_scene("garden");
    Game.flags.clear();
    int done = 0;
    cin->play_now("end_lindung", [&] { ++done; });
    run_out(5);
    run(0.5);
    EXPECT_FALSE(cin->active());
    EXPECT_EQ(done, 1);
    // Even a film that could show nothing counts as seen and reports back once; otherwise it would
    // stay owed and its caller would wait for ever.
    EXPECT_TRUE(Game.has_flag("cine_end_lindung"));
    EXPECT_DOUBLE_EQ(Game._fade_alpha, 0.0);
}

class CinemaWithoutCityTest : public CinemaTest {
protected:
    // The constructor runs before SetUp, which is where the value is read.
    CinemaWithoutCityTest() { with_port = false; }
};

TEST_F(CinemaWithoutCityTest, ShotsOfASceneTheBuildLacksAreSkipped) {
    cin->play_now("ch4", nullptr);   // garden, port, port, garden, garden
    std::vector<std::string> scenes;
    for (int i = 0; i < 20000 && cin->active(); ++i) {
        tree->step(DT);
        if (!cin->active() || cin->_switching) continue;
        const std::string s = cin->_film[size_t(cin->_i)].scene + std::to_string(cin->_i);
        if (scenes.empty() || scenes.back() != s) scenes.push_back(s);
        cin->_advance();
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"garden0", "garden3", "garden4"}));
    // ch4 has two shots in the missing scene, yet the scene is noted once.
    EXPECT_EQ(cin->_missing_scenes, std::vector<std::string>{"port"});
}

// ---------------------------------------------------------------------------
// Callers
// ---------------------------------------------------------------------------

TEST_F(CinemaTest, PlayNowClosesMenusUnpausesAndAReplayLeavesNoMark) {
    world()->hud.menu = "log";
    // The pause is held in two places, Game and the tree, and both must be lifted or the film
    // would stand still.
    Game.paused = true;
    tree->set_paused(true);
    int done = 0;
    cin->play_now("ch2", [&] { ++done; }, true);
    EXPECT_EQ(world()->hud.menu, "");
    EXPECT_FALSE(Game.paused);
    EXPECT_FALSE(tree->paused());
    EXPECT_TRUE(cin->pending_films().empty());   // a replay is never owed
    press_through();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Game.has_flag("cine_ch2"));
}

// The finale queues its film, then plays it by a deferred call: when the idle
// start took it first, the second call is folded into the one playing.
TEST_F(CinemaTest, ASecondPlayNowOfThePlayingFilmIsTheSamePlaying) {
    Game.clock_h = 13.0;
    cin->queue("end_mati");
    tree->step(DT);
    ASSERT_TRUE(cin->active());
    run(1.0);
    const int shot = cin->_i;
    int done = 0;
    cin->play_now("end_mati", [&] { ++done; });
    EXPECT_EQ(cin->_i, shot);
    // The film has put its own hour on the clock by now. Had the second call taken a fresh return
    // record, it would have stored that hour in place of 13.0.
    EXPECT_NEAR(cin->world_clock(), 13.0, 0.01);
    cin->queue("end_mati");   // owed once, not twice
    EXPECT_EQ(cin->pending_films(), std::vector<std::string>{"end_mati"});
    press_through();
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(Game.clock_h, 13.0, 0.01);
    // The idle start's own completion was replaced by the caller's.
    EXPECT_TRUE(world()->hud.opened.empty());
}

TEST_F(CinemaTest, StoryFilmsCompleteIntoTheReportOrTheEpilogueDialog) {
    struct Case { const char* id; std::vector<std::string> opened; };
    const Case cases[] = {{"end_lindung", {"report"}}, {"pulih_return", {"talk:pulih_back"}}, {"ch1", {}}};
    for (const Case& c : cases) {
        world()->hud.opened.clear();
        // Called directly, with no film played, to check the mapping alone: an ending opens the
        // report, the return opens a talk, and a chapter opens nothing.
        cin->complete_story_film(c.id);
        EXPECT_EQ(world()->hud.opened, c.opened) << c.id;
    }
    world()->hud.opened.clear();
    cin->reopen_log();
    EXPECT_EQ(world()->hud.opened, std::vector<std::string>{"log"});
    // A queued film started by the idle start completes the same way.
    Game.flags.clear();
    world()->hud.opened.clear();
    cin->queue("end_gemilang");
    tree->step(DT);
    press_through();
    EXPECT_EQ(world()->hud.opened, std::vector<std::string>{"report"});
    // Without a world scene nothing is asked of anyone (and nothing breaks).
    tree->set_scene(nullptr);
    cin->complete_story_film("end_mati");
    cin->reopen_log();
    int done = 0;
    // With no world the film cannot start, but the caller's function still runs, a little later
    // and not inside the call, hence the frames before the count is checked.
    cin->play_now("ch5", [&] { ++done; });
    EXPECT_FALSE(cin->active());
    run(0.1);
    EXPECT_EQ(done, 1);
}

TEST_F(CinemaTest, EndingFilmsComeOnlyFromTheFourEndings) {
    // Only an exact match of the four kinds gives a film. Case counts, and pulih_return gives
    // nothing although a film of that name exists, because it is not an ending.
    struct Case { const char* kind; const char* film; };
    const Case cases[] = {{"gemilang", "end_gemilang"}, {"setengah", "end_setengah"}, {"mati", "end_mati"},
                          {"lindung", "end_lindung"}, {"", ""}, {"pulih_return", ""}, {"../save", ""},
                          {"GEMILANG", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(Cinema::ending_film(c.kind), c.film) << c.kind;
        if (*c.film) {
            EXPECT_TRUE(Cinema::film_exists(c.film));
        }
    }
    // An id that names no film plays nothing, and the caller still hears back.
    int done = 0;
    cin->play_now("end_", [&] { ++done; });
    EXPECT_FALSE(cin->active());
    tree->step(DT);
    EXPECT_EQ(done, 1);
    // A replay asked for while another film plays is let go the same way.
    cin->play_now("ch1", nullptr);
    cin->play_now("ch2", [&] { ++done; }, true);
    tree->step(DT);
    // The refused replay still answers its caller, which takes the count from 1 to 2, and ch1
    // plays on undisturbed.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(cin->playing_id(), "ch1");
}

// ---------------------------------------------------------------------------
// The save
// ---------------------------------------------------------------------------

TEST_F(CinemaTest, ASaveDuringAFilmKeepsTheReturnRecordAndTheFilmRestartsAfterLoading) {
    TempDir dir;
    Game.set_user_dir(dir.path);
    Game.profile = 0;
    world()->pos = eng::Vec2{412, 387};
    Game.weather = "rain";
    Game.clock_h = 15.0;
    cin->play_now("ch4", nullptr);
    run(1.0);
    // The first press completes the text, the second moves to shot 1, which is set in the other
    // scene.
    cin->_advance();
    cin->_advance();   // on to the harbour city
    run(1.5);
    ASSERT_TRUE(cin->active());
    ASSERT_EQ(tree->current_scene_name(), "port");
    // Changed in mid-film on purpose: the save must carry the rain from the return record and not
    // the weather of the moment.
    Game.weather = "clear";
    ASSERT_TRUE(Game.save_game());

    // Load it into a fresh run.
    Game.cinema = nullptr;
    Game._reset_state();
    Game.cinema = cin;
    cin->_finish();
    run_out();
    // Ending ch4 just now marked it seen. Without this the load would drop it from the queue.
    Game.flags.clear();
    Game._load_save();
    EXPECT_EQ(Game.resume_scene, "garden");
    EXPECT_EQ(Game.resume_position, (eng::Vec2{412, 387}));
    EXPECT_EQ(Game.weather, "rain");
    EXPECT_DOUBLE_EQ(Game.clock_h, 15.0);
    EXPECT_EQ(cin->pending_films(), std::vector<std::string>{"ch4"});
    tree->step(DT);
    ASSERT_TRUE(cin->active());
    EXPECT_EQ(cin->_i, 0);   // from its first shot
    Game.profile = -1;
    Game.set_user_dir("");
}

}  // namespace

namespace {

// The overlay's picture as recorded requests (no window needed).
class CinemaDrawTest : public CinemaTest {
protected:
    // Draws the whole tree into a fresh canvas and keeps one layer's requests, in the order they
    // were made.
    std::vector<eng::DrawCmd> layer(int l) {
        eng::Canvas c;
        tree->draw(c);
        std::vector<eng::DrawCmd> out;
        for (const auto& d : c.commands())
            if (d.layer == l) out.push_back(d);
        return out;
    }
    int rects_of(const std::vector<eng::DrawCmd>& cmds, const eng::Rect2& r) {
        int n = 0;
        for (const auto& d : cmds) n += d.kind == eng::DrawKind::Rect && d.rect == r;
        return n;
    }
    // Counts by size alone, for shapes whose place is not settled, such as cards still moving in;
    // rects_of also demands the exact position.
    int rects_sized(const std::vector<eng::DrawCmd>& cmds, eng::Vec2 size) {
        int n = 0;
        for (const auto& d : cmds) n += d.kind == eng::DrawKind::Rect && d.rect.size == size;
        return n;
    }
};

TEST_F(CinemaDrawTest, LetterboxDotsAndNothingWhenClean) {
    EXPECT_TRUE(layer(Cinema::LAYER_OVERLAY).empty());   // no film, no overlay
    cin->play_now("ch3", nullptr);
    run(0.1);   // the bars at a quarter: 12.5 rounds to 13
    auto cmds = layer(Cinema::LAYER_OVERLAY);
    EXPECT_EQ(rects_of(cmds, {0, 0, 640, std::round(50 * cin->_bars)}), 1);
    run(0.5);
    cmds = layer(Cinema::LAYER_OVERLAY);
    EXPECT_EQ(rects_of(cmds, {0, 0, 640, 50}), 1);
    EXPECT_EQ(rects_of(cmds, {0, 310, 640, 50}), 1);
    // One dot per kept shot, gold up to the current one.
    EXPECT_EQ(rects_sized(cmds, {4, 4}), 3);
    // The dots start at x 10 and lie 14 apart, so the second is at 24.
    EXPECT_EQ(rects_of(cmds, {10, 16, 4, 4}), 1);
    EXPECT_EQ(rects_of(cmds, {24, 16, 4, 4}), 1);
    // The flag hides the overlay only; the film itself plays on and the picture returns when it is
    // cleared.
    cin->clean = true;
    EXPECT_TRUE(layer(Cinema::LAYER_OVERLAY).empty());
    cin->clean = false;
    cin->_finish();
    run_out();
    EXPECT_TRUE(layer(Cinema::LAYER_OVERLAY).empty());
}

TEST_F(CinemaDrawTest, CardsComeInAndInteractShowsThemAll) {
    struct Case { const char* id; int shot; eng::Vec2 plate; };
    // ch1's plan is a row of 120 by 80 plates; end_lindung's board a grid of 120 by 64.
    const Case cases[] = {{"ch1", 3, {120, 80}}, {"end_lindung", 5, {120, 64}}};
    for (const Case& c : cases) {
        Game.flags.clear();
        // Played as a replay, so no seen mark and no goal card come into it.
        cin->play_now(c.id, nullptr, true);
        while (cin->active() && cin->_i < c.shot) {
            tree->step(DT);
            if (!cin->_switching) cin->_advance();
        }
        ASSERT_EQ(cin->_i, c.shot) << c.id;
        while (cin->_switching) tree->step(DT);
        // That is 1.45 s. The first card came in from 0.5 to 0.8, the second runs from 1.3 to 1.6
        // and is half in, and the third waits until 2.1, so two plates are drawn.
        run(0.5 + 0.8 + 0.15);   // the first card in, the second halfway
        EXPECT_EQ(rects_sized(layer(Cinema::LAYER_OVERLAY), c.plate), 2) << c.id;
        EXPECT_FALSE(cin->text_whole());
        cin->_advance();   // "interact": all four at once, in place
        EXPECT_TRUE(cin->text_whole());
        const auto cmds = layer(Cinema::LAYER_OVERLAY);
        EXPECT_EQ(rects_sized(cmds, c.plate), 4) << c.id;
        for (int k = 0; k < 4; ++k) {
            const eng::Rect2 r = FilmOverlay::card_rect(k, c.plate.y == 64, false);
            // The plate sits inside its card's frame, 3 in from the corner in the grid and 2 in
            // the row. The plate's height of 64 tells the grid apart: its card 0 lies at 61, 106,
            // so the plate is at 64, 109.
            const eng::Vec2 at = r.pos + (c.plate.y == 64 ? eng::Vec2{3, 3} : eng::Vec2{2, 2});
            EXPECT_EQ(rects_of(cmds, {at, c.plate}), 1) << c.id << " card " << k;
        }
        cin->_finish();
        run_out();
    }
}

}  // namespace
