// Contact sheets of the player body drawn the way the game draws it: the
// body's own frame choice (`_apply`) and sprite, through the GL painter,
// with the baked sheets. One sheet has every view, both facings, idle, walk
// and every frame of the three swings; the other the blade looks, the
// unarmed body, wading and a dash with its afterimages. The pictures are
// kept under the test folder for a look; the checks hold the feet on the
// node in both facings and the wading cut at the water line.
#include <cmath>
#include <string>

#include "support/fresh_game.hpp"
#include "support/text_gl_fixture.hpp"
#include "world/body_world.hpp"
#include "world/player.hpp"
#include "world/sprite2d.hpp"

namespace {

using eng::Vec2;

constexpr int CELL = 64;
const eng::Color BG = eng::Color::hex("4f8a3e");
const uint32_t BG_PX = rgba_of(BG);

// Where a body stands in cell (col, row): room on both sides for either facing.
Vec2 node_of(int col, int row, int w = CELL) { return {col * double(w) + w / 2.0, row * double(CELL) + 55.0}; }

bool body_px(const eng::Image& img, int x, int y) { return !px_near(img, x, y, BG_PX, 3); }

struct Extent {
    int count = 0, bottom = -1;
    double bottom_mean_x = 0;
};

Extent extent(const eng::Image& img, int x0, int y0, int w, int h) {
    Extent e;
    for (int y = y0; y < y0 + h; ++y) {
        int n = 0;
        double sx = 0;
        for (int x = x0; x < x0 + w; ++x)
            if (body_px(img, x, y)) ++n, sx += x;
        e.count += n;
        if (n > 0) {
            e.bottom = y;
            e.bottom_mean_x = sx / n;
        }
    }
    return e;
}

class PlayerSheetGLTest : public GameTextGLTest {
protected:
    BodyWorld bare;
    void SetUp() override {
        GameTextGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fresh_game();
        Game.player_sheets.source = [](const std::string& n) { return Game.tex(n); };
        Game.player_sheets.cache.clear();
        Game.dev_aim = 0.0;
        Game.tick_source = [] { return int64_t(100000); };
    }
    void TearDown() override {
        Game.dev_aim.reset();
        Game.tick_source = nullptr;
        Game.player_sheets.cache.clear();
        fresh_game();
        GameTextGLTest::TearDown();
    }
    void body(player& p, bool armed = true) {
        p.world = &bare;
        p.armed = armed;
        p.setup();
    }
    // Shows the body at `at` in a state set by hand, as its frame choice picks it.
    static void pose(player& p, Vec2 at, int view, int face) {
        p.place(at);
        p.view = view;
        p.face = face;
        p._apply();
    }
    eng::Image render(const eng::Canvas& c, int w, int h) {
        eng::RenderTarget rt(w, h);
        painter->render(c, rt, {true, BG});
        return painter->capture();
    }
};

// The swing moments that show each frame of a step: 0, then each moment but the last.
std::vector<double> frame_moments(const player::Swing& s) {
    std::vector<double> out{0.0};
    for (size_t i = 0; i + 1 < s.t.size(); ++i) out.push_back(s.t[i]);
    return out;
}

TEST_F(PlayerSheetGLTest, EveryViewAndFacingThroughIdleWalkAndTheThreeSwings) {
    player p;
    body(p);
    constexpr int COLS = 4 + 6 + 8 + 6 + 8, ROWS = 10;
    eng::Canvas c(COLS * CELL, ROWS * CELL);
    for (int row = 0; row < ROWS; ++row) {
        const int view = row / 2, face = row % 2 ? -1 : 1;
        int col = 0;
        p.swing_t = -1;
        p.moving = false;
        for (int f = 0; f < 4; ++f, ++col) {
            p._anim_t = f * 0.22 + 0.01;
            pose(p, node_of(col, row), view, face);
            p.draw_tree(c);
        }
        p.moving = true;
        for (int f = 0; f < 6; ++f, ++col) {
            p._anim_t = f * 0.08 + 0.01;
            pose(p, node_of(col, row), view, face);
            p.draw_tree(c);
        }
        p.moving = false;
        for (int s = 0; s < 3; ++s) {
            const player::Swing& sw = player::SWINGS[size_t(s)];
            p.step = s;
            int i = 0;
            for (double t : frame_moments(sw)) {
                p.swing_t = t + 1e-6;
                pose(p, node_of(col, row), view, face);
                EXPECT_EQ(int(p.sprite()->region->pos.x) / CELL, 10 + sw.f0 + i) << "step " << s << " frame " << i;
                p.draw_tree(c);
                ++col, ++i;
            }
        }
        ASSERT_EQ(col, COLS);
    }
    const eng::Image got = render(c, COLS * CELL, ROWS * CELL);
    keep_picture(got, 2, "world_gl", "player_views_and_swings.png");

    for (int row = 0; row < ROWS; ++row)
        for (int col = 0; col < COLS; ++col) {
            const Extent e = extent(got, col * CELL, row * CELL, CELL, CELL);
            EXPECT_GE(e.count, 80) << "row " << row << " col " << col;
            if (col >= 10) continue;   // idle and walk: the feet stand on the node
            const Vec2 n = node_of(col, row);
            EXPECT_NEAR(e.bottom, n.y, 2.5) << "row " << row << " col " << col;
            EXPECT_NEAR(e.bottom_mean_x, n.x, 4.0) << "row " << row << " col " << col;
        }
}

TEST_F(PlayerSheetGLTest, BladeLooksUnarmedWadingAndADash) {
    constexpr int ROWS = 6, W = 5 * 256;
    eng::Canvas c(W, ROWS * CELL);
    struct Wade { int col, row; double line; };
    std::vector<Wade> wading;
    for (int view = 0; view < 5; ++view) {
        int col = 0;
        // Iron, steel, master blade and the broken one, mid-swing so the blade shows.
        for (int look = 0; look < 4; ++look, ++col) {
            Game.tool_lv = std::min(look, 2);
            Game.tool_dur = look == 3 ? 0 : 60;
            player p;
            body(p);
            p.step = 0;
            p.swing_t = 0.106;
            pose(p, node_of(col, view), view, 1);
            p.draw_tree(c);
        }
        Game.tool_lv = 0;
        Game.tool_dur = 60;
        // The unarmed body of the city, standing and walking.
        for (int k = 0; k < 2; ++k, ++col) {
            player p;
            body(p, false);
            p.moving = k == 1;
            p._anim_t = 0.17;
            pose(p, node_of(col, view), view, 1);
            p.draw_tree(c);
        }
        // Wading deeper and deeper.
        for (double s : {0.3, 0.6, 1.0}) {
            player p;
            body(p);
            p.sink = s;
            pose(p, node_of(col, view), view, 1);
            p.draw_tree(c);
            wading.push_back({col, view, p.waterline_y()});
            ++col;
        }
        // Swinging while walking: the two walking blocks.
        for (double anim : {0.05, 0.17}) {
            player p;
            body(p);
            p.step = 1;
            p.swing_t = 0.061;
            p.moving = true;
            p._anim_t = anim;
            pose(p, node_of(col, view), view, 1);
            p.draw_tree(c);
            ++col;
        }
    }
    // A dash in each of five directions, with its afterimages behind.
    Game.talent_lv["dash"] = 1;
    const Vec2 dirs[5] = {{1, 1}, {1, -1}, {0, 1}, {0, -1}, {1, 0}};
    for (int k = 0; k < 5; ++k) {
        Node2D layer;   // the afterimages go beside the body, as in the sorted layer
        player& p = *layer.add_child<player>();
        body(p);
        const Vec2 d = dirs[k].normalized();
        const Vec2 start = Vec2{k * 256.0 + 100.0 - 30.0 * d.x, 5 * CELL + 40.0 - 12.0 * d.y};
        p.place(start);
        BodyInput in;
        in.move = d;
        in.dash = true;
        p.tick_with(1.0 / 60.0, in);
        in.dash = false;
        for (int f = 0; f < 6; ++f) p.tick_with(1.0 / 60.0, in);
        EXPECT_GE(p.ghosts.size(), 2u);
        layer.draw_tree(c);
    }
    const eng::Image got = render(c, W, ROWS * CELL);
    keep_picture(got, 2, "world_gl", "player_looks.png");

    for (const Wade& w : wading) {
        const Extent e = extent(got, w.col * CELL, w.row * CELL, CELL, CELL);
        EXPECT_GE(e.count, 60) << "row " << w.row << " col " << w.col;
        EXPECT_LE(e.bottom, w.line) << "the legs show below the water line, row " << w.row << " col " << w.col;
    }
}

}  // namespace
