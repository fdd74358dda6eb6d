#pragma once
// The plugin objects present in this run, by name ("Steam", the Play Games
// singletons). Whatever bridges a platform into the program registers its
// object here at start-up; a build without such a bridge has none, and the
// account service then runs offline. Tests register fakes.
#include <map>
#include <string>

#include "platform/plugin_object.hpp"

class PluginRegistry {
public:
    // The registry does not own the plugin; null removes the name.
    static void set(const std::string& name, PluginObject* plugin);
    static PluginObject* find(const std::string& name);
    static bool has(const std::string& name) { return find(name) != nullptr; }
    static void clear();

private:
    static std::map<std::string, PluginObject*>& table();
};
