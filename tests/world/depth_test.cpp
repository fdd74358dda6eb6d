// Depth sorting on a recorded canvas: sprites by their feet, column slices
// of sliced art each by its own ground line, ties in the order added,
// culling; occluders that fade while the player is behind them; the walk
// mask from sliced art.
#include "support/world_fixture.hpp"

#include <algorithm>

#include "engine/video/depth_sort.hpp"
#include "world/node2d.hpp"
#include "world/player.hpp"

namespace {

// The world-canvas sprite requests of one texture, their x and y.
struct Drawn {
    std::string tex;
    eng::Rect2 dst;
};

std::vector<Drawn> world_sprites(const eng::Canvas& c) {
    std::vector<Drawn> out;
    for (const auto& d : c.commands())
        if (d.layer == world_base::LAYER_WORLD && d.kind == eng::DrawKind::Texture && d.texture)
            out.push_back({d.texture->name(), transform_rect(d.view.inverse() * d.xform, d.rect)});
    return out;
}

int index_of(const std::vector<Drawn>& v, const std::string& tex, eng::Vec2 at) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].tex == tex && v[i].dst.has_point(at)) return int(i);
    return -1;
}

TEST_F(WorldTest, SpritesDrawInOrderOfTheirFeetAndTiesKeepTheOrderAdded) {
    make([](TestWorld& t) { t.empty = true; });
    w->stand_anywhere = true;
    w->add_sprite("tw_crate", {400, 200}, {-8, -14});
    w->add_sprite("tw_tree", {410, 230}, {-10, -27}, 2);
    w->add_sprite("tw_crate", {300, 215}, {-8, -14});
    w->add_sprite("tw_tree", {305, 215}, {-10, -27}, 2);
    w->player->place({400, 212});
    step();
    eng::Canvas c = draw();
    const auto v = world_sprites(c);
    const int i_far = index_of(v, "tw_crate", {400, 195});
    const int i_near = index_of(v, "tw_tree", {410, 220});
    const int i_a = index_of(v, "tw_crate", {300, 210});
    const int i_b = index_of(v, "tw_tree", {305, 205});
    ASSERT_GE(i_far, 0);
    ASSERT_GE(i_near, 0);
    EXPECT_LT(i_far, i_near);
    EXPECT_LT(i_a, i_b) << "same feet line: the one added first draws first";
    EXPECT_LT(i_a, i_near);
    EXPECT_GT(i_a, i_far);
}

TEST_F(WorldTest, SlicedArtSortsEachColumnByItsOwnGroundLine) {
    make([](TestWorld& t) { t.empty = true; });
    const eng::Vec2 tl{300, 200};
    // The footprint's front corner is low in the middle: the side columns
    // sort higher up than the middle ones.
    SlicedArt* hut = w->add_iso_sliced("tw_hut", tl, tl + eng::Vec2{0, 30}, tl + eng::Vec2{24, 40}, tl + eng::Vec2{48, 30});
    ASSERT_FALSE(hut->columns().empty());
    for (const auto& col : hut->columns()) {
        EXPECT_EQ(int(col.dst.size.x), 4) << "4-px columns";
        const double mid = col.dst.pos.x + 2 - tl.x;
        const double want = mid <= 24 ? 30 + 10 * mid / 24 : 40 - 10 * (mid - 24) / 24;
        EXPECT_NEAR(col.key, tl.y + want, 1e-9);
    }
    // A crate's columns sort by their lowest opaque pixel.
    SlicedArt* crate = w->add_auto_sliced("tw_crate", {100, 100});
    for (const auto& col : crate->columns()) EXPECT_DOUBLE_EQ(col.key, col.dst.end().y);
    // A person left of the hut's front corner but below its left side stands
    // in front of the left columns and behind the middle ones.
    Sprite2D* p = w->add_sprite("tw_person", {tl.x + 8, tl.y + 35}, {-8, -18}, 2);
    p->parent()->set_name("person");
    w->player->visible = false;
    step();
    eng::Canvas c = draw();
    const auto v = world_sprites(c);
    int i_person = -1, i_left = -1, i_mid = -1;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].tex == "tw_person") i_person = int(i);
        if (v[i].tex == "tw_hut" && v[i].dst.pos.x == tl.x + 4) i_left = int(i);
        if (v[i].tex == "tw_hut" && v[i].dst.pos.x == tl.x + 24) i_mid = int(i);
    }
    ASSERT_GE(i_person, 0);
    ASSERT_GE(i_left, 0);
    ASSERT_GE(i_mid, 0);
    EXPECT_LT(i_left, i_person);
    EXPECT_GT(i_mid, i_person);
}

TEST_F(WorldTest, WhatLiesOutsideTheViewIsNotDrawn) {
    make([](TestWorld& t) { t.empty = true; });
    w->add_sprite("tw_crate", {20, 20}, {-8, -14});
    w->add_sprite("tw_crate", {790, 470}, {-8, -14});
    w->player->place({100, 100});
    w->cam_f = {100, 94};
    step();
    draw();
    const eng::DepthSort& l = w->ysort->last_list();
    EXPECT_EQ(l.culled(), 1u);
    EXPECT_EQ(l.drawn(), l.size() - 1);
}

TEST_F(WorldTest, AnOccluderOpensAroundThePlayerWhileThePlayerIsBehindIt) {
    make([](TestWorld& t) { t.empty = true; });
    w->stand_anywhere = true;
    Sprite2D* tree = w->add_sprite("tw_tree", {400, 250}, {-10, -27}, 2);
    Node2D* node = static_cast<Node2D*>(tree->parent());
    Occluder& o = w->add_occluder(node, {390, 223, 20, 28}, 250);
    ASSERT_TRUE(w->gx->see_mat);
    // In front (feet below the sort line): stays solid and draws as it did.
    w->player->place({400, 262});
    step(DT, 30);
    EXPECT_DOUBLE_EQ(o.amount, 0.0);
    EXPECT_FALSE(o.behind);
    EXPECT_EQ(tree->material, nullptr);
    // Behind: the tree opens around the player's body.
    w->player->place({400, 240});
    step(DT, 60);
    EXPECT_TRUE(o.behind);
    EXPECT_DOUBLE_EQ(o.amount, 1.0);
    ASSERT_TRUE(tree->material);
    EXPECT_EQ(tree->material->get_int("u_mode").value_or(-1), 0);
    EXPECT_NEAR(tree->material->get_float("u_amount").value_or(0), 1.0, 1e-6);
    EXPECT_GT(w->veil(), 0.0);
    eng::Canvas c = draw();
    int drawn = 0;
    for (const auto* d : textures_named(c, "tw_tree", world_base::LAYER_WORLD)) {
        EXPECT_EQ(d->shader, tree->material);
        ++drawn;
    }
    EXPECT_EQ(drawn, 1);
    // Switched off (a felled tree): closes though the player stays, and the
    // tree draws with its own material again.
    o.on = false;
    step(DT, 60);
    EXPECT_DOUBLE_EQ(o.amount, 0.0);
    EXPECT_EQ(tree->material, nullptr);
    // Far to the side: nothing opens.
    o.on = true;
    w->player->place({300, 240});
    step(DT, 60);
    EXPECT_DOUBLE_EQ(o.amount, 0.0);
    EXPECT_DOUBLE_EQ(w->veil(), 0.0);
}

TEST_F(WorldTest, WithoutItsProgramAnOccluderFadesAsAWhole) {
    make([](TestWorld& t) { t.empty = true; });
    w->stand_anywhere = true;
    w->gx->see_mat = nullptr;
    Sprite2D* tree = w->add_sprite("tw_tree", {400, 250}, {-10, -27}, 2);
    Node2D* node = static_cast<Node2D*>(tree->parent());
    w->add_occluder(node, {390, 223, 20, 28}, 250);
    w->player->place({400, 240});
    step(DT, 60);
    EXPECT_NEAR(node->fade, Occluder::FADE_TO, 1e-6);
    const eng::Canvas c = draw();
    for (const auto* d : textures_named(c, "tw_tree", world_base::LAYER_WORLD))
        EXPECT_NEAR(d->color.a, Occluder::FADE_TO, 0.01);
    w->player->place({400, 262});
    step(DT, 60);
    EXPECT_DOUBLE_EQ(node->fade, 1.0);
}

TEST_F(WorldTest, SlicedArtWithDepthSetsTheWalkMaskUnderItsLowestPixels) {
    make([](TestWorld& t) { t.empty = true; });
    EXPECT_EQ(w->solid_bm.count(), 0);
    const eng::Vec2 at{380, 240};
    SlicedArt* crate = w->add_auto_sliced("tw_crate", at, std::nullopt, 3);
    ASSERT_TRUE(crate);
    const eng::Image& img = crate->texture->image();
    int want = 0;
    std::optional<eng::Vec2> solid;
    for (int x = 0; x < img.width(); ++x) {
        int n = 0;
        for (int y = img.height() - 1; y >= 0 && n < 3; --y)
            if (img.rgba(x, y) & 0xff) {
                const eng::Vec2 p{at.x + x + 0.5, at.y + y + 0.5};
                EXPECT_TRUE(w->is_solid(p));
                if (!solid) solid = p;
                ++n;
            }
        want += n;
    }
    EXPECT_EQ(w->solid_bm.count(), want);
    EXPECT_FALSE(w->is_solid(at)) << "the top of the crate is not where it stands";
    EXPECT_FALSE(w->is_solid({-5, 3}));
    // The test world's walk test reads the mask.
    ASSERT_TRUE(solid);
    EXPECT_FALSE(w->can_stand(*solid));
    EXPECT_TRUE(w->can_stand(at + eng::Vec2{8, -4}));
}

}  // namespace
