// Letter case of ASCII letters only: other bytes, UTF-8 sequences among
// them, pass unchanged whatever the locale.
#include "engine/core/ascii.hpp"

#include <clocale>

#include <gtest/gtest.h>

TEST(Ascii, ChangesOnlyTheAsciiLetters) {
    struct Case {
        const char* text;
        const char* up;
        const char* low;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Harvest 3 ripe bunches", "HARVEST 3 RIPE BUNCHES", "harvest 3 ripe bunches"},
        {"@toast_Tool", "@TOAST_TOOL", "@toast_tool"},
        {"caf\xc3\xa9 \xc3\x89", "CAF\xc3\xa9 \xc3\x89", "caf\xc3\xa9 \xc3\x89"},   // bytes past 0x7F stay
        {"[`{}~]", "[`{}~]", "[`{}~]"},                                          // neighbours of the letters
    };
    // A locale of the system must not change the answer.
    const char* was = std::setlocale(LC_CTYPE, nullptr);
    const std::string keep = was ? was : "C";
    std::setlocale(LC_CTYPE, "C.UTF-8");
    for (const Case& c : cases) {
        EXPECT_EQ(eng::ascii::upper(c.text), c.up) << c.text;
        EXPECT_EQ(eng::ascii::lower(c.text), c.low) << c.text;
    }
    std::setlocale(LC_CTYPE, keep.c_str());
    static_assert(eng::ascii::upper('q') == 'Q' && eng::ascii::lower('Q') == 'q' && eng::ascii::upper('1') == '1');
}
