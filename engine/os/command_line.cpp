/*
 * Keeps the engine list, the user list and a joined list in step: adding an argument writes to the
 * joined list as well as to its own. Lookups scan the user list only, so engine options stay
 * invisible to them.
 */
#include "engine/os/command_line.hpp"

namespace eng {

CommandLine::CommandLine(int argc, const char* const* argv) {
    if (argc > 0 && argv && argv[0]) program_ = argv[0];
    for (int i = 1; i < argc; ++i)
        if (argv[i]) add_user_arg(argv[i]);
}

void CommandLine::set_args(std::vector<std::string> engine, std::vector<std::string> user) {
    engine_ = std::move(engine);
    user_ = std::move(user);
    // The joined list is rebuilt with engine arguments first, whatever order they were typed in.
    all_ = engine_;
    all_.insert(all_.end(), user_.begin(), user_.end());
}

void CommandLine::add_engine_arg(std::string a) {
    // Copied first, because the next line moves the text out of a.
    all_.push_back(a);
    engine_.push_back(std::move(a));
}

void CommandLine::add_user_arg(std::string a) {
    all_.push_back(a);
    user_.push_back(std::move(a));
}

bool CommandLine::has_user_arg(std::string_view arg) const {
    for (const auto& a : user_)
        if (a == arg) return true;
    return false;
}

std::optional<std::string> CommandLine::user_value(std::string_view prefix) const {
    // An argument equal to the prefix gives an empty string, not nullopt.
    for (const auto& a : user_)
        if (a.size() >= prefix.size() && std::string_view(a).substr(0, prefix.size()) == prefix)
            return a.substr(prefix.size());
    return std::nullopt;
}

CommandLine& CommandLine::global() {
    static CommandLine c;
    return c;
}

}  // namespace eng
