#pragma once
// The command line split in two: the engine's own options (taken by the app
// before the game looks) and the user arguments the game sees. Only a
// container; the app decides which arguments are engine options.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class CommandLine {
public:
    CommandLine() = default;
    // Everything after the program name becomes a user argument.
    CommandLine(int argc, const char* const* argv);

    const std::string& program() const { return program_; }
    const std::vector<std::string>& all() const { return all_; }
    const std::vector<std::string>& engine_args() const { return engine_; }
    const std::vector<std::string>& user_args() const { return user_; }

    void set_program(std::string p) { program_ = std::move(p); }
    void set_args(std::vector<std::string> engine, std::vector<std::string> user);
    void add_engine_arg(std::string a);
    void add_user_arg(std::string a);

    // Exact match among the user arguments ("--dev").
    bool has_user_arg(std::string_view arg) const;
    // The text after `prefix` of the first user argument that starts with it
    // ("--lang=" on "--lang=id" gives "id"); nullopt when none does.
    std::optional<std::string> user_value(std::string_view prefix) const;

    // The command line of this run, filled by the app at start-up.
    static CommandLine& global();

private:
    std::string program_;
    std::vector<std::string> all_;
    std::vector<std::string> engine_;
    std::vector<std::string> user_;
};

}  // namespace eng
