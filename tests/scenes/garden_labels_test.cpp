// World labels on the isles (names, the mill's sign, the ripening hint) keep
// out of the HUD's fixed pieces and off the prompts, the marker and each other.
#include "garden_fixture.hpp"

#include <functional>

#include "engine/video/canvas.hpp"

using eng::Vec2;

namespace {

// Screen rectangles of the glyphs drawn on one layer.
std::vector<eng::Rect2> glyphs_on(const eng::Canvas& c, int layer) {
    std::vector<eng::Rect2> out;
    for (const auto& d : c.commands()) {
        if (d.kind != eng::DrawKind::Glyph || d.layer != layer) continue;
        const Vec2 a = d.xform.apply(d.rect.pos), b = d.xform.apply(d.rect.pos + d.rect.size);
        out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    }
    return out;
}

struct LabelsTest : GardenTest {
    void SetUp() override {
        GardenTest::SetUp();
        make();
        step(3);
    }
    // Two frames, so the labels see the HUD's pieces of the frame before.
    eng::Canvas frames() {
        step(20);
        eng::Canvas first;
        tree->draw(first);
        step(1);
        eng::Canvas c;
        tree->draw(c);
        return c;
    }
};

TEST_F(LabelsTest, LabelsStayOutOfTheHudAndApartFromPromptsAndEachOther) {
    ASSERT_TRUE(g->has_mill());
    ASSERT_TRUE(g->bench.has_value());
    // A palm still ripening right under the bench's prompt.
    TreeRecord* palm = find([&](const TreeRecord& t) { return t.is_palm() && !t.felled && !t.dead; });
    ASSERT_NE(palm, nullptr);
    struct Case {
        const char* where;
        std::function<void()> set;
    };
    const std::vector<Case> cases = {
        // From the start the mill's sign stands under the minimap and the land chip.
        {"start", [&] { put(g->data.spawn); }},
        {"bench with a ripening palm",
         [&] {
             palm->pos = *g->bench + Vec2{0, 16};
             palm->sl = {1, 0, 0};
             palm->tm = {200, 0, 0};
             put(*g->bench + Vec2{0, 14});
         }},
        {"beside the mill", [&] { put(g->mill_pt + Vec2{-90, 30}); }},
        {"by Pak Darma", [&] { put(g->darma_pt + Vec2{0, 20}); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        k.set();
        const eng::Canvas c = frames();
        const std::vector<eng::Rect2> held = g->hud->held_rects();
        ASSERT_FALSE(held.empty());
        for (const eng::Rect2& gl : glyphs_on(c, world_base::LAYER_OVER))
            for (const eng::Rect2& h : held)
                EXPECT_FALSE(gl.intersects(h)) << "a world letter at " << gl.pos.x << "," << gl.pos.y
                                               << " under the HUD piece at " << h.pos.x << "," << h.pos.y;
        const auto& placed = g->placed_labels();
        for (size_t i = 0; i < placed.size(); ++i) {
            for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(placed[i].intersects(placed[j]));
            for (const eng::Rect2& b : g->_name_block) EXPECT_FALSE(placed[i].intersects(b));
        }
    }
}

TEST_F(LabelsTest, TheMillSignMovesClearOfTheMinimapAndKeepsBothLines) {
    put(g->data.spawn);
    frames();
    // Both lines are drawn as one block, below the land chip rather than hidden.
    const eng::Rect2* sign = nullptr;
    for (const eng::Rect2& r : g->placed_labels())
        if (r.size.y > 20 && std::fabs(r.pos.x + r.size.x / 2 - g->mill_pt.x) < 3) sign = &r;
    ASSERT_NE(sign, nullptr) << "the mill's sign is not drawn at all";
    EXPECT_GT(sign->pos.y, g->mill_pt.y - 80);
}

}  // namespace
