/*
 * Checks how environment variables, overrides and file text become folder and asset paths, by
 * comparing whole strings. The app name, the two overrides and the assets root are process-wide
 * settings, so a test that changes one puts it back or clears it at its end. An empty result means
 * there is no usable path. Lookups that touch the disk run with HOME pointed at a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/files.hpp"
#include "engine/io/paths.hpp"
#include "support/temp_dir.hpp"

namespace paths = eng::paths;

namespace {
// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    void set(const char* name, const std::string& value) {
        remember(name);
        ::setenv(name, value.c_str(), 1);
    }
    void unset(const char* name) {
        remember(name);
        ::unsetenv(name);
    }
    ~EnvGuard() {
        for (auto& [n, v, had] : saved_) {
            if (had)
                ::setenv(n.c_str(), v.c_str(), 1);
            else
                ::unsetenv(n.c_str());
        }
    }

private:
    void remember(const char* name) {
        // Copied into a string at once, because a later setenv or unsetenv may invalidate the
        // pointer from getenv. The flag keeps an unset variable apart from one set to empty text.
        const char* v = std::getenv(name);
        saved_.push_back({name, v ? v : "", v != nullptr});
    }
    std::vector<std::tuple<std::string, std::string, bool>> saved_;
};
}  // namespace

TEST(Paths, UserDataFolderFollowsXdgAndOverride) {
    EnvGuard env;
    env.set("HOME", "/home/ari");
    env.set("XDG_DATA_HOME", "/data/xdg/");
    paths::set_user_data_dir_override("");
    // The engine knows no program's name: until one is given there is no
    // folder, rather than the data folder itself.
    const std::string was = paths::app_name();
    paths::set_app_name("");
    EXPECT_EQ(paths::user_data_dir(), "");
    paths::set_app_name("somegame");
    EXPECT_EQ(paths::user_data_dir(), "/data/xdg/somegame");
    // A relative XDG_DATA_HOME counts as not set, so the result is built from HOME, just as after
    // the unset below.
    env.set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(paths::user_data_dir(), "/home/ari/.local/share/somegame");
    env.unset("XDG_DATA_HOME");
    EXPECT_EQ(paths::user_data_dir(), "/home/ari/.local/share/somegame");
    // An override is the whole folder: no app name is added, and the trailing slash goes.
    paths::set_user_data_dir_override("/tmp/test_user/");
    EXPECT_EQ(paths::user_data_dir(), "/tmp/test_user");
    paths::set_user_data_dir_override("");
    env.unset("HOME");
    EXPECT_EQ(paths::user_data_dir(), "");
    paths::set_app_name(was);
}

TEST(Paths, UserDirsFileIsParsed) {
    const char* text =
        "# comment\n"
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumen\"\n";
    EXPECT_EQ(paths::parse_user_dirs(text, "XDG_DOCUMENTS_DIR", "/home/ari"), "/home/ari/Dokumen");
    EXPECT_EQ(paths::parse_user_dirs("XDG_DOCUMENTS_DIR=\"/srv/docs/\"", "XDG_DOCUMENTS_DIR", "/h"), "/srv/docs");
    EXPECT_EQ(paths::parse_user_dirs("XDG_DOCUMENTS_DIR=relative", "XDG_DOCUMENTS_DIR", "/h"), "");
    // The variable name must match whole. A plain prefix match on $HOME would turn this into
    // "/hX/a".
    EXPECT_EQ(paths::parse_user_dirs("XDG_DOCUMENTS_DIR=\"$HOMEX/a\"", "XDG_DOCUMENTS_DIR", "/h"), "");
    EXPECT_EQ(paths::parse_user_dirs("XDG_DOCUMENTS_DIRX=\"/a\"", "XDG_DOCUMENTS_DIR", "/h"), "");
}

TEST(Paths, DocumentsFolderFallsBack) {
    TempDir tmp;
    EnvGuard env;
    env.set("HOME", tmp.path);
    env.unset("XDG_CONFIG_HOME");
    paths::set_documents_dir_override("");
    EXPECT_EQ(paths::documents_dir(), "");  // nothing there yet
    ASSERT_TRUE(eng::files::make_dirs(tmp / "Documents"));
    EXPECT_EQ(paths::documents_dir(), tmp / "Documents");
    ASSERT_TRUE(eng::files::make_dirs(tmp / ".config"));
    ASSERT_TRUE(eng::files::make_dirs(tmp / "Dokumen"));
    ASSERT_TRUE(eng::files::write_text(tmp / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumen\"\n"));
    EXPECT_EQ(paths::documents_dir(), tmp / "Dokumen");
    // Set to home itself means the user switched it off.
    ASSERT_TRUE(eng::files::write_text(tmp / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n"));
    EXPECT_EQ(paths::documents_dir(), tmp / "Documents");
    // The test never creates this folder, so an override is returned without a check that it
    // exists.
    paths::set_documents_dir_override(tmp / "over");
    EXPECT_EQ(paths::documents_dir(), tmp / "over");
    paths::set_documents_dir_override("");
}

TEST(Paths, AssetResolverStaysInsideTheRoot) {
    paths::set_assets_root("/game/data/");
    EXPECT_EQ(paths::resolve_asset("sprites/hero", ".png"), "/game/data/sprites/hero.png");
    EXPECT_EQ(paths::resolve_asset("garden.json"), "/game/data/garden.json");
    EXPECT_EQ(paths::resolve_asset("a..b/c", ".png"), "/game/data/a..b/c.png");  // dots inside a name are fine
    // Refused are empty names, absolute paths, "." and ".." as whole components, empty components,
    // backslashes, drive colons and control characters. The length 3 keeps the embedded NUL, which
    // would otherwise end the string after "a".
    const std::string bad[] = {"",           "/etc/passwd", "../secret",      "sprites/../../x", "a/..",
                               "./a",        "a//b",        "a/",             "a\\..\\b",        "C:x",
                               std::string("a\0b", 3),      "line\nbreak",     ".."};
    for (const auto& name : bad) EXPECT_EQ(paths::resolve_asset(name, ".png"), "") << name;
    EXPECT_EQ(paths::resolve_asset("a", "/../../x"), "");
    // Name and extension each look harmless here but join to "..", so the check has to cover the
    // joined text.
    EXPECT_EQ(paths::resolve_asset(".", "."), "");
    paths::set_assets_root("");
    EXPECT_EQ(paths::resolve_asset("a", ".png"), "");
}
