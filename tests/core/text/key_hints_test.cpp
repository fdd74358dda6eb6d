// Key hints: runs by scheme, widths, drawing with alignment, key caps, the
// animated icons, and the money and clock texts.
#include <gtest/gtest.h>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/video/canvas.hpp"
#include "services/input_manager.hpp"

using namespace eng;

namespace {

// Every glyph of the fixture font is 5 pixels wide, so a text of n
// characters measures 6n - 1.
constexpr int ADV = 5;
// Each character advances by its 5 pixels plus 1 of spacing, and the last spacing is not counted:
// "OK" is 2 * 6 - 1 = 11 and "SPACE" is 29. An empty string would give -1, so pass at least one
// character.
int w_of(const std::string& s) { return int(s.size()) * (ADV + 1) - 1; }

// Game is global, so SetUp puts a synthetic font, blank textures and an InputManager into it and
// TearDown takes them out again. Any error logged in between fails the test, even when its own
// checks pass.
class KeyHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::set_sink([this](const eng::log::Entry& e) { errors.push_back(e.message); });
        std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/ .,?";
        Game._set_font(chars, std::vector<int>(chars.size(), ADV));
        Game.assets.clear_textures();
        // The strips hold one cell of 8 by 10 per character of chars, so their width must follow
        // its length. The pixels stay blank because these tests inspect draw commands, not a
        // rendered picture.
        Game.assets.add_texture("font_fill", Texture::from_image(Image(8 * int(chars.size()), 10), "font_fill"));
        Game.assets.add_texture("font_outline", Texture::from_image(Image(8 * int(chars.size()), 10), "font_outline"));
        Game.assets.add_texture("toast_guide", Texture::from_image(Image(20, 18), "toast_guide"));
        // Sixteen frames of 24 by 24 in a row. icon_boots gets no such strip, which lets
        // AnimatedIconDrawing reach the still image path.
        Game.assets.add_texture("anim/toast_guide", Texture::from_image(Image(24 * 16, 24), "anim/toast_guide"));
        Game.assets.add_texture("icon_boots", Texture::from_image(Image(10, 6), "icon_boots"));
        Game.lang = "en";
        im = std::make_unique<InputManager>();
        im->_mobile = false;
        im->scheme = "kb";
        im->setup();
        // Game gets a bare pointer while the fixture keeps ownership, so TearDown must clear it
        // before im is destroyed.
        Game.inp = im.get();
    }
    void TearDown() override {
        Game.inp = nullptr;
        Game.assets.clear_textures();
        Game._set_font("", {});
        // The sink captures this, so it has to go before the fixture does.
        eng::log::set_sink(nullptr);
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    // Bindings are reset first so that a rebinding from an earlier case cannot leak into the next.
    // The scheme field is assigned directly, hence the explicit cache clearing, which comes last
    // to cover both changes.
    void scheme(const std::string& s, bool rebind = false) {
        im->reset_keys();
        if (rebind) im->set_key("interact", KEY_F);
        im->scheme = s;
        im->_clear_cache();
    }
    // Keeps draw order, which the tests rely on when they index the result. The pointers refer to
    // the canvas's own commands, so use them while the canvas lives and before drawing more into
    // it.
    static std::vector<const DrawCmd*> of_kind(const Canvas& c, DrawKind k) {
        std::vector<const DrawCmd*> out;
        for (const auto& d : c.commands())
            if (d.kind == k) out.push_back(&d);
        return out;
    }
    Input in;
    std::unique_ptr<InputManager> im;
    std::vector<std::string> errors;
};

KeyRun cap(const char* l) { return {"cap", l}; }
KeyRun text(const char* w) { return {"text", w}; }
// Separates two key groups. It is a run of its own, with a width of 8 pixels and the usual spacing
// on both sides.
const KeyRun GAP{"gap", ""};

// A hint is cut into groups, and a group whose keys have no counterpart in the scheme disappears
// with its text and its gap. On touch, "W/S SELECT   E OK   ESC CLOSE" therefore leaves just TAP
// and OK, with no gap at either end.
TEST_F(KeyHintTest, RunsBySchemeAndBinding) {
    const char* const SELECT = "W/S SELECT   E OK   ESC CLOSE";
    struct Case { const char* scheme; bool rebind; const char* hint; std::vector<KeyRun> runs; };
    // Several rows guard letters that are also words: a lone "A" is text, "A CHOOSE" starts with a
    // cap, and the "A" in "FOR A QUICK BURST" stays text. The rebound rows move interact to F, so
    // E shows as F on the keyboard.
    const std::vector<Case> cases = {
        {"kb", false, SELECT, {cap("W/S"), text("SELECT"), GAP, cap("E"), text("OK"), GAP, cap("ESC"), text("CLOSE")}},
        {"kb", true, SELECT, {cap("W/S"), text("SELECT"), GAP, cap("F"), text("OK"), GAP, cap("ESC"), text("CLOSE")}},
        {"pad", false, SELECT,
         {cap("STICK"), text("SELECT"), GAP, cap("A"), text("OK"), GAP, cap("START"), text("CLOSE")}},
        {"touch", false, SELECT, {cap("TAP"), text("OK")}},
        {"kb", false, "M OR ESC CLOSE", {cap("M"), cap("ESC"), text("CLOSE")}},
        {"pad", false, "M OR ESC CLOSE", {}},
        {"pad", false, "E USE   M MAP", {cap("A"), text("USE")}},
        {"kb", false, "@TOAST_GUIDE FOLLOW THE ARROW   E USE",
         {{"icon", "toast_guide"}, text("FOLLOW THE ARROW"), GAP, cap("E"), text("USE")}},
        {"touch", false, "@TOAST_GUIDE FOLLOW THE ARROW   E USE",
         {{"icon", "toast_guide"}, text("FOLLOW THE ARROW"), GAP, cap("TAP"), text("USE")}},
        {"kb", false, "A", {text("A")}},
        {"kb", false, "A/D CHOOSE", {cap("A/D"), text("CHOOSE")}},
        {"kb", false, "A CHOOSE", {cap("A"), text("CHOOSE")}},
        {"kb", false, "PRESS SHIFT FOR A QUICK BURST OF SPEED",
         {text("PRESS"), cap("SHIFT"), text("FOR A QUICK BURST OF SPEED")}},
        {"touch", false, "PRESS SHIFT FOR A QUICK BURST OF SPEED", {}},
        {"pad", true, "PRESS X AGAIN", {text("PRESS"), cap("X"), text("AGAIN")}},
        {"kb", false, "LMB SWING   MOUSE AIM", {{"lmb", ""}, text("SWING"), GAP, {"mouse", ""}, text("AIM")}},
        {"kb", false, "e use  -  esc back", {cap("E"), text("USE"), GAP, cap("ESC"), text("BACK")}},
        {"kb", false, "ENTER OK   ESC", {cap("ENTER"), text("OK"), GAP, cap("ESC")}},
        {"touch", false, "ESC CLOSE   T TALENTS", {}},
        {"kb", false, "W/S OR MOUSE   E SELECT   ESC CLOSE",
         {cap("W/S"), {"mouse", ""}, GAP, cap("E"), text("SELECT"), GAP, cap("ESC"), text("CLOSE")}},
        {"touch", false, "W/S OR MOUSE   E SELECT   ESC CLOSE", {cap("TAP"), text("SELECT")}},
        {"kb", true, "A/D CHOOSE   E OK", {cap("A/D"), text("CHOOSE"), GAP, cap("F"), text("OK")}},
    };
    for (const Case& c : cases) {
        scheme(c.scheme, c.rebind);
        EXPECT_EQ(Game.key_runs(c.hint), c.runs) << c.scheme << (c.rebind ? " rebound" : "") << ": " << c.hint;
    }
}

TEST_F(KeyHintTest, WidthsOfRuns) {
    EXPECT_EQ(Game.cap_width("E"), 13);                    // never below 13
    // The label's 29 pixels plus 8 of padding make 37; the same sum for "E" is 5 + 8 = 13, exactly
    // the minimum.
    EXPECT_EQ(Game.cap_width("SPACE"), w_of("SPACE") + 8);
    // cap E 13, text OK, then gap 8, the mouse 11, text AIM; 4 between runs.
    EXPECT_EQ(Game.keys_width("E OK   MOUSE AIM"), 13 + 4 + w_of("OK") + 4 + 8 + 4 + 11 + 4 + w_of("AIM"));
    // An icon run is as wide as its still texture, here 20, not as a 24 pixel animation frame.
    EXPECT_EQ(Game.keys_width("@TOAST_GUIDE GO"), 20 + 4 + w_of("GO"));
    scheme("touch");
    // Both groups are dropped on touch, and with no runs left the width is 0, with no spacing
    // counted.
    EXPECT_EQ(Game.keys_width("ESC CLOSE   W/S MOVE"), 0);
    Canvas c;
    EXPECT_EQ(Game.draw_keys(c, 100, 50, "ESC CLOSE", Color()), 0);
    EXPECT_TRUE(c.commands().empty());
}

TEST_F(KeyHintTest, DrawKeysAlignsAndPlacesRuns) {
    // 13 + 4 + 11 = 28, so from x = 100 the row starts at 100, 86 or 72 for the three alignments.
    const double total = 13 + 4 + w_of("OK");
    struct Case { double align; double left; };
    for (Case k : {Case{0.0, 100}, Case{0.5, std::floor(100 - total / 2)}, Case{1.0, 100 - total}}) {
        Canvas c;
        EXPECT_EQ(Game.draw_keys(c, 100.4, 50, "E OK", Color(1, 1, 1, 0.5f), k.align), total);
        auto rects = of_kind(c, DrawKind::Rect);
        ASSERT_FALSE(rects.empty());
        // The first rect is the cap's top edge, which starts one pixel inside the cap because the
        // corners are cut; that is the + 1. The fraction in 100.4 must be floored away, giving
        // 101, 87 and 73.
        EXPECT_EQ(rects[0]->rect.pos.x, std::floor(k.left + (k.align == 0 ? 0.4 : 0)) + 1) << k.align;
        EXPECT_FLOAT_EQ(rects[0]->color.a, 0.5f);   // caps take the colour's alpha
        // The text run follows the cap and 4 pixels, 3 lower; its first glyph
        // cell starts one pixel left of and above the pen.
        auto glyphs = of_kind(c, DrawKind::Glyph);
        ASSERT_EQ(glyphs.size(), 3u);   // "E" on the cap, then "OK"
        EXPECT_EQ(glyphs[1]->glyph, U'O');
        // Subtracting 1 from the edge gives the cap's left side. Left aligned, that is 100 + 13 +
        // 4 = 117 for the pen and 116 for the glyph cell.
        EXPECT_EQ(glyphs[1]->rect.pos.x, rects[0]->rect.pos.x - 1 + 13 + 4 - 1);
        EXPECT_EQ(glyphs[1]->rect.pos.y, 50 + 3 - 1);
    }
}

TEST_F(KeyHintTest, TextRunsAreDrawnRawAndRawIsRestored) {
    scheme("pad");
    Canvas c;
    // "E" would become "A" if the text run were rewritten again.
    Game.draw_keys(c, 0, 0, "PRESS X FOR E", Color(), 0.0);
    std::u32string drawn;
    for (auto* g : of_kind(c, DrawKind::Glyph)) drawn += g->glyph;
    // The space inside the run "FOR E" is drawn as a glyph, while those around the cap are
    // replaced by run spacing and leave none.
    EXPECT_EQ(drawn, U"PRESSXFOR E");
    EXPECT_FALSE(im->raw);
    // Starting from true tells restoring the earlier value apart from merely setting raw to false.
    im->raw = true;
    Game.draw_cap(c, 0, 0, "A");
    EXPECT_TRUE(im->raw);
    im->raw = false;
    // Plain text drawing rewrites key words for the scheme.
    Canvas plain;
    Game.draw_text(plain, 0, 0, "M OR ESC CLOSE", Color());
    drawn.clear();
    for (auto* g : of_kind(plain, DrawKind::Glyph)) drawn += g->glyph;
    // Here the M alternative and its OR vanish and ESC turns into START, whereas key_runs drops
    // the same hint completely on the pad.
    EXPECT_EQ(drawn, U"START CLOSE");
}

// A raised cap at y = 20 has its face on rows 21 to 32, with the lip over the last of them. A held
// cap has its top edge and face start one row lower, but the face still ends on row 32, so it
// looks pressed in rather than moved.
TEST_F(KeyHintTest, CapFaceLipAndHeldLook) {
    Canvas up;
    EXPECT_EQ(Game.draw_cap(up, 10.7, 20.2, "E"), 13);
    auto r = of_kind(up, DrawKind::Rect);
    ASSERT_EQ(r.size(), 6u);   // four edges, face, lip
    EXPECT_EQ(r[0]->rect, Rect2(11, 20, 11, 1));   // top edge without its corners
    EXPECT_EQ(r[4]->rect, Rect2(11, 21, 11, 12));  // face
    EXPECT_EQ(r[4]->color, GameCore::CREAM);
    EXPECT_EQ(r[5]->rect, Rect2(11, 32, 11, 1));   // lip along the bottom inside
    auto g = of_kind(up, DrawKind::Glyph);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0]->rect.pos, Vec2(10 + 4 - 1, 20 + 3 - 1));   // centred: (13 - 5) / 2
    EXPECT_EQ(g[0]->color, GameCore::INK);

    // The key is never released, so it is still down when the pad cap is drawn below and the
    // scheme alone accounts for the raised look.
    in.parse_input_event(InputEvent::make_key(KEY_E, true));
    Canvas down;
    Game.draw_cap(down, 10, 20, "E");
    r = of_kind(down, DrawKind::Rect);
    ASSERT_EQ(r.size(), 5u);   // no lip
    EXPECT_EQ(r[0]->rect, Rect2(11, 21, 11, 1));
    EXPECT_EQ(r[4]->rect, Rect2(11, 22, 11, 11));
    EXPECT_EQ(r[4]->color, GameCore::GOLD);
    // Held caps show only on the keyboard scheme.
    im->set_scheme("pad");
    Canvas pad;
    Game.draw_cap(pad, 10, 20, "E");
    EXPECT_EQ(of_kind(pad, DrawKind::Rect).size(), 6u);
}

TEST_F(KeyHintTest, MouseGlyph) {
    struct Case { bool lit; int orange; };
    for (Case k : {Case{false, 1}, Case{true, 2}}) {
        Canvas c;
        Game._draw_mouse(c, 5, 5, k.lit);
        int orange = 0;
        // Colours are compared exactly, so these components must match the ones _draw_mouse uses.
        // One orange rect is there in either state; lighting the button adds the second.
        for (auto* d : of_kind(c, DrawKind::Rect)) orange += d->color == Color(0.94f, 0.54f, 0.18f, 1.f);
        EXPECT_EQ(orange, k.orange) << k.lit;
    }
}

TEST_F(KeyHintTest, AnimatedIconFrames) {
    struct Case { double age, left; int frame; };
    // Frames 0 to 7 play once during the first 0.45 seconds, then 8 to 15 loop at 9 per second:
    // age 1.0 gives 0.55 * 9 = 4.95, so frame 8 + 4 = 12. Near the end the time left decides
    // instead, running back towards 0: 0.29 gives 6 and 0.1 gives 2. The extra 0.001 keeps the
    // wrap check clear of rounding at the boundary.
    const Case cases[] = {
        {5.0, 0.1, 2}, {0.2, 9, 3}, {1.0, 9, 12}, {0.0, 9, 0}, {0.449, 9, 7}, {0.45, 9, 8},
        {0.45 + 8.0 / 9 + 0.001, 9, 8}, {0.45 + 7.5 / 9, 9, 15}, {3.0, 0.29, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(GameCore::anim_icon_frame(c.age, c.left), c.frame) << c.age << " " << c.left;
}

TEST_F(KeyHintTest, AnimatedIconDrawing) {
    Canvas c;
    Game.draw_anim_icon(c, "toast_guide", {100.4, 50.6}, 1.0, 9, 0.5);
    ASSERT_EQ(c.commands().size(), 1u);
    // Another draw may move the stored commands, so every check through this reference comes
    // before the next one.
    const DrawCmd& d = c.commands()[0];
    // The corner is rounded, not floored: 100.4 - 12 = 88.4 becomes 88, and 50.6 - 12 = 38.6
    // becomes 39.
    EXPECT_EQ(d.rect, Rect2(88, 39, 24, 24));
    EXPECT_EQ(d.src, Rect2(12 * 24, 0, 24, 24));
    EXPECT_FLOAT_EQ(d.color.a, 0.5f);
    // A still image is drawn whole, centred.
    Game.draw_anim_icon(c, "icon_boots", {100, 50}, 1.0);
    ASSERT_EQ(c.commands().size(), 2u);
    EXPECT_EQ(c.commands()[1].rect.pos, Vec2(95, 47));
    // Not yet born, or already gone: nothing.
    Game.draw_anim_icon(c, "toast_guide", {0, 0}, -0.1);
    Game.draw_anim_icon(c, "toast_guide", {0, 0}, 1.0, 0);
    EXPECT_EQ(c.commands().size(), 2u);
}

TEST_F(KeyHintTest, MoneyAndClockTexts) {
    struct M { int money; const char* text; };
    // From 1000 on, the amount is shown in thousands with a decimal comma and two rounded digits,
    // so 1999 reads 2,00K. Smaller and negative amounts print as they are.
    for (M m : {M{0, "0"}, M{999, "999"}, M{1000, "1,00K"}, M{1234, "1,23K"}, M{1999, "2,00K"},
                M{123456, "123,46K"}, M{-50, "-50"}}) {
        Game.money = m.money;
        EXPECT_EQ(Game.money_text(), m.text) << m.money;
    }
    struct C { double h; const char* text; };
    // Minutes are cut down to whole tens, never rounded up: 13.75 is 13:45 and shows 13:40, and
    // 9.1666 falls just short of 9:10 and shows 09:00.
    for (C k : {C{23.99, "23:50"}, C{13.75, "13:40"}, C{0, "00:00"}, C{8.0, "08:00"}, C{9.1666, "09:00"}}) {
        Game.clock_h = k.h;
        EXPECT_EQ(Game.clock_text(), k.text) << k.h;
    }
    // SetUp does not touch these two fields of the global Game, so they are put back here for the
    // tests that follow.
    Game.money = 0;
    Game.clock_h = 8.0;
}

}  // namespace
