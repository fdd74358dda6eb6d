/*
 * Recorded requests are turned into one shared vertex array and one index array, walked batch by
 * batch in the plan's order. Each vertex carries its canvas position, texture coordinates, colour,
 * world position and the source rectangle of its request. Along the way the build notes where each
 * batch's indexes start, which texture it samples and how far each group's members reach. A
 * group's composite quad is cut to that reach, so the plan has to place the member batches before
 * the composite batch.
 */
#include "engine/video/draw_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/video/tessellate.hpp"
#include "engine/video/texture.hpp"

namespace eng {

void DrawGeometry::build(const std::vector<DrawCmd>& cmds, const DrawPlan& plan, int canvas_w, int canvas_h) {
    verts.clear();
    idx.clear();
    // One entry more than there are batches: batch bi owns the indexes from batch_first[bi] up to
    // batch_first[bi + 1], and a batch that draws nothing gets an empty range.
    batch_first.assign(plan.batches.size() + 1, 0);
    batch_tex.assign(plan.batches.size(), nullptr);
    group_bounds.assign(plan.groups.size(), Rect2());
    // Sized for one quad per request; circles, outlines and larger polygons make the arrays grow
    // past it.
    verts.reserve(plan.order.size() * 4);
    idx.reserve(plan.order.size() * 6);
    const double cw = std::max(1, canvas_w), ch = std::max(1, canvas_h);

    // The inverse is worked out again only when the view changes between requests. All three start
    // as identity, so they agree before the first request.
    Transform2D last_view;
    Transform2D view_inv;
    bool view_identity = true;
    // A single cursor walks the groups, which works only if the plan lists them in the order of
    // their first batches.
    size_t next_group = 0;           // the plan group whose member runs come next
    size_t group_vert0 = 0;          // first vertex of the group being built

    for (size_t bi = 0; bi < plan.batches.size(); ++bi) {
        const DrawBatch& b = plan.batches[bi];
        batch_first[bi] = uint32_t(idx.size());
        if (next_group < plan.groups.size() && bi == plan.groups[next_group].first_batch) group_vert0 = verts.size();
        const float shape_uv = b.shader ? 0.5f : NO_TEXEL;   // custom shaders sample the white texel
        float r_u0 = 0, r_v0 = 0, r_u1 = 0, r_v1 = 0;          // source rectangle of the current request
        for (uint32_t k = b.first; k < b.first + b.count; ++k) {
            const DrawCmd& c = cmds[plan.order[k]];
            if (!(c.view == last_view)) {
                last_view = c.view;
                view_identity = c.view.is_identity();
                view_inv = c.view.inverse();
            }
            const Transform2D& m = c.xform;
            const float cr = c.color.r, cg = c.color.g, cb = c.color.b, ca = c.color.a;
            // Reset for each request so that shapes carry an empty source rectangle. The lambdas
            // below capture these by reference, so the texture case must fill them before it emits
            // its quad.
            r_u0 = r_v0 = r_u1 = r_v1 = 0;

            // The request's transform already includes the view, so the world position is found by
            // taking the view back out of the canvas position.
            auto vert = [&](Vec2 local, float u, float v) {
                double px = m.a * local.x + m.c * local.y + m.tx;
                double py = m.b * local.x + m.d * local.y + m.ty;
                double wx = px, wy = py;
                if (!view_identity) {
                    wx = view_inv.a * px + view_inv.c * py + view_inv.tx;
                    wy = view_inv.b * px + view_inv.d * py + view_inv.ty;
                }
                verts.push_back({float(px), float(py), u, v, cr, cg, cb, ca, float(wx), float(wy), r_u0, r_v0, r_u1, r_v1});
            };
            // Quads are most of a frame: written in place, four corners from two
            // when the transform and the view keep axes (no rotation or shear).
            const bool axis = m.b == 0 && m.c == 0 && (view_identity || (view_inv.b == 0 && view_inv.c == 0));
            auto quad_xy = [&](double x0, double y0, double x1, double y1, float u0, float v0, float u1, float v1) {
                // Read before any vertex is added, since the indexes count from here: base 8 gives
                // the triangles 8, 9, 10 and 8, 10, 11.
                uint32_t base = uint32_t(verts.size());
                if (axis) {
                    float X0 = float(m.a * x0 + m.tx), X1 = float(m.a * x1 + m.tx);
                    float Y0 = float(m.d * y0 + m.ty), Y1 = float(m.d * y1 + m.ty);
                    float W0 = X0, W1 = X1, Z0 = Y0, Z1 = Y1;
                    if (!view_identity) {
                        W0 = float(view_inv.a * X0 + view_inv.tx);
                        W1 = float(view_inv.a * X1 + view_inv.tx);
                        Z0 = float(view_inv.d * Y0 + view_inv.ty);
                        Z1 = float(view_inv.d * Y1 + view_inv.ty);
                    }
                    verts.resize(base + 4);
                    // Taken after the resize, which may move the storage.
                    DrawVertex* q = verts.data() + base;
                    q[0] = {X0, Y0, u0, v0, cr, cg, cb, ca, W0, Z0, r_u0, r_v0, r_u1, r_v1};
                    q[1] = {X1, Y0, u1, v0, cr, cg, cb, ca, W1, Z0, r_u0, r_v0, r_u1, r_v1};
                    q[2] = {X1, Y1, u1, v1, cr, cg, cb, ca, W1, Z1, r_u0, r_v0, r_u1, r_v1};
                    q[3] = {X0, Y1, u0, v1, cr, cg, cb, ca, W0, Z1, r_u0, r_v0, r_u1, r_v1};
                } else {
                    vert({x0, y0}, u0, v0);
                    vert({x1, y0}, u1, v0);
                    vert({x1, y1}, u1, v1);
                    vert({x0, y1}, u0, v1);
                }
                size_t n = idx.size();
                idx.resize(n + 6);
                uint32_t* ix = idx.data() + n;
                ix[0] = base; ix[1] = base + 1; ix[2] = base + 2;
                ix[3] = base; ix[4] = base + 2; ix[5] = base + 3;
            };
            // For four free corners, such as a slanted line; quad_xy() handles only boxes that are
            // upright before the transform.
            auto quad = [&](Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float u0, float v0, float u1, float v1) {
                uint32_t base = uint32_t(verts.size());
                vert(p0, u0, v0);
                vert(p1, u1, v0);
                vert(p2, u1, v1);
                vert(p3, u0, v1);
                idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            };
            auto box = [&](double x0, double y0, double x1, double y1) {
                quad_xy(x0, y0, x1, y1, shape_uv, shape_uv, shape_uv, shape_uv);
            };

            switch (c.kind) {
            case DrawKind::Rect:
                box(c.rect.pos.x, c.rect.pos.y, c.rect.end().x, c.rect.end().y);
                break;
            case DrawKind::RectOutline: {
                // Inside the rectangle: a 1-wide outline of a 10x10 box covers its border pixels.
                double x0 = c.rect.pos.x, y0 = c.rect.pos.y, x1 = c.rect.end().x, y1 = c.rect.end().y;
                // Capped at half the shorter side so that opposite strips never cross: a 10x6 box
                // with width 4 gets 3, and its side strips shrink to no height.
                double w = std::min({c.width, (x1 - x0) / 2, (y1 - y0) / 2});
                if (!(w > 0)) break;
                box(x0, y0, x1, y0 + w);
                box(x0, y1 - w, x1, y1);
                // The sides run between the top and bottom strips, so a translucent outline does
                // not blend twice at its corners.
                box(x0, y0 + w, x0 + w, y1 - w);
                box(x1 - w, y0 + w, x1, y1 - w);
                break;
            }
            case DrawKind::Line: {
                if (c.points.size() < 2) break;
                Vec2 a = c.points[0], e = c.points[1];
                Vec2 d = (e - a).normalized();
                // Without a direction there is no normal to widen along, so nothing is drawn.
                if (d == Vec2{}) break;
                // Half the width goes to each side: from (0, 0) to (10, 0) with width 2, n is (0,
                // 1) and the quad spans y -1 to 1. The ends are not extended.
                Vec2 n = Vec2(-d.y, d.x) * (c.width * 0.5);
                quad(a + n, e + n, e - n, a - n, shape_uv, shape_uv, shape_uv, shape_uv);
                break;
            }
            case DrawKind::Polygon: {
                poly_tmp_.clear();
                // Runs before any vertex is added, so a polygon that cannot be triangulated leaves
                // nothing behind. Its indexes count from the polygon's first point and are shifted
                // by base below.
                if (!triangulate_polygon(c.points, poly_tmp_)) break;
                uint32_t base = uint32_t(verts.size());
                for (const Vec2& p : c.points) vert(p, shape_uv, shape_uv);
                for (uint32_t i : poly_tmp_) idx.push_back(base + i);
                break;
            }
            case DrawKind::Circle: {
                if (c.points.empty() || !(c.width > 0)) break;
                Vec2 ctr = c.points[0];
                // The square root of the area scale turns the radius into canvas pixels, so
                // magnified circles get more segments. Radius 10 at scale 2 gives 30; radius 4 at
                // scale 1 would give 6 and is raised to 12, while radius 100 is held at 96.
                double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
                int seg = std::clamp(int(std::ceil(c.width * scale * 1.5)), 12, 96);
                uint32_t base = uint32_t(verts.size());
                vert(ctr, shape_uv, shape_uv);
                for (int i = 0; i < seg; ++i) {
                    double t = 2 * M_PI * i / seg;
                    vert(ctr + Vec2(std::cos(t), std::sin(t)) * c.width, shape_uv, shape_uv);
                }
                // A fan around the centre vertex; the modulo joins the last triangle to the first
                // rim vertex.
                for (int i = 0; i < seg; ++i)
                    idx.insert(idx.end(), {base, base + 1 + uint32_t(i), base + 1 + uint32_t((i + 1) % seg)});
                break;
            }
            case DrawKind::Texture:
            case DrawKind::Glyph: {
                const Texture* t = c.texture.get();
                const Texture* page = t->draw_texture();
                // The first textured request picks the texture for the whole batch, so the plan
                // must not mix pages within one.
                if (!batch_tex[bi]) batch_tex[bi] = t->in_atlas() ? t->page() : c.texture;
                double tw = std::max(1, page->width()), th = std::max(1, page->height());
                double ox = t->page_x(), oy = t->page_y();
                // Source pixels are moved to the texture's place on its page, then divided by the
                // page size: x 16 to 32 at page offset 64 on a page 256 wide gives u 0.3125 to
                // 0.375.
                float u0 = float((c.src.pos.x + ox) / tw), v0 = float((c.src.pos.y + oy) / th);
                float u1 = float((c.src.end().x + ox) / tw), v1 = float((c.src.end().y + oy) / th);
                // Stored before the flips, so the source rectangle keeps its order while only the
                // corner coordinates are mirrored.
                r_u0 = u0; r_v0 = v0; r_u1 = u1; r_v1 = v1;
                if (c.flip_h) std::swap(u0, u1);
                if (c.flip_v) std::swap(v0, v1);
                quad_xy(c.rect.pos.x, c.rect.pos.y, c.rect.end().x, c.rect.end().y, u0, v0, u1, v1);
                break;
            }
            case DrawKind::Group: {
                // The bounds of the group's members, in whole canvas pixels inside the canvas.
                size_t gi = 0;
                while (gi < plan.groups.size() && plan.groups[gi].composite_batch != bi) ++gi;
                if (gi == plan.groups.size()) break;
                const Rect2& gb = group_bounds[gi];
                // Rounding outwards keeps partly covered edge pixels: 10.3 to 20.2 becomes 10 to
                // 21. A box that is empty or wholly off the canvas is dropped below.
                double x0 = std::max(0.0, std::floor(gb.pos.x)), y0 = std::max(0.0, std::floor(gb.pos.y));
                double x1 = std::min(cw, std::ceil(gb.end().x)), y1 = std::min(ch, std::ceil(gb.end().y));
                if (!(x1 > x0 && y1 > y0)) break;
                // The group picture has premultiplied alpha, so the modulation is premultiplied to
                // match: white at alpha 0.5 becomes 0.5 in all four channels.
                const float pr = cr * ca, pg = cg * ca, pb = cb * ca;
                Vec2 w0 = view_inv.apply({x0, y0}), w1 = view_inv.apply({x1, y1});
                // The picture is addressed as canvas-sized, so x 160 on a 640 wide canvas is u
                // 0.25.
                float U0 = float(x0 / cw), V0 = float(y0 / ch), U1 = float(x1 / cw), V1 = float(y1 / ch);
                uint32_t base = uint32_t(verts.size());
                verts.push_back({float(x0), float(y0), U0, V0, pr, pg, pb, ca, float(w0.x), float(w0.y), U0, V0, U1, V1});
                verts.push_back({float(x1), float(y0), U1, V0, pr, pg, pb, ca, float(w1.x), float(w0.y), U0, V0, U1, V1});
                verts.push_back({float(x1), float(y1), U1, V1, pr, pg, pb, ca, float(w1.x), float(w1.y), U0, V0, U1, V1});
                verts.push_back({float(x0), float(y1), U0, V1, pr, pg, pb, ca, float(w0.x), float(w1.y), U0, V0, U1, V1});
                idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                break;
            }
            }
        }
        // The last run of a group: its bounds are the box around its vertices.
        if (next_group < plan.groups.size()) {
            const DrawGroupPlan& g = plan.groups[next_group];
            if (bi + 1 == g.first_batch + g.batch_count) {
                // Measured on transformed canvas positions, without regard to clips. A group whose
                // members made no vertices keeps its default box.
                if (verts.size() > group_vert0) {
                    float x0 = verts[group_vert0].x, y0 = verts[group_vert0].y, x1 = x0, y1 = y0;
                    for (size_t v = group_vert0 + 1; v < verts.size(); ++v) {
                        x0 = std::min(x0, verts[v].x); y0 = std::min(y0, verts[v].y);
                        x1 = std::max(x1, verts[v].x); y1 = std::max(y1, verts[v].y);
                    }
                    group_bounds[next_group] = Rect2(x0, y0, x1 - x0, y1 - y0);
                }
                ++next_group;
            }
        }
    }
    // Closes the range of the last batch, and is the sole entry when the plan has no batches.
    batch_first[plan.batches.size()] = uint32_t(idx.size());
}

}  // namespace eng
