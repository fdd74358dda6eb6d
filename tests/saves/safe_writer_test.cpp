// The safe writer and reader: fall-back order, the backup, and every step
// that can fail leaving the previous file in place.
#include "saves_fixture.hpp"

#include <unistd.h>

using eng::FileStep;

namespace {

// The three good texts differ only in money, so the amount read back tells which file it came
// from: 1, 2 or 3.
const char* GOOD_A = "[game]\nmoney=1\n";
const char* GOOD_B = "[game]\nmoney=2\n";
const char* GOOD_C = "[game]\nmoney=3\n";
const char* BROKEN = "[game]\nmoney=\n";          // does not parse
const char* FOREIGN = "[other]\nmoney=9\n";        // parses, wrong section

}  // namespace

class SafeWriterTest : public SavesTest {
protected:
    // The writer never makes folders; save_game makes the profile's first.
    std::string path() {
        // Runs on each call, so after a test removes the p folder the next path() brings it back.
        eng::files::make_dirs(dir / "p");
        return dir / "p/save.cfg";
    }
};

// Which of path, .bak and .tmp a load takes, and what it logs.
TEST_F(SafeWriterTest, LoadFallsBackFromFileToBackupToTemporary) {
    // want doubles as the name of the file chosen: 1 is the save, 2 the backup, 3 the temporary.
    // An empty file, or one that parses but lacks its section, is passed over just like a missing
    // one, and the same test applies to the backup before the temporary gets its turn.
    struct Case {
        const char* name;
        const char* file;   // nullptr: missing
        const char* bak;
        const char* tmp;
        int want;           // money read, -1: nothing loads
        const char* log;    // part of the expected warning, "" none
    } cases[] = {
        {"file wins", GOOD_A, GOOD_B, GOOD_C, 1, ""},
        {"missing file takes backup", nullptr, GOOD_B, GOOD_C, 2, "memakai cadangan .bak"},
        {"broken file takes backup", BROKEN, GOOD_B, GOOD_C, 2, "memakai cadangan .bak"},
        {"empty file takes backup", "", GOOD_B, nullptr, 2, "memakai cadangan .bak"},
        {"file without its section takes backup", FOREIGN, GOOD_B, nullptr, 2, "memakai cadangan .bak"},
        {"only the temporary is left", nullptr, nullptr, GOOD_C, 3, "tidak ada, memakai .tmp"},
        {"broken backup skipped", nullptr, BROKEN, GOOD_C, 3, "tidak ada, memakai .tmp"},
        {"nothing readable", BROKEN, BROKEN, BROKEN, -1, ""},
        {"nothing there", nullptr, nullptr, nullptr, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from an empty folder. A .bak or .tmp left by the row before would
        // otherwise be picked up where this row says it's missing.
        eng::files::remove_tree(dir / "p");
        logs.clear();
        // nullptr leaves the file out while "" creates an empty one; the two are separate cases.
        if (c.file) write(path(), c.file);
        if (c.bak) write(path() + ".bak", c.bak);
        if (c.tmp) write(path() + ".tmp", c.tmp);
        eng::ConfigFile cf;
        const bool ok = Game.load_safely(cf, path());
        EXPECT_EQ(ok, c.want >= 0);
        // The default of -1 matches want in the rows where nothing loads, so they also check that
        // a failed load leaves no money in cf.
        EXPECT_EQ(cf.get_value("game", "money", -1).as_int(), c.want);
        // An empty log means the row makes no claim about warnings, not that there must be none.
        if (*c.log) {
            EXPECT_TRUE(logged(c.log));
        }
    }
}

TEST_F(SafeWriterTest, BackupHoldsThePreviousSaveAndNoTemporaryIsLeft) {
    ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
    EXPECT_FALSE(exists(path() + ".bak"));   // nothing to back up the first time
    ASSERT_TRUE(Game.write_safely(money_cfg(2), path()));
    EXPECT_EQ(money_of(path()), 2);
    EXPECT_EQ(money_of(path() + ".bak"), 1);
    ASSERT_TRUE(Game.write_safely(money_cfg(3), path()));
    // The backup trails the save by one: after writing 1, 2 and 3 the file holds 3 and the backup
    // 2.
    EXPECT_EQ(money_of(path() + ".bak"), 2);
    EXPECT_FALSE(exists(path() + ".tmp"));
    // The new text is synced with its folder before the rename replaces the file.
    const auto& j = ops.journal();
    // Gives the position of the first journal line starting with the text, or j.size() if there is
    // none. rfind with position 0 tests only the start of the line, so whatever follows the step's
    // name doesn't matter.
    auto at = [&](const std::string& line) {
        return std::find_if(j.begin(), j.end(), [&](const std::string& s) { return s.rfind(line, 0) == 0; }) - j.begin();
    };
    EXPECT_LT(at("sync_dir"), at("rename"));
}

TEST_F(SafeWriterTest, EveryFailedStepKeepsTheOldFileAndReportsFalse) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*arm)(eng::FaultyFileOps&);
        const char* log;
        // Two good saves leave 2 in the file and 1 in the backup. A third save that fails before
        // or during the backup copy keeps that 1. One that fails at the rename has already copied
        // the 2 across, so only that row overrides the default.
        int bak = 1;   // the backup was refreshed before the failing step
    } cases[] = {
        {"write of the temporary", [](eng::FaultyFileOps& o) { o.fail(FileStep::Write, 0, ".tmp"); },
         "SIMPAN GAGAL ("},
        {"torn write", [](eng::FaultyFileOps& o) { o.tear_writes(0, ".tmp"); }, "tidak terbaca ulang"},
        {"read-back sees other bytes", [](eng::FaultyFileOps& o) { o.corrupt_reads(0, ".tmp"); },
         "tidak terbaca ulang"},
        {"read-back fails", [](eng::FaultyFileOps& o) { o.fail(FileStep::Read, 0, ".tmp"); }, "tidak terbaca ulang"},
        {"backup copy", [](eng::FaultyFileOps& o) { o.fail(FileStep::Copy); }, "SIMPAN GAGAL"},
        // The retry removed the file, so the previous save loads from the
        // backup taken just before.
        {"both renames", [](eng::FaultyFileOps& o) { o.fail(FileStep::Rename); }, "tidak bisa mengganti", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::files::remove_tree(dir / "p");
        // The faults armed by the previous row must go before the two setup saves, which have to
        // succeed. The logs are cleared too, so an old warning can't satisfy this row.
        ops.clear_faults();
        logs.clear();
        ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
        ASSERT_TRUE(Game.write_safely(money_cfg(2), path()));
        // Armed only now, so the fault strikes the third save and not the two it should preserve.
        c.arm(ops);
        EXPECT_FALSE(Game.write_safely(money_cfg(3), path()));
        // The load below has to see what is really on disk, without injected read faults.
        ops.clear_faults();
        EXPECT_TRUE(logged(c.log));
        eng::ConfigFile cf;
        ASSERT_TRUE(Game.load_safely(cf, path()));
        EXPECT_EQ(cf.get_value("game", "money").as_int(), 2) << "the previous save must still load";
        EXPECT_EQ(money_of(path() + ".bak"), c.bak);
    }
}

TEST_F(SafeWriterTest, ARenameThatFailsOnceIsRetriedAfterRemovingTheFile) {
    ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
    // The count of 1 fails a single rename, so the second attempt gets through. The table above
    // arms the same step without a count, and there both attempts fail.
    ops.fail(FileStep::Rename, 1);
    EXPECT_TRUE(Game.write_safely(money_cfg(2), path()));
    EXPECT_EQ(money_of(path()), 2);
    EXPECT_EQ(money_of(path() + ".bak"), 1);
}

// Unlike the steps in the table above, a failed folder sync doesn't stop the save: the new file
// goes in and the result is true, with only a warning logged.
TEST_F(SafeWriterTest, AFolderThatCannotBeSyncedIsWarnedAboutButStillSaves) {
    ops.fail(FileStep::SyncDir);
    EXPECT_TRUE(Game.write_safely(money_cfg(5), path()));
    EXPECT_EQ(money_of(path()), 5);
    EXPECT_TRUE(logged("tidak bisa disinkronkan"));
}

// After two saves the file holds 2 and the backup 1. Each round damages the file before saving 3,
// and copying that damage over the backup would lose the last readable older save. So the backup
// stays at 1 in all three rounds, even though the file held a good 3 between them.
TEST_F(SafeWriterTest, AnUnreadableFileNeverReplacesAReadableBackup) {
    ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
    ASSERT_TRUE(Game.write_safely(money_cfg(2), path()));
    for (const char* damage : {BROKEN, "", FOREIGN}) {
        SCOPED_TRACE(damage);
        write(path(), damage);
        ASSERT_TRUE(Game.write_safely(money_cfg(3), path()));
        EXPECT_EQ(money_of(path() + ".bak"), 1);
        EXPECT_EQ(money_of(path()), 3);
    }
}

// A link where the temporary or the backup goes is replaced, never written
// through: otherwise the save lands in the file it points at (another
// slot's save, say), and a renamed temporary link leaves the save itself a
// link to that file.
TEST_F(SafeWriterTest, ALinkInPlaceOfTheTemporaryOrBackupIsNeverWrittenThrough) {
    const std::string other = dir / "other/save.cfg";
    const std::string absent = dir / "other/absent.cfg";
    const struct {
        const char* what;
        const char* suffix;
        std::string target;
    } cases[] = {
        {"temporary links to another save", ".tmp", other},
        {"backup links to another save", ".bak", other},
        {"temporary links to nothing yet", ".tmp", absent},
        {"backup links to nothing yet", ".bak", absent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::files::remove_tree(dir / "p");
        eng::files::remove_tree(dir / "other");
        // Also puts the folder in place, so that a write through the link to absent.cfg could
        // really create that file and be noticed.
        write(other, GOOD_C);
        ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
        // symlink fails if the name is taken. After a single save there is neither a .bak nor a
        // .tmp, so both names are free here.
        ASSERT_EQ(symlink(c.target.c_str(), (path() + c.suffix).c_str()), 0);
        ASSERT_TRUE(Game.write_safely(money_cfg(2), path()));
        EXPECT_EQ(read(other), GOOD_C);
        EXPECT_FALSE(exists(absent));
        EXPECT_FALSE(eng::files::is_symlink(path()));
        EXPECT_EQ(money_of(path()), 2);
        // The linked save holds 3, so reading 1 here shows the backup is a file of its own and no
        // longer the link.
        EXPECT_EQ(money_of(path() + ".bak"), 1);
    }
}

// Here it's the load that writes: on finding the save damaged it copies it to .corrupt before
// falling back to the backup. That copy has to replace a link in the same way.
TEST_F(SafeWriterTest, ALinkInPlaceOfTheDamagedFilesCopyIsReplacedNotWrittenThrough) {
    const std::string other = dir / "other/save.cfg";
    write(other, GOOD_C);
    write(path(), BROKEN);
    write(path() + ".bak", GOOD_B);
    ASSERT_EQ(symlink(other.c_str(), (path() + ".corrupt").c_str()), 0);
    eng::ConfigFile cf;
    ASSERT_TRUE(Game.load_safely(cf, path()));
    EXPECT_EQ(read(other), GOOD_C);
    EXPECT_FALSE(eng::files::is_symlink(path() + ".corrupt"));
    EXPECT_EQ(read(path() + ".corrupt"), BROKEN);
}

TEST_F(SafeWriterTest, ADamagedFileIsKeptAsideBeforeAnythingIsSavedOverIt) {
    write(path(), "[game]\nmoney=12 garbage\n");
    eng::ConfigFile cf;
    // The leading 12 isn't salvaged: one bad value rejects the whole file. With no backup or
    // temporary beside it the load fails, yet the damaged text has been copied to .corrupt by
    // then.
    EXPECT_FALSE(Game.load_safely(cf, path()));
    EXPECT_EQ(read(path() + ".corrupt"), "[game]\nmoney=12 garbage\n");
    ASSERT_TRUE(Game.write_safely(money_cfg(4), path()));
    // The next good save replaces the file but leaves the copy byte for byte, so the player's
    // damaged data can still be examined.
    EXPECT_EQ(read(path() + ".corrupt"), "[game]\nmoney=12 garbage\n");
}

TEST_F(SafeWriterTest, EachFileKindNeedsItsOwnSection) {
    // The section depends on the file's name alone; these paths needn't exist.
    EXPECT_EQ(GameCore::_required_section("/x/save.cfg"), "game");
    EXPECT_EQ(GameCore::_required_section("/x/settings.cfg"), "settings");
    EXPECT_EQ(GameCore::_required_section("/x/profiles.cfg"), "profiles");
    const std::string settings = dir / "settings.cfg";
    // It parses without error, so only the missing [settings] section can send the load on to the
    // backup.
    write(settings, GOOD_A);   // a [game] file where settings belong
    write(settings + ".bak", "[settings]\nmusic=false\n");
    eng::ConfigFile cf;
    ASSERT_TRUE(Game.load_safely(cf, settings));
    // Both defaults are true, so false can only have come from the backup's text.
    EXPECT_FALSE(cf.get_value("settings", "music", true).as_bool(true));
}
