// The text-table generator: every text must come out of the C++ compiler
// byte for byte as it stood in the JSON file.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "text/text_data.hpp"
#include "tools/bake/text_tables.hpp"

namespace {

// Reads one literal as the compiler would: escapes \" \\ \n \t \? and octal.
bool decode_literal(const std::string& lit, std::string& out) {
    // The shortest literal accepted is ""sv, four characters: the loop below then has nothing to
    // read, as it runs from 1 up to size - 3, the index of the closing quote. The length test
    // comes first so that substr never gets a start below zero.
    if (lit.size() < 4 || lit.front() != '"' || lit.substr(lit.size() - 3) != "\"sv") return false;
    out.clear();
    for (size_t i = 1; i < lit.size() - 3; ++i) {
        char c = lit[i];
        if (c == '"') return false;   // an unescaped quote would end the literal early
        if (c != '\\') {
            // Only printable ASCII may stand unescaped, so the two UTF-8 bytes C3 A9 pass only
            // when written as octal escapes.
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
            out.push_back(c);
            continue;
        }
        char e = lit[++i];
        if (e == 'n') out.push_back('\n');
        else if (e == 't') out.push_back('\t');
        else if (e == '"' || e == '\\' || e == '?') out.push_back(e);
        else if (e >= '0' && e <= '7') {
            // As in C++, an octal escape ends after three digits: \303 gives 3*64 + 0*8 + 3 = 195,
            // byte C3, while \0017 gives byte 1 and then a plain 7.
            int v = 0, n = 0;
            while (n < 3 && lit[i] >= '0' && lit[i] <= '7') { v = v * 8 + (lit[i] - '0'); ++i; ++n; }
            // The digit loop stops one past the last digit and the for loop steps on again, so
            // without this the character after the escape would be skipped.
            --i;
            out.push_back(char(v));
        } else return false;
    }
    return true;
}

TEST(TextTables, LiteralsRoundTripTrickyTexts) {
    // The NUL case passes its length, 10, because a std::string built from a bare char pointer
    // would end at the NUL. The octal case is split in two because a hex escape takes every hex
    // digit that follows, so the 7 would join \x01.
    const std::string cases[] = {
        "",
        "SAY \"HALO!\"",
        "C:\\PATH\\",
        "TWO\nLINES\r\nAND\tTAB",
        "\?\?= \?\?/ TRIGRAPH LOOK-ALIKES",
        "KOPI \xC3\xA9 \xE2\x80\xA6",        // UTF-8 bytes
        std::string("NUL\0INSIDE", 10),
        "\x01" "7 OCTAL THEN DIGIT",
        "*/ // /* ''",
        "\\\"\\\"",
    };
    for (const auto& s : cases) {
        const std::string lit = bake::cpp_literal(s);
        std::string back;
        ASSERT_TRUE(decode_literal(lit, back)) << lit;
        EXPECT_EQ(back, s) << lit;
        EXPECT_EQ(lit.find('\n'), std::string::npos) << "one literal never spans lines";
    }
}

TEST(TextTables, MissingFilesGiveEmptyTables) {
    std::string cpp, err;
    ASSERT_TRUE(bake::text_tables_cpp({"ui_id.json", {}}, {"dialogs_en.json", {}}, {"dialogs_id.json", {}}, cpp, err));
    // The closing brace has to follow the opening line directly, so a single stray row would break
    // the match.
    EXPECT_NE(cpp.find("UI_ID_ROWS = {\n};"), std::string::npos);
    EXPECT_NE(cpp.find("DIALOGS_EN_ROWS = {\n};"), std::string::npos);
    EXPECT_NE(cpp.find("DIALOGS_ID_ROWS = {\n};"), std::string::npos);
}

TEST(TextTables, RowsAreWrittenInOrder) {
    std::string cpp, err;
    // The raw strings hand their backslashes to the JSON parser untouched: "A\\B" is read as A\B,
    // then escaped again for C++, which is why the expected row shows two backslashes.
    ASSERT_TRUE(bake::text_tables_cpp(
        {"ui_id.json", R"([["USED #/#", "DIPAKAI #/#"], ["SAY \"HI\"", "A\\B"]])"},
        {"dialogs_en.json", R"([{"key": "intro", "speaker": "PAK DARMA", "pages": ["ONE", "TWO"]},
                                {"key": "note", "speaker": null, "pages": []}])"},
        {"dialogs_id.json", {}}, cpp, err)) << err;
    EXPECT_NE(cpp.find(R"(    {"USED #/#"sv, "DIPAKAI #/#"sv},)"), std::string::npos) << cpp;
    EXPECT_NE(cpp.find(R"(    {"SAY \"HI\""sv, "A\\B"sv},)"), std::string::npos) << cpp;
    EXPECT_NE(cpp.find(R"(    {"intro"sv, "PAK DARMA"sv, {"ONE"sv, "TWO"sv}},)"), std::string::npos) << cpp;
    // A null speaker becomes an empty text, and a dialog without pages keeps its row with an empty
    // list.
    EXPECT_NE(cpp.find(R"(    {"note"sv, ""sv, {}},)"), std::string::npos) << cpp;
    EXPECT_LT(cpp.find("USED"), cpp.find("SAY"));
}

TEST(TextTables, FaultyFilesAreNamedInTheMessage) {
    struct Case { const char* what; const char* ui; const char* dlg; const char* file; const char* msg; };
    // Each case spoils one file and leaves the other a valid empty array, so the message can only
    // come from the file it must name. Rows are counted from 0.
    const Case cases[] = {
        {"broken JSON", R"([["A", "B"],)", "[]", "ui_id.json", "not valid JSON"},
        {"not an array", R"({"A": "B"})", "[]", "ui_id.json", "top level"},
        {"pair of three", R"([["A", "B", "C"]])", "[]", "ui_id.json", "row 0"},
        {"number text", R"([["A", 3]])", "[]", "ui_id.json", "row 0"},
        {"dialog without key", "[]", R"([{"pages": ["X"]}])", "dialogs_en.json", "\"key\""},
        {"page not a text", "[]", R"([{"key": "k", "pages": ["X", 2]}])", "dialogs_en.json", "\"pages\""},
        {"speaker a number", "[]", R"([{"key": "k", "speaker": 1, "pages": []}])", "dialogs_en.json", "\"speaker\""},
        {"broken dialogs", "[]", R"([{"key": )", "dialogs_en.json", "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string cpp, err;
        EXPECT_FALSE(bake::text_tables_cpp({"ui_id.json", c.ui}, {"dialogs_en.json", c.dlg}, {"dialogs_id.json", {}}, cpp, err))
            << c.what;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the file name.
        EXPECT_EQ(err.rfind(c.file, 0), 0u) << c.what << ": " << err;
        EXPECT_NE(err.find(c.msg), std::string::npos) << c.what << ": " << err;
    }
}

// Gives nullopt when the file cannot be opened; malformed JSON throws from parse instead and fails
// the calling test.
std::optional<nlohmann::json> source_json(const char* name) {
    std::ifstream in(std::string(ISLES_SOURCE_DIR) + "/text/data/" + name);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

// The tables linked into the game equal the data files, so the escaping held
// all the way through the compiler.
TEST(TextTables, LinkedTablesEqualTheDataFiles) {
    auto ui = source_json("ui_id.json");
    if (!ui) {
        EXPECT_TRUE(text_data::UI_ID_ROWS.empty());
    } else {
        // The sizes must agree before the loop indexes both sides, so a mismatch ends the test
        // here.
        ASSERT_EQ(ui->size(), text_data::UI_ID_ROWS.size());
        for (size_t i = 0; i < ui->size(); ++i) {
            EXPECT_EQ((*ui)[i][0].get<std::string>(), text_data::UI_ID_ROWS[i].first);
            EXPECT_EQ((*ui)[i][1].get<std::string>(), text_data::UI_ID_ROWS[i].second);
        }
    }
    const std::pair<const char*, const std::vector<text_data::DialogRow>*> dialogs[] = {
        {"dialogs_en.json", &text_data::DIALOGS_EN_ROWS}, {"dialogs_id.json", &text_data::DIALOGS_ID_ROWS}};
    for (const auto& [file, rows] : dialogs) {
        auto j = source_json(file);
        if (!j) { EXPECT_TRUE(rows->empty()) << file; continue; }
        ASSERT_EQ(j->size(), rows->size()) << file;
        for (size_t i = 0; i < j->size(); ++i) {
            const auto& e = (*j)[i];
            EXPECT_EQ(e["key"].get<std::string>(), (*rows)[i].key);
            // An absent or null speaker is compared as an empty text. The contains test comes
            // first because e is const, and nlohmann's const operator[] must not be given a
            // missing key.
            const std::string speaker =
                e.contains("speaker") && e["speaker"].is_string() ? e["speaker"].get<std::string>() : "";
            EXPECT_EQ(speaker, (*rows)[i].speaker);
            ASSERT_EQ(e["pages"].size(), (*rows)[i].pages.size());
            for (size_t p = 0; p < e["pages"].size(); ++p) EXPECT_EQ(e["pages"][p].get<std::string>(), (*rows)[i].pages[p]);
        }
    }
}

}  // namespace
