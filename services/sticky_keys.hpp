#pragma once
// The Windows shortcut keys of sticky keys and filter keys (five Shift
// presses, holding right Shift) fire in the middle of play. At start the game
// turns those shortcuts off, where the features themselves are off, and puts
// the flags back at exit. The flags to put back are kept in a file so that a
// run that crashed is mended by the next one. Everywhere but Windows this
// does nothing.
#include <cstdint>
#include <optional>
#include <string>

class StickyKeys {
public:
    static constexpr const char* FILE_NAME = "sticky.txt";

    // True where the switch exists (Windows builds).
    static bool supported();
    // The saved flags: one unsigned decimal number, sticky-key flags in the
    // low 32 bits and filter-key flags in the high ones, optionally followed
    // by a line end. Anything else is no value.
    static std::optional<uint64_t> parse_flags(const std::string& text);
    static std::string format_flags(uint64_t flags);

    // Turns the shortcuts off, keeping the old flags in `state_file` (an
    // older file from a run that did not end is kept, so its flags win).
    // True when something was switched and must be put back.
    static bool turn_off(const std::string& state_file);
    // Puts the kept flags back and removes the file; a file that does not
    // hold a valid number is removed and logged.
    static bool restore(const std::string& state_file);
};
