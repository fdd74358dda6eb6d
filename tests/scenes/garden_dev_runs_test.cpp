// Developer runs in the isles scene itself, driven frame by frame without a
// window: the seedling-box run judges itself, and a scene without its elder
// tree must end in a failed verdict rather than pass by skipping the strikes;
// the TELUK chapter run ends with exit code 1 when the chapter stalls.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dev/dev_shot.hpp"
#include "engine/input/input.hpp"
#include "scenes/garden_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

// The driver on the live isles, with a picture of its own and its end kept.
class IslesShot : public dev_shot {
public:
    using dev_shot::dev_shot;
    std::vector<std::string> run_args;
    std::string project;
    std::vector<int> ends;

protected:
    eng::Image _capture() override { return eng::Image(4, 4, eng::Color(0.2, 0.4, 0.6, 1)); }
    void _end(int code) override { ends.push_back(code); }
    std::vector<std::string> _args() const override { return run_args; }
    std::string _project_dir() const override { return project; }
    std::string _asked_scene() const override { return "garden"; }
};

struct RunCase {
    bool elder;
    std::string verdict;
};

class GardenRunTest : public GardenTest {
protected:
    TempDir tmp{"garden_runs"};
    // The run's taps and presses reach the player through the input, as in the game.
    eng::Input in;
    IslesShot* d = nullptr;

    void SetUp() override {
        GardenTest::SetUp();
        for (const char* a : {"swing", "interact", "move_left", "move_right", "move_up", "move_down", "bag", "map",
                              "quests", "pause", "dash"})
            in.map().add_action(a);
    }

    // Runs the switch to its end (or a bound of frames) and gives its lines.
    std::vector<std::string> run(const std::string& sw, int bound) {
        auto s = std::make_unique<IslesShot>(tmp.path + "/out", false);
        s->run_args = {sw};
        s->project = tmp.path;
        s->echo = false;
        d = s.get();
        tree->root()->add_child_node(std::move(s));
        for (int i = 0; i < bound && d->ends.empty(); ++i) {
            step();
            in.begin_frame();
        }
        return d->said;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static bool begins(const std::vector<std::string>& lines, const std::string& head) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
    }
};

class GardenDevRuns : public GardenRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(GardenDevRuns, TheSeedlingBoxRunJudgesItselfAndFailsWithoutTheElderTree) {
    const RunCase& c = GetParam();
    make();
    step();
    if (!c.elder) g->has_giant = false;
    const std::vector<std::string> lines = run("--v215", 900);
    // It runs to its own quit row, and a failed check does not change the exit code.
    EXPECT_EQ(d->ends, std::vector<int>{0});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.verdict);
    // The seedling box rules hold either way.
    EXPECT_TRUE(has(lines, "V215 OK  bibit terakhir: peti hilang, slot bebas"));
    EXPECT_EQ(begins(lines, "V215 pukulan sampai tumbang="), c.elder);
    EXPECT_EQ(has(lines, "V215 GAGAL pohon tetua ada"), !c.elder);
    // With the tree, nothing failed on the way.
    if (c.elder) EXPECT_FALSE(begins(lines, "V215 GAGAL"));
}

INSTANTIATE_TEST_SUITE_P(ElderTree, GardenDevRuns,
                         ::testing::Values(RunCase{true, "V215 SELESAI SEMUA OK"},
                                           RunCase{false, "V215 SELESAI ADA GAGAL"}),
                         [](const ::testing::TestParamInfo<RunCase>& i) {
                             return std::string(i.param.elder ? "Standing" : "Missing");
                         });

// The TELUK chapter run stops itself when the chapter does not move on: with
// no tree on TELUK that a blade can fell, seven counted fellings fall one short.
class GardenTelukRun : public GardenRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GardenTelukRun, EndsWithItsErrorAndOneWhenTheChapterDoesNotMoveOn) {
    const bool trees_left = GetParam();
    make();
    step();
    if (!trees_left)
        for (TreeRecord& t : g->trees)
            if (t.isle == "TELUK") t.hp_max = 0;
    // Frame 421 checks the chapter; the run goes on to its films after it.
    const std::vector<std::string> lines = run("--v28", 430);
    EXPECT_TRUE(has(lines, "V28 karang: jadi=true goal=18"));
    if (trees_left) {
        EXPECT_TRUE(d->ends.empty());
        EXPECT_TRUE(has(lines, "V28 setelah 8 tebangan Karang: goal=20 (harus 20)"));
        EXPECT_FALSE(logged_has("V28: Karang bridge or chapter progression failed"));
    } else {
        EXPECT_EQ(d->ends, std::vector<int>{1});
        EXPECT_TRUE(has(lines, "V28 setelah 8 tebangan Karang: goal=19 (harus 20)"));
        EXPECT_TRUE(logged_has("V28: Karang bridge or chapter progression failed"));
    }
}

INSTANTIATE_TEST_SUITE_P(TelukTrees, GardenTelukRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Choppable" : "Unchoppable");
                         });

}  // namespace
