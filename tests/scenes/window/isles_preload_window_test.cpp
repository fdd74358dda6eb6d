// The isles set up from files read ahead on workers, in a real window: the
// water mask taken from the workers is the one the scene reads itself, and
// once the still has faded the picture is the one of isles set up in one go
// (same seed, same frames since the set-up). Skipped without a display.
#include "garden_window_fixture.hpp"

#include <thread>

#include "engine/os/rng.hpp"

#include "scenes/isles_curtain.hpp"
#include "scenes/isles_preload.hpp"

class PreloadWindow : public GardenWindowFixture {
protected:
    PreloadWindow() : GardenWindowFixture("isles_preload_window", false) {}
    static constexpr int AFTER = 40;   // frames after the set-up: past the still's fade
    // The isles at the hut door, AFTER frames after their set-up.
    eng::Image settled() {
        g->player->place(g->home_pt + eng::Vec2(8, 6));
        g->player->moving = false;
        frames(AFTER);
        return app->capture();
    }
};

TEST_F(PreloadWindow, TheIslesReadAheadLookTheSameAsTheIslesReadInPlace) {
    // In one go (the fixture's own start, again from a known seed).
    app->tree().set_scene(nullptr);
    eng::Rng::global().seed(11);
    g = static_cast<Garden*>(app->start_scene(GameCore::SCENE_GARDEN));
    ASSERT_TRUE(g && g->isles_in());
    const std::vector<uint8_t> mask = g->water_mask ? g->water_mask->image().bytes() : std::vector<uint8_t>{};
    ASSERT_FALSE(mask.empty());
    const eng::Image ref = settled();
    shot("in_one_go");

    // Read ahead: the title's frame first, then the set-up in the next.
    app->tree().set_scene(nullptr);
    IslesPreload::start(std::string(ISLES_DATA_DIR) + "/assets");
    while (!IslesPreload::ready()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    g = static_cast<Garden*>(app->start_scene(GameCore::SCENE_GARDEN));
    ASSERT_TRUE(g && !g->isles_in());
    frames(1);
    ASSERT_FALSE(g->isles_in());
    eng::Rng::global().seed(11);
    // The set-up's step alone: once drawn, the mask's pixels live on the GPU only.
    app->tree().step(1.0 / 60);
    ASSERT_TRUE(g->isles_in());
    ASSERT_TRUE(g->water_mask);
    EXPECT_EQ(g->water_mask->image().bytes(), mask);
    const eng::Image got = settled();
    shot("read_ahead");
    EXPECT_EQ(g->find_child("IslesCurtain"), nullptr);
    ASSERT_EQ(got.width(), ref.width());
    ASSERT_EQ(got.height(), ref.height());
    size_t differ = 0;
    for (size_t i = 0; i < got.bytes().size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(got.bytes()[i + c]) - int(ref.bytes()[i + c])));
        differ += d > 2;
    }
    const size_t pixels = got.bytes().size() / 4;
    EXPECT_LT(differ, pixels / 100) << differ << " of " << pixels << " pixels differ";
}
