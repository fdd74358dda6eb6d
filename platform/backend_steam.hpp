#pragma once
// Steam, reached through its plugin object "Steam" when one is present in
// this run (see PluginRegistry). Without the plugin, or when Steam does not
// start, init() answers false and the account service stays offline.
#include <string>

#include "platform/backend_base.hpp"
#include "platform/plugin_object.hpp"

class backend_steam : public backend_base {
public:
    // Our Steam app id; 0 while the game has none, and then nothing is put
    // into the environment.
    static constexpr long long STEAM_APP_ID = 0;
    static constexpr const char* PLUGIN_NAME = "Steam";
    static constexpr const char* NOT_READY =
        "Steam tidak siap (klien tidak berjalan / App ID belum diatur) - mode offline";

    // With no plugin given, the one registered under PLUGIN_NAME is used.
    explicit backend_steam(PluginObject* plugin = nullptr, long long app_id = STEAM_APP_ID);

    std::string id() const override { return "steam"; }
    std::string display() const override { return "STEAM"; }
    bool init() override;
    void tick() override;
    bool is_signed_in() const override;
    void sign_in() override;
    std::string user_name() const override;
    std::string user_id() const override;
    void unlock(const std::string& api_id) override;
    void set_stat(const std::string& api_id, int value) override;
    bool cloud_supported() const override { return started_; }

    bool started() const { return started_; }

private:
    // Calls the method when the plugin has it; nil otherwise.
    eng::Variant call(const std::string& name, const eng::VariantArray& args = {}) const;
    bool has(const std::string& name) const;
    // How the start call answered: a map succeeds with "status" 0, anything
    // else when it is nil or true.
    static bool start_ok(const eng::Variant& result);

    PluginObject* plugin_;
    long long app_id_;
    bool started_ = false;
};
