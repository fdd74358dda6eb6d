#pragma once
// A fresh folder for one test's files, under ISLES_TEST_TMP when CTest sets it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

inline std::filesystem::path video_test_dir() {
    const char* base = std::getenv("ISLES_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path() / "isles_test";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = root / "engine_video" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
