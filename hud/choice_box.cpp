/*
 * Puts a question with up to two option cards and reports the pick. ask() stores the question with
 * its callback and opens the "ask" menu; _ask_input then moves the focus or hands a card's index
 * to _ask_pick, which closes the menu before it runs the callback. Input and drawing both place
 * the cards with _ask_card, at rest; only _draw_ask adds the dialog's slide.
 */
#include "hud/choice_box.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/input/keys.hpp"
#include "hud/hud.hpp"

eng::Rect2 ChoiceBox::_ask_box() { return HudKit::_dlg_rect(480, 196); }

// The second card starts 226 further right: a card's 218 and a gap of 8. In a dialog 480 wide it
// ends at 18 + 226 + 218 = 462, leaving the same margin of 18 as on the left.
eng::Rect2 ChoiceBox::_ask_card(int k) {
    const eng::Rect2 f = _ask_box();
    return {f.pos.x + 18 + 226 * k, f.pos.y + 86, CARD_W, CARD_H};
}

void ChoiceBox::ask(const std::string& who, const std::string& text, std::vector<ChoiceOption> opts,
                    std::function<void(int)> cb) {
    hud_._set_menu("ask");
    _ask = Ask{who, text, std::move(opts), std::move(cb)};
    // The focus starts on an option that can be taken.
    _ask_sel = (!_ask.opts.empty() && !_ask.opts[0].enabled && _ask.opts.size() > 1) ? 1 : 0;
}

void ChoiceBox::_ask_pick(int k) {
    // With no options, confirming index 0 stops here and the question stays open.
    if (k < 0 || k >= int(_ask.opts.size())) return;
    if (!_ask.opts[size_t(k)].enabled) {
        // The only option the game disables is a paid one.
        hud_.kit._say("NOT ENOUGH COINS", false);
        return;
    }
    // The callback may call ask() again, which overwrites _ask; held in a local, the running
    // function outlives that.
    std::function<void(int)> cb = std::move(_ask.cb);
    _ask.cb = nullptr;
    Game.sfx("goal");
    // Closing comes first, or it would shut a menu the callback opens.
    hud_._set_menu("");
    if (cb) cb(k);
}

void ChoiceBox::focus(int k) {
    _ask_sel = k;
    Game.sfx("ui_move");
}

void ChoiceBox::_ask_input(eng::InputEvent& ev) {
    const int n = int(std::min<size_t>(2, _ask.opts.size()));
    if (Hud::_act(ev, "move_left") || Hud::_act(ev, "move_up")) {
        focus(0);
        return;
    }
    if (Hud::_act(ev, "move_right") || Hud::_act(ev, "move_down")) {
        // Gives 1 for two options and 0 for one or none, so the focus never lands past the last
        // card.
        focus(std::min(1, std::max(0, n - 1)));
        return;
    }
    if (ev.kind == eng::InputKind::MouseMotion) {
        // The focused card is skipped, or its sound would repeat on every motion over it.
        for (int k = 0; k < n; ++k)
            if (k != _ask_sel && _ask_card(k).has_point(ev.position)) focus(k);
        return;
    }
    if (ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_LEFT) {
        for (int k = 0; k < n; ++k) {
            if (_ask_card(k).has_point(ev.position)) {
                _ask_pick(k);
                return;
            }
        }
        return;
    }
    if (Hud::_act(ev, "interact") ||
        (ev.kind == eng::InputKind::Key && ev.pressed && !ev.echo && ev.scan_code == eng::KEY_ENTER))
        _ask_pick(_ask_sel);
}

void ChoiceBox::_draw_ask(eng::Canvas& c) {
    HudKit& kit = hud_.kit;
    const eng::Rect2 f = kit._dialog(c, _ask_box(), "YOUR CHOICE", 0.7);
    const double slide = f.pos.y - _ask_box().pos.y;
    const bool speaker = !_ask.who.empty();
    if (speaker) {
        const eng::Rect2 box{f.pos.x + 18, f.pos.y + 20, 38, 38};
        c.rect(box.grow(1), GameCore::INK);
        c.rect(box, HudKit::TEAL);
        c.rect({box.pos.x, box.pos.y + 28, 38, 10}, HudKit::SEA);
        c.push_clip(box);
        c.texture(kit._icon("face_" + _ask.who), {box.pos.x + 3, box.pos.y + 6});
        c.pop_clip();
        auto name = GameCore::NAMES.find(_ask.who);
        if (name != GameCore::NAMES.end())
            Game.draw_text_centered(c, box.center().x, box.pos.y + 42, name->second, HudKit::BROWN);
    }
    // Beside a portrait the text starts at 66: margin 18, portrait 38, gap 10. At a width of 480
    // that leaves 396 for each line, against 444 without a speaker.
    const double qx = f.pos.x + (speaker ? 66 : 18);
    const double qw = f.pos.x + f.size.x - 18 - qx;
    double y = f.pos.y + 24;
    // Wrapped after translation, since the translated text sets the line lengths.
    for (const auto& l : HudKit::_wrap(Game.t(_ask.text), qw)) {
        Game.draw_text(c, qx, y, l, GameCore::INK);
        y += 11;
    }
    for (int k = 0; k < int(std::min<size_t>(2, _ask.opts.size())); ++k) {
        const ChoiceOption& o = _ask.opts[size_t(k)];
        eng::Rect2 r = _ask_card(k);
        r.pos.y += slide;
        const bool on = k == _ask_sel;
        const eng::Color edge = o.enabled ? GameCore::INK : HudKit::GREY;
        const eng::Color text = o.enabled ? GameCore::INK : HudKit::GREY;
        if (on) c.rect_outline(r.grow(2), HudKit::COPPER, 2);
        HudKit::_q_box(c, r, on ? HudKit::HIGHLIGHT : HudKit::PAPER, edge);
        const eng::Color mark = k == 0 ? GameCore::GOLD : HudKit::GREEN;
        c.rect({r.pos.x + 8, r.pos.y + 8, 8, 8}, edge);
        c.rect({r.pos.x + 9, r.pos.y + 9, 6, 6}, o.enabled ? mark : HudKit::SAND);
        Game.draw_text(c, r.pos.x + 22, r.pos.y + 9, o.title, text);
        double dy = r.pos.y + 26;
        for (const auto& l : HudKit::_wrap(Game.t(o.desc), r.size.x - 16)) {
            Game.draw_text(c, r.pos.x + 8, dy, l, o.enabled ? HudKit::BROWN : HudKit::GREY);
            dy += 11;
        }
    }
    kit._dialog_foot(c, f, "A/D CHOOSE   E CONFIRM");
}
