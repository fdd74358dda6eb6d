// The switch dispatch and the two default plans on a fake scene.
#include <algorithm>

#include "dev_fixture.hpp"

namespace {

// The defaults leave both modifiers off, so a case spells out a flag only when it expects that
// modifier to have acted.
DevChoice want(std::string run, std::string value = "", bool nomusic = false, bool ultra = false) {
    return DevChoice{std::move(run), std::move(value), nomusic, ultra};
}

// Each case gives the arguments, whether the camera log is on and the scene's name, and compares
// the whole DevChoice, so a stray value or modifier fails it too. With no matching switch the
// choice falls back on the scene and the log: "Port" gives port, other names give isles, and the
// log turns the Port case into camlog.
TEST(DevDispatch, FirstMatchWinsModifiersActWhereTheyStandAndMovieMatchesByPrefix) {
    struct Case {
        std::vector<std::string> args;
        bool log_on;
        std::string scene;
        DevChoice want;
    };
    const std::vector<Case> cases = {
        {{}, false, "Port", want("port")},
        {{}, false, "Garden", want("isles")},
        {{}, false, "", want("isles")},
        {{}, true, "Port", want("camlog")},
        {{"--camlog", "--v28"}, true, "Garden", want("--v28")},
        // The table's order, not the command line's.
        {{"--v28", "--v215"}, false, "Garden", want("--v215")},
        {{"--dirs", "--tour"}, false, "Port", want("--tour")},
        // A modifier after the run that matched does nothing; before it, it acts.
        {{"--nomusic", "--v212"}, false, "Garden", want("--v212")},
        {{"--nomusic", "--v28"}, false, "Garden", want("--v28", "", true)},
        {{"--ultra", "--nomusic"}, false, "Port", want("port", "", true, true)},
        {{"--ultra", "--gfxtest"}, false, "Port", want("--gfxtest")},
        {{"--movie=trailer_a", "--work2"}, false, "Garden", want("--movie=", "trailer_a", false, false)},
        {{"--movie=a", "--movie=b"}, false, "Garden", want("--movie=", "a")},
        // Everything else matches exactly.
        {{"--movie", "--tour=1", "--V28", "v28"}, false, "Garden", want("isles")},
        {{"--walk", "--dirs"}, false, "Garden", want("--walk")},
    };
    for (const auto& c : cases) {
        std::string args;
        for (const auto& a : c.args) args += a + " ";
        EXPECT_EQ(dev_shot::choose(c.args, c.log_on, c.scene), c.want) << args;
    }
    // Every switch of the table is reachable: alone, each chooses itself.
    for (const DevSwitch& s : dev_shot::switches()) {
        // A modifier picks no run of its own, so alone it would fall through to the scene's
        // default and could not equal its own arg.
        if (s.modifier) continue;
        // A prefix switch gets an "x" after it to stand for its value. The chosen run must still
        // be the bare prefix, which is why the result is compared with s.arg and not with a.
        std::string a = std::string(s.arg) + (s.prefix ? "x" : "");
        EXPECT_EQ(dev_shot::choose({a}, false, "Garden").run, s.arg);
    }
}

TEST(DevDispatch, StagedStatesReplaceEveryMarker) {
    // Staging starts from the wrong flags on purpose: "cine_ch1" and "elder" must be gone
    // afterwards, which shows that the set is replaced and not added to. The second staging
    // repeats this with "boots", the extra flag of the first.
    fresh_game();
    Game.flags = {"cine_ch1", "elder"};
    dev_shot::stage_flags(dev_shot::met_flags(), "boots");
    EXPECT_EQ(Game.flags, (std::set<std::string>{"opening", "darma", "sari", "jaya", "boots"}));
    dev_shot::stage_flags(dev_shot::mill_flags());
    EXPECT_EQ(Game.flags.size(), 9u);
    EXPECT_TRUE(Game.has_flag("tip_talent") && Game.has_flag("mill") && !Game.has_flag("boots"));
    // This is a plain TEST with no fixture to tidy up, and Game is shared, so the staged flags are
    // cleared by hand for whatever runs next.
    fresh_game();
}

class PlanTest : public DevFixture {
protected:
    // Reads the plan's rows, not the scene, so placements can be checked before a frame has run.
    // The order is the order of the list, and std::get throws if a place row carries anything but
    // a Vec2.
    std::vector<std::pair<int, eng::Vec2>> places() const {
        std::vector<std::pair<int, eng::Vec2>> s;
        for (const auto& r : d->_plan)
            if (r.kind == "place") s.push_back({r.frame, std::get<eng::Vec2>(r.arg)});
        return s;
    }
    // Gives the frame of the first quit row, or -1 when the plan has none, a value no expected
    // frame can equal.
    int quit_frame() const {
        for (const auto& r : d->_plan)
            if (r.kind == "quit") return r.frame;
        return -1;
    }
    // Builds an unhurt tree, with hp equal to hp_max. Leaving out sl gives three zeros.
    static TreeView rec(eng::Vec2 p, int v, int hp_max, std::array<int, 3> sl = {}) {
        TreeView t;
        t.pos = p;
        t.v = v;
        t.hp_max = t.hp = hp_max;
        t.sl = sl;
        return t;
    }
    // Stages the points and trees the isles plan looks for. It has to run before make, because the
    // driver builds its plan as it starts.
    void isles() {
        scene.nm = "Garden";
        scene.points = {{"truck", {500, 300}}, {"pon", {400, 250}}, {"dock", {700, 420}}, {"home_pt", {410, 270}}};
        // The order matters: the candidates before each expected pick fail on one condition, so a
        // plan that dropped a condition would stop too early and place the player elsewhere. The
        // last entry also has 2s in sl, yet the palm before it must be the one chosen.
        scene.tree_list = {
            rec({100, 100}, 4, 3),                 // no room to stand beside it
            rec({120, 140}, 2, 2, {1, 1, 0}),      // a palm, nothing ripe
            rec({130, 150}, 5, 4),                 // four hit points
            rec({160, 150}, 4, 3),                 // the tree
            rec({200, 100}, 3, 2, {0, 2, 1}),      // the palm
            rec({220, 100}, 1, 2, {2, 2, 2}),
        };
        // Blocks exactly (82, 106), the spot beside the first tree. That tree has the right 3 hit
        // points, so only the check for standing room can rule it out.
        scene.blocked = {eng::Vec2{100, 100} + eng::Vec2{-18, 6}};
    }
};

TEST_F(PlanTest, TheIslesPlanPicksItsTreesAndRunsSixteenPicturesToItsQuit) {
    isles();
    make(tmp.path + "/g", false);
    ASSERT_EQ(d->run, "isles") << (errors.empty() ? "" : errors.back());
    EXPECT_DOUBLE_EQ(Game.clock_h, 10.0);
    EXPECT_EQ(shots(), (std::vector<std::string>{"g1_start", "g2a_vfx", "g2b_vfx", "g2c_vfx", "g2d_vfx",
                                                 "g2_harvest", "g3_chop_hp", "g4_falling", "g5_stump_logs",
                                                 "g6_behind_truck", "g7_behind_hut", "g8_dock", "g9_sleep_prompt",
                                                 "g10_morning", "g11_rain_coast", "g12_pause"}));
    // Seven placements belong to this plan. Where only the position is compared below, the frame
    // of the row is free to move; the others pin both.
    const auto pl = places();
    ASSERT_EQ(pl.size(), 7u);
    EXPECT_EQ(pl[0], (std::pair<int, eng::Vec2>{21, {182, 106}}));    // the palm + (-18, 6)
    EXPECT_EQ(pl[1], (std::pair<int, eng::Vec2>{131, {142, 156}}));   // the tree + (-18, 6)
    // The truck stands at (500, 300), so this is an offset of (-14, -20). The next two are (-30,
    // -62) from pon and (-60, -6) from the dock.
    EXPECT_EQ(pl[2].second, (eng::Vec2{486, 280}));
    EXPECT_EQ(pl[3].second, (eng::Vec2{370, 188}));
    EXPECT_EQ(pl[4].second, (eng::Vec2{640, 414}));
    EXPECT_EQ(pl[5], (std::pair<int, eng::Vec2>{394, {410, 270}}));
    EXPECT_EQ(pl[6], (std::pair<int, eng::Vec2>{602, {250, 470}}));
    EXPECT_EQ(quit_frame(), 721);

    // Stops two frames short of the last placement at 602, so the evening hour and clear weather
    // are seen before the closing rows change the weather.
    frames_until(600);
    EXPECT_DOUBLE_EQ(Game.clock_h, 21.0);   // the plan's hour; sleeping is the scene's
    EXPECT_EQ(Game.weather, "clear");
    // A value set by hand in mid-run: finding 0 at the end proves that a row after frame 600 wrote
    // it.
    Game.tool_dur = 33;
    frames_until(721);
    EXPECT_EQ(Game.weather, "rain");
    EXPECT_EQ(Game.tool_dur, 0);
    EXPECT_EQ(d->ends, (std::vector<int>{0}));
    EXPECT_EQ(d->shots_written, 16);
    for (const auto& s : shots()) EXPECT_TRUE(std::filesystem::exists(d->dir + "/" + s + ".png")) << s;
}

TEST_F(PlanTest, TheHarbourPlanStagesTheBagAndPlacesAfterTheNightClockInItsFrame) {
    scene.nm = "Port";
    scene.tiles = true;
    scene.points = {{"sell_pt", {300, 200}}, {"shop_pt", {420, 230}}};
    // Connected before make so that the staging itself is counted. Five items go into the bag but
    // a single signal is expected.
    int bag_signals = 0;
    auto c = Game.basket_changed.connect([&] { ++bag_signals; });
    make(tmp.path + "/p", false);
    ASSERT_EQ(d->run, "port") << (errors.empty() ? "" : errors.back());
    EXPECT_EQ(Game.basket, (std::vector<std::string>{"ffb", "ffb", "log", "ffb", "log"}));
    EXPECT_EQ(bag_signals, 1);
    EXPECT_EQ(Game.money, 2000);
    EXPECT_EQ(Game.tool_dur, 20);
    EXPECT_EQ(shots().size(), 16u);
    EXPECT_EQ(shots().front(), "p1_pier");
    EXPECT_EQ(shots().back(), "p11_rain");
    EXPECT_EQ(quit_frame(), 421);
    const auto pl = places();
    ASSERT_EQ(pl.size(), 8u);
    // The tile lookup is dereferenced without a check, which relies on scene.tiles being set
    // above.
    EXPECT_EQ(pl[2].second, *scene.tile(9.9, 18.2));   // behind the crates
    // The night's hour is set before the player goes back to the depot, in one frame.
    std::vector<std::string> at311;
    for (const auto& r : d->_plan)
        if (r.frame == 311) at311.push_back(r.kind);
    EXPECT_EQ(at311, (std::vector<std::string>{"clock", "place"}));
    frames_until(421);
    EXPECT_EQ(Game.weather, "rain");
    EXPECT_DOUBLE_EQ(Game.clock_h, 12.0);
    // The last placement is sell_pt itself, with no offset.
    EXPECT_EQ(scene.placed.back(), (eng::Vec2{300, 200}));
    EXPECT_EQ(d->ends, (std::vector<int>{0}));
    EXPECT_EQ(d->shots_written, 16);
}

// Every case must end once with code 1, leave the run's name and the plan empty, and report one
// message that lists what was lacking. The NOT_BUILT words must be in it too.
TEST_F(PlanTest, AScenethatLacksWhatAPlanPicksEndsTheRunNamingIt) {
    struct Case { std::string scene; bool tiles; std::map<std::string, eng::Vec2> points; bool trees; std::string words; };
    const std::vector<Case> cases = {
        // The stand-in isles: a player, but none of the isles' points or trees.
        {"Garden", false, {}, false, "needs a tree of 3 hit points, a palm with a ripe bunch, truck, pon, dock, home_pt"},
        {"Garden", false, {{"truck", {1, 1}}, {"pon", {1, 1}}, {"home_pt", {1, 1}}}, true, "needs dock from"},
        {"Port", false, {{"sell_pt", {1, 1}}, {"shop_pt", {1, 1}}}, false, "needs t2s from the scene \"Port\""},
        {"Port", true, {{"shop_pt", {1, 1}}}, false, "needs sell_pt from"},
    };
    for (const auto& c : cases) {
        // The driver of the previous case is still in the tree; it has to go before make adds the
        // next one.
        if (d) tree.root()->remove_child(d);
        errors.clear();
        // Starts from the full isles and then overwrites the name, tiles and points, so nothing
        // carries over from the case before. The trees stay only where the case asks for them.
        isles();
        scene.nm = c.scene;
        scene.tiles = c.tiles;
        scene.points = c.points;
        if (!c.trees) scene.tree_list.clear();
        make(tmp.path + "/x", false);
        EXPECT_EQ(d->ends, (std::vector<int>{1})) << c.words;
        EXPECT_EQ(d->run, "");
        EXPECT_TRUE(d->_plan.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.words), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(dev_shot::NOT_BUILT), std::string::npos) << errors[0];
    }
}

TEST_F(PlanTest, TheFacingsPlanHoldsEachDirectionOverItsPictureAndLetsGoAfter) {
    make(tmp.path + "/d", false, {"--dirs"});
    ASSERT_EQ(d->run, "--dirs");
    frames_until(31);   // set 0's picture: right held
    // The picture is taken after the draw, so depending on where frame 31 stands the driver is
    // either still waiting or has already written it.
    EXPECT_TRUE(d->waiting_for_draw() || d->shots_written == 1);
    EXPECT_TRUE(input.is_action_pressed("move_right"));
    frames_until(51);   // set 1: right and down
    EXPECT_TRUE(input.is_action_pressed("move_right") && input.is_action_pressed("move_down"));
    frames_until(54);
    EXPECT_FALSE(input.is_action_pressed("move_right") || input.is_action_pressed("move_down"));
    // The pictures checked above are 20 frames apart, at 31 and 51. At that pace the eighth falls
    // at 171, inside this limit.
    frames_until(180);
    EXPECT_EQ(d->shots_written, 8);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(std::filesystem::exists(d->dir + "/d" + std::to_string(i) + ".png"));
    EXPECT_EQ(d->ends, (std::vector<int>{0}));
}

TEST_F(PlanTest, TheWindowPlansSayTheirSizesAndTakeTheirPictures) {
    make(tmp.path + "/r", false, {"--res"});
    frames_until(22);
    ASSERT_EQ(d->said.size(), 1u);
    // rfind from position 0 tests for a prefix; the scale that follows is left unchecked.
    EXPECT_EQ(d->said[0].rfind("win 640x360 scale ", 0), 0u) << d->said[0];
    EXPECT_EQ(d->shots_written, 1);
    EXPECT_EQ(d->ends, (std::vector<int>{0}));

    // The second plan gets a new driver, so its counts of lines and full screens start again from
    // nothing.
    tree.root()->remove_child(d);
    make(tmp.path + "/fs", false, {"--dirs", "--fs"});   // --fs comes first in the order
    // Frames 4 and 5 are checked in turn to pin the switch to full screen to frame 5 itself.
    frames_until(4);
    EXPECT_EQ(d->full_screens, 0);
    frames_until(5);
    EXPECT_EQ(d->full_screens, 1);
    // Drops earlier events, so the list compared below holds only what reached the nodes after
    // frame 5.
    poll->got.clear();
    frames_until(62);
    // Pressed to the nodes in the frame of its row.
    EXPECT_EQ(poll->got, (std::vector<std::string>{std::to_string(poll->frame) + ":pause+"}));
    frames_until(81);
    ASSERT_EQ(d->said.size(), 1u);
    EXPECT_EQ(d->said[0].rfind("win 1280x720 root 640x360 scale ", 0), 0u) << d->said[0];
    EXPECT_TRUE(std::filesystem::exists(d->dir + "/fs1.png") && std::filesystem::exists(d->dir + "/fs2_pause.png"));
    EXPECT_EQ(d->ends, (std::vector<int>{0}));
}

TEST_F(PlanTest, TheWalkabilityPicturesStandExactlyAtEachPointOfTheirScene) {
    struct Case { std::string scene; size_t points; int quit; };
    // Quit frames grow by 70 for each point: 3 points give 80 + 210 = 290, and 5 give 80 + 350 =
    // 430.
    for (const Case& c : {Case{"Garden", 3, 290}, Case{"Port", 5, 430}}) {
        if (d) tree.root()->remove_child(d);
        isles();
        scene.nm = c.scene;
        scene.tiles = true;
        // The fractions are there to expose rounding: the player must end at exactly these numbers
        // in the Port case.
        scene.points["sell_pt"] = {300.3, 200.7};
        scene.points["shop_pt"] = {420, 230};
        // Reset for each scene, or the second pass would succeed on the view the first one
        // switched on.
        scene.solid_view = false;
        Game.flags = {"elder"};
        make(tmp.path + "/s", false, {"--solid"});
        ASSERT_EQ(d->run, "--solid") << (errors.empty() ? "" : errors.back());
        EXPECT_TRUE(scene.solid_view);
        EXPECT_EQ(Game.flags, dev_shot::met_flags());
        EXPECT_EQ(Game.goal, 5);
        EXPECT_EQ(shots().size(), c.points);
        // Pictures are numbered from 0, so three points end at s_solid_2 and five at s_solid_4.
        EXPECT_EQ(shots().back(), "s_solid_" + std::to_string(c.points - 1));
        EXPECT_EQ(quit_frame(), c.quit);
        frames_until(10);
        // The first point, unrounded, and no placement through place.
        const eng::Vec2 first = c.scene == "Port" ? eng::Vec2{300.3, 200.7} : eng::Vec2{410, 284};
        EXPECT_EQ(scene.player, first);
        EXPECT_TRUE(scene.placed.empty());
        scene.placed.clear();
    }
}

}  // namespace
