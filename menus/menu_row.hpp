#pragma once
// One row of a settings list: its text key, its label (an English source
// text, translated when drawn) and its value, whose kind decides what the
// row is: a switch (true or false), a stepper (a text of its options), a key
// rebind row ("key"), a button ("") or, with no value at all, a row that its
// screen runs itself (a submenu, the language row, BACK).
#include <string>
#include <variant>

struct MenuRow {
    enum class Kind { Switch, Stepper, Key, Button, Own };
    using Value = std::variant<std::monostate, bool, std::string>;

    std::string id;
    std::string label;
    Value value;

    Kind kind() const {
        if (std::holds_alternative<bool>(value)) return Kind::Switch;
        if (const auto* s = std::get_if<std::string>(&value)) {
            if (s->empty()) return Kind::Button;
            if (*s == "key") return Kind::Key;
            return Kind::Stepper;
        }
        return Kind::Own;
    }
    // The switch's state; false for rows that are not switches.
    bool on() const {
        const bool* b = std::get_if<bool>(&value);
        return b && *b;
    }
    // The stepper's shown text; "" for rows that are not steppers.
    std::string text() const {
        const std::string* s = std::get_if<std::string>(&value);
        return s ? *s : std::string();
    }
};
