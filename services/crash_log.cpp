/*
 * Leaves a lock file in place while a tracked session runs, so one found at the next start means
 * the last run did not end in order, and it is turned into a report. start() hooks the engine's
 * log, makes that report, writes a new lock and arms the signal handler. While the session is
 * tracked, a crumb rewrites the lock and copies the same trail into fixed buffers, from which the
 * handler writes when a fatal signal comes. end_session() puts the old handlers back and removes
 * the lock. Log entries take their own way, to errors.log and to the summaries that ambil_galat()
 * hands over.
 */
#include "services/crash_log.hpp"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "seams/game_iface.hpp"
#include "seams/host_iface.hpp"
#include "engine/io/files.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/clock.hpp"
#include "engine/os/system.hpp"

namespace {

// ---------------------------------------------------------------------------
// What the fatal-signal handler writes. Everything it touches is prepared
// beforehand in fixed buffers; the handler itself only reads the clock,
// formats digits and calls open, write and close.
// ---------------------------------------------------------------------------

constexpr size_t CRASH_TEXT_MAX = 32 * 1024;
char g_lock_path[4096];
// Two copies of the trail: prepare_crash_text() fills the one not in use and then switches
// g_crash_cur, so a signal in the middle of the copying still finds a whole text.
char g_crash_text[2][CRASH_TEXT_MAX];
size_t g_crash_len[2];
std::atomic<int> g_crash_cur{0};
std::atomic<long> g_utc_offset{0};   // seconds east of UTC, for the local stamp
std::atomic<bool> g_armed{false};
const int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Entry i belongs to FATAL_SIGNALS[i]; the two arrays must keep the same length and order.
struct sigaction g_old_actions[5];
alignas(16) char g_alt_stack[64 * 1024];

void put2(char* p, long v) {
    p[0] = char('0' + (v / 10) % 10);
    p[1] = char('0' + v % 10);
}

// "YYYY-MM-DDTHH:MM:SS" of a local Unix time, by plain arithmetic.
void stamp_of(long long t, char out[19]) {
    long long days = t / 86400;
    long long rem = t % 86400;
    // Division rounds toward zero, so a time before 1970 needs a step back: t = -1 gives day 0 and
    // rest -1, corrected to day -1 and 86399, which is 23:59:59 of the day before.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    // Days since 1970-01-01 to a civil date.
    days += 719468;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Years are counted
    // from 1 March here, so a leap day falls at the very end of its year and needs no special
    // case.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month 0 is March. Day 11016 since 1970 shifts to 730484, which gives era 4, year 399 of it
    // and day 365; then mp is 11, d is 29 and m is 2, for 29 February 2000.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February still belong to the March-based year before, so 1999 becomes 2000 in
    // that example.
    if (m <= 2) ++y;
    const long yy = long(y);
    // Fills exactly 19 characters with no closing zero, so the caller must write by length.
    out[0] = char('0' + (yy / 1000) % 10);
    out[1] = char('0' + (yy / 100) % 10);
    put2(out + 2, yy % 100);
    out[4] = '-';
    put2(out + 5, long(m));
    out[7] = '-';
    put2(out + 8, long(d));
    out[10] = 'T';
    put2(out + 11, long(rem / 3600));
    out[13] = ':';
    put2(out + 14, long(rem / 60 % 60));
    out[16] = ':';
    put2(out + 17, long(rem % 60));
}

// write() may take only part of the bytes, so the loop goes on from where it stopped. On an error
// it gives up, as the handler has no other place to report to.
void write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= size_t(w);
    }
}

// Runs inside a signal, possibly with the heap or a lock in a broken state, so nothing here may
// allocate, lock or use stdio. The signal raised at the end is held back until this function
// returns, and then meets the default action.
extern "C" void crash_signal_handler(int sig) {
    if (g_armed.load()) {
        const int fd = ::open(g_lock_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            struct timespec ts {};
            clock_gettime(CLOCK_REALTIME, &ts);
            char stamp[19];
            stamp_of((long long)ts.tv_sec + g_utc_offset.load(), stamp);
            // Read once, so that the text and its length come from the same buffer.
            const int cur = g_crash_cur.load();
            write_all(fd, "CRASH=", 6);
            write_all(fd, stamp, sizeof stamp);
            write_all(fd, "\n", 1);
            write_all(fd, g_crash_text[cur], g_crash_len[cur]);
            ::close(fd);
        }
    }
    // The default action then ends the program as it would have.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// localtime_r is not allowed in a signal handler, so the offset is taken ahead of time and stored.
// It includes daylight saving time.
long local_utc_offset() {
    const time_t now = ::time(nullptr);
    struct tm lt {};
    localtime_r(&now, &lt);
    return lt.tm_gmtoff;
}

std::string os_text() {
    std::string version = game().host() ? game().host()->os_version() : std::string();
    if (version.empty()) version = eng::os::os_version();
    return std::string(eng::os::os_name()) + " " + version;
}

const char* kind_text(eng::log::Kind k) {
    const int i = std::clamp(int(k), 0, 3);
    return eng::log::kind_name(eng::log::Kind(i));
}

}  // namespace

CrashLog::CrashLog(std::string user_dir) : eng::Node("CrashLog"), dir_(std::move(user_dir)) {
    // The other paths are made by plain joining and need the slash. An empty folder stays empty,
    // since that is how start() knows to keep no files.
    if (!dir_.empty() && dir_.back() != '/') dir_ += '/';
    set_process_mode(eng::ProcessMode::Always);
}

CrashLog::~CrashLog() {
    disarm_crash_handler();
    // The sink holds a pointer to this object and must not outlive it.
    if (logger_on_) eng::log::set_sink(nullptr);
}

std::string CrashLog::logs_dir() const { return dir_ + "logs/"; }
std::string CrashLog::lock_path() const { return logs_dir() + "session.lock"; }
std::string CrashLog::errors_path() const { return logs_dir() + "errors.log"; }
std::string CrashLog::reports_dir() const { return dir_ + "crash_reports/"; }

void CrashLog::start(bool track_session) {
    logger_on_ = true;
    eng::log::set_sink([this](const eng::log::Entry& e) { log_entry(e); });
    if (dir_.empty()) return;
    // The error log is kept in every run, options or not.
    eng::files::make_dirs(logs_dir());
    if (!track_session) return;
    tracking_ = true;
    // The old lock must be read before the new one is written over it below.
    if (eng::files::exists(lock_path())) make_report();
    const std::string stamp = eng::os::local_time_stamp();
    eng::files::write_text(lock_path(), "mulai=" + stamp + "\nversi=" + GameIface::VERSION + "\n");
    arm_crash_handler();
}

std::string CrashLog::state_line() const {
    std::string scene = "-";
    if (const eng::SceneTree* t = game().scene_tree(); t && t->current_scene()) scene = t->current_scene()->name();
    const std::string gpu = game().host() ? game().host()->gpu_name() : std::string();
    char buf[1024];
    // Chapters count from 0 in the game and from 1 here. A line too long for the buffer is cut
    // short by snprintf.
    std::snprintf(buf, sizeof buf, "versi=%s profil=%d bab=%d hari=%d tempat=%s os=%s gpu=%s", GameIface::VERSION.c_str(),
                  game().profile(), game().chapter() + 1, game().day(), scene.c_str(), os_text().c_str(),
                  gpu.c_str());
    return buf;
}

std::string CrashLog::trail() const {
    std::string s = state_line() + "\njejak:\n";
    for (const auto& c : crumbs_) s += "  " + c + "\n";
    return s;
}

// The file and the handler's buffer are refreshed together, so a crash at any later moment reports
// the same trail.
void CrashLog::write_lock(const std::string& first_line) {
    eng::files::write_text(lock_path(), first_line + "\n" + trail());
    prepare_crash_text();
}

void CrashLog::crumb(const std::string& text) {
    const std::string stamp = eng::os::local_time_stamp();
    // Characters 11 to 18 of a stamp like YYYY-MM-DDTHH:MM:SS are the time of day. Crumbs are
    // collected even while no session is tracked; touch() then writes nothing.
    crumbs_.push_back(stamp.substr(11, 8) + " " + text);
    while (crumbs_.size() > size_t(CRUMBS)) crumbs_.pop_front();
    touch();
}

void CrashLog::touch() {
    // A lock that has gone is not made again, as it would show up as a crash at the next start.
    if (!tracking_ || !eng::files::exists(lock_path())) return;
    write_lock("terakhir=" + eng::os::local_time_stamp());
}

void CrashLog::on_crash() {
    if (!tracking_ || !eng::files::exists(lock_path())) return;
    write_lock("CRASH=" + eng::os::local_time_stamp());
}

void CrashLog::end_session() {
    // The handler creates the lock if it is absent, so it must be off before the file is removed.
    // A second call finds both flags cleared and does nothing.
    disarm_crash_handler();
    if (tracking_) eng::files::remove_file(lock_path());
    tracking_ = false;
}

void CrashLog::_exit_tree() { end_session(); }

std::string CrashLog::_engine_log() const {
    std::vector<eng::files::DirEntry> entries;
    if (!eng::files::list_dir(logs_dir(), entries)) return "";
    std::string best;
    for (const auto& e : entries) {
        if (!e.is_file || e.is_symlink) continue;
        // The prefix has 7 characters and the ending 4, so 11 is the shortest name in which they
        // do not overlap. The greatest name in text order wins, which is the newest as long as the
        // names carry a sortable time.
        if (e.name.rfind("engine_", 0) != 0 || e.name.size() < 11 || e.name.substr(e.name.size() - 4) != ".log") continue;
        best = std::max(best, e.name);
    }
    return best;
}

void CrashLog::make_report() {
    std::string lock;
    eng::files::read_text(lock_path(), lock, nullptr, 1u << 20);
    eng::files::make_dirs(reports_dir());
    std::string text = REPORT_TITLE + "\n" + lock + "\n";
    const std::string engine_log = _engine_log();
    if (!engine_log.empty()) {
        std::string body;
        if (eng::files::read_text(logs_dir() + engine_log, body, nullptr, 4u << 20))
            text += "\n===== log sesi itu (" + engine_log + ") =====\n" + body;
    }
    std::string path = reports_dir() + "crash_" + eng::os::local_time_stamp_compact() + ".log";
    // Two starts in one second must not overwrite the first report.
    for (int k = 2; eng::files::exists(path) && k < 100; ++k)
        path = reports_dir() + "crash_" + eng::os::local_time_stamp_compact() + "_" + std::to_string(k) + ".log";
    // last_report is set only when the file was really written. Old reports are cleared out
    // afterwards, so the new one is counted too.
    if (eng::files::write_text(path, text)) last_report = path;
    eng::files::remove_file(lock_path());
    rotate_reports();
}

void CrashLog::rotate_reports() {
    std::vector<eng::files::DirEntry> entries;
    if (!eng::files::list_dir(reports_dir(), entries)) return;
    // Only the reports themselves: anything else in the folder stays.
    std::vector<std::string> reports;
    for (const auto& e : entries) {
        if (!e.is_file || e.is_symlink) continue;
        if (e.name.rfind("crash_", 0) == 0 && e.name.size() > 10 && e.name.substr(e.name.size() - 4) == ".log")
            reports.push_back(e.name);
    }
    std::sort(reports.begin(), reports.end());
    // Names begin with their time, so the first in order are the oldest. With 12 reports and a
    // limit of 10, entries 0 and 1 go. Adding on the left avoids an unsigned subtraction that
    // would wrap when there are fewer reports than the limit.
    for (size_t i = 0; i + REPORTS_KEPT < reports.size(); ++i) eng::files::remove_file(reports_dir() + reports[i]);
}

void CrashLog::log_entry(const eng::log::Entry& e) {
    // An error raised while an entry is written (or a second thread arriving
    // meanwhile) is dropped rather than waited for.
    bool expected = false;
    // Must come before the lock: a file call below that logs an error would enter here again on
    // the same thread and wait for ever on mu_.
    if (!writing_.compare_exchange_strong(expected, true)) return;
    std::lock_guard lk(mu_);
    if (echo_stderr)
        std::fprintf(stderr, "%s: %s\n   at: %s (%s:%d)\n", kind_text(e.kind), e.message.c_str(), e.function.c_str(),
                     e.file.c_str(), e.line);
    if (written_ > ERR_ENTRIES) {
        // Each way out has to clear the flag, or every later entry would be dropped.
        writing_ = false;
        return;
    }
    ++written_;
    const std::string kind = kind_text(e.kind);
    const std::string at = "   at: " + e.function + " (" + e.file + ":" + std::to_string(e.line) + ")";
    if (e.kind != eng::log::Kind::Warning) {
        // The place is part of the key, so one message from two places is counted twice. When the
        // list is full, known errors still count up but new ones are left out; they still go to
        // the file.
        const std::string key = e.message + "\n" + at;
        auto it = std::find_if(held_.begin(), held_.end(), [&](const ErrorSummary& s) { return s.pesan == key; });
        if (it != held_.end()) ++it->n;
        else if (held_.size() < size_t(SUMMARIES)) held_.push_back({kind, key, 1});
    }
    if (!dir_.empty()) {
        const std::string path = errors_path();
        const bool restart = eng::files::file_size(path) > ERR_MAX;
        // Opened and closed for each entry, so what was logged just before a crash has already
        // left the program's own buffers.
        if (FILE* f = std::fopen(path.c_str(), restart ? "wb" : "ab")) {
            const std::string entry = "[" + eng::os::local_time_stamp() + "] " + kind + ": " + e.message + "\n" + at + "\n";
            std::fwrite(entry.data(), 1, entry.size(), f);
            std::fclose(f);
        }
    }
    writing_ = false;
}

std::vector<CrashLog::ErrorSummary> CrashLog::ambil_galat() {
    if (!logger_on_) return {};
    std::lock_guard lk(mu_);
    std::vector<ErrorSummary> out;
    // The swap empties the list, so each count is handed over once and the same error starts again
    // at 1.
    out.swap(held_);
    return out;
}

void CrashLog::prepare_crash_text() {
    if (!handler_on_) return;
    const std::string body = trail();
    const int next = 1 - g_crash_cur.load();
    const size_t n = std::min(body.size(), CRASH_TEXT_MAX);
    std::memcpy(g_crash_text[next], body.data(), n);
    g_crash_len[next] = n;
    g_utc_offset.store(local_utc_offset());
    // The switch comes last, after text, length and offset are in place.
    g_crash_cur.store(next);
}

void CrashLog::arm_crash_handler() {
    const std::string p = lock_path();
    // The path must fit with its closing zero, and one object at a time may own the handler. When
    // refused, handler_on_ stays false, so disarming later leaves the signals alone.
    if (p.size() >= sizeof g_lock_path || g_armed.load()) return;
    std::memcpy(g_lock_path, p.c_str(), p.size() + 1);
    // Set before the next call, which does nothing without it.
    handler_on_ = true;
    prepare_crash_text();
    // Its own stack, so a stack overflow can still be reported.
    stack_t ss{};
    ss.ss_sp = g_alt_stack;
    ss.ss_size = sizeof g_alt_stack;
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = crash_signal_handler;
    sigemptyset(&sa.sa_mask);
    // Without this flag the handler would run on the normal stack, which has no room left after an
    // overflow.
    sa.sa_flags = SA_ONSTACK;
    for (size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) ::sigaction(FATAL_SIGNALS[i], &sa, &g_old_actions[i]);
    g_armed.store(true);
}

void CrashLog::disarm_crash_handler() {
    if (!handler_on_) return;
    // Cleared first, so a signal that arrives while the old actions are being put back no longer
    // writes the lock.
    g_armed.store(false);
    for (size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) ::sigaction(FATAL_SIGNALS[i], &g_old_actions[i], nullptr);
    handler_on_ = false;
}
