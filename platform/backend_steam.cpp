// Steam through its plugin object: start-up with the app id in the
// environment, callbacks each frame, names, achievements and stats.
#include "platform/backend_steam.hpp"

#include <cstdlib>

#include "engine/core/log.hpp"
#include "platform/plugin_registry.hpp"

namespace {

// Drives Steam through a plugin object whose methods are looked up by name. init has to succeed
// first: it sets started_, and until then tick, the names, achievements and stats do nothing or
// answer empty. Each call goes through has, so a method the plugin lacks gives nil instead of
// being called.
void set_env(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

}  // namespace

backend_steam::backend_steam(PluginObject* plugin, long long app_id)
    : plugin_(plugin ? plugin : PluginRegistry::find(PLUGIN_NAME)), app_id_(app_id) {}

bool backend_steam::has(const std::string& name) const { return plugin_ && plugin_->has_method(name); }

eng::Variant backend_steam::call(const std::string& name, const eng::VariantArray& args) const {
    if (!has(name)) return {};
    return plugin_->call(name, args);
}

bool backend_steam::start_ok(const eng::Variant& result) {
    // A map {status: 0} passes and {status: 2} fails. A map whose status is not a finite number
    // fails too, even though a plain nil result counts as success.
    if (result.is_dict()) {
        const eng::Variant& status = result.get("status");
        return status.is_finite_number() && status.as_int(-1) == 0;
    }
    return result.is_nil() || result.as_bool(false);
}

bool backend_steam::init() {
    // Reset first, so that a repeated init that fails leaves the backend switched off.
    started_ = false;
    if (!plugin_) return false;
    // Steam reads these variables while it starts, so they must be set before the init call below.
    if (app_id_ != 0) {
        const std::string id = std::to_string(app_id_);
        set_env("SteamAppId", id);
        set_env("SteamGameId", id);
    }
    bool ok = false;
    // Only one start method is called, steamInitEx where the plugin has both. With neither, ok
    // stays false and init fails.
    if (has("steamInitEx")) ok = start_ok(call("steamInitEx", {false}));
    else if (has("steamInit")) ok = start_ok(call("steamInit", {false}));
    // This can only turn a good start into a failure; a plugin without the method is taken at its
    // word.
    if (ok && has("isSteamRunning")) ok = call("isSteamRunning").as_bool(false);
    if (!ok) {
        eng::log::warning(NOT_READY);
        return false;
    }
    started_ = true;
    return true;
}

void backend_steam::tick() {
    if (started_) call("run_callbacks");
}

bool backend_steam::is_signed_in() const {
    if (!started_) return false;
    // Without this method, a started Steam counts as signed in.
    if (has("loggedOn")) return call("loggedOn").as_bool(false);
    return true;
}

void backend_steam::sign_in() { signed_in.emit(is_signed_in()); }

std::string backend_steam::user_name() const {
    if (!started_) return "";
    return call("getPersonaName").as_string();
}

std::string backend_steam::user_id() const {
    if (!started_) return "";
    // Steam ids are 64-bit numbers; a plugin may hand them over as either.
    const eng::Variant v = call("getSteamID");
    if (v.is_int()) return std::to_string(v.as_int());
    return v.as_string();
}

void backend_steam::unlock(const std::string& api_id) {
    if (!started_ || api_id.empty()) return;
    call("setAchievement", {api_id});
    // setAchievement changes only the local state; storeStats is what sends it to Steam.
    call("storeStats");
}

void backend_steam::set_stat(const std::string& api_id, int value) {
    if (!started_ || api_id.empty()) return;
    call("setStatInt", {api_id, value});
    call("storeStats");
}
