#pragma once
// The character dialog: a box at the bottom of the screen in which a
// character (or the narrator) says the pages of a keyed dialog, typed out
// letter by letter, with a rising, nodding portrait. Its callback runs once
// the dialog has closed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

class Hud;

// The open dialog; it keeps its last contents after closing.
struct TalkState {
    std::string who;                  // speaker id, "" for the narrator
    std::vector<std::string> pages;   // placeholders already filled
    int i = 0;                        // page shown
    double n = 0.0;                   // characters of the page typed so far
    std::function<void()> done;       // runs after the dialog has closed
};

class TalkBox {
public:
    static constexpr double TYPE_RATE = 48.0;   // characters a second
    static constexpr eng::Rect2 BOX{110, 262, 420, 80};
    static constexpr double LINE_H = 11;
    static constexpr double FACE_BOX = 38;

    explicit TalkBox(Hud& hud) : hud_(hud) {}

    void talk(const std::string& key, std::function<void()> done = nullptr, int num = 0);
    // A page's text with "{DAYS}", "{DAY}", "{N}" and "{MARKS}" filled in.
    static std::string fill(const std::string& page, int num);
    // Typing, while the dialog is open.
    void tick(double delta);
    // One advance: completes a typing page, else turns it, else closes.
    void _talk_next();
    void _draw_talk(eng::Canvas& c);

    // Characters in the current page, and whether it is still typing.
    int page_len() const;
    bool typing() const;
    // The lines of a page as drawn: the first n characters, a line break's
    // space counting as one.
    static std::vector<std::string> typed_lines(const std::vector<std::string>& lines, int n);

    TalkState _talk;

private:
    Hud& hud_;
};
