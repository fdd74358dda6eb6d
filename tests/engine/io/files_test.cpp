/*
 * Exercises the file helpers and the replaceable file steps against real files in a temporary
 * folder, so the results come from the actual file system. The plain tests write, read, list,
 * copy, rename and remove, and check both the return value and what is left on disk. The fault
 * tests run a small safe-write routine over steps that are armed to break, then read the real file
 * back past those steps to see that it survived. The tests on the shared fixture put FIFOs,
 * sockets, devices and links where a data file is expected, and look at the status, the error text
 * and the log lines that the fixture collects.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>

#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/files.hpp"
#include "support/temp_dir.hpp"
#include "testing/faulty_file_ops.hpp"

namespace files = eng::files;
using eng::FaultyFileOps;
using eng::FileStep;
using files::Links;
using files::ReadStatus;

namespace {

// Collects the log and stops the program should a FIFO block after all, so a
// regression fails loudly instead of hanging the test run.
struct HostileFiles : ::testing::Test {
    TempDir tmp{"hostile"};
    // Messages in order of arrival since the fixture was built or a test last cleared it; tests
    // that count lines depend on when that was.
    std::vector<std::string> logged;
    void SetUp() override {
        // The sink holds a pointer to this fixture, so it must be taken out again before the
        // fixture is destroyed.
        eng::log::set_sink([this](const eng::log::Entry& e) { logged.push_back(e.message); });
        ::alarm(20);
    }
    void TearDown() override {
        ::alarm(0);
        // Without this a later log call in another test would write into the destroyed `logged`
        // vector.
        eng::log::set_sink(nullptr);
    }
    // Counts messages that contain the path as plain text. A path that begins another one matches
    // both, so "link" would also count lines about "link_to_fifo"; callers clear the log or use
    // distinct names where that matters.
    int lines_naming(const std::string& path) const {
        int n = 0;
        for (const auto& l : logged) n += l.find(path) != std::string::npos;
        return n;
    }
};

// A listening-free Unix socket left in the folder, as a crashed helper might.
bool make_socket(const std::string& path) {
    // Binding is what creates the entry in the folder. Closing the descriptor does not remove it,
    // so the socket file stays behind for the test to find.
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // Using >= rather than > keeps one byte for the terminating zero, which the zero-filled struct
    // already supplies. A path as long as the array is therefore refused, not cut short.
    if (path.size() >= sizeof a.sun_path) return ::close(s), false;
    std::copy(path.begin(), path.end(), a.sun_path);
    bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

}  // namespace

TEST(Files, ReadWriteTextAndBytes) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    // The explicit length is needed because the text holds a zero byte: 4 letters, a newline, the
    // zero and 6 letters make 12. Built from the literal alone, the string would stop after
    // "line\n" and the test would miss a reader or writer that stops at zero.
    std::string text("line\n\0binary", 12);
    ASSERT_TRUE(files::write_text(tmp / "a.txt", text));
    std::string back;
    ASSERT_TRUE(files::read_text(tmp / "a.txt", back));
    EXPECT_EQ(back, text);
    EXPECT_EQ(files::file_size(tmp / "a.txt"), 12);

    // 0, 255, 10 and 13 are the values a text-mode or signed-char conversion would be likely to
    // change.
    std::vector<uint8_t> bytes{0, 255, 10, 13};
    ASSERT_TRUE(files::write_bytes(tmp / "b.bin", bytes));
    std::vector<uint8_t> bback;
    ASSERT_TRUE(files::read_bytes(tmp / "b.bin", bback));
    EXPECT_EQ(bback, bytes);

    // The new text is shorter than the 12 bytes already there, so leftovers of the old content
    // would show in the read below.
    ASSERT_TRUE(files::write_file_durable(tmp / "a.txt", "short"));
    ASSERT_TRUE(files::read_text(tmp / "a.txt", back));
    EXPECT_EQ(back, "short");  // truncated, not overlaid
    EXPECT_TRUE(files::fsync_dir(tmp.path));

    std::string err;
    EXPECT_FALSE(files::read_text(tmp / "a.txt", back, &err, 3));  // over the limit
    // `back` held "short" before the refused read, so this shows that a failure clears the output
    // and does not leave the previous content for a caller to mistake for new data.
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(files::read_text(tmp / "none", back, &err));
    EXPECT_NE(err.find("none"), std::string::npos);
    EXPECT_FALSE(files::read_text(tmp.path, back, &err));  // a folder
    EXPECT_FALSE(files::write_text(tmp / "no/such/dir/x", "x", &err));
    EXPECT_EQ(files::file_size(tmp / "none"), -1);
    // A count in seconds would be about a thousand times smaller and fall below this bound, so the
    // unit is checked along with the time.
    EXPECT_GT(files::modified_time_ms(tmp / "b.bin"), 1600000000000);
}

TEST(Files, FoldersListingCopyRename) {
    TempDir tmp;
    ASSERT_TRUE(files::make_dirs(tmp / "x/y/z"));
    EXPECT_TRUE(files::make_dirs(tmp / "x/y/z"));  // already there is fine
    EXPECT_TRUE(files::is_dir(tmp / "x/y"));
    // b.txt is created before a.txt so that the listing below has to sort by name; creation order
    // would give the wrong first entry.
    ASSERT_TRUE(files::write_text(tmp / "x/b.txt", "b"));
    ASSERT_TRUE(files::write_text(tmp / "x/a.txt", "a"));
    EXPECT_FALSE(files::make_dirs(tmp / "x/a.txt/sub"));  // a file is in the way

    std::vector<files::DirEntry> list;
    ASSERT_TRUE(files::list_dir(tmp / "x", list));
    // Three entries are a.txt, b.txt and y. The folder z inside y is not among them, so the
    // listing covers one level.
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

    // The order of these removals matters: y still holds z, so removing y has to fail until z is
    // gone.
    EXPECT_FALSE(files::remove_file(tmp / "x/y"));  // never a folder
    EXPECT_FALSE(files::remove_dir(tmp / "x/y"));   // not empty
    ASSERT_TRUE(files::remove_dir(tmp / "x/y/z"));
    ASSERT_TRUE(files::remove_file(tmp / "x/a.txt"));
    EXPECT_FALSE(files::exists(tmp / "x/a.txt"));
}

TEST(Files, RemoveTreeNeverFollowsSymlinks) {
    TempDir tmp;
    // The "keep" tree lies outside everything that is removed. Links lead to it from three places:
    // a folder link deep inside the doomed tree, a file link near its top, and a link that is
    // itself passed to remove_tree.
    ASSERT_TRUE(files::make_dirs(tmp / "keep/inner"));
    ASSERT_TRUE(files::write_text(tmp / "keep/inner/precious.txt", "p"));
    ASSERT_TRUE(files::make_dirs(tmp / "doomed/a/b"));
    ASSERT_TRUE(files::write_text(tmp / "doomed/a/b/f", "x"));
    ASSERT_EQ(::symlink((tmp / "keep").c_str(), (tmp / "doomed/a/link_dir").c_str()), 0);
    ASSERT_EQ(::symlink((tmp / "keep/inner/precious.txt").c_str(), (tmp / "doomed/link_file").c_str()), 0);
    ASSERT_EQ(::symlink((tmp / "keep").c_str(), (tmp / "top_link").c_str()), 0);

    std::string err;
    ASSERT_TRUE(files::remove_tree(tmp / "doomed", &err)) << err;
    EXPECT_FALSE(files::exists(tmp / "doomed"));
    ASSERT_TRUE(files::remove_tree(tmp / "top_link", &err)) << err;
    // The link's target still exists, so a false result here means that the link itself was
    // removed.
    EXPECT_FALSE(files::exists(tmp / "top_link"));
    EXPECT_TRUE(files::is_file(tmp / "keep/inner/precious.txt"));
    // A path that does not exist counts as success, so callers can clear a folder without first
    // asking whether it is there.
    EXPECT_TRUE(files::remove_tree(tmp / "never_there"));
}

TEST(Files, PathHelpers) {
    // One slash results even when both sides bring their own, and an empty left side adds none,
    // which would otherwise turn a relative name into an absolute one.
    EXPECT_EQ(files::join("/a/", "/b"), "/a/b");
    EXPECT_EQ(files::join("a", "b"), "a/b");
    EXPECT_EQ(files::join("", "b"), "b");
    EXPECT_EQ(files::parent_dir("/a/b/c.cfg"), "/a/b");
    // The root keeps its slash, while a bare file name has an empty parent; the two cases must
    // stay distinguishable.
    EXPECT_EQ(files::parent_dir("/a"), "/");
    EXPECT_EQ(files::parent_dir("c.cfg"), "");
    EXPECT_EQ(files::file_name("/a/b/c.cfg"), "c.cfg");
}

// The steps of a safe write, as a writer built on FileOps would take them.
static bool safe_write(eng::FileOps& ops, const std::string& path, const std::string& data) {
    // The temporary file sits beside the target, so the final rename stays within one folder and
    // can replace the target in a single step.
    std::string tmp = path + ".tmp", back;
    if (!ops.write(tmp, data)) return false;
    // Comparing the bytes matters as much as the read succeeding: a torn write reports success,
    // and only the difference between `back` and `data` reveals it.
    if (!ops.read(tmp, back) || back != data) return false;
    // On a first save there is nothing to back up, and that must not count as a failure. The copy
    // comes before the rename, since afterwards the old content is no longer at `path`.
    if (ops.exists(path) && !ops.copy(path, path + ".bak")) return false;
    if (!ops.rename(tmp, path)) return false;
    // The rename changes the folder, not the file's data, so the folder is what has to be synced
    // for the new name to last through a crash.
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
        // Fresh steps for each case keep an armed fault and the journal from carrying over into
        // the next one.
        FaultyFileOps ops;
        c.arm(ops);
        EXPECT_FALSE(safe_write(ops, path, "new data")) << c.name;
        std::string now;
        // Reads through the plain helper, not through `ops`, so the armed faults cannot distort
        // the check itself.
        files::read_text(path, now);
        EXPECT_EQ(now, "old") << c.name;  // the real file is untouched
        ASSERT_FALSE(ops.journal().empty());
        // The last journal entry is the step at which safe_write gave up. After a torn write that
        // is the read-back, which itself went well, so no FAILED mark appears although the save
        // was refused.
        EXPECT_EQ(ops.journal().back().find("FAILED") != std::string::npos, c.step_reports_failure) << c.name;
    }
    FaultyFileOps ops;
    // "first" goes through and moves "old" to the backup. "second" fails at its write, before the
    // copy step, so the backup still holds "old" and the file still holds "first".
    ops.fail(FileStep::Write, 2);  // only the second write fails
    EXPECT_TRUE(safe_write(ops, path, "first"));
    EXPECT_FALSE(safe_write(ops, path, "second"));
    EXPECT_EQ(ops.calls(FileStep::Write), 2);
    std::string now, bak;
    files::read_text(path, now);
    files::read_text(path + ".bak", bak);
    EXPECT_EQ(now, "first");
    EXPECT_EQ(bak, "old");
    EXPECT_EQ(ops.journal().front(), "write " + path + ".tmp");
}

// What can sit at a data file's path, and what each kind of read makes of it.
TEST_F(HostileFiles, OnlyRegularFilesAreReadAndLinksOnlyWhenAllowed) {
    ASSERT_TRUE(files::write_text(tmp / "plain", "12345"));
    ASSERT_TRUE(files::write_text(tmp / "other", "another file's bytes"));
    ASSERT_TRUE(files::make_dirs(tmp / "folder"));
    ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink((tmp / "other").c_str(), (tmp / "link").c_str()), 0);
    ASSERT_EQ(::symlink((tmp / "fifo").c_str(), (tmp / "link_to_fifo").c_str()), 0);
    // Nothing named "gone" is ever created. Following this link therefore reports Missing, while
    // refusing links reports Link without regard to the target.
    ASSERT_EQ(::symlink((tmp / "gone").c_str(), (tmp / "dangling").c_str()), 0);
    // The device never runs out of bytes, so it has to be turned away by its kind; a reader that
    // waited for the end would not return.
    ASSERT_EQ(::symlink("/dev/zero", (tmp / "link_to_zero").c_str()), 0);
    ASSERT_TRUE(make_socket(tmp / "sock"));
    // One row is a path, how it is read and what must come of it. A missing file is an ordinary
    // outcome and leaves no log line; the other refusals leave one. The first two rows sit on
    // either side of the limit: 5 bytes pass a limit of 5 and fail a limit of 4.
    struct Row {
        const char* name;
        Links links;
        size_t limit;
        ReadStatus want;
        bool logged;
    } rows[] = {
        {"plain", Links::Refuse, 5, ReadStatus::Ok, false},
        {"plain", Links::Refuse, 4, ReadStatus::TooLarge, true},
        {"missing", Links::Refuse, 99, ReadStatus::Missing, false},
        {"missing/below", Links::Follow, 99, ReadStatus::Missing, false},
        {"plain/below", Links::Follow, 99, ReadStatus::Missing, false},
        {"folder", Links::Follow, 99, ReadStatus::NotRegular, true},
        {"fifo", Links::Follow, 99, ReadStatus::NotRegular, true},
        {"fifo", Links::Refuse, 99, ReadStatus::NotRegular, true},
        {"sock", Links::Follow, 99, ReadStatus::NotRegular, true},
        {"link", Links::Follow, 99, ReadStatus::Ok, false},
        {"link", Links::Refuse, 99, ReadStatus::Link, true},
        {"link_to_fifo", Links::Follow, 99, ReadStatus::NotRegular, true},
        {"link_to_fifo", Links::Refuse, 99, ReadStatus::Link, true},
        {"link_to_zero", Links::Follow, 99, ReadStatus::NotRegular, true},
        {"dangling", Links::Follow, 99, ReadStatus::Missing, false},
        {"dangling", Links::Refuse, 99, ReadStatus::Link, true},
    };
    for (const auto& r : rows) {
        const std::string path = tmp / r.name;
        SCOPED_TRACE(std::string(r.name) + (r.links == Links::Refuse ? " refusing links" : " following links"));
        logged.clear();
        // Starting from "stale" shows that a refused read empties the output instead of leaving it
        // alone.
        std::string out = "stale", err;
        EXPECT_EQ(files::read_file(path, out, r.limit, r.links, &err), r.want)
            << files::read_status_name(r.want) << ": " << err;
        if (r.want == ReadStatus::Ok) {
            EXPECT_FALSE(out.empty());
            EXPECT_TRUE(logged.empty());
            continue;
        }
        EXPECT_TRUE(out.empty());
        EXPECT_NE(err.find(path), std::string::npos) << err;
        // Counted before the bytes form runs, because that second read may log the same path
        // again.
        EXPECT_EQ(lines_naming(path), r.logged ? 1 : 0);
        // The bytes form reads the same way.
        std::vector<uint8_t> bytes{1};
        EXPECT_EQ(files::read_file(path, bytes, r.limit, r.links), r.want);
        EXPECT_TRUE(bytes.empty());
    }
    // Nothing was followed into: the FIFO is still a FIFO, the target untouched.
    EXPECT_FALSE(files::is_file(tmp / "fifo"));
    std::string other;
    ASSERT_TRUE(files::read_text(tmp / "other", other));
    EXPECT_EQ(other, "another file's bytes");
}

TEST_F(HostileFiles, WritesNeitherBlockOnAFifoNorGoThroughALink) {
    ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0644), 0);
    ASSERT_TRUE(files::write_text(tmp / "other", "keep me"));
    ASSERT_EQ(::symlink((tmp / "other").c_str(), (tmp / "link").c_str()), 0);
    std::string err;
    // No reader at the FIFO: a blocking open would wait here for ever.
    EXPECT_FALSE(files::write_text(tmp / "fifo", "x", &err));
    // The durable form is tried as well, and its message has to name the kind of file, so that a
    // user can tell a FIFO from a full disk or missing rights.
    EXPECT_FALSE(files::write_file_durable(tmp / "fifo", "x", &err, Links::Refuse));
    EXPECT_NE(err.find("FIFO"), std::string::npos) << err;
    EXPECT_FALSE(files::write_file_durable(tmp / "link", "x", &err, Links::Refuse));
    EXPECT_NE(err.find("link"), std::string::npos) << err;
    EXPECT_FALSE(files::copy_file(tmp / "link", tmp / "copy", &err, true, Links::Refuse));
    // The refusal has to come before the destination is created, or an empty copy would be left
    // behind.
    EXPECT_FALSE(files::exists(tmp / "copy"));
    // The file steps a safe writer uses refuse links at either end.
    eng::FileOps& ops = eng::FileOps::system();
    EXPECT_FALSE(ops.write(tmp / "link", "x"));
    EXPECT_FALSE(ops.copy(tmp / "link", tmp / "copy"));
    EXPECT_FALSE(ops.copy(tmp / "other", tmp / "link"));
    EXPECT_FALSE(ops.write(tmp / "fifo", "x"));
    std::string other;
    ASSERT_TRUE(files::read_text(tmp / "other", other));
    EXPECT_EQ(other, "keep me");
    // Refusing must leave the link in place; replacing it with a regular file would also have kept
    // the target's text unchanged.
    EXPECT_TRUE(files::is_symlink(tmp / "link"));
    // Following links is still the plain write's way.
    EXPECT_TRUE(files::write_text(tmp / "link", "through"));
    ASSERT_TRUE(files::read_text(tmp / "other", other));
    EXPECT_EQ(other, "through");
}

// The data-file steps and the config reader take the caller's limit and say
// why a file was not read; the fault-injecting steps pass that on.
TEST_F(HostileFiles, DataFileReadsReportWhyAndTakeTheCallersLimit) {
    const std::string save = tmp / "save.cfg";
    ASSERT_TRUE(files::write_text(save, "[game]\nmoney=42\n"));
    ASSERT_TRUE(files::write_text(tmp / "elsewhere.cfg", "[game]\nmoney=999999\n"));
    ASSERT_EQ(::symlink((tmp / "elsewhere.cfg").c_str(), (tmp / "linked.cfg").c_str()), 0);
    ASSERT_EQ(::mkfifo((tmp / "fifo.cfg").c_str(), 0644), 0);
    FaultyFileOps faulty;
    // `faulty` has no fault armed yet, so both implementations must give the same answers. A
    // difference would mean that the fault-injecting steps change more than the faults asked of
    // them.
    for (eng::FileOps* ops : {&eng::FileOps::system(), static_cast<eng::FileOps*>(&faulty)}) {
        std::string out;
        EXPECT_EQ(ops->read(save, out, 64), ReadStatus::Ok);
        EXPECT_EQ(out, "[game]\nmoney=42\n");
        EXPECT_EQ(ops->read(save, out, 8), ReadStatus::TooLarge);
        EXPECT_EQ(ops->read(tmp / "none.cfg", out, 64), ReadStatus::Missing);
        EXPECT_EQ(ops->read(tmp / "linked.cfg", out, 64), ReadStatus::Link);
        EXPECT_EQ(ops->read(tmp / "fifo.cfg", out, 64), ReadStatus::NotRegular);
        // The first read filled `out`, so it being empty now shows that the refusals after it
        // cleared it.
        EXPECT_TRUE(out.empty());
        // The short form reads within the engine's limit for user files.
        EXPECT_TRUE(ops->read(save, out));
        EXPECT_FALSE(ops->read(tmp / "linked.cfg", out));
    }
    // Counts from the moment of arming: `faulty` has already served several reads, and the next
    // one is the one that fails.
    faulty.fail(FileStep::Read, 1);
    std::string out;
    EXPECT_EQ(faulty.read(save, out, 64), ReadStatus::Failed);

    // One limit for the user's files, in every step that reads one: a file
    // a byte over it (sparse, so the test writes nothing) is refused unread.
    const std::string huge = tmp / "huge.cfg";
    ASSERT_TRUE(files::write_text(huge, "[game]\n"));
    ASSERT_EQ(::truncate(huge.c_str(), off_t(files::USER_FILE_MAX_READ) + 1), 0);
    eng::FileOps& sys = eng::FileOps::system();
    EXPECT_EQ(sys.read(huge, out, files::USER_FILE_MAX_READ), ReadStatus::TooLarge);
    EXPECT_FALSE(sys.read(huge, out));
    EXPECT_FALSE(sys.copy(huge, tmp / "huge.cfg.bak"));
    EXPECT_FALSE(files::exists(tmp / "huge.cfg.bak"));
    eng::ConfigFile big;
    EXPECT_FALSE(big.load(huge));
    // With the limit raised by one byte the same file is read in full, which shows that its size
    // was the only reason for the refusals above.
    EXPECT_EQ(sys.read(huge, out, files::USER_FILE_MAX_READ + 1), ReadStatus::Ok);
    EXPECT_EQ(out.size(), files::USER_FILE_MAX_READ + 1);

    eng::ConfigFile cf;
    std::string err;
    EXPECT_TRUE(cf.load(save, &err, 64)) << err;
    EXPECT_EQ(cf.get_value("game", "money").as_int(), 42);
    // The save is 16 bytes long, so it passed the limit of 64 above and fails the limit of 8 here.
    EXPECT_FALSE(cf.load(save, &err, 8));
    EXPECT_NE(err.find("larger than 8 bytes"), std::string::npos) << err;
    EXPECT_FALSE(cf.load(tmp / "linked.cfg", &err));
    // `cf` was loaded successfully earlier, so a failed load leaves it empty and does not keep the
    // old settings.
    EXPECT_TRUE(cf.empty());
    EXPECT_FALSE(cf.load(tmp / "fifo.cfg", &err));
    // One line each from the system steps, the fault-injecting steps and the config load just
    // above. The log is not cleared in this test, so another read of this path would change the
    // count.
    EXPECT_EQ(lines_naming(tmp / "fifo.cfg"), 3);
}

// A file just over the limit is refused even when it only grows past it
// while being read (the size check before reading saw it small).
TEST_F(HostileFiles, TheLimitHoldsToTheByte) {
    const std::string path = tmp / "f";
    ASSERT_TRUE(files::write_text(path, std::string(1000, 'x')));
    std::string out;
    EXPECT_EQ(files::read_file(path, out, 1000, Links::Refuse), ReadStatus::Ok);
    EXPECT_EQ(out.size(), 1000u);
    EXPECT_EQ(files::read_file(path, out, 999, Links::Refuse), ReadStatus::TooLarge);
    // /proc files say they are empty and then hand over their bytes.
    EXPECT_EQ(files::read_file("/proc/self/status", out, 8, Links::Follow), ReadStatus::TooLarge);
    // The same file succeeds under a large limit, so a reported size of zero must not be taken to
    // mean that there is nothing to read.
    EXPECT_EQ(files::read_file("/proc/self/status", out, files::USER_FILE_MAX_READ, Links::Follow), ReadStatus::Ok);
    EXPECT_FALSE(out.empty());
}
