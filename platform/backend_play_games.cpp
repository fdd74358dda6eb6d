// Play Games through its plugin singleton: sign-in, the current player,
// achievements and scores.
#include "platform/backend_play_games.hpp"

#include "engine/io/json.hpp"
#include "platform/plugin_registry.hpp"

namespace {

// Talks to a plugin object by method name and hears back through its signals. init connects the
// two handlers and then asks for the current state; _on_signed_in keeps the flag and requests the
// player's data, and _on_player fills in name and id when that arrives. unlock and set_stat send
// nothing until the flag is true.
PluginObject* first_registered() {
    for (const char* n : backend_play_games::PLUGIN_NAMES)
        if (PluginObject* p = PluginRegistry::find(n)) return p;
    return nullptr;
}

// The player's data comes as a map or as the JSON text of one.
eng::Variant player_map(const eng::VariantArray& args) {
    // Arguments are tried in order, and one that is neither a map nor the text of a map is passed
    // over, so (true, map) still yields the map. Nil means none fitted.
    for (const eng::Variant& a : args) {
        if (a.is_dict()) return a;
        if (a.is_string()) {
            if (auto j = eng::json::parse(a.text())) {
                eng::Variant v = eng::json::to_variant(*j);
                if (v.is_dict()) return v;
            }
        }
    }
    return {};
}

std::string first_text(const eng::Variant& m, const char* a, const char* b) {
    const eng::Variant& x = m.get(a);
    if (x.is_string()) return x.text();
    const eng::Variant& y = m.get(b);
    if (y.is_string()) return y.text();
    return "";
}

}  // namespace

backend_play_games::backend_play_games(PluginObject* plugin) : plugin_(plugin ? plugin : first_registered()) {}

eng::Variant backend_play_games::call(const std::string& name, const eng::VariantArray& args) {
    if (!has(name)) return {};
    return plugin_->call(name, args);
}

void backend_play_games::connect_first(const std::vector<std::string>& names,
                                       void (backend_play_games::*fn)(const eng::VariantArray&)) {
    // The names are alternative spellings of one signal. Stopping at the first match keeps the
    // handler from running twice where a plugin has both. plugin_ must not be null here; init
    // checks that.
    for (const std::string& n : names) {
        if (!plugin_->has_signal(n)) continue;
        conns_.push_back(plugin_->connect_signal(n, [this, fn](const eng::VariantArray& a) { (this->*fn)(a); }));
        return;
    }
}

bool backend_play_games::init() {
    if (!plugin_) return false;
    conns_.clear();
    // Both handlers are connected before the calls below, so an answer that comes during a call is
    // still heard.
    connect_first({"userAuthenticated", "user_authenticated"}, &backend_play_games::_on_signed_in);
    connect_first({"playerLoaded", "current_player_loaded"}, &backend_play_games::_on_player);
    call("initialize");
    call("isAuthenticated");
    return true;
}

void backend_play_games::_on_signed_in(const eng::VariantArray& args) {
    signed_ = !args.empty() && args[0].as_bool(false);
    if (signed_) call("loadCurrentPlayer", {false});
    signed_in.emit(signed_);
}

void backend_play_games::_on_player(const eng::VariantArray& args) {
    const eng::Variant m = player_map(args);
    // Without a map the earlier name and id stay; a map lacking both keys of a pair empties that
    // field.
    if (!m.is_dict()) return;
    name_ = first_text(m, "displayName", "display_name");
    player_id_ = first_text(m, "playerId", "player_id");
}

void backend_play_games::sign_in() {
    // This also covers a null plugin. Otherwise the answer comes later, through _on_signed_in.
    if (!has("signIn")) {
        signed_in.emit(false);
        return;
    }
    call("signIn");
}

void backend_play_games::unlock(const std::string& api_id) {
    if (!signed_ || api_id.empty()) return;
    call("unlockAchievement", {api_id});
}

void backend_play_games::set_stat(const std::string& api_id, int value) {
    if (!signed_ || api_id.empty()) return;
    call("submitScore", {api_id, value});
}
