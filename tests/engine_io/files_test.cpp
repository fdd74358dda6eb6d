/*
 * Runs the eng::files helpers against a real folder and checks both what they return and what is
 * left on disk. Tests that touch the disk build their paths from a local TempDir. The last part
 * arms a fault in a FaultyFileOps, tries safe_write with it, and then reads the real file through
 * plain eng::files calls, which the fault can't reach, while the journal shows the step that came
 * last.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/io/faulty_file_ops.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/files.hpp"
#include "support/temp_dir.hpp"

namespace files = eng::files;
using eng::FaultyFileOps;
using eng::FileStep;

TEST(Files, ReadWriteTextAndBytes) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    // The length is given because of the NUL in the middle: 5 characters, the NUL and 6 more make
    // 12. Without it the string would end after the newline and the binary part would go untested.
    std::string text("line\n\0binary", 12);
    ASSERT_TRUE(files::write_text(tmp / "a.txt", text));
    std::string back;
    ASSERT_TRUE(files::read_text(tmp / "a.txt", back));
    EXPECT_EQ(back, text);
    EXPECT_EQ(files::file_size(tmp / "a.txt"), 12);

    std::vector<uint8_t> bytes{0, 255, 10, 13};
    ASSERT_TRUE(files::write_bytes(tmp / "b.bin", bytes));
    std::vector<uint8_t> bback;
    ASSERT_TRUE(files::read_bytes(tmp / "b.bin", bback));
    EXPECT_EQ(bback, bytes);

    ASSERT_TRUE(files::write_file_durable(tmp / "a.txt", "short"));
    ASSERT_TRUE(files::read_text(tmp / "a.txt", back));
    EXPECT_EQ(back, "short");  // truncated, not overlaid
    EXPECT_TRUE(files::fsync_dir(tmp.path));

    std::string err;
    // back still holds "short" here, 5 bytes against a limit of 3, so the empty check below shows
    // that a refused read clears its output instead of leaving old text.
    EXPECT_FALSE(files::read_text(tmp / "a.txt", back, &err, 3));  // over the limit
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(files::read_text(tmp / "none", back, &err));
    EXPECT_NE(err.find("none"), std::string::npos);
    EXPECT_FALSE(files::read_text(tmp.path, back, &err));  // a folder
    EXPECT_FALSE(files::write_text(tmp / "no/such/dir/x", "x", &err));
    EXPECT_EQ(files::file_size(tmp / "none"), -1);
    // The bound fixes the unit: a time in seconds would be about a thousand times too small to
    // pass.
    EXPECT_GT(files::modified_time_ms(tmp / "b.bin"), 1600000000000);
}

TEST(Files, FoldersListingCopyRename) {
    TempDir tmp;
    ASSERT_TRUE(files::make_dirs(tmp / "x/y/z"));
    EXPECT_TRUE(files::make_dirs(tmp / "x/y/z"));  // already there is fine
    EXPECT_TRUE(files::is_dir(tmp / "x/y"));
    ASSERT_TRUE(files::write_text(tmp / "x/b.txt", "b"));
    ASSERT_TRUE(files::write_text(tmp / "x/a.txt", "a"));
    EXPECT_FALSE(files::make_dirs(tmp / "x/a.txt/sub"));  // a file is in the way

    std::vector<files::DirEntry> list;
    ASSERT_TRUE(files::list_dir(tmp / "x", list));
    // a.txt, b.txt and y: sorted by name, although b.txt was written first, and without y's own
    // child z.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "a.txt");
    EXPECT_TRUE(list[0].is_file);
    EXPECT_EQ(list[2].name, "y");
    EXPECT_TRUE(list[2].is_dir);

    ASSERT_TRUE(files::copy_file(tmp / "x/a.txt", tmp / "x/b.txt"));
    std::string s;
    files::read_text(tmp / "x/b.txt", s);
    EXPECT_EQ(s, "a");
    ASSERT_TRUE(files::rename(tmp / "x/b.txt", tmp / "x/a.txt"));  // replaces
    EXPECT_FALSE(files::exists(tmp / "x/b.txt"));
    EXPECT_FALSE(files::rename(tmp / "x/none", tmp / "x/a.txt"));
    EXPECT_TRUE(files::is_file(tmp / "x/a.txt"));

    EXPECT_FALSE(files::remove_file(tmp / "x/y"));  // never a folder
    EXPECT_FALSE(files::remove_dir(tmp / "x/y"));   // not empty
    ASSERT_TRUE(files::remove_dir(tmp / "x/y/z"));
    ASSERT_TRUE(files::remove_file(tmp / "x/a.txt"));
    EXPECT_FALSE(files::exists(tmp / "x/a.txt"));
}

TEST(Files, RemoveTreeNeverFollowsSymlinks) {
    TempDir tmp;
    ASSERT_TRUE(files::make_dirs(tmp / "keep/inner"));
    ASSERT_TRUE(files::write_text(tmp / "keep/inner/precious.txt", "p"));
    ASSERT_TRUE(files::make_dirs(tmp / "doomed/a/b"));
    ASSERT_TRUE(files::write_text(tmp / "doomed/a/b/f", "x"));
    // Links in three places: to a folder deep in the tree, to a file, and as the very path given
    // to remove_tree. In each case the link must go and its target stay.
    ASSERT_EQ(::symlink((tmp / "keep").c_str(), (tmp / "doomed/a/link_dir").c_str()), 0);
    ASSERT_EQ(::symlink((tmp / "keep/inner/precious.txt").c_str(), (tmp / "doomed/link_file").c_str()), 0);
    ASSERT_EQ(::symlink((tmp / "keep").c_str(), (tmp / "top_link").c_str()), 0);

    std::string err;
    ASSERT_TRUE(files::remove_tree(tmp / "doomed", &err)) << err;
    EXPECT_FALSE(files::exists(tmp / "doomed"));
    ASSERT_TRUE(files::remove_tree(tmp / "top_link", &err)) << err;
    // keep still exists, so a link left behind would be found here whether or not exists follows
    // links.
    EXPECT_FALSE(files::exists(tmp / "top_link"));
    EXPECT_TRUE(files::is_file(tmp / "keep/inner/precious.txt"));
    EXPECT_TRUE(files::remove_tree(tmp / "never_there"));
}

TEST(Files, PathHelpers) {
    EXPECT_EQ(files::join("/a/", "/b"), "/a/b");
    EXPECT_EQ(files::join("a", "b"), "a/b");
    EXPECT_EQ(files::join("", "b"), "b");
    EXPECT_EQ(files::parent_dir("/a/b/c.cfg"), "/a/b");
    EXPECT_EQ(files::parent_dir("/a"), "/");
    EXPECT_EQ(files::parent_dir("c.cfg"), "");
    EXPECT_EQ(files::file_name("/a/b/c.cfg"), "c.cfg");
}

// The steps of a safe write, as a writer built on FileOps would take them.
static bool safe_write(eng::FileOps& ops, const std::string& path, const std::string& data) {
    // Nothing writes to path itself before the rename, so a false from an earlier step leaves the
    // old file whole. The read-back comes before the backup and the rename because a torn write
    // reports success and shows up only in the comparison.
    std::string tmp = path + ".tmp", back;
    if (!ops.write(tmp, data)) return false;
    if (!ops.read(tmp, back) || back != data) return false;
    if (ops.exists(path) && !ops.copy(path, path + ".bak")) return false;
    if (!ops.rename(tmp, path)) return false;
    return ops.sync_dir(files::parent_dir(path));
}

TEST(FaultyFileOps, EachStepCanBeBroken) {
    TempDir tmp;
    const std::string path = tmp / "save.cfg";
    ASSERT_TRUE(files::write_text(path, "old"));
    struct Case {
        const char* name;
        void (*arm)(FaultyFileOps&);
        bool step_reports_failure;  // torn writes and bad reads claim success
    } cases[] = {
        {"write fails", [](FaultyFileOps& o) { o.fail(FileStep::Write); }, true},
        {"torn write", [](FaultyFileOps& o) { o.tear_writes(); }, false},
        {"read-back fails", [](FaultyFileOps& o) { o.fail(FileStep::Read); }, true},
        {"read-back differs", [](FaultyFileOps& o) { o.corrupt_reads(1, ".tmp"); }, false},
        {"backup fails", [](FaultyFileOps& o) { o.fail(FileStep::Copy, 1, ".bak"); }, true},
        {"rename fails", [](FaultyFileOps& o) { o.fail(FileStep::Rename); }, true},
    };
    for (const auto& c : cases) {
        FaultyFileOps ops;
        c.arm(ops);
        EXPECT_FALSE(safe_write(ops, path, "new data")) << c.name;
        std::string now;
        files::read_text(path, now);
        EXPECT_EQ(now, "old") << c.name;  // the real file is untouched
        ASSERT_FALSE(ops.journal().empty());
        // For the torn write and the altered read the last entry is a read that reported success,
        // as the comparison in safe_write is what stops the sequence. In the other cases the
        // failing step itself is last.
        EXPECT_EQ(ops.journal().back().find("FAILED") != std::string::npos, c.step_reports_failure) << c.name;
    }
    FaultyFileOps ops;
    ops.fail(FileStep::Write, 2);  // only the second write fails
    EXPECT_TRUE(safe_write(ops, path, "first"));
    EXPECT_FALSE(safe_write(ops, path, "second"));
    EXPECT_EQ(ops.calls(FileStep::Write), 2);
    std::string now, bak;
    files::read_text(path, now);
    files::read_text(path + ".bak", bak);
    EXPECT_EQ(now, "first");
    // The first write saved "old" as the backup; the second stopped at its write, before the copy,
    // so the backup did not become "first".
    EXPECT_EQ(bak, "old");
    EXPECT_EQ(ops.journal().front(), "write " + path + ".tmp");
}
