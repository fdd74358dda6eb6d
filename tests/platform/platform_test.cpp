// Platform accounts: backend choice with the offline fallback, achievements
// once per run, and the Steam and Play Games layers against fake plugins.
#include <gtest/gtest.h>

#include <map>

#include "platform/backend_play_games.hpp"
#include "platform/backend_steam.hpp"
#include "platform/platform.hpp"
#include "platform/plugin_registry.hpp"

namespace {

// Each answer comes from a plain field the test sets by hand, so a test can change the account
// while Platform is running. Platform takes ownership of the fake, so a test that still needs it
// keeps a raw pointer, valid only as long as that Platform lives.
struct FakeBackend : backend_base {
    bool can = true;
    bool signed_on = false;
    std::string name;
    std::vector<std::string> unlocked;
    std::string id() const override { return "steam"; }
    std::string display() const override { return "STEAM"; }
    bool init() override { return can; }
    bool is_signed_in() const override { return signed_on; }
    std::string user_name() const override { return name; }
    // Records each id unfiltered, repeats included, so whatever is absent from this list was held
    // back by Platform before it reached the backend.
    void unlock(const std::string& api_id) override { unlocked.push_back(api_id); }
};

// A plugin answering from a table, recording every call.
struct FakePlugin : PluginObject {
    // The keys decide what has_method reports and the values are what call returns. A key with a
    // nil Variant therefore means a method that exists but answers nothing, which differs from
    // having no key at all.
    std::map<std::string, eng::Variant> answers;
    std::vector<std::string> calls;
    std::vector<eng::VariantArray> call_args;
    // A signal exists once its key does. operator[] adds the key, so a bare
    // plugin.signals["name"]; in a test is what declares the signal.
    std::map<std::string, eng::Signal<const eng::VariantArray&>> signals;
    bool has_method(const std::string& n) const override { return answers.count(n) > 0; }
    eng::Variant call(const std::string& n, const eng::VariantArray& args) override {
        calls.push_back(n);
        call_args.push_back(args);
        // An unknown method still lands in calls and then answers nil, so a layer that skips
        // has_method shows up in the list of calls.
        return answers.count(n) ? answers[n] : eng::Variant();
    }
    bool has_signal(const std::string& n) const override { return signals.count(n) > 0; }
    eng::Connection connect_signal(const std::string& n, std::function<void(const eng::VariantArray&)> fn) override {
        return signals[n].connect(std::move(fn));
    }
};

// unique_ptr can't be copied out of an initializer list, so the one-entry vector is built by
// moving.
std::vector<std::unique_ptr<backend_base>> one(std::unique_ptr<backend_base> b) {
    std::vector<std::unique_ptr<backend_base>> v;
    v.push_back(std::move(b));
    return v;
}

TEST(Platform, AnAchievementUnlocksOncePerRun) {
    auto b = std::make_unique<FakeBackend>();
    // Taken before the move, since b is null afterwards.
    FakeBackend* fb = b.get();
    Platform p(false, one(std::move(b)));
    p.unlock("CH1_DONE");
    p.unlock("CH1_DONE");
    p.unlock("NOT_AN_ACHIEVEMENT");
    p.unlock("THE_END");
    // Four unlocks leave two: the repeat of CH1_DONE and the unknown id are dropped, and the order
    // of the others is kept.
    EXPECT_EQ(fb->unlocked, (std::vector<std::string>{"CH1_DONE", "THE_END"}));
}

TEST(Platform, FallsBackToOfflineWhenNoBackendStarts) {
    auto b = std::make_unique<FakeBackend>();
    b->can = false;
    Platform p(false, one(std::move(b)));
    EXPECT_EQ(p.backend().id(), "offline");
    EXPECT_EQ(p.status_text(), "OFFLINE");
    EXPECT_FALSE(p.can_sign_in());
    // Starts as true, so the test also fails if sign_in sends no answer at all.
    bool answer = true;
    auto c = p.account_changed.connect([&](bool ok) { answer = ok; });
    p.sign_in();
    EXPECT_FALSE(answer);
    p.unlock("CH2_DONE");   // harmless
}

TEST(Platform, OfflineOptionTriesNoBackend) {
    // This fake would start if asked (can is true), so ending up offline shows the option passed
    // it over.
    Platform p(true, one(std::make_unique<FakeBackend>()));
    EXPECT_EQ(p.backend().id(), "offline");
}

TEST(Platform, StatusFollowsTheAccount) {
    auto b = std::make_unique<FakeBackend>();
    FakeBackend* fb = b.get();
    Platform p(false, one(std::move(b)));
    // The text goes through three stages: signed out gives SIGN IN, signed in without a name gives
    // the backend's display name, and signed in with a name gives that name. No signal is sent
    // between the checks, so status_text must ask the backend afresh.
    EXPECT_EQ(p.status_text(), "SIGN IN");
    EXPECT_TRUE(p.can_sign_in());
    fb->signed_on = true;
    EXPECT_EQ(p.status_text(), "STEAM");
    fb->name = "ANI";
    EXPECT_EQ(p.status_text(), "ANI");
    EXPECT_FALSE(p.can_sign_in());
}

TEST(Platform, WithoutAnyPluginThisMachineRunsOffline) {
    // The registry is shared by the whole process, so anything registered earlier has to go first.
    PluginRegistry::clear();
    Platform p;
    EXPECT_EQ(p.backend().id(), "offline");
}

TEST(SteamBackend, StartAnswersDecideWhetherSteamIsUsed) {
    struct Case {
        const char* what;
        std::map<std::string, eng::Variant> answers;
        bool ok;
    };
    eng::Variant status0 = eng::Variant::make_dict();
    status0.set("status", 0);
    eng::Variant status1 = eng::Variant::make_dict();
    status1.set("status", 1);
    // A dictionary answer is judged by its status, where 0 is success, and a plain bool by its
    // value. A nil answer counts as started, since the method exists but reports nothing.
    // isSteamRunning answering false overrules even a status of 0.
    const Case cases[] = {
        {"map status 0", {{"steamInitEx", status0}}, true},
        {"map status 1", {{"steamInitEx", status1}}, false},
        {"plain true", {{"steamInit", true}}, true},
        {"plain false", {{"steamInit", false}}, false},
        {"nil answer", {{"steamInit", eng::Variant()}}, true},
        {"client not running", {{"steamInitEx", status0}, {"isSteamRunning", false}}, false},
        {"no start method", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlugin plugin;
        plugin.answers = c.answers;
        backend_steam s(&plugin, 0);
        EXPECT_EQ(s.init(), c.ok);
        EXPECT_EQ(s.started(), c.ok);
    }
    PluginRegistry::clear();
    // Built without a plugin and with an empty registry, the backend has nothing to start with.
    EXPECT_FALSE(backend_steam().init());
}

TEST(SteamBackend, CallsOnlyWhatThePluginHas) {
    FakePlugin plugin;
    // The id lies above 2^53, where a double can't hold each integer, so passing it through one
    // would change its last digits. The text compared below must match digit for digit.
    plugin.answers = {{"steamInit", true}, {"getPersonaName", "ANI"}, {"getSteamID", int64_t(76561197960287930)},
                      {"setAchievement", true}, {"storeStats", true}, {"loggedOn", true}};
    backend_steam s(&plugin, 0);
    ASSERT_TRUE(s.init());
    EXPECT_TRUE(s.is_signed_in());
    EXPECT_EQ(s.user_name(), "ANI");
    EXPECT_EQ(s.user_id(), "76561197960287930");
    // Drops the calls made by init and the getters, leaving only what unlock sends.
    plugin.calls.clear();
    s.unlock("CH3_DONE");
    EXPECT_EQ(plugin.calls, (std::vector<std::string>{"setAchievement", "storeStats"}));
    plugin.calls.clear();
    s.tick();             // no run_callbacks method: nothing is called
    s.set_stat("x", 3);   // no setStatInt: only storeStats
    EXPECT_EQ(plugin.calls, std::vector<std::string>{"storeStats"});
}

TEST(PlayGamesBackend, SignInThenThePlayerArrives) {
    FakePlugin plugin;
    plugin.answers = {{"initialize", true}, {"isAuthenticated", true}, {"loadCurrentPlayer", true},
                      {"unlockAchievement", true}};
    // Indexing creates the signal, so has_signal is already true when the backend starts.
    plugin.signals["user_authenticated"];
    plugin.signals["current_player_loaded"];
    backend_play_games g(&plugin);
    ASSERT_TRUE(g.init());
    // The player isn't loaded yet although isAuthenticated answers true: loadCurrentPlayer goes
    // out only once user_authenticated arrives below.
    EXPECT_EQ(plugin.calls, (std::vector<std::string>{"initialize", "isAuthenticated"}));
    std::vector<bool> answers;
    auto c = g.signed_in.connect([&](bool ok) { answers.push_back(ok); });
    plugin.signals["user_authenticated"].emit({true});
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(plugin.calls.back(), "loadCurrentPlayer");
    // The player comes as one string argument holding JSON, from which the name and the id are
    // read.
    plugin.signals["current_player_loaded"].emit({R"({"displayName": "SARI", "playerId": "p-1"})"});
    EXPECT_EQ(g.user_name(), "SARI");
    EXPECT_EQ(g.user_id(), "p-1");
    // The Play Games ids are not assigned, so an unlock sends nothing.
    plugin.calls.clear();
    g.unlock("");
    EXPECT_TRUE(plugin.calls.empty());
    g.unlock("ach_1");
    EXPECT_EQ(plugin.calls, std::vector<std::string>{"unlockAchievement"});
}

TEST(PlayGamesBackend, SignInWithoutTheMethodAnswersNo) {
    FakePlugin plugin;
    backend_play_games g(&plugin);
    // A plugin without an initialize method still counts as started, unlike Steam, where a missing
    // start method means failure.
    ASSERT_TRUE(g.init());
    std::vector<bool> answers;
    auto c = g.signed_in.connect([&](bool ok) { answers.push_back(ok); });
    g.sign_in();
    // One false comes back, so whoever asked to sign in isn't left waiting for a plugin that can't
    // do it.
    EXPECT_EQ(answers, std::vector<bool>{false});
    PluginRegistry::clear();
    EXPECT_FALSE(backend_play_games().init());
}

}  // namespace
