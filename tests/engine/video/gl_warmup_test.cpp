// The driver's second connection: started twice it works once, and its end
// waits for it and closes it, on a display or without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/video/gl_warmup.hpp"

using namespace eng;

TEST(GlWarmup, EndsCleanlyWhetherOrNotItStarted) {
    gl_warmup::finish();   // nothing started: nothing to wait for
    EXPECT_FALSE(gl_warmup::running());
    gl_warmup::start();
    gl_warmup::start();
    const char* d = std::getenv("DISPLAY");
    const char* v = std::getenv("SDL_VIDEODRIVER");
    const bool x11 = d && *d && !(v && *v && std::string(v) != "x11");
    EXPECT_EQ(gl_warmup::running(), x11);
    gl_warmup::finish();
    EXPECT_FALSE(gl_warmup::running());
    gl_warmup::finish();
}

TEST(GlWarmup, DoesNothingWhereAnotherVideoDriverIsAsked) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string keep = old ? old : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    gl_warmup::start();
    EXPECT_FALSE(gl_warmup::running());
    gl_warmup::finish();
    if (old) setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
}
