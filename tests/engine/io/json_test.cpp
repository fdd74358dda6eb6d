/*
 * Checks the JSON helpers from text to tree and back, between trees and Variants, and through
 * files. The common rule is that bad input leads to an empty result or a fallback value, with a
 * reason where the call takes one, and not to an exception.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/io/json.hpp"
#include "support/temp_dir.hpp"

namespace json = eng::json;
using eng::Variant;

TEST(Json, BrokenInputGivesNulloptAndAReason) {
    // 20,000 levels of objects and lists, as hostile as a settings file's
    // nested constructors: refused before any parser recursion could matter.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "{\"a\": [";
    for (int i = 0; i < 10000; ++i) deep += "]}";
    // Most entries break the grammar or the encoding, but two do not: 1e999 is a well-formed
    // number too large for a double, and the last entry is 200 properly closed lists, refused for
    // depth alone.
    const std::string cases[] = {
        deep,
        "",
        "{",
        "{\"a\": }",
        "[1, 2,]",
        "{\"a\": 1} trailing",
        "\"unterminated",
        "nan",
        "1e999",
        "{'single': 1}",
        "\"bad utf8 \xff\"",
        std::string(200, '[') + std::string(200, ']'),
    };
    for (const auto& text : cases) {
        std::string err;
        EXPECT_FALSE(json::parse(text, &err).has_value()) << text.substr(0, 40);
        EXPECT_FALSE(err.empty()) << text.substr(0, 40);
    }
    std::string err;
    auto ok = json::parse("{\"b\": 1, \"a\": [true, null, 2.5, \"x\"]}", &err);
    ASSERT_TRUE(ok.has_value()) << err;
    EXPECT_EQ(json::dump(*ok), "{\"b\":1,\"a\":[true,null,2.5,\"x\"]}");  // order kept
}

TEST(Json, VariantConversionBothWays) {
    Variant v;
    v.set("name", "Ari");
    v.set("level", 3);
    v.set("speed", 1.5);
    v.set("pos", eng::Vec2(2, -1));
    // 0.1f is not exactly 0.1; widened to a double it would print as 0.10000000149011612. The
    // expected text below requires the short form.
    v.set("tint", eng::Color(1.f, 0.1f, 0.f, 1.f));
    v.set(7, Variant(eng::VariantArray{1, Variant(), false}));
    // JSON has no infinity, so the value is written as null and the document stays readable.
    v.set("bad", std::numeric_limits<double>::infinity());
    json::Json j = json::from_variant(v);
    EXPECT_EQ(json::dump(j),
              "{\"name\":\"Ari\",\"level\":3,\"speed\":1.5,\"pos\":[2.0,-1.0],\"tint\":[1.0,0.1,0.0,1.0],"
              "\"7\":[1,null,false],\"bad\":null}");
    Variant back = json::to_variant(j);
    EXPECT_EQ(back.get("name").as_string(), "Ari");
    EXPECT_TRUE(back.get("level").is_int());
    EXPECT_TRUE(back.get("speed").is_real());
    EXPECT_EQ(back.get("7").size(), 3u);
    // Keys keep their order of insertion, so the sixth one is the integer key 7, which comes back
    // as text because JSON keys are strings.
    EXPECT_EQ(back.keys()[5].text(), "7");

    // The first number is 2^64 - 1, beyond a signed 64-bit integer, so it becomes a real instead
    // of wrapping round to -1.
    auto big = json::parse("{\"u\": 18446744073709551615, \"i\": -5}");
    ASSERT_TRUE(big);
    Variant bv = json::to_variant(*big);
    EXPECT_TRUE(bv.get("u").is_real());
    EXPECT_EQ(bv.get("i").as_int(), -5);
}

TEST(Json, TypedMemberReadsNeverThrow) {
    auto j = json::parse("{\"s\": \"x\", \"i\": 4, \"r\": 2.5, \"w\": 3.0, \"b\": true, \"big\": 1e300}");
    ASSERT_TRUE(j);
    EXPECT_EQ(json::get_string(*j, "s"), "x");
    EXPECT_EQ(json::get_string(*j, "i", "d"), "d");
    EXPECT_EQ(json::get_int(*j, "i"), 4);
    EXPECT_EQ(json::get_int(*j, "r", -1), -1);  // not a whole number
    EXPECT_EQ(json::get_int(*j, "w"), 3);
    // 1e300 is a whole number but fits no integer type, so the fallback is returned before any
    // conversion.
    EXPECT_EQ(json::get_int(*j, "big", -1), -1);
    EXPECT_EQ(json::get_real(*j, "i"), 4.0);
    EXPECT_TRUE(json::get_bool(*j, "b"));
    EXPECT_EQ(json::get_int(*j, "missing", 9), 9);
    // A list has no members to look up, so the fallback applies here too.
    EXPECT_EQ(json::get_int(json::Json::array({1}), "x", 9), 9);
}

TEST(Json, FilesSaveAndLoad) {
    TempDir tmp;
    json::Json j = {{"k", "v"}, {"n", 1}};
    ASSERT_TRUE(json::save_file(tmp / "a.json", j));
    std::string err;
    auto back = json::load_file(tmp / "a.json", &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(*back, j);
    eng::files::write_text(tmp / "bad.json", "{\"k\": ");
    EXPECT_FALSE(json::load_file(tmp / "bad.json", &err));
    // The message names the file, since the parser's reason alone would not tell which one is
    // broken.
    EXPECT_NE(err.find("bad.json"), std::string::npos);
    EXPECT_FALSE(json::load_file(tmp / "none.json", &err));
    // Invalid UTF-8 coming from a Variant does not throw on the way out.
    EXPECT_FALSE(json::dump(json::from_variant(Variant("a\xff"))).empty());
}
