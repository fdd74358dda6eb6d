// The world's shader programs: each builds with the desktop header and, where
// the driver takes GLSL ES 3.00, with the phone's header alone; and a small
// world drawn through the passes at the lowest and highest graphics levels
// looks finished at both, differs between them only in the world, and keeps
// the screen layers as drawn. The pictures are written beside the test's
// other files for looking at.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/video/atlas.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/depth_sort.hpp"
#include "engine/video/frame_renderer.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"
#include "support/gl_fixture.hpp"
#include "support/temp_dir.hpp"

using namespace eng;

namespace {

std::string shaders_dir() { return std::string(ISLES_SOURCE_DIR) + "/shaders"; }

const char* const WORLD_SHADERS[] = {"water",      "reflection",  "vignette",    "object_light",
                                     "flat_shadow", "shadow_blur", "see_through", "world_post",
                                     "map"};

std::shared_ptr<ShaderProgram> load(const char* name) {
    std::string err;
    auto p = ShaderProgram::load(shaders_dir(), name, &err);
    EXPECT_TRUE(p) << err;
    return p ? p->instance() : nullptr;
}

// A crown on a trunk, the way a tree sprite stands: feet at the bottom middle.
Image tree_image(uint32_t leaf, uint32_t dark) {
    Image img(24, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
            double dx = x - 11.5, dy = y - 11.0;
            if (dx * dx + dy * dy < 100) img.set_rgba(x, y, (x + y) % 5 == 0 ? dark : leaf);
            else if (x >= 10 && x <= 13 && y >= 18) img.set_rgba(x, y, 0x7a4a2aff);
        }
    return img;
}

Image house_image() {
    Image img(40, 36);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 40; ++x) {
            if (y < 14 && std::abs(x - 20) <= y + 6) img.set_rgba(x, y, 0xa82a22ff);
            else if (y >= 14) img.set_rgba(x, y, (x > 16 && x < 24 && y > 22) ? 0x3d2a26ff : 0xefe6d2ff);
        }
    return img;
}

struct Levels {
    int shadow, bloom, sun, rays, object, water, blur, grade, vignette;
};
constexpr Levels LOW{1, 0, 0, 0, 0, 0, 0, 0, 1};
constexpr Levels ULTRA{4, 3, 1, 1, 2, 1, 2, 1, 1};

// A 320x180 corner of a world: grass, a beach, the sea with its mask, trees
// and a house sorted by their feet, their shadows in a group, a reflection,
// an occluder opening around a walker, a lamp, the post-processing, the
// vignette, and a HUD box over all of it.
struct TestWorld {
    AtlasIndex atlas = AtlasIndex::build({{"tree_a", tree_image(0x58b548ff, 0x2f8a3eff)},
                                          {"tree_b", tree_image(0x8fd14fff, 0x58b548ff)},
                                          {"house", house_image()},
                                          {"walker", Image(6, 12, Color::hex("d9502a"))}});
    std::shared_ptr<Texture> mask;
    std::shared_ptr<ShaderProgram> water = load("water"), refl = load("reflection"), vig = load("vignette"),
                                   light = load("object_light"), flat = load("flat_shadow"),
                                   soft = load("shadow_blur"), see = load("see_through"), post = load("world_post");
    TestWorld() {
        Image m(320, 180);
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x)
                if (x > 200 + (y % 7 == 0)) m.set_pixel(x, y, Color(1, 0, 0, 1));
        mask = Texture::from_image(m, "test_water");
    }
    // The mask as the isles keep it: its red alone, one byte a pixel, drawn only.
    void use_one_channel_mask() {
        const Image& m = mask->image();
        Image one = Image::one_channel(m.width(), m.height());
        for (size_t i = 0; i < one.bytes().size(); ++i) one.bytes()[i] = m.bytes()[i * 4];
        mask = Texture::draw_only(std::move(one), "test_water");
    }
    void record(Canvas& c, const Levels& lv, double time) {
        c.clear();
        c.set_layer_view(0, LayerView::Camera);
        for (int l : {2, 5, 10}) c.set_layer_view(l, LayerView::Screen);
        c.set_camera(Transform2D{});
        c.set_layer(0);
        // Ground: grass, sand, sea.
        c.rect(Rect2(0, 0, 320, 180), Color::hex("58b548"));
        c.rect(Rect2(185, 0, 20, 180), Color::hex("e8b56b"));
        c.rect(Rect2(205, 0, 115, 180), Color::hex("4fa6b0"));
        water->set_float("u_time", float(time));
        water->set_int("u_mode", 0);
        water->set_int("u_level", lv.water);
        water->set_float("u_light", 0.9f);
        water->set_vec3("u_sky", 0.75f, 0.88f, 1.0f);
        c.set_shader(water);
        c.texture_rect(mask, Rect2(0, 0, 320, 180), Rect2(0, 0, 320, 180));
        c.set_shader(nullptr);
        // Reflection of a tree standing on the shore.
        refl->set_float("u_time", float(time));
        refl->set_vec3("u_tint", 0.31f, 0.65f, 0.69f);
        c.set_shader(refl);
        c.texture_rect(atlas.view("tree_a"), Rect2(214, 66, 24, 32), Rect2(0, 0, 24, 32), Color(1, 1, 1, 0.45f), false, true);
        c.set_shader(nullptr);
        // Shadows: flat, in one group at 0.5 (soft edges at the high level).
        soft->set_float("u_radius", 1.0f);
        c.begin_group(Color(1, 1, 1, 0.5f), lv.shadow >= 3 ? soft : nullptr);
        c.set_shader(flat);
        const Vec2 feet[] = {{60, 80}, {75, 84}, {120, 140}, {226, 66}};
        for (Vec2 f : feet) {
            std::vector<Vec2> ell;
            for (int i = 0; i < 16; ++i) ell.push_back(f + Vec2(std::cos(i * 0.3927) * 12, std::sin(i * 0.3927) * 4));
            c.polygon(ell, Color::hex("1f1a24"));
        }
        // A projected shadow of the house, the sprite sheared along the ground.
        c.push_transform(Transform2D{1, 0, -0.8, 0.45, 150 + 0.8 * 36, 100 + 36 * 0.55});
        c.texture(atlas.view("house"), {0, -36}, Color::hex("1f1a24"));
        c.pop_transform();
        c.set_shader(nullptr);
        c.end_group();
        // Sprites by their feet.
        light->set_int("u_level", lv.object);
        light->set_float("u_sun", 0.8f);
        light->set_vec2("u_sun_dir", -1, -0.5);
        light->set_int("u_n_lamps", 1);
        light->set_vec4_array("u_lamps", {{165, 125, 60, 0.8f}});
        see->set_int("u_mode", 0);
        see->set_vec2("u_center", Vec2(170, 126));
        see->set_float("u_radius", 14);
        see->set_float("u_amount", 1);
        DepthSort ys;
        for (Vec2 f : feet) {
            auto t = atlas.view(f.x < 70 || f.x > 200 ? "tree_a" : "tree_b");
            ys.add(f.y, t, Rect2(f - Vec2(12, 31), {24, 32}), Rect2(0, 0, 24, 32), Color(), false, false, light);
        }
        ys.add(128, atlas.view("walker"), Rect2(167, 116, 6, 12), Rect2(0, 0, 6, 12));
        ys.add(136, atlas.view("house"), Rect2(150, 100, 40, 36), Rect2(0, 0, 40, 36), Color(), false, false, see);
        ys.draw(c);
        // The lamp's glow (layer 1 follows the camera as layer 0 does).
        c.set_layer(1);
        c.circle({165, 118}, 5, Color(1, 0.9f, 0.6f, 0.9f));
        // Post-processing and vignette in canvas pixels.
        c.set_layer(2);
        post->set_int("u_bloom", lv.bloom);
        post->set_int("u_sun", lv.sun);
        post->set_int("u_rays", lv.rays);
        post->set_int("u_blur", lv.blur);
        post->set_int("u_grade", lv.grade);
        post->set_float("u_bright", 100);
        post->set_float("u_time", float(time));
        post->set_float("u_cloud", 0.4f);
        post->set_float("u_ray_k", 0.8f);
        post->set_float("u_warm", 0.6f);
        post->set_vec2("u_cam", Vec2(0, 0));
        post->set_float("u_zoom", 1);
        c.set_shader(post);
        c.rect(Rect2(0, 0, 320, 180), Color());
        c.set_layer(5);
        vig->set_float("u_strength", 0.45f);
        vig->set_int("u_level", lv.vignette);
        c.set_shader(vig);
        c.rect(Rect2(0, 0, 320, 180), Color::hex("1f1a24"));
        c.set_shader(nullptr);
        c.set_layer(10);
        c.rect(Rect2(8, 150, 60, 22), Color::hex("1f1a24"));
        c.rect(Rect2(10, 152, 56, 18), Color::hex("f6efe0"));
    }
};

}  // namespace

TEST_F(GLTest, WorldShadersBuildWithTheDesktopAndThePhoneHeader) {
    for (const char* name : WORLD_SHADERS) {
        auto p = load(name);
        ASSERT_TRUE(p) << name;
        EXPECT_TRUE(painter->prepare(*p)) << name << ": " << painter->last_error();
    }
    // Desktop drivers with ES 3 compatibility take "#version 300 es" as a phone would.
    GLPainter es("#version 300 es\nprecision highp float;\n");
    if (!es.ok()) GTEST_SKIP() << "this driver takes no GLSL ES 3.00: " << es.last_error();
    es.on_error = [](const std::string&) {};
    for (const char* name : WORLD_SHADERS) {
        auto p = load(name);
        ASSERT_TRUE(p) << name;
        EXPECT_TRUE(es.prepare(*p)) << name << " (ES): " << es.last_error();
    }
}

TEST_F(GLTest, TheTestWorldLooksFinishedAtTheLowestAndTheHighestLevel) {
    TestWorld w;
    FrameRenderer fr(FrameRenderer::world_then_screen());
    Canvas c(320, 180);
    auto shot = [&](const Levels& lv, double time) {
        w.record(c, lv, time);
        painter->begin_frame();
        return painter->capture(fr.render(*painter, c, 2, Color(0, 0, 0, 1)));
    };
    const Image low = shot(LOW, 1.0), ultra = shot(ULTRA, 1.0), ultra_later = shot(ULTRA, 2.3);
    const auto dir = test_case_dir("gl");
    low.save_png((dir / "world_low.png").string());
    ultra.save_png((dir / "world_ultra.png").string());
    ultra_later.save_png((dir / "world_ultra_later.png").string());
    ASSERT_EQ(low.width(), 640);
    ASSERT_EQ(low.height(), 360);

    // Finished: plenty of colours at both levels, no magenta of a failed program.
    for (const Image* img : {&low, &ultra}) {
        std::set<uint32_t> colours;
        for (int y = 0; y < img->height(); y += 2)
            for (int x = 0; x < img->width(); x += 2) colours.insert(img->rgba(x, y));
        EXPECT_GT(colours.size(), 40u);
        EXPECT_EQ(colours.count(0xff00ffff), 0u);
    }
    // The levels differ in the world; the HUD box is the same at both.
    int differ = 0;
    for (int y = 0; y < 280; y += 2)
        for (int x = 0; x < 640; x += 2) differ += low.rgba(x, y) != ultra.rgba(x, y);
    EXPECT_GT(differ, 320 * 140 / 4);
    for (int y = 304; y < 340; y += 3)
        for (int x = 24; x < 128; x += 3) ASSERT_EQ(low.rgba(x, y), ultra.rgba(x, y)) << x << "," << y;
    EXPECT_TRUE(px_near(low, 60, 320, 0xf6efe0ff));
    // The vignette darkens the corners at both levels; the middle of the grass keeps its colour at LOW.
    EXPECT_LT(low.get_pixel(2, 2).g, 0.65f);
    EXPECT_TRUE(px_near(low, 280, 150, 0x58b548ff, 3));
    // The sea moves at the detailed level, the grass stands still.
    int sea_moved = 0, grass_moved = 0;
    for (int y = 0; y < 280; y += 2) {
        for (int x = 440; x < 620; x += 2) sea_moved += ultra.rgba(x, y) != ultra_later.rgba(x, y);
        for (int x = 180; x < 260; x += 2) grass_moved += ultra.rgba(x, y) != ultra_later.rgba(x, y);
    }
    EXPECT_GT(sea_moved, 30);
    EXPECT_LT(grass_moved, sea_moved);
    // The overlapping shadows of the two trees at the left darken once: the
    // overlap is no darker than either shadow alone (LOW: hard edges).
    const Color one = low.get_pixel(2 * 52, 2 * 80), both = low.get_pixel(2 * 67, 2 * 82);
    EXPECT_NEAR(one.g, both.g, 0.02f);
    EXPECT_LT(one.g, 0.6f);
}

// The water mask as a one-byte GL_R8 texture gives the same sea as the RGBA
// mask: the shader reads red only. Its CPU pixels go with the upload.
TEST_F(GLTest, TheWaterShaderReadsAOneChannelMaskLikeTheRgbaOne) {
    FrameRenderer fr(FrameRenderer::world_then_screen());
    Canvas c(320, 180);
    auto shot = [&](TestWorld& w) {
        w.record(c, ULTRA, 1.0);
        painter->begin_frame();
        return painter->capture(fr.render(*painter, c, 2, Color(0, 0, 0, 1)));
    };
    TestWorld rgba, one;
    one.use_one_channel_mask();
    const Image a = shot(rgba), b = shot(one);
    ASSERT_EQ(a.width(), b.width());
    EXPECT_EQ(a.bytes(), b.bytes());
    EXPECT_FALSE(one.mask->has_pixels());
    EXPECT_EQ(one.mask->width(), 320);
}
