/*
 * Checks how the camera maps world points to a 640x360 canvas and back. The position is the centre
 * of the view, and zoom shrinks the visible world around it. Limits hold the view inside a
 * rectangle, an offset is added after them, and pixel snap rounds the view's corner. The expected
 * corners follow from half the view size, 320x180 divided by the zoom.
 */
#include "engine/video/camera.hpp"

#include <gtest/gtest.h>

using eng::Camera2D;
using eng::Vec2;

namespace {
void expect_vec(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
}
}  // namespace

TEST(Camera, CentreAndZoomMapWorldToCanvasAndBack) {
    Camera2D cam;
    cam.set_position({1000, 500});
    expect_vec(cam.world_to_screen({1000, 500}), {320, 180}, "centre at canvas centre");
    expect_vec(cam.world_to_screen({680, 320}), {0, 0}, "top-left");
    cam.set_zoom(2);
    // At zoom 2 the view is 320x180, so its corner is 1000 - 160 = 840 and 500 - 90 = 410.
    EXPECT_EQ(cam.view_rect(), eng::Rect2(840, 410, 320, 180));
    expect_vec(cam.world_to_screen({1010, 505}), {340, 190}, "zoom doubles distances");
    for (Vec2 s : {Vec2{0, 0}, Vec2{639, 359}, Vec2{123.5, 77.25}})
        expect_vec(cam.world_to_screen(cam.screen_to_world(s)), s, "round trip");
    // The transform pushed on a canvas agrees with world_to_screen.
    Vec2 w{901, 444};
    expect_vec(cam.transform().apply(w), cam.world_to_screen(w), "transform");
    // Zero and negative zooms are ignored and the last valid one stays.
    cam.set_zoom(0);
    cam.set_zoom(-1);
    EXPECT_EQ(cam.zoom(), 2.0);
}

TEST(Camera, LimitsKeepTheViewInsideTheWorld) {
    // expect_tl is the view's top left corner. At the far edge it is the limit less the view size:
    // 2000 - 640 = 1360, or 2000 - 320 = 1680 at zoom 2.
    struct Case { const char* name; Vec2 pos; double zoom; double l, t, r, b; Vec2 expect_tl; };
    const Case cases[] = {
        {"inside", {800, 400}, 1, 0, 0, 2000, 1000, {480, 220}},
        {"past left and top", {100, 50}, 1, 0, 0, 2000, 1000, {0, 0}},
        {"past right and bottom", {1990, 990}, 1, 0, 0, 2000, 1000, {1360, 640}},
        {"zoom 2 uses half sizes 160x90", {100, 50}, 2, 0, 0, 2000, 1000, {0, 0}},
        {"zoom 2 at far edge", {1990, 990}, 2, 0, 0, 2000, 1000, {1680, 820}},
        {"world smaller than view keeps left and top", {300, 100}, 1, 0, 0, 500, 200, {0, 0}},
        {"offset limits", {0, 0}, 1, -100, -50, 1000, 1000, {-100, -50}},
    };
    for (const Case& c : cases) {
        Camera2D cam;
        cam.set_limits(c.l, c.t, c.r, c.b);
        cam.set_zoom(c.zoom);
        cam.set_position(c.pos);
        expect_vec(cam.view_rect().pos, c.expect_tl, c.name);
    }
    Camera2D cam;
    cam.set_limits(0, 0, 2000, 1000);
    cam.set_position({10, 10});
    expect_vec(cam.screen_to_world({0, 0}), {0, 0}, "clamped screen_to_world");
    expect_vec(cam.screen_center(), {320, 180}, "clamped centre");
    // Clamping does not overwrite the position that was set, so it returns once the limits go.
    cam.clear_limits();
    expect_vec(cam.screen_center(), {10, 10}, "limits cleared");
    // An offset (shake) is added after the limits.
    cam.set_limits(0, 0, 2000, 1000);
    cam.set_offset({0, 1});
    expect_vec(cam.view_rect().pos, {0, 1}, "offset past the limit");
}

TEST(Camera, PixelSnapRoundsToWholeWindowPixels) {
    Camera2D cam;
    // The corner lies at (0.3, 0.74) and rounds to (0, 1). At scale 2 it is (0.6, 1.48) window
    // pixels, which round to (1, 1), or 0.5 in the world.
    cam.set_position({320.3, 180.74});
    cam.set_pixel_snap(true);
    expect_vec(cam.view_rect().pos, {0, 1}, "snap at scale 1");
    cam.set_pixel_snap(true, 2);   // window at twice the canvas: half-pixel steps
    expect_vec(cam.view_rect().pos, {0.5, 0.5}, "snap at scale 2");
    cam.set_zoom(2);               // zoomed: a world pixel is 4 window pixels
    // 160.3 * 4 = 641.2 rounds to 641, and 641 / 4 = 160.25; likewise 90.2 becomes 361 / 4 =
    // 90.25.
    cam.set_position({320.3, 180.2});
    Vec2 tl = cam.view_rect().pos;
    expect_vec(tl, {160.25, 90.25}, "snap at zoom 2 scale 2");
    // Both directions must use the same snapped corner, or the point would come back shifted.
    expect_vec(cam.world_to_screen(cam.screen_to_world({17, 33})), {17, 33}, "round trip with snap");
    cam.set_pixel_snap(false);
    expect_vec(cam.view_rect().pos, {160.3, 90.2}, "snap off");
}
