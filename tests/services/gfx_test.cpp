// Graphics settings: presets and custom mixes, the device default, window
// sizes and the settings section.
#include <gtest/gtest.h>

#include "core/game.hpp"
#include "engine/io/config_file.hpp"
#include "services/gfx.hpp"

namespace {

// Checks the graphics settings object without opening a window. The levels sit in the map v under
// the option keys, a preset is one row of levels copied into that map, and preset() works
// backwards from the map to the row it matches. The later tests feed plain values to the static
// helpers that pick a preset for a device, list window sizes and place a window. The rest pass the
// settings through a config section and ask which drawing passes the levels call for.
TEST(Gfx, PresetsRoundTripAndAnyChangeMakesACustomMix) {
    Gfx g;
    int changes = 0;
    auto c = g.changed.connect([&] { ++changes; });
    for (int i = 0; i < 4; ++i) {
        g.set_preset(i);
        EXPECT_EQ(g.preset(), i);
    }
    // One signal per set_preset call, however many levels the call writes.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(g.val("shadow"), 4);
    EXPECT_EQ(g.val("no_such_option"), 0);
    // The loop ended on preset 3, where shadow is 4. With shadow at 3 the levels match no row, so
    // preset() answers CUSTOM though no one set it.
    g.v["shadow"] = 3;
    EXPECT_EQ(g.preset(), Gfx::CUSTOM);
    g.set_preset(9);   // clamped to ULTRA
    EXPECT_EQ(g.preset(), 3);
    g.set_preset(-2);
    EXPECT_EQ(g.preset(), 0);
}

TEST(Gfx, EveryPresetLevelIsWithinItsMaximum) {
    // Columns of PRESETS follow the order of KEYS, so both must be changed together. MAXV is
    // looked up by name, and at() throws if a key has no maximum.
    for (const auto& row : Gfx::PRESETS)
        for (size_t k = 0; k < Gfx::KEYS.size(); ++k) EXPECT_LE(row[k], Gfx::MAXV.at(Gfx::KEYS[k]));
}

TEST(Gfx, ResetGoesToTheDeviceDefaultsAndKeepsTheWindow) {
    Gfx g;
    g.set_preset(3);
    g.fps_cap = 60;
    g.vsync = false;
    g.show_fps = true;
    g.bright = 120;
    // Differs from the 1280x720 of a fresh object, so a reset that touched the window would show
    // below.
    g.win_size = {1920, 1080};
    g.reset_defaults();
    // Compared with detect() and not with a fixed number, since the answer depends on the machine
    // that runs the test.
    EXPECT_EQ(g.preset(), g.detect());
    EXPECT_EQ(g.fps_cap, 0);
    EXPECT_TRUE(g.vsync);
    EXPECT_FALSE(g.show_fps);
    EXPECT_EQ(g.bright, 100);
    EXPECT_EQ(g.win_size, (WindowSize{1920, 1080}));
}

TEST(Gfx, DetectByDevice) {
    struct Case {
        bool phone;
        int cores;
        const char* adapter;
        int preset;
    };
    // The adapter name can outweigh the cores: a software renderer gets 0 even with 16 of them,
    // and so does an empty name. Names of one maker are told apart too, as "AMD Radeon Graphics"
    // gives 1 and "AMD Radeon RX 6800 XT" gives 2.
    const Case cases[] = {
        {true, 8, "Adreno (TM) 740", 1},
        {true, 4, "Mali-G52", 0},
        {false, 16, "llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {false, 8, "Intel(R) UHD Graphics 620", 1},
        {false, 8, "Intel(R) Arc(TM) A770 Graphics", 2},
        {false, 8, "AMD Radeon Graphics", 1},
        {false, 8, "AMD Radeon RX 6800 XT", 2},
        {false, 8, "virgl", 1},
        {false, 8, "NVIDIA GeForce RTX 3070/PCIe/SSE2", 2},
        {false, 8, "", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Gfx::detect_for(c.phone, c.cores, c.adapter), c.preset) << c.adapter;
}

TEST(Gfx, SizesThatFitTheScreen) {
    EXPECT_EQ(Gfx::sizes_for(1920, 1080).size(), 3u);
    EXPECT_EQ(Gfx::sizes_for(1920, 1080).back(), (WindowSize{1920, 1080}));
    // The extra width adds nothing, because a size must fit in height as well.
    EXPECT_EQ(Gfx::sizes_for(2560, 1080).size(), 3u);
    EXPECT_TRUE(Gfx::sizes_for(1024, 768).empty());
    EXPECT_EQ(Gfx::sizes_for(3840, 2160).size(), 5u);
}

TEST(Gfx, AWindowIsCentredInTheUsableAreaWhenItFitsElseAtItsCorner) {
    // A 1920 by 1080 screen with a 40-pixel bar at the top.
    const eng::Rect2 area(0, 40, 1920, 1040);
    // x is (1920 - 1280) / 2 = 320, and y is 40 + (1040 - 720) / 2 = 200.
    EXPECT_EQ(Gfx::window_place({1280, 720}, area), (eng::Vec2{320, 200}));
    EXPECT_EQ(Gfx::window_place({1920, 1040}, area), (eng::Vec2{0, 40}));
    EXPECT_EQ(Gfx::window_place({1920, 1080}, area), (eng::Vec2{0, 40}));   // taller than the area
    // A second screen to the right.
    EXPECT_EQ(Gfx::window_place({1600, 900}, eng::Rect2(1920, 0, 2560, 1440)), (eng::Vec2{2400, 270}));
}

TEST(Gfx, SettingsSectionRoundTrips) {
    Gfx a;
    a.set_preset(2);
    a.v["bloom"] = 3;
    a.fps_cap = 144;
    a.vsync = false;
    a.show_fps = true;
    a.bright = 85;
    // Goes through set_window and not the field, because the call also marks the size as chosen,
    // which the last check expects to survive the file.
    a.set_window({1600, 900});
    eng::ConfigFile cfg;
    a.save_cfg(cfg);
    Gfx b;
    b.load_cfg(cfg);
    EXPECT_EQ(b.v, a.v);
    EXPECT_EQ(b.fps_cap, 144);
    EXPECT_FALSE(b.vsync);
    EXPECT_TRUE(b.show_fps);
    EXPECT_EQ(b.bright, 85);
    EXPECT_EQ(b.win_size, (WindowSize{1600, 900}));
    EXPECT_TRUE(b.window_size_chosen());
}

TEST(Gfx, UnsoundValuesInTheFileAreLeftAlone) {
    eng::ConfigFile cfg;
    ASSERT_TRUE(cfg.parse("[graphics]\nshadow=9\nbloom=-1\nsun=\"1\"\nrays=1.0\nobject=2\n"
                          "fps_cap=75\nvsync=1\nbright=200\nwin_w=100\nwin_h=50\n"));
    Gfx g;
    // Gives the levels known values first. A refused level keeps what it had: shadow=9 leaves 1
    // and is not cut down to the maximum.
    g.set_preset(0);
    g.load_cfg(cfg);
    EXPECT_EQ(g.val("shadow"), 1);
    EXPECT_EQ(g.val("bloom"), 0);
    EXPECT_EQ(g.val("sun"), 0);
    EXPECT_EQ(g.val("rays"), 0);
    EXPECT_EQ(g.val("object"), 2);   // the one sound value
    EXPECT_EQ(g.fps_cap, 0);
    EXPECT_TRUE(g.vsync);
    EXPECT_EQ(g.bright, 100);
    EXPECT_EQ(g.win_size, (WindowSize{1280, 720}));
    EXPECT_FALSE(g.window_size_chosen());
}

TEST(Gfx, PostPassOnlyWithWorkToDo) {
    struct Case {
        const char* key;   // nullptr: none raised
        int level;
        int bright;
        bool on;
    };
    // The shadows and the vignette draw in layers of their own: the
    // whole-picture pass alone would give the picture back unchanged.
    const Case cases[] = {
        {"shadow", 4, 100, false}, {"vignette", 1, 100, false}, {"object", 2, 100, false},
        {"water", 1, 100, false},  {nullptr, 0, 90, true},       {"bloom", 1, 100, true},
        {"sun", 1, 100, true},     {"rays", 1, 100, true},       {"blur", 1, 100, true},
        {"grade", 1, 100, true},
    };
    for (const Case& c : cases) {
        Gfx g;
        // Starts from nothing raised, so the answer can come only from the one option or the
        // brightness of the case.
        for (const char* k : Gfx::KEYS) g.v[k] = 0;
        if (c.key) g.v[c.key] = c.level;
        g.bright = c.bright;
        EXPECT_EQ(g.post_on(), c.on) << (c.key ? c.key : "bright");
    }
}

TEST(Gfx, OnlyLevelsUpToLowDrawAtTheCanvasSize) {
    Gfx g;
    g.set_preset(0);
    EXPECT_TRUE(g.canvas_size_passes());
    for (int i = 1; i < 4; ++i) {
        g.set_preset(i);
        EXPECT_FALSE(g.canvas_size_passes()) << i;
    }
    // Below LOW is cheaper still; any one option above it wants the finer pixels.
    g.set_preset(0);
    g.v["shadow"] = 0;
    g.v["vignette"] = 0;
    EXPECT_TRUE(g.canvas_size_passes());
    for (size_t i = 0; i < Gfx::KEYS.size(); ++i) {
        const char* k = Gfx::KEYS[i];
        g.set_preset(0);
        g.v[k] = Gfx::MAXV.at(k);
        // An option whose maximum equals its level in preset 0 was not raised by the line above,
        // so the passes stay at the canvas size for it.
        EXPECT_EQ(g.canvas_size_passes(), Gfx::MAXV.at(k) == Gfx::PRESETS[0][i]) << k;
    }
}

}  // namespace
