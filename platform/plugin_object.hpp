#pragma once
// A platform plugin as the game sees it: an object outside the program that
// answers calls by method name and emits signals by name. The account
// backends talk to their platform only through this, and call a method only
// after asking whether the plugin has it, so a plugin of another version
// that lacks a method never breaks the game.
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/io/variant.hpp"

class PluginObject {
public:
    virtual ~PluginObject() = default;
    virtual bool has_method(const std::string& name) const = 0;
    // Nil for a method the plugin lacks.
    virtual eng::Variant call(const std::string& name, const eng::VariantArray& args = {}) = 0;
    virtual bool has_signal(const std::string& name) const = 0;
    // An empty connection for a signal the plugin lacks.
    virtual eng::Connection connect_signal(const std::string& name,
                                           std::function<void(const eng::VariantArray&)> fn) = 0;
};
