#pragma once
// Puts the global Game into a known text state for one test: English, empty
// caches, no font, an assets folder of the test's own, and every error line
// caught instead of printed.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/image/image.hpp"
#include "engine/io/paths.hpp"
#include "support/temp_dir.hpp"

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test_case_dir("textdraw");
        eng::paths::set_assets_root(dir.string());
        eng::log::set_sink([this](const eng::log::Entry& e) { errors.push_back(e.message); });
        reset_game();
    }
    void TearDown() override {
        reset_game();
        eng::log::set_sink(nullptr);
        eng::paths::set_assets_root("");
    }
    static void reset_game() {
        Game.lang = "en";
        Game.text_kit.tr.cache.clear();
        Game.text_kit.tr.cache_lang.clear();
        Game.text_kit.tr.log = false;
        Game.assets.clear_textures();
        Game.assets.clear_json();
        Game._set_font("", {});
        Game.player_sheets.source = nullptr;
        Game.save_requests = 0;
    }
    void write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    int errors_with(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : errors) n += e.rfind(prefix, 0) == 0;
        return n;
    }

    std::filesystem::path dir;
    std::vector<std::string> errors;
};
