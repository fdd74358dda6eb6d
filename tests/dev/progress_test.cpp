// The progress plans outside the scenes they need, and the way their result
// lines write values. Their runs in the real scenes are the e2e_v2*,
// e2e_probe_* and e2e_work tests.
#include "dev/progress_kit.hpp"
#include "dev_fixture.hpp"

namespace {

class ProgressPlanTest : public DevFixture {};

TEST_F(ProgressPlanTest, EveryPlanOutsideTheIslesEndsWithOneAndSaysWhatItNeeds) {
    // The fixture's current scene is a plain node, neither the isles nor the city.
    for (const char* run : {"--v212", "--v215", "--v210", "--probe", "--work", "--v29", "--v28"}) {
        errors.clear();
        if (d) tree.root()->remove_child(d);
        make(tmp.path + "/p", false, {run});
        EXPECT_EQ(d->ends, (std::vector<int>{1})) << run;
        EXPECT_EQ(d->run, "") << run;
        EXPECT_TRUE(d->_plan.empty()) << run;
        ASSERT_EQ(errors.size(), 1u) << run;
        EXPECT_NE(errors[0].find(std::string("the run ") + run + " needs the isles scene"), std::string::npos)
            << errors[0];
        // A fault of the run, not a skip.
        EXPECT_EQ(errors[0].find(dev_shot::NOT_BUILT), std::string::npos) << errors[0];
    }
}

TEST(ProgressLines, ValuesReadAsTheLinesWriteThem) {
    struct Case {
        std::string got, want;
    };
    const std::vector<Case> cases = {
        {progress::num(7.3), "7.3"},
        {progress::num(12.0), "12"},
        {progress::num(0.004), "0"},
        {progress::num(-0.001), "0"},
        {progress::num(17.654), "17.65"},
        {progress::pt(eng::Vec2{686.4, 383.2}), "(686.4, 383.2)"},
        {progress::pt(std::optional<eng::Vec2>{}), "none"},
        {progress::whole(eng::Vec2{1945.6, 727.5}), "(1946, 728)"},
        {progress::list({}), "[]"},
        {progress::list({"ffb", "box_seed"}), "[ffb, box_seed]"},
        {progress::yes(false), "false"},
        {progress::setoran(SetoranState{5, 1100, 600, 1}), "{due=5 need=1100 base=600 n=1}"},
        {progress::setoran(std::nullopt), "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
