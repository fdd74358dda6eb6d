#pragma once
// One real GL context for the whole program. Without a display the tests skip;
// with one (xvfb-run sets DISPLAY) a missing context is a failure.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/image/image.hpp"
#include "engine/video/gl_context.hpp"
#include "engine/video/gl_painter.hpp"

struct GLWorld {
    std::unique_ptr<eng::GLContext> ctx;
    std::unique_ptr<eng::GLPainter> painter;
    std::string why;
    static GLWorld& get() {
        static GLWorld w = [] {
            GLWorld g;
            g.ctx = eng::GLContext::create_hidden(200, 150, &g.why);
            if (g.ctx) g.painter = std::make_unique<eng::GLPainter>();
            return g;
        }();
        // A window test of the same program may have made its own context
        // current and gone: draw into ours again.
        if (w.ctx) w.ctx->make_current();
        return w;
    }
};

class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        GLWorld& w = GLWorld::get();
        if (!w.ctx) {
            const char* d = std::getenv("DISPLAY");
            if (d && *d) FAIL() << "DISPLAY is set but no GL 3.3 context: " << w.why;
            GTEST_SKIP() << "no display and no GL context (" << w.why << "); run under xvfb-run";
        }
        ASSERT_TRUE(w.painter->ok()) << w.painter->last_error();
        painter = w.painter.get();
        painter->begin_frame();
    }
    eng::GLPainter* painter = nullptr;
};

// Colours compare within one step of 255: drivers round differently.
inline ::testing::AssertionResult px_near(const eng::Image& img, int x, int y, uint32_t want, int tol = 1) {
    uint32_t got = img.rgba(x, y);
    for (int s = 0; s < 32; s += 8) {
        int a = int((got >> s) & 0xff), b = int((want >> s) & 0xff);
        if (std::abs(a - b) > tol) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "pixel (%d,%d) is %08x, want %08x", x, y, got, want);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}
