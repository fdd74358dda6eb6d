/*
 * Builds a small asset folder on disk and asks a TextureLibrary for textures by name. A name is
 * the path below the root without ".png", and a second get returns the same texture until forget
 * drops it. Failed lookups return nothing and give a reason.
 */
#include "engine/video/texture_library.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

using namespace eng;

TEST(TextureLibrary, LoadsByNameOnceAndRefusesNamesOutsideTheRoot) {
    auto dir = test_case_dir("engine_video");
    std::filesystem::create_directories(dir / "assets" / "ui");
    ASSERT_TRUE(Image(3, 2, Color(1, 0, 0, 1)).save_png((dir / "assets" / "ui" / "box.png").string()));
    ASSERT_TRUE(Image(1, 1).save_png((dir / "secret.png").string()));
    std::ofstream(dir / "assets" / "bad.png") << "not a png";

    TextureLibrary lib((dir / "assets").string());
    std::string err;
    auto box = lib.get("ui/box", &err);
    ASSERT_TRUE(box) << err;
    EXPECT_EQ(box->width(), 3);
    EXPECT_EQ(box->name(), "ui/box");
    EXPECT_EQ(lib.get("ui/box"), box);   // shared, not reloaded

    // secret.png is a real picture just outside the root, so its refusal comes from the name.
    // "ui//box" and "./ui/box" would reach a file that exists, yet are refused too.
    for (const char* name : {"../secret", "ui/../../secret", "/etc/x", "ui\\box", "", "ui//box", "c:/x", "./ui/box"}) {
        err.clear();
        EXPECT_FALSE(lib.get(name, &err)) << name;
        EXPECT_FALSE(err.empty()) << name;
    }
    EXPECT_FALSE(lib.get("missing", &err));
    EXPECT_NE(err.find("missing"), std::string::npos);
    EXPECT_FALSE(lib.get("bad", &err));

    // A texture put in by code replaces a failed name.
    lib.add("missing", Texture::from_image(Image(2, 2)));
    EXPECT_TRUE(lib.get("missing"));
    lib.forget("ui/box");
    EXPECT_FALSE(lib.has("ui/box"));
    EXPECT_NE(lib.get("ui/box"), box);   // loaded again after forget
}
