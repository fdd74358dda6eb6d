// The dry shader in a real GL context, against the CPU reference of the
// same formula: a patch of colours (grass, soil, sand, water, trunk) over
// two isles with their own dryness, at each harm stage's global dryness.
// The baked isles' ground through the shader at each stage is kept beside
// the test's files for a look.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/image/index_file.hpp"
#include "engine/io/files.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/render_target.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"
#include "scenes/isles_harm.hpp"
#include "support/gl_fixture.hpp"

using namespace eng;

namespace {

std::shared_ptr<ShaderProgram> dry_program(const char* name = "dry") {
    std::string err;
    auto p = ShaderProgram::load(std::string(ISLES_SOURCE_DIR) + "/shaders", name, &err);
    EXPECT_TRUE(p) << err;
    return p ? p->instance() : nullptr;
}

void set_dry(ShaderProgram& m, double dry, const std::vector<garden::IsleRow>& isl, const std::vector<double>& idry) {
    std::vector<UniformVec4> v;
    std::vector<float> d;
    for (size_t i = 0; i < 9; ++i) {
        if (i < isl.size()) {
            v.push_back({float(isl[i].cx), float(isl[i].cy), float(isl[i].rx), float(isl[i].ry)});
            d.push_back(float(idry[i]));
        } else {
            v.push_back({0, 0, 1, 1});
            d.push_back(0);
        }
    }
    m.set_float("dry", float(dry));
    m.set_vec4_array("isl", v);
    m.set_float_array("idry", d);
    m.set_int("n_isl", int(isl.size()));
}

}  // namespace

class DryProgram : public GLTest, public ::testing::WithParamInterface<const char*> {};

// The trees' light program dries the same way when it lights nothing.
TEST_P(DryProgram, MatchesTheCpuReferenceAtEveryStage) {
    auto dry = dry_program(GetParam());
    ASSERT_TRUE(dry);
    dry->set_int("u_level", 0);
    const uint32_t COLS[] = {0x58b548ff, 0x2f8a3eff, 0xa0785aff, 0xe8d8a0ff, 0x2a6fb0ff, 0x1d3f5cff, 0x7a4a2aff, 0x8fd14fff};
    Image patch(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) patch.set_rgba(x, y, COLS[(x / 8 + y / 8) % 8]);
    auto tex = Texture::from_image(patch, "dry_patch");
    // Two isles side by side: the left one dry of its own.
    const std::vector<garden::IsleRow> isl = {{"A", 16, 16, 30, 20}, {"B", 48, 16, 30, 20}};
    const std::vector<double> idry = {0.8, 0.0};
    for (double g : IslesHarm::DRY) {
        set_dry(*dry, g, isl, idry);
        Canvas c(64, 32);
        RenderTarget rt(64, 32);
        c.set_shader(dry);
        c.texture(tex, Vec2(0, 0));
        c.set_shader(nullptr);
        painter->begin_frame();
        painter->render(c, rt, {true, Color(0, 0, 0, 1)});
        Image img = painter->capture();
        int bad = 0;
        for (int y = 0; y < 32; y += 3)
            for (int x = 0; x < 64; x += 3) {
                const Color want = IslesHarm::dry_pixel(patch.get_pixel(x, y), Vec2(x + 0.5, y + 0.5), g, isl, idry);
                const Color got = img.get_pixel(x, y);
                if (std::abs(want.r - got.r) > 2.5f / 255 || std::abs(want.g - got.g) > 2.5f / 255 ||
                    std::abs(want.b - got.b) > 2.5f / 255)
                    ++bad;
            }
        EXPECT_EQ(bad, 0) << "dry " << g;
        // Water stays blue; at 0 with an isle at 0 nothing changes.
        if (g == 0.0) EXPECT_TRUE(px_near(img, 40, 0, COLS[5], 1)) << "nothing dry on isle B";
    }
}

INSTANTIATE_TEST_SUITE_P(IslesDry, DryProgram, ::testing::Values("dry", "tree_light"));

TEST_F(GLTest, TheIslesGroundAtEachHarmStage) {
    auto dry = dry_program();
    ASSERT_TRUE(dry);
    auto bg = Image::load_png(std::string(ISLES_DATA_DIR) + "/assets/garden_bg.png");
    if (!bg) GTEST_SKIP() << "no baked garden_bg";
    // A view of the shores of LINDUNG and TELUK with the bridge between, 320 by 180.
    const int X0 = 1800, Y0 = 600;
    auto tex = Texture::from_image(bg->region(X0, Y0, 320, 180), "bg_crop");
    // The same view from the bake's index file, as the game draws it: every
    //    stage must come out the very same pixels.
    std::vector<uint8_t> file;
    ASSERT_TRUE(files::read_bytes(std::string(ISLES_DATA_DIR) + "/assets/garden_bg.idx", file));
    auto idx = decode_indexed(std::move(file));
    ASSERT_TRUE(idx);
    ASSERT_EQ(idx->w, bg->width());
    Image cut = Image::one_channel(320, 180), palette(256, 1);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) cut.bytes()[size_t(y) * 320 + size_t(x)] = idx->px[size_t(Y0 + y) * size_t(idx->w) + size_t(X0 + x)];
    std::copy(idx->palette.begin(), idx->palette.end(), palette.bytes().begin());
    auto from_palette = Texture::indexed(std::move(cut), std::move(palette), "bg_crop_indexed");
    ASSERT_TRUE(from_palette);
    const char* tmp = std::getenv("ISLES_TEST_TMP");
    const std::vector<garden::IsleRow> none;
    Image prev;
    for (int st = 0; st < 5; ++st) {
        set_dry(*dry, IslesHarm::DRY[size_t(st)], none, {});
        Canvas c(320, 180);
        RenderTarget rt(320, 180);
        c.set_shader(dry);
        c.texture(tex, Vec2(0, 0));
        c.set_shader(nullptr);
        painter->begin_frame();
        painter->render(c, rt, {true, Color(0, 0, 0, 1)});
        Image img = painter->capture();
        if (st > 0) EXPECT_NE(img.bytes(), prev.bytes()) << "stage " << st << " looks its own";
        Canvas ci(320, 180);
        ci.set_shader(dry);
        ci.texture(from_palette, Vec2(0, 0));
        ci.set_shader(nullptr);
        painter->render(ci, rt, {true, Color(0, 0, 0, 1)});
        EXPECT_TRUE(painter->capture().bytes() == img.bytes()) << "stage " << st << " from the palette";
        prev = img;
        if (tmp && *tmp) {
            std::filesystem::create_directories(std::string(tmp) + "/isles_gl");
            img.save_png(std::string(tmp) + "/isles_gl/dry_stage_" + std::to_string(st) + ".png");
        }
    }
}
