// The dialog tables as written in text/data/dialogs_*.json: the entries every
// caller can ask for, their speakers, page counts and placeholders, the
// amounts they name, and that every page fits the dialog box in the real font.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

#include "text_helpers.hpp"

using text_test::Font;

namespace {

// Checks the English and Indonesian dialog texts against expectations written out by hand here:
// keys, speakers, page counts, placeholders, amounts and key prompts. The texts are read in two
// forms, as rows where order and speaker matter and as tables looked up by key where only the
// pages matter. The expectation lists are constants that several tests read, so a changed dialog
// entry often needs more than one list changed with it. No test leaves state behind for another,
// so they can run in any order.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

// Every key that the game hands to the dialog box, as the callers build them.
const char* const TALK_KEYS[] = {
    "opening", "ash_morning", "mill_found", "intro", "talent_intro", "darma_dry", "darma_dry_good",
    "ulin_0", "ulin_1", "ulin_2", "ulin_warn", "ulin_after", "ulin_seed", "ulin_sprout", "ulin_cut", "ulin_fell",
    "bahar_meet", "bahar_gold", "bahar_green", "bahar_seeds", "bahar_full", "bahar_plant", "bahar_late", "bahar_idle",
    "laras_meet", "laras_gold", "laras_green", "laras_need", "laras_fence", "laras_late", "laras_idle",
    "rawa_meet", "rawa_gold", "rawa_green", "rawa_late", "rawa_idle",
    "guntur_meet", "guntur_ash", "guntur_late", "guntur_idle",
    "sari_first", "sari_empty", "deed_short", "deed_paid", "contract", "sari_last", "sari_last_seized",
    "final_sold", "final_kept", "jaya_first",
    "hint1", "hint2", "hint3", "hint4", "hint5", "hint6", "hint7", "hint8", "hint9", "hint10", "hint11", "hint12",
    "hint13", "hint14", "hint15", "hint16", "hint17", "hint18", "hint19", "hint20", "hint21", "hint22", "hint23",
    "hint24", "hint25", "hint26", "hint27", "hint28", "hint29", "hint30", "hint31", "hint32",
    "hint19green", "hint22green", "hint25gold", "hint25green", "hint_broken",
    "darma_pulih", "darma_pulih_full", "mill_darma", "mill_fixed", "setoran_fine", "setoran_mark", "setoran_seized",
    "pulih_start", "pulih_back",
    // the talent tip has no caller among these, but is part of the table
    "tip_talent",
};

// One expected row. An empty speaker stands for the narrator, which is how the longest-page test
// picks those rows out.
struct Shape {
    const char* key;
    const char* speaker;
    int pages;
};

// Speaker and page count of every entry, in the order of the tables.
const Shape SHAPES[] = {
    {"hint1", "darma", 1}, {"hint2", "darma", 2}, {"hint3", "darma", 1}, {"hint4", "darma", 1},
    {"hint5", "darma", 3}, {"hint6", "darma", 1}, {"hint7", "darma", 3}, {"hint8", "darma", 1},
    {"hint9", "darma", 1}, {"hint10", "darma", 2}, {"hint11", "darma", 2}, {"hint12", "darma", 1},
    {"hint13", "darma", 2}, {"hint14", "darma", 3}, {"hint15", "darma", 2}, {"hint16", "darma", 2},
    {"hint17", "darma", 2}, {"hint18", "darma", 1}, {"hint19", "darma", 1}, {"hint19green", "darma", 1},
    {"hint20", "darma", 1}, {"hint21", "darma", 1}, {"hint22", "darma", 1}, {"hint22green", "darma", 1},
    {"hint23", "darma", 2}, {"hint24", "darma", 1}, {"hint25", "darma", 1}, {"hint25gold", "darma", 1},
    {"hint25green", "darma", 1}, {"hint26", "darma", 1}, {"hint27", "darma", 1}, {"hint28", "darma", 1},
    {"hint29", "darma", 1}, {"hint30", "darma", 1}, {"hint31", "darma", 1}, {"hint32", "darma", 2},
    {"hint_broken", "darma", 2},
    {"bahar_meet", "bahar", 5}, {"bahar_idle", "bahar", 1}, {"bahar_late", "bahar", 2}, {"bahar_gold", "bahar", 2},
    {"bahar_green", "bahar", 2}, {"bahar_seeds", "bahar", 1}, {"bahar_full", "bahar", 1}, {"bahar_plant", "bahar", 1},
    {"laras_meet", "laras", 4}, {"laras_idle", "laras", 1}, {"laras_late", "laras", 2}, {"laras_gold", "laras", 1},
    {"laras_green", "laras", 2}, {"laras_need", "laras", 1}, {"laras_fence", "laras", 1},
    {"rawa_meet", "rawa", 4}, {"rawa_idle", "rawa", 1}, {"rawa_late", "rawa", 2}, {"rawa_gold", "rawa", 2},
    {"rawa_green", "rawa", 2},
    {"guntur_meet", "guntur", 4}, {"guntur_ash", "guntur", 1}, {"guntur_idle", "guntur", 1}, {"guntur_late", "guntur", 2},
    {"ulin_0", "ulin", 4}, {"ulin_1", "ulin", 2}, {"ulin_2", "ulin", 3}, {"ulin_warn", "ulin", 4},
    {"ulin_after", "ulin", 1}, {"ulin_seed", "ulin", 2}, {"ulin_sprout", "ulin", 1}, {"ulin_cut", "ulin", 2},
    {"ulin_fell", "ulin", 2},
    {"sari_first", "sari", 2}, {"sari_empty", "sari", 1}, {"deed_short", "sari", 1}, {"deed_paid", "sari", 3},
    {"contract", "sari", 6}, {"sari_last", "sari", 4}, {"sari_last_seized", "sari", 3}, {"final_sold", "sari", 2},
    {"final_kept", "sari", 2}, {"setoran_fine", "sari", 2}, {"setoran_mark", "sari", 2}, {"setoran_seized", "sari", 2},
    {"jaya_first", "jaya", 3},
    {"opening", "", 3}, {"intro", "darma", 5}, {"talent_intro", "darma", 3}, {"darma_dry", "darma", 5},
    {"darma_dry_good", "darma", 4}, {"mill_found", "", 2}, {"ash_morning", "", 2}, {"mill_darma", "darma", 2},
    {"mill_fixed", "", 2}, {"darma_pulih", "darma", 2}, {"darma_pulih_full", "darma", 1}, {"pulih_start", "", 2},
    {"pulih_back", "", 2}, {"tip_talent", "", 2},
};

// Placeholders by entry and page (from 1); every other page holds none.
const std::map<std::pair<std::string, int>, std::vector<std::string>> PLACEHOLDERS = {
    {{"darma_dry", 2}, {"{DAYS}", "{DAYS}"}},
    {{"darma_dry_good", 2}, {"{DAYS}"}},
    {{"sari_last", 2}, {"{DAYS}"}},
    {{"setoran_fine", 1}, {"{N}"}},
    {{"darma_pulih", 1}, {"{N}"}},
    {{"setoran_mark", 1}, {"{MARKS}"}},
};

// Phrases are matched as plain substrings of all_pages, so their spaces count. "PRESS E " ends in
// a space so that the key must stand as a whole word: "PRESS ESC" or "PRESS E." would not satisfy
// it.
struct Names {
    const char* key;
    std::vector<const char*> en, id;  // each must appear somewhere in the entry's pages
};

// The amounts and keys each entry names, the same in both languages.
const Names NAMED[] = {
    {"hint2", {"18:00"}, {"18:00"}},
    {"hint4", {"300 COINS"}, {"300 KOIN"}},
    {"hint5", {"THREE-STEP COMBO", "PRESS E ", "PRESS M "}, {"KOMBO TIGA LANGKAH", "TEKAN E ", "TEKAN M "}},
    {"hint6", {"450 COINS"}, {"450 KOIN"}},
    {"hint7", {"FIVE"}, {"LIMA"}},
    {"hint9", {"3000 COINS"}, {"3000 KOIN"}},
    {"hint11", {"12 LOGS", "PRESS E "}, {"12 KAYU", "TEKAN E "}},
    {"hint12", {"20 TREES"}, {"20 POHON"}},
    {"hint13", {"30 LOGS", "FIVE"}, {"30 KAYU", "LIMA"}},
    {"hint14", {"20 COINS", "3 BUNCHES", "PRESS E "}, {"20 KOIN", "3 PLIMO", "TEKAN E "}},
    {"hint17", {"16 LOGS"}, {"16 KAYU"}},
    {"hint19", {"8 TREES"}, {"8 POHON"}},
    {"hint20", {"20 LOGS"}, {"20 KAYU"}},
    {"hint22green", {"10 LOGS"}, {"10 KAYU"}},
    {"hint23", {"24 LOGS"}, {"24 KAYU"}},
    {"hint25", {"6 FIRES"}, {"6 KEBAKARAN"}},
    {"hint25gold", {"8 FIRES"}, {"8 KEBAKARAN"}},
    {"hint25green", {"4 FIRES"}, {"4 KEBAKARAN"}},
    {"hint26", {"28 LOGS"}, {"28 KAYU"}},
    {"hint30", {"15 BUNCHES"}, {"15 PLIMO"}},
    {"bahar_gold", {"8 TREES"}, {"8 POHON"}},
    {"bahar_green", {"5 FOREST SEEDLINGS"}, {"5 BIBIT HUTAN"}},
    {"laras_green", {"10 LOGS"}, {"10 KAYU"}},
    {"rawa_gold", {"8 FIRES"}, {"8 KEBAKARAN"}},
    {"rawa_green", {"4 FIRES"}, {"4 KEBAKARAN"}},
    {"ulin_2", {"THREE-STEP COMBO"}, {"KOMBO TIGA LANGKAH"}},
    {"sari_first", {"50 COINS", "3000 COINS"}, {"50 KOIN", "3000 KOIN"}},
    {"deed_short", {"3000 COINS"}, {"3000 KOIN"}},
    {"deed_paid", {"3000 COINS"}, {"3000 KOIN"}},
    {"sari_last", {"8000 COINS"}, {"8000 KOIN"}},
    {"sari_last_seized", {"THREE MARKS"}, {"TIGA TANDA"}},
    {"final_sold", {"EIGHT THOUSAND COINS"}, {"DELAPAN RIBU KOIN"}},
    {"setoran_fine", {"TWO DAYS"}, {"DUA HARI"}},
    {"setoran_mark", {"3 MARKS"}, {"3 TANDA"}},
    {"intro", {"3000 COINS", "THREE RIPE BUNCHES"}, {"3000 KOIN", "TIGA TANDAN MATANG"}},
    {"mill_found", {"30 LOGS"}, {"30 KAYU"}},
    {"mill_darma", {"30 LOGS"}, {"30 KAYU"}},
    {"mill_fixed", {"45 PERCENT", "3 BUNCHES"}, {"45 PERSEN", "3 PLIMO"}},
    {"tip_talent", {"PRESS T ", "PRESS SHIFT "}, {"TEKAN T ", "TEKAN SHIFT "}},
};

// Joins the pages with a space after each one, the last included. That lets "PRESS E " match even
// where a page ends in "PRESS E", and keeps the last word of one page from running into the first
// of the next. A phrase split over two pages is therefore found as well.
std::string all_pages(const DialogEntry& e) {
    std::string s;
    for (const auto& p : e.pages) s += p + " ";
    return s;
}

}  // namespace

// The checker hands back its faults as a list, so one run shows them all, each on its own line
// through joined, rather than stopping at the first.
TEST(DialogTables, TablesAgreeAndKeepThePageForm) {
    auto faults = Lang::check_dialog_tables(text_data::DIALOGS_EN_ROWS, text_data::DIALOGS_ID_ROWS);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

// Fit depends on glyph widths, so the measuring function comes from the baked font and not from a
// character count. Re-baking the font can fail this test with no text changed.
TEST(DialogTables, EveryPageFitsTheBoxInTheRealFont) {
    auto font = Font::load();
    // Must be an ASSERT: the font is dereferenced below, and without it there is nothing to
    // measure with.
    ASSERT_TRUE(font) << "the baked font description is missing: " << ISLES_DATA_DIR << "/assets/font.json";
    for (const auto* rows : {&text_data::DIALOGS_EN_ROWS, &text_data::DIALOGS_ID_ROWS}) {
        auto faults = Lang::check_dialog_fit(*rows, font->measure());
        // Both languages run through the same loop, so the address of the row list is what tells
        // which one to name in the message.
        EXPECT_TRUE(faults.empty()) << (rows == &text_data::DIALOGS_EN_ROWS ? "en" : "id") << joined(faults);
        // Glyphs are looked up for the text that widest_fill returns, not for the raw page, one
        // char at a time. A character the font lacks is reported with its entry's key.
        for (const auto& r : *rows)
            for (auto page : r.pages)
                for (char c : Lang::widest_fill(page)) EXPECT_TRUE(font->has(c)) << r.key << ": '" << c << "'";
    }
}

// The loop shows that each listed key exists, and the size check after it shows that the English
// table holds nothing beyond the list. A new entry therefore has to be added to TALK_KEYS too,
// even one without a caller, as tip_talent is.
TEST(DialogTables, EveryKeyTheGameAsksForIsInBothTables) {
    for (const char* key : TALK_KEYS) {
        EXPECT_TRUE(Lang::DIALOGS_EN().count(key)) << key;
        EXPECT_TRUE(Lang::DIALOGS_ID().count(key)) << key;
    }
    // Equal sizes prove equal sets only while TALK_KEYS has no key twice; a repeated key would
    // raise the count without naming another entry.
    EXPECT_EQ(Lang::DIALOGS_EN().size(), std::size(TALK_KEYS));
}

TEST(DialogTables, SpeakersAndPageCounts) {
    // The loop below indexes the rows by position in SHAPES, so a shorter table would be read past
    // its end if the test went on.
    ASSERT_EQ(text_data::DIALOGS_EN_ROWS.size(), std::size(SHAPES));
    size_t pages = 0;
    for (size_t i = 0; i < std::size(SHAPES); ++i) {
        const auto& s = SHAPES[i];
        const auto& r = text_data::DIALOGS_EN_ROWS[i];
        // Rows are compared by position, so one entry inserted in the middle shifts those after it
        // and makes them fail as well. The first entry number reported is the place to look.
        EXPECT_EQ(r.key, s.key) << "entry " << i + 1;
        EXPECT_EQ(r.speaker, s.speaker) << s.key;
        EXPECT_EQ(static_cast<int>(r.pages.size()), s.pages) << s.key;
        pages += r.pages.size();
    }
    // The total is written out on its own instead of being summed from SHAPES. The hints make up
    // 53 of the 190 pages. Adding a page means changing both its row in SHAPES and this number.
    EXPECT_EQ(pages, 190u);
}

// The narrator has the widest column, so the longest pages are the narrator's.
TEST(DialogTables, LongestPagesAreTheNarrators) {
    // Each language is held to its own longest narrator page, since the same text differs in
    // length between the two.
    for (const auto* rows : {&text_data::DIALOGS_EN_ROWS, &text_data::DIALOGS_ID_ROWS}) {
        // Starts at zero, so a table with no narrator rows would fail on each of its pages instead
        // of passing unnoticed.
        size_t narrator = 0;
        for (const auto& r : *rows)
            if (r.speaker.empty())
                for (auto p : r.pages) narrator = std::max(narrator, p.size());
        for (const auto& r : *rows) {
            // The narrator's own rows are left out because the comparison is strict: the longest
            // page cannot be shorter than itself. A speaker's page that merely equals it in length
            // fails.
            if (r.speaker.empty()) continue;
            for (auto p : r.pages) EXPECT_LT(p.size(), narrator) << r.key << ": " << p;
        }
    }
}

TEST(DialogTables, PlaceholdersOnTheirPagesOnly) {
    for (const auto* table : {&Lang::DIALOGS_EN(), &Lang::DIALOGS_ID()}) {
        for (const auto& [key, e] : *table) {
            for (size_t p = 0; p < e.pages.size(); ++p) {
                // PLACEHOLDERS counts pages from 1 and the loop from 0, hence p + 1. For
                // darma_dry, index 1 looks up page 2 and expects {DAYS} twice.
                auto it = PLACEHOLDERS.find({key, static_cast<int>(p + 1)});
                // A page without a listing expects an empty list, so a placeholder added to a page
                // fails until it is listed here. Being vectors, the lists compare order and
                // repeats too: one {DAYS} where two are listed is a failure.
                const std::vector<std::string> want = it == PLACEHOLDERS.end() ? std::vector<std::string>{} : it->second;
                EXPECT_EQ(Lang::placeholders(e.pages[p]), want) << key << " page " << p + 1;
            }
        }
    }
}

TEST(DialogTables, NamedAmountsAndKeysInBothLanguages) {
    for (const auto& n : NAMED) {
        // Ends the test with the key's name before at() below would throw on an entry the English
        // table lacks.
        ASSERT_TRUE(Lang::DIALOGS_EN().count(n.key)) << n.key;
        const std::string en = all_pages(Lang::DIALOGS_EN().at(n.key));
        const std::string id = all_pages(Lang::DIALOGS_ID().at(n.key));
        // A find alone would also accept "18 TREES" for the "8 TREES" of hint19. The test of
        // figures further down catches that, because 18 is not among that entry's amounts.
        for (const char* s : n.en) EXPECT_NE(en.find(s), std::string::npos) << n.key << " lacks \"" << s << "\"";
        for (const char* s : n.id) EXPECT_NE(id.find(s), std::string::npos) << n.key << " lacks \"" << s << "\"";
    }
}

// A page that names a key writes "PRESS" (or "TEKAN") and a key word standing
// as a whole word, so the drawing can show the player's binding.
TEST(DialogTables, KeyWordsOnlyWhereTheyAreDrawnAsKeys) {
    // Compared both ways: these entries must hold a press word in both languages, and the others
    // must not. An entry that starts naming a key belongs here, and its phrase in NAMED.
    const std::set<std::string> naming = {"hint5", "hint11", "hint14", "tip_talent"};
    for (const auto* table : {&Lang::DIALOGS_EN(), &Lang::DIALOGS_ID()}) {
        for (const auto& [key, e] : *table) {
            const std::string s = all_pages(e);
            const bool presses = s.find("PRESS ") != std::string::npos || s.find("TEKAN ") != std::string::npos;
            EXPECT_EQ(presses, naming.count(key) == 1) << key;
        }
    }
}

// The Indonesian pages are not rows of the interface table, so the drawing's
// lookup leaves them as they stand.
TEST(DialogTables, PagesAreNotInterfaceRows) {
    const auto& ui = Lang::UI_ID();
    // English pages go through the Indonesian interface table as well, since a page that matched a
    // row there would come back changed.
    for (const auto* table : {&Lang::DIALOGS_EN(), &Lang::DIALOGS_ID()})
        for (const auto& [key, e] : *table)
            for (const auto& p : e.pages) EXPECT_EQ(text_test::lookup(ui, p), p) << key;
}

namespace {

// Compared with whole tokens, case included, so "W/S" counts as one word and "E." is not "E".
const std::set<std::string> HINT_WORDS = {"E", "ESC", "Q", "L", "M", "B", "T", "P", "SPACE", "SHIFT", "W/S", "A/D", "WASD", "X", "R"};

// Splits on whitespace only and leaves punctuation attached to its word. A prompt written "PRESS
// E." therefore gives the token "E.", which is no key word, and the page fails the check on what
// follows "PRESS".
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string w; ss >> w;) out.push_back(w);
    return out;
}

// Collects runs that start with a digit and go on through digits and colons, so "18:00" stays one
// figure and does not become 18 and 00. Amounts spelled out, such as "THREE", are not seen. Being
// a set, it drops repeats.
std::set<std::string> figures(const std::string& s) {
    std::set<std::string> out;
    for (size_t i = 0; i < s.size();) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            size_t j = i;
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == ':')) ++j;
            out.insert(s.substr(i, j - i));
            // Goes on after the run, so that 3000 is taken once and does not also give 000, 00 and
            // 0.
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace

// The drawing turns a key word standing alone into the player's key, so a
// page holds one only right after "PRESS" or "TEKAN".
TEST(DialogTables, KeyWordsStandOnlyAfterPress) {
    for (const auto* table : {&Lang::DIALOGS_EN(), &Lang::DIALOGS_ID()})
        for (const auto& [key, e] : *table)
            for (const auto& p : e.pages) {
                auto w = words(p);
                for (size_t i = 0; i < w.size(); ++i) {
                    // First direction: a key word needs a press word right before it. The i > 0
                    // test comes first so that a page opening with a key word fails cleanly
                    // instead of reading before the first element.
                    if (HINT_WORDS.count(w[i])) {
                        EXPECT_TRUE(i > 0 && (w[i - 1] == "PRESS" || w[i - 1] == "TEKAN")) << key << ": " << p;
                    }
                    // Second direction: a press word must be followed by a key word on the same
                    // page, so a prompt cannot be split over two pages. In "PRESS E TO" the E
                    // passes the check above and PRESS passes this one.
                    if (w[i] == "PRESS" || w[i] == "TEKAN") {
                        EXPECT_TRUE(i + 1 < w.size() && HINT_WORDS.count(w[i + 1])) << key << ": " << p;
                    }
                }
            }
}

// A figure on a page is one of the game's amounts that the entry names; no
// other number slips in to go stale when a constant changes.
TEST(DialogTables, FiguresAreOnlyTheNamedAmounts) {
    // Built from NAMED, with the figures of both languages pooled per entry. mill_fixed, for
    // example, gets 45 from "45 PERCENT" and 3 from "3 BUNCHES".
    std::map<std::string, std::set<std::string>> allowed;
    for (const auto& n : NAMED)
        for (const auto* list : {&n.en, &n.id})
            for (const char* s : *list)
                for (const auto& f : figures(s)) allowed[n.key].insert(f);
    // Looking up an entry that NAMED lacks creates an empty set, so a digit on one of its pages
    // fails. To put a new amount on a page, add its phrase to NAMED for both languages.
    for (const auto* table : {&Lang::DIALOGS_EN(), &Lang::DIALOGS_ID()})
        for (const auto& [key, e] : *table)
            for (const auto& p : e.pages)
                for (const auto& f : figures(p)) EXPECT_TRUE(allowed[key].count(f)) << key << " names " << f;
}
