// The holder of the text tables: which table a language code gets, and the
// checks that guard hand-written rows, each shown to catch the fault it names.
#include <gtest/gtest.h>

#include <algorithm>

#include "text/lang.hpp"

namespace {

// True when at least one fault message contains the fragment, so a test pins only the telling
// words of a message and not its whole wording. An empty fault list gives false, which makes a
// check that stays silent fail its case.
bool any_contains(const std::vector<std::string>& faults, const std::string& part) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

// Each message starts on a line of its own, so the result reads well right after a label in a
// failure report. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

}  // namespace

TEST(Lang, LanguageListOrderAndNames) {
    // Stops the test when the size is wrong, because the lines below index entries 0 and 1
    // directly.
    ASSERT_EQ(Lang::LANGS.size(), 2u);
    EXPECT_EQ(Lang::LANGS[0].first, "en");
    EXPECT_EQ(Lang::LANGS[0].second, "ENGLISH");
    EXPECT_EQ(Lang::LANGS[1].first, "id");
    EXPECT_EQ(Lang::LANGS[1].second, "INDONESIA");
}

TEST(Lang, InterfaceTableOnlyForIndonesian) {
    // Addresses are compared, not contents: the lookup must hand out the shared table itself and
    // not an equal copy.
    EXPECT_EQ(&Lang::ui("id"), &Lang::UI_ID());
    // The table holds a key once, so two rows with the same key would merge and leave it smaller
    // than the row list.
    EXPECT_EQ(Lang::UI_ID().size(), text_data::UI_ID_ROWS.size());
    // The code must match exactly: capitals or a trailing space already give the empty table. The
    // quotes in the message make the empty code and the trailing space visible.
    for (const char* code : {"en", "", "xx", "ID", "id "}) EXPECT_TRUE(Lang::ui(code).empty()) << '"' << code << '"';
}

TEST(Lang, DialogTablesFallBackToEnglish) {
    EXPECT_EQ(&Lang::dialogs("id"), &Lang::DIALOGS_ID());
    // Unlike the interface lookup, an unknown code gets a full table here, and the very same
    // object as for "en".
    for (const char* code : {"en", "", "xx", "fr"}) EXPECT_EQ(&Lang::dialogs(code), &Lang::DIALOGS_EN()) << code;
    EXPECT_EQ(Lang::DIALOGS_EN().size(), text_data::DIALOGS_EN_ROWS.size());
    EXPECT_EQ(Lang::DIALOGS_ID().size(), text_data::DIALOGS_ID_ROWS.size());
}

// Walks from the rows to the table, field by field. The size comparison in the test above covers
// the other direction, entries that no row accounts for.
TEST(Lang, EntriesCarryTheRowsSpeakerAndPages) {
    for (const auto* rows : {&text_data::DIALOGS_EN_ROWS, &text_data::DIALOGS_ID_ROWS}) {
        // The row list's address tells which language this pass is on, so rows and table stay
        // paired.
        const auto& table = rows == &text_data::DIALOGS_EN_ROWS ? Lang::DIALOGS_EN() : Lang::DIALOGS_ID();
        for (const auto& r : *rows) {
            auto it = table.find(r.key);
            // Must end the test on a missing key, since the next lines dereference the iterator.
            ASSERT_NE(it, table.end()) << r.key;
            EXPECT_EQ(it->second.speaker, r.speaker) << r.key;
            // The page counts must agree before the loop below, which indexes the entry's pages by
            // the row's count.
            ASSERT_EQ(it->second.pages.size(), r.pages.size()) << r.key;
            for (size_t i = 0; i < r.pages.size(); ++i) EXPECT_EQ(it->second.pages[i], r.pages[i]) << r.key;
        }
    }
}

// ---- interface row checks -------------------------------------------------

TEST(LangChecks, SoundRowsPass) {
    // Several rows sit close to a fault on purpose. "TALENTS" gives "TALENT", which is itself a
    // key, but that key maps to itself, so a second lookup changes nothing. "COMBO!" and "COMBO"
    // differ by a character that is neither case nor spacing. The apostrophe stands in a key, not
    // in a value, and the double space before "NOW" is kept in its value.
    const Lang::UiRows rows = {
        {"CHAPTER #/#", "BAGIAN #/#"},
        {"# OF A KIND BECOME # BOX. SAME VALUE", "# BARANG SEJENIS JADI # PETI. NILAI SAMA"},
        {"NEEDS LEVEL #  NOW #", "BUTUH LEVEL #  SEKARANG #"},
        {"Q OR ESC CLOSE", "Q ATAU ESC TUTUP"},
        {"@TOAST_HEAL CATCH YOUR BREATH FIRST", "@TOAST_HEAL ISTIRAHAT DULU"},
        {"NO FOREST|NO RAIN|THE PALMS DIE|NOTHING LEFT TO SELL", "HUTAN HABIS|HUJAN HILANG|PLIMO MATI|TAK ADA LAGI YANG DIJUAL"},
        {"TALENTS", "TALENT"},
        {"TALENT", "TALENT"},
        {"PAK DARMA'S LESSON", "PELAJARAN PAK DARMA"},
        {"COMBO!", "KOMBO!"},
        {"COMBO", "KOMBO"},
    };
    auto faults = Lang::check_ui_rows(rows);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(LangChecks, EachFaultOfARowIsFound) {
    struct Case {
        const char* what;
        Lang::UiRows rows;
        const char* fault;
    };
    // Each case carries the few rows needed to raise its fault. With "CLOSE" to "TUTUP" and
    // "TUTUP" to "KUNCI", looking up a finished text again would turn it into another word. In the
    // later-group case the "E" is still present, but it no longer opens its group after the run of
    // spaces, and that counts as lost.
    const std::vector<Case> cases = {
        {"a mark lost", {{"SLOTS #/#", "SLOT #"}}, "has 2 marks but its value has 1"},
        {"a mark added", {{"+# COINS", "+# KOIN #"}}, "has 1 marks but its value has 2"},
        {"a key twice", {{"OK", "OK"}, {"OK", "OKE"}}, "written twice"},
        {"keys apart only by case", {{"GOT IT", "MENGERTI"}, {"Got It", "MENGERTI"}}, "differ only in case or spacing"},
        {"keys apart only by spacing", {{"E USE", "E PAKAI"}, {"E  USE", "E  PAKAI"}}, "differ only in case or spacing"},
        {"runs of spaces changed", {{"W/S OR MOUSE   E SELECT", "W/S ATAU MOUSE  E PILIH"}}, "runs of spaces"},
        {"runs of spaces invented", {{"DAY #", "HARI  #"}}, "runs of spaces"},
        {"key word translated", {{"E SAIL TO KELABU", "TEKAN BERLAYAR KE KELABU"}}, "key word \"E\""},
        {"key word of a later group", {{"FOLLOW THE GOLD ARROW   E USE", "IKUTI PANAH EMAS   PAKAI E"}}, "key word \"E\""},
        {"icon word lost", {{"@LOG ANY LOG WILL DO", "KAYU APA SAJA BOLEH"}}, "icon word"},
        {"card with three items", {{"A|B|C|D", "SATU|DUA|TIGA"}}, "four items"},
        {"value rewritten by a lookup", {{"CLOSE", "TUTUP"}, {"TUTUP", "KUNCI"}}, "key of another row"},
        {"lower case", {{"SAVED", "tersimpan"}}, "holds the character 't'"},
        {"apostrophe in a value", {{"PAK DARMA'S LESSON", "PAK DARMA'S"}}, "holds the character '''"},
        {"question mark", {{"WHAT NOW", "APA SEKARANG?"}}, "holds the character '?'"},
        {"edge space", {{"BACK", "KEMBALI "}}, "begins or ends with a space"},
        {"empty value", {{"BACK", ""}}, "is empty"},
    };
    for (const auto& c : cases) {
        auto faults = Lang::check_ui_rows(c.rows);
        // Other faults may be reported beside the expected one; only the named one has to be
        // there. An expectation that does not stop the loop lets one run show each case that
        // fails.
        EXPECT_TRUE(any_contains(faults, c.fault)) << c.what << ":" << joined(faults);
    }
}

// ---- dialog checks --------------------------------------------------------

namespace {

// The pages are views, not copies, so a string passed in must outlive the row built from it.
// Literals do; local strings have to be declared before the rows.
text_data::DialogRow row(std::string_view key, std::string_view speaker, std::vector<std::string_view> pages) {
    return {key, speaker, std::move(pages)};
}

// A page that raises no fault when paired with its Indonesian partner below, as the next test
// shows, so cases can reuse the pair and differ only in what they set out to break.
const std::string_view EN1 = "THE DEPOT CLOSES AT 18:00 SHARP, SO GO EARLY TODAY.";
const std::string_view ID1 = "GUDANG TUTUP TEPAT PUKUL 18:00, JADI BERANGKAT PAGI HARI INI.";

}  // namespace

TEST(LangChecks, AgreeingDialogTablesPass) {
    // Also shows that a key may hold a digit or an underscore, and that the same placeholder on
    // the same page of both tables is accepted.
    Lang::DialogRows en = {row("hint2", "darma", {EN1}), row("setoran_fine", "sari", {"SHORT BY {N} COINS THIS TIME, TAKEN FROM YOUR PURSE."})};
    Lang::DialogRows id = {row("hint2", "darma", {ID1}), row("setoran_fine", "sari", {"KURANG {N} KOIN KALI INI, DIAMBIL DARI DOMPETMU SENDIRI."})};
    auto faults = Lang::check_dialog_tables(en, id);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(LangChecks, EachDisagreementIsFound) {
    struct Case {
        const char* what;
        Lang::DialogRows en, id;
        const char* fault;
    };
    // Rows are compared by position, so swapped keys are a fault although both tables hold the
    // same set. Placeholders are compared page by page: in the moved case {DAYS} occurs once in
    // each language, but on page 1 in one and page 2 in the other. From the unknown speaker on,
    // the two tables agree with each other and the fault lies in the rows themselves.
    const std::vector<Case> cases = {
        {"a key missing", {row("a", "darma", {EN1}), row("b", "darma", {EN1})}, {row("a", "darma", {ID1})}, "hold 2 and 1 entries"},
        {"keys swapped", {row("a", "darma", {EN1}), row("b", "darma", {EN1})},
         {row("b", "darma", {ID1}), row("a", "darma", {ID1})}, "is \"a\" in English but \"b\""},
        {"speaker differs", {row("a", "darma", {EN1})}, {row("a", "sari", {ID1})}, "speakers differ"},
        {"page count differs", {row("a", "darma", {EN1, EN1})}, {row("a", "darma", {ID1})}, "page counts differ"},
        {"placeholder moved", {row("a", "darma", {"YOU HAVE WORKED HERE FOR {DAYS} DAYS NOW.", EN1})},
         {row("a", "darma", {ID1, "KAMU SUDAH BEKERJA DI SINI SELAMA {DAYS} HARI."})}, "page 1: placeholders differ"},
        {"placeholder changed", {row("a", "sari", {"THAT MAKES {MARKS} MARKS ON YOUR LAND PAPERS."})},
         {row("a", "sari", {"SEKARANG ADA {N} TANDA DI SURAT TANAHMU ITU."})}, "placeholders differ"},
        {"unknown speaker", {row("a", "wulan", {EN1})}, {row("a", "wulan", {ID1})}, "unknown speaker"},
        {"no pages", {row("a", "darma", {})}, {row("a", "darma", {})}, "has 0 pages"},
        {"seven pages", {row("a", "darma", {EN1, EN1, EN1, EN1, EN1, EN1, EN1})},
         {row("a", "darma", {ID1, ID1, ID1, ID1, ID1, ID1, ID1})}, "has 7 pages"},
        {"key with capitals", {row("Hint1", "darma", {EN1})}, {row("Hint1", "darma", {ID1})}, "lower-case letters"},
        {"key twice", {row("a", "darma", {EN1}), row("a", "darma", {EN1})},
         {row("a", "darma", {ID1}), row("a", "darma", {ID1})}, "key written twice"},
    };
    for (const auto& c : cases) {
        auto faults = Lang::check_dialog_tables(c.en, c.id);
        EXPECT_TRUE(any_contains(faults, c.fault)) << c.what << ":" << joined(faults);
    }
}

TEST(LangChecks, PageForm) {
    struct Case {
        std::string_view page, lang;
        const char* fault;  // nullptr: sound
    };
    // Named strings, because the cases below keep only views of them; a temporary would be gone
    // before the loop reads it.
    const std::string en_long(249, 'A');
    const std::string id_long(197, 'A');
    // The lower bound is pinned from both sides for Indonesian: 36 characters pass and 32 do not.
    // A brace is accepted only as part of a known placeholder, so {COINS} is reported through its
    // opening brace.
    const std::vector<Case> cases = {
        {"PRESS E TO HAND OVER THE WOOD YOU CARRY.", "en", nullptr},
        {"YOU HAVE WORKED {DAYS} DAYS FOR {N} COINS, {DAY}, {MARKS}.", "en", nullptr},
        {"TOO SHORT FOR A PAGE, REALLY.", "en", "29 characters long"},
        {"THIRTY SIX IS THE SHORTEST PAGE HERE", "id", nullptr},
        {"INI TERLALU PENDEK UNTUK HALAMAN", "id", "32 characters long"},
        {en_long, "en", "249 characters long"},
        {id_long, "id", "197 characters long"},
        {"TWO  SPACES STAND IN THE MIDDLE OF THIS PAGE.", "en", "run of two spaces"},
        {"WHAT IS THAT RUIN IN THE EAST, MY FRIEND?", "en", "character '?'"},
        {"YOUR GRANDFATHER'S GROVE IS WAITING FOR YOU.", "en", "character '''"},
        {"the first page is written in lower case.", "en", "character 't'"},
        {"A PAGE WITH {COINS} IS NOT A PLACEHOLDER WE FILL.", "en", "character '{'"},
        {"A PAGE THAT ENDS WITH A SPACE AT THE END. ", "en", "begins or ends with a space"},
    };
    for (const auto& c : cases) {
        auto faults = Lang::check_page_form(c.page, c.lang);
        // A sound page must raise no fault at all, while a faulty one only needs the named fault
        // among those reported.
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.page << joined(faults);
        } else {
            EXPECT_TRUE(any_contains(faults, c.fault)) << c.page << joined(faults);
        }
    }
}

TEST(LangChecks, PlaceholdersInOrder) {
    // Repeats are kept and the order is that of the text, so a placeholder used twice is listed
    // twice.
    EXPECT_EQ(Lang::placeholders("{DAYS} AND {DAYS}, THEN {N}"), (std::vector<std::string>{"{DAYS}", "{DAYS}", "{N}"}));
    EXPECT_TRUE(Lang::placeholders("NO PLACEHOLDER HERE").empty());
    EXPECT_EQ(Lang::widest_fill("{DAYS} DAYS, {N} COINS, {MARKS} MARKS, DAY {DAY}"),
              "9999 DAYS, 9999 COINS, 2 MARKS, DAY 9999");
    // Key words after "PRESS" become the player's key names when drawn, so they
    // are measured long; one with a comma or full stop is drawn as written.
    EXPECT_EQ(Lang::widest_fill("PRESS E TO USE IT, TEKAN T LALU TEKAN M, AND E ALONE."),
              "PRESS WWWWWWWW TO USE IT, TEKAN WWWWWWWW LALU TEKAN M, AND E ALONE.");
}

// Every character six pixels wide keeps the arithmetic plain.
int six(std::string_view s) { return s.empty() ? -1 : static_cast<int>(s.size()) * 6 - 1; }

TEST(LangChecks, WrapIsGreedyAtSpaces) {
    // "AAAA BBBB" is 53 wide: the first two words fit 53, the third moves down.
    EXPECT_EQ(Lang::wrap("AAAA BBBB CCCC", 53, six), (std::vector<std::string>{"AAAA BBBB", "CCCC"}));
    // One pixel less than the 53 that two words need, so each word, 23 wide, goes on its own line.
    EXPECT_EQ(Lang::wrap("AAAA BBBB CCCC", 52, six), (std::vector<std::string>{"AAAA", "BBBB", "CCCC"}));
    // A word wider than the line keeps a line of its own.
    EXPECT_EQ(Lang::wrap("WIDERTHANTHELINE", 20, six), (std::vector<std::string>{"WIDERTHANTHELINE"}));
    // The overlong word is 95 wide; it is neither cut nor joined with its neighbours, and wrapping
    // goes on normally after it.
    EXPECT_EQ(Lang::wrap("AB WIDERTHANTHELINE CD", 20, six), (std::vector<std::string>{"AB", "WIDERTHANTHELINE", "CD"}));
    // An empty text gives no lines, not one empty line.
    EXPECT_TRUE(Lang::wrap("", 100, six).empty());
}

TEST(LangChecks, FitCountsLinesAtTheSpeakersWidth) {
    // 56 characters are 335 pixels: one line for anyone. 60 are 359: too wide
    // beside a portrait (342), fine for the narrator (388).
    const std::string line56(56, 'A');
    // Holds no space, so wrapping cannot help and the page fails by width, not by line count.
    const std::string word60(60, 'B');
    // Two of these words with a space make 113 characters, or 677 pixels, so each word takes a
    // line: this page has four lines, the most allowed, and the next has five.
    std::string four = line56 + " " + line56 + " " + line56 + " " + line56;
    std::string five = four + " " + line56;
    const Lang::DialogRows rows = {row("four", "darma", {four}), row("five", "darma", {five}),
                                   row("wide", "darma", {word60}), row("narrator", "", {word60})};
    auto faults = Lang::check_dialog_fit(rows, six);
    // The two positive searches below pin the "key page" wording that this negative one relies on.
    EXPECT_FALSE(any_contains(faults, "four page")) << joined(faults);
    EXPECT_TRUE(any_contains(faults, "five page 1: 5 lines")) << joined(faults);
    EXPECT_TRUE(any_contains(faults, "wide page 1: the line")) << joined(faults);
    EXPECT_FALSE(any_contains(faults, "narrator")) << joined(faults);
}

TEST(LangChecks, FitMeasuresFilledPlaceholders) {
    // "{N}" is measured as four digits: 52 letters and "{N}" fill to 56
    // characters (335 pixels) and fit beside a portrait; 54 letters fill to 58
    // (347 pixels) and do not.
    const std::string text = std::string(52, 'A') + "{N}";
    const Lang::DialogRows ok = {row("ok", "darma", {text})};
    EXPECT_TRUE(Lang::check_dialog_fit(ok, six).empty());
    // Unfilled, this text is 57 characters, or 341 pixels, and would just fit the 342; it fails
    // only because the placeholder is filled before measuring.
    const std::string wide = std::string(54, 'A') + "{N}";
    const Lang::DialogRows bad = {row("bad", "darma", {wide})};
    EXPECT_FALSE(Lang::check_dialog_fit(bad, six).empty());
}
