// The isles in a real window (under Xvfb in CI) with the baked art: a new
// player walks from the hut to a ripe palm, harvests it, picks the bunches
// up, fells a forest tree, saves, comes back from the save and finds the
// stump. Keys and the mouse go through SDL's own event queue; each picture
// taken is kept under ISLES_TEST_TMP/garden_window. Skipped without a display.
#include "garden_window_fixture.hpp"

class GardenWindow : public GardenWindowFixture {
protected:
    GardenWindow() : GardenWindowFixture("garden_window", true) {}
};

TEST_F(GardenWindow, FromTheHutToAPalmAndAFelledTreeThatSurvivesTheSave) {
    const eng::Vec2 hut = g->home_pt + eng::Vec2(8, 6);
    // 1. Start at the hut door.
    ASSERT_TRUE(g->can_stand(hut));
    g->player->place(hut);
    frames(10);
    shot("01_hut");
    // 2. The nearest palm the body can walk straight to, made ripe.
    TreeRecord* palm = nullptr;
    eng::Vec2 palm_stand;
    double best = 1e9;
    for (TreeRecord& t : g->trees) {
        if (!t.is_palm() || t.felled || t.dead) continue;
        const eng::Vec2 stand = t.pos + eng::Vec2(-22, 0);
        const double d = (stand - hut).length();
        if (d < 60 || d > best || !clear_line(hut, stand)) continue;
        best = d;
        palm = &t;
        palm_stand = stand;
    }
    ASSERT_TRUE(palm) << "no palm in a straight walk from the hut";
    palm->sl = {2, 2, 2};
    g->_refresh_fruit(*palm);
    ASSERT_TRUE(walk_to(palm_stand, 3)) << "stuck at " << g->player->pos_f.x << "," << g->player->pos_f.y;
    shot("02_at_palm");
    // 3. Harvest: swings until one bunch drops.
    const size_t bag0 = Game.basket.size();
    const size_t ground0 = Game.ground.size();
    for (int i = 0; i < 6 && Game.ground.size() == ground0 && Game.basket.size() == bag0; ++i)
        swing_at(palm->pos + eng::Vec2(0, -2));
    EXPECT_EQ(palm->sl[0], 0) << "the ripe bunch was cut";
    shot("03_harvested");
    // 4. Pick up: the bunches fly to the bag once the player is near them
    //    (a toss may land beyond the pick-up reach: then a step toward it).
    frames(30);
    for (const GroundItem& gi : Game.ground)
        if (gi.id == "ffb" && !gi.hold) {
            walk_to({gi.x - 6, gi.y}, 14, 60 * 4);
            break;
        }
    frames(90);
    EXPECT_GT(Game.count_units("ffb"), 0) << "bunches in the bag";
    shot("04_picked_up");
    walk_to(palm_stand, 3);
    // 5. A forest tree near by, felled.
    TreeRecord* tree_ = nullptr;
    eng::Vec2 tree_stand;
    best = 1e9;
    for (TreeRecord& t : g->trees) {
        if (t.is_palm() || t.felled || t.hp_max <= 0 || t.wana) continue;
        const eng::Vec2 stand = t.pos + eng::Vec2(-22, 0);
        const double d = (stand - g->player->pos_f).length();
        if (d > best || !clear_line(g->player->pos_f, stand)) continue;
        best = d;
        tree_ = &t;
        tree_stand = stand;
    }
    ASSERT_TRUE(tree_) << "no forest tree in a straight walk";
    ASSERT_TRUE(walk_to(tree_stand, 3));
    const TreeKey key = tree_->key;
    for (int i = 0; i < 12 && !tree_->felled; ++i) swing_at(tree_->pos + eng::Vec2(0, -2));
    ASSERT_TRUE(tree_->felled);
    frames(60);
    shot("05_felled");
    EXPECT_TRUE(tree_->stump->visible);
    // 6. Save, and come back from the save as a continuing player does.
    const eng::Vec2 saved_at = g->player->pos_f;
    ASSERT_TRUE(Game.save_game());
    const int ffb = Game.count_units("ffb");
    Game._reset_state();
    EXPECT_TRUE(Game.tree_states.empty());
    Game._load_save();
    ASSERT_EQ(Game.tree_states.count(key), 1u);
    EXPECT_TRUE(Game.tree_states[key].stump);
    EXPECT_EQ(Game.count_units("ffb"), ffb);
    Game.spawn_pos = Game.resume_position;
    app->tree().change_scene(GameCore::SCENE_GARDEN);
    frames(3);
    g = static_cast<Garden*>(app->tree().current_scene());
    ASSERT_TRUE(g);
    frames(10);
    // 7. The stump is there, where the player stands.
    TreeRecord* back = nullptr;
    for (TreeRecord& t : g->trees)
        if (t.key == key) back = &t;
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->felled);
    EXPECT_TRUE(back->stump->visible);
    EXPECT_FALSE(back->base->visible);
    EXPECT_LT((g->player->pos_f - saved_at).length(), 1.0);
    EXPECT_LT((back->pos - g->player->pos_f).length(), 60);
    shot("06_stump_after_load");
    // 8. The same place by night, back at the hut: lamps, fireflies, the sleep prompt.
    Game.clock_h = 21.0;
    g->player->place(g->home_pt + eng::Vec2(8, 6));
    frames(40);
    shot("07_hut_by_night");
    EXPECT_TRUE(g->_can_sleep());
}
