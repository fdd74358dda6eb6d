// The isles set up from pictures decoded ahead on workers: the scene stands
// first as its HUD over the curtain's still, then comes in as the same isles
// a set-up in one go builds; what the player asked for meanwhile (Continue's
// place, leaving the title) is kept; pictures the workers could not read are
// read by the scene itself.
#include "scenes/garden_fixture.hpp"

#include <functional>
#include <new>

#include "engine/input/input_event.hpp"
#include "engine/io/files.hpp"
#include "engine/video/canvas.hpp"
#include "scenes/isles_curtain.hpp"
#include "scenes/isles_preload.hpp"
#include "support/temp_dir.hpp"

namespace {

IslesCurtain* curtain_of(Garden* g) { return dynamic_cast<IslesCurtain*>(g->find_child("IslesCurtain")); }

struct Built {
    std::vector<uint8_t> ground;
    size_t trees = 0;
    eng::Vec2 player;
};

Built built(const Garden& g) { return {g._ground, g.trees.size(), g.player ? g.player->pos_f : eng::Vec2{}}; }

}  // namespace

class IslesPreloadTest : public GardenTest {
public:
    void TearDown() override {
        IslesPreload::drop();
        GardenTest::TearDown();
    }
    // Steps until the isles are in (a few frames once the workers are done).
    // The workers are waited for by the clock first, with room for a loaded
    // machine or a sanitizer build, so the frames only count the scene's part.
    bool step_until_in(int most = 600) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!IslesPreload::ready() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (int i = 0; i < most && !g->isles_in(); ++i) {
            step();
            if (!g->isles_in()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return g->isles_in();
    }
    Built in_one_go() {
        make();
        EXPECT_TRUE(g->isles_in());
        Built b = built(*g);
        tree->set_scene(nullptr);
        Game.tree_states_ready = false;
        Game.tree_states.clear();
        eng::Rng::global().seed(7);
        return b;
    }
};

TEST_F(IslesPreloadTest, TheTitleStandsFirstAndTheSameIslesComeInBehindTheCurtain) {
    const Built ref = in_one_go();
    IslesPreload::start(std::string(ISLES_DATA_DIR) + "/assets");
    ASSERT_TRUE(IslesPreload::pending());
    make();
    // At once: the HUD and the curtain, nothing of the isles.
    EXPECT_FALSE(g->isles_in());
    ASSERT_NE(g->hud, nullptr);
    ASSERT_NE(curtain_of(g), nullptr);
    EXPECT_EQ(g->player, nullptr);
    EXPECT_FALSE(g->quest_point().has_value());
    EXPECT_DOUBLE_EQ(curtain_of(g)->alpha(), 1.0);
    // The frame the title is first drawn never sets the isles up, even with every picture decoded.
    while (!IslesPreload::ready()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    step();
    EXPECT_FALSE(g->isles_in());
    step();
    ASSERT_TRUE(g->isles_in());
    EXPECT_FALSE(IslesPreload::pending());
    const Built got = built(*g);
    EXPECT_EQ(got.ground, ref.ground);
    EXPECT_EQ(got.trees, ref.trees);
    EXPECT_EQ(got.player, ref.player);
    // One HUD, the one that stood from the start.
    int huds = 0;
    for (const auto& c : g->children()) huds += dynamic_cast<Hud*>(c.get()) != nullptr;
    EXPECT_EQ(huds, 1);
    // The still fades and goes; the picture is the isles' own from then on.
    ASSERT_NE(curtain_of(g), nullptr);
    step(int(IslesCurtain::FADE_S * 60) + 4);
    EXPECT_EQ(curtain_of(g), nullptr);
    EXPECT_FALSE(logged_has("Gambar tidak ada"));
}

TEST_F(IslesPreloadTest, ContinueBeforeTheIslesAreInPlacesTheBodyOnceTheyAre) {
    const Built ref = in_one_go();
    IslesPreload::start(std::string(ISLES_DATA_DIR) + "/assets");
    make();
    ASSERT_FALSE(g->isles_in());
    const eng::Vec2 spot = ref.player + eng::Vec2{24, 6};
    EXPECT_TRUE(g->place_player(spot));
    EXPECT_FALSE(g->place_player({std::nan(""), 1}));
    ASSERT_TRUE(step_until_in());
    ASSERT_NE(g->player, nullptr);
    EXPECT_LT((g->player->pos_f - spot).length(), 8.0);
}

TEST_F(IslesPreloadTest, LeavingTheTitleEarlyWaitsBehindTheStillWithItsProgressLine) {
    IslesPreload::start(std::string(ISLES_DATA_DIR) + "/assets");
    make();
    ASSERT_FALSE(g->isles_in());
    IslesCurtain* c = curtain_of(g);
    ASSERT_NE(c, nullptr);
    // No menu open: the player went to play before the isles were in.
    g->hud->_set_menu("");
    tree->set_paused(true);   // the wait goes on whatever the pause
    step();
    ASSERT_FALSE(g->isles_in());
    EXPECT_TRUE(c->holding());
    EXPECT_FALSE(g->hud->visible);
    auto key = eng::InputEvent::make_key(65, true);
    c->_input(key);
    EXPECT_TRUE(key.handled);
    eng::Canvas waiting(GameCore::VW, GameCore::VH);
    c->_draw(waiting);
    // Under the title the still has no progress line.
    IslesCurtain under_title({}, nullptr);
    eng::Canvas titled(GameCore::VW, GameCore::VH);
    under_title._draw(titled);
    EXPECT_GT(waiting.commands().size(), titled.commands().size());
    // A question or panel over the wait (the window's close asks one) shows and answers.
    g->hud->_set_menu("pause");
    c->_process(0.0);
    EXPECT_FALSE(c->holding());
    EXPECT_TRUE(g->hud->visible);
    g->hud->_set_menu("");
    tree->set_paused(false);
    ASSERT_TRUE(step_until_in());
    step();
    EXPECT_TRUE(g->hud->visible);
    if (IslesCurtain* still = curtain_of(g)) {
        EXPECT_FALSE(still->holding());
        auto key = eng::InputEvent::make_key(65, true);
        still->_input(key);
        EXPECT_FALSE(key.handled);
    }
}

TEST_F(IslesPreloadTest, FilesTheWorkersCouldNotReadAreReadByTheScene) {
    const Built ref = in_one_go();
    TempDir empty("isles_preload");
    IslesPreload::start(empty.path);
    while (!IslesPreload::ready()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    make();
    ASSERT_TRUE(step_until_in());
    EXPECT_EQ(built(*g).ground, ref.ground);
    EXPECT_FALSE(logged_has("Gambar tidak ada"));
    EXPECT_FALSE(logged_has("Berkas tanah rusak"));
}

TEST_F(IslesPreloadTest, TheWorkersSayWhatTheyCouldNotRead) {
    TempDir some("isles_preload");
    // A ground file of the wrong kind, and no pictures at all.
    ASSERT_TRUE(eng::files::write_bytes(some / "garden_ground.raw", std::vector<uint8_t>{'N', 'O', 'P', 'E'}));
    IslesPreload::start(some.path);
    auto got = IslesPreload::take();
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->bg || got->water || got->ground);
    ASSERT_EQ(got->failures.size(), 3u);
    EXPECT_NE(got->failures[0].find("garden_bg"), std::string::npos);
    EXPECT_NE(got->failures[2].find("garden_ground"), std::string::npos);
    EXPECT_FALSE(IslesPreload::pending());
    EXPECT_FALSE(IslesPreload::take().has_value());
    // Logging is the scene's: the workers wrote nothing to the log.
    EXPECT_TRUE(logged.empty());
}

TEST_F(IslesPreloadTest, AnIslesSceneLeftBeforeItsIslesCameInLetsGoOfWhatWasReadAhead) {
    IslesPreload::start(std::string(ISLES_DATA_DIR) + "/assets");
    make();
    ASSERT_FALSE(g->isles_in());
    tree->set_scene(nullptr);
    EXPECT_FALSE(IslesPreload::pending());
    // The next visit sets its isles up in one go.
    make();
    EXPECT_TRUE(g->isles_in());
}

// A job that throws (out of memory while decoding) still counts itself
// finished, else the player waits behind the curtain for ever, and comes back
// as a failure the scene reads again itself.
TEST(IslesPreloadJob, EveryWayAJobEndsCountsItFinished) {
    struct Case {
        const char* what;
        std::function<std::optional<int>()> body;
        bool has;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a value", [] { return std::optional<int>(4); }, true, ""},
        {"nothing", [] { return std::optional<int>(); }, false, ""},
        {"a throw", []() -> std::optional<int> { throw std::bad_alloc(); }, false, "reading stopped: std::bad_alloc"},
        {"an odd throw", []() -> std::optional<int> { throw 3; }, false, "reading stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        std::atomic<int> finished{0};
        const std::optional<int> out = IslesPreload::run_job<int>(why, finished, c.body);
        EXPECT_EQ(out.has_value(), c.has);
        EXPECT_EQ(finished.load(), 1);
        EXPECT_EQ(why, c.why);
    }
}
