// Key hints through the OpenGL painter with the real font and icon strips:
// a cap's cut corners, outline, face and lip land on the pixels they should,
// for the keyboard, the pad and touch.
#include <memory>

#include <gtest/gtest.h>

#include "core/game.hpp"
#include "engine/input/input.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/render_target.hpp"
#include "services/input_manager.hpp"
#include "support/text_gl_fixture.hpp"

namespace {

class KeysGLTest : public GameTextGLTest {
protected:
    void SetUp() override {
        GameTextGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        im = std::make_unique<InputManager>();
        im->_mobile = false;
        im->setup();
        Game.inp = im.get();
    }
    void TearDown() override {
        Game.inp = nullptr;
        GameTextGLTest::TearDown();
    }
    eng::Input in;
    std::unique_ptr<InputManager> im;
};

TEST_F(KeysGLTest, HintsForEachSchemeDrawCapsOnTheirPixels) {
    constexpr int W = 240, H = 96;
    const eng::Color bg = eng::Color::hex("3a7ca5");
    eng::Canvas c(W, H);
    eng::RenderTarget rt(W, H);
    const std::string hint = "@TOAST_GUIDE GO   W/S SELECT   E OK   ESC CLOSE";
    Game.draw_keys(c, 4, 4, hint, GameCore::CREAM, 0.0, GameCore::INK);
    im->set_scheme("pad");
    Game.draw_keys(c, 4, 30, hint, GameCore::CREAM, 0.0, GameCore::INK);
    im->set_scheme("touch");
    Game.draw_keys(c, 4, 56, hint, GameCore::CREAM, 0.0, GameCore::INK);
    im->set_scheme("kb");
    Game._draw_mouse(c, 4, 78, false);
    Game._draw_mouse(c, 20, 78, true);
    const double cap_x = 40;
    const double w = Game.draw_cap(c, cap_x, 78, "SPACE");
    painter->render(c, rt, {true, bg});
    const eng::Image got = painter->capture();

    keep_picture(got, 3, "gl_keys", "hints.png");
    const int x = int(cap_x), y = 78, cw = int(w);
    EXPECT_TRUE(px_near(got, x, y, rgba_of(bg), 2));                      // cut corner
    EXPECT_TRUE(px_near(got, x + cw - 1, y + 13, rgba_of(bg), 2));        // cut corner
    EXPECT_TRUE(px_near(got, x + 1, y, rgba_of(GameCore::INK), 2));       // top edge
    EXPECT_TRUE(px_near(got, x, y + 7, rgba_of(GameCore::INK), 2));       // left edge
    EXPECT_TRUE(px_near(got, x + 2, y + 2, rgba_of(GameCore::CREAM), 2)); // face
    EXPECT_TRUE(px_near(got, x + 2, y + 12, rgba_of(eng::Color(0.64f, 0.61f, 0.61f)), 2));   // lip
    EXPECT_TRUE(px_near(got, x + cw, y + 7, rgba_of(bg), 2));             // nothing past the width
    // The label's ink sits inside the face.
    int ink = 0;
    for (int yy = y + 2; yy < y + 12; ++yy)
        for (int xx = x + 2; xx < x + cw - 2; ++xx) ink += px_near(got, xx, yy, rgba_of(GameCore::INK), 2) ? 1 : 0;
    EXPECT_GT(ink, 10);
    // Touch drops the W/S and ESC groups: that row ends well before the keyboard row.
    im->set_scheme("touch");
    const double touch_w = Game.keys_width(hint);
    im->set_scheme("kb");
    EXPECT_LT(touch_w, Game.keys_width(hint));
    for (int yy = 56; yy < 70; ++yy) EXPECT_TRUE(px_near(got, 4 + int(touch_w) + 3, yy, rgba_of(bg), 2)) << yy;
}

}  // namespace
