#pragma once
// The crash log: a session lock that says a run is under way (with its last
// state and a trail of breadcrumbs), the error log of every error and warning,
// and a crash report made at the next start from a lock a run left behind.
//
//   logs/session.lock      written at start, on every breadcrumb and every 30 s
//   logs/errors.log        one line group per error or warning
//   crash_reports/crash_YYYYMMDD_HHMMSS.log   the newest 10 are kept
//
// Game makes it first of all its children (Game.crashlog). On Linux a fatal
// signal rewrites the lock in its crash form from a handler that uses only
// async-signal-safe calls.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/node/node.hpp"

class CrashLog : public eng::Node {
public:
    static constexpr int CRUMBS = 40;
    static constexpr int64_t ERR_MAX = 512 * 1024;
    // Entries written per run before the rest are dropped.
    static constexpr int ERR_ENTRIES = 400;
    // Distinct error messages held for the session reports.
    static constexpr int SUMMARIES = 20;
    static constexpr int REPORTS_KEPT = 10;
    static inline const std::string REPORT_TITLE = "Pelgaro Plimo - laporan sesi yang tidak ditutup normal";

    struct ErrorSummary {
        std::string jenis;   // kind text
        std::string pesan;   // message, a new line and "   at: <function> (<file>:<line>)"
        int n = 1;
        bool operator==(const ErrorSummary&) const = default;
    };

    // user_dir: the per-user data folder ("" keeps every file untouched).
    explicit CrashLog(std::string user_dir);
    ~CrashLog() override;

    // Registers the error logger with the engine; with track_session (the
    // program got no options of its own) also turns a lock left behind into
    // a crash report, writes the start lock and arms the crash handler.
    void start(bool track_session);

    void crumb(const std::string& text);
    // Rewrites the lock when it exists (the frame loop calls it every 30 s).
    void touch();
    // Rewrites the lock in its crash form when it exists.
    void on_crash();
    // Removes the lock; also done when the crash log leaves the tree.
    void end_session();
    // The held summaries, emptied (an empty list when no logger runs).
    std::vector<ErrorSummary> ambil_galat();

    // The registered logger, for every error and warning.
    void log_entry(const eng::log::Entry& e);

    // Path of the crash report made at this start, "" when none.
    std::string last_report;
    // Echo each entry to stderr as well (developer runs read it there).
    bool echo_stderr = true;

    std::string lock_path() const;
    std::string errors_path() const;
    std::string reports_dir() const;
    std::string logs_dir() const;
    // "versi=... profil=... bab=... hari=... tempat=... os=... gpu=..."
    std::string state_line() const;
    const std::deque<std::string>& crumbs() const { return crumbs_; }
    int entries_written() const { return written_; }

    void _exit_tree() override;

    // The newest of the engine's own rotated log files in the logs folder, ""
    // when there is none: "engine_*.log" (the current one is "engine.log").
    std::string _engine_log() const;

private:
    void write_lock(const std::string& first_line);
    void make_report();
    void rotate_reports();
    void arm_crash_handler();
    void disarm_crash_handler();
    // The crash form's body, kept ready for the signal handler.
    void prepare_crash_text();
    std::string trail() const;

    std::string dir_;
    bool tracking_ = false;
    bool logger_on_ = false;
    bool handler_on_ = false;
    std::deque<std::string> crumbs_;

    std::mutex mu_;
    std::atomic<bool> writing_{false};
    int written_ = 0;
    std::vector<ErrorSummary> held_;
};
