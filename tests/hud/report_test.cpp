// The ending screen and the final report: the report's figures and text,
// the timing gates of both screens, saving the picture and the text into
// the documents folder, copying, and the season of mending after continuing.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/io/files.hpp"
#include "engine/io/paths.hpp"
#include "engine/os/desktop.hpp"
#include "hud/report_screen.hpp"
#include "support/hud_fixture.hpp"
#include "support/temp_dir.hpp"
#include "seams/cinema_iface.hpp"

namespace {

// A film player that runs a film's completion as soon as it is started.
struct PlayingCinema : FakeCinema {
    std::vector<std::string> played, completed;
    // The completion runs inside the call, so whatever waits for the film has already happened
    // when the caller gets control back. The id is recorded first, and done may be empty.
    void play_now(const std::string& id, std::function<void()> done, bool) override {
        played.push_back(id);
        if (done) done();
    }
    void complete_story_film(const std::string& id) override { completed.push_back(id); }
};

class ReportTest : public HudTest {
public:
    TempDir docs{"report_docs"};
    PlayingCinema cinema;
    int shots = 0;
    std::time_t when = 0;
    void SetUp() override {
        HudTest::SetUp();
        Game.cinema = &cinema;
        // Saved reports land in the temporary folder, not in the real documents of whoever runs
        // the tests.
        eng::paths::set_documents_dir_override(docs.path);
        // 2026-03-04 05:06:07 local time.
        std::tm tm{};
        // tm_year counts from 1900 and tm_mon from 0, so 126 is 2026 and 2 is March.
        tm.tm_year = 126, tm.tm_mon = 2, tm.tm_mday = 4, tm.tm_hour = 5, tm.tm_min = 6, tm.tm_sec = 7;
        // -1 lets mktime work out daylight saving for the local zone. A fixed 0 or 1 could move
        // the hour by one, and the hour is part of the expected file name.
        tm.tm_isdst = -1;
        when = std::mktime(&tm);
        // A clock that stands still makes the file names predictable and puts two saves into the
        // same second.
        report().clock = [this] { return when; };
        // The picture is half as wide and high as the saved file must be, so the saving test also
        // sees it enlarged to 1280 by 720.
        report().capture = [this] {
            ++shots;
            return eng::Image(640, 360, eng::Color(10, 20, 30, 255));
        };
    }
    void TearDown() override {
        // The override is set through a free function, not held by the fixture, so it has to be
        // dropped here before another test runs.
        eng::paths::set_documents_dir_override("");
        HudTest::TearDown();
    }
    ReportScreen& report() { return *dynamic_cast<ReportScreen*>(hud->screen("report")); }
    // The path without its ending: the picture and the text share it and differ in .png and .txt.
    std::string base() const { return docs.path + "/PelgaroPlimo/laporan_20260304_050607"; }
    // Tests run at 60 frames a second, so 0.9 s is 54 frames and 1.2 s is 72. Rounding keeps a
    // product that falls just under a whole number from losing a frame.
    void open_after(double s) {
        hud->open_report();
        frames(int(std::lround(s * 60)));
    }
    void fill_run() {
        Game.day = 23;
        for (auto [k, v] : std::vector<std::pair<const char*, int>>{
                 {"ffb", 140}, {"log", 5}, {"hard", 3}, {"pine", 2}, {"felled", 17}, {"planted", 9},
                 {"fplanted", 12}, {"doused", 4}, {"earned", 5600}, {"max_money", 2100}, {"fines", 300},
                 {"land_marks", 2}})
            Game.stats[k] = v;
        // Two of the three regional choices are made, so one region's row still shows its dash.
        Game.choices["karang"] = "gold";
        Game.choices["landai"] = "green";
        Game.flags.insert("elder");
        Game.flags.insert("seized");
    }
};

}  // namespace

TEST_F(ReportTest, EighteenRowsFromTheRunsFigures) {
    fill_run();
    const auto rows = ReportScreen::report_rows();
    // Stops the test here on a wrong count, because the loop below indexes rows by the length of
    // the expected list.
    ASSERT_EQ(rows.size(), 18u);
    // Wood sold is the sum of three stats: 5 log, 3 hard and 2 pine make 10. The marks row sets
    // land_marks against a top of 3.
    const std::vector<std::pair<std::string, std::string>> want = {
        {"PLAY TIME", Game.play_time_text()}, {"DAYS ON THE ISLES", "23"}, {"BUNCHES SOLD", "140"},
        {"WOOD SOLD", "10"}, {"TREES FELLED", "17"}, {"PALMS PLANTED", "9"},
        {"FOREST SEEDLINGS PLANTED", "12"}, {"FIRES BEATEN OUT", "4"}, {"COINS EARNED", "5600"},
        {"MOST COINS AT ONCE", "2100"}, {"SETORAN FINES PAID", "300"}, {"MARKS ON THE LAND PAPERS", "2/3"},
        {"TELUK", "HILL FELLED"}, {"PESISIR", "SAND FENCE BUILT"}, {"RAWA", "-"},
        {"THE ELDER TREE", "FELLED"}, {"THE LAND PAPERS", "SEIZED"},
        {"AVERAGE LAND HEALTH", std::to_string(Game.land_avg())}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rows[i].label, want[i].first) << i;
        EXPECT_EQ(rows[i].value, want[i].second) << rows[i].label;
    }
    // Sold wins over seized; with neither the papers are kept.
    Game.flags.insert("sold");
    EXPECT_EQ(ReportScreen::report_rows()[16].value, "SOLD");
    // This removes the elder flag as well, so row 15 goes from FELLED to STANDING while row 16
    // goes to KEPT.
    Game.flags.clear();
    EXPECT_EQ(ReportScreen::report_rows()[16].value, "KEPT");
    EXPECT_EQ(ReportScreen::report_rows()[15].value, "STANDING");
    // No choices made: a dash for each region.
    Game.choices.clear();
    for (int i : {12, 13, 14}) EXPECT_EQ(ReportScreen::report_rows()[i].value, "-");
}

TEST_F(ReportTest, TheTextHoldsTheHeadingTheFiguresAndTheIsles) {
    fill_run();
    Game.flags.erase("seized");   // no longer the city's ending
    const std::string text = ReportScreen::report_text();
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 28u) << text;
    // getline drops the line ends and gives no extra line for the last one, so the closing newline
    // is checked on the text itself.
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(lines[0], "PELGARO PLIMO - FINAL REPORT");
    EXPECT_EQ(lines[1], GameCore::ENDING_NAMES.at(Game.ending_kind()));
    EXPECT_EQ(lines[2], ReportScreen::_ending_sub());
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "PLAY TIME: " + Game.play_time_text());
    EXPECT_EQ(lines[5], "DAYS ON THE ISLES: 23");
    EXPECT_EQ(lines[16], "TELUK: HILL FELLED");
    EXPECT_EQ(lines[19], "THE ELDER TREE: FELLED");
    EXPECT_EQ(lines[22], "");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(lines[23 + k], GameCore::LAND_ISLES[k] + ": " + std::to_string(Game.isle_health(GameCore::LAND_ISLES[k])));
}

TEST_F(ReportTest, TheEndingClosesOnlyAfterItsWaitAndShowsItsRowsOneByOne) {
    hud->open_ending();
    frames(66);   // 1.1 s
    press("interact");
    EXPECT_EQ(hud->menu, "ending") << "too early";
    {
        hud->_end_t = 0.74;
        eng::Canvas c = drawn();
        EXPECT_TRUE(has_text(c, "LOGS SOLD"));
        EXPECT_FALSE(has_text(c, "TREES FELLED")) << "the fourth row waits for 0.75 s";
        // Puts the clock back to where the 66 frames left it. From 0.74 the twelve frames below
        // would reach only 0.94 s, and the press would still come too early.
        hud->_end_t = 1.1;
    }
    frames(12);   // 1.3 s
    press("interact");
    EXPECT_EQ(hud->menu, "");
    // The variant after leaving the isles.
    Game.flags.insert("left");
    hud->open_ending();
    hud->_end_t = 1.3;
    eng::Canvas c = drawn();
    EXPECT_TRUE(has_text(c, "LINDUNG IS BEHIND YOU"));
    EXPECT_TRUE(has_text(c, "TREES LOST TO FIRE"));
    EXPECT_TRUE(has_text(c, "DAYS UNDER CONTRACT"));
}

TEST_F(ReportTest, TheReportIgnoresTheFirstSecondAndShowsItsRowsInTime) {
    open_after(0.9);
    key(eng::KEY_S);
    // A save takes its picture on a later frame, so a key wrongly accepted would show up in shots
    // by now.
    frames(3);
    EXPECT_EQ(shots, 0) << "S at 0.9 s does nothing";
    hud->_end_t = 1.65;
    eng::Canvas c = drawn();
    EXPECT_FALSE(has_text(c, "AVERAGE LAND HEALTH"));
    hud->_end_t = 1.71;
    c = drawn();
    EXPECT_TRUE(has_text(c, "AVERAGE LAND HEALTH"));
    // The hint may be drawn as one string or as separate labels; either passes.
    EXPECT_TRUE(has_text(c, "S SAVE REPORT   C COPY TEXT   E CONTINUE") || has_text(c, "SAVE REPORT"));
}

TEST_F(ReportTest, SavingWritesThePictureAndTheTextIntoTheDocumentsFolder) {
    open_after(1.2);
    key(eng::KEY_S);
    EXPECT_EQ(shots, 0) << "the picture waits for a drawn frame";
    frames(3);
    EXPECT_EQ(shots, 1);
    ASSERT_TRUE(eng::files::is_file(base() + ".png"));
    ASSERT_TRUE(eng::files::is_file(base() + ".txt"));
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::files::read_bytes(base() + ".png", png));
    // Decoding shows that the file is a complete PNG, not just that something was written under
    // the name.
    const auto img = eng::Image::decode_png(png.data(), png.size());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 1280);
    EXPECT_EQ(img->height(), 720);
    std::string text;
    ASSERT_TRUE(eng::files::read_text(base() + ".txt", text));
    EXPECT_EQ(text, ReportScreen::report_text());
    EXPECT_EQ(report()._report_saved, ReportScreen::SAVED_LINE);
    EXPECT_TRUE(has_text(drawn(), ReportScreen::SAVED_LINE));
    EXPECT_EQ(hud->menu, "report") << "saving leaves the report open";
    // Again within the same second: the same two names, written afresh.
    key(eng::KEY_S);
    // The old line goes as soon as the key is pressed, before the capture, or it would be part of
    // the new picture.
    EXPECT_EQ(report()._report_saved, "") << "the next picture shows no old line";
    frames(3);
    EXPECT_EQ(shots, 2);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(docs.path + "/PelgaroPlimo")) files += e.is_regular_file();
    // Still one picture and one text after two saves: the second pair replaced the first and no
    // numbered copies appeared.
    EXPECT_EQ(files, 2);
}

TEST_F(ReportTest, NoPictureMeansNoFilesAndAFailedWriteSaysSo) {
    open_after(1.2);
    {
        // An empty image stands for a capture that gave nothing. The text is then not written
        // either, and neither the saved nor the failed line appears.
        report().capture = [this] {
            ++shots;
            return eng::Image();
        };
        key(eng::KEY_S);
        frames(3);
        EXPECT_EQ(shots, 1);
        EXPECT_FALSE(eng::files::exists(base() + ".png"));
        EXPECT_FALSE(eng::files::exists(base() + ".txt"));
        EXPECT_EQ(report()._report_saved, "");
    }
    {
        // A folder stands where the picture should go: the write fails.
        report().capture = [] { return eng::Image(1280, 720, eng::Color(1, 2, 3, 255)); };
        // This also creates the report folder itself, so the one thing in the way of the picture
        // is the directory that bears its name.
        std::filesystem::create_directories(base() + ".png");
        // Clears the sounds played so far, so the count below belongs to the failed save alone.
        audio.played.clear();
        key(eng::KEY_S);
        frames(3);
        EXPECT_EQ(report()._report_saved, ReportScreen::FAILED_LINE);
        EXPECT_NE(report()._report_saved, ReportScreen::SAVED_LINE);
        EXPECT_EQ(audio.count("goal"), 0);
        EXPECT_FALSE(has_text(drawn(), ReportScreen::SAVED_LINE));
    }
}

TEST_F(ReportTest, TheReportFolderFallsBackToTheDataFolder) {
    EXPECT_EQ(ReportScreen::report_dir(), docs.path + "/PelgaroPlimo");
    TempDir data{"report_data"};
    eng::paths::set_user_data_dir_override(data.path);
    Game._dev_mode = true;
    // The documents override is still in force here, so it is the developer flag that moves the
    // folder.
    EXPECT_EQ(ReportScreen::report_dir(), data.path + "/PelgaroPlimo") << "developer runs keep the documents clean";
    Game._dev_mode = false;
    eng::paths::set_user_data_dir_override("");
    EXPECT_EQ(ReportScreen::_base_name(when), "laporan_20260304_050607");
}

TEST_F(ReportTest, CopyPutsTheTextOnTheClipboard) {
    open_after(1.2);
    key(eng::KEY_C);
    // Copying needs no frame afterwards, unlike saving, because it does not wait for a picture.
    EXPECT_EQ(eng::os::get_clipboard(), ReportScreen::report_text());
    EXPECT_EQ(report()._report_saved, ReportScreen::COPIED_LINE);
    EXPECT_EQ(audio.count("pickup"), 1);
}

TEST_F(ReportTest, ContinuingStartsTheSeasonOfMendingOnce) {
    {
        // The city's ending: the return film, then its dialog.
        Game.flags.insert("ended");
        Game.flags.insert("sold");
        open_after(1.2);
        press("interact");
        EXPECT_EQ(hud->menu, "");
        EXPECT_TRUE(Game.has_flag("pulih_tip"));
        // Continuing just queues the film; the next frame starts it, and its completion is then
        // reported to the cinema.
        EXPECT_EQ(cinema.pending, std::vector<std::string>{"pulih_return"});
        frame();
        EXPECT_EQ(cinema.played, std::vector<std::string>{"pulih_return"});
        EXPECT_EQ(cinema.completed, std::vector<std::string>{"pulih_return"});
    }
    {
        // Open again later: neither starts.
        open_after(1.2);
        click({320, 180});
        EXPECT_EQ(hud->menu, "");
        frame();
        EXPECT_EQ(cinema.played.size(), 1u);
    }
    {
        // Any other ending: the dialog at once.
        Game.flags.erase("pulih_tip");
        Game.flags.erase("sold");
        open_after(1.2);
        press("interact");
        EXPECT_EQ(cinema.played.size(), 1u);
        EXPECT_EQ(hud->menu, "talk");
    }
}
