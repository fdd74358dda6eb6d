// The stress tester's options, its folder and its status line.
#include <gtest/gtest.h>

#include "dev/dev_stress.hpp"

namespace {

// The case's last field is compared with the number of refused arguments, so the wording of the
// complaints stays free.
TEST(DevStress, OptionsReadTheirValuesAndBadOnesKeepTheDefaults) {
    struct Case {
        std::vector<std::string> args;
        bool seeded;
        uint64_t seed;
        double secs;
        std::optional<std::string> only;
        size_t bad;
    };
    // In the second row --stress is not counted as bad. A negative seed is taken and wraps, so -3
    // becomes 2^64 - 3. In the fourth row all four values are refused, leaving seeded false and
    // secs at 120, while a plain 0 is a valid length.
    const std::vector<Case> cases = {
        {{}, false, 0, 120.0, std::nullopt, 0},
        {{"--stress", "--seed=42", "--secs=2.5", "--only=crud"}, true, 42, 2.5, "crud", 0},
        {{"--seed=-3"}, true, uint64_t(-3), 120.0, std::nullopt, 0},
        {{"--seed=x1", "--secs=", "--secs=-4", "--secs=nan"}, false, 0, 120.0, std::nullopt, 4},
        {{"--secs=0"}, false, 0, 0.0, std::nullopt, 0},
        {{"--only="}, false, 0, 120.0, "", 0},
    };
    for (const auto& c : cases) {
        const auto o = dev_stress::read_options(c.args);
        // back() on an empty list is undefined, so the case without arguments needs its own label.
        SCOPED_TRACE(c.args.empty() ? std::string("none") : c.args.back());
        EXPECT_EQ(o.seeded, c.seeded);
        // Without a seed on the command line the seed's value is left open, so it is not compared.
        if (c.seeded) {
            EXPECT_EQ(o.seed, c.seed);
        }
        EXPECT_DOUBLE_EQ(o.secs, c.secs);
        // The optional keeps "not given" (nullopt) apart from "given but empty" ("").
        EXPECT_EQ(o.only, c.only);
        EXPECT_EQ(o.bad.size(), c.bad);
    }
}

TEST(DevStress, OnlyNamesOnePhaseAndAnyOtherNameRunsNone) {
    const std::vector<std::string> phases = {"replay", "race", "crud", "monkey"};
    dev_stress::Options all;
    for (const auto& p : phases) EXPECT_TRUE(dev_stress::runs(all, p));
    const auto monkey = dev_stress::read_options({"--only=monkey"});
    for (const auto& p : phases) EXPECT_EQ(dev_stress::runs(monkey, p), p == "monkey");
    const auto other = dev_stress::read_options({"--only=everything"});
    for (const auto& p : phases) EXPECT_FALSE(dev_stress::runs(other, p));
}

TEST(DevStress, TestPlayersLiveInAFolderOfTheProcess) {
    // The root comes in with its closing slash and the result ends in one too, so file names can
    // be appended directly.
    EXPECT_EQ(dev_stress::test_root("/home/u/.local/share/isles/", 4242),
              "/home/u/.local/share/isles/_test_profiles_4242/");
}

TEST(DevStress, StatusLineHasItsFieldsInOrder) {
    EXPECT_EQ(dev_stress::status_line(1500, 118, 60, 2900, 2890, 10, "race 2", "Garden", "talk", true, 0),
              "STRESS 1500 mem=118MB vram=60MB obj=2900 node=2890 yatim=10 race 2 | scene=Garden menu=talk "
              "film=true profil=0");
    EXPECT_EQ(dev_stress::status_line(0, 0, 0, 1, 1, 0, "monkey", "-", "-", false, -1),
              "STRESS 0 mem=0MB vram=0MB obj=1 node=1 yatim=0 monkey | scene=- menu=- film=false profil=-1");
}

TEST(DevStress, TheRandomInputPicksFromItsTables) {
    size_t interact = 0, pause = 0;
    // Each comparison adds 0 or 1. The repeats act as weights: an even pick would give "interact"
    // 3 times in 17 and "pause" 2 in 17.
    for (const char* a : dev_stress::ACTS) {
        interact += std::string(a) == "interact";
        pause += std::string(a) == "pause";
    }
    EXPECT_EQ(dev_stress::ACTS.size(), 17u);
    EXPECT_EQ(interact, 3u);
    EXPECT_EQ(pause, 2u);
    EXPECT_EQ(dev_stress::raw_keys().size(), 6u);
}

}  // namespace
