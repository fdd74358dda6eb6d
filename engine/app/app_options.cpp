/*
 * Walks the command line once, left to right, and sorts it into an AppOptions. Each argument is
 * first recorded as the engine's, and the branch that recognises no option hands it to the game
 * instead. A value that passes its check lands in its field; a bad one leaves the field alone and
 * adds a line to messages, or to errors for the frame limit, which turns ok() false. Nothing is
 * logged here, so the caller has to read both lists.
 */
#include "engine/app/app_options.hpp"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

// A whole number and nothing else: no sign, spaces, fraction or suffix.
bool parse_count(const std::string& s, long long& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that is no digit, so "60x" leaves p short of the
    // end, and a number too big for long long sets ec. Either way out keeps its old value.
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

AppOptions AppOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // A null entry becomes an empty string, since building a std::string from null is undefined.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    AppOptions o = parse(args);
    if (argc > 0 && argv && argv[0]) o.program = argv[0];
    return o;
}

AppOptions AppOptions::parse(const std::vector<std::string>& args) {
    AppOptions o;
    auto refuse = [&](const std::string& opt, const std::string& value, const char* why) {
        o.messages.push_back("engine option " + opt + ": wrong value \"" + value + "\" (" + why +
                             "), using the default");
    };
    auto take_max_frames = [&](const std::string& value) {
        long long n = 0;
        // 0 is refused because max_frames uses it for "no watchdog".
        if (!parse_count(value, n) || n < 1) {
            o.errors.push_back("engine option --max-frames: wrong value \"" + value +
                               "\" (a whole number above 0), not running without the watchdog");
            return;
        }
        o.max_frames = n;
    };
    auto take_fps = [&](const std::string& value) {
        long long v = 0;
        if (!parse_count(value, v) || v < 1 || v > MAX_FIXED_FPS) {
            refuse("--fixed-fps", value, "a whole number from 1 to 1000");
            return;
        }
        o.fixed_fps = int(v);
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        o.args.push_back({a, true});
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-fps") {
            // The value is the next argument, unless that is another option.
            if (i + 1 < args.size() && !starts_with(args[i + 1], "--")) {
                // Only a leading "--" marks another option, so "-5" is taken as the value here and
                // then refused.
                o.args.push_back({args[i + 1], true});
                take_fps(args[++i]);
            } else {
                o.messages.push_back("engine option --fixed-fps: needs a number of frames per second, "
                                     "using the default");
            }
        } else if (starts_with(a, "--fixed-fps=")) {
            // 12 is the length of "--fixed-fps=", so "--fixed-fps=60" passes on "60".
            take_fps(a.substr(12));
        } else if (starts_with(a, "--scene=")) {
            std::string v = a.substr(8);
            if (v.empty()) refuse("--scene", v, "a scene name");
            else o.scene = v;
        } else if (a == "--max-frames") {
            if (i + 1 < args.size() && !starts_with(args[i + 1], "--")) {
                o.args.push_back({args[i + 1], true});
                take_max_frames(args[++i]);
            } else {
                o.errors.push_back("engine option --max-frames: needs a number of frames, "
                                   "not running without the watchdog");
            }
        } else if (starts_with(a, "--max-frames=")) {
            take_max_frames(a.substr(13));
        } else if (starts_with(a, "--assets=")) {
            std::string v = a.substr(9);
            std::error_code ec;
            // With ec given, a failed lookup returns false instead of throwing.
            if (v.empty() || !std::filesystem::is_directory(v, ec)) refuse("--assets", v, "an existing folder");
            else o.assets_dir = v;
        } else {
            o.user_args.push_back(a);
            // This branch pushes no value, so back() is still this argument's own entry.
            o.args.back().engine = false;
        }
    }
    return o;
}

}  // namespace eng
