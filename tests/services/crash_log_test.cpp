// The session lock in its three forms, crash reports from a lock left
// behind, their rotation, the error log's limits and summaries, and the lock
// written by the fatal-signal handler.
#include "support/saves_fixture.hpp"

#include <signal.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "app/game_host.hpp"
#include "engine/os/clock.hpp"
#include "services/crash_log.hpp"

// Follows one session's lock file from start to end and checks what the next start makes of a lock
// it finds. A start writes the lock, breadcrumbs rewrite it with the game's state and a trail, a
// crash changes its first line, and a normal end removes it. A lock still there at a start
// therefore means that the last run was cut off, and its text goes into a report. Errors take a
// separate path, through the global log sink into a file with limits and into summaries that are
// taken once. Tests that need old files write them before the log starts.
class CrashLogTest : public SavesTest {
protected:
    // These values come back in the lock's state line as profil=1, hari=3 and a bab worked out
    // from goal 14.
    void SetUp() override {
        SavesTest::SetUp();
        Game.profile = 1;
        Game.goal = 14;
        Game.day = 3;
    }
    void TearDown() override {
        // The sink is global, so it is cleared to keep later entries from going to this test's
        // log.
        eng::log::set_sink(nullptr);
        SavesTest::TearDown();
    }
    // With track false the log keeps no lock but still writes errors. The echo is turned off
    // before the start, so that the errors raised on purpose stay out of the test's output.
    std::unique_ptr<CrashLog> make(bool track = true) {
        auto c = std::make_unique<CrashLog>(dir.path);
        c->echo_stderr = false;
        c->start(track);
        return c;
    }
    std::vector<std::string> names_in(const std::string& folder) {
        std::vector<eng::files::DirEntry> e;
        eng::files::list_dir(folder, e);
        std::vector<std::string> out;
        for (auto& x : e) out.push_back(x.name);
        return out;
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
        return n;
    }
};

TEST_F(CrashLogTest, TheLockGoesThroughItsFormsAndANormalEndRemovesIt) {
    auto log = make();
    const std::string lock = log->lock_path();
    // The first form has only the start time and the version; the state and the trail come with
    // the first breadcrumb.
    EXPECT_TRUE(std::regex_match(read(lock), std::regex("mulai=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\nversi=" +
                                                        GameCore::VERSION + "\n")));
    log->crumb("menu pause");
    log->crumb("profil pakai 1");
    const std::string refreshed = read(lock);
    EXPECT_TRUE(std::regex_search(
        refreshed, std::regex("^terakhir=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\nversi=" + GameCore::VERSION +
                              " profil=1 bab=" + std::to_string(GameCore::chapter_of(14) + 1) +
                              " hari=3 tempat=- os=Linux [^\n]* gpu=[^\n]*\njejak:\n"
                              "  \\d\\d:\\d\\d:\\d\\d menu pause\n  \\d\\d:\\d\\d:\\d\\d profil pakai 1\n$")))
        << refreshed;
    // Called directly, this rewrites the lock without ending the process, so the normal end can
    // still be tried after it.
    log->on_crash();
    EXPECT_EQ(read(lock).rfind("CRASH=", 0), 0u);
    log->end_session();
    EXPECT_FALSE(exists(lock));
    // A lock written again here would make the next start report a session that ended normally.
    log->touch();   // nothing to refresh any more
    EXPECT_FALSE(exists(lock));
}

TEST_F(CrashLogTest, TheStateLineNamesTheSystemByNameAndRelease) {
    GameHost running;
    Game.host = &running;
    struct utsname u {};
    ASSERT_EQ(::uname(&u), 0);
    auto log = make(false);
    EXPECT_NE(log->state_line().find(std::string(" os=Linux ") + u.release + " gpu="), std::string::npos)
        << log->state_line();
    // The host is a local of this test, so the global pointer must be cleared before it goes.
    Game.host = nullptr;
}

TEST_F(CrashLogTest, OnlyTheNewestFortyBreadcrumbsAreKept) {
    auto log = make();
    // Of c0 to c44 the first five drop out, which leaves c5 at the front.
    for (int i = 0; i < 45; ++i) log->crumb("c" + std::to_string(i));
    ASSERT_EQ(log->crumbs().size(), 40u);
    EXPECT_NE(log->crumbs().front().find(" c5"), std::string::npos);
    // Trail lines alone begin with two spaces, so this counts the breadcrumbs in the file.
    EXPECT_EQ(count(read(log->lock_path()), "\n  "), 40);
}

TEST_F(CrashLogTest, ARunWithOptionsKeepsNoLockButStillLogsErrors) {
    auto log = make(false);
    log->crumb("menu pause");
    EXPECT_FALSE(exists(log->lock_path()));
    eng::log::error("boom");
    EXPECT_NE(read(log->errors_path()).find("ERROR: boom"), std::string::npos);
}

TEST_F(CrashLogTest, ALockLeftBehindBecomesOneReportAtTheNextStart) {
    // The lock must be in place before make(), because the start is what turns it into a report.
    write(dir / "logs/session.lock", "terakhir=2026-01-02T03:04:05\nversi=0.9.1 profil=0\njejak:\n  01:02:03 menu pause\n");
    write(dir / "logs/engine_20260101.log", "old engine log");
    write(dir / "logs/engine_20260102.log", "newest engine log");
    // The report takes the newest dated log, engine_20260102.log, and passes over this undated
    // one.
    write(dir / "logs/engine.log", "current engine log");
    auto log = make();
    ASSERT_FALSE(log->last_report.empty());
    EXPECT_EQ(names_in(log->reports_dir()).size(), 1u);
    EXPECT_TRUE(std::regex_search(log->last_report, std::regex("crash_reports/crash_\\d{8}_\\d{6}\\.log$")));
    EXPECT_EQ(read(log->last_report),
              CrashLog::REPORT_TITLE +
                  "\nterakhir=2026-01-02T03:04:05\nversi=0.9.1 profil=0\njejak:\n  01:02:03 menu pause\n\n"
                  "\n===== log sesi itu (engine_20260102.log) =====\nnewest engine log");
    // The old lock is gone and this run's start lock stands in its place.
    EXPECT_EQ(read(log->lock_path()).rfind("mulai=", 0), 0u);
    log->end_session();
    // A clean end leaves nothing for the next start to report.
    auto next = make();
    EXPECT_TRUE(next->last_report.empty());
    EXPECT_EQ(names_in(next->reports_dir()).size(), 1u);
}

TEST_F(CrashLogTest, RotationKeepsTheNewestTenReportsAndNothingElseIsTouched) {
    // The names run from 10 to 21 January 2000, twelve reports that are all older than the one
    // this start adds.
    for (int i = 10; i < 22; ++i) write(dir / ("crash_reports/crash_200001" + std::to_string(i) + "_000000.log"), "x");
    write(dir / "crash_reports/notes.txt", "keep");
    // This name has the reports' prefix but not their .log ending, so rotation must check both.
    write(dir / "crash_reports/crash_keep.txt", "keep");
    write(dir / "logs/session.lock", "mulai=x\n");
    auto log = make();
    const auto names = names_in(log->reports_dir());
    int reports = 0;
    // The size is tested first because size() - 4 is unsigned: for a shorter name it would wrap
    // round and substr would throw.
    for (const auto& n : names) reports += n.rfind("crash_", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".log";
    EXPECT_EQ(reports, 10);
    // The three oldest went: twelve old ones and the new one, ten kept.
    for (const char* gone : {"crash_20000110_000000.log", "crash_20000111_000000.log", "crash_20000112_000000.log"})
        EXPECT_FALSE(exists(log->reports_dir() + gone)) << gone;
    EXPECT_TRUE(exists(log->reports_dir() + "crash_20000113_000000.log"));
    EXPECT_TRUE(exists(log->last_report));
    EXPECT_TRUE(exists(log->reports_dir() + "notes.txt"));
    EXPECT_TRUE(exists(log->reports_dir() + "crash_keep.txt"));
}

TEST_F(CrashLogTest, TheErrorLogHasItsLineFormatAndStopsAfterFourHundredAndOneEntries) {
    auto log = make(false);
    eng::log::error("first");
    const std::string one = read(log->errors_path());
    // GoogleTest puts a test's code in a method called TestBody, so the pattern shows that an
    // entry names the place that called error().
    EXPECT_TRUE(std::regex_match(one, std::regex("\\[\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\] ERROR: first\n"
                                                 "   at: .*TestBody.* \\(.*crash_log_test\\.cpp:\\d+\\)\n")))
        << one;
    // "first" was entry 1, so each number equals its entry's place: w401 is the last one written
    // and w402 to w405 are dropped.
    for (int i = 2; i <= 405; ++i) eng::log::warning("w" + std::to_string(i));
    const std::string all = read(log->errors_path());
    EXPECT_EQ(count(all, "\n   at: "), 401);
    EXPECT_NE(all.find("WARNING: w401\n"), std::string::npos);
    EXPECT_EQ(all.find("WARNING: w402\n"), std::string::npos);
}

TEST_F(CrashLogTest, ALargeErrorLogStartsAgainBeforeTheNextEntry) {
    write(dir / "logs/errors.log", std::string(600 * 1024, 'x'));
    auto log = make(false);
    eng::log::error("fresh");
    const std::string text = read(log->errors_path());
    // The 614400 old bytes must be gone altogether: the file is short and opens with the new
    // entry's bracket.
    EXPECT_LT(text.size(), 1000u);
    EXPECT_EQ(text.rfind("[", 0), 0u);
    // A log below the limit is appended to.
    eng::log::error("again");
    EXPECT_EQ(count(read(log->errors_path()), "\n   at: "), 2);
}

TEST_F(CrashLogTest, SummariesCountRepeatsAndHoldTwentyDistinctErrors) {
    auto log = make(false);
    for (int i = 0; i < 30; ++i) {
        // Thirty entries alike in kind, text and place become one summary with n at 30.
        eng::log::Entry e{eng::log::Kind::Script, "bad index", "tick", "hud.cpp", 7};
        log->log_entry(e);
    }
    // With the repeated one these make 21 different errors, so "distinct 0" to "distinct 18" fill
    // the twenty places.
    for (int i = 0; i < 20; ++i) eng::log::error("distinct " + std::to_string(i));
    eng::log::warning("only a warning");
    auto held = log->ambil_galat();
    ASSERT_EQ(held.size(), 20u);
    EXPECT_EQ(held[0].jenis, "SCRIPT ERROR");
    EXPECT_EQ(held[0].pesan, "bad index\n   at: tick (hud.cpp:7)");
    EXPECT_EQ(held[0].n, 30);
    // The 21st distinct error is written but not held.
    EXPECT_NE(read(log->errors_path()).find("distinct 19"), std::string::npos);
    EXPECT_TRUE(log->ambil_galat().empty());   // taken once
    // Kinds beyond the known ones count as the last.
    log->log_entry({eng::log::Kind(9), "odd", "f", "x.cpp", 1});
    EXPECT_EQ(log->ambil_galat().at(0).jenis, "SHADER ERROR");
}

TEST_F(CrashLogTest, AFatalSignalLeavesTheCrashFormOfTheLock) {
    const std::string lock = dir / "logs/session.lock";
    // The signal ends the process that raises it, so a child takes it and the parent reads what is
    // left on disk.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        CrashLog log(dir.path);
        log.echo_stderr = false;
        log.start(true);
        log.crumb("menu pause");
        log.crumb("jawab: KELUAR -> YA");
        ::raise(SIGSEGV);
        // Reached only if the signal did not end the child. _exit leaves at once, so the child
        // does not run on into the parent's remaining tests, and the check for a signal below then
        // fails.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The handler must still let the process die of the signal itself, not turn it into an
    // ordinary exit.
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string text = read(lock);
    EXPECT_TRUE(std::regex_search(text, std::regex("^CRASH=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\nversi=" +
                                                   GameCore::VERSION + " profil=1 [^\n]*\njejak:\n"
                                                   "  \\d\\d:\\d\\d:\\d\\d menu pause\n"
                                                   "  \\d\\d:\\d\\d:\\d\\d jawab: KELUAR -> YA\n$")))
        << text;
    // The handler's local stamp agrees with the library's (same minute).
    EXPECT_EQ(text.substr(6, 13), eng::os::local_time_stamp().substr(0, 13));
    // The next start reports it.
    auto next = make();
    // The parent kept no lock of its own in this folder, so the report can only come from the
    // child's.
    ASSERT_FALSE(next->last_report.empty());
    EXPECT_NE(read(next->last_report).find("jawab: KELUAR -> YA"), std::string::npos);
}
