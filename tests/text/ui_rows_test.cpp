// The Indonesian interface table as written in text/data/ui_id.json: every
// row that must be there, the values that are fixed word for word, the forms
// the lookup relies on, and the lookups the text rules spell out.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "text_helpers.hpp"

using text_test::Font;
using text_test::lookup;

namespace {

const std::vector<std::string_view> LISTED_KEYS = {
#include "fixture_ui_keys.inc"
};

const std::vector<std::pair<std::string_view, std::string_view>> GIVEN = {
#include "fixture_ui_given.inc"
};

const auto& ROWS = text_data::UI_ID_ROWS;

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

}  // namespace

TEST(UiRows, PassEveryRowCheck) {
    auto faults = Lang::check_ui_rows(ROWS);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

TEST(UiRows, EveryListedKeyInTableOrderAndTheStoryRowsBesides) {
    EXPECT_EQ(ROWS.size(), 1145u);
    // The listed keys keep their order; the story rows sit between them.
    size_t at = 0;
    for (auto key : LISTED_KEYS) {
        size_t found = at;
        while (found < ROWS.size() && ROWS[found].first != key) ++found;
        if (found == ROWS.size()) {
            ADD_FAILURE() << "missing or out of order: \"" << key << "\"";
            continue;
        }
        at = found + 1;
    }
    // Besides the story rows, our own: the "SAVE FAILED" badge, the
    // singular box lines, the coach's card for a depot that is shut and the
    // line of the wait for the isles.
    EXPECT_EQ(ROWS.size() - LISTED_KEYS.size(), 108u) << "story rows";
}

TEST(UiRows, GivenValuesWordForWord) {
    const auto& t = Lang::UI_ID();
    for (const auto& [k, v] : GIVEN) {
        auto it = t.find(k);
        ASSERT_NE(it, t.end()) << k;
        EXPECT_EQ(it->second, v) << k;
    }
}

TEST(UiRows, FormsOfTheTable) {
    std::map<int, int> by_marks;
    int spaced = 0, icon = 0, card = 0, unchanged = 0, digits = 0;
    std::set<std::string> icons;
    for (const auto& [k, v] : ROWS) {
        by_marks[Lang::marks(k)]++;
        if (k.find("  ") != std::string_view::npos) ++spaced;
        if (!k.empty() && k[0] == '@') {
            ++icon;
            icons.insert(std::string(k.substr(1, k.find(' ') - 1)));
        }
        if (k.find('|') != std::string_view::npos) ++card;
        if (k == v) ++unchanged;
        if (std::regex_search(std::string(k), std::regex("[0-9]"))) ++digits;
    }
    EXPECT_EQ(by_marks[1], 103);   // two of them the singular box lines of our own
    EXPECT_EQ(by_marks[2], 36);   // one of them the coach's closed depot
    EXPECT_EQ(by_marks[3], 2);
    EXPECT_EQ(spaced, 9);
    EXPECT_EQ(icon, 6);
    EXPECT_EQ(icons, (std::set<std::string>{"TOAST_TOOL", "TOAST_WARN", "TOAST_HEAL", "TOAST_GUIDE", "LOG", "SEED"}));
    EXPECT_EQ(card, 11);
    EXPECT_EQ(unchanged, 22);
    EXPECT_EQ(digits, 22);
}

TEST(UiRows, NearTwinsAreSeparateRows) {
    const auto& t = Lang::UI_ID();
    const std::pair<const char*, const char*> twins[] = {
        {"COMBO!", "COMBO"},
        {"PUT EVERY GRAPHICS SETTING BACK TO THE DEFAULT FOR THIS DEVICE.",
         "PUT EVERY GRAPHICS SETTING BACK TO THE DEFAULT FOR THIS DEVICE"},
    };
    for (const auto& [a, b] : twins) {
        ASSERT_TRUE(t.count(a)) << a;
        ASSERT_TRUE(t.count(b)) << b;
        EXPECT_NE(t.at(a), t.at(b)) << a;
    }
    // The display names are drawn as they stand in both languages.
    EXPECT_FALSE(t.count("ENGLISH"));
    EXPECT_FALSE(t.count("INDONESIA"));
}

TEST(UiRows, IndonesianUsesOnlyTheFontsCharacters) {
    auto font = Font::load();
    ASSERT_TRUE(font) << "the baked font description is missing: " << ISLES_DATA_DIR << "/assets/font.json";
    for (const auto& [k, v] : ROWS) {
        // The icon word names an image and the bars split a card: neither is drawn.
        std::string_view shown = v;
        if (!shown.empty() && shown[0] == '@') shown = shown.substr(std::min(shown.size(), shown.find(' ') + 1));
        for (char c : shown) {
            if (c != '|' && c != '#') {
                EXPECT_TRUE(font->has(c)) << "'" << c << "' in \"" << v << "\"";
            }
        }
    }
}

// Lookups that the text rules give as examples, run over the real rows.
TEST(UiRows, ServeTheLookupsOfTheTextRules) {
    const auto& t = Lang::ui("id");
    const std::pair<const char*, const char*> cases[] = {
        {"GOAL COMPLETE", "TUJUAN TERCAPAI"},
        {"1 DAY LEFT", "SISA 1 HARI"},
        {"0 DAYS LEFT", "SISA 0 HARI"},
        {"2 DAYS LEFT", "SISA 2 HARI"},
        {"RIPE IN 07:30", "MATANG 07:30"},
        {"+1.5 COINS", "+1.5 COINS"},
        {"USED 3/5", "TERPAKAI 3/5"},
        {"NEEDS LEVEL 5  NOW 3", "BUTUH LEVEL 5  SEKARANG 3"},
        {"CHOP 4   DURABILITY 40/60", "DAYA TEBAS 4   DAYA TAHAN 40/60"},
        {"WORKERS 3/5   LUNCH BREAK UNTIL 13:00", "PEKERJA 3/5   ISTIRAHAT SIANG SAMPAI 13:00"},
        {"A/D AMOUNT   W ALL   E DROP   S BACK", "A/D JUMLAH   W SEMUA   E JATUHKAN   S KEMBALI"},
        {"HARVEST 3 RIPE BUNCHES  1/3", "PANEN 3 PLIMO MATANG  1/3"},
        {"SAVE 3000 COINS", "KUMPULKAN 3000 KOIN"},
        {"SETORAN 120/300  2 DAYS LEFT", "SETORAN 120/300  SISA 2 HARI"},
        {"  E USE", "  E PAKAI"},
        {"T TALENTS   B BACKPACK   ESC CLOSE", "T TALENT   B TAS   ESC TUTUP"},
        {"BEAT OUT 8 FIRES ON RAWA", "PADAMKAN 8 KEBAKARAN DI PULAU RAWA"},
        {"BEAT OUT 7 FIRES ON RAWA", "PADAMKAN 7 KEBAKARAN DI PULAU RAWA"},
        {"# OF A KIND BECOME # BOX. SAME VALUE", "# BARANG SEJENIS JADI # PETI. NILAI SAMA"},
        {"5 OF A KIND BECOME 1 BOX. SAME VALUE", "5 BARANG SEJENIS JADI 1 PETI. NILAI SAMA"},
        {"CHAPTER #/#", "BAGIAN #/#"},
        {"TALENTS", "TALENT"},
        {"TALENT", "TALENT"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(lookup(t, in), out) << in;
    // Whatever a lookup gives comes back unchanged when looked up again.
    for (const auto& [k, v] : ROWS) EXPECT_EQ(lookup(t, std::string(v)), v) << k;
}

// Each place sign is the place name followed by " TOWN" or " ISLE"; the
// Indonesian puts "KOTA" or "PULAU" before the name.
TEST(UiRows, PlaceSigns) {
    const auto& t = Lang::UI_ID();
    EXPECT_EQ(t.at("KELABU TOWN"), "KOTA KELABU");
    for (const char* isle : {"LINDUNG", "RIMBA", "TELUK", "PESISIR", "RAWA", "BARA", "CADAS"}) {
        auto it = t.find(std::string(isle) + " ISLE");
        ASSERT_NE(it, t.end()) << isle;
        EXPECT_EQ(it->second, std::string("PULAU ") + isle);
    }
}

// The texts of the game's own tables that callers look up whole.
TEST(UiRows, StoryTablesHaveRows) {
    const auto& t = Lang::UI_ID();
    const char* texts[] = {
        // chapter titles
        "THE INHERITANCE", "TOOLS OF THE TRADE", "THE DEED", "A BIGGER ORDER", "PALMS FOR FOREST", "THE EMPTY NETS",
        "SAND FOR A SEAWALL", "THE GROUND THAT BURNS", "THE MOUNTAIN REMEMBERS", "THE BILL COMES DUE",
        // ending names, hints and closing sentences
        "ENDING: THE CITY OF KELABU", "ENDING: HALF WAY", "ENDING: HELD IN TRUST", "ENDING: DEAD LAND",
        "KEEP WHAT IS HELD IN TRUST", "SAVE SOME OF IT", "LET THE LAND PAPERS GO", "TAKE EVERYTHING",
        "THE COINS WENT TO THE CITY. SO DID YOU.", "THE FOREST STAYS. THE RAIN STAYS. SO DO THE NEIGHBOURS.",
        "SOMETHING WAS SAVED. NOT ENOUGH, BUT SOMETHING.", "THE LAND IS STILL YOURS. NOTHING GROWS ON IT.",
        // journal branches: titles, options and tags
        "THE ELDER TREE", "FELL THE ELDER TREE", "LET IT STAND", "FELL IT", "THE HILL OF TELUK", "FELL THE HILL",
        "REPLANT RIMBA WITH BAHAR", "REPLANT RIMBA", "THE SHORE OF PESISIR", "CLEAR THE SHORE", "BUILD A SAND FENCE",
        "SAND FENCE", "THE DRAINS OF RAWA", "DIG NEW DRAINS", "SHUT THE DRAINS", "NEW DRAINS", "SHUT DRAINS",
        "THE LAND PAPERS", "SELL THE LAND", "KEEP THE LAND", "SEIZED",
        // the questions of the choices as their callers pass them
        "BU WULAN WANTS THE HILL TREES OF TELUK FOR A NEW PIER. PAK BAHAR WANTS THEM STANDING.",
        "THE DIGGERS NEED THE LAST SHORE TREES OF PESISIR CLEARED. MBAK LARAS NEEDS THEM TO KEEP THE SEA OUT.",
        "BU WULAN PAYS 600 COINS NOW FOR NEW DRAINS ON RAWA. BANG JALI WANTS TO SHUT THE OLD ONES.",
        "THE BIG MILL OFFERS 8000 COINS FOR YOUR LAND PAPERS. BU WULAN WAITS FOR YOUR ANSWER.",
        // card titles
        "THE PLAN", "WHAT HAPPENS", "THE CATCH",
    };
    for (const char* s : texts) EXPECT_TRUE(t.count(s)) << s;
}

// Every line, card item and card title of the films finds its row, whole or
// through a digit template; card rows give the same items as the items' rows.
TEST(UiRows, FilmTextsFindTheirRows) {
    auto films = text_test::data_file("film_lines.json");
    ASSERT_TRUE(films) << "text/data/film_lines.json";
    const auto& t = Lang::ui("id");
    int lines = 0, cards = 0;
    for (const auto& [id, shots] : films->items()) {
        for (const auto& shot : shots) {
            const std::string text = shot["text"].get<std::string>();
            if (shot["speaker"] == "#chain") {
                ++cards;
                std::vector<std::string> items;
                std::stringstream ss(text);
                for (std::string item; std::getline(ss, item, '|');) items.push_back(item);
                ASSERT_EQ(items.size(), 4u) << id << ": " << text;
                for (const auto& item : items) {
                    EXPECT_GE(item.size(), 7u) << item;
                    EXPECT_LE(item.size(), 25u) << item;
                    EXPECT_NE(lookup(t, item), item) << id << ": card item without a row: " << item;
                }
                if (auto it = t.find(text); it != t.end()) {
                    std::stringstream vs(it->second);
                    size_t k = 0;
                    for (std::string v; std::getline(vs, v, '|'); ++k) EXPECT_EQ(lookup(t, items[k]), v) << text;
                }
            } else {
                ++lines;
                EXPECT_GE(text.size(), 24u) << text;
                EXPECT_LE(text.size(), 127u) << text;
                EXPECT_NE(lookup(t, text), text) << id << ": line without a row: " << text;
            }
        }
    }
    EXPECT_EQ(lines, 68);
    EXPECT_EQ(cards, 13);
}
