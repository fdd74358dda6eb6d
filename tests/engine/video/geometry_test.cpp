/*
 * Checks the two steps that turn recorded shapes into triangles: triangulate_polygon(), judged by
 * the area its triangles cover, and DrawGeometry::build(), judged by the vertices and index ranges
 * it makes from a command list and its DrawPlan. The plan has to be built first, from the same
 * commands, because the geometry is laid out batch by batch.
 */
#include "engine/video/draw_geometry.hpp"

#include <gtest/gtest.h>

#include "engine/video/shader.hpp"
#include "engine/video/tessellate.hpp"
#include "engine/video/texture.hpp"

using namespace eng;

namespace {
// Adds absolute areas, so winding does not matter and overlapping triangles raise the sum instead
// of cancelling out.
double tri_area(const std::vector<Vec2>& p, const std::vector<uint32_t>& idx) {
    double a = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec2 A = p[idx[i]], B = p[idx[i + 1]], C = p[idx[i + 2]];
        a += std::abs((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x)) / 2;
    }
    return a;
}
}  // namespace

TEST(Tessellate, TrianglesCoverExactlyTheOutlineInEitherWinding) {
    struct Case { const char* name; std::vector<Vec2> pts; double area; };
    const Case cases[] = {
        {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 16},
        {"L clockwise", {{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}}, 500},
        {"L counter-clockwise", {{0, 30}, {30, 30}, {30, 20}, {10, 20}, {10, 0}, {0, 0}}, 500},
        {"closed with a repeated first point", {{0, 0}, {4, 0}, {4, 4}, {0, 0}}, 8},
        {"collinear points on an edge", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, 16},
        {"star (concave)", {{5, 0}, {6, 4}, {10, 4}, {7, 6}, {8, 10}, {5, 7}, {2, 10}, {3, 6}, {0, 4}, {4, 4}}, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> idx;
        ASSERT_TRUE(triangulate_polygon(c.pts, idx)) << c.name;
        EXPECT_EQ(idx.size() % 3, 0u) << c.name;
        double want = c.area;
        // Zero in the table asks for the area to be worked out here; the star comes to 29.
        if (want == 0) {   // shoelace area of the outline
            for (size_t i = 0; i < c.pts.size(); ++i) {
                Vec2 a = c.pts[i], b = c.pts[(i + 1) % c.pts.size()];
                want += (a.x * b.y - b.x * a.y) / 2;
            }
            // The signed sum is negative for one of the two winding directions.
            want = std::abs(want);
        }
        EXPECT_NEAR(tri_area(c.pts, idx), want, 1e-9) << c.name;
    }
    std::vector<uint32_t> idx;
    EXPECT_FALSE(triangulate_polygon({{0, 0}, {1, 1}}, idx));
    EXPECT_FALSE(triangulate_polygon({{0, 0}, {1, 1}, {2, 2}}, idx));   // no area
    // A refused outline must leave no indices behind.
    EXPECT_TRUE(idx.empty());
}

TEST(Geometry, ShapesCarryNoTexelUnderTheSpriteShaderAndWorldPositionsDropTheView) {
    Canvas c;
    auto tex = Texture::from_image(Image(8, 8));
    auto fx = ShaderProgram::from_source("fx", "", "void main(){}");
    c.set_view(Transform2D::translate({-100, -50}));
    c.rect(Rect2(110, 60, 4, 2), Color(1, 0, 0, 0.5f));
    c.texture_rect(tex, Rect2(100, 50, 8, 8), Rect2(4, 0, 4, 8), Color(), true, false);
    c.set_shader(fx);
    c.rect(Rect2(0, 0, 1, 1), Color());
    DrawPlan plan;
    plan.build(c.commands());
    DrawGeometry g;
    g.build(c.commands(), plan);
    ASSERT_EQ(plan.batches.size(), 2u);
    ASSERT_EQ(g.verts.size(), 12u);
    // Each quad has four vertices and six indices. The first batch holds two quads, indices 0 to
    // 11, the second one quad, 12 to 17; the closing 18 marks the end, so batch i runs from entry
    // i up to entry i + 1.
    ASSERT_EQ(g.batch_first, (std::vector<uint32_t>{0, 12, 18}));
    EXPECT_EQ(g.batch_tex[0], tex);
    EXPECT_EQ(g.batch_tex[1], nullptr);
    const DrawVertex& r0 = g.verts[0];
    EXPECT_EQ(r0.u, DrawGeometry::NO_TEXEL);
    EXPECT_FLOAT_EQ(r0.x, 10);    // canvas position after the view
    EXPECT_FLOAT_EQ(r0.wx, 110);  // world position
    EXPECT_FLOAT_EQ(r0.wy, 60);
    EXPECT_FLOAT_EQ(r0.a, 0.5f);
    const DrawVertex& s0 = g.verts[4];   // flipped: the left edge samples the region's right edge
    // The region spans x 4 to 8 of an 8-pixel-wide texture, u 0.5 to 1, and the flip swaps the two
    // ends.
    EXPECT_FLOAT_EQ(s0.u, 1.0f);
    EXPECT_FLOAT_EQ(g.verts[5].u, 0.5f);
    EXPECT_FLOAT_EQ(g.verts[8].u, 0.5f);   // a shape under a custom shader samples white
}
