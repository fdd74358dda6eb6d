// Session reports against a fake transport: when they run, what a send holds,
// which answers drop the queue, consent, goal steps, error summaries, path
// cleaning and tampered queue entries.
#include "support/saves_fixture.hpp"

#include "testing/fake_http_transport.hpp"
#include "engine/io/json.hpp"
#include "services/crash_log.hpp"
#include "services/tes.hpp"

using eng::json::Json;

// Drives the report service by hand, with no main loop and no network. A test first writes
// tes.cfg, then calls make(), which starts a service on that folder; time passes only through
// _process, while _watch and _send can be called directly. Scripted answers go into the fake
// transport before the send, and settle() brings the reply back to the test's thread. Results are
// then read from the service, from the request body and from the saved file. Game is shared
// between tests, so those that set a profile put it back to -1.
class TesTest : public SavesTest {
protected:
    std::shared_ptr<eng::FakeHttpTransport> net = std::make_shared<eng::FakeHttpTransport>();
    // When set, services made from now on send through it instead of net.
    std::shared_ptr<eng::HttpTransport> other_net;
    FakeHost host;
    // Holds each service by pointer, so references from make() stay valid as the list grows.
    // Several services in one test share the folder and stand for successive runs.
    std::vector<std::unique_ptr<Tes>> made;

    void SetUp() override {
        SavesTest::SetUp();
        Game.host = &host;
        Game.crashlog = nullptr;
    }
    // Services go before the base fixture is torn down. The crash log pointer is cleared because
    // tests aim it at a CrashLog local to their body.
    void TearDown() override {
        made.clear();
        Game.crashlog = nullptr;
        SavesTest::TearDown();
    }
    // The defaults give an active service. The trailing slash of the built-in base is deliberate:
    // the base the service ends up with has none.
    Tes& make(std::vector<std::string> options = {}, std::string version = "0.9.1",
              std::string builtin = "https://tes.invalid/api/") {
        Tes::Setup s;
        s.version = std::move(version);
        s.options = std::move(options);
        s.builtin_base = std::move(builtin);
        s.user_dir = dir.path;
        s.home = "/home/ana";
        s.transport = other_net ? other_net : net;
        made.push_back(std::make_unique<Tes>(std::move(s)));
        Tes& t = *made.back();
        // Called by hand, since the service is in no scene tree. It reads tes.cfg, so queue_file
        // must come before make().
        t._ready();
        return t;
    }
    // Lets the worker finish and runs the reply on this thread.
    void settle(Tes& t) {
        // Waits 200 rounds of 2 ms at least, then gives up, so a stuck send fails the later checks
        // instead of hanging. The zero step handles the reply without moving the timers on.
        for (int i = 0; i < 200 && t.sending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            t._process(0.0);
        }
    }
    // Both arguments are pasted in as raw config text: lama is an array of quoted strings, each
    // holding JSON with its quotes escaped, and sesi is one such string. Consent is given and the
    // player id is fixed, so tests can compare it.
    void queue_file(const std::string& lama, const std::string& sesi = "\"\"") {
        write(dir / "tes.cfg", "[izin]\nv=1\npid=\"00112233aabbccdd\"\n\n[antre]\nlama=" + lama + "\nsesi=" + sesi + "\n");
    }
    // Null when nothing was sent or the body does not parse, so the checks on it fail rather than
    // crash.
    Json last_body() {
        auto reqs = net->requests();
        if (reqs.empty()) return Json();
        return eng::json::parse(reqs.back().body).value_or(Json());
    }
    // Parsed from disk on each call, so it shows what was really saved and not what the service
    // holds in memory.
    eng::ConfigFile state() {
        eng::ConfigFile cf;
        cf.parse(read(dir / "tes.cfg"));
        return cf;
    }
};

TEST_F(TesTest, WhenReportsRun) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* version;
        const char* builtin;
        bool active;
        const char* base;
        // Checked for active cases only. A base given as an option also moves the state to a file
        // of its own.
        const char* file;
    } cases[] = {
        {"test build", {}, "0.9.1", "https://tes.invalid/api/", true, "https://tes.invalid/api", "tes.cfg"},
        {"release build", {}, "1.0", "https://tes.invalid/api", false, "", ""},
        {"options given", {"--trlog"}, "0.9.1", "https://tes.invalid/api", false, "", ""},
        {"base given", {"--trlog", "--tes=http://127.0.0.1:8080"}, "0.9.1", "https://tes.invalid", true,
         "http://127.0.0.1:8080", "tes_uji.cfg"},
        {"build without a base", {}, "0.9.1", "", false, "", ""},
        {"empty base option", {"--tes="}, "0.9.1", "https://tes.invalid", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tes& t = make(c.options, c.version, c.builtin);
        EXPECT_EQ(t.aktif, c.active);
        EXPECT_EQ(t.base, c.base);
        if (c.active) {
            EXPECT_EQ(eng::files::file_name(t.state_path), c.file);
            EXPECT_TRUE(exists(t.state_path));
        }
    }
    // An inactive service never writes or sends, whatever it is asked.
    eng::files::remove_file(dir / "tes.cfg");
    // Version 1.0 without options is inactive. tes.cfg was removed just before because the active
    // cases above had written it.
    Tes& off = make({}, "1.0");
    off.set_izin(0);
    // A hundred seconds of frames, far beyond the fifteen after which an active service first
    // sends.
    for (int i = 0; i < 100; ++i) off._process(1.0);
    off.on_background();
    EXPECT_FALSE(exists(dir / "tes.cfg"));
    EXPECT_TRUE(net->requests().empty());
}

TEST_F(TesTest, TheFirstSendComesAfterFifteenSecondsAndHoldsTheQueueAndASnapshot) {
    queue_file("[\"{\\\"sid\\\":\\\"old1\\\"}\", \"{\\\"sid\\\":\\\"old2\\\"}\"]");
    Game.profile = 0;
    Game.goal = 3;
    Game.play_s = 42.7;
    Tes& t = make();
    EXPECT_EQ(t.pid, "00112233aabbccdd");
    EXPECT_EQ(t.sid.size(), 16u);
    // Fourteen one-second frames stay just short of the first send; the fifteenth, below, triggers
    // it.
    for (int i = 0; i < 14; ++i) t._process(1.0);
    EXPECT_TRUE(net->requests().empty());
    // The answer is queued before the frame that sends, because the worker may ask for it at once.
    net->push_status(200);
    t._process(1.0);
    settle(t);
    const auto reqs = net->requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].url, "https://tes.invalid/api/v1/s");
    EXPECT_EQ(reqs[0].headers, (eng::HttpHeaders{{"Content-Type", "application/json"}}));
    EXPECT_EQ(reqs[0].timeout_ms, 12000);
    EXPECT_EQ(reqs[0].max_response_bytes, 8192u);
    const Json body = last_body();
    EXPECT_EQ(body["pid"], "00112233aabbccdd");
    // Two queued reports, oldest first, then the snapshot of the running session at index 2.
    ASSERT_EQ(body["sesi"].size(), 3u);
    EXPECT_EQ(body["sesi"][0]["sid"], "old1");
    const Json& now = body["sesi"][2];
    std::vector<std::string> keys;
    // Collected in the order they stand in the report, so the comparison covers order as well as
    // names.
    for (auto it = now.begin(); it != now.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"sid", "ver", "os", "gpu", "gfx", "scheme", "lang", "secs", "play_s",
                                              "fps", "fps_low", "tempat", "goal", "tujuan", "bab", "normal", "crash",
                                              "langkah", "galat"}));
    EXPECT_EQ(now["sid"], t.sid);
    // Whole seconds, cut and not rounded: 42.7 becomes 42.
    EXPECT_EQ(now["play_s"], 42);
    EXPECT_EQ(now["goal"], 3);
    // The report counts chapters from one, chapter_of from zero.
    EXPECT_EQ(now["bab"], GameCore::chapter_of(3) + 1);
    EXPECT_EQ(now["secs"], 15);
    // The reply took the queue; the snapshot itself is never queued.
    EXPECT_TRUE(t.antre.empty());
    EXPECT_TRUE(state().get_value("antre", "lama").array().empty());
    // The snapshot is saved under sesi instead, where the next run finds it and queues it.
    EXPECT_NE(state().get_value("antre", "sesi").as_string().find(t.sid), std::string::npos);
    Game.profile = -1;
}

TEST_F(TesTest, OnlyTheAcceptedAnswersDropTheSentReports) {
    struct Case {
        const char* name;
        std::function<void(eng::FakeHttpTransport&)> answer;
        bool dropped;
    } cases[] = {
        {"200", [](eng::FakeHttpTransport& n) { n.push_status(200); }, true},
        {"400", [](eng::FakeHttpTransport& n) { n.push_status(400); }, true},
        {"413", [](eng::FakeHttpTransport& n) { n.push_status(413); }, true},
        {"500", [](eng::FakeHttpTransport& n) { n.push_status(500); }, false},
        {"201", [](eng::FakeHttpTransport& n) { n.push_status(201, "{\"antre\": []}"); }, false},
        {"no answer", [](eng::FakeHttpTransport& n) { n.push_failure("timed out"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new transport for each case, so last_body() cannot see a request of the case before.
        net = std::make_shared<eng::FakeHttpTransport>();
        // Seven entries, two more than one send takes. Writing the file again also wipes what the
        // previous case's service saved.
        queue_file("[\"{\\\"a\\\":1}\", \"{\\\"a\\\":2}\", \"{\\\"a\\\":3}\", \"{\\\"a\\\":4}\", \"{\\\"a\\\":5}\", "
                   "\"{\\\"a\\\":6}\", \"{\\\"a\\\":7}\"]");
        Tes& t = make();
        c.answer(*net);
        ASSERT_TRUE(t._send());
        // No _process has run since the first call, so that send still counts as under way.
        EXPECT_FALSE(t._send());   // one send at a time
        settle(t);
        EXPECT_EQ(last_body()["sesi"].size(), 6u);   // five queued and the snapshot
        // Only the first five were sent; the sixth and seventh wait in any case.
        EXPECT_EQ(t.antre.size(), c.dropped ? 2u : 7u);
        // The file must agree with memory: 7 - 5 = 2 after an accepted answer, all 7 otherwise.
        EXPECT_EQ(state().get_value("antre", "lama").size(), c.dropped ? 2u : 7u);
    }
}

TEST_F(TesTest, WithdrawingConsentForgetsEverythingAndGivingItAgainMakesANewPlayer) {
    // Holds each exchange until it is cancelled.
    struct Held : eng::HttpTransport {
        // Atomic because the worker counts up inside perform while the test thread polls.
        std::atomic<int> started{0};
        std::atomic<bool> cancelled{false};
        eng::HttpResponse perform(const eng::HttpRequest&, const std::atomic<bool>& cancel) override {
            ++started;
            // Gives up after 3000 rounds, so a cancel that never comes leaves cancelled false
            // instead of blocking the worker for good.
            for (int i = 0; i < 3000 && !cancel.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            cancelled = cancel.load();
            eng::HttpResponse r;
            // Even a cancelled exchange answers 200, so a reply wrongly acted on would look like a
            // success.
            r.ok = true;
            r.status = 200;
            return r;
        }
    };
    auto held = std::make_shared<Held>();
    other_net = held;
    queue_file("[\"{\\\"a\\\":1}\"]");
    Game.profile = 0;
    Game.goal = 1;
    Tes& t = make();
    // The first look only takes goal 1 as the starting point; the second sees goal 2 and records
    // one step.
    t._watch();
    Game.goal = 2;
    t._watch();
    ASSERT_EQ(t.langkah.size(), 1u);
    const std::string old_pid = t.pid, old_sid = t.sid;
    // The send is still on its way when consent is withdrawn.
    ASSERT_TRUE(t._send());
    // Waits until the worker is inside perform. Withdrawing earlier might stop the send before the
    // exchange began, and the cancel would go untested.
    for (int i = 0; i < 2000 && held->started == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(held->started, 1);
    t.set_izin(0);
    for (int i = 0; i < 2000 && !held->cancelled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(held->cancelled) << "the send under way must be cancelled";
    EXPECT_FALSE(t.sending());
    EXPECT_EQ(t.izin, 0);
    EXPECT_TRUE(t.pid.empty());
    // The session id changes too, so later reports cannot be tied to the earlier ones.
    EXPECT_NE(t.sid, old_sid);
    EXPECT_TRUE(t.antre.empty());
    EXPECT_TRUE(t.langkah.empty());
    const eng::ConfigFile off = state();
    EXPECT_EQ(off.get_value("izin", "v").as_int(), 0);
    EXPECT_EQ(off.get_value("izin", "pid").as_string(), "");
    EXPECT_FALSE(off.has_section("antre"));
    // Nothing more is sent without consent.
    for (int i = 0; i < 100; ++i) t._process(1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(held->started, 1);
    t.set_izin(1);
    EXPECT_EQ(t.pid.size(), 16u);
    EXPECT_NE(t.pid, old_pid);
    // Renewed consent brings the next send to within a second.
    EXPECT_LE(t.send_t, 1.0);
    // A later run reads the consent and the id back.
    Tes& again = make();
    EXPECT_EQ(again.izin, 1);
    EXPECT_EQ(again.pid, t.pid);
    Game.profile = -1;
}

TEST_F(TesTest, GoalStepsAreCountedForTheSameProfileOnly) {
    Game.profile = 0;
    Game.goal = 3;
    Game.play_s = 100.9;
    Tes& t = make();
    t._watch();
    Game.goal = 5;
    t._watch();
    // Going from 3 to 5 records the skipped goal 4 as well, each step with the play time in whole
    // seconds.
    ASSERT_EQ(t.langkah.size(), 2u);
    EXPECT_EQ(t.langkah[0].id, "g4");
    EXPECT_EQ(t.langkah[1].id, "g5");
    EXPECT_EQ(t.langkah[1].s, 100);
    EXPECT_LE(t.send_t, 3.0);
    // Another profile at a higher goal is no progress of this one.
    Game.profile = 1;
    Game.goal = 9;
    t._watch();
    Game.profile = -1;
    t._watch();
    EXPECT_EQ(t.langkah.size(), 2u);
}

TEST_F(TesTest, TenDistinctErrorsAreHeldAndRepeatsCountUp) {
    CrashLog log(dir.path);
    log.echo_stderr = false;
    log.start(false);
    Game.crashlog = &log;
    Tes& t = make();
    // All entries share function, file and line, so only the message tells them apart.
    auto err = [&](const std::string& m, const std::string& file = "/home/ana/src/a.cpp") {
        log.log_entry({eng::log::Kind::Error, m, "f", file, 3});
    };
    // Eleven distinct errors, one more than the list holds, all picked up by a single _watch.
    for (int i = 0; i < 11; ++i) err("boom " + std::to_string(i));
    t._watch();
    ASSERT_EQ(t.galat.size(), 10u);
    EXPECT_EQ(t.galat[0].pesan, "boom 0\n   at: f (~/src/a.cpp:3)");
    EXPECT_LE(t.send_t, 5.0);
    // A repeat of a held one counts up; the eleventh stays out.
    err("boom 3");
    err("boom 3");
    err("boom 10");
    t._watch();
    EXPECT_EQ(t.galat.size(), 10u);
    // The first report and two repeats make 3.
    EXPECT_EQ(t.galat[3].n, 3);
    EXPECT_TRUE(std::none_of(t.galat.begin(), t.galat.end(),
                             [](const Tes::Galat& g) { return g.pesan.rfind("boom 10", 0) == 0; }));
    // The sink is global, so it is cleared before the local log goes out of scope.
    eng::log::set_sink(nullptr);
}

TEST_F(TesTest, HomeFoldersAreCleanedOutOfMessages) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"at /home/ana/isles/x.cpp:3", "at ~/isles/x.cpp:3"},
        {"C:\\Users\\Budi\\AppData\\x", "~\\AppData\\x"},
        {"c:/users/budi/x", "~/x"},
        {"/Users/citra/Library/x", "~/Library/x"},
        {"/HOME/Dewi/x", "~/x"},
        {"file:///home/ana/x", "file://~/x"},
        {"\\\\?\\C:\\Users\\Budi\\x", "\\\\?\\~\\x"},
        {"/System/Volumes/Data/Users/citra/x", "/System/Volumes/Data~/x"},
        {"/srv/homes/ana2/x", "/srv/homes/ana2/x"},
        {"file \"/home/eko/a\" (C:\\Users\\Eko\\b)", "file \"~/a\" (~\\b)"},
        {"/data/homes/ana/x", "~/x"},   // the user's own home, wherever it is
        {"/data/homes/anabel/x", "/data/homes/anabel/x"},
    };
    // The home passed here is not /home/ana, so the usual home folders must be recognised by their
    // shape, in any letter case. The given home matches only as a whole folder name: anabel stays.
    for (const Case& c : cases) EXPECT_EQ(Tes::clean_text(c.in, "/data/homes/ana"), c.out) << c.in;
    const std::string long_text(2000, 'a');
    EXPECT_EQ(Tes::clean_text(long_text, "").size(), Tes::TEXT_MAX);
    // Characters are counted, a letter of several bytes as one, and never cut.
    std::string accents;
    // 800 letters of two bytes each are 1600 bytes; a limit counted in bytes would shorten them.
    for (int i = 0; i < 800; ++i) accents += "\xc3\xa9";
    EXPECT_EQ(Tes::clean_text(accents, ""), accents);
    accents += accents;
    const std::string cut = Tes::clean_text(accents, "");
    EXPECT_EQ(cut.size(), 2 * Tes::TEXT_MAX);
    // A letter cut in half would appear in the dump as the replacement character.
    EXPECT_EQ(eng::json::dump(Json(cut)).find("\\ufffd"), std::string::npos);
}

TEST_F(TesTest, TamperedQueueEntriesAreDroppedAndNeverSplicedIn) {
    // The second entry tries to close the array and add a key of its own.
    queue_file("[\"{\\\"a\\\":1}\", \"{\\\"a\\\":2}]}, {\\\"pid\\\":\\\"x\\\"\", \"[1, 2]\", \"not json\", "
               "\"{\\\"b\\\":3}\"]");
    Tes& t = make();
    // The second and fourth entries do not parse, and [1, 2] is valid JSON but no object. Only
    // whole objects survive, in their old order.
    EXPECT_EQ(t.antre, (std::vector<std::string>{"{\"a\":1}", "{\"b\":3}"}));
    net->push_status(500);
    ASSERT_TRUE(t._send());
    settle(t);
    const Json body = last_body();
    ASSERT_TRUE(body.is_object());
    // Just pid and sesi: a spliced entry would have added a key or replaced the player id.
    EXPECT_EQ(body.size(), 2u);
    EXPECT_EQ(body["pid"], "00112233aabbccdd");
    EXPECT_EQ(body["sesi"].size(), 3u);
}

TEST_F(TesTest, ARunThatDidNotEndNormallyIsQueuedAsACrashWithItsReport) {
    // The part from the log heading on must stay out of the message, and the home path in it must
    // be shortened.
    write(dir / "crash_reports/crash_20260101_000000.log",
          CrashLog::REPORT_TITLE + "\nterakhir=x\nversi=0.9.1 tempat=Garden at /home/ana/isles\njejak:\n  menu pause\n\n"
                                   "\n===== log sesi itu (engine_1.log) =====\nsecret engine text");
    CrashLog log(dir.path);
    log.echo_stderr = false;
    // Set by hand because this log is never started.
    log.last_report = dir / "crash_reports/crash_20260101_000000.log";
    Game.crashlog = &log;
    queue_file("[]", "\"{\\\"sid\\\":\\\"last\\\",\\\"tempat\\\":\\\"Garden\\\",\\\"normal\\\":0,\\\"galat\\\":[]}\"");
    Tes& t = make();
    ASSERT_EQ(t.antre.size(), 1u);
    const Json r = *eng::json::parse(t.antre[0]);
    EXPECT_EQ(r["sid"], "last");
    EXPECT_EQ(r["crash"], 1);
    ASSERT_EQ(r["galat"].size(), 1u);
    EXPECT_EQ(r["galat"][0]["jenis"], "DITUTUP PAKSA");
    EXPECT_EQ(r["galat"][0]["n"], 1);
    // The place comes from the saved session; the report follows without its title and stops
    // before the engine log.
    EXPECT_EQ(r["galat"][0]["pesan"],
              "Sesi tidak ditutup normal di Garden\nterakhir=x\nversi=0.9.1 tempat=Garden at ~/isles\njejak:\n"
              "  menu pause\n\n");
    // A run that ended normally is queued as it was.
    queue_file("[]", "\"{\\\"sid\\\":\\\"fine\\\",\\\"normal\\\":1}\"");
    // The crash report is still set on the log, yet normal=1 keeps it from being attached.
    Tes& t2 = make();
    EXPECT_EQ(t2.antre, (std::vector<std::string>{"{\"sid\":\"fine\",\"normal\":1}"}));
}

TEST_F(TesTest, TheEndOfTheRunMarksItNormalAndKeepsTwelveReports) {
    std::string lama = "[";
    for (int i = 0; i < 15; ++i) lama += std::string(i ? ", " : "") + "\"{\\\"n\\\":" + std::to_string(i) + "}\"";
    queue_file(lama + "]");
    Tes& t = make();
    t._exit_tree();
    const eng::ConfigFile cf = state();
    const eng::Variant lama_v = cf.get_value("antre", "lama");
    const auto& kept = lama_v.array();
    // The oldest go first: of 0 to 14, entries 3 to 14 remain.
    ASSERT_EQ(kept.size(), 12u);
    EXPECT_EQ(kept.front().as_string(), "{\"n\":3}");
    EXPECT_EQ(eng::json::parse(cf.get_value("antre", "sesi").as_string()).value()["normal"], 1);
    // The next run queues this run's last snapshot.
    Tes& next = make();
    // Twelve saved reports and the last session make 13, so loading does not trim to twelve again.
    EXPECT_EQ(next.antre.size(), 13u);
    EXPECT_EQ(eng::json::parse(next.antre.back()).value()["sid"], t.sid);
}

TEST_F(TesTest, TheFrameRateIsSampledOnceTheRunHasSettled) {
    struct FpsHost : FakeHost {
        double f = 60;
        double fps() const override { return f; }
    } fh;
    Game.host = &fh;
    Tes& t = make();
    // The first eight seconds give no samples, so the mean is still 0.
    for (int i = 0; i < 8; ++i) t._process(1.0);
    EXPECT_EQ(t.fps_mean(), 0);
    const double seq[] = {60, 60, 60, 60, 60, 30, 30, 30, 30, 30, 50};
    for (double f : seq) {
        fh.f = f;
        t._process(1.0);
    }
    EXPECT_EQ(t.fps_low(), 30);
    // (300 + 150 + 50) / 11 is 45.45, cut to 45.
    EXPECT_EQ(t.fps_mean(), int((5 * 60 + 5 * 30 + 50) / 11.0));
    Game.paused = true;
    fh.f = 1;
    // Ten paused seconds at 1 fps would pull the low down if they were sampled.
    for (int i = 0; i < 10; ++i) t._process(1.0);
    Game.paused = false;
    EXPECT_EQ(t.fps_low(), 30);
    // fh is local to this test, while the services live on until TearDown.
    Game.host = &host;
}
