// Painter cost of a busy frame: 10,000 textured sprites and 2,000 rectangles.
// Figures: time to record the canvas and submit it, and draw calls per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "engine/video/canvas.hpp"
#include "engine/video/draw_geometry.hpp"
#include "engine/video/gl_context.hpp"
#include "engine/video/gl_painter.hpp"
#include "engine/video/null_painter.hpp"
#include "engine/video/texture.hpp"

using namespace eng;

namespace {

constexpr int SPRITES = 10000, RECTS = 2000;

struct Atlases {
    std::vector<std::shared_ptr<Texture>> tex;
    explicit Atlases(int n) {
        for (int i = 0; i < n; ++i) {
            Image img(256, 256);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) img.set_rgba(x, y, 0xff000000u >> (8 * (i % 3)) | uint32_t((x ^ y) & 0xff));
            tex.push_back(Texture::from_image(std::move(img), "atlas" + std::to_string(i)));
        }
    }
};

// Sprites grouped by texture on their own layers (as sorted drawing makes
// them), rectangles of the interface over them.
void record(Canvas& c, const Atlases& a) {
    c.clear();
    int per = SPRITES / int(a.tex.size());
    for (size_t t = 0; t < a.tex.size(); ++t) {
        c.set_layer(int(t));
        for (int i = 0; i < per; ++i) {
            double x = (i * 37) % 624, y = (i * 53) % 344;
            Rect2 src(double((i % 16) * 16), double(((i / 16) % 16) * 16), 16, 16);
            c.texture_rect(a.tex[t], Rect2(x, y, 16, 16), src, Color(1, 1, 1, 0.9f), i & 1, false);
        }
    }
    c.set_layer(10);
    for (int i = 0; i < RECTS; ++i)
        c.rect(Rect2((i * 29) % 600, (i * 31) % 340, 12, 8), Color(0.2f, 0.3f, 0.4f, 0.5f));
}

void BM_RecordOnly(benchmark::State& state) {
    Atlases a(int(state.range(0)));
    Canvas c;
    for (auto _ : state) {
        record(c, a);
        benchmark::DoNotOptimize(c.commands().data());
    }
    state.counters["commands"] = double(c.commands().size());
}
BENCHMARK(BM_RecordOnly)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_RecordNullPainter(benchmark::State& state) {
    Atlases a(int(state.range(0)));
    Canvas c;
    NullPainter p;
    RenderTarget rt(640, 360);
    for (auto _ : state) {
        p.begin_frame();
        record(c, a);
        p.render(c, rt);
    }
    state.counters["draw_calls"] = p.stats().draw_calls;
}
BENCHMARK(BM_RecordNullPainter)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The GL painter's own CPU work without the driver: plan plus vertices.
void BM_RecordPlanGeometry(benchmark::State& state) {
    Atlases a(int(state.range(0)));
    Canvas c;
    DrawPlan plan;
    DrawGeometry geo;
    for (auto _ : state) {
        record(c, a);
        plan.build(c.commands());
        geo.build(c.commands(), plan);
        benchmark::DoNotOptimize(geo.verts.data());
    }
    state.counters["draw_calls"] = double(plan.batches.size());
    state.counters["vertices"] = double(geo.verts.size());
}
BENCHMARK(BM_RecordPlanGeometry)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

struct GL {
    std::unique_ptr<GLContext> ctx;
    std::unique_ptr<GLPainter> painter;
    std::string why;
    static GL& get() {
        static GL g = [] {
            GL x;
            x.ctx = GLContext::create_hidden(640, 360, &x.why);
            if (x.ctx) x.painter = std::make_unique<GLPainter>();
            return x;
        }();
        return g;
    }
};

// Record and submit. The GPU's work (with Mesa's software rasteriser, CPU
// threads of the driver) is waited for outside the timing.
void BM_RecordGLSubmit(benchmark::State& state) {
    GL& gl = GL::get();
    if (!gl.ctx || !gl.painter->ok()) {
        state.SkipWithError(("no GL context: " + gl.why).c_str());
        return;
    }
    Atlases a(int(state.range(0)));
    Canvas c;
    RenderTarget rt(640, 360);
    GLPainter& p = *gl.painter;
    for (auto _ : state) {
        p.begin_frame();
        record(c, a);
        p.render(c, rt);
        state.PauseTiming();
        glFinish();   // keep frames from piling up in the driver
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = p.stats().draw_calls;
    state.counters["vertices"] = p.stats().vertices;
}
BENCHMARK(BM_RecordGLSubmit)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The whole frame to finished pixels, software rasteriser included.
void BM_GLFrameFinished(benchmark::State& state) {
    GL& gl = GL::get();
    if (!gl.ctx || !gl.painter->ok()) {
        state.SkipWithError(("no GL context: " + gl.why).c_str());
        return;
    }
    Atlases a(1);
    Canvas c;
    RenderTarget rt(640, 360);
    GLPainter& p = *gl.painter;
    for (auto _ : state) {
        p.begin_frame();
        record(c, a);
        p.render(c, rt);
        glFinish();
    }
    state.counters["draw_calls"] = p.stats().draw_calls;
}
BENCHMARK(BM_GLFrameFinished)->Unit(benchmark::kMillisecond);

}  // namespace
