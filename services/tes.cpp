/*
 * Gathers a report of the running play session (goal steps, errors, frame rate, place) and posts
 * it as JSON together with queued reports of earlier sessions, as long as izin is 1. The
 * constructor decides whether the node is active and which address and state file it uses;
 * entering the tree then starts it once. From there _process drives everything: it polls the
 * client, samples the game about once a second and sends when a countdown runs out. The state file
 * holds the queue and a snapshot of the current session, which the next start moves into the
 * queue.
 */
#include "services/tes.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <regex>

#include "seams/game_iface.hpp"
#include "seams/host_iface.hpp"
#include "engine/core/utf8.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/files.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/random_bytes.hpp"
#include "engine/os/system.hpp"
#include "services/crash_log.hpp"
#include "text/lang.hpp"

using eng::json::Json;

namespace {

// Guards the pid read from the state file; upper-case digits pass too.
bool is_hex16(const std::string& s) {
    return s.size() == 16 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit((unsigned char)c); });
}

std::string new_id() {
    // Eight random bytes make sixteen hex digits, so any other length means the source failed.
    std::string id = eng::os::random_hex(8);
    // Without a system source the id still has to be unique enough.
    if (id.size() != 16) {
        uint64_t x = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ 0x9e3779b97f4a7c15ull;
        char buf[17];
        // Zero padding keeps the id at sixteen digits, the length is_hex16 demands; the buffer's
        // last byte is for the terminator.
        std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)x);
        id = buf;
    }
    return id;
}

// A stored report must be a JSON object; anything else is dropped.
std::optional<Json> report_of(const std::string& text) {
    auto j = eng::json::parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    return j;
}

bool name_char(char c) { return std::isalnum((unsigned char)c) || c == '_' || c == '-' || c == '.'; }

}  // namespace

Tes::Tes(Setup s) : eng::Node("Tes"), setup_(std::move(s)) {
    set_process_mode(eng::ProcessMode::Always);
    if (setup_.home.empty()) setup_.home = eng::os::env_or("HOME", "");
    std::string dir = setup_.user_dir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::optional<std::string> tes_arg;
    for (const auto& o : setup_.options)
        if (o.rfind("--tes=", 0) == 0) {
            // Skips the six characters of "--tes="; the first such option wins. An empty value
            // leaves the node inactive, because the second branch below needs an empty option
            // list.
            tes_arg = o.substr(6);
            break;
        }
    if (tes_arg && !tes_arg->empty()) {
        aktif = true;
        base = *tes_arg;
        // A separate state file keeps the queue and pid of such a run apart from the normal ones.
        // Without a user folder the path stays empty and nothing is stored.
        state_path = dir.empty() ? "" : dir + "tes_uji.cfg";
    } else if (setup_.options.empty() && setup_.version.rfind("0.", 0) == 0 && !setup_.builtin_base.empty()) {
        // A build without a base address of its own sends nothing.
        aktif = true;
        base = setup_.builtin_base;
        state_path = dir.empty() ? "" : dir + "tes.cfg";
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
}

Tes::~Tes() {
    // The answer handler captures this object, so the client is shut down before the members go.
    if (http_) http_->shutdown();
}

void Tes::_ready() {
    if (aktif && !started_) _start();
}

void Tes::_start() {
    started_ = true;
    sid = new_id();
    http_ = std::make_unique<eng::HttpClient>(setup_.transport);
    eng::ConfigFile cf;
    if (!state_path.empty() && eng::files::exists(state_path)) cf.load(state_path);
    const eng::Variant v = cf.get_value("izin", "v");
    // Only a stored integer 0 counts as a refusal; a missing file or a value of another type gives
    // 1.
    izin = v.is_int() && v.as_int() == 0 ? 0 : 1;
    pid = izin ? cf.get_value("izin", "pid").as_string() : std::string();
    if (izin && !is_hex16(pid)) pid = new_id();
    if (izin) {
        // Each stored report is parsed and written out again, so a hand-edited
        // entry can never be spliced into a body as raw text.
        const eng::Variant lama = cf.get_value("antre", "lama");
        for (const eng::Variant& e : lama.array())
            if (auto j = report_of(e.as_string())) antre.push_back(eng::json::dump(*j));
        // The last snapshot of the previous run joins the queue here, behind the older reports.
        if (auto last = report_of(cf.get_value("antre", "sesi").as_string())) {
            Json r = *last;
            const std::string report = game().crashlog() ? game().crashlog()->last_report : std::string();
            // A snapshot keeps normal at 0 until _exit_tree runs, so 0 together with a crash
            // report on disk marks that session as crashed.
            if (eng::json::get_int(r, "normal", 0) != 1 && !report.empty()) {
                r["crash"] = 1;
                std::string text;
                eng::files::read_text(report, text, nullptr, 1u << 20);
                // Without its title line and without the engine log part.
                if (auto nl = text.find('\n'); nl != std::string::npos) text = text.substr(nl + 1);
                if (auto eng_part = text.find("\n====="); eng_part != std::string::npos) text.resize(eng_part);
                Json g = Json::object();
                g["jenis"] = "DITUTUP PAKSA";
                g["pesan"] = "Sesi tidak ditutup normal di " + eng::json::get_string(r, "tempat") + "\n" + _clean(text);
                g["n"] = 1;
                // A hand-edited snapshot may hold something else under this key, so it is made an
                // array before the append.
                if (!r.contains("galat") || !r["galat"].is_array()) r["galat"] = Json::array();
                r["galat"].push_back(g);
            }
            antre.push_back(eng::json::dump(r));
        }
    }
    // Saving at once replaces the previous run's snapshot, so it is not queued a second time, and
    // stores a newly made pid.
    _save_state();
}

std::string Tes::clean_text(const std::string& msg, const std::string& home) {
    std::string s = msg;
    // The user's own home folder, wherever it lives.
    if (home.size() > 1) {
        for (size_t p = s.find(home); p != std::string::npos; p = s.find(home, p)) {
            const size_t end = p + home.size();
            // With home "/srv/u1", "/srv/u1/x" becomes "~/x", but "/srv/u12" is another folder and
            // is stepped over.
            if (end < s.size() && name_char(s[end])) {
                p = end;
                continue;
            }
            s.replace(p, home.size(), "~");
            p += 1;
        }
    }
    // Wherever such a prefix stands, also inside a longer path (a file URL,
    // a long Windows path, "/System/Volumes/Data/Users/x"): cleaning a little
    // too much is harmless, a name left in is not.
    static const std::regex HOME_PATH(R"((?:[A-Za-z]:[\\/]users|/home|/users)[\\/][^\\/\s"':<>|()]+)",
                                      std::regex::icase | std::regex::ECMAScript);
    // Catches home folders other than the configured one: "C:\Users\bo\x" becomes "~\x".
    s = std::regex_replace(s, HOME_PATH, "~");
    // Cutting comes last, so the limit cannot split a path before the patterns have seen it.
    return std::string(eng::utf8::cut(s, TEXT_MAX));
}

std::string Tes::_clean(const std::string& msg) const { return clean_text(msg, setup_.home); }

void Tes::set_izin(int v) {
    v = v ? 1 : 0;
    if (!aktif || v == izin) return;
    izin = v;
    if (v == 1) {
        if (pid.empty()) pid = new_id();
        // Brings the next send forward to within a second, but never delays one that is due
        // sooner.
        send_t = std::min(send_t, 1.0);
    } else {
        pid.clear();
        // A new session id keeps anything reported after a later consent apart from what was sent
        // before the refusal.
        sid = new_id();
        antre.clear();
        langkah.clear();
        galat.clear();
        // The send under way is cancelled and its answer never handled.
        if (http_) http_->cancel_all();
        // The cancelled request's handler will not reset this, and _send refuses to work while it
        // is set.
        busy_ = false;
        in_flight_ = 0;
    }
    _save_state();
}

void Tes::on_background() {
    if (aktif) _save_state();
}

void Tes::_process(double delta) {
    if (!aktif || !started_) return;
    // A frame of five seconds or more, such as after a long stall, is not counted as session time.
    if (delta < 5.0) secs += delta;
    if (http_) http_->poll();
    watch_t += delta;
    if (watch_t >= 1.0) {
        watch_t = 0.0;
        _watch();
    }
    if (izin) {
        send_t -= delta;
        if (send_t <= 0.0) {
            send_t = KIRIM_S;
            _save_state();
            _send();
        }
    }
}

void Tes::_watch() {
    // 1. New errors of the crash log.
    if (game().crashlog()) {
        for (const auto& e : game().crashlog()->ambil_galat()) {
            // While izin is 0 the errors are still fetched but dropped, so they do not enter this
            // list.
            if (!izin) continue;
            const std::string msg = _clean(e.pesan);
            auto it = std::find_if(galat.begin(), galat.end(), [&](const Galat& g) { return g.pesan == msg; });
            if (it != galat.end()) {
                // Errors are merged by their cleaned text. Once the list is full, new texts are
                // ignored but known ones still add to their count.
                it->n += e.n;
            } else if (galat.size() < size_t(ERRORS_HELD)) {
                galat.push_back({e.jenis, msg, e.n});
                send_t = std::min(send_t, 5.0);
            }
        }
    }
    // 2. Goal steps of the same profile.
    const int prof = game().profile();
    const int g = prof >= 0 ? game().goal() : -1;
    // A change of profile, or a first goal after none, only sets the new baseline. Going from 3 to
    // 5 within a profile records g4 and g5, both with the current play time.
    if (prof == last_profile_ && last_goal_ >= 0 && g > last_goal_) {
        for (int k = last_goal_ + 1; k <= g; ++k) langkah.push_back({"g" + std::to_string(k), int(game().play_s())});
        send_t = std::min(send_t, 3.0);
    }
    last_profile_ = prof;
    last_goal_ = g;
    // 3. Frame rate, once the run has settled and while it plays.
    const eng::SceneTree* t = game().scene_tree();
    if (secs > 8.0 && game().host() && !game().paused() && !(t && t->paused()) && !game().busy()) {
        const double f = game().host()->fps();
        fps_sum_ += f;
        ++fps_n_;
        group_sum_ += f;
        // Samples come about a second apart and are averaged in fives, so one bad second does not
        // set the low mark alone: 60, 60, 60, 60 and 30 give 54.
        if (++group_n_ == 5) {
            const int m = int(group_sum_ / 5.0);
            if (!has_low_ || m < fps_low_) fps_low_ = m;
            has_low_ = true;
            group_sum_ = 0.0;
            group_n_ = 0;
        }
    }
}

int Tes::fps_mean() const { return fps_n_ ? int(fps_sum_ / fps_n_) : 0; }

// Builds the report of the running session from the game's present state. The same snapshot is
// saved to disk and sent, and building it changes nothing, so it can be repeated at any time.
Tes::SessionReport Tes::_potret() const {
    Json r = Json::object();
    const bool prof = game().profile() >= 0;
    r["sid"] = sid;
    r["ver"] = setup_.version;
    r["os"] = eng::os::os_name();
    r["gpu"] = game().host() ? game().host()->gpu_name() : std::string();
    r["gfx"] = game().host() ? game().host()->gfx_preset() : 0;
    r["scheme"] = game().host() ? game().host()->scheme() : std::string("kb");
    r["lang"] = game().lang();
    r["secs"] = int(secs);
    r["play_s"] = prof ? int(game().play_s()) : 0;
    r["fps"] = fps_mean();
    r["fps_low"] = fps_low_;
    std::string tempat;
    if (game().attract()) tempat = "judul";
    else if (const eng::SceneTree* t = game().scene_tree(); t && t->current_scene()) tempat = t->current_scene()->name();
    r["tempat"] = tempat;
    r["goal"] = prof ? game().goal() : -1;
    std::string tujuan;
    if (const std::string en = prof ? game().goal_source_text() : std::string(); !en.empty()) {
        // The goal text is looked up in the "id" table whatever language is played, so reports
        // agree; a text without an entry stays as it is.
        const auto& id = Lang::ui("id");
        auto it = id.find(en);
        tujuan = it != id.end() ? it->second : en;
    }
    r["tujuan"] = tujuan;
    // Chapters count from zero in the game, so 0 is free to mean that no profile is loaded.
    r["bab"] = prof ? game().chapter() + 1 : 0;
    r["normal"] = normal ? 1 : 0;
    r["crash"] = 0;
    Json steps = Json::array();
    for (const Step& s : langkah) steps.push_back(Json{{"id", s.id}, {"s", s.s}});
    r["langkah"] = steps;
    Json errs = Json::array();
    for (const Galat& g : galat) errs.push_back(Json{{"jenis", g.jenis}, {"pesan", g.pesan}, {"n", g.n}});
    r["galat"] = errs;
    return r;
}

bool Tes::_send() {
    if (!aktif || !izin || busy_ || !http_) return false;
    // Takes the oldest reports first, up to the limit; the live session is added after them and is
    // not part of n.
    const int n = int(std::min<size_t>(antre.size(), SENT_AT_ONCE));
    Json body = Json::object();
    body["pid"] = pid;
    Json sesi = Json::array();
    // An entry that does not parse is left out of the body but still counted in n, so it leaves
    // the queue with the others.
    for (int i = 0; i < n; ++i)
        if (auto j = report_of(antre[size_t(i)])) sesi.push_back(*j);
    sesi.push_back(_potret());
    body["sesi"] = sesi;
    eng::HttpRequest req;
    req.method = "POST";
    req.url = base + "/v1/s";
    req.headers = {{"Content-Type", "application/json"}};
    req.body = eng::json::dump(body);
    req.timeout_ms = TIMEOUT_MS;
    req.max_response_bytes = REPLY_MAX;
    // A request that could not start marks nothing as sent.
    if (!eng::HttpClient::check_request(req).empty()) return false;
    busy_ = true;
    in_flight_ = n;
    http_->send(std::move(req), [this, n](const eng::HttpResponse& resp) {
        busy_ = false;
        in_flight_ = 0;
        // Only the status counts; the reply body is never looked at.
        const bool taken = resp.ok && (resp.status == 200 || resp.status == 400 || resp.status == 413);
        if (taken && izin) {
            // Removes just the n reports that went out; the minimum guards against a queue that
            // has become shorter meanwhile.
            antre.erase(antre.begin(), antre.begin() + std::min<ptrdiff_t>(n, ptrdiff_t(antre.size())));
            _save_state();
        }
    });
    return true;
}

void Tes::_save_state() {
    if (state_path.empty()) return;
    // Starts from an empty file instead of loading the old one, so with izin at 0 the stored queue
    // and snapshot vanish and only the flag and an empty pid remain.
    eng::ConfigFile cf;
    cf.set_value("izin", "v", izin);
    cf.set_value("izin", "pid", pid);
    if (izin) {
        eng::VariantArray lama;
        for (const auto& r : antre) lama.emplace_back(r);
        cf.set_value("antre", "lama", eng::Variant(std::move(lama)));
        cf.set_value("antre", "sesi", eng::json::dump(_potret()));
    }
    eng::files::make_dirs(eng::files::parent_dir(state_path));
    cf.save(state_path);
}

void Tes::_exit_tree() {
    if (!aktif || !started_) return;
    // Must be set before the save, because the snapshot written there tells the next start that
    // this session ended properly.
    normal = true;
    // Drops the oldest reports and keeps the newest QUEUE_KEPT.
    if (antre.size() > size_t(QUEUE_KEPT)) antre.erase(antre.begin(), antre.end() - QUEUE_KEPT);
    _save_state();
}
