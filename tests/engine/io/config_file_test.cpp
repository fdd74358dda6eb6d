/*
 * Checks that settings written as sections of key=value lines come back the same, and that text
 * which breaks the rules is refused as a whole. Values go from Variant to literal text and back,
 * and are compared by value, by kind and by exact bytes. The refusal tests feed in broken values,
 * broken lines and very deep nesting, and expect an empty ConfigFile with an error that names the
 * line. Some tests work on text in memory; others go through files in a temporary directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/config_file.hpp"
#include "engine/io/literal.hpp"
#include "support/temp_dir.hpp"

using eng::Color;
using eng::ConfigFile;
using eng::Variant;
using eng::VariantArray;
using eng::VariantDict;
using eng::Vec2;

namespace {

// name is also the key under which the value is stored, so it must be unique: a second row of the
// same name would replace the first.
struct Case {
    const char* name;
    Variant value;
    const char* literal;  // exact written form
};

std::vector<Case> value_cases() {
    Variant nested;
    // set on an empty Variant turns it into a map. The integer key 7 beside a text key checks that
    // both kinds of key survive.
    nested.set("list", Variant(VariantArray{1, Variant(VariantArray{}), Variant(VariantDict{})}));
    nested.set(7, Variant(Vec2(0.5, -1.0)));
    // text_controls passes its length, 5, because the text holds a zero byte and a plain C string
    // would end there. real_one and real_big show the mark that tells a real from an integer, a
    // point or an exponent.
    return {
        {"nil", Variant(), "null"},
        {"true", Variant(true), "true"},
        {"false", Variant(false), "false"},
        {"zero", Variant(0), "0"},
        {"negative", Variant(-42), "-42"},
        {"int64_max", Variant(std::numeric_limits<int64_t>::max()), "9223372036854775807"},
        {"int64_min", Variant(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"real_one", Variant(1.0), "1.0"},
        {"real_tenth", Variant(0.1), "0.1"},
        {"real_neg", Variant(-2.5), "-2.5"},
        {"real_big", Variant(1e20), "1e+20"},
        {"real_small", Variant(1e-7), "1e-07"},
        {"real_third", Variant(1.0 / 3.0), "0.3333333333333333"},
        {"real_negzero", Variant(-0.0), "-0.0"},
        {"text_plain", Variant("hello"), "\"hello\""},
        {"text_empty", Variant(""), "\"\""},
        {"text_quotes", Variant("say \"hi\""), "\"say \\\"hi\\\"\""},
        {"text_backslash", Variant("a\\b\\"), "\"a\\\\b\\\\\""},
        {"text_newline", Variant("line1\nline2\r\n"), "\"line1\\nline2\\u000d\\n\""},
        {"text_tab", Variant("a\tb"), "\"a\\tb\""},
        {"text_section", Variant("x]\n[section]\nkey=1"), "\"x]\\n[section]\\nkey=1\""},
        {"text_equals", Variant("a=b ; c"), "\"a=b ; c\""},
        {"text_controls", Variant(std::string("\x01\x1f\x7f\0z", 5)), "\"\\u0001\\u001f\\u007f\\u0000z\""},
        {"text_utf8", Variant("Pulau \xe2\x98\x85 \xf0\x9f\x8c\xb4"), "\"Pulau \xe2\x98\x85 \xf0\x9f\x8c\xb4\""},
        {"vec2", Variant(Vec2(1.0, -2.5)), "Vector2(1.0, -2.5)"},
        {"color", Variant(Color(1.f, 0.5f, 0.f, 0.1f)), "Color(1.0, 0.5, 0.0, 0.1)"},
        {"list", Variant(VariantArray{1, "two", 3.0, Variant()}), "[1, \"two\", 3.0, null]"},
        {"list_empty", Variant(VariantArray{}), "[]"},
        {"map", Variant(VariantDict{{"b", 1}, {3, "x"}, {"a", Variant(true)}}), "{ \"b\": 1, 3: \"x\", \"a\": true }"},
        {"map_empty", Variant(VariantDict{}), "{}"},
        {"map_tricky_key", Variant(VariantDict{{"k\"]=\n", 1}}), "{ \"k\\\"]=\\n\": 1 }"},
        {"nested", nested, "{ \"list\": [1, [], {}], 7: Vector2(0.5, -1.0) }"},
    };
}

}  // namespace

// The literal of each value is checked on its own first, so a wrong written form is told apart
// from a fault in reading back.
TEST(ConfigFile, EveryValueKindRoundTripsThroughText) {
    ConfigFile cfg;
    for (const auto& c : value_cases()) {
        ASSERT_TRUE(cfg.set_value("values", c.name, c.value)) << c.name;
        EXPECT_EQ(eng::write_literal(c.value), c.literal) << c.name;
    }
    ASSERT_TRUE(cfg.set_value("second", "n", 1));
    std::string text = cfg.to_text();
    ConfigFile back;
    std::string err;
    ASSERT_TRUE(back.parse(text, &err)) << err << "\n" << text;
    for (const auto& c : value_cases()) {
        const Variant* v = back.find_value("values", c.name);
        // ASSERT, because the next lines dereference v.
        ASSERT_NE(v, nullptr) << c.name;
        EXPECT_EQ(*v, c.value) << c.name << " read back as " << v->debug_string();
        // Kinds survive too: 1.0 stays a real, 0 stays an integer.
        EXPECT_EQ(v->type(), c.value.type()) << c.name;
    }
    EXPECT_EQ(back, cfg);
    // Comparing text also catches what comparing numbers can hide: as doubles, -0.0 and 0.0 are
    // equal.
    EXPECT_EQ(back.to_text(), text);  // stable: the same bytes again
}

// Sections and keys are written in the order they were first set, with a blank line between
// sections. Setting volume again changes the value but not its place ahead of lang.
TEST(ConfigFile, TextFormIsExact) {
    ConfigFile cfg;
    cfg.set_value("settings", "volume", 0.8);
    cfg.set_value("settings", "lang", "id");
    cfg.set_value("keys", "jump", VariantArray{32, 119});
    cfg.set_value("settings", "volume", 0.5);  // keeps its place
    EXPECT_EQ(cfg.to_text(),
              "[settings]\nvolume=0.5\nlang=\"id\"\n\n[keys]\njump=[32, 119]\n");
    EXPECT_EQ(cfg.sections(), (std::vector<std::string>{"settings", "keys"}));
    EXPECT_EQ(cfg.section_keys("settings"), (std::vector<std::string>{"volume", "lang"}));
    EXPECT_TRUE(cfg.erase_section_key("settings", "volume"));
    EXPECT_FALSE(cfg.has_section_key("settings", "volume"));
    EXPECT_TRUE(cfg.erase_section("settings"));
    EXPECT_EQ(cfg.to_text(), "[keys]\njump=[32, 119]\n");
    // A missing section or key gives back the default passed in.
    EXPECT_EQ(cfg.get_value("nope", "x", 5).as_int(), 5);
}

// The values include the smallest and the largest positive double, and 0.2 + 0.1, which needs 17
// digits to read back as the same number.
TEST(ConfigFile, ShortestRealsReadBackExactly) {
    for (double d : {1.0, 0.1, 0.2 + 0.1, -2.5, 1e20, 1e21, 123456789012345.0, 5e-324, 1.7976931348623157e308,
                     3.141592653589793, 100.0, 1e-5}) {
        std::string s = eng::format_real(d);
        // A real without a point or exponent would read back as an integer: 100.0 has to be
        // written "100.0", not "100".
        EXPECT_NE(s.find_first_of(".e"), std::string::npos) << s;
        Variant v;
        ASSERT_TRUE(eng::parse_literal(s, v)) << s;
        EXPECT_TRUE(v.is_real()) << s;
        EXPECT_EQ(v.as_real(), d) << s;
    }
    EXPECT_EQ(eng::format_real(0.30000000000000004), "0.30000000000000004");
    EXPECT_EQ(eng::format_real(100.0), "100.0");
}

// Names are written without quotes, so one holding a mark of the format would read back as
// something else. Spaces at the ends are refused because the reader trims them: " pad" would
// return as "pad".
TEST(ConfigFile, NamesThatCouldBreakTheFileAreRefused) {
    ConfigFile cfg;
    for (const char* bad : {"", "a]b", "[x", "new\nline", " pad", "pad "})
        EXPECT_FALSE(cfg.set_value(bad, "k", 1)) << bad;
    // A key has more to avoid than a section name: "=" would end it early and a leading ";" would
    // make the line a comment.
    for (const char* bad : {"", "a=b", "[x", ";x", "new\nline", "tab\tin", " pad"})
        EXPECT_FALSE(cfg.set_value("s", bad, 1)) << bad;
    // A refused key must not leave its section "s" behind either.
    EXPECT_TRUE(cfg.empty());
    EXPECT_TRUE(cfg.set_value("touch/layout", "ui_accept.2", 1));
}

// The text mixes a byte order mark, both kinds of line end, a list spread over several lines and a
// last line without an end.
TEST(ConfigFile, ReaderAcceptsCommentsSpacesAndMultiLineValues) {
    const char* text =
        "\xEF\xBB\xBF; written by hand\r\n"
        "[ a ]\r\n"
        "  key = 1  \r\n"
        "\n"
        "   ; indented comment\n"
        "list=[1,\n  2,\n  { \"k\" : Vector2( 1 , 2 ) }\n]\n"
        "c=Color(1, 0, 0.5, 1)\n"
        "[a]\n"
        "more=\"x\"";
    ConfigFile cfg;
    std::string err;
    ASSERT_TRUE(cfg.parse(text, &err)) << err;
    // "[ a ]" and the later "[a]" are one section, and its keys are joined.
    EXPECT_EQ(cfg.sections(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(cfg.get_value("a", "key").as_int(), 1);
    Variant list = cfg.get_value("a", "list");
    ASSERT_EQ(list.size(), 3u);
    // Whole numbers are accepted as vector parts, though the writer puts out "1.0".
    EXPECT_EQ(list.at(2).get("k").as_vec2(), Vec2(1, 2));
    EXPECT_EQ(cfg.get_value("a", "c").as_color(), Color(1, 0, 0.5f, 1));
    EXPECT_EQ(cfg.get_value("a", "more").as_string(), "x");
}

// Each bad value stands between good lines. One error drops everything, so a caller never gets
// half of a file.
TEST(ConfigFile, HostileInputMakesTheWholeFileUnreadable) {
    // Nesting may go 64 levels deep. The 65 here is the first depth to be refused, and ok_deep is
    // the last to be accepted.
    std::string deep_list(65, '['), deep_list_end(65, ']');
    std::string ok_deep = std::string(64, '[') + std::string(64, ']');
    std::string deep_map;
    for (int i = 0; i < 65; ++i) deep_map += "{\"a\": ";
    deep_map += "1" + std::string(65, '}');
    struct Bad {
        const char* why;
        std::string value;
    } cases[] = {
        {"unterminated text", "\"abc"},
        {"unterminated at escape", "\"abc\\"},
        {"text runs over the line", "\"abc\nx=\"y\""},
        {"unknown escape", "\"\\q\""},
        {"lone surrogate", "\"\\ud800\""},
        {"object constructor", "Object(Node, \"script\": \"res://evil.gd\")"},
        {"other constructor", "Vector2i(1, 2)"},
        {"constructor with space", "Resource (\"x\")"},
        {"bare word", "hello"},
        {"nan word", "nan"},
        {"inf word", "inf"},
        {"capital True", "True"},
        {"trailing garbage", "1 2"},
        {"trailing garbage after text", "\"a\" b"},
        {"number into word", "12abc"},
        {"two dots", "1.5.2"},
        {"no fraction digits", "1."},
        {"leading dot", ".5"},
        {"plus sign", "+1"},
        {"int overflow", "9223372036854775808"},
        {"int underflow", "-9223372036854775809"},
        {"huge int", std::string(400, '9')},
        {"real overflow", "1e999"},
        {"colour part beyond float", "Color(1e300, 0.0, 0.0, 1.0)"},
        {"vector with text", "Vector2(\"1\", 2)"},
        {"vector with one part", "Vector2(1.0)"},
        {"colour with three parts", "Color(1.0, 1.0, 1.0)"},
        {"unterminated list", "[1, 2"},
        {"trailing comma", "[1, 2,]"},
        {"missing comma", "[1 2]"},
        {"real map key", "{1.5: 2}"},
        {"word map key", "{a: 2}"},
        {"unterminated map", "{\"a\": 1"},
        {"deep list", deep_list + deep_list_end},
        {"deep map", deep_map},
        {"empty value", ""},
        {"raw control char in text", "\"a\x01\""},
    };
    for (const auto& c : cases) {
        ConfigFile cfg;
        // Data from before the parse has to go as well, or old and new settings could mix after a
        // failure.
        cfg.set_value("old", "data", 1);
        std::string text = "[a]\nfine=1\nbad=" + c.value + "\n[b]\nx=2\n";
        std::string err;
        EXPECT_FALSE(cfg.parse(text, &err)) << c.why;
        EXPECT_TRUE(cfg.empty()) << c.why;
        EXPECT_FALSE(err.empty()) << c.why;
        // An open list or map may go on over the next lines, so its error can
        // come later than line 3.
        EXPECT_EQ(err.rfind("line ", 0), 0u) << c.why << ": " << err;
    }
    ConfigFile cfg;
    EXPECT_TRUE(cfg.parse("[a]\nx=" + ok_deep + "\n")) << "64 levels are allowed";
}

// A hostile file of constructors nested far deeper than any list may be:
// before, each level took a stack frame and the reader died of it.
TEST(ConfigFile, ConstructorsNestedDeepAreRefusedNotRecursed) {
    // Repeats open and close n times around inner: nest("[", "1", "]", 2) gives "[[1]]".
    auto nest = [](const std::string& open, const std::string& inner, const std::string& close, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += open;
        s += inner;
        for (int i = 0; i < n; ++i) s += close;
        return s;
    };
    // The last three rows are shallow, which shows that a vector or colour takes plain numbers as
    // its parts and refuses other kinds at any depth.
    struct Deep {
        const char* why;
        std::string value;
    } cases[] = {
        {"vectors", nest("Vector2(", "1.0, 2.0", ", 1.0)", 20000)},
        {"colours", nest("Color(", "1.0, 0.0, 0.0, 1.0", ", 0.0, 0.0, 1.0)", 20000)},
        {"vector in colour", nest("Color(Vector2(", "1.0, 2.0", ", 1.0), 0.0, 0.0, 1.0)", 10000)},
        {"lists of vectors", nest("[Vector2(", "1.0, 2.0", ", 1.0)]", 10000)},
        {"maps of colours", nest("{\"a\": Color(", "1.0, 0.0, 0.0, 1.0", ", 0.0, 0.0, 1.0)}", 10000)},
        {"one vector in a vector", "Vector2(Vector2(1.0, 2.0), 3.0)"},
        {"a list as a part", "Vector2([1.0], 2.0)"},
        {"null as a part", "Color(null, 0.0, 0.0, 1.0)"},
    };
    TempDir tmp;
    for (const auto& c : cases) {
        // Through a file, the way a save reaches the reader.
        ASSERT_TRUE(eng::files::write_text(tmp / "deep.cfg", "[game]\nmoney=42\npos=" + c.value + "\n"));
        ConfigFile cfg;
        std::string err;
        EXPECT_FALSE(cfg.load(tmp / "deep.cfg", &err)) << c.why;
        EXPECT_TRUE(cfg.empty()) << c.why;
        EXPECT_EQ(err.rfind("line 3: ", 0), 0u) << c.why << ": " << err;
    }
    // The deepest nesting the writer puts out still reads back, a vector at the bottom.
    Variant v(Vec2(1.0, 2.0));
    // Each round wraps v in one more list with a colour beside it, up to the limit. The vector at
    // the bottom does not count as a level of its own.
    for (int i = 0; i < eng::LITERAL_MAX_DEPTH; ++i) v = Variant(VariantArray{v, Variant(Color(1, 0, 0, 1))});
    // Starts as false, so the check passes only if the writer sets it.
    bool lossless = false;
    const std::string text = eng::write_literal(v, &lossless);
    ASSERT_TRUE(lossless);
    Variant back;
    std::string err;
    ASSERT_TRUE(eng::parse_literal(text, back, &err)) << err;
    EXPECT_EQ(back, v);
}

// Here the shape of the line is wrong rather than the value. The empty section name and the empty
// key are refused in reading just as set_value refuses them.
TEST(ConfigFile, BrokenLinesMakeTheWholeFileUnreadable) {
    const char* cases[] = {
        "key=1\n",                // outside a section
        "[a]\njust words\n",      // not key=value
        "[a\nk=1\n",              // header without ]
        "[a] x\nk=1\n",           // text after the header
        "[]\nk=1\n",              // empty section name
        "[a]\n=1\n",              // empty key
        "[a]\n# hash comment\n",  // only ';' starts a comment
    };
    for (const char* text : cases) {
        ConfigFile cfg;
        std::string err;
        EXPECT_FALSE(cfg.parse(text, &err)) << text;
        EXPECT_TRUE(cfg.empty()) << text;
    }
}

// The reader knows no word for NaN or infinity, so null is written to keep the file readable, and
// lossless tells the caller that something was lost. One infinite part turns the whole vector into
// null.
TEST(ConfigFile, NonFiniteRealsAreWrittenAsNull) {
    ConfigFile cfg;
    cfg.set_value("s", "x", std::numeric_limits<double>::quiet_NaN());
    cfg.set_value("s", "v", Vec2(std::numeric_limits<double>::infinity(), 0));
    cfg.set_value("s", "ok", 1.5);
    bool lossless = true;
    std::string text = cfg.to_text(&lossless);
    EXPECT_FALSE(lossless);
    EXPECT_EQ(text, "[s]\nx=null\nv=null\nok=1.5\n");
    ConfigFile back;
    EXPECT_TRUE(back.parse(text));
}

TEST(ConfigFile, SaveAndLoadThroughAFile) {
    TempDir tmp;
    ConfigFile cfg;
    // The name holds quotes and lines that look like a header and a key. Written with escapes it
    // stays one value, so the section still has two keys after loading.
    cfg.set_value("game", "name", "Ari \"the\" brave\n[game]\nname=hacked");
    cfg.set_value("game", "pos", Vec2(12.5, 3));
    ASSERT_TRUE(cfg.save(tmp / "settings.cfg"));
    ConfigFile back;
    std::string err;
    ASSERT_TRUE(back.load(tmp / "settings.cfg", &err)) << err;
    EXPECT_EQ(back, cfg);
    EXPECT_EQ(back.section_keys("game").size(), 2u);

    // back holds data from the load before; a missing file must clear it and name the path in the
    // error.
    EXPECT_FALSE(back.load(tmp / "missing.cfg", &err));
    EXPECT_TRUE(back.empty());
    EXPECT_NE(err.find("missing.cfg"), std::string::npos);
}
