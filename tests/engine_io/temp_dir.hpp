#pragma once
// A fresh folder per test under ISLES_TEST_TMP (or the system temp folder),
// removed again afterwards.
#include <cstdlib>
#include <string>

#include "engine/io/files.hpp"

struct TempDir {
    std::string path;
    TempDir() {
        const char* base = std::getenv("ISLES_TEST_TMP");
        std::string root = base && *base ? base : "/tmp";
        eng::files::make_dirs(root);
        std::string tmpl = root + "/engine_io_XXXXXX";
        if (char* p = ::mkdtemp(tmpl.data())) path = p;
    }
    ~TempDir() {
        if (!path.empty()) eng::files::remove_tree(path);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};
