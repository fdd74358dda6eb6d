// The busiest world frame the engine draws, at the highest graphics level:
// 400 depth-sorted sprites of eight kinds interleaved (from one atlas), their
// shadows in a group composed once, 20 projected polygon shadows, 60
// particles as quads, the water quad, post-processing, vignette, name tags
// and a HUD, through the world-then-screen passes.
//
// Figures: CPU time per frame of building the draw list (sorting, culling,
// recording, planning and the vertex data of every pass; budget 1 ms), and
// the draw calls per frame. With a GL context, also the time to hand the
// frame to the driver.
#include "build_paths.hpp"
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/atlas.hpp"
#include "engine/video/camera.hpp"
#include "engine/video/depth_sort.hpp"
#include "engine/video/draw_geometry.hpp"
#include "engine/video/frame_renderer.hpp"
#include "engine/video/gl_context.hpp"
#include "engine/video/gl_painter.hpp"
#include "engine/video/null_painter.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"

using namespace eng;

namespace {

constexpr int SPRITES = 400, PARTICLES = 60, POLY_SHADOWS = 20, WW = 2400, WH = 1400;

Image blob(int w, int h, uint32_t c) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            if (dx * dx + dy * dy < 0.25) img.set_rgba(x, y, c);
        }
    return img;
}

std::string shader_dir() { return std::string(ISLES_SOURCE_DIR) + "/shaders"; }

std::shared_ptr<ShaderProgram> program(const char* name) {
    auto p = ShaderProgram::load(shader_dir(), name);
    return p ? p : ShaderProgram::from_source(name, "", "void main(){}");
}

struct Kind {
    const char* name;
    int w, h, frames;   // frame size and frames side by side
    Vec2 foot;
};

const Kind KINDS[] = {{"tree_1", 40, 56, 4, {20, 52}}, {"tree_4", 40, 56, 4, {20, 52}}, {"tree_6", 40, 56, 4, {20, 52}},
                      {"rock", 32, 24, 3, {16, 21}},   {"fern", 22, 14, 2, {11, 11}},   {"npc_2", 16, 20, 12, {8, 18}},
                      {"stump", 40, 56, 1, {20, 52}},  {"ffb", 16, 16, 1, {8, 13}}};

struct World {
    AtlasIndex atlas;
    std::vector<std::shared_ptr<Texture>> kinds;
    std::shared_ptr<Texture> shadow, dot, font, bg, mask;
    std::shared_ptr<ShaderProgram> water = program("water"), light = program("object_light"),
                                   flat = program("flat_shadow"), soft = program("shadow_blur"),
                                   post = program("world_post"), vig = program("vignette");
    struct Thing {
        int kind;
        Vec2 pos;
        int frame;
    };
    std::vector<Thing> things;
    Camera2D cam;
    DepthSort ys;

    World() {
        std::vector<std::pair<std::string, Image>> imgs;
        uint32_t col = 0x58b548ff;
        for (const Kind& k : KINDS) {
            imgs.emplace_back(k.name, blob(k.w * k.frames, k.h, col));
            col = col * 2654435761u | 0xffu;
        }
        imgs.emplace_back("shadow", blob(16, 5, 0xffffffff));
        imgs.emplace_back("dot", Image(2, 2, Color(1, 1, 1, 1)));
        imgs.emplace_back("font_fill", Image(560, 10, Color(1, 1, 1, 1)));
        atlas = AtlasIndex::build(imgs);
        for (const Kind& k : KINDS) kinds.push_back(atlas.view(k.name));
        shadow = atlas.view("shadow");
        dot = atlas.view("dot");
        font = atlas.view("font_fill");
        bg = Texture::from_image(Image(WW, WH, Color(0.3f, 0.6f, 0.3f, 1)), "bg");
        mask = Texture::from_image(Image(WW / 4, WH / 4, Color(1, 0, 0, 1)), "bench_water");
        // Things spread over the world; the camera sees about a quarter of them.
        uint32_t s = 12345;
        auto rnd = [&](int n) {
            s = s * 1664525u + 1013904223u;
            return int((s >> 8) % uint32_t(n));
        };
        for (int i = 0; i < SPRITES; ++i)
            things.push_back({i % int(std::size(KINDS)), Vec2(rnd(1300), rnd(760)), rnd(4)});
        cam.set_limits(0, 0, WW, WH);
        cam.set_position({650, 380});
        ys.reserve(SPRITES * 2);
        light->set_int("u_level", 2);
        light->set_float("u_sun", 0.8f);
        light->set_vec2("u_sun_dir", -1, -0.5);
        post->set_int("u_bloom", 3);
        post->set_int("u_blur", 2);
        post->set_int("u_grade", 1);
        post->set_int("u_sun", 1);
        post->set_int("u_rays", 1);
        water->set_int("u_level", 1);
        vig->set_int("u_level", 1);
    }

    // One frame's drawing, as a world scene and its HUD would record it.
    void record(Canvas& c, double t) {
        c.clear();
        c.set_layer_view(0, LayerView::Camera);
        c.set_layer_view(1, LayerView::Camera);
        c.set_layer_view(3, LayerView::Camera);
        for (int l : {2, 4, 5, 10}) c.set_layer_view(l, LayerView::Screen);
        cam.set_position({650 + 40 * std::sin(t), 380});
        c.set_camera(cam.transform());
        c.set_layer(0);
        c.texture(bg, {0, 0});
        water->set_float("u_time", float(t));
        c.set_shader(water);
        c.texture_rect(mask, Rect2(0, 0, WW, WH), Rect2(0, 0, mask->width(), mask->height()));
        c.set_shader(nullptr);
        // Shadows: an ellipse under every thing and a few projected polygons, one group.
        c.begin_group(Color(1, 1, 1, 0.5f), soft);
        c.set_shader(flat);
        const Color ink = Color::hex("1f1a24");
        for (const Thing& th : things) c.texture_rect(shadow, Rect2(th.pos.x - 8, th.pos.y - 2, 16, 5), Rect2(0, 0, 16, 5), ink);
        for (int i = 0; i < POLY_SHADOWS; ++i) {
            const Vec2 p = things[size_t(i * 7)].pos;
            c.polygon({p, p + Vec2(30, -6), p + Vec2(44, 2), p + Vec2(36, 12), p + Vec2(8, 10), p + Vec2(-4, 4)}, ink);
        }
        c.set_shader(nullptr);
        c.end_group();
        // The depth-sorted things, in eight kinds, all under the object light.
        ys.clear();
        for (const Thing& th : things) {
            const Kind& k = KINDS[th.kind];
            const int f = th.frame % k.frames;
            ys.add(th.pos.y, kinds[size_t(th.kind)], Rect2(th.pos - k.foot, Vec2(k.w, k.h)), Rect2(f * k.w, 0, k.w, k.h),
                   Color(), (th.frame & 1) != 0, false, light);
        }
        ys.draw(c, cam.view_rect(), 16);
        // Particles as quads over the sprites.
        c.set_layer(1);
        for (int i = 0; i < PARTICLES; ++i) {
            double a = i * 0.7 + t * 2;
            Vec2 p = cam.screen_center() + Vec2(std::cos(a) * (40 + i * 3), std::sin(a) * (20 + i));
            c.texture_rect(dot, Rect2(p, {2, 2}), Rect2(0, 0, 2, 2), Color(1, 0.9f, 0.5f, 0.8f));
        }
        c.set_layer(2);
        c.set_shader(post);
        c.rect(Rect2(0, 0, 640, 360), Color());
        c.set_shader(nullptr);
        // Name tags over the world: a few words of glyphs.
        c.set_layer(3);
        for (int n = 0; n < 6; ++n)
            for (int g = 0; g < 8; ++g)
                c.glyph(font, Rect2(things[size_t(n)].pos.x + g * 6, things[size_t(n)].pos.y - 60, 8, 10),
                        Rect2(g * 8, 0, 8, 10), Color(1, 1, 1, 1), U'A');
        c.set_layer(5);
        c.set_shader(vig);
        c.rect(Rect2(0, 0, 640, 360), ink);
        c.set_shader(nullptr);
        // The HUD: panels and a line of text.
        c.set_layer(10);
        for (int i = 0; i < 12; ++i) c.rect(Rect2(10 + i * 50, 330, 44, 20), ink);
        for (int g = 0; g < 40; ++g) c.glyph(font, Rect2(12 + g * 6, 336, 8, 10), Rect2(g * 8, 0, 8, 10), Color(), U'A');
    }
};

// The GL painter's own CPU work per pass without the driver: plan and vertices.
class GeometryPainter : public NullPainter {
public:
    DrawGeometry geo;
    size_t vertices = 0;
    void render(const Canvas& c, RenderTarget& t, const RenderOptions& o = {}) override {
        NullPainter::render(c, t, o);
        geo.build(c.commands(), last_plan(), c.width(), c.height());
        vertices += geo.verts.size();
    }
};

void report(benchmark::State& state, const PainterStats& s, size_t cmds) {
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["groups"] = s.groups;
    state.counters["commands"] = double(cmds);
    state.counters["budget_ms"] = 1.0;
}

// Sorting, culling, recording, planning and vertex data of the whole frame.
void BM_WorldFrameDrawList(benchmark::State& state) {
    World w;
    Canvas c;
    GeometryPainter p;
    FrameRenderer fr(FrameRenderer::world_then_screen());
    w.record(c, 0);   // the first frame sizes every buffer
    fr.render(p, c, 2, Color(0, 0, 0, 1));
    double t = 0;
    for (auto _ : state) {
        p.begin_frame();
        p.vertices = 0;
        w.record(c, t);
        fr.render(p, c, 2, Color(0, 0, 0, 1));
        benchmark::DoNotOptimize(p.geo.verts.data());
        t += 1.0 / 60;
    }
    report(state, p.stats(), c.commands().size());
    state.counters["sorted_drawn"] = double(w.ys.drawn());
    state.counters["sorted_culled"] = double(w.ys.culled());
    state.counters["vertices"] = double(p.vertices);
    std::printf("world frame: %d draw calls, %zu requests, %zu of %d sorted sprites in view\n", p.stats().draw_calls,
                c.commands().size(), w.ys.drawn(), SPRITES);
}
BENCHMARK(BM_WorldFrameDrawList)->Unit(benchmark::kMicrosecond);

// The same frame handed to the GL painter (driver submission included); the
// software rasteriser's own work is waited for outside the timing.
void BM_WorldFrameGLSubmit(benchmark::State& state) {
    static std::string why;
    static std::unique_ptr<GLContext> ctx = GLContext::create_hidden(640, 360, &why);
    if (!ctx) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    static GLPainter painter;
    if (!painter.ok()) {
        state.SkipWithError(painter.last_error().c_str());
        return;
    }
    World w;
    Canvas c;
    FrameRenderer fr(FrameRenderer::world_then_screen());
    // The first frames compile the programs and send the textures.
    for (int i = 0; i < 3; ++i) {
        painter.begin_frame();
        w.record(c, 0);
        fr.render(painter, c, 2, Color(0, 0, 0, 1));
        glFinish();
    }
    double t = 0;
    for (auto _ : state) {
        painter.begin_frame();
        w.record(c, t);
        fr.render(painter, c, 2, Color(0, 0, 0, 1));
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
        t += 1.0 / 60;
    }
    report(state, painter.stats(), c.commands().size());
}
BENCHMARK(BM_WorldFrameGLSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace
