/*
 * Opens a keyed dialog, types its pages out at a steady rate and draws the result. talk() fills
 * the pages and replaces _talk, the state that the other methods share. tick() then raises
 * _talk.n, the count of characters typed, and _talk_next() completes the page, turns it or closes
 * the dialog. Drawing changes nothing: it derives the visible lines, the portrait's motion and the
 * prompt from _talk and the HUD's clock.
 */
#include "hud/talk_box.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/core/utf8.hpp"
#include "hud/hud.hpp"

namespace {

// The search resumes after the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty, since an empty string is found at each position and the loop
// would not end.
void replace_all(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

}  // namespace

std::string TalkBox::fill(const std::string& page, int num) {
    std::string s = page;
    // The closing brace is part of the search text, so "{DAY}" does not match inside "{DAYS}" and
    // the order of these calls is free.
    replace_all(s, "{DAYS}", std::to_string(Game.days_since_contract()));
    replace_all(s, "{DAY}", std::to_string(Game.day));
    replace_all(s, "{N}", std::to_string(num));
    replace_all(s, "{MARKS}", std::to_string(Game.stats.get("land_marks", 0)));
    return s;
}

void TalkBox::talk(const std::string& key, std::function<void()> done, int num) {
    const DialogEntry e = Game.dialog(key);
    std::vector<std::string> pages;
    pages.reserve(e.pages.size());
    // Filled once, at opening: the numbers stay as they were even if the game's values change
    // while the dialog is up.
    for (const auto& p : e.pages) pages.push_back(fill(p, num));
    // Whatever was open, another dialog included, gives way; its callback is dropped.
    hud_._set_menu("talk");
    _talk = TalkState{e.speaker, std::move(pages), 0, 0.0, std::move(done)};
}

int TalkBox::page_len() const {
    // Out of range counts as length 0, so typing() is false and _talk_next() can close a dialog
    // that has no pages.
    if (_talk.i < 0 || _talk.i >= int(_talk.pages.size())) return 0;
    return int(eng::utf8::length(_talk.pages[size_t(_talk.i)]));
}

bool TalkBox::typing() const { return _talk.n < page_len(); }

void TalkBox::tick(double delta) {
    const int len = page_len();
    const int before = int(std::floor(_talk.n));
    // At 60 ticks a second this adds 0.8 characters a tick. The cap makes n land exactly on the
    // length, which is what ends typing().
    _talk.n = std::min(double(len), _talk.n + TYPE_RATE * delta);
    const int after = int(std::floor(_talk.n));
    // A soft tick on every third letter.
    if (after != before && after % 3 == 0) Game.sfx("ui_move", -8.0);
}

void TalkBox::_talk_next() {
    if (typing()) {
        _talk.n = page_len();
        return;
    }
    if (_talk.i + 1 < int(_talk.pages.size())) {
        Game.sfx("ui_move");
        ++_talk.i;
        _talk.n = 0;
        return;
    }
    Game.sfx("ui_move");
    // The callback runs once, after the HUD is back in play; it may open the
    // next dialog at once.
    std::function<void()> done = std::move(_talk.done);
    // A moved-from std::function has no specified content, hence the explicit clear. Running the
    // local one lets the callback replace _talk without destroying the function being run.
    _talk.done = nullptr;
    hud_._set_menu("");
    if (done) done();
}

// With the lines "AB" and "CD" and n = 4, the first takes 2 and its break 1, leaving 1, so the
// result is "AB", "C".
std::vector<std::string> TalkBox::typed_lines(const std::vector<std::string>& lines, int n) {
    std::vector<std::string> out;
    int left = std::max(0, n);
    for (const auto& l : lines) {
        if (left <= 0) break;
        const int len = int(eng::utf8::length(l));
        out.push_back(std::string(eng::utf8::cut(l, size_t(std::min(left, len)))));
        // The space the line break stands for counts as one character.
        left -= len + 1;
    }
    return out;
}

void TalkBox::_draw_talk(eng::Canvas& c) {
    HudKit& kit = hud_.kit;
    const eng::Rect2 r = kit._dialog(c, BOX, "", 0.3);
    const bool speaker = !_talk.who.empty();
    const double tx = r.pos.x + (speaker ? 62 : 16);
    const double tw = speaker ? 342 : 388;
    const int64_t ms = hud_.now_ms();
    if (speaker) {
        const eng::Rect2 box{r.pos.x + 14, r.pos.y + 20, FACE_BOX, FACE_BOX};
        c.rect(box.grow(1), GameCore::INK);
        c.texture_rect(kit._icon("face_bg"), box, {0, 0, FACE_BOX, FACE_BOX});
        // The face rises into its box as the dialog opens, and nods while it talks.
        const double rise = std::max(0.0, std::round((1 - HudKit::_ease_back(hud_._open_t)) * 14));
        const double nod = typing() ? double((ms / 110) % 2)
                                    : std::round(0.5 + 0.5 * std::sin(double(ms) / 900.0));
        c.push_clip(box);
        c.texture(kit._icon("face_" + _talk.who), {box.pos.x + 3, box.pos.y + 3 + rise + nod});
        c.pop_clip();
    }
    // The name plate on the frame's top-left edge.
    auto name = GameCore::NAMES.find(_talk.who);
    const std::string who = name == GameCore::NAMES.end() ? std::string("LINDUNG") : name->second;
    const double nw = Game.text_width(who) + 12;
    const eng::Rect2 plate{r.pos.x + 10, r.pos.y - 7, nw, 13};
    c.rect(plate, GameCore::INK);
    c.rect({plate.pos.x + 1, plate.pos.y + 1, nw - 2, 11}, HudKit::BROWN);
    Game.draw_text(c, plate.pos.x + 6, plate.pos.y + 3, who, HudKit::PAPER);

    if (_talk.i >= 0 && _talk.i < int(_talk.pages.size())) {
        // Wrapped whole, so lines stay put while the letters appear.
        const auto lines = HudKit::_wrap(_talk.pages[size_t(_talk.i)], tw);
        double y = r.pos.y + 18;
        for (const auto& l : typed_lines(lines, int(std::floor(_talk.n)))) {
            Game.draw_text(c, tx, y, l, GameCore::INK);
            y += LINE_H;
        }
    }
    const double bottom = r.pos.y + r.size.y;
    if (!typing()) {
        // Also true when there are no pages, where the counter below reads 1/1.
        const bool last = _talk.i + 1 >= int(_talk.pages.size());
        const double bob = double((ms / 400) % 2);
        Game.draw_keys(c, r.pos.x + r.size.x - 10, bottom - 17 + bob, last ? "E CLOSE" : "E NEXT", HudKit::COPPER,
                       1.0);
    }
    char count[32];
    std::snprintf(count, sizeof count, "%d/%d", _talk.i + 1, std::max(1, int(_talk.pages.size())));
    Game.draw_text(c, r.pos.x + 10, bottom - 12, count, HudKit::GREY);
}
