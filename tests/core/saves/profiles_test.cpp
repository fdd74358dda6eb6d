// Player slots, their index, the settings file, the older single save, the
// progress signature, the autosave and the save on focus loss.
#include "support/saves_fixture.hpp"
#include "seams/settings_section.hpp"

#include <unistd.h>

namespace {

// A service keeping its own sections of settings.cfg.
struct FakeSection : SettingsSection {
    std::vector<std::string> sections;
    std::string seen;   // value read back from its first section
    explicit FakeSection(std::vector<std::string> s) : sections(std::move(s)) {}
    void save_cfg(eng::ConfigFile& cf) override {
        for (const auto& s : sections) cf.set_value(s, "v", s + "!");
    }
    void load_cfg(const eng::ConfigFile& cf) override { seen = cf.get_value(sections[0], "v").as_string(); }
};

}  // namespace

class ProfilesTest : public SavesTest {
protected:
    // A slot on disk with a save holding this money.
    void make_slot(int i, int money, const std::string& name = "") {
        write(Game.save_path(i), "[profile]\nname=\"" + name + "\"\n\n[game]\nmoney=" + std::to_string(money) +
                                     "\nquest_v=2\nworld_v=6\nversion=\"t\"\n");
    }
    int last_in_index() {
        eng::ConfigFile cf;
        if (!cf.parse(read(dir / "profiles.cfg"))) return -99;
        return int(cf.get_value("profiles", "last", -99).as_int());
    }
};

TEST_F(ProfilesTest, CleaningNames) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"siti", "SITI"},
        {"  Pak Budi  ", "PAK BUDI"},
        {"a#b/c", "ABC"},
        {"Jos\xc3\xa9", "JOS"},            // an accented letter goes whole
        {"R.-2 x", "R.-2 X"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},
        {"ABCDEFGHIJ  KL", "ABCDEFGHIJ  "},  // trimmed before the cut, so spaces may end it
        {"###", ""},
        {"", ""},
        {"tab\tnew\nline", "TABNEWLINE"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameCore::clean_name(c.in), c.out) << c.in;
    EXPECT_EQ(Game.default_name(0), "FARMER 1");
    EXPECT_EQ(Game.default_name(2), "FARMER 3");
}

TEST_F(ProfilesTest, SlotsExistByTheirSaveOrItsBackupOnly) {
    EXPECT_FALSE(Game.profile_exists(0));
    write(Game.save_path(0) + ".bak", "[game]\nmoney=1\n");
    EXPECT_TRUE(Game.profile_exists(0));
    write(Game.profile_dir(1) + "meta.cfg", "[x]\n");
    EXPECT_FALSE(Game.profile_exists(1));
    for (int bad : {-1, 3, 100}) EXPECT_FALSE(Game.profile_exists(bad)) << bad;
}

TEST_F(ProfilesTest, SlotCardsReadTheSaveSummaryOrNothing) {
    Game.profile = 1;
    Game.profile_name = "SITI";
    Game.goal = 14;
    Game.money = 321;
    Game.day = 6;
    Game.play_s = 95.5;
    Game.isle_n0 = {{"LINDUNG", 10}};
    ASSERT_TRUE(Game.save_game(false));
    const auto card = Game.profile_info(1);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->name, "SITI");
    EXPECT_EQ(card->chapter, GameCore::chapter_of(14) + 1);
    EXPECT_EQ(card->money, 321);
    EXPECT_EQ(card->day, 6);
    EXPECT_DOUBLE_EQ(card->play_s, 95.5);
    EXPECT_EQ(card->land, Game.land_avg());
    EXPECT_GT(card->saved_at, 0);
    EXPECT_FALSE(Game.profile_info(0).has_value());
    // A slot whose files are all broken shows no card but still exists.
    write(Game.save_path(2), "broken");
    EXPECT_TRUE(Game.profile_exists(2));
    EXPECT_FALSE(Game.profile_info(2).has_value());
    // An unnamed save shows the slot's default name.
    make_slot(0, 5, "");
    EXPECT_EQ(Game.profile_info(0)->name, "FARMER 1");
    // A chapter out of range is brought back into the ten.
    for (const auto& [saved, shown] : std::vector<std::pair<int, int>>{{99, 10}, {-4, 1}, {0, 1}}) {
        write(Game.save_path(0), "[profile]\nchapter=" + std::to_string(saved) + "\n\n[game]\nmoney=1\nversion=\"t\"\n");
        EXPECT_EQ(Game.profile_info(0)->chapter, shown) << saved;
    }
}

TEST_F(ProfilesTest, StartUpTakesTheFirstExistingSlotWhenTheIndexNamesAMissingOne) {
    make_slot(1, 444);
    write(dir / "profiles.cfg", "[profiles]\nlast=2\n");
    Game._startup_profiles(false);
    EXPECT_EQ(Game.profile, 1);
    EXPECT_EQ(Game.money, 444);
    EXPECT_EQ(last_in_index(), 1);
    EXPECT_FALSE(Game.is_dirty());
}

TEST_F(ProfilesTest, StartUpWithoutSlotsSelectsNone) {
    write(dir / "profiles.cfg", "[profiles]\nlast=\"0; rm\"\n");
    Game._startup_profiles(false);
    EXPECT_EQ(Game.profile, -1);
}

TEST_F(ProfilesTest, AnOlderSingleSaveMovesIntoTheFirstSlotWithItsSettings) {
    FakeHost host;
    Game.host = &host;
    host.user_name = "Dewi Lestari!";
    write(dir / "save.cfg", "[settings]\nmusic=false\nlang=\"id\"\nwelcomed=true\n\n[profile]\nname=\"\"\n\n"
                            "[game]\nmoney=900\nquest_v=2\nworld_v=6\n");
    write(dir / "meta.cfg", "[endings]\nseen=[\"lindung\"]\n");
    Game._startup_profiles(false);
    EXPECT_FALSE(Game.music_on);
    EXPECT_EQ(Game.lang, "id");
    EXPECT_TRUE(Game.welcomed);
    EXPECT_FALSE(exists(dir / "save.cfg"));
    EXPECT_TRUE(exists(dir / "save.cfg.bak"));
    EXPECT_TRUE(exists(dir / "meta.cfg"));    // the old endings record stays
    EXPECT_EQ(read(Game.profile_dir(0) + "meta.cfg"), "[endings]\nseen=[\"lindung\"]\n");
    EXPECT_TRUE(exists(dir / "settings.cfg"));
    EXPECT_EQ(Game.profile, 0);
    EXPECT_EQ(Game.money, 900);
    EXPECT_EQ(Game.profile_name, "DEWI LESTARI");
    // Without a platform name the slot's default name is taken.
    EXPECT_FALSE(Game.migrate_old(dir / "save.cfg", dir / "meta.cfg"));   // moved already
    eng::files::remove_tree(Game.profile_dir(0));
    write(dir / "old.cfg", "[profile]\nname=\"\"\n\n[game]\nmoney=1\n");
    host.user_name = "";
    EXPECT_TRUE(Game.migrate_old(dir / "old.cfg", dir / "none.cfg"));
    eng::ConfigFile cf;
    ASSERT_TRUE(cf.parse(read(Game.save_path(0))));
    EXPECT_EQ(cf.get_value("profile", "name").as_string(), Game.default_name(0));   // in the loaded language
}

TEST_F(ProfilesTest, ABrokenOlderSaveMovesWithItsBackup) {
    write(dir / "save.cfg", "[game]\nmoney=");
    write(dir / "save.cfg.bak", "[profile]\nname=\"ana\"\n\n[game]\nmoney=900\nquest_v=2\nworld_v=6\n");
    Game._startup_profiles(false);
    EXPECT_EQ(Game.profile, 0);
    EXPECT_EQ(Game.money, 900);
    EXPECT_EQ(Game.profile_name, "ANA");
    EXPECT_EQ(read(dir / "save.cfg.bak"), "[game]\nmoney=");
}

// The single save may be older than the version key; moved, it loads as it
// was. When its backup holds the key, the save itself was cut off, and the
// backup loads instead. A single save that is a link is not moved at all.
TEST_F(ProfilesTest, AnOlderSaveWithoutTheLastKeyMovesWholeUnlessItsBackupShowsItCut) {
    write(dir / "save.cfg", "[profile]\nname=\"ana\"\n\n[game]\nmoney=900\n");
    write(dir / "save.cfg.bak", "[profile]\nname=\"ana\"\n\n[game]\nmoney=800\nversion=\"0.9\"\n");
    ASSERT_TRUE(Game.migrate_old(dir / "save.cfg", dir / "meta.cfg"));
    Game.use_profile(0);
    EXPECT_EQ(Game.money, 800);

    eng::files::remove_tree(Game.profile_dir(0));
    const std::string other = dir / "elsewhere.cfg";
    write(other, "[profile]\nname=\"x\"\n\n[game]\nmoney=5\nversion=\"t\"\n");
    eng::files::remove_file(dir / "save.cfg");
    ASSERT_EQ(::symlink(other.c_str(), (dir / "save.cfg").c_str()), 0);
    EXPECT_FALSE(Game.migrate_old(dir / "save.cfg", dir / "meta.cfg"));
    EXPECT_FALSE(Game.profile_exists(0));
    EXPECT_TRUE(logged("tautan"));
}

TEST_F(ProfilesTest, AnOlderSaveMoveCutShortLeavesNoHalfSlotAndIsTriedAgain) {
    // A kill while the slot's save is written (here: the write or the rename
    // never happening) must not leave slot 0 existing but empty of the save.
    write(dir / "save.cfg", "[profile]\nname=\"\"\n\n[game]\nmoney=900\nquest_v=2\nworld_v=6\n");
    for (eng::FileStep step : {eng::FileStep::Write, eng::FileStep::Rename}) {
        ops.fail(step, 1, "p0");
        EXPECT_FALSE(Game.migrate_old(dir / "save.cfg", dir / "meta.cfg"));
        ops.clear_faults();
        EXPECT_FALSE(Game.profile_exists(0));
        EXPECT_TRUE(exists(dir / "save.cfg"));
    }
    EXPECT_TRUE(Game.migrate_old(dir / "save.cfg", dir / "meta.cfg"));
    Game.use_profile(0);
    EXPECT_EQ(Game.money, 900);
    EXPECT_EQ(Game.profile_name, Game.default_name(0));
}

TEST_F(ProfilesTest, AnOlderSaveDoesNotReplaceAnExistingFirstSlot) {
    make_slot(0, 5);
    write(dir / "save.cfg", "[game]\nmoney=900\n");
    EXPECT_FALSE(Game.migrate_old(dir / "save.cfg", dir / "meta.cfg"));
    EXPECT_TRUE(exists(dir / "save.cfg"));
    ops.fail(eng::FileStep::Copy);
    eng::files::remove_tree(Game.profile_dir(0));
    EXPECT_FALSE(Game.migrate_old(dir / "save.cfg", dir / "meta.cfg"));
    EXPECT_TRUE(exists(dir / "save.cfg"));   // nothing moved when the copy failed
}

TEST_F(ProfilesTest, OptionsGivenMeanNoSettingsOrProfilesAreReadOrWritten) {
    make_slot(0, 5);
    write(dir / "settings.cfg", "[settings]\nmusic=false\n");
    const std::string before = read(dir / "settings.cfg");
    Game._startup_profiles(true);
    EXPECT_EQ(Game.profile, -1);
    EXPECT_TRUE(Game.music_on);
    Game.save_game();
    Game.create_profile(1, "uji");   // a slot picked later still saves its run
    EXPECT_TRUE(exists(Game.save_path(1)));
    EXPECT_EQ(read(dir / "settings.cfg"), before);
    EXPECT_FALSE(exists(dir / "profiles.cfg"));
}

TEST_F(ProfilesTest, SettingsHoldTheirSectionsInOrderAndComeBack) {
    FakeSection input({"keys", "touch"}), gfx({"graphics"});
    FakeHost host;
    Game.host = &host;
    Game._cfg_input = &input;
    Game._cfg_graphics = &gfx;
    Game.music_on = false;
    Game.shake_on = false;
    Game.lang = "id";
    Game.welcomed = true;
    host.fullscreen = true;
    Game.save_settings();
    eng::ConfigFile cf;
    ASSERT_TRUE(cf.parse(read(dir / "settings.cfg")));
    EXPECT_EQ(cf.sections(), (std::vector<std::string>{"settings", "keys", "touch", "graphics"}));
    EXPECT_EQ(cf.section_keys("settings"),
              (std::vector<std::string>{"music", "sound", "shake", "lang", "welcomed", "fullscreen"}));
    Game.music_on = Game.shake_on = true;
    Game.lang = "en";
    Game.welcomed = false;
    host.fullscreen = false;
    Game._startup_profiles(false);
    EXPECT_FALSE(Game.music_on);
    EXPECT_TRUE(Game.sound_on);
    EXPECT_FALSE(Game.shake_on);
    EXPECT_EQ(Game.lang, "id");
    EXPECT_TRUE(Game.welcomed);
    EXPECT_TRUE(host.fullscreen);
    EXPECT_EQ(input.seen, "keys!");
    EXPECT_EQ(gfx.seen, "graphics!");
    // Without a display the window stays as it is; missing services are skipped.
    host.fullscreen = false;
    host.display = false;
    Game._cfg_input = Game._cfg_graphics = nullptr;
    Game._startup_profiles(false);
    EXPECT_FALSE(host.fullscreen);
    // A damaged settings file falls back to its backup like a save.
    Game.save_settings();
    write(dir / "settings.cfg", "[settings]\nmusic=fals");
    Game.music_on = true;
    Game._startup_profiles(false);
    EXPECT_FALSE(Game.music_on);
}

// The exact text of the settings file and the index, values and all.
TEST_F(ProfilesTest, TheSettingsFileAndTheIndexAreWrittenExactlyAsBefore) {
    FakeSection input({"keys", "touch"}), gfx({"graphics"});
    FakeHost host;
    Game.host = &host;
    Game._cfg_input = &input;
    Game._cfg_graphics = &gfx;
    Game.sound_on = false;
    Game.lang = "id";
    host.fullscreen = true;
    Game.save_settings();
    EXPECT_EQ(read(dir / "settings.cfg"),
              "[settings]\nmusic=true\nsound=false\nshake=true\nlang=\"id\"\nwelcomed=false\nfullscreen=true\n\n"
              "[keys]\nv=\"keys!\"\n\n[touch]\nv=\"touch!\"\n\n[graphics]\nv=\"graphics!\"\n");
    make_slot(2, 5);
    Game.use_profile(2);
    EXPECT_EQ(read(dir / "profiles.cfg"), "[profiles]\nlast=2\n");
}

TEST_F(ProfilesTest, UsingCreatingAndRenamingSlots) {
    make_slot(0, 10, "ana");
    make_slot(2, 30, "budi");
    write(Game.profile_dir(1) + "meta.cfg", "[endings]\n");
    Game.use_profile(0);
    EXPECT_EQ(Game.profile_name, "ANA");
    EXPECT_EQ(Game.money, 10);
    EXPECT_EQ(last_in_index(), 0);

    Game.create_profile(1, "  citra  ");
    EXPECT_EQ(Game.profile, 1);
    EXPECT_EQ(Game.profile_name, "CITRA");
    EXPECT_EQ(Game.money, 0);
    EXPECT_TRUE(exists(Game.save_path(1)));
    EXPECT_FALSE(exists(Game.profile_dir(1) + "meta.cfg"));
    EXPECT_EQ(last_in_index(), 1);

    Game.rename_profile(2, "dodi");
    EXPECT_EQ(Game.profile_info(2)->name, "DODI");
    EXPECT_EQ(Game.profile_info(2)->money, 30);
    Game.rename_profile(1, "eka");
    EXPECT_EQ(Game.profile_name, "EKA");
    EXPECT_EQ(Game.profile_info(1)->name, "EKA");
    // Nothing to rename to, or no such slot: nothing changes.
    Game.rename_profile(2, "###");
    EXPECT_EQ(Game.profile_info(2)->name, "DODI");
    eng::files::remove_tree(Game.profile_dir(0));
    Game.rename_profile(0, "fajar");
    EXPECT_FALSE(exists(Game.save_path(0)));
    Game.create_profile(1, "");
    EXPECT_EQ(Game.profile_name, "FARMER 2");
}

TEST_F(ProfilesTest, DeletingTheCurrentSlotFallsBackToTheNextOne) {
    make_slot(0, 10);
    make_slot(1, 20);
    make_slot(2, 30);
    Game.use_profile(0);
    Game.delete_profile(0);
    EXPECT_FALSE(exists(Game.profile_dir(0)));
    EXPECT_EQ(Game.profile, 1);
    EXPECT_EQ(Game.money, 20);
    EXPECT_EQ(last_in_index(), 1);
    // Deleting another slot keeps the current one.
    Game.delete_profile(2);
    EXPECT_EQ(Game.profile, 1);
    EXPECT_FALSE(Game.profile_exists(2));
    // The last one gone: no slot, a fresh run.
    Game.delete_profile(1);
    EXPECT_EQ(Game.profile, -1);
    EXPECT_EQ(Game.profile_name, "");
    EXPECT_EQ(Game.money, 0);
    EXPECT_EQ(last_in_index(), -1);
}

TEST_F(ProfilesTest, UsingASlotOrLosingTheCurrentOneTellsTheBagAndThePurse) {
    make_slot(0, 10);
    make_slot(1, 20);
    int bag = 0, purse = 0;
    std::vector<eng::Connection> conns;
    conns.push_back(Game.basket_changed.connect([&] { ++bag; }));
    conns.push_back(Game.money_changed.connect([&] { ++purse; }));
    Game.use_profile(0);
    EXPECT_EQ(bag, 1);
    EXPECT_EQ(purse, 1);
    // Another player's slot goes quietly; the current one switches to the next.
    Game.delete_profile(1);
    EXPECT_EQ(purse, 1);
    make_slot(1, 20);
    Game.delete_profile(0);
    EXPECT_EQ(Game.profile, 1);
    EXPECT_EQ(bag, 2);
    EXPECT_EQ(purse, 2);
    // The last one gone: nothing to show.
    Game.delete_profile(1);
    EXPECT_EQ(purse, 2);
}

TEST_F(ProfilesTest, ChoosingALanguageWritesTheSettingsAndTheSaveOnce) {
    struct Counting : SettingsSection {
        int writes = 0;
        void save_cfg(eng::ConfigFile&) override { ++writes; }
        void load_cfg(const eng::ConfigFile&) override {}
    } input;
    Game._cfg_input = &input;
    make_slot(0, 10);
    Game.use_profile(0);
    const int saves = Game.save_requests;
    input.writes = 0;
    EXPECT_TRUE(Game.set_lang("id"));
    EXPECT_EQ(Game.lang, "id");
    EXPECT_EQ(Game.save_requests, saves + 1);
    EXPECT_EQ(input.writes, 1);
    EXPECT_NE(read(dir / "settings.cfg").find("lang=\"id\""), std::string::npos);
    EXPECT_NE(read(Game.save_path(0)).find("money=10"), std::string::npos);
    // The language it has already, or one that is not listed: nothing is written.
    EXPECT_TRUE(Game.set_lang("id"));
    EXPECT_FALSE(Game.set_lang("xx"));
    EXPECT_EQ(Game.lang, "id");
    EXPECT_EQ(input.writes, 1);
    // The next language is one more write.
    Game.next_lang();
    EXPECT_EQ(Game.lang, "en");
    EXPECT_EQ(input.writes, 2);
    Game._cfg_input = nullptr;
}

TEST_F(ProfilesTest, DeletingTouchesOnlyTheFilesOfThatOneFolder) {
    make_slot(0, 10);
    write(dir / "outside.txt", "keep");
    write(dir / "keep/precious.txt", "keep");
    ASSERT_EQ(::symlink((dir / "outside.txt").c_str(), (Game.profile_dir(0) + "link.cfg").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "keep").c_str(), (Game.profile_dir(0) + "dirlink").c_str()), 0);
    write(Game.profile_dir(0) + "sub/inner.txt", "x");
    Game.delete_profile(0);
    EXPECT_FALSE(Game.profile_exists(0));
    EXPECT_EQ(read(dir / "outside.txt"), "keep");
    EXPECT_EQ(read(dir / "keep/precious.txt"), "keep");
    EXPECT_EQ(read(Game.profile_dir(0) + "sub/inner.txt"), "x");   // a folder inside is not walked
    // A slot folder that is itself a link is unlinked, its target untouched.
    write(dir / "elsewhere/save.cfg", "[game]\nmoney=1\n");
    write(dir / "elsewhere/notes.txt", "mine");
    eng::files::remove_tree(Game.profile_dir(1));
    eng::files::make_dirs(dir / "profiles");
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "profiles/p1").c_str()), 0);
    ASSERT_TRUE(Game.profile_exists(1));
    Game.delete_profile(1);
    EXPECT_FALSE(Game.profile_exists(1));
    EXPECT_FALSE(exists(dir / "profiles/p1"));
    EXPECT_EQ(read(dir / "elsewhere/notes.txt"), "mine");
    EXPECT_TRUE(exists(dir / "elsewhere/save.cfg"));
    // Slots out of range never build a path.
    write(dir / "profiles/p-1/save.cfg", "[game]\n");
    write(dir / "profiles/p3/save.cfg", "[game]\n");
    Game.delete_profile(-1);
    Game.delete_profile(3);
    EXPECT_TRUE(exists(dir / "profiles/p-1/save.cfg"));
    EXPECT_TRUE(exists(dir / "profiles/p3/save.cfg"));
}

TEST_F(ProfilesTest, UnsavedProgressIsSeenByTheSignature) {
    EXPECT_FALSE(Game.is_dirty());   // no slot
    make_slot(0, 10);
    Game.use_profile(0);
    EXPECT_FALSE(Game.is_dirty());
    Game.play_s += 100;   // play time, clock and weather do not count
    Game.clock_h = 20;
    Game.weather = "rain";
    EXPECT_FALSE(Game.is_dirty());
    Game.stats["felled"] += 1;
    EXPECT_TRUE(Game.is_dirty());
    Game.attract = true;
    EXPECT_FALSE(Game.is_dirty());
    Game.attract = false;
    ASSERT_TRUE(Game.save_game(false));
    EXPECT_FALSE(Game.is_dirty());
    // Every listed field changes it.
    const int base = Game.progress_sig();
    std::vector<std::function<void()>> changes = {
        [] { Game.money += 1; }, [] { Game.basket.push_back("ffb"); }, [] { Game.goal += 1; },
        [] { Game.flags.insert("x"); }, [] { Game.day += 1; }, [] { Game.tool_lv = 1; },
        [] { Game.tool_dur -= 1; }, [] { Game.bag_lv += 1; }, [] { Game.mill_logs += 1; },
        [] { Game.mill_workers += 1; }, [] { Game.mill_stock += 0.5; }, [] { Game.mill_cargo[0] = 1; },
        [] { Game.talent_lv["dash"] = 1; }, [] { Game.bridges["RIMBA"] = 1; }, [] { Game.choices["karang"] = "gold"; },
        [] { Game.setoran = SetoranState{}; }, [] { Game.forest_plots.insert("1_1"); },
        [] { Game.stats.set_text("ending_k", "mati"); }, [] { Game.seed_used += 1; }};
    for (size_t i = 0; i < changes.size(); ++i) {
        Game.use_profile(0);
        ASSERT_EQ(Game.progress_sig(), base);
        changes[i]();
        EXPECT_NE(Game.progress_sig(), base) << "change " << i;
    }
}

TEST_F(ProfilesTest, TheAutosaveRunsEveryMinuteOfUnpausedPlayAndShowsTheBadge) {
    make_slot(0, 10);
    Game.use_profile(0);
    const int before = Game.save_requests;
    Game._autosave_tick(59.0);
    EXPECT_EQ(Game.save_requests, before);
    Game.paused = true;
    Game._autosave_tick(5.0);   // a menu stops the timer
    Game.paused = false;
    EXPECT_EQ(Game.save_requests, before);
    Game._busy = true;
    Game._autosave_tick(2.0);   // due, but busy: waits
    EXPECT_EQ(Game.save_requests, before);
    Game._busy = false;
    Game._autosave_tick(0.016);
    EXPECT_EQ(Game.save_requests, before + 1);
    EXPECT_DOUBLE_EQ(Game.saved_flash, 1.8);
    EXPECT_DOUBLE_EQ(Game._autosave_t, 0.0);
    // The badge fades in over 0.2 s and out over the last 0.4 s.
    EXPECT_DOUBLE_EQ(Game._saved_alpha(), 0.0);
    Game.saved_flash = 1.7;
    EXPECT_NEAR(Game._saved_alpha(), 0.5, 1e-9);
    Game.saved_flash = 1.0;
    EXPECT_DOUBLE_EQ(Game._saved_alpha(), 1.0);
    Game.saved_flash = 0.1;
    EXPECT_NEAR(Game._saved_alpha(), 0.25, 1e-9);
    // A failed save shows no badge.
    Game.saved_flash = 0.0;
    ops.fail(eng::FileStep::Write);
    Game._autosave_tick(60.0);
    EXPECT_EQ(Game.saved_flash, 0.0);
    // Developer runs and runs without a slot never autosave.
    ops.clear_faults();
    Game._dev_mode = true;
    Game._autosave_tick(120.0);
    Game._dev_mode = false;
    Game.profile = -1;
    Game._autosave_tick(120.0);
    EXPECT_EQ(Game.save_requests, before + 2);
}

TEST_F(ProfilesTest, TwoFocusLossesWithinFiveSecondsSaveOnce) {
    int64_t now = 100000;
    Game.tick_source = [&] { return now; };
    FakeHost host;
    Game.host = &host;
    make_slot(0, 10);
    Game.use_profile(0);
    const int before = Game.save_requests;
    Game._notification(GameCore::AppNote::FocusOut);
    now += 4000;
    Game._notification(GameCore::AppNote::FocusOut);
    EXPECT_EQ(Game.save_requests, before + 1);
    now += 1500;
    Game._notification(GameCore::AppNote::FocusOut);
    EXPECT_EQ(Game.save_requests, before + 2);
    EXPECT_EQ(host.pauses, 0);
    // Sent to the background: the pause menu opens too, unless busy.
    now += 6000;
    Game._notification(GameCore::AppNote::Background);
    EXPECT_EQ(host.pauses, 1);
    EXPECT_EQ(Game.save_requests, before + 3);
    now += 6000;
    Game._busy = true;
    Game._notification(GameCore::AppNote::Background);
    Game._busy = false;
    EXPECT_EQ(host.pauses, 1);
    EXPECT_EQ(Game.save_requests, before + 3);
}

TEST_F(ProfilesTest, TheSavedBadgeSitsAtTheRightEdgeAndHidesDuringFilms) {
    eng::Canvas ci;
    Game._draw_saved(ci);
    EXPECT_TRUE(ci.commands().empty());
    Game.saved_flash = 1.0;
    Game._draw_saved(ci);
    ASSERT_FALSE(ci.commands().empty());
    const eng::DrawCmd& box = ci.commands().front();
    const double w = Game.text_width("SAVED") + 16;
    EXPECT_EQ(box.rect, (eng::Rect2{640 - 8 - w, 232, w, 13}));
    EXPECT_NEAR(box.color.a, 0.6, 1e-6);
    FakeCinema film;
    film.playing = true;
    Game.cinema = &film;
    eng::Canvas during;
    Game._draw_saved(during);
    EXPECT_TRUE(during.commands().empty());
    Game.cinema = nullptr;
}
