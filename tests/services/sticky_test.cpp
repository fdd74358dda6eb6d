// The sticky-keys flags file is read as one number and nothing else.
#include <gtest/gtest.h>

#include "services/sticky_keys.hpp"

namespace {

// Feeds parse_flags good and bad text, round-trips a value through format_flags, and expects
// turn_off and restore to report failure where unsupported.
TEST(StickyKeys, FlagsFileHoldsOneNumber) {
    EXPECT_EQ(StickyKeys::parse_flags("510\n"), 510u);
    EXPECT_EQ(StickyKeys::parse_flags("0"), 0u);
    // This value needs 39 bits, so a 32-bit step in either direction would lose its top.
    EXPECT_EQ(StickyKeys::parse_flags(StickyKeys::format_flags(0x7e000001feull)), 0x7e000001feull);
    for (const char* bad : {"", "\n", "-1", "12 34", "510; del x", "0x1f", "99999999999999999999999", " 5"})
        EXPECT_FALSE(StickyKeys::parse_flags(bad)) << bad;
}

TEST(StickyKeys, NothingHappensAwayFromWindows) {
    if (StickyKeys::supported()) GTEST_SKIP();
    EXPECT_FALSE(StickyKeys::turn_off("/nonexistent/sticky.txt"));
    EXPECT_FALSE(StickyKeys::restore("/nonexistent/sticky.txt"));
}

}  // namespace
