#pragma once
// GL tests of the game's own drawing: the real baked font and icon strips,
// colours as the painter's pixels, and the pictures kept for a look.
#include "build_paths.hpp"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/game.hpp"
#include "engine/image/image.hpp"
#include "engine/io/paths.hpp"
#include "support/gl_fixture.hpp"

// A colour as the 0xRRGGBBAA a captured pixel holds.
inline uint32_t rgba_of(eng::Color c) {
    auto b = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

// Writes the picture, scaled up, to <ISLES_TEST_TMP>/<group>/<name> when
// CTest sets the folder, so a failing pixel can be looked at.
inline void keep_picture(const eng::Image& img, int scale, const std::string& group, const std::string& name) {
    const char* tmp = std::getenv("ISLES_TEST_TMP");
    if (!tmp || !*tmp) return;
    std::filesystem::create_directories(std::string(tmp) + "/" + group);
    img.resized(img.width() * scale, img.height() * scale).save_png(std::string(tmp) + "/" + group + "/" + name);
}

// Game's text set up from the build's baked assets, English, and put back to
// no font afterwards.
class GameTextGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        eng::paths::set_assets_root(std::string(ISLES_DATA_DIR) + "/assets");
        Game.assets.clear_textures();
        Game.assets.clear_json();
        Game.lang = "en";
        Game._setup_text();
        ASSERT_FALSE(Game.text_kit.font.chars().empty());
    }
    void TearDown() override {
        Game.assets.clear_textures();
        Game.assets.clear_json();
        Game._set_font("", {});
        Game.player_sheets.source = nullptr;
        eng::paths::set_assets_root("");
    }
};
