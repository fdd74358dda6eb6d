#pragma once
// Google Play Games, reached through the first of its plugin singletons that
// is present in this run (Android builds only; see PluginRegistry). Sign-in
// and the player's data arrive later through the plugin's signals.
#include <array>
#include <string>
#include <vector>

#include "platform/backend_base.hpp"
#include "platform/plugin_object.hpp"

class backend_play_games : public backend_base {
public:
    // Tried in this order; the first present is used.
    static constexpr std::array<const char*, 4> PLUGIN_NAMES = {
        "EngPlayGamesServices", "EngPlayGameServices", "PlayGameServices", "EngGooglePlayGames"};

    // With no plugin given, the first registered under PLUGIN_NAMES is used.
    explicit backend_play_games(PluginObject* plugin = nullptr);

    std::string id() const override { return "play_games"; }
    std::string display() const override { return "GOOGLE PLAY GAMES"; }
    bool init() override;
    bool is_signed_in() const override { return signed_; }
    void sign_in() override;
    std::string user_name() const override { return name_; }
    std::string user_id() const override { return player_id_; }
    void unlock(const std::string& api_id) override;
    void set_stat(const std::string& api_id, int value) override;

private:
    bool has(const std::string& name) const { return plugin_ && plugin_->has_method(name); }
    eng::Variant call(const std::string& name, const eng::VariantArray& args = {});
    void connect_first(const std::vector<std::string>& names, void (backend_play_games::*fn)(const eng::VariantArray&));
    void _on_signed_in(const eng::VariantArray& args);
    void _on_player(const eng::VariantArray& args);

    PluginObject* plugin_;
    bool signed_ = false;
    std::string name_;
    std::string player_id_;
    std::vector<eng::Connection> conns_;
};
