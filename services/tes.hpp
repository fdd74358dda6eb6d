#pragma once
// Session reports of test builds: while the player consents, a snapshot of
// this run and the queued snapshots of earlier runs go to the test service
// every minute. Game holds it as Game.tes; an inactive one does nothing.
//
// State file (tes.cfg, or tes_uji.cfg when the base address came from --tes=):
//   [izin]  v=1  pid="<16 hex>"
//   [antre] lama=["<json>", ...]  sesi="<json of this run's latest snapshot>"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/http.hpp"
#include "engine/io/json.hpp"
#include "engine/node/node.hpp"

class Tes : public eng::Node {
public:
    static constexpr double KIRIM_S = 60.0;
    static constexpr double FIRST_SEND_S = 15.0;
    static constexpr int QUEUE_KEPT = 12;
    static constexpr int SENT_AT_ONCE = 5;
    static constexpr int ERRORS_HELD = 10;
    static constexpr size_t TEXT_MAX = 1400;
    static constexpr int TIMEOUT_MS = 12000;
    static constexpr size_t REPLY_MAX = 8192;

    struct Setup {
        std::string version;                 // the game's version text
        std::vector<std::string> options;    // the program's own command-line options
        std::string builtin_base;            // the build's base address ("" = none)
        std::string user_dir;                // per-user data folder
        std::string home;                    // the user's home folder, cleaned out of paths
        std::shared_ptr<eng::HttpTransport> transport;   // null: the real one
    };
    struct Step {
        std::string id;   // "g" and the goal reached
        int s = 0;        // play seconds then
    };
    struct Galat {
        std::string jenis, pesan;
        int n = 1;
    };

    explicit Tes(Setup s);
    ~Tes() override;

    // Read by the front screens.
    bool aktif = false;
    int izin = 1;

    std::string pid;
    std::string sid;
    std::string base;         // where reports go; base + "/v1/s"
    std::string state_path;   // tes.cfg or tes_uji.cfg

    void set_izin(int v);
    // Sent to the background: the state is written.
    void on_background();

    // ---- the parts, reachable for tests
    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;
    void _start();
    void _watch();
    bool _send();
    void _save_state();
    // The snapshot of a run: a JSON object with its keys in the order sent.
    using SessionReport = eng::json::Json;
    SessionReport _potret() const;
    // Home-folder paths replaced by "~", cut to TEXT_MAX.
    std::string _clean(const std::string& msg) const;
    static std::string clean_text(const std::string& msg, const std::string& home);

    std::vector<std::string> antre;   // queued reports, each a JSON object text
    std::vector<Step> langkah;
    std::vector<Galat> galat;
    double secs = 0.0;
    double send_t = FIRST_SEND_S;
    double watch_t = 0.0;
    bool normal = false;
    bool sending() const { return busy_; }
    int fps_mean() const;
    int fps_low() const { return fps_low_; }

private:
    Setup setup_;
    std::unique_ptr<eng::HttpClient> http_;
    bool started_ = false;
    int last_profile_ = -2;
    int last_goal_ = -1;
    double fps_sum_ = 0.0;
    int fps_n_ = 0;
    double group_sum_ = 0.0;
    int group_n_ = 0;
    int fps_low_ = 0;
    bool has_low_ = false;
    bool busy_ = false;
    int in_flight_ = 0;       // queued reports in the send under way
};
