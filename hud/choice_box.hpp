#pragma once
// The two-option choice: a character puts a question and the player picks
// the money way (option 0, gold) or the restoring way (option 1, green).
// There is no leaving it without a pick; the callback gets the pick once
// the choice has closed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/video/canvas.hpp"

class Hud;

// One option: title, description (both English interface texts), enabled.
struct ChoiceOption {
    std::string title;
    std::string desc;
    bool enabled = true;
};

class ChoiceBox {
public:
    static constexpr double CARD_W = 218, CARD_H = 78;

    struct Ask {
        std::string who;
        std::string text;
        std::vector<ChoiceOption> opts;
        std::function<void(int)> cb;
    };

    explicit ChoiceBox(Hud& hud) : hud_(hud) {}

    void ask(const std::string& who, const std::string& text, std::vector<ChoiceOption> opts,
             std::function<void(int)> cb);
    static eng::Rect2 _ask_box();
    static eng::Rect2 _ask_card(int k);
    void _ask_pick(int k);
    void _ask_input(eng::InputEvent& ev);
    void _draw_ask(eng::Canvas& c);

    Ask _ask;
    int _ask_sel = 0;

private:
    void focus(int k);
    Hud& hud_;
};
