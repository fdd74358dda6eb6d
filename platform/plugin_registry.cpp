// Plugin objects by name.
#include "platform/plugin_registry.hpp"

// Set, find and clear all share one map, built on first use, so registering during static
// initialisation works too.
std::map<std::string, PluginObject*>& PluginRegistry::table() {
    static std::map<std::string, PluginObject*> t;
    return t;
}

void PluginRegistry::set(const std::string& name, PluginObject* plugin) {
    // A repeated name replaces the old pointer without deleting its plugin.
    if (plugin) table()[name] = plugin;
    else table().erase(name);
}

PluginObject* PluginRegistry::find(const std::string& name) {
    auto& t = table();
    // Unlike operator[], find adds no null entry for an unknown name.
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

void PluginRegistry::clear() { table().clear(); }
