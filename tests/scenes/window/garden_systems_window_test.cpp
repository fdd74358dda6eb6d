// The isles' own systems in a real window (under Xvfb in CI) with the baked
// art: the land at each harm stage, trees on fire, a broken bridge mended
// with the player's wood, the mill's workers, the elder tree with NEK IJAH,
// PAK BAHAR across his bridge, and BARA erupted with its ash. Each picture
// is kept under ISLES_TEST_TMP/garden_systems_window. Skipped without a display.
#include "garden_window_fixture.hpp"

class GardenSystemsWindow : public GardenWindowFixture {
protected:
    GardenSystemsWindow() : GardenWindowFixture("garden_systems_window", false) {}
};


TEST_F(GardenSystemsWindow, DryLandFireABridgeTheMillTheElderAndTheVolcano) {
    GardenSystems& s = g->sys();
    const eng::Vec2 view = g->home_pt + eng::Vec2(60, 40);
    ASSERT_TRUE(g->can_stand(view));
    g->place_player(view);
    frames(10);
    // 1. The land at each harm stage, from the story's share alone.
    eng::Image prev;
    const int goal_of_stage[5] = {0, 12, 15, 20, 28};
    for (int st = 0; st < 5; ++st) {
        Game.goal = goal_of_stage[st];
        ASSERT_EQ(Game.harm_stage(), st);
        frames(4);
        EXPECT_EQ(s.harm->harm_seen(), st);
        eng::Image img = shot("harm_stage_" + std::to_string(st));
        if (st > 0) EXPECT_NE(img.bytes(), prev.bytes());
        prev = img;
    }
    EXPECT_TRUE(Game.has_flag("hs4")) << "the stages reached while playing were announced";
    Game.goal = 12;
    frames(4);

    // 2. Three trees near the player catch fire; their flames grow.
    int lit = 0;
    for (TreeRecord& t : g->trees) {
        if (lit >= 3) break;
        // In the view: the camera centres on the player.
        const eng::Vec2 d = t.pos - view;
        if (t.felled || t.v < 1 || t.v > 9 || std::abs(d.x) > 220 || d.y < -40 || d.y > 120) continue;
        if (s.fire->ignite(t.idx)) ++lit;
    }
    ASSERT_EQ(lit, 3);
    frames(240);
    EXPECT_EQ(s.fire->burning().size(), 3u);
    shot("fire");
    for (int i : s.fire->burning()) s.fire->douse(i, true);
    EXPECT_EQ(Game.stats.get("doused"), 3);
    frames(30);

    // 3. The bridge to RIMBA: broken, then mended with the player's wood.
    Game.goal = 11;
    Game.stats["earned"] = 40000;   // past every chapter's level
    ASSERT_EQ(Game.goal_locked(), 0);
    const IslesBridges::Record* rb = nullptr;
    int bi = -1;
    for (size_t i = 0; i < s.bridges->bridges.size(); ++i)
        if (s.bridges->bridges[i].isle == "RIMBA") {
            rb = &s.bridges->bridges[i];
            bi = int(i);
        }
    ASSERT_TRUE(rb);
    ASSERT_FALSE(rb->built);
    EXPECT_FALSE(g->can_stand(rb->mid)) << "the gap cannot be stood on";
    const eng::Vec2 dir = (rb->b - rb->a).normalized();
    const eng::Vec2 at = rb->a + dir * 12;
    g->place_player(at);
    frames(10);
    shot("bridge_gap");
    Game.bag_lv = 3;
    for (int i = 0; i < 12; ++i) Game.basket.push_back("log");
    frames(2);
    ASSERT_EQ(g->_site.k, "bridge");
    EXPECT_EQ(g->_site.b, bi);
    use();
    EXPECT_TRUE(Game.bridge_done("RIMBA"));
    EXPECT_TRUE(rb->built);
    frames(60);
    EXPECT_TRUE(g->can_stand(rb->mid)) << "the way is open";
    shot("bridge_mended");

    // 4. The mill repaired with three workers at work.
    if (g->has_mill()) {
        Game.flags.insert("mill");
        Game.mill_workers = 3;
        Game.clock_h = 9.0;
        g->place_player(g->mill_pt + eng::Vec2(-40, 60));
        frames(60 * 6);
        EXPECT_EQ(s.mill->workers.size(), 3u);
        shot("mill_workers");
    }

    // 5. The elder tree with NEK IJAH beside it.
    ASSERT_TRUE(g->has_giant);
    ASSERT_TRUE(g->ulin_pt);
    g->place_player(*g->ulin_pt + eng::Vec2(30, 20));
    frames(20);
    shot("elder_tree");

    // 6. PAK BAHAR across the TELUK bridge.
    auto bahar = s.regions->npcs.find("bahar");
    ASSERT_NE(bahar, s.regions->npcs.end());
    EXPECT_EQ(g->isle_name(bahar->second), "TELUK");
    g->place_player(bahar->second + eng::Vec2(-30, 10));
    frames(20);
    shot("pak_bahar");

    // 7. BARA erupted: the plume, sparks and ash over the view.
    Game.goal = 28;
    Game.flags.insert("erupted");
    Game.flags.insert("ash_seen");
    const eng::Vec2 bara = IslesVolcanoes::VOLC.at("BARA");
    // West of the cone, so the crater and its plume stand in the view.
    g->place_player(g->_stand_near(bara + eng::Vec2(-130, -30), 90));
    frames(60 * 4);
    EXPECT_EQ(IslesVolcanoes::level(), 3);
    EXPECT_FALSE(s.volc->ash.empty());
    shot("volcano_ash");
}

// The isles set up a second time (after the title's backdrop, after loading a
// save) find the background's pixels gone with its first upload: the bridge
// gaps must still be painted with the sea, not black.
TEST_F(GardenSystemsWindow, TheGapsOfASecondSetUpShowTheSea) {
    auto gap_colours = [&] {
        std::vector<uint32_t> out;
        for (const auto& ch : g->bg->children()) {
            auto* s = dynamic_cast<Sprite2D*>(ch.get());
            if (!s || s->name() != "Gap" || !s->texture) continue;
            const eng::Image& img = s->texture->image();
            // The most common opaque colour of the picture is its sea.
            std::map<uint32_t, int> n;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (const uint32_t c = img.rgba(x, y); (c & 0xffu) != 0) ++n[c];
            uint32_t best = 0;
            int most = 0;
            for (auto [c, k] : n)
                if (k > most) most = k, best = c;
            out.push_back(best);
        }
        return out;
    };
    frames(5);
    const std::vector<uint32_t> first = gap_colours();
    ASSERT_FALSE(first.empty()) << "no broken bridge painted";
    for (uint32_t c : first) EXPECT_NE(c, 0x000000ffu);
    start();
    frames(5);
    const std::vector<uint32_t> again = gap_colours();
    EXPECT_EQ(again, first) << "the second set-up paints the same sea";
    shot("bridge_gap_second_setup");
}
