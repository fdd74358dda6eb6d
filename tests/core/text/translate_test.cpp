// Translation through the interface table, the cache, the miss log, dialogs
// and the language list.
#include <gtest/gtest.h>

#include "engine/io/config_file.hpp"
#include "engine/io/variant.hpp"
#include "text_fixture.hpp"

namespace {

using TranslateTest = TextTest;

struct Case {
    const char* text;
    const char* want;
};

TEST_F(TranslateTest, IndonesianLookupsByRowTemplateAndPieces) {
    Game.lang = "id";
    const Case cases[] = {
        // exact rows, and a result looked up again stays as it is
        {"GOAL COMPLETE", "TUJUAN TERCAPAI"},
        {"TALENTS", "TALENT"},
        {"TALENT", "TALENT"},
        // digit templates: numbers back in order, leading zeros kept
        {"USED 3/5", "TERPAKAI 3/5"},
        {"USED 03/15", "TERPAKAI 03/15"},
        {"RIPE IN 07:30", "MATANG 07:30"},
        {"1 DAY LEFT", "SISA 1 HARI"},   // own row before the template
        {"0 DAYS LEFT", "SISA 0 HARI"},
        {"2 DAYS LEFT", "SISA 2 HARI"},
        {"+1.5 COINS", "+1.5 COINS"},     // "+#.# COINS" has no row
        {"NEEDS LEVEL 5  NOW 3", "BUTUH LEVEL 5  SEKARANG 3"},   // spaced template, whole
        // pieces between runs of spaces, the runs kept as they stand
        {"T TALENTS   B BACKPACK   ESC CLOSE", "T TALENT   B TAS   ESC TUTUP"},
        {"  E USE", "  E PAKAI"},
        {"HARVEST 3 RIPE BUNCHES  1/3", "PANEN 3 PLIMO MATANG  1/3"},
        {"SETORAN 120/300  2 DAYS LEFT", "SETORAN 120/300  SISA 2 HARI"},
        {"E USE  ", "E PAKAI  "},
        // the template key itself, for callers that fill it in later
        {"CHAPTER #/#", "BAGIAN #/#"},
        {"INDONESIA", "INDONESIA"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game.t(c.text), c.want) << c.text;
        EXPECT_EQ(Game.t(c.text), c.want) << c.text << " (from the cache)";
    }
}

TEST_F(TranslateTest, SingleLookupFillsMarksLeftToRightAndKeepsSpareMarks) {
    Game.lang = "id";
    // _t_one alone never cuts at spaces.
    EXPECT_EQ(Game._t_one("T TALENTS   B BACKPACK"), "T TALENTS   B BACKPACK");
    EXPECT_EQ(Game._t_one("USED 3/5"), "TERPAKAI 3/5");
    EXPECT_EQ(Game._t_one("NO DIGITS HERE"), "NO DIGITS HERE");
    // More runs than marks: the key differs, so no row; the text stays.
    EXPECT_EQ(Game._t_one("USED 3/5/7"), "USED 3/5/7");
}

TEST_F(TranslateTest, EnglishReturnsTextsUnchangedAndLeavesTheCacheEmpty) {
    Game.lang = "en";
    Game.text_kit.tr.log = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Game.t("GOAL COMPLETE"), "GOAL COMPLETE");
    EXPECT_EQ(Game.t("USED 3/5"), "USED 3/5");
    EXPECT_EQ(Game.t("T TALENTS   B BACKPACK"), "T TALENTS   B BACKPACK");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(Game.text_kit.tr.cache.empty());
}

TEST_F(TranslateTest, ALanguageWithoutATableListsWhatItLacks) {
    // A new language has no table yet: its texts read as English, and
    // --trlog lists each of them once, which is how its table gets written.
    for (const char* code : {"xx", ""}) {
        SCOPED_TRACE(code);
        Game.lang = code;
        Game.text_kit.tr.clear();
        Game.text_kit.tr.log = true;
        testing::internal::CaptureStdout();
        EXPECT_EQ(Game.t("GOAL COMPLETE"), "GOAL COMPLETE");
        EXPECT_EQ(Game.t("GOAL COMPLETE"), "GOAL COMPLETE");
        EXPECT_EQ(Game.t("USED 3/5"), "USED 3/5");
        EXPECT_EQ(Game.t("T TALENTS   B BACKPACK"), "T TALENTS   B BACKPACK");
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "TRMISS\tGOAL COMPLETE\nTRMISS\tUSED 3/5\nTRMISS\tT TALENTS   B BACKPACK\n");
        EXPECT_EQ(Game.text_kit.tr.cache.size(), 3u);
    }
    Game.text_kit.tr.log = false;
}

TEST_F(TranslateTest, CacheIsBoundedByEmptyingAndFollowsTheLanguage) {
    Game.lang = "id";
    for (int i = 0; i <= int(Translator::CACHE_MAX); ++i) Game.t("CRATE " + std::to_string(i));
    ASSERT_EQ(Game.text_kit.tr.cache.size(), Translator::CACHE_MAX + 1);
    // A known text is served from the cache without emptying it.
    Game.t("CRATE 7");
    EXPECT_EQ(Game.text_kit.tr.cache.size(), Translator::CACHE_MAX + 1);
    // A new one empties it first.
    EXPECT_EQ(Game.t("GOAL COMPLETE"), "TUJUAN TERCAPAI");
    EXPECT_EQ(Game.text_kit.tr.cache.size(), 1u);

    // A change of language made behind t's back (settings, --lang=) still
    // never serves results of the other language.
    Game.lang = "en";
    EXPECT_EQ(Game.t("GOAL COMPLETE"), "GOAL COMPLETE");
    Game.text_kit.tr.cache["GOAL COMPLETE"] = "STALE";
    Game.lang = "id";
    Game.text_kit.tr.cache_lang = "xx";
    EXPECT_EQ(Game.t("GOAL COMPLETE"), "TUJUAN TERCAPAI");
}

TEST_F(TranslateTest, EveryValueOfTheTableLooksUpAsItself) {
    // Drawing translates texts its callers often translated already, so a
    // result looked up again, whole, as a template or in pieces, must stay.
    Game.lang = "id";
    int changed = 0;
    for (const auto& [key, value] : text_data::UI_ID_ROWS) {
        const std::string v(value);
        if (Game.t(v) != v && ++changed <= 10) ADD_FAILURE() << '"' << key << "\" gives \"" << v << "\", then \"" << Game.t(v) << '"';
    }
    EXPECT_EQ(changed, 0);
}

TEST_F(TranslateTest, LoadingTheSettingsEmptiesTheCache) {
    Game.lang = "id";
    EXPECT_EQ(Game.t("GOAL COMPLETE"), "TUJUAN TERCAPAI");
    ASSERT_FALSE(Game.text_kit.tr.cache.empty());
    eng::ConfigFile cf;
    ASSERT_TRUE(cf.set_value("settings", "lang", eng::Variant(std::string("en"))));
    Game._load_settings(cf);
    EXPECT_EQ(Game.lang, "en");
    EXPECT_TRUE(Game.text_kit.tr.cache.empty());
    EXPECT_EQ(Game.t("GOAL COMPLETE"), "GOAL COMPLETE");
}

TEST_F(TranslateTest, TrlogPrintsEachMissOnceForWorthyTexts) {
    Game.lang = "id";
    Game.text_kit.tr.log = true;
    testing::internal::CaptureStdout();
    Game.t("INDONESIA");        // no row: printed
    Game.t("INDONESIA");        // cached: not again
    Game.t("OK");               // too short
    Game.t("A1 B2");            // fewer than three letters
    Game.t("Mixed CASE TEXT");  // not upper case
    Game.t("GOAL COMPLETE");    // translated
    Game.t("SETORAN 1/2");      // an unchanged row is a miss all the same
    Game.t("OLD\nTRMISS\tNAME");  // a control character stays on its line
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "TRMISS\tINDONESIA\nTRMISS\tSETORAN 1/2\nTRMISS\tOLD?TRMISS?NAME\n");

    Game.text_kit.tr.log = false;
    testing::internal::CaptureStdout();
    Game.t("ANOTHER MISSING TEXT");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(TranslateTest, DialogTakesTheLanguageThenEnglish) {
    const auto& en = Lang::DIALOGS_EN();
    const auto& id = Lang::DIALOGS_ID();
    ASSERT_TRUE(en.count("opening") && id.count("opening"));
    Game.lang = "en";
    EXPECT_EQ(Game.dialog("opening").pages, en.at("opening").pages);
    Game.lang = "id";
    EXPECT_EQ(Game.dialog("opening").pages, id.at("opening").pages);
    EXPECT_EQ(Game.dialog("opening").speaker, id.at("opening").speaker);
    Game.lang = "xx";   // an unlisted code reads English dialogs
    EXPECT_EQ(Game.dialog("opening").pages, en.at("opening").pages);
    // Unknown everywhere: logged, and nothing to show rather than a crash.
    Game.lang = "id";
    EXPECT_TRUE(Game.dialog("no_such_dialog").pages.empty());
    EXPECT_EQ(errors_with("Dialog tidak ada: no_such_dialog"), 1);
}

TEST_F(TranslateTest, LanguageNamesAndStepping) {
    struct Step {
        const char* from;
        const char* name;
        const char* next;
    };
    const Step steps[] = {
        {"en", "ENGLISH", "id"},
        {"id", "INDONESIA", "en"},
        {"xx", "ENGLISH", "id"},   // unlisted counts as the first row
    };
    for (const Step& s : steps) {
        Game.lang = s.from;
        EXPECT_EQ(Game.lang_name(), s.name) << s.from;
        Game.lang = "id";
        Game.t("GOAL COMPLETE");
        Game.lang = s.from;
        const int saves = Game.save_requests;
        Game.next_lang();
        EXPECT_EQ(Game.lang, s.next) << s.from;
        EXPECT_TRUE(Game.text_kit.tr.cache.empty()) << s.from;
        EXPECT_EQ(Game.save_requests, saves + 1) << s.from;
    }
}

}  // namespace
