#include "engine/video/texture_library.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/image/index_file.hpp"
#include "engine/io/files.hpp"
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

// Draw-only loads keep no pixels where nothing draws (size_only) and share the
// name's one texture; code that reads pixels asks for an Image, whole or one
// channel, which never touches the cache.
TEST(TextureLibrary, DrawOnlyLoadsAndImagesForCodeThatReadsPixels) {
    auto dir = test_case_dir("engine_video");
    std::filesystem::create_directories(dir / "assets");
    Image pic(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) pic.set_rgba(x, y, uint32_t(x * 50) << 24 | uint32_t(y * 80) << 16 | 0x7700u | uint32_t(x + y));
    ASSERT_TRUE(pic.save_png((dir / "assets" / "bg.png").string()));
    ASSERT_TRUE(pic.save_png((dir / "assets" / "mask.png").string()));
    std::ofstream(dir / "assets" / "bad.png") << "not a png";

    TextureLibrary lib((dir / "assets").string());
    auto drawn = lib.get_draw_only("bg");
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->is_draw_only());
    EXPECT_EQ(drawn->image().bytes(), pic.bytes());   // held until a painter uploads it
    EXPECT_EQ(lib.get("bg"), drawn);                  // one texture per name

    TextureLibrary headless((dir / "assets").string());
    headless.set_size_only(true);
    auto sized = headless.get_draw_only("bg");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width(), 5);
    EXPECT_EQ(sized->height(), 3);
    EXPECT_FALSE(sized->has_pixels());
    std::string err;
    EXPECT_FALSE(headless.get_draw_only("bad", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(headless.get_draw_only("../bg", &err));
    // Plain loads still decode: something reads them.
    EXPECT_TRUE(headless.get("mask")->has_pixels());

    auto whole = headless.image("bg");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->bytes(), pic.bytes());
    for (int ch = 0; ch < 4; ++ch) {
        auto one = headless.channel("bg", ch);
        ASSERT_TRUE(one);
        EXPECT_EQ(one->channels(), 1);
        EXPECT_EQ(one->value(4, 2), uint8_t(pic.rgba(4, 2) >> (24 - 8 * ch))) << ch;
    }
    EXPECT_FALSE(headless.image("../bg", &err));
    EXPECT_FALSE(headless.channel("missing", 0, &err));
    EXPECT_FALSE(headless.channel("bg", 4, &err));
}

// A draw-only picture with the bake's index file beside its PNG is read from
// the indices; a broken index file is logged and the PNG read instead, and
// code asking for the pixels always gets colours, never indices.
TEST(TextureLibrary, DrawOnlyPicturesComeFromTheirIndexFileWhenThereIsOne) {
    auto dir = test_case_dir("engine_video");
    std::filesystem::create_directories(dir / "assets");
    Image pic(4, 3);
    for (int i = 0; i < 12; ++i) pic.set_rgba(i % 4, i / 4, i % 3 == 0 ? 0x58b548ffu : 0xc9a46affu);
    for (const char* n : {"sheet", "spoilt"}) ASSERT_TRUE(pic.save_png((dir / "assets" / (std::string(n) + ".png")).string()));
    const std::vector<uint8_t> file = encode_indexed(*index_rgba(pic.bytes().data(), 4, 3));
    ASSERT_TRUE(files::write_bytes(dir / "assets" / "sheet.idx", file));
    std::vector<uint8_t> spoilt = file;
    spoilt.resize(spoilt.size() - 1);
    ASSERT_TRUE(files::write_bytes(dir / "assets" / "spoilt.idx", spoilt));
    std::vector<std::string> logged;
    log::set_sink([&](const log::Entry& e) { logged.push_back(e.message); });

    TextureLibrary lib((dir / "assets").string());
    auto sheet = lib.get_draw_only("sheet");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->palette());
    EXPECT_EQ(sheet->image().channels(), 1);
    EXPECT_EQ(sheet->rgba_at(3, 2), pic.rgba(3, 2));
    auto colours = lib.image("sheet");
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->channels(), 4);
    EXPECT_EQ(colours->bytes(), pic.bytes());
    EXPECT_TRUE(logged.empty());

    auto from_png = lib.get_draw_only("spoilt");
    ASSERT_TRUE(from_png);
    EXPECT_FALSE(from_png->palette());
    EXPECT_EQ(from_png->image().bytes(), pic.bytes());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("spoilt.idx"), std::string::npos) << logged[0];
    log::set_sink(nullptr);
}
