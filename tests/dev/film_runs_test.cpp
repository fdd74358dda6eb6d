// The film runs, the journal thumbnails and the movie and trailer capture on
// the fake driver: their plans, tables, thumbnail images and frame timing.
#include <algorithm>
#include <cmath>

#include <filesystem>

#include "core/game.hpp"
#include "engine/io/paths.hpp"
#include "dev/film_stage.hpp"
#include "dev/thumb_image.hpp"
#include "dev/trailer_capture.hpp"
#include "dev_fixture.hpp"
#include "scenes/garden_records.hpp"
#include "story/story_log.hpp"

namespace {

// Queries on the driver that make() builds. A test runs at least one frame() before asking,
// because the driver starts in its first tree step.
class FilmRunTest : public DevFixture {
protected:
    // The pointers lead into the live plan, not to copies. Running rows can plan further rows, so
    // a test asks again after more frames instead of keeping an old result.
    std::vector<const PlanRow*> rows(const std::string& kind) const {
        std::vector<const PlanRow*> out;
        for (const auto& r : d->_plan)
            if (r.kind == kind) out.push_back(&r);
        return out;
    }
    // Searching backwards from position 0 can match only at the very start, so a line with the
    // prefix further in is not counted.
    std::vector<std::string> said_with(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& s : d->said)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
};

}  // namespace

TEST(ThumbImage, TheCutIsTheCentred16By9OfSixtyPercentOfTheWidth) {
    struct Case {
        int w, h;
        thumb_image::Cut want;
    };
    // For 640x360 the width is 640 * 0.6 = 384, the height 384 * 9 / 16 = 216, and the margins
    // (640 - 384) / 2 = 128 and (360 - 216) / 2 = 72. The 641x361 view gives the same cut because
    // fractions are dropped, and 800x600 shows that the height follows from the width and not from
    // the view's own shape.
    for (const Case& c : {Case{640, 360, {128, 72, 384, 216}}, Case{1280, 720, {256, 144, 768, 432}},
                          Case{641, 361, {128, 72, 384, 216}}, Case{800, 600, {160, 165, 480, 270}}}) {
        const thumb_image::Cut got = thumb_image::centre_cut(c.w, c.h);
        EXPECT_EQ(std::vector<int>({got.x, got.y, got.w, got.h}), std::vector<int>({c.want.x, c.want.y, c.want.w, c.want.h}))
            << c.w << "x" << c.h;
    }
}

TEST(ThumbImage, LanczosKeepsFlatColourAndEdgesWhereTheyWere) {
    // A view whose cut is red on its left half and blue on its right.
    eng::Image view(640, 360, eng::Color(0, 1, 0, 1));
    // The cut spans x 128 to 512 and y 72 to 288, so the two fills meet in its middle at x 320 and
    // the green is left wholly outside.
    view.fill_rect(128, 72, 192, 216, eng::Color(1, 0, 0, 1));
    view.fill_rect(320, 72, 192, 216, eng::Color(0, 0, 1, 1));
    const eng::Image th = thumb_image::cut_and_scale(view);
    ASSERT_EQ(th.width(), 144);
    ASSERT_EQ(th.height(), 81);
    // Both samples lie well away from the red and blue border, where the filter mixes the two, so
    // they must come out exact.
    EXPECT_EQ(th.rgba(10, 40), 0xff0000ffu);
    EXPECT_EQ(th.rgba(133, 40), 0x0000ffffu);
    // No green from outside the cut reaches in beyond the filter's own ringing.
    EXPECT_LT((th.rgba(30, 2) >> 16) & 0xff, 8u);
    // A flat image must keep its colour to the last bit, at the borders too. That holds only if
    // the filter weights add up to one at each output pixel, also where part of the filter falls
    // outside the image.
    const eng::Image flat = thumb_image::lanczos(eng::Image(50, 30, eng::Color::hex("58b548")), 20, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(flat.rgba(x, y), 0x58b548ffu) << x << "," << y;
}

TEST(ThumbImage, ColoursGoOnThePaletteAndFarOnesOnRampsOfTheirOwnLetters) {
    const thumb_image::Palette pal = thumb_image::parse_palette(
        "# a comment\n.  00000000  clear\nK  1f1a24    INK\nG  58b548    GREEN\nbad line\nW  f6efe0 CREAM\n");
    // Only well-formed colour lines give a letter: the comment, the clear entry and the malformed
    // line are all left out, and the order of the text is kept.
    ASSERT_EQ(pal.letters, "KGW");
    eng::Image img(4, 1);
    img.set_rgba(0, 0, 0x5ab64aff);   // near green
    img.set_rgba(1, 0, 0x201b25ff);   // near ink
    img.set_rgba(2, 0, 0x1a4a78ff);   // deep water: far from all three
    img.set_rgba(3, 0, 0x1a4a78ff);
    const thumb_image::Palette own = thumb_image::with_ramps(img, pal);
    // The two deep water pixels share one colour, so a single entry joins the three of the
    // palette, at index 3. Its letter must be a new one, or the grid text could not tell it from a
    // palette colour.
    ASSERT_EQ(own.colours.size(), 4u);
    EXPECT_EQ(own.colours[3], 0x1a4a78ffu);
    EXPECT_EQ(pal.letters.find(own.letters[3]), std::string::npos);
    const eng::Image on = thumb_image::on_palette(img, own);
    EXPECT_EQ(on.rgba(0, 0), 0x58b548ffu);
    EXPECT_EQ(on.rgba(1, 0), 0x1f1a24ffu);
    EXPECT_EQ(on.rgba(2, 0), 0x1a4a78ffu);
    // The last argument is the number of shared colours, here 3. Only entries from that index on
    // get a color line of their own, while G and K appear in the grid without one.
    const std::string text = thumb_image::pix_text(on, own, "t", pal.colours.size());
    EXPECT_EQ(text, std::string("# t\nsize 4 1\ncolor ") + own.letters[3] + " 1a4a78\ngrid\nGK" + own.letters[3] +
                        own.letters[3] + "\n");
}

TEST(FilmStage, GoalsSlotsAndTheThumbnailFrames) {
    EXPECT_EQ(film_stage::film_list().size(), 15u);
    EXPECT_EQ(film_stage::thumb_list().size(), 14u);
    EXPECT_EQ(film_stage::thumb_list().back(), "end_mati");
    // Endings, the return film and an unknown id such as "x" all come out at goal 32, the one the
    // finished story stands on.
    for (const auto& [id, g] : std::vector<std::pair<std::string, int>>{
             {"ch1", 1}, {"ch2", 3}, {"ch7", 20}, {"ch10", 29}, {"end_mati", 32}, {"pulih_return", 32}, {"x", 32}})
        EXPECT_EQ(film_stage::goal_of(id), g) << id;
    EXPECT_EQ(film_stage::thumb_frame(0, "ch1"), 144);
    EXPECT_EQ(film_stage::thumb_frame(12, "end_lindung"), 5464);
    EXPECT_EQ(film_stage::THUMB_END, 5940);
}

TEST_F(FilmRunTest, TheFilmRunPlansItsCyclesAndSetsThePathAndCounters) {
    make(tmp.path + "/out", false, {"--films", "--path=green"});
    frame();
    ASSERT_EQ(d->run, "--films");
    const auto shots = rows("shot");
    ASSERT_EQ(shots.size(), size_t(film_stage::FILM_CYCLES));
    EXPECT_EQ(shots[0]->frame, 90);
    EXPECT_EQ(std::get<std::string>(shots[129]->arg), "f129");
    // Cycles are 80 frames apart from frame 30 on, and the picture comes 60 frames into its cycle:
    // the first at 30 + 60 = 90, number 129 at 30 + 10320 + 60 = 10410.
    EXPECT_EQ(shots[129]->frame, 30 + 80 * 129 + 60);
    EXPECT_EQ(rows("call").size(), 2u * film_stage::FILM_CYCLES);
    for (const char* c : {"karang", "landai", "redam"}) EXPECT_EQ(Game.choices[c], "green");
    EXPECT_EQ(Game.stats.get("picked"), 3000);
    EXPECT_EQ(Game.stats.get("f_LINDUNG"), 40);
    EXPECT_TRUE(Game.has_flag("deed") && Game.has_flag("mill"));
    EXPECT_TRUE(Game.bridges.empty()) << "the film run leaves the bridges alone";
}

TEST_F(FilmRunTest, WithoutAFilmPlayingEachCycleStartsTheNextAndTheRunEndsAfterTheLast) {
    // No film player here: each film "ends" at once, so every cycle starts one.
    make(tmp.path + "/out", false, {"--films"});
    // The extra frame makes sure that the row on the cycle's first frame has run. Cycles 0 to 10
    // have then started one film each, which makes eleven.
    frames_until(film_stage::cycle_start(10) + 1);
    auto films = said_with("FILM ");
    ASSERT_EQ(films.size(), 11u);
    EXPECT_EQ(films[0], "FILM ch1 goal=1");
    EXPECT_EQ(films[6], "FILM ch7 goal=20");
    EXPECT_EQ(films[10], "FILM end_gemilang goal=32");
    EXPECT_TRUE(Game.has_flag("sold")) << "set from the start of end_gemilang";
    frames_until(film_stage::cycle_start(11) + 1);
    EXPECT_FALSE(Game.has_flag("sold")) << "until the start of the next film";
    EXPECT_TRUE(d->ends.empty());
    // Fifteen films use up cycles 0 to 14, so cycle 15 is the first with nothing left to start. It
    // adds no FILM line and ends the run with code 0.
    frames_until(film_stage::cycle_start(15) + 1);
    EXPECT_EQ(said_with("FILM ").size(), 15u);
    EXPECT_EQ(d->ends, std::vector<int>({0})) << "the first cycle that finds every film played ends the run";
}

TEST_F(FilmRunTest, OneFilmOnTheGreenPath) {
    make(tmp.path + "/out", false, {"--films", "--film=ch7", "--path=green"});
    // Cycle 0 plays the one chosen film and cycle 1 finds none left, so the run ends long before
    // its planned cycles are through.
    frames_until(film_stage::cycle_start(1) + 1);
    EXPECT_EQ(said_with("FILM "), std::vector<std::string>({"FILM ch7 goal=20"}));
    EXPECT_EQ(d->ends, std::vector<int>({0}));
}

TEST_F(FilmRunTest, AFilmThatDoesNotExistEndsTheRun) {
    make(tmp.path + "/out", false, {"--films", "--film=ch77"});
    frame();
    // An unknown film ends the run with code 1 in the first frame, with no rows planned, so a
    // mistyped name can't pass for a finished run.
    EXPECT_EQ(d->ends, std::vector<int>({1}));
    EXPECT_TRUE(d->_plan.empty());
}

TEST_F(FilmRunTest, TheThumbnailRunStagesAndPlansFourteenSlots) {
    const std::string root = eng::paths::assets_root();
    // The thumbnail run makes its banners folder under the assets root. The root is global, so it
    // points into the temporary folder for this test and is put back at the end.
    eng::paths::set_assets_root(tmp.path + "/assets");
    make(tmp.path + "/out", false, {"--banners"});
    frame();
    ASSERT_EQ(d->run, "--banners");
    EXPECT_EQ(Game.bridges, GameCore::BRIDGE_COST);
    EXPECT_EQ(Game.flags.size(), 9u);
    const auto calls = rows("call");
    ASSERT_EQ(calls.size(), 14u);
    for (size_t n = 0; n < calls.size(); ++n) EXPECT_EQ(calls[n]->frame, film_stage::thumb_slot(int(n)));
    // The first slot, on time: its skips (none for ch1), the clean view and the picture.
    frames_until(21);
    std::vector<int> at;
    // The open range from 20 to 440 keeps out the rows that start the slots, leaving just what the
    // first slot planned when it ran. The later row, 144, is the frame that thumb_frame(0, "ch1")
    // gives.
    for (const auto* r : rows("call"))
        if (r->frame > 20 && r->frame < 440) at.push_back(r->frame);
    EXPECT_EQ(at, std::vector<int>({140, 144}));
    EXPECT_EQ(Game.goal, 1);
    EXPECT_EQ(rows("quit").size(), 0u) << "the end is planned by the last slot";
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path + "/assets/banners"));
    eng::paths::set_assets_root(root);
}

TEST_F(FilmRunTest, TheJournalTour) {
    make(tmp.path + "/out", false, {"--movie=log"});
    frame();
    EXPECT_EQ(Game.goal, 23);
    // Goal 23 is where chapter 8 begins, so the first two choices are made and "redam" is still
    // open. The flags agree: the film of chapter 8 counts as seen, that of chapter 9 does not.
    EXPECT_EQ(Game.choices, (std::map<std::string, std::string>{{"karang", "green"}, {"landai", "gold"}}));
    EXPECT_TRUE(Game.has_flag("cine_ch8") && !Game.has_flag("cine_ch9") && Game.has_flag("elder"));
    EXPECT_EQ(StoryLog::dev_seen, std::vector<std::string>({"setengah"}));
    EXPECT_EQ(Game.stats.get("picked"), 900);
    const auto taps = rows("tap");
    ASSERT_EQ(taps.size(), 24u);
    EXPECT_EQ(taps.front()->frame, 98);
    EXPECT_EQ(taps[15]->frame, 636);
    EXPECT_EQ(std::get<std::string>(taps[15]->arg), "interact");
    EXPECT_EQ(rows("quit").front()->frame, 1116);
    // This list is static and outlives the driver, so it is emptied here to keep the tour's entry
    // out of later tests.
    StoryLog::dev_seen.clear();
}

TEST_F(FilmRunTest, TheWalk) {
    scene.points["home_pt"] = {500, 400};
    make(tmp.path + "/walk", false, {"--movie=walk"});
    frame();
    EXPECT_EQ(Game.money, 240);
    EXPECT_EQ(rows("place").front()->frame, 30);
    // The start is placed relative to the hut door: (500, 400) moved by (-40, +90) gives (460,
    // 490).
    EXPECT_EQ(std::get<eng::Vec2>(rows("place").front()->arg), (eng::Vec2{460, 490}));
    // As many releases as presses, so the walk leaves no action held down.
    EXPECT_EQ(rows("press").size(), 9u);
    EXPECT_EQ(rows("release").size(), 9u);
    // The run is read at two moments, since its staged gains come at set frames: by 690 one item
    // and 50 coins (240 to 290), by 784 a second item and the end of the run.
    frames_until(690);
    EXPECT_EQ(Game.basket.size(), 1u);
    EXPECT_EQ(Game.money, 290);
    frames_until(784);
    EXPECT_EQ(Game.basket.size(), 2u);
    EXPECT_EQ(d->ends, std::vector<int>({0}));
}

TEST_F(FilmRunTest, TheWalkWithoutTheHutDoorFailsAndSaysWhy) {
    // Not skips: the isles are in the build; the run was started elsewhere,
    // or the isles' data lost the point the walk starts from.
    struct Case {
        const char* scene;
        const char* words;
    };
    for (const Case c : {Case{"Port", "starts in the isles (--scene=garden), not in \"Port\""},
                         Case{"Garden", "names no hut door (home_pt)"}}) {
        SCOPED_TRACE(c.scene);
        errors.clear();
        // The driver of the round before leaves the tree first, so that only one driver steps and
        // reports in each round. In the first round there is none yet.
        if (d) tree.root()->remove_child(d);
        scene.nm = c.scene;
        make(tmp.path + "/walk", false, {"--movie=walk"});
        frame();
        EXPECT_EQ(d->ends, std::vector<int>({1}));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(c.words), std::string::npos) << errors.back();
        // The message must not carry the words for something that is not built, since both cases
        // are real failures of the run.
        EXPECT_EQ(errors.back().find(dev_shot::NOT_BUILT), std::string::npos) << errors.back();
        EXPECT_TRUE(d->_plan.empty());
    }
}

TEST_F(FilmRunTest, AFilmMovieEndsOnceAfterTheFirstCheckThatFindsItOver) {
    make(tmp.path + "/out", false, {"--movie=film:ch2"});
    frame();
    EXPECT_EQ(Game.goal, 3);
    // A row every ten frames from frame 30 on gives this count and this last frame: 30 + 6000 * 10
    // = 60030.
    EXPECT_EQ(rows("call").size(), 6001u);
    EXPECT_EQ(rows("call").back()->frame, 60030);
    // No film player: the first check (frame 40) finds the film over.
    frames_until(120);
    // By frame 120 several later checks have also found the film over, yet there is a single quit
    // row, 36 frames after the first check: 40 + 36 = 76.
    const auto quits = rows("quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]->frame, 40 + 36);
    EXPECT_EQ(d->ends, std::vector<int>({0}));
}

TEST_F(FilmRunTest, AMovieKindOfNoSequenceStagesAndRunsOn) {
    make(tmp.path + "/out", false, {"--movie=anything"});
    frames_until(200);
    // The run is known by its prefix alone. An unknown kind after it still gets the staging, but
    // nothing plans an end, so after 200 frames it is still going.
    EXPECT_EQ(d->run, "--movie=");
    EXPECT_TRUE(d->ends.empty());
    EXPECT_TRUE(Game.has_flag("contract"));
    EXPECT_EQ(Game.weather, "clear");
}

TEST(TrailerCapture, FixedRateEasingAndRoute) {
    struct Case {
        std::vector<std::string> args;
        int want;
    };
    // Both spellings of the option are read. A word, a zero or a missing value falls back to the
    // given 60, so a later division by the rate never meets zero.
    for (const Case& c : {Case{{}, 60}, Case{{"--fixed-fps", "30"}, 30}, Case{{"--fixed-fps=24"}, 24},
                          Case{{"--fixed-fps", "x"}, 60}, Case{{"--fixed-fps", "0"}, 60}, Case{{"--fixed-fps"}, 60}})
        EXPECT_EQ(TrailerCapture::fps_from(c.args, 60), c.want);
    EXPECT_EQ(TrailerCapture::eased({0, 0}, {100, 50}, 0), (eng::Vec2{0, 0}));
    EXPECT_EQ(TrailerCapture::eased({0, 0}, {100, 50}, 1), (eng::Vec2{100, 50}));
    EXPECT_EQ(TrailerCapture::eased({0, 0}, {100, 50}, 0.5), (eng::Vec2{50, 25}));
    // The easing is 3t^2 - 2t^3: at a quarter of the time 0.1875 - 0.03125 = 0.15625 of the way,
    // which is 15.625 of 100. It starts and stops gently and passes the middle at half time.
    EXPECT_NEAR(TrailerCapture::eased({0, 0}, {100, 0}, 0.25).x, 15.625, 1e-9);
    EXPECT_DOUBLE_EQ(TrailerCapture::iso({3, 2}), 5.0);
    std::vector<TreeRecord> ts(4);
    ts[0].pos = {100, 0};
    ts[1].pos = {10, 0};
    ts[2].pos = {50, 0};
    ts[3].pos = {0, 40};
    std::vector<TreeRecord*> in;
    for (auto& t : ts) in.push_back(&t);
    // The route takes the nearest tree from the last stop, not from the start. After (50, 0) the
    // tree at (100, 0) is 50 away and comes before (0, 40), though that one is closer to the
    // start. The result holds the same pointers in a new order.
    const auto out = TrailerCapture::_route(in, {0, 0});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], &ts[1]);
    EXPECT_EQ(out[1], &ts[2]);
    EXPECT_EQ(out[2], &ts[0]);
    EXPECT_EQ(out[3], &ts[3]);
    EXPECT_EQ(TrailerCapture::scene_of("trailer:sell"), "Port");
    EXPECT_EQ(TrailerCapture::scene_of("trailer:harvest"), "Garden");
    // An empty name means that this trailer is tied to neither scene.
    EXPECT_EQ(TrailerCapture::scene_of("trailer:world"), "");
}

TEST_F(FilmRunTest, TheSpeedTrailerHoldsItsMoveForTwoSecondsOfFrames) {
    make(tmp.path + "/out", false, {"--movie=trailer:speed"});
    int ended_at = 0;
    while (d->_f < 200 && d->ends.empty()) frame();
    ended_at = d->_f;
    // Outside a window there is no engine command line: the default rate.
    EXPECT_EQ(d->_fps, 60);
    ASSERT_EQ(d->ends, std::vector<int>({0}));
    // The move begins in frame 1 and lasts 2 seconds at 60 frames a second, hence 120 more. The
    // loop above stops at 200 so that a run that never ends fails here instead of hanging.
    EXPECT_EQ(ended_at, 1 + 120);
    const auto lines = said_with("TR speed ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" fps=60 scale=1.00"), std::string::npos) << lines[0];
    // Lengths follow the rate at the time of the call: at 30 a second 2.0 gives 60 frames, and
    // 0.06 gives 1.8, which becomes 2 and not 1.
    d->_fps = 30;
    EXPECT_EQ(d->frames(2.0), 60);
    EXPECT_EQ(d->frames(0.06), 2);
}
