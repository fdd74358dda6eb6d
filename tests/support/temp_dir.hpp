#pragma once
// Folders for a test's own files, under ISLES_TEST_TMP when CTest sets it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/files.hpp"

// A fresh folder per object (or the system temp folder), removed again
// afterwards. The tag starts the folder's name, so a folder a crashed test
// left behind says whose it was.
struct TempDir {
    std::string path;
    explicit TempDir(const std::string& tag = "test") {
        const char* base = std::getenv("ISLES_TEST_TMP");
        std::string root = base && *base ? base : "/tmp";
        eng::files::make_dirs(root);
        std::string tmpl = root + "/" + tag + "_XXXXXX";
        if (char* p = ::mkdtemp(tmpl.data())) path = p;
    }
    ~TempDir() {
        if (!path.empty()) eng::files::remove_tree(path);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// The running test's own folder below <root>/<group>, emptied first. It is
// kept afterwards, so its files can be looked at when the test fails.
inline std::filesystem::path test_case_dir(const std::string& group) {
    const char* base = std::getenv("ISLES_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path() / "isles_test";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = root / group / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
