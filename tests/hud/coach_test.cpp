// The first-minutes coach: the step the game's state calls for, the walk
// that ends "move", steps forward with their finishing animation and back at
// once, the guide offered once per step, and the coach kept off for
// developers who did not ask for the welcome.
#include <gtest/gtest.h>

#include "support/hud_fixture.hpp"

namespace {

// A world scene with a player that can be placed and a list of ground items.
class CoachWorld : public eng::Node, public WorldScene {
public:
    explicit CoachWorld(const std::string& name = "Garden") : eng::Node(name) { hud = add_child<Hud>(); }
    HudIface* hud_iface() override { return hud; }
    bool has_player() const override { return pos.has_value(); }
    std::optional<eng::Vec2> player_position() const override { return pos; }
    std::optional<PlayerGauge> player_gauge() const override {
        return pos ? std::optional<PlayerGauge>(PlayerGauge{}) : std::nullopt;
    }
    std::optional<std::vector<std::string>> drop_ids() const override { return drops; }
    std::optional<eng::Rect2> marker_screen_rect() const override { return marker; }
    std::optional<double> sale_opens_at() const override { return opens_at; }
    Hud* hud = nullptr;
    std::optional<eng::Rect2> marker;
    std::optional<double> opens_at;
    std::optional<eng::Vec2> pos = eng::Vec2{100, 100};
    std::optional<std::vector<std::string>> drops = std::vector<std::string>{};
};

class CoachTest : public HudTest {
public:
    CoachWorld* cw = nullptr;
    void SetUp() override {
        HudTest::SetUp();
        use_world("Garden", "garden");
        Game.flags.insert("opening");
    }
    void use_world(const std::string& root, const std::string& key) {
        cw = static_cast<CoachWorld*>(tree->set_scene(std::make_unique<CoachWorld>(root), key));
        hud = cw->hud;
        frame();
    }
    std::string step() const { return hud->coach._coach_step(); }
};

}  // namespace

TEST_F(CoachTest, TheStepFollowsTheGamesState) {
    struct Case {
        const char* name;
        int goal;
        bool opening, co_move, player, drops_list, fruit_down, carrying;
        const char* root;
        const char* key;
        const char* want;
    };
    const Case cases[] = {
        {"before the opening dialog", 0, false, false, true, true, false, false, "Garden", "garden", ""},
        {"first steps", 0, true, false, true, true, false, false, "Garden", "garden", "move"},
        {"walked enough", 0, true, true, true, true, false, false, "Garden", "garden", "darma"},
        {"no player body", 0, true, false, false, true, false, false, "Garden", "garden", ""},
        {"cut the fruit", 1, true, true, true, true, false, false, "Garden", "garden", "cut"},
        {"fruit on the ground", 1, true, true, true, true, true, false, "Garden", "garden", "pick"},
        {"a scene without ground items", 1, true, true, true, false, true, false, "Garden", "garden", ""},
        {"bunches to the boat", 2, true, true, true, true, false, true, "Garden", "garden", "sail"},
        {"bunches in the city", 2, true, true, true, true, false, true, "Port", "port", "sell"},
        {"the city without bunches", 2, true, true, true, true, false, false, "Port", "port", ""},
        {"away elsewhere", 1, true, true, true, true, true, false, "Elsewhere", "other", ""},
        {"past the third goal", 3, true, true, true, true, false, true, "Garden", "garden", ""},
    };
    for (const Case& k : cases) {
        Game.flags.clear();
        if (k.opening) Game.flags.insert("opening");
        if (k.co_move) Game.flags.insert("co_move");
        Game.goal = k.goal;
        Game.basket.clear();
        if (k.carrying) Game.basket = {"ffb", "ffb"};
        use_world(k.root, k.key);
        if (!k.player) cw->pos.reset();
        if (!k.drops_list) cw->drops.reset();
        else if (k.fruit_down) cw->drops = std::vector<std::string>{"log", "ffb"};
        EXPECT_EQ(step(), k.want) << k.name;
    }
    hud->coach_on = false;
    Game.goal = 1;
    EXPECT_EQ(step(), "") << "coach off";
}

TEST_F(CoachTest, TheWalkCountsAtMostEightPixelsAFrame) {
    frame();
    EXPECT_EQ(hud->_co_id, "move");
    cw->pos = eng::Vec2{400, 100};   // placed elsewhere by the game
    frame();
    EXPECT_DOUBLE_EQ(hud->coach._co_walk, 8);
    for (int i = 0; i < 7; ++i) {
        cw->pos = *cw->pos + eng::Vec2{7.9, 0};
        frame();
    }
    EXPECT_NEAR(hud->coach._co_walk, 8 + 7 * 7.9, 1e-9);
    EXPECT_FALSE(Game.has_flag("co_move")) << "63.3 px is not enough";
    cw->pos = *cw->pos + eng::Vec2{7.9, 0};
    frame();
    EXPECT_TRUE(Game.has_flag("co_move")) << "set on the first frame past 70 px";
    // A menu open: the walk does not count.
    Game.flags.erase("co_move");
    hud->coach._co_walk = 0;
    hud->_set_menu("pause");
    cw->pos = *cw->pos + eng::Vec2{5, 0};
    frame();
    EXPECT_EQ(hud->coach._co_walk, 0);
}

TEST_F(CoachTest, StepsForwardFinishFirstAndStepsBackComeAtOnce) {
    Game.flags.insert("co_move");
    Game.flags.insert("co_darma");
    Game.goal = 1;
    frame();
    EXPECT_EQ(hud->_co_id, "cut");
    audio.played.clear();
    hud->kit._sparks.clear();
    // A bunch falls: "cut" finishes before "pick" comes.
    cw->drops = std::vector<std::string>{"ffb"};
    frame();
    EXPECT_EQ(hud->_co_id, "cut");
    EXPECT_DOUBLE_EQ(hud->coach._co_done, Coach::DONE_S);
    EXPECT_EQ(hud->kit._sparks.size(), 10u);
    ASSERT_EQ(audio.count("ui_open"), 1);
    EXPECT_EQ(audio.played.back().second, -4);
    frames(60);
    EXPECT_EQ(hud->_co_id, "pick");
    EXPECT_EQ(hud->coach._co_done, 0);
    // Picked up, goal not met: back to "cut" at once, without a finish.
    cw->drops = std::vector<std::string>{};
    frame();
    EXPECT_EQ(hud->_co_id, "cut");
    EXPECT_EQ(hud->coach._co_done, 0);
    // The third goal: the last step finishes and leaves no card.
    Game.goal = 3;
    frame();
    EXPECT_GT(hud->coach._co_done, 0);
    frames(60);
    EXPECT_EQ(hud->_co_id, "");
}

TEST_F(CoachTest, EachGuideStepOffersTheGuideOnce) {
    Game.flags.insert("co_move");
    frame();
    EXPECT_EQ(Game.guide, "story") << "darma switches the guide on";
    EXPECT_TRUE(Game.has_flag("co_darma"));
    // Switched off during the step, it stays off.
    Game.set_guide(Game.guide);
    ASSERT_EQ(Game.guide, "");
    frames(10);
    EXPECT_EQ(Game.guide, "");
    // A menu open or the game busy: the coach waits.
    Game.goal = 2;
    Game.basket = {"ffb"};
    hud->_set_menu("pause");
    frame();
    EXPECT_FALSE(Game.has_flag("co_sail"));
    hud->_set_menu("");
    frame();
    EXPECT_TRUE(Game.has_flag("co_sail"));
}

TEST_F(CoachTest, DevelopersWithoutWelcomeGetNoCoach) {
    Game._dev_mode = true;
    Game.user_args = {"--dev"};
    use_world("Garden", "garden");
    EXPECT_FALSE(hud->coach_on);
    frames(5);
    EXPECT_EQ(hud->_co_id, "");
    EXPECT_EQ(Game.guide, "");
    EXPECT_FALSE(has_text(drawn(), "WALK AROUND FIRST"));
    Game.user_args = {"--dev", "--welcome"};
    use_world("Garden", "garden");
    EXPECT_TRUE(hud->coach_on);
    Game._dev_mode = false;
    Game.user_args.clear();
}

TEST_F(CoachTest, TheCardShowsTheStepAndHidesTheBasicHint) {
    frames(20);
    hud->hint = Hud::CONTROL_HINT;
    hud->_hint_t = 5;
    eng::Canvas c = drawn();
    ASSERT_TRUE(find_text(c, "WALK AROUND FIRST"));
    EXPECT_EQ(find_text(c, "WALK AROUND FIRST")->color, HudKit::PAPER);
    EXPECT_FALSE(has_text(c, "WASD MOVE   MOUSE AIM   LMB SWING   E USE")) << "the card stands in for it";
    // A hint that is not basic hides the card while it lasts.
    hud->hint = "SOMETHING ELSE";
    c = drawn();
    EXPECT_FALSE(has_text(c, "WALK AROUND FIRST"));
    hud->_hint_t = 0;
    c = drawn();
    EXPECT_TRUE(has_text(c, "WALK AROUND FIRST"));
    // Nothing while a menu is open.
    hud->_set_menu("pause");
    EXPECT_FALSE(has_text(drawn(), "WALK AROUND FIRST"));
}

TEST_F(CoachTest, TheCardNeverCoversTheMarkerItSendsThePlayerTo) {
    frames(20);
    const auto line_y = [&] {
        const auto t = find_text(drawn(), "WALK AROUND FIRST");
        return t ? t->y : -1.0;
    };
    const double home = line_y();
    ASSERT_GT(home, 250);
    struct Case {
        const char* name;
        std::vector<eng::Rect2> markers;   // the marker in turn at each
        bool moves;
    };
    const Case cases[] = {
        {"marker away from the card", {{100, 200, 12, 30}}, false},
        // The south pier under the card, as the "sail" step sent the player there.
        {"marker under the card", {{314, 262, 12, 30}}, true},
        {"marker just below the card", {{300, 302, 12, 20}}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        cw->marker = k.markers[0];
        const double y = line_y();
        ASSERT_GT(y, 0);
        if (k.moves) EXPECT_LT(y, 100) << "the card goes to the top of the screen";
        else EXPECT_EQ(y, home);
    }
    cw->marker.reset();
    EXPECT_EQ(line_y(), home) << "and comes back once the marker has gone";
}

TEST_F(CoachTest, ArrivingAfterTheDepotsHoursTheCardSaysWhenItOpens) {
    Game.flags.insert("co_move");
    Game.goal = 2;
    Game.basket = {"ffb", "ffb"};
    use_world("Port", "port");
    frames(20);
    ASSERT_EQ(hud->_co_id, "sell");
    EXPECT_TRUE(has_text(drawn(), "SELL THE FRUIT AT THE DEPOT"));
    // The depot shut: the card tells until when, and what to do meanwhile.
    cw->opens_at = 6.0;
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "THE DEPOT IS CLOSED TILL 06:00"));
    EXPECT_TRUE(has_text(c, "WAIT HERE, OR SAIL HOME AND SLEEP"));
    EXPECT_FALSE(has_text(c, "SELL THE FRUIT AT THE DEPOT"));
    cw->opens_at.reset();
    EXPECT_TRUE(has_text(drawn(), "SELL THE FRUIT AT THE DEPOT"));
}
