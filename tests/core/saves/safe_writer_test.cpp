// The safe writer and reader: fall-back order, the backup, and every step
// that can fail leaving the previous file in place.
#include "support/saves_fixture.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include "core/safe_writer.hpp"
#include "seams/settings_section.hpp"

using eng::FileStep;

namespace {

// Whole saves end with their version key.
const char* GOOD_A = "[game]\nmoney=1\nversion=\"t\"\n";
const char* GOOD_B = "[game]\nmoney=2\nversion=\"t\"\n";
const char* GOOD_C = "[game]\nmoney=3\nversion=\"t\"\n";
const char* CUT = "[game]\nmoney=4\n";             // parses, but the end is cut off
const char* BROKEN = "[game]\nmoney=\n";          // does not parse
const char* FOREIGN = "[other]\nmoney=9\n";        // parses, wrong section
// Files of a form from before the version key was written last.
const char* OLD_A = "[game]\nmoney=5\n";
const char* OLD_B = "[game]\nmoney=6\n";

}  // namespace

class SafeWriterTest : public SavesTest {
protected:
    // The writer never makes folders; save_game makes the profile's first.
    std::string path() {
        eng::files::make_dirs(dir / "p");
        return dir / "p/save.cfg";
    }
};

// Which of path, .bak and .tmp a load takes, and what it logs.
TEST_F(SafeWriterTest, LoadFallsBackFromFileToBackupToTemporary) {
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
        // Whatever is taken without a whole backup to compare it with must be whole.
        {"cut file without a backup", CUT, nullptr, nullptr, -1, "terpotong: kunci terakhirnya (version)"},
        {"cut file with a whole backup", CUT, GOOD_B, nullptr, 2, "memakai cadangan .bak"},
        {"cut file with a broken backup", CUT, BROKEN, GOOD_C, 3, "tidak ada, memakai .tmp"},
        {"cut backup skipped", nullptr, CUT, GOOD_C, 3, "tidak ada, memakai .tmp"},
        {"cut temporary of a first save", nullptr, nullptr, CUT, -1, ".tmp tidak utuh (terpotong"},
        {"older file with its older backup", OLD_A, OLD_B, nullptr, 5, ""},
        {"older backup alone is not whole", nullptr, OLD_B, nullptr, -1, ".bak tidak utuh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::files::remove_tree(dir / "p");
        logs.clear();
        if (c.file) write(path(), c.file);
        if (c.bak) write(path() + ".bak", c.bak);
        if (c.tmp) write(path() + ".tmp", c.tmp);
        eng::ConfigFile cf;
        const bool ok = Game.load_safely(cf, path());
        EXPECT_EQ(ok, c.want >= 0);
        EXPECT_EQ(cf.get_value("game", "money", -1).as_int(), c.want);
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
    EXPECT_EQ(money_of(path() + ".bak"), 2);
    EXPECT_FALSE(exists(path() + ".tmp"));
    EXPECT_FALSE(exists(path() + ".bak.tmp"));
    // The new text is synced with its folder before the rename replaces the file.
    const auto& j = ops.journal();
    auto at = [&](const std::string& line) {
        return std::find_if(j.begin(), j.end(), [&](const std::string& s) { return s.rfind(line, 0) == 0; }) - j.begin();
    };
    EXPECT_LT(at("sync_dir"), at("rename"));
}

// Every failed step leaves the previous file in place, the backup as it was
// (or freshly made of that same file) and no temporary file behind, which a
// later load could take.
TEST_F(SafeWriterTest, EveryFailedStepKeepsTheOldFileAndReportsFalse) {
    struct Case {
        const char* name;
        void (*arm)(eng::FaultyFileOps&);
        const char* log;
        int bak = 1;   // the backup was refreshed before the failing step
    } cases[] = {
        {"write of the temporary", [](eng::FaultyFileOps& o) { o.fail(FileStep::Write, 0, "save.cfg.tmp"); },
         "SIMPAN GAGAL ("},
        {"torn write", [](eng::FaultyFileOps& o) { o.tear_writes(0, "save.cfg.tmp"); }, "tidak terbaca ulang"},
        {"read-back sees other bytes", [](eng::FaultyFileOps& o) { o.corrupt_reads(0, "save.cfg.tmp"); },
         "tidak terbaca ulang"},
        {"read-back fails", [](eng::FaultyFileOps& o) { o.fail(FileStep::Read, 0, "save.cfg.tmp"); },
         "tidak terbaca ulang"},
        // A full disk while the backup is written leaves the last good one.
        {"backup write", [](eng::FaultyFileOps& o) { o.fail(FileStep::Write, 0, ".bak.tmp"); }, "cadangan"},
        {"torn backup write", [](eng::FaultyFileOps& o) { o.tear_writes(0, ".bak.tmp"); }, "cadangan"},
        {"backup rename", [](eng::FaultyFileOps& o) { o.fail(FileStep::Rename, 0, ".bak.tmp"); }, "cadangan"},
        {"both renames", [](eng::FaultyFileOps& o) { o.fail(FileStep::Rename, 0, "save.cfg.tmp"); },
         "tidak bisa mengganti", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::files::remove_tree(dir / "p");
        ops.clear_faults();
        logs.clear();
        ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
        ASSERT_TRUE(Game.write_safely(money_cfg(2), path()));
        c.arm(ops);
        EXPECT_FALSE(Game.write_safely(money_cfg(3), path()));
        ops.clear_faults();
        EXPECT_TRUE(logged(c.log));
        EXPECT_EQ(money_of(path()), 2) << "the file in place must never go";
        EXPECT_EQ(money_of(path() + ".bak"), c.bak);
        EXPECT_FALSE(exists(path() + ".tmp"));
        EXPECT_FALSE(exists(path() + ".bak.tmp"));
        eng::ConfigFile cf;
        ASSERT_TRUE(Game.load_safely(cf, path()));
        EXPECT_EQ(cf.get_value("game", "money").as_int(), 2) << "the previous save must still load";
    }
}

TEST_F(SafeWriterTest, ARenameThatFailsOnceIsRetriedWithTheFileStillInPlace) {
    ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
    ops.fail(FileStep::Rename, 1, "save.cfg.tmp");
    EXPECT_TRUE(Game.write_safely(money_cfg(2), path()));
    EXPECT_EQ(money_of(path()), 2);
    EXPECT_EQ(money_of(path() + ".bak"), 1);
    for (const std::string& line : ops.journal()) EXPECT_NE(line, "remove " + path());
}

TEST_F(SafeWriterTest, AFolderThatCannotBeSyncedIsWarnedAboutButStillSaves) {
    ops.fail(FileStep::SyncDir);
    EXPECT_TRUE(Game.write_safely(money_cfg(5), path()));
    EXPECT_EQ(money_of(path()), 5);
    EXPECT_TRUE(logged("tidak bisa disinkronkan"));
}

TEST_F(SafeWriterTest, AnUnreadableFileNeverReplacesAReadableBackup) {
    ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
    ASSERT_TRUE(Game.write_safely(money_cfg(2), path()));
    for (const char* damage : {BROKEN, "", FOREIGN, CUT}) {
        SCOPED_TRACE(damage);
        write(path(), damage);
        ASSERT_TRUE(Game.write_safely(money_cfg(3), path()));
        EXPECT_EQ(money_of(path() + ".bak"), 1);
        EXPECT_EQ(money_of(path()), 3);
        // The damaged bytes went aside rather than being saved over.
        EXPECT_EQ(read(SafeWriter::damaged_copies(path()).back()), damage);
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
        write(other, GOOD_C);
        ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
        ASSERT_EQ(symlink(c.target.c_str(), (path() + c.suffix).c_str()), 0);
        ASSERT_TRUE(Game.write_safely(money_cfg(2), path()));
        EXPECT_EQ(read(other), GOOD_C);
        EXPECT_FALSE(exists(absent));
        EXPECT_FALSE(eng::files::is_symlink(path()));
        EXPECT_EQ(money_of(path()), 2);
        EXPECT_EQ(money_of(path() + ".bak"), 1);
    }
}

// A save that is a link is neither read through nor copied: its target may
// be any file of the user's. It loads as damaged, and the next save renames
// the link itself aside.
TEST_F(SafeWriterTest, ALinkInPlaceOfTheFileIsNotFollowedAndIsMovedAsideAsALink) {
    const std::string other = dir / "other/save.cfg";
    write(other, GOOD_C);
    write(path() + ".bak", GOOD_B);
    ASSERT_EQ(symlink(other.c_str(), path().c_str()), 0);
    eng::ConfigFile cf;
    ASSERT_TRUE(Game.load_safely(cf, path()));
    EXPECT_EQ(cf.get_value("game", "money").as_int(), 2);
    EXPECT_TRUE(logged("tautan, tidak diikuti"));
    ASSERT_TRUE(Game.write_safely(money_cfg(4), path()));
    EXPECT_EQ(read(other), GOOD_C);
    EXPECT_FALSE(eng::files::is_symlink(path()));
    EXPECT_EQ(money_of(path()), 4);
    EXPECT_EQ(read(path() + ".bak"), GOOD_B);   // the link was never backed up
    const auto kept = SafeWriter::damaged_copies(path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(eng::files::is_symlink(kept[0]));
}

// Each damaged file goes aside under a name of its own, where a second
// damage cannot overwrite the first; the newest few are kept.
TEST_F(SafeWriterTest, EachDamagedFileIsKeptAsideUnderItsOwnNameWhenASaveReplacesIt) {
    write(path(), "[game]\nmoney=12 garbage\n");
    eng::ConfigFile cf;
    EXPECT_FALSE(Game.load_safely(cf, path()));
    EXPECT_TRUE(logged("save.cfg tidak utuh (tidak terbaca)"));
    // Reading changes nothing on the disk.
    EXPECT_EQ(read(path()), "[game]\nmoney=12 garbage\n");
    EXPECT_TRUE(SafeWriter::damaged_copies(path()).empty());
    ASSERT_TRUE(Game.write_safely(money_cfg(4), path()));
    EXPECT_EQ(read(path() + ".corrupt-1"), "[game]\nmoney=12 garbage\n");
    EXPECT_TRUE(logged("disisihkan sebagai " + path() + ".corrupt-1"));
    EXPECT_FALSE(exists(path() + ".bak"));   // the damaged file is no backup
    for (int n = 2; n <= 8; ++n) {
        write(path(), "[game]\nmoney=" + std::to_string(n) + " garbage\n");
        ASSERT_TRUE(Game.write_safely(money_cfg(4), path()));
    }
    const auto kept = SafeWriter::damaged_copies(path());
    ASSERT_EQ(kept.size(), size_t(SafeWriter::KEEP_DAMAGED));
    EXPECT_EQ(kept.front(), path() + ".corrupt-4");
    EXPECT_EQ(read(kept.back()), "[game]\nmoney=8 garbage\n");
    EXPECT_EQ(money_of(path()), 4);
}

// A file over the size limit is never read: it counts as damaged, and goes
// aside like any other. A text over the limit is never written either, so
// the file in place stays one the reader takes.
TEST_F(SafeWriterTest, AFileOverTheSizeLimitIsDamagedAndKeptAside) {
    ASSERT_TRUE(Game.write_safely(money_cfg(1), path()));
    ASSERT_TRUE(Game.write_safely(money_cfg(2), path()));
    const std::string huge = std::string(GOOD_C) + "; " + std::string(GAME_FILE_MAX_BYTES, 'x') + "\n";
    write(path(), huge);
    eng::ConfigFile cf;
    ASSERT_TRUE(Game.load_safely(cf, path()));
    EXPECT_EQ(cf.get_value("game", "money").as_int(), 1);
    EXPECT_TRUE(logged("lebih dari"));
    ASSERT_TRUE(Game.write_safely(money_cfg(5), path()));
    EXPECT_EQ(eng::files::file_size(path() + ".corrupt-1"), int64_t(huge.size()));
    EXPECT_EQ(money_of(path() + ".bak"), 1);

    eng::ConfigFile big = money_cfg(6);
    big.set_value("game", "note", std::string(GAME_FILE_MAX_BYTES, 'y'));
    logs.clear();
    EXPECT_FALSE(Game.write_safely(big, path()));
    EXPECT_TRUE(logged("SIMPAN GAGAL"));
    EXPECT_EQ(money_of(path()), 5);
    EXPECT_FALSE(exists(path() + ".tmp"));
}

// A FIFO (or a folder) where the save belongs would hang or fail the read:
// it is not opened, the backup loads, and the next save moves it aside.
TEST_F(SafeWriterTest, ASpecialFileInPlaceOfTheSaveIsNotOpened) {
    write(path() + ".bak", GOOD_B);
    ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
    eng::ConfigFile cf;
    ASSERT_TRUE(Game.load_safely(cf, path()));
    EXPECT_EQ(cf.get_value("game", "money").as_int(), 2);
    EXPECT_TRUE(logged("bukan berkas biasa"));
    ASSERT_TRUE(Game.write_safely(money_cfg(3), path()));
    EXPECT_EQ(money_of(path()), 3);
    EXPECT_EQ(read(path() + ".bak"), GOOD_B);
    ASSERT_EQ(SafeWriter::damaged_copies(path()).size(), 1u);
}

TEST_F(SafeWriterTest, EachFileKindNeedsItsOwnSection) {
    EXPECT_EQ(GameCore::_required_section("/x/save.cfg"), "game");
    EXPECT_EQ(GameCore::_required_section("/x/settings.cfg"), "settings");
    EXPECT_EQ(GameCore::_required_section("/x/profiles.cfg"), "profiles");
    const std::string settings = dir / "settings.cfg";
    write(settings, GOOD_A);   // a [game] file where settings belong
    write(settings + ".bak", "[settings]\nmusic=false\nfullscreen=false\n");
    eng::ConfigFile cf;
    ASSERT_TRUE(Game.load_safely(cf, settings));
    EXPECT_FALSE(cf.get_value("settings", "music", true).as_bool(true));
}

// The settings file ends with the last key its last service writes, the index
// with its one key: a fall-back cut before that end is not taken.
TEST_F(SafeWriterTest, SettingsAndIndexFilesAreTakenOnlyWhole) {
    const struct {
        const char* name;
        const char* bak;
        bool taken;
    } cases[] = {
        {"settings.cfg", "[settings]\nmusic=false\nfullscreen=false\n", true},
        {"settings.cfg", "[settings]\nmusic=false\n", false},
        {"profiles.cfg", "[profiles]\nlast=1\n", true},
        {"profiles.cfg", "[profiles]\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bak);
        const std::string p = dir / c.name;
        eng::files::remove_file(p);
        write(p + ".bak", c.bak);
        eng::ConfigFile cf;
        EXPECT_EQ(Game.load_safely(cf, p), c.taken);
    }
    // With a service's sections the end moves to its last key.
    struct Section : SettingsSection {
        void save_cfg(eng::ConfigFile& cf) override {
            cf.set_value("graphics", "a", 1);
            cf.set_value("graphics", "z", 2);
        }
        void load_cfg(const eng::ConfigFile&) override {}
    } gfx;
    Game._cfg_graphics = &gfx;
    const std::string p = dir / "settings.cfg";
    write(p + ".bak", "[settings]\nfullscreen=false\n\n[graphics]\na=1\n");
    eng::ConfigFile cf;
    EXPECT_FALSE(Game.load_safely(cf, p));
    write(p + ".bak", "[settings]\nfullscreen=false\n\n[graphics]\na=1\nz=2\n");
    EXPECT_TRUE(Game.load_safely(cf, p));
    Game._cfg_graphics = nullptr;
}
