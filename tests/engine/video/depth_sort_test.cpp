// Depth sorting of world sprites: order by foot height on the recorded
// canvas, ties kept in the order of adding, culling against the view, and
// sprites of one atlas page batching however their kinds interleave.
#include "engine/video/depth_sort.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/video/atlas.hpp"
#include "engine/video/camera.hpp"
#include "engine/video/draw_plan.hpp"
#include "engine/video/null_painter.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"

using namespace eng;

namespace {

std::shared_ptr<Texture> tex(const std::string& name, int w = 16, int h = 16) {
    return Texture::from_image(Image(w, h, Color(1, 1, 1, 1)), name);
}

// The names of the textures drawn, in order (sprites and custom items alike).
std::vector<std::string> drawn_names(const Canvas& c) {
    std::vector<std::string> out;
    for (const auto& d : c.commands()) {
        if (d.kind == DrawKind::Texture) out.push_back(d.texture->name());
        else if (d.kind == DrawKind::Rect) out.push_back("rect");
    }
    return out;
}

const Rect2 VIEW{0, 0, 640, 360};

}  // namespace

TEST(DepthSort, DrawsByFootHeightWithTiesInTheOrderAdded) {
    auto a = tex("a"), b = tex("b"), c = tex("c"), d = tex("d"), e = tex("e");
    DepthSort ys;
    ys.add(50, a, {10, 34});
    ys.add(20, b, {10, 4});
    ys.add(50, c, {30, 34});   // ties with a: after it
    ys.add_custom(35, Rect2(0, 0, 8, 8), [](Canvas& cv) { cv.rect(Rect2(0, 0, 8, 8), Color()); });
    ys.add(-5, d, {0, 0});
    ys.add(50, e, {50, 34});   // ties with a and c: last
    Canvas cv;
    ys.draw(cv, VIEW);
    EXPECT_EQ(drawn_names(cv), (std::vector<std::string>{"d", "b", "rect", "a", "c", "e"}));
    EXPECT_EQ(ys.last_order(), (std::vector<uint32_t>{4, 1, 3, 0, 2, 5}));
    EXPECT_EQ(ys.drawn(), 6u);
    EXPECT_EQ(ys.culled(), 0u);

    // Many equal keys: a stable order, not whatever the sort leaves.
    DepthSort many;
    std::vector<std::shared_ptr<Texture>> ts;
    for (int i = 0; i < 200; ++i) ts.push_back(tex("t" + std::to_string(i)));
    for (int i = 0; i < 200; ++i) many.add(double(i % 3), ts[size_t(i)], {0, 0});
    Canvas c2;
    many.draw(c2, VIEW);
    std::vector<std::string> want;
    for (int k = 0; k < 3; ++k)
        for (int i = k; i < 200; i += 3) want.push_back("t" + std::to_string(i));
    EXPECT_EQ(drawn_names(c2), want);
}

TEST(DepthSort, ColumnSlicesSortOnTheirOwnKeysAroundAnotherSprite) {
    // A 12-px-wide house in three 4-px columns whose ground line rises to the
    // right, and a walker standing between the second and third column's lines.
    auto house = tex("house", 12, 20), walker = tex("walker", 4, 8);
    DepthSort ys;
    for (int col = 0; col < 3; ++col)
        ys.add(100.0 - 10 * col, house, Rect2(200 + 4 * col, 80, 4, 20), Rect2(4 * col, 0, 4, 20));
    ys.add(85, walker, {205, 77});
    Canvas cv;
    ys.draw(cv, VIEW);
    const auto& k = cv.commands();
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[0].src, Rect2(8, 0, 4, 20));   // the column whose line is highest (key 80) first
    EXPECT_EQ(k[1].texture, walker);
    EXPECT_EQ(k[2].src, Rect2(4, 0, 4, 20));
    EXPECT_EQ(k[3].src, Rect2(0, 0, 4, 20));
    EXPECT_EQ(k[3].rect, Rect2(200, 80, 4, 20));
}

TEST(DepthSort, SkipsWhatLiesOutsideTheView) {
    auto t = tex("t", 10, 10);
    struct Case {
        const char* what;
        Vec2 pos;
        bool shown;
    };
    const Case cases[] = {
        {"inside", {100, 100}, true},
        {"overlapping the left edge", {-5, 100}, true},
        {"touching the right edge", {640, 100}, true},
        {"wholly left", {-11, 100}, false},
        {"wholly below", {100, 361}, false},
        {"far away", {5000, -5000}, false},
    };
    DepthSort ys;
    for (const auto& cs : cases) ys.add(cs.pos.y, t, cs.pos);
    ys.add_custom(0, DepthSort::EVERYWHERE, [](Canvas& c) { c.rect(Rect2(0, 0, 1, 1), Color()); });
    Canvas cv;
    ys.draw(cv, VIEW);
    size_t want = 1;
    for (const auto& cs : cases) want += cs.shown;
    EXPECT_EQ(cv.commands().size(), want);
    EXPECT_EQ(ys.culled(), std::size(cases) + 1 - want);
    for (size_t i = 0; i < std::size(cases); ++i) {
        bool found = false;
        for (const auto& d : cv.commands()) found |= d.kind == DrawKind::Texture && d.rect.pos == cases[i].pos;
        EXPECT_EQ(found, cases[i].shown) << cases[i].what;
    }

    // A margin takes in what lies just outside; the canvas's own view (the
    // camera on a following layer) is used when none is given.
    Canvas m;
    ys.draw(m, VIEW, 12);
    EXPECT_EQ(ys.culled(), 1u);   // only the far one
    Camera2D cam;
    cam.set_position({5000 + 320, -5000 + 180});
    Canvas w;
    w.set_layer_view(0, LayerView::Camera);
    w.set_camera(cam.transform());
    w.set_layer(0);
    ys.draw(w);
    EXPECT_EQ(ys.drawn(), 2u);   // the far one and the custom item
}

TEST(DepthSort, KeysThatAreNoNumberSortFirstAndLeaveTheRestInOrder) {
    auto a = tex("a"), b = tex("b"), n = tex("nan");
    DepthSort ys;
    ys.add(3, b, {0, 0});
    ys.add(std::numeric_limits<double>::quiet_NaN(), n, {0, 0});
    ys.add(1, a, {0, 0});
    ys.add(std::numeric_limits<double>::infinity(), b, {0, 0});
    Canvas cv;
    ys.draw(cv, VIEW);
    EXPECT_EQ(drawn_names(cv), (std::vector<std::string>{"nan", "a", "b", "b"}));
}

TEST(DepthSort, KeepsEachSpritesShaderAndPutsTheCanvasShaderBack) {
    auto t = tex("t");
    auto fx = ShaderProgram::from_source("see", "", "void main(){}");
    auto base = ShaderProgram::from_source("base", "", "void main(){}");
    DepthSort ys;
    ys.add(1, t, Rect2(0, 0, 16, 16), Rect2(0, 0, 16, 16), Color(1, 1, 1, 0.5f), true, false, fx);
    ys.add(2, t, {0, 0});
    ys.add_custom(3, Rect2(0, 0, 1, 1), [&](Canvas& c) {
        c.set_shader(fx);   // a custom item that leaves its shader set
        c.rect(Rect2(0, 0, 1, 1), Color());
    });
    ys.add(4, t, {0, 0});
    Canvas cv;
    cv.set_shader(base);
    ys.draw(cv, VIEW);
    const auto& k = cv.commands();
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[0].shader, fx);
    EXPECT_TRUE(k[0].flip_h);
    EXPECT_FLOAT_EQ(k[0].color.a, 0.5f);
    EXPECT_EQ(k[1].shader, base);
    EXPECT_EQ(k[3].shader, base);
    EXPECT_EQ(cv.shader(), base);
}

// 300 sprites of six kinds, interleaved by depth: from separate textures
// nearly every one is a draw call of its own; from one atlas page, one.
TEST(DepthSort, InterleavedKindsFromOneAtlasBatchIntoOneDrawCall) {
    std::vector<std::pair<std::string, Image>> imgs;
    for (int k = 0; k < 6; ++k) imgs.emplace_back("kind" + std::to_string(k), Image(24 + 4 * k, 32, Color(k / 6.f, 1, 1, 1)));
    AtlasIndex atlas = AtlasIndex::build(imgs);
    std::vector<std::shared_ptr<Texture>> own, packed;
    for (const auto& [n, img] : imgs) {
        own.push_back(Texture::from_image(img, n));
        packed.push_back(atlas.view(n));
        ASSERT_TRUE(packed.back());
    }
    auto frame = [&](const std::vector<std::shared_ptr<Texture>>& kinds) {
        DepthSort ys;
        for (int i = 0; i < 300; ++i) {
            const auto& t = kinds[size_t(i % 6)];
            ys.add(double((i * 37) % 360), t, Vec2((i * 53) % 600, (i * 37) % 360 - 30));
        }
        Canvas cv;
        ys.draw(cv, VIEW);
        NullPainter np;
        np.begin_frame();
        RenderTarget rt(640, 360);
        np.render(cv, rt);
        return np.stats().draw_calls;
    };
    EXPECT_GT(frame(own), 200);
    EXPECT_EQ(frame(packed), 1);
}
