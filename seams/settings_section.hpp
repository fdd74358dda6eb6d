#pragma once
// A service that keeps its own sections of settings.cfg (the input manager:
// "keys" and "touch"; the graphics settings: "graphics"). Start-up registers
// them with Game (Game._cfg_input, Game._cfg_graphics); save_settings and
// _load_settings call them in that order and skip the ones not registered.
namespace eng {
class ConfigFile;
}

class SettingsSection {
public:
    virtual ~SettingsSection() = default;
    virtual void save_cfg(eng::ConfigFile& cf) = 0;
    virtual void load_cfg(const eng::ConfigFile& cf) = 0;
};
