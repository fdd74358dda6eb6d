// Measuring and drawing with a small fixture font, and loading images and
// JSON files by name.
#include <gtest/gtest.h>

#include "engine/io/json.hpp"
#include "engine/video/canvas.hpp"
#include "services/input_manager.hpp"
#include "text_fixture.hpp"

namespace {

// Cell of the fixture font's last glyph, "?", the fallback.
constexpr int FALLBACK = 5;

class FontTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // Six glyphs, widths 5, 1, 3, 7, 1 and 4; "?" last.
        write("font.json", R"({"chars": "AI W.?", "widths": [5, 1, 3, 7, 1, 4]})");
        eng::Image cells(6 * 8, 10);
        for (int i = 0; i < 6; ++i) cells.set_pixel(8 * i + 1, 1, eng::Color(1, 1, 1));
        ASSERT_TRUE(cells.save_png((dir / "font_fill.png").string()));
        ASSERT_TRUE(cells.save_png((dir / "font_outline.png").string()));
        Game._setup_text();
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    // The glyph requests of a canvas, in order.
    static std::vector<const eng::DrawCmd*> glyphs(const eng::Canvas& c) {
        std::vector<const eng::DrawCmd*> out;
        for (const auto& d : c.commands())
            if (d.kind == eng::DrawKind::Glyph) out.push_back(&d);
        return out;
    }
};

TEST_F(FontTest, WidthsAddOnePixelBetweenCharacters) {
    struct W {
        const char* text;
        int want;
    };
    const W cases[] = {
        {"", -1},
        {"A", 5},
        {"AI", 5 + 1 + 1},
        {"a", 5},                       // lower case measures as upper case
        {"A A", 5 + 1 + 3 + 1 + 5},
        {"Z", 4},                       // not in the font: the fallback's width
        {"\xC3\xA9", 4},                // one non-ASCII character, one fallback
        {"\xFF" "A", 4 + 1 + 5},        // a broken byte is one fallback too
        {"\xF8\x80\x80", 4 + 1 + 4 + 1 + 4},   // no lead byte past 0xF7: three broken bytes
        {"WWWW", 4 * 8 - 1},
    };
    for (const W& c : cases) EXPECT_EQ(Game.text_width(c.text), c.want) << c.text;
}

TEST_F(FontTest, DrawTextOutlinePassThenFillPassAtPenMinusOne) {
    eng::Canvas c;
    const eng::Color fill(1, 0, 0), line(0, 0, 1);
    Game.draw_text(c, 10, 20, "aZ i", fill, line);
    auto g = glyphs(c);
    ASSERT_EQ(g.size(), 8u);
    auto outline_tex = Game.tex("font_outline");
    auto fill_tex = Game.tex("font_fill");
    // Pen 10, then + (5 + 1) for A, + (4 + 1) for the fallback, + (3 + 1) for the space.
    const double pens[] = {10, 16, 21, 25};
    const char32_t chars[] = {U'A', U'Z', U' ', U'I'};
    const int cells[] = {0, FALLBACK, 2, 1};
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 4; ++i) {
            const eng::DrawCmd& d = *g[size_t(pass * 4 + i)];
            SCOPED_TRACE(testing::Message() << "pass " << pass << " glyph " << i);
            EXPECT_EQ(d.texture, pass == 0 ? outline_tex : fill_tex);
            EXPECT_EQ(d.color, pass == 0 ? line : fill);
            EXPECT_EQ(d.rect, eng::Rect2(pens[i] - 1, 19, 8, 10));
            EXPECT_EQ(d.src, eng::Rect2(8.0 * cells[i], 0, 8, 10));
            EXPECT_EQ(d.glyph, chars[i]);
        }

    eng::Canvas plain;
    Game.draw_text(plain, 3, 4, "A", fill);
    ASSERT_EQ(glyphs(plain).size(), 1u);
    EXPECT_EQ(glyphs(plain)[0]->texture, fill_tex);
    EXPECT_EQ(glyphs(plain)[0]->rect, eng::Rect2(2, 3, 8, 10));

    eng::Canvas none;
    Game.draw_text(none, 3, 4, "", fill, line);
    EXPECT_TRUE(none.commands().empty());
}

TEST_F(FontTest, CentredTextStartsAtTheFlooredHalfWidth) {
    eng::Canvas c;
    Game.draw_text_centered(c, 100, 0, "AI", eng::Color());   // width 7
    ASSERT_FALSE(glyphs(c).empty());
    EXPECT_EQ(glyphs(c)[0]->rect.pos.x, 96 - 1);   // floor(100 - 3.5)
    eng::Canvas d;
    Game.draw_text_centered(d, 100.5, 0, "A", eng::Color());  // width 5
    EXPECT_EQ(glyphs(d)[0]->rect.pos.x, 98 - 1);
}

TEST_F(FontTest, DrawnTextIsTranslatedAfterUpperCasing) {
    Game.lang = "id";
    eng::Canvas c;
    Game.draw_text(c, 0, 0, "goal complete", eng::Color());
    std::u32string drawn;
    for (auto* d : glyphs(c)) drawn.push_back(d->glyph);
    EXPECT_EQ(drawn, U"TUJUAN TERCAPAI");
    EXPECT_EQ(Game.text_width("goal complete"), Game.text_width("TUJUAN TERCAPAI"));
}

TEST_F(FontTest, FitTextCutsWithDotsWithinTheBound) {
    struct F {
        const char* text;
        double max_w;
        const char* want;
    };
    const F cases[] = {
        {"AI", 7, "AI"},          // fits exactly
        {"WWWW", 20, "W..."},     // "WW..." is 21 wide
        {"WWWW", 1, "W..."},      // one character is the least that stays
        {"A WWW", 16, "A..."},    // "A ..." fits; the space before the dots goes
        {"", 0, ""},
    };
    for (const F& c : cases) {
        EXPECT_EQ(Game.fit_text(c.text, c.max_w), c.want) << c.text;
    }
    // The bound holds for every width that leaves more than one character.
    for (int w = 12; w <= 40; ++w) {
        const std::string got = Game.fit_text("AWAWAWAW", w);
        EXPECT_LE(Game.text_width(got), w) << w;
    }
}

TEST_F(FontTest, FitTextTranslatesOnceAndMeasuresTheResultAsItIs) {
    Game.lang = "id";
    const std::string got = Game.fit_text("GOAL COMPLETE", 30);
    EXPECT_EQ(got.substr(got.size() - 3), "...");
    EXPECT_EQ(std::string("TUJUAN TERCAPAI").rfind(got.substr(0, got.size() - 3), 0), 0u) << got;
    // Only the source text was looked up, not every shortened form.
    EXPECT_EQ(Game.text_kit.tr.cache.size(), 1u);
    EXPECT_EQ(Game.fit_text("GOAL COMPLETE", 1000), "TUJUAN TERCAPAI");
}

TEST_F(FontTest, BrokenFontDescriptionsNeverCrash) {
    // Fewer widths than characters: the rest count 0.
    Game._set_font("AIW?", {5, 1});
    EXPECT_EQ(Game.text_width("W"), 0);
    EXPECT_EQ(Game.text_width("WW"), 1);
    EXPECT_EQ(Game.text_width("Z"), 0);
    eng::Canvas c;
    Game.draw_text(c, 0, 0, "WAZ", eng::Color(), eng::Color());
    EXPECT_EQ(c.commands().size(), 6u);

    // No characters at all: nothing is drawn.
    Game._set_font("", {});
    eng::Canvas e;
    Game.draw_text(e, 0, 0, "ANY TEXT", eng::Color(), eng::Color());
    EXPECT_TRUE(e.commands().empty());
    EXPECT_EQ(Game.text_width(""), -1);

    // Widths of the wrong type or sign in the file count 0; a whole number
    // written with a point counts as itself.
    Game.assets.clear_json();
    write("font.json", R"({"chars": "AB?W", "widths": [-3, "x", 2.0]})");
    Game._setup_text();
    EXPECT_EQ(Game.text_width("A"), 0);
    EXPECT_EQ(Game.text_width("B"), 0);
    EXPECT_EQ(Game.text_width("?"), 2);
    EXPECT_EQ(Game.text_width("W"), 0);
}

TEST_F(FontTest, MissingTextureIsLoggedOnceHoweverOftenDrawn) {
    std::filesystem::remove(dir / "font_outline.png");
    Game.assets.clear_textures();
    eng::Canvas c;
    for (int i = 0; i < 5; ++i) Game.draw_text(c, 0, 0, "AW", eng::Color(), eng::Color(0, 0, 0));
    EXPECT_EQ(errors_with("Gambar tidak ada: font_outline"), 1);
    EXPECT_EQ(errors.size(), 1u);
    // It stands as a transparent 16 by 16 image; the text still draws.
    auto t = Game.tex("font_outline");
    ASSERT_EQ(t->width(), 16);
    ASSERT_EQ(t->height(), 16);
    EXPECT_EQ(t->image().rgba(5, 5), 0u);
    EXPECT_EQ(c.commands().size(), 5u * 4u);
}

TEST_F(FontTest, ImagesByNameStayInsideTheAssetsFolder) {
    eng::Image one(2, 3, eng::Color(1, 1, 1));
    std::filesystem::create_directories(dir / "anim");
    ASSERT_TRUE(one.save_png((dir / "anim" / "spark.png").string()));
    ASSERT_TRUE(one.save_png((dir.parent_path() / "outside.png").string()));

    auto a = Game.tex("anim/spark");
    EXPECT_EQ(a->width(), 2);
    EXPECT_EQ(Game.tex("anim/spark.png"), a);   // both forms, one texture
    EXPECT_EQ(Game.player_sheets.source("anim/spark"), a);
    for (const char* bad : {"../outside", "/etc/passwd", "anim/../../outside", "", "a\nERROR: forged"}) {
        auto t = Game.tex(bad);
        EXPECT_EQ(t->width(), 16) << bad;
    }
    EXPECT_EQ(errors_with("Gambar tidak ada: "), 5);
    for (const auto& e : errors) EXPECT_EQ(e.find('\n'), std::string::npos) << e;
}

TEST_F(FontTest, JsonByNameLogsMissingOrBrokenFilesOnce) {
    write("scene.json", R"({"name": "garden", "n": 3})");
    write("broken.json", R"({"name": )");
    write("list.json", R"([1, 2, 3])");
    EXPECT_EQ(eng::json::get_string(Game.read_json("scene"), "name"), "garden");
    EXPECT_EQ(&Game.read_json("scene.json"), &Game.read_json("scene"));
    for (const char* bad : {"broken", "list", "nothing", "../font"}) {
        for (int i = 0; i < 3; ++i) {
            const auto& j = Game.read_json(bad);
            EXPECT_TRUE(j.is_object() && j.empty()) << bad;
        }
        EXPECT_EQ(errors_with(std::string("JSON rusak atau tidak ada: ") + bad), 1) << bad;
    }
}

}  // namespace

namespace {

// The input manager's part in drawing: its raw switch and its key words.
class FontInputTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        im._mobile = false;
        im.scheme = "kb";
        im.setup();
        Game.inp = &im;
    }
    void TearDown() override {
        Game.inp = nullptr;
        FontTest::TearDown();
    }
    std::u32string drawn(const std::string& text) {
        eng::Canvas c;
        Game.draw_text(c, 0, 0, text, eng::Color());
        std::u32string s;
        for (auto* d : glyphs(c)) s.push_back(d->glyph);
        return s;
    }
    InputManager im;
};

TEST_F(FontInputTest, KeyWordsAreRewrittenAfterTranslationAndRawSkipsBoth) {
    Game.lang = "id";
    EXPECT_EQ(drawn("e use"), U"E PAKAI");   // keyboard with default keys: as written
    im.set_scheme("pad");
    EXPECT_EQ(drawn("e use"), U"A PAKAI");   // translated first, then the pad's button
    EXPECT_EQ(Game.text_width("e use"), Game.text_width("A PAKAI"));
    im.raw = true;
    EXPECT_EQ(drawn("e use"), U"E USE");     // only upper-cased
    EXPECT_EQ(drawn("goal complete"), U"GOAL COMPLETE");
    Game.lang = "en";
    im.raw = false;
    const int english = Game.text_width("GOAL COMPLETE");
    Game.lang = "id";
    im.raw = true;
    EXPECT_EQ(Game.text_width("goal complete"), english);
    EXPECT_FALSE(Game.text_kit.tr.cache.count("GOAL COMPLETE"));
}

TEST_F(FontInputTest, FitTextMeasuresKeyWordsAsTheyWillBeDrawn) {
    im.set_scheme("pad");
    // "ESC A" is 24 wide as written but is drawn "START A", 35 wide.
    ASSERT_EQ(Game.text_width("ESC A"), 35);
    const std::string got = Game.fit_text("ESC A", 30);
    EXPECT_EQ(got, "ESC...");
    EXPECT_LE(Game.text_width(got), 30);
    EXPECT_EQ(Game.fit_text("ESC A", 35), "ESC A");
}

}  // namespace

namespace {

// The text kit stands on its own: a kit with its own language, font and
// images answers from them, whatever the global game holds.
TEST_F(FontTest, AKitOfItsOwnReadsOnlyItsOwnLanguageFontAndImages) {
    std::string lang = "id";
    InputManager* no_input = nullptr;
    Assets assets;
    TextKit kit(lang, no_input, assets);
    kit.load_font();   // the test's font.json: "A" is 5 wide, "I" 1
    Game._set_font("AI?", {2, 2, 2});
    Game.lang = "en";

    EXPECT_EQ(kit.tr.t("GOAL COMPLETE"), "TUJUAN TERCAPAI");
    EXPECT_EQ(Game.t("GOAL COMPLETE"), "GOAL COMPLETE");
    EXPECT_EQ(kit.text_width("ai"), 5 + 1 + 1);   // upper-cased, as drawn
    EXPECT_EQ(Game.text_width("AI"), 2 + 1 + 2);  // the global game's font of its own
    lang = "en";                                   // the kit follows its language
    EXPECT_EQ(kit.tr.t("GOAL COMPLETE"), "GOAL COMPLETE");

    eng::Canvas c;
    kit.draw_text(c, 0, 0, "AI", eng::Color(), eng::Color(0, 0, 0));
    ASSERT_EQ(c.commands().size(), 4u);
    EXPECT_TRUE(assets.has_texture("font_fill"));
    EXPECT_TRUE(assets.has_texture("font_outline"));
    EXPECT_FALSE(Game.assets.has_texture("font_outline"));
}

}  // namespace
