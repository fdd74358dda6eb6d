/*
 * Checks the operating system layer on Linux: arguments, locale and environment, opening addresses
 * and folders, the clipboard, clocks and random bytes. Expected values are fixed where the input
 * can be controlled, and otherwise only the form, the order or a difference between two results is
 * checked. Tests that change LC_ALL or TZ alter the whole process, so they save the old value
 * first and put it back before they end.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <ctime>
#include <regex>

#include "engine/os/clock.hpp"
#include "engine/os/command_line.hpp"
#include "engine/os/desktop.hpp"
#include "engine/os/random_bytes.hpp"
#include "engine/os/system.hpp"
#include "support/temp_dir.hpp"

namespace os = eng::os;

TEST(CommandLine, KeepsEngineAndUserArgumentsApart) {
    const char* argv[] = {"isles", "--lang=id", "--dev"};
    eng::CommandLine c(3, argv);
    EXPECT_EQ(c.program(), "isles");
    EXPECT_EQ(c.user_args().size(), 2u);
    // set_args replaces what the constructor stored. The first list holds engine options and the
    // second user arguments, and all() joins them: 2 + 3 = 5.
    c.set_args({"--headless", "--max-frames=5"}, {"--lang=id", "--dev", "--lang=en"});
    EXPECT_EQ(c.all().size(), 5u);
    EXPECT_TRUE(c.has_user_arg("--dev"));
    EXPECT_FALSE(c.has_user_arg("--headless"));  // an engine option is no user argument
    // The match is on the whole argument, so a bare name does not find "--lang=id". Values are
    // looked up by a prefix that includes the equals sign.
    EXPECT_FALSE(c.has_user_arg("--lang"));
    EXPECT_EQ(c.user_value("--lang="), "id");  // the first one
    EXPECT_FALSE(c.user_value("--gfx=").has_value());
}

// The language is the part before the first separator, in lower case. Locales that name no
// language, and codes with anything but letters such as "e1", give an empty string.
TEST(System, LanguageOfLocale) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"id_ID.UTF-8", "id"}, {"en-GB", "en"}, {"pt_BR@euro", "pt"}, {"ID", "id"}, {"fil_PH", "fil"},
                 {"C", ""},           {"POSIX", ""},   {"C.UTF-8", ""},      {"", ""},     {"e1_X", ""}};
    for (const auto& c : cases) EXPECT_EQ(os::language_of_locale(c.in), c.out) << c.in;
}

TEST(System, LocaleFromEnvironmentAndOsName) {
    const char* old_all = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string keep = old_all ? old_all : "";
    ::setenv("LC_ALL", "id_ID.UTF-8", 1);
    EXPECT_EQ(os::locale_language(), "id");
    if (old_all)
        ::setenv("LC_ALL", keep.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    EXPECT_STREQ(os::os_name(), "Linux");
    // The release, not the name again: crash reports tell systems apart by it.
    struct utsname u {};
    ASSERT_EQ(::uname(&u), 0);
    EXPECT_EQ(os::os_version(), u.release);
    EXPECT_TRUE(os::has_feature("pc"));
    EXPECT_FALSE(os::has_feature("mobile"));
    ::setenv("ISLES_ENV_PROBE", "v", 1);
    EXPECT_EQ(os::get_env("ISLES_ENV_PROBE"), "v");
    ::unsetenv("ISLES_ENV_PROBE");
    // An unset variable gives no value at all, and env_or then supplies the fallback.
    EXPECT_FALSE(os::get_env("ISLES_ENV_PROBE").has_value());
    EXPECT_EQ(os::env_or("ISLES_ENV_PROBE", "d"), "d");
}

TEST(Desktop, OnlyWebAddressesAndLocalFoldersOpen) {
    for (const char* ok : {"https://example.org/a?b=c", "http://127.0.0.1:8080/"})
        EXPECT_TRUE(os::is_web_address(ok)) << ok;
    // Refused here are other schemes, a missing host, and spaces, quotes or line breaks anywhere
    // in the address.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x",
                            "https://a.org/ b", "https://a.org/\"; rm -rf ~", "ftp://a.org", "HTTPS//a",
                            "https://a.org/\n", "-https://a.org"})
        EXPECT_FALSE(os::is_web_address(bad)) << bad;
    EXPECT_FALSE(os::open_url("file:///etc/passwd"));
    EXPECT_FALSE(os::open_url("https://a.org/$(id)\n"));
    TempDir tmp;
    EXPECT_FALSE(os::open_folder(tmp / "missing"));
    EXPECT_FALSE(os::open_folder("relative/dir"));
    eng::files::write_text(tmp / "file", "x");
    EXPECT_FALSE(os::open_folder(tmp / "file"));  // a file is no folder
    // Slashes stay as they are while the space becomes %20 and the semicolon %3B. A relative path
    // has no such address and gives an empty string.
    EXPECT_EQ(os::folder_url("/home/a b/Dokumen/Pelgaro;x"), "file:///home/a%20b/Dokumen/Pelgaro%3Bx");
    EXPECT_EQ(os::folder_url("rel"), "");
}

TEST(Desktop, ClipboardWorksWithoutAWindow) {
    ASSERT_TRUE(os::set_clipboard("kode 123"));
    EXPECT_EQ(os::get_clipboard(), "kode 123");
}

// With TZ set to UTC the stamps no longer depend on the machine: 1700000000 is 19675 whole days
// plus 80000 seconds, which is 22:13:20. Each change of TZ is followed by tzset so that the C
// library takes it up.
TEST(Clock, StampsAndClocks) {
    const char* old_tz = std::getenv("TZ");
    std::string keep = old_tz ? old_tz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(os::local_time_stamp(0), "1970-01-01T00:00:00");
    EXPECT_EQ(os::local_time_stamp(1700000000), "2023-11-14T22:13:20");
    EXPECT_EQ(os::local_time_stamp_compact(1700000000), "20231114_221320");
    if (old_tz)
        ::setenv("TZ", keep.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_TRUE(std::regex_match(os::local_time_stamp(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")));
    EXPECT_GT(os::unix_time_ms(), 1600000000000);
    // The two clocks are read one after the other, so a second may turn between them.
    EXPECT_NEAR(static_cast<double>(os::unix_time_s()), static_cast<double>(std::time(nullptr)), 2.0);
    int64_t a = os::monotonic_ms(), b = os::monotonic_ms();
    // Both reads can fall in the same millisecond, so equal values are allowed.
    EXPECT_LE(a, b);
}

TEST(RandomBytes, FillsAndDiffers) {
    unsigned char a[32] = {}, b[32] = {};
    ASSERT_TRUE(os::random_bytes(a, sizeof a));
    ASSERT_TRUE(os::random_bytes(b, sizeof b));
    // Both buffers start as zeros, so a call that reports success without filling them would make
    // them equal.
    EXPECT_NE(std::string(reinterpret_cast<char*>(a), 32), std::string(reinterpret_cast<char*>(b), 32));
    EXPECT_NE(os::random_u64(), os::random_u64());
    // The argument counts bytes, and each gives two digits: 8 bytes make 16.
    std::string h = os::random_hex(8);
    EXPECT_TRUE(std::regex_match(h, std::regex("[0-9a-f]{16}"))) << h;
    EXPECT_TRUE(os::random_bytes(nullptr, 0));
}
