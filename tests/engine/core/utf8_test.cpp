// UTF-8 writing and reading: every length of sequence, the values without a
// UTF-8 form, and broken input read back byte by byte.
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>

using namespace eng;

TEST(Utf8, WritesOneToFourBytesAndReadsThemBack) {
    struct Case {
        char32_t cp;
        const char* bytes;
    };
    const Case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7f"},
        {0xE9, "\xc3\xa9"},
        {0x7FF, "\xdf\xbf"},
        {0x2605, "\xe2\x98\x85"},
        {0xFFFD, "\xef\xbf\xbd"},
        {0xFFFF, "\xef\xbf\xbf"},
        {0x10000, "\xf0\x90\x80\x80"},     // the first code point past 0xFFFF takes four bytes
        {0x1F334, "\xf0\x9f\x8c\xb4"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(uint32_t(c.cp));
        const std::string s = utf8::encode(c.cp);
        EXPECT_EQ(s, c.bytes);
        size_t i = 0;
        bool ok = false;
        EXPECT_EQ(utf8::next(s, i, &ok), c.cp);
        EXPECT_TRUE(ok);
        EXPECT_EQ(i, s.size());
        EXPECT_EQ(utf8::length(s), 1u);
    }
    // No UTF-8 form: surrogate halves and values past U+10FFFF.
    for (char32_t cp : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000), char32_t(0xFFFFFFFF)})
        EXPECT_EQ(utf8::encode(cp), "\xef\xbf\xbd") << uint32_t(cp);
}

TEST(Utf8, BrokenInputGivesOneReplacementPerByteAndReadsOn) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string want;
    };
    const char32_t R = utf8::REPLACEMENT;
    const Case cases[] = {
        {"stray continuation", "\x80" "A", {R, U'A'}},
        {"lead past 0xF7", "\xf8\x80", {R, R}},
        {"lead at the end", "A\xc3", {U'A', R}},
        {"lead before a plain byte", "\xe2\x98" "A", {R, R, U'A'}},
        {"overlong slash", "\xc0\xaf", {R, R}},
        {"overlong three bytes", "\xe0\x80\xaf", {R, R, R}},
        {"surrogate half", "\xed\xa0\x80", {R, R, R}},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {R, R, R, R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u32string got;
        int broken = 0;
        for (size_t i = 0; i < c.bytes.size();) {
            bool ok = true;
            got.push_back(utf8::next(c.bytes, i, &ok));
            broken += !ok;
        }
        EXPECT_EQ(got, c.want);
        EXPECT_GT(broken, 0);
    }
    // A real U+FFFD is a character, not a broken byte.
    size_t i = 0;
    bool ok = false;
    EXPECT_EQ(utf8::next("\xef\xbf\xbd", i, &ok), R);
    EXPECT_TRUE(ok);
}

TEST(Utf8, CountsCutsAndPopsWholeCharacters) {
    const std::string s = "a\xc3\xa9\xe2\x98\x85\xf0\x9f\x8c\xb4";   // a, e acute, star, palm
    EXPECT_EQ(utf8::length(s), 4u);
    EXPECT_EQ(utf8::cut(s, 0), "");
    EXPECT_EQ(utf8::cut(s, 2), "a\xc3\xa9");
    EXPECT_EQ(utf8::cut(s, 3), "a\xc3\xa9\xe2\x98\x85");
    EXPECT_EQ(utf8::cut(s, 9), s);
    std::string p = s;
    utf8::pop_back(p);
    EXPECT_EQ(p, "a\xc3\xa9\xe2\x98\x85");
    utf8::pop_back(p);
    utf8::pop_back(p);
    EXPECT_EQ(p, "a");
    utf8::pop_back(p);
    utf8::pop_back(p);   // nothing left: stays empty
    EXPECT_EQ(p, "");
}
