// The film table: its shape, its texts against the writers' file and the
// interface table, the shots each film keeps by the story state, the card
// looks and the atlas cell mapping.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/game.hpp"
#include "story/film_table.hpp"
#include "support/fresh_game.hpp"
#include "text/lang.hpp"

namespace {

nlohmann::json film_lines() {
    std::ifstream in(std::string(ISLES_SOURCE_DIR) + "/text/data/film_lines.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// The interface lookup of a text, with "#" for each run of digits.
template <class Table>
bool has_row(const Table& t, const std::string& s) {
    if (t.count(s)) return true;
    std::string key;
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            key += '#';
            while (i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) ++i;
        } else {
            key += s[i];
        }
    }
    return t.count(key) > 0;
}

TEST(FilmTable, HoldsFifteenFilmsOfEightyOneShotsWithTheWritersTexts) {
    const auto& films = FilmTable::FILMS();
    ASSERT_EQ(films.size(), 15u);
    ASSERT_EQ(FilmTable::FILM_ORDER().size(), 15u);
    const auto lines = film_lines();
    ASSERT_TRUE(lines.is_object());
    size_t shots = 0, cards = 0;
    std::set<int> arts;
    const std::set<std::string> speakers = {"", "player", "#chain", "darma", "sari", "jaya",
                                            "ulin", "bahar", "laras", "rawa", "guntur"};
    const auto& ui = Lang::ui("id");
    for (const std::string& id : FilmTable::FILM_ORDER()) {
        ASSERT_TRUE(films.count(id)) << id;
        const Film& f = films.at(id);
        ASSERT_TRUE(lines.contains(id)) << id;
        ASSERT_EQ(f.size(), lines[id].size()) << id;
        for (size_t i = 0; i < f.size(); ++i) {
            const ShotRow& r = f[i];
            SCOPED_TRACE(id + " shot " + std::to_string(i));
            ++shots;
            EXPECT_EQ(r.text, lines[id][i]["text"].get<std::string>());
            EXPECT_EQ(r.speaker, lines[id][i]["speaker"].get<std::string>());
            EXPECT_TRUE(speakers.count(r.speaker)) << r.speaker;
            EXPECT_TRUE(r.min_s == 3.0 || r.min_s == 4.0 || r.min_s == 5.0) << r.min_s;
            // Every point is one the shot's scene answers.
            const auto& keys = FilmTable::POINT_KEYS().at(r.scene);
            EXPECT_NE(std::find(keys.begin(), keys.end(), r.a), keys.end()) << r.a;
            EXPECT_NE(std::find(keys.begin(), keys.end(), r.b), keys.end()) << r.b;
            EXPECT_TRUE(FilmTable::SCENES().count(r.scene)) << r.scene;
            if (r.is_card()) {
                ++cards;
                const auto items = r.items();
                EXPECT_EQ(items.size(), 4u);
                for (const auto& item : items) EXPECT_TRUE(has_row(ui, item)) << item;
                EXPECT_TRUE(has_row(ui, r.title())) << r.title();
                ASSERT_TRUE(r.art().has_value());
                EXPECT_TRUE(arts.insert(*r.art()).second) << "art used twice: " << *r.art();
                EXPECT_TRUE(FilmTable::CHAIN_PALETTES().count(r.style())) << r.style();
            } else {
                EXPECT_FALSE(r.art().has_value());
                EXPECT_TRUE(has_row(ui, r.text)) << r.text;
            }
        }
    }
    EXPECT_EQ(shots, 81u);
    EXPECT_EQ(cards, 13u);
    EXPECT_EQ(arts.size(), 13u);
    EXPECT_EQ(*arts.begin(), 0);
    EXPECT_EQ(*arts.rbegin(), 12);
    // The ending cards are titled with the endings' names.
    for (const auto& [kind, name] : GameCore::ENDING_NAMES) {
        const Film& f = films.at("end_" + kind);
        EXPECT_EQ(f.back().title(), name) << kind;
    }
}

TEST(FilmTable, ChapterFilmsAndTheirPlaces) {
    EXPECT_EQ(FilmTable::TITLES().size(), 10u);
    EXPECT_EQ(FilmTable::TITLES().at("ch1"), 0);
    EXPECT_EQ(FilmTable::TITLES().at("ch10"), 9);
    EXPECT_FALSE(FilmTable::TITLES().count("end_mati"));
    EXPECT_STREQ(FilmTable::CH_ISLE()[1], "KELABU");
    EXPECT_STREQ(FilmTable::CH_ISLE()[8], "BARA");
    struct Case { ShotRow row; const char* place; };
    const Case cases[] = {
        {{"port", "depot", "depot", 4, "X", "sari", {}}, "KELABU"},
        {{"garden", "wana_far", "hut", 4, "X", "", {}}, "RIMBA"},
        {{"garden", "mystery", "bridge_RAWA", 4, "X", "", {}}, "RAWA"},
        {{"garden", "mystery", "nowhere", 4, "X", "", {}}, "LINDUNG"},
    };
    for (const Case& c : cases) EXPECT_EQ(FilmTable::place(c.row), c.place) << c.row.a;
}

// Shots kept by the story state, as the film starts.
TEST(FilmTable, KeptShotsFollowTheStoryState) {
    fresh_game();
    auto kept = [](const std::string& id) {
        return FilmTable::kept(id, [](const std::string& c) { return Game.film_ok(c); }).size();
    };
    // Before the region choices the outcome shots drop out.
    EXPECT_EQ(kept("ch7"), 4u);
    EXPECT_EQ(kept("ch8"), 4u);
    EXPECT_EQ(kept("ch9"), 3u);
    Game.set_choice("karang", "green");
    Game.set_choice("landai", "gold");
    Game.set_choice("redam", "green");
    EXPECT_EQ(kept("ch7"), 5u);
    EXPECT_EQ(FilmTable::kept("ch7", [](const std::string& c) { return Game.film_ok(c); }).front().speaker, "bahar");
    EXPECT_EQ(kept("ch8"), 5u);
    EXPECT_EQ(FilmTable::kept("ch8", [](const std::string& c) { return Game.film_ok(c); }).front().scene, "port");
    EXPECT_EQ(kept("ch9"), 4u);
    // ch10: the bad pair from harm stage 3, the good pair below it.
    for (int g = 0; g <= 32; ++g) {
        Game.goal = g;
        const Film f = FilmTable::kept("ch10", [](const std::string& c) { return Game.film_ok(c); });
        ASSERT_EQ(f.size(), 4u) << g;
        const std::string want = Game.harm_stage() >= 3 ? "dry" : "green";
        EXPECT_EQ(f[1].style(), want) << "goal " << g << " stage " << Game.harm_stage();
    }
    // end_gemilang opens with the depot shots of the papers' fate.
    Game.flags.clear();
    EXPECT_EQ(kept("end_gemilang"), 5u);
    Game.flags.insert("sold");
    EXPECT_EQ(kept("end_gemilang"), 6u);
    Game.flags.insert("seized");
    EXPECT_EQ(kept("end_gemilang"), 7u);
    EXPECT_EQ(kept("nothing"), 0u);
    fresh_game();
}

TEST(FilmTable, AtlasCellsAndCardLooks) {
    struct Case { int art, k, atlas; double x, y; };
    const Case cases[] = {{0, 0, 0, 0, 0}, {3, 2, 0, 240, 240}, {4, 0, 1, 0, 0}, {11, 3, 2, 360, 240},
                          {12, 0, 3, 0, 0}, {12, 3, 3, 360, 0}};
    for (const Case& c : cases) {
        auto cell = FilmTable::atlas_cell(c.art, c.k);
        ASSERT_TRUE(cell) << c.art;
        EXPECT_EQ(cell->atlas, c.atlas) << c.art;
        EXPECT_EQ(cell->src, eng::Rect2(c.x, c.y, 120, 80)) << c.art << " " << c.k;
    }
    EXPECT_FALSE(FilmTable::atlas_cell(13, 0));
    EXPECT_FALSE(FilmTable::atlas_cell(-1, 0));
    EXPECT_FALSE(FilmTable::atlas_cell(2, 4));
    struct Look { const char* style; bool stacked, impact; };
    const Look looks[] = {{"plan", false, false}, {"green", false, false}, {"forest", false, true},
                          {"coast", false, true}, {"fire", false, true},   {"dry", false, true},
                          {"ledger", true, false}, {"ending_loss", true, false}, {"ending_green", true, false}};
    for (const Look& l : looks) {
        EXPECT_EQ(FilmTable::stacked(l.style), l.stacked) << l.style;
        EXPECT_EQ(FilmTable::impact(l.style), l.impact) << l.style;
    }
    // An unknown style draws in the plan's colours.
    EXPECT_EQ(FilmTable::palette("nope").accent, FilmTable::palette("plan").accent);
}

TEST(FilmTable, FilmHours) {
    struct Case { const char* id; const char* scene; double h; };
    const Case cases[] = {{"end_lindung", "garden", 7.2}, {"end_lindung", "port", 9.0}, {"ch10", "garden", 16.5},
                          {"end_mati", "port", 18.4},     {"ch1", "garden", 9.5},       {"ch2", "port", 17.6},
                          {"pulih_return", "garden", 9.5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(FilmTable::film_hour(c.id, c.scene), c.h) << c.id << c.scene;
}

}  // namespace

#include "text/text_helpers.hpp"
#include "story/film_overlay.hpp"

namespace {

// Every line of every film fits where the overlay puts it, in both
// languages and in the real font: narration in at most three lines over the
// bottom bar, speech in at most three beside the portrait, a card item in
// at most two lines under a row plate and four beside a stacked one, and a
// title inside the board.
TEST(FilmTable, EveryTextFitsItsPlaceInBothLanguages) {
    auto font = text_test::Font::load();
    ASSERT_TRUE(font) << "the baked font";
    const FilmOverlay::WidthFn w = [&](const std::string& s) { return font->width(s); };
    for (const char* lang : {"en", "id"}) {
        const auto& t = Lang::ui(lang);
        auto tr = [&](const std::string& s) { return text_test::lookup(t, s); };
        for (const auto& [id, film] : FilmTable::FILMS()) {
            for (const ShotRow& r : film) {
                SCOPED_TRACE(std::string(lang) + " " + id + ": " + r.text);
                if (r.is_card()) {
                    const bool stacked = FilmTable::stacked(r.style());
                    for (const auto& item : r.items()) {
                        const auto lines = FilmOverlay::wrap(tr(item), stacked ? 116 : 114, w);
                        EXPECT_LE(lines.size(), stacked ? 4u : 2u) << tr(item);
                        for (const auto& l : lines) EXPECT_LE(w(l), stacked ? 116 : 114) << l;
                    }
                    EXPECT_LE(w(tr(r.title())), 560) << tr(r.title());
                } else {
                    const auto lines = FilmOverlay::wrap(tr(r.text), r.is_speech() ? 512 : 560, w);
                    EXPECT_LE(lines.size(), 3u) << tr(r.text);
                }
                // The place card: the isle's name left, the day and hour right, in 150 px.
                const std::string when = tr("DAY") + " 99  23:50";
                EXPECT_LE(18 + w(FilmTable::place(r)) + 4 + w(when), 142) << FilmTable::place(r);
            }
        }
    }
}

}  // namespace
