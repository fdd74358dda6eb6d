// The film overlay's drawing. Every text goes through Game's text drawing,
// which upper-cases, translates and swaps key names for the current binds.
#include "story/film_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/texture.hpp"
#include "story/cinema.hpp"

namespace {

using eng::Color;
using eng::Rect2;

const Color WARM_GREY = Color::hex("b9ab98");
const Color GREY = Color::hex("a39c9c");
const Color DOT_OFF = Color::hex("3b3440");
const Color FACE_FRAME = Color::hex("f6efe0");

Color with_a(Color c, double a) {
    c.a = float(std::clamp(a, 0.0, 1.0) * c.a);
    return c;
}

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

Color lighten(Color c, double k) {
    return Color(float(c.r + (1 - c.r) * k), float(c.g + (1 - c.g) * k), float(c.b + (1 - c.b) * k), c.a);
}

Color darken(Color c, double k) { return Color(float(c.r * (1 - k)), float(c.g * (1 - k)), float(c.b * (1 - k)), c.a); }

int tw(const std::string& s) { return Game.text_width(s); }

void text_right(eng::Canvas& c, double right, double y, const std::string& s, Color col) {
    Game.draw_text(c, std::round(right - tw(s)), y, s, col);
}

}  // namespace

FilmOverlay::FilmOverlay(Cinema& c) : eng::Node("FilmOverlay"), cin_(c) {}

// ---------------------------------------------------------------------------
// Pure steps
// ---------------------------------------------------------------------------

double FilmOverlay::ease_out(double x) {
    x = clamp01(x);
    return 1.0 - std::pow(1.0 - x, 3.0);
}

std::vector<std::string> FilmOverlay::wrap(const std::string& text, double width, const WidthFn& w) {
    std::vector<std::string> lines;
    std::string cur;
    size_t at = 0;
    while (at <= text.size()) {
        size_t sp = text.find(' ', at);
        if (sp == std::string::npos) sp = text.size();
        const std::string word = text.substr(at, sp - at);
        at = sp + 1;
        if (word.empty() && sp == text.size() && cur.empty() && lines.empty()) break;
        const std::string joined = cur.empty() ? word : cur + " " + word;
        if (cur.empty() || w(joined) <= width) {
            cur = joined;
        } else {
            lines.push_back(cur);
            cur = word;
        }
        if (sp == text.size()) break;
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

int FilmOverlay::typed_count(bool full, double t, int n) {
    if (full) return n;
    return std::min(n, int(std::max(0.0, t - 0.5) * Cinema::TYPE_CPS));
}

std::vector<std::string> FilmOverlay::typed_lines(const std::vector<std::string>& lines, int typed) {
    std::vector<std::string> out;
    int used = 0;
    for (const std::string& l : lines) {
        const int show = std::clamp(typed - used, 0, int(l.size()));
        out.push_back(l.substr(0, size_t(show)));
        used += int(l.size()) + 1;
    }
    return out;
}

Rect2 FilmOverlay::card_rect(int k, bool stacked, bool impact) {
    if (stacked) return {61.0 + 264.0 * (k % 2), 106.0 + 78.0 * (k / 2), 254, 70};
    if (impact && k == 3) return {48.0 + 140.0 * k, 114, 124, 118};
    return {48.0 + 140.0 * k, 117, 124, 112};
}

double FilmOverlay::card_fade(int k, double t, bool full) {
    if (full) return 1.0;
    return clamp01((t - 0.5 - 0.8 * k) / 0.3);
}

std::string FilmOverlay::place_day_text(int day, double clock_h) {
    double h = std::clamp(clock_h, 0.0, 23.99);
    const int hh = int(h);
    const int mm = int((h - hh) * 60.0) / 10 * 10;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hh, mm);
    return Game.t("DAY") + " " + std::to_string(day) + "  " + buf;
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void FilmOverlay::_draw(eng::Canvas& c) {
    if (!cin_._on || cin_.clean) return;
    c.set_view({});
    draw_letterbox(c);
    // While switching (or before the first shot) only the bars show.
    const ShotRow* row = cin_.shot();
    if (cin_._switching || !row) return;
    // The title banner over a chapter's first shot, else the place card.
    const auto ch = Cinema::TITLES().find(cin_._id);
    if (ch != Cinema::TITLES().end() && cin_._placed == 1 && cin_._t < 4.6 && !cin_._goal) {
        draw_title_banner(c, ch->second);
    } else if (cin_._info_t < 4.0 && !cin_._goal && !row->is_card()) {
        draw_place_card(c);
    }
    // The goal card stands alone.
    if (cin_._goal) {
        draw_goal_card(c);
        return;
    }
    if (row->is_card()) draw_card(c, *row);
    else if (row->is_speech()) draw_speech(c, *row);
    else draw_narration(c, *row);
    draw_hints(c, cin_.text_whole());
    draw_dots(c);
}

void FilmOverlay::draw_letterbox(eng::Canvas& c) {
    const double h = std::round(Cinema::BAR * std::clamp(cin_._bars, 0.0, 1.0));
    if (h <= 0) return;
    c.rect({0, 0, double(GameCore::VW), h}, GameCore::INK);
    c.rect({0, GameCore::VH - h, double(GameCore::VW), h}, GameCore::INK);
}

void FilmOverlay::draw_narration(eng::Canvas& c, const ShotRow& row) {
    const std::string text = Game.t(row.text);
    const auto lines = wrap(text, 560, tw);
    const auto shown = typed_lines(lines, typed_count(cin_._full, cin_._t, int(text.size())));
    const double top = narration_top(int(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (shown[i].empty()) continue;
        const double x = std::round(320.0 - tw(lines[i]) / 2.0);
        Game.draw_text(c, x, top + 12.0 * double(i), shown[i], GameCore::CREAM);
    }
}

void FilmOverlay::draw_speech(eng::Canvas& c, const ShotRow& row) {
    const double y0 = 310;
    const double off = std::round(10.0 * (1.0 - ease_out(cin_._t / 0.35)));
    c.rect({12, y0 + 7 + off, 36, 36}, FACE_FRAME);
    c.rect({13, y0 + 8 + off, 34, 34}, GameCore::INK);
    if (auto bg = Game.tex("face_bg")) c.texture_rect(bg, {14, y0 + 9 + off, 32, 32}, {2, 4, 32, 32});
    const bool player = row.speaker == "player";
    const std::string text = Game.t(row.text);
    const bool typing = !cin_.text_whole() && typed_count(false, cin_._t, int(text.size())) < int(text.size());
    const double bob = typing && int(cin_._t * 8.0) % 2 == 0 ? 1.0 : 0.0;
    if (auto face = Game.tex(player ? "face_player" : "face_" + row.speaker))
        c.texture_rect(face, {14, y0 + 9 + off + bob, 32, 32}, {0, 0, 32, 32});
    std::string name = "YOU";
    if (!player) {
        auto it = GameCore::NAMES.find(row.speaker);
        name = it != GameCore::NAMES.end() ? it->second : row.speaker;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return char(std::toupper(ch)); });
    }
    Game.draw_text(c, 58, y0 + 6, name, GameCore::GOLD);
    const auto lines = wrap(text, 640 - 58 - 70, tw);
    const auto shown = typed_lines(lines, typed_count(cin_._full, cin_._t, int(text.size())));
    for (size_t i = 0; i < shown.size(); ++i)
        if (!shown[i].empty()) Game.draw_text(c, 58, y0 + 18 + 11.0 * double(i), shown[i], GameCore::CREAM);
}

void FilmOverlay::draw_card(eng::Canvas& c, const ShotRow& row) {
    const std::string style = row.style();
    const ChainPalette& pal = Cinema::palette(style);
    const bool stacked = Cinema::stacked(style), impact = Cinema::impact(style);
    const bool full = cin_._full;
    const double t = cin_._t;
    // The board.
    const double a = full ? 1.0 : clamp01(t / 0.35);
    const Rect2 board{25, 80, 590, stacked ? 184.0 : 174.0};
    c.rect({board.pos + eng::Vec2{2, 4}, board.size}, with_a(GameCore::INK, 0.6 * a));
    c.rect(board, with_a(pal.accent, a));
    c.rect({board.pos + eng::Vec2{1, 1}, board.size - eng::Vec2{2, 2}}, with_a(pal.backdrop, a));
    c.rect({44, 101, 552, 1}, with_a(pal.accent, 0.25 * a));
    Game.draw_text_centered(c, 320, 88, row.title(), with_a(pal.accent, a));
    // The cards.
    const auto items = row.items();
    const auto art = row.art();
    std::shared_ptr<eng::Texture> atlas;
    if (art) {
        if (auto cell = Cinema::atlas_cell(*art, 0)) atlas = Game.tex(Cinema::CHAIN_ATLASES()[size_t(cell->atlas)]);
    }
    for (int k = 0; k < int(items.size()) && k < 4; ++k) {
        const double f = card_fade(k, t, full);
        if (f <= 0.0) continue;
        const Rect2 rest = card_rect(k, stacked, impact);
        const bool last = k == int(items.size()) - 1;
        // The arrow into it.
        if (k > 0 && (!stacked || k % 2 == 1)) {
            const Rect2 prev = card_rect(k - 1, stacked, impact);
            const double ax = std::round((prev.end().x + rest.pos.x) / 2.0);
            const double ay = std::round(rest.center().y);
            const Color ac = with_a(pal.accent, f);
            c.rect({ax - 4, ay - 1, 6, 2}, ac);
            c.polygon({{ax + 1, ay - 4}, {ax + 5, ay}, {ax + 1, ay + 4}}, ac);
        }
        // It drops into place.
        const double drop = std::round(7.0 * std::pow(1.0 - f, 3.0));
        const Rect2 r{rest.pos + eng::Vec2{0, drop}, rest.size};
        c.rect({r.pos + eng::Vec2{0, 2}, r.size}, with_a(GameCore::INK, 0.55 * f));
        c.rect(r, with_a(pal.accent, (last ? 1.0 : 0.72) * f));
        c.rect({r.pos + eng::Vec2{1, 1}, r.size - eng::Vec2{2, 2}},
               with_a(last ? pal.fill : lighten(pal.backdrop, 0.09), f));
        // The plate and its illustration.
        const Rect2 plate = stacked ? Rect2{r.pos + eng::Vec2{3, 3}, {120, 64}} : Rect2{r.pos + eng::Vec2{2, 2}, {120, 80}};
        c.rect(plate, with_a(darken(pal.backdrop, 0.2), f));
        if (atlas && art) {
            if (auto cell = Cinema::atlas_cell(*art, k)) {
                Rect2 src = cell->src;
                if (stacked) src = {src.pos + eng::Vec2{0, 8}, {120, 64}};
                c.texture_rect(atlas, plate, src, Color(1, 1, 1, float(f)));
            }
        }
        // The last card of an impact row is underlined.
        if (impact && last) c.rect({r.pos.x + 2, r.end().y - 4, r.size.x - 4, 1}, with_a(pal.accent, 0.45 * f));
        // The item.
        const std::string item = Game.t(items[size_t(k)]);
        double box_x, box_w, cy;
        if (stacked) {
            box_x = plate.end().x + 8;
            box_w = r.end().x - 7 - box_x;
            cy = r.center().y;
        } else {
            box_x = r.pos.x + 5;
            box_w = r.size.x - 10;
            cy = (plate.end().y + r.end().y) / 2.0;
        }
        const auto lines = wrap(item, box_w, tw);
        const double top = std::round(cy - 5.0 * double(lines.size()) + 2.0);
        for (size_t i = 0; i < lines.size(); ++i)
            Game.draw_text_centered(c, std::round(box_x + box_w / 2.0), top + 10.0 * double(i), lines[i],
                                    with_a(GameCore::CREAM, f));
        // The step badge.
        const Rect2 badge{r.pos + eng::Vec2{4, 4}, {13, 13}};
        c.rect(badge, with_a(pal.backdrop, f));
        c.rect({badge.pos, {13, 1}}, with_a(pal.accent, f));
        Game.draw_text_centered(c, badge.center().x, badge.pos.y + 2, std::to_string(k + 1), with_a(pal.accent, f));
    }
    // The land line.
    const std::string isle = row.isle();
    const auto& land = GameCore::LAND_ISLES;
    if (!isle.empty() && std::find(land.begin(), land.end(), isle) != land.end() && cin_.text_whole()) {
        const int hp = Game.isle_health(isle);
        if (hp < 80) {
            const std::string s = Game.t("LAND") + " " + isle + "  " + std::to_string(hp) + "/100  " +
                                  Game.t(GameCore::ISLE_STAGE[size_t(GameCore::isle_stage(hp))]);
            Game.draw_text_centered(c, 320, 240, s, GameCore::isle_color(hp));
        }
    }
}

void FilmOverlay::draw_title_banner(eng::Canvas& c, int k) {
    const double t = cin_._t;
    const double out = clamp01((4.6 - t) / 0.6);
    const double cy = 168;
    const double bh = 70.0 * ease_out(t / 0.7);
    c.rect({0, cy - bh / 2, 640, bh}, with_a(GameCore::INK, 0.62 * out));
    for (int j = 0; j < 6; ++j) {
        const double fa = 0.62 * out * (1.0 - (j + 1) / 7.0);
        c.rect({0, cy - bh / 2 - 2.0 * (j + 1), 640, 2}, with_a(GameCore::INK, fa));
        c.rect({0, cy + bh / 2 + 2.0 * j, 640, 2}, with_a(GameCore::INK, fa));
    }
    const double ra = clamp01(t / 0.4) * out;
    const double rw = 2.0 * 200.0 * ease_out((t - 0.2) / 0.8);
    c.rect({std::round(320 - rw / 2), 156, std::round(rw), 1}, with_a(GameCore::GOLD, ra));
    c.rect({318, 154, 5, 5}, with_a(GameCore::GOLD, ra));
    c.rect({319, 153, 3, 7}, with_a(GameCore::GOLD, ra));
    std::string head = Game.t("CHAPTER #/#");
    if (auto at = head.find("#/#"); at != std::string::npos)
        head.replace(at, 3, std::to_string(k + 1) + "/" + std::to_string(GameCore::CHAPTERS.size()));
    const double hu = clamp01((t - 0.3) / 0.4);
    Game.draw_text_centered(c, 320, 140 + std::round(4.0 * (1.0 - hu)), head, with_a(GameCore::GOLD, hu * out));
    const double tu = clamp01((t - 0.55) / 0.5);
    if (tu > 0) {
        const std::string title = Game.t(GameCore::CHAPTERS[size_t(std::clamp(k, 0, 9))].title);
        const double w = 2.0 * tw(title);
        const double y = 164 + std::round(8.0 * (1.0 - tu));
        c.push_transform(eng::Transform2D::scale({2, 2}));
        Game.draw_text(c, std::round(320 - w / 2) / 2.0, y / 2.0, title, with_a(GameCore::CREAM, tu * out),
                       with_a(GameCore::INK, tu * out));
        c.pop_transform();
    }
    const double pu = clamp01((t - 0.9) / 0.5);
    if (pu > 0) {
        const std::string place = Game.t(Cinema::CH_ISLE()[size_t(std::clamp(k, 0, 9))]) + "  -  " + Game.t("DAY") +
                                  " " + std::to_string(Game.day);
        Game.draw_text_centered(c, 320, 188, place, with_a(WARM_GREY, pu * out));
    }
}

void FilmOverlay::draw_place_card(eng::Canvas& c) {
    const double t = cin_._info_t;
    const double ap = ease_out(t / 0.45) * clamp01((4.0 - t) / 0.5);
    if (ap <= 0) return;
    const std::string& isle = cin_._info_isle;
    const auto& land = GameCore::LAND_ISLES;
    const bool has_hp = std::find(land.begin(), land.end(), isle) != land.end();
    const double x = std::round(-150.0 + 162.0 * ease_out(t / 0.45)), y = 58;
    const double h = has_hp ? 34 : 24;
    c.rect({x, y, 150, h}, with_a(GameCore::INK, 0.78 * ap));
    c.rect({x, y, 2, h}, with_a(GameCore::GOLD, ap));
    // The map pin: a round head on a point.
    const Color pin = with_a(GameCore::GOLD, ap);
    c.rect({x + 8, y + 5, 5, 4}, pin);
    c.rect({x + 9, y + 4, 3, 1}, pin);
    c.rect({x + 9, y + 9, 3, 2}, pin);
    c.rect({x + 10, y + 11, 1, 2}, pin);
    c.rect({x + 10, y + 6, 1, 1}, with_a(GameCore::INK, ap));
    Game.draw_text(c, x + 18, y + 5, isle, with_a(GameCore::CREAM, ap));
    text_right(c, x + 142, y + 5, place_day_text(Game.day, Game.clock_h), with_a(WARM_GREY, ap));
    if (has_hp) {
        const int hp = Game.isle_health(isle);
        const std::string word = Game.t("LAND");
        Game.draw_text(c, x + 8, y + 19, word, with_a(WARM_GREY, ap));
        const double bx = x + 8 + tw(word) + 4;
        const double bw = std::max(4.0, (x + 150 - 34) - bx);
        Game.draw_land_bar(c, bx, y + 21, bw, hp, ap, ease_out((t - 0.3) / 0.8));
        text_right(c, x + 142, y + 19, std::to_string(hp), with_a(GameCore::isle_color(hp), ap));
    }
}

void FilmOverlay::draw_goal_card(eng::Canvas& c) {
    const double a = clamp01(cin_._t / 0.35);
    const bool left = Game.goal < GoalTable::COUNT;
    const std::string hint = left ? Game.t(Game.goal_def(Game.goal).where) : "";
    const auto lines = hint.empty() ? std::vector<std::string>{} : wrap(hint, 380, tw);
    const double h = 54 + 11.0 * double(lines.size());
    c.rect({109, 119, 422, h + 2}, with_a(GameCore::GOLD, a));
    c.rect({110, 120, 420, h}, Color(0.12f, 0.1f, 0.14f, float(0.94 * a)));
    Game.draw_text_centered(c, 320, 128, "NOW", with_a(GameCore::GOLD, a));
    Game.draw_text_centered(c, 320, 144, Game.goal_text(), with_a(GameCore::CREAM, a));
    for (size_t i = 0; i < lines.size(); ++i)
        Game.draw_text_centered(c, 320, 160 + 11.0 * double(i), lines[i], with_a(WARM_GREY, a));
    if (blink_on(Game._tick_ms())) Game.draw_keys(c, 630, 343, "E CONTINUE", GameCore::GOLD, 1.0);
}

void FilmOverlay::draw_hints(eng::Canvas& c, bool whole) {
    if (Game.use_touch) text_right(c, 630, 10, Game.t("SKIP"), GREY);
    else Game.draw_keys(c, 630, 10, "ESC SKIP", GREY, 1.0);
    if (whole && blink_on(Game._tick_ms())) Game.draw_keys(c, 630, 343, "E NEXT", GameCore::GOLD, 1.0);
}

void FilmOverlay::draw_dots(eng::Canvas& c) {
    const int n = int(cin_._film.size());
    if (n <= 1) return;
    for (int i = 0; i < n; ++i)
        c.rect({10.0 + 7.0 * i, 16, 4, 4}, i <= cin_._i ? GameCore::GOLD : DOT_OFF);
}
