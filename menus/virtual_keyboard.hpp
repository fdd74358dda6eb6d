#pragma once
// The on-screen keyboard of phones and tablets, shown while a player name
// is typed. This build's platforms have none: the stand-in offers nothing
// and keeps what it was asked, so tests and the name box see the calls. A
// platform layer with a keyboard installs one of its own.
#include <string>

class VirtualKeyboard {
public:
    virtual ~VirtualKeyboard() = default;
    virtual bool available() const { return false; }
    virtual void show(const std::string& text, int max_len) {
        shown = true;
        this->text = text;
        this->max_len = max_len;
    }
    virtual void hide() { shown = false; }

    bool shown = false;
    std::string text;
    int max_len = 0;
};
