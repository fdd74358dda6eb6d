// Every dialog page of both languages drawn through the game's own text
// drawing with the baked font: each line stays inside the dialog box's text
// column, four lines at most, and every character has a glyph of its own.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include "engine/video/canvas.hpp"
#include "text/lang.hpp"
#include "text_fixture.hpp"

namespace {

class DialogPagesTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        eng::paths::set_assets_root(std::string(ISLES_DATA_DIR) + "/assets");
        Game._setup_text();
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_FALSE(Game.text_kit.font.chars().empty()) << "the baked font is missing under " << ISLES_DATA_DIR;
        // The last cell is the stand-in for characters the font lacks.
        fallback_x = 8.0 * double(Game.text_kit.font.widths().size() - 1);
    }
    double fallback_x = 0;
};

// Lines of the box are 11 pixels apart; the text column starts at x0.
constexpr double X0 = 120, Y0 = 270, LINE_H = 11;

TEST_F(DialogPagesTest, EveryPageDrawsInsideTheBoxInBothLanguages) {
    const auto measure = [](std::string_view s) { return Game.text_width(std::string(s)); };
    for (const char* lang : {"en", "id"}) {
        Game.lang = lang;
        int pages = 0;
        for (const auto& row : text_data::DIALOGS_EN_ROWS) {
            const DialogEntry e = Game.dialog(std::string(row.key));
            ASSERT_FALSE(e.pages.empty()) << lang << " " << row.key;
            const int width = Lang::dialog_width(e.speaker);
            for (size_t p = 0; p < e.pages.size(); ++p, ++pages) {
                SCOPED_TRACE(testing::Message() << lang << " " << row.key << " page " << p + 1);
                // As wide as the page can be shown: the longest numbers and key names.
                const auto lines = Lang::wrap(Lang::widest_fill(e.pages[p]), width, measure);
                EXPECT_LE(lines.size(), size_t(Lang::DIALOG_LINES));
                eng::Canvas c;
                for (size_t i = 0; i < lines.size(); ++i)
                    Game.draw_text(c, X0, Y0 + LINE_H * double(i), lines[i], GameCore::CREAM, GameCore::INK);

                // The fill pass of each line spells the line as written: the
                // lookup left it alone and no character fell back.
                std::vector<std::string> drawn(lines.size());
                std::vector<double> right(lines.size(), X0);
                for (const auto& d : c.commands()) {
                    if (d.kind != eng::DrawKind::Glyph || d.color != GameCore::CREAM) continue;
                    const size_t i = size_t((d.rect.pos.y + 1 - Y0) / LINE_H);
                    ASSERT_LT(i, lines.size());
                    drawn[i].push_back(char(d.glyph));
                    EXPECT_NE(d.src.pos.x, fallback_x) << "no glyph for '" << char(d.glyph) << "'";
                    // The cell sits one pixel left of the pen; the pen then
                    // moves by the character's advance.
                    right[i] = d.rect.pos.x + 1 + Game.text_width(std::string(1, char(d.glyph)));
                }
                for (size_t i = 0; i < lines.size(); ++i) {
                    EXPECT_EQ(drawn[i], lines[i]);
                    EXPECT_LE(right[i], X0 + width) << lines[i];
                }
            }
        }
        EXPECT_EQ(pages, 190) << lang;
    }
}

}  // namespace
