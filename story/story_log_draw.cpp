// The story journal's picture: the backdrop tinted by the region under the
// view, the timeline with its gold fill, the region markers, the columns of
// cards and choice tags, the header, the step buttons, the column dots and
// the detail panel of the selection. Everything is drawn by hand each frame;
// texts are English source texts that the text drawing translates.
#include <cmath>

#include "core/game.hpp"
#include "core/rules/endings.hpp"
#include "ui/hud_kit.hpp"
#include "ui/pixel_shapes.hpp"
#include "services/input_manager.hpp"
#include "story/story_log.hpp"

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

const Color WHITE{1, 1, 1, 1};
const Color BLACK{0, 0, 0, 1};
const Color LOCKED_GREY = Color::hex("8a8290");
const Color STATUS_GREY{0.45f, 0.42f, 0.45f};
const Color RUSSET{0.66f, 0.35f, 0.2f};
const Color DONE_GREEN{0.18f, 0.54f, 0.24f};
const Color NOW_ORANGE{0.94f, 0.54f, 0.18f};
const Color GOLD_OPT = Color::hex("f7c552");
const Color GREEN_OPT = Color::hex("58b548");
const Color GOLD_STATUS{0.85f, 0.6f, 0.1f};
const Color LIGHT_SAND{0.85f, 0.8f, 0.74f};
const Color PANEL_BROWN{0.36f, 0.25f, 0.2f};
const Color PLANK = Color::hex("5e4233");
const Color PLANK_EDGE = Color::hex("866246");

// Scales the colour channels and leaves the opacity alone: f = 0.3 keeps 70% of the brightness.
Color darkened(Color c, double f) {
    const float k = float(1.0 - f);
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Multiplies with the opacity the colour already has, so 0.5 applied to a colour at 0.5 gives
// 0.25.
Color alpha(Color c, double a) { return c.with_alpha(float(c.a * a)); }

// Maps v into lo up to but not including hi, which must be the larger. fmod keeps the sign of its
// input, hence the added width and second fmod: wrap(-130, -120, 760) goes -10, then 870, then
// 750.
double wrap(double v, double lo, double hi) {
    const double w = hi - lo;
    return lo + std::fmod(std::fmod(v - lo, w) + w, w);
}

// Everything drawn while it lives is multiplied by an opacity.
struct Fade {
    // Pairs the push with the pop in the destructor, so early returns and the end of a block
    // restore the opacity. What is to be faded has to be drawn inside that scope.
    Fade(eng::Canvas& c, double a) : c_(c) { c_.push_modulate({1, 1, 1, float(std::clamp(a, 0.0, 1.0))}); }
    ~Fade() { c_.pop_modulate(); }
    // A copy would pop the modulation a second time for a single push, so copying is ruled out.
    Fade(const Fade&) = delete;
    Fade& operator=(const Fade&) = delete;

private:
    eng::Canvas& c_;
};

// A one-pixel line just outside r.
void edge(eng::Canvas& c, const Rect2& r, Color col) {
    // The top and bottom lines are 2 px wider and own the corners, while the side lines cover just
    // the height of r. No pixel is drawn twice, which would show as darker corners with a
    // translucent colour.
    c.rect({r.pos.x - 1, r.pos.y - 1, r.size.x + 2, 1}, col);
    c.rect({r.pos.x - 1, r.pos.y + r.size.y, r.size.x + 2, 1}, col);
    c.rect({r.pos.x - 1, r.pos.y, 1, r.size.y}, col);
    c.rect({r.pos.x + r.size.x, r.pos.y, 1, r.size.y}, col);
}

// The card frame: a cream line around the picture inside an ink one.
void frame(eng::Canvas& c, const Rect2& r, bool on) {
    edge(c, r.grow(1), alpha(GameCore::INK, 0.8));
    edge(c, r, alpha(GameCore::CREAM, on ? 1.0 : 0.55));
}

// A question mark of square cells, 5 by 7 cells.
void question(eng::Canvas& c, Vec2 centre, double cell, Color col) {
    static const char* rows[7] = {".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#.."};
    // Half of 5 by 7 cells is taken off the centre, then rounded so the cells fall on whole
    // pixels. With 3 px cells around (100, 100) the sign starts at (93, 90).
    const double x0 = std::round(centre.x - 2.5 * cell), y0 = std::round(centre.y - 3.5 * cell);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (rows[y][x] == '#') c.rect({x0 + x * cell, y0 + y * cell, cell, cell}, col);
}

// A small question mark of single pixels, 3 by 5.
void small_question(eng::Canvas& c, double x, double y, Color col) {
    static const char* rows[5] = {"##.", "..#", ".#.", "...", ".#."};
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 3; ++i)
            if (rows[j][i] == '#') c.rect({x + i, y + j, 1, 1}, col);
}

void check_mark(eng::Canvas& c, double x, double y, Color col) {
    c.rect({x, y + 3, 1, 2}, col);
    c.rect({x + 1, y + 4, 1, 2}, col);
    c.rect({x + 2, y + 5, 1, 1}, col);
    // The long stroke climbs one pixel per column, from y + 4 to y + 1, after the short falling
    // stroke above it.
    for (int i = 0; i < 4; ++i) c.rect({x + 3 + i, y + 4 - i, 1, 1}, col);
}

// A pixel triangle pointing left (dir -1) or right (dir 1), tip at x.
void arrow_head(eng::Canvas& c, double x, double cy, int dir, Color col) {
    // Columns 1, 3, 5 and 7 px tall are stacked away from the tip, against dir. With dir -1 they
    // run to the right of x, so the tip points left.
    for (int k = 0; k < 4; ++k) c.rect({x - dir * k, cy - k, 1, double(2 * k + 1)}, col);
}

void arc(eng::Canvas& c, Vec2 ctr, double r, double from, double span, double width, Color col) {
    // The curve is made of 28 straight pieces. Angles are in radians, so the 4.2 span used by the
    // backdrop gives 0.15 per piece and leaves the ring open.
    const int n = 28;
    Vec2 prev = ctr + Vec2{std::cos(from), std::sin(from)} * r;
    for (int i = 1; i <= n; ++i) {
        const double a = from + span * i / n;
        const Vec2 p = ctr + Vec2{std::cos(a), std::sin(a)} * r;
        c.line(prev, p, col, width);
        prev = p;
    }
}

// Four regions have an emblem under another name; the rest use their own in lower case, as "RIMBA"
// gives "reg_rimba" and the endings marker "reg_endings". The cast to unsigned char is needed
// because tolower is undefined for negative values.
std::string emblem_of(const std::string& region) {
    if (region == "KELABU") return "reg_megah";
    if (region == "TELUK") return "reg_karang";
    if (region == "PESISIR") return "reg_landai";
    if (region == "RAWA") return "reg_redam";
    std::string s = "reg_";
    for (char ch : region) s += char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

Color region_col(const std::string& name) {
    auto it = StoryLog::REGION_COL.find(name);
    return it == StoryLog::REGION_COL.end() ? StoryLog::REGION_COL.at("LINDUNG") : it->second;
}

Color end_col(const std::string& e) {
    auto it = StoryLog::END_COL.find(e);
    return it == StoryLog::END_COL.end() ? GameCore::GOLD : it->second;
}

std::string chapter_line(int k, const std::string& title) {
    return "CHAPTER " + std::to_string(k + 1) + "  -  " + title;
}

std::string tag_label(const StoryLog::Branch& b, const std::string& opt) {
    // The key is wrapped in a string because comparing two char pointers would compare addresses.
    // branch_pick counts a seizure as gold, so the gold tag has to say that the land was taken
    // rather than sold.
    if (opt == "gold" && std::string(b.key) == "final" && Game.has_flag("seized")) return "SEIZED";
    return opt == "gold" ? b.gold_tag : b.green_tag;
}

// The part of a translated ending title after its first ": ".
std::string short_name(const std::string& title) {
    const size_t at = title.find(": ");
    return at == std::string::npos ? title : title.substr(at + 2);
}

std::string ending_title(const std::string& e) {
    auto it = GameCore::ENDING_NAMES.find(e);
    // The fallback keeps the "ENDING: " prefix, so short_name can cut an unknown kind the same way
    // as a titled one.
    return it == GameCore::ENDING_NAMES.end() ? "ENDING: " + e : it->second;
}

}  // namespace

// ---------------------------------------------------------------------------
// The whole screen
// ---------------------------------------------------------------------------

void StoryLog::draw(eng::Canvas& c) {
    // Later layers cover earlier ones: cards hide the timeline, and the header and panel lie over
    // the cards. Columns take no shared opacity because each works out its own entry. _draw_panel
    // also refreshes the rectangle that action_rect() returns.
    const double a = ease_out(t / 0.3);
    _draw_backdrop(c, a);
    _draw_timeline(c, a);
    _draw_markers(c, a);
    for (int ci = 0; ci < int(cols.size()); ++ci) _draw_column(c, ci);
    _draw_header(c, a);
    _draw_arrows(c, a);
    _draw_dots(c, a);
    _draw_panel(c, a);
}

void StoryLog::_draw_backdrop(eng::Canvas& c, double a) {
    Fade fade(c, a);
    std::string region = "LINDUNG";
    // Regions are stored from left to right, so the last match wins. A region takes over once its
    // marker is at screen x 320 or left of it: the marker at 480 does so from scroll 160.
    for (const Region& r : regions)
        if (r.x - 60 <= scroll + 260) region = r.name;
    const Color base = region_col(region);
    // Eighteen bands of 20 px fill the 360 px height, from 55% darker at the top to 20% darker at
    // the bottom.
    for (int i = 0; i < 18; ++i) c.rect({0, 20.0 * i, 640, 20}, darkened(base, 0.55 - 0.35 * i / 17));
    for (int i = 0; i < 7; ++i) {
        const double r = 50 + (37 * i) % 60;
        // The scroll factors 0.15, 0.25 and 0.35 give three depths, and time adds a slow drift.
        // The larger circle's radius is at most 101, so it is off screen when it wraps at -120 or
        // 760.
        const double x = wrap(173 * i - scroll * (0.15 + 0.1 * (i % 3)) + t * (3 + i), -120, 760);
        const double y = 40 + (53 * i) % 220;
        c.circle({x, y}, r, alpha(WHITE, 0.035));
        c.circle({x + 0.6 * r, y + 8}, 0.7 * r, alpha(WHITE, 0.03));
    }
    const double radii[3] = {46, 68, 90}, speeds[3] = {0.15, 0.2, 0.25}, widths[3] = {5, 4, 3};
    for (int j = 0; j < 3; ++j) arc(c, {530, 300}, radii[j], 1.3 * j + speeds[j] * t, 4.2, widths[j], alpha(WHITE, 0.05));
    for (int i = 0; i < 26; ++i) {
        // The specks sway by 6 px and rise, since time is subtracted from y before wrapping. Their
        // opacity swings between 0.05 and 0.45, so it does not go negative.
        const double x = wrap(97 * i - 0.35 * scroll + 6 * std::sin(0.7 * t + i), 0, 640);
        const double y = 20 + wrap(61 * i - t * (4 + i % 5), 0, 250);
        c.rect({std::floor(x), std::floor(y), 1, 1}, Color(1, 0.95f, 0.8f, float(0.25 + 0.2 * std::sin(2 * t + i))));
    }
}

void StoryLog::_draw_timeline(eng::Canvas& c, double a) {
    Fade fade(c, a);
    // Column 10 is the first ending column, so this needs the columns from _build. The result is
    // the x of the bracket that joins the line to the endings, 16 px before their cards.
    const double x1 = std::round(cols[10].x - scroll - 16);
    if (x1 > 0) c.rect({0, LINE_Y, x1, 1}, alpha(WHITE, 0.28));
    const double goal = Game.has_flag("ended") ? x1 : cols[std::min(cur_ch(), CHAPTERS - 1)].x - scroll;
    const double start = -scroll;
    // The fill grows in screen space from the timeline's own zero, so it scrolls with the cards.
    // With scroll 100 and the current chapter at 370, half of line_fill gives -100 + 370 * 0.875,
    // about 224.
    const double gx = std::round(start + (goal - start) * ease_out(line_fill));
    if (gx > 0) c.rect({0, LINE_Y - 1, gx, 3}, alpha(GameCore::GOLD, 0.9));
    // The bracket's two arms, at y 116 and 226, point at the title tags of the upper and lower
    // ending, which span 110 to 125 and 220 to 235.
    c.rect({x1, 116, 1, 111}, alpha(WHITE, 0.28));
    c.rect({x1 + 1, 116, 11, 1}, alpha(WHITE, 0.28));
    c.rect({x1 + 1, 226, 11, 1}, alpha(WHITE, 0.28));
}

void StoryLog::_draw_markers(eng::Canvas& c, double a) {
    Fade fade(c, a);
    for (const Region& r : regions) {
        const double sx = r.x - scroll;
        // The margins exceed the 640 px view on both sides, so a marker does not vanish while part
        // of its ring or name still shows.
        if (sx < -60 || sx > 700) continue;
        const double x = std::round(sx);
        // Runs from 0 to 1, with a phase taken from the position so that neighbouring markers do
        // not beat together. Rounding turns the emblem's 0.6 px bob into a hop of one whole pixel.
        const double pulse = 0.5 + 0.5 * std::sin(2 * t + 0.01 * sx);
        pix::ring(c, {x, 100}, 15 + 2 * pulse, 1, alpha(WHITE, 0.14));
        pix::disc(c, {x, 101}, 12, alpha(BLACK, 0.3));
        pix::disc(c, {x, 100}, 12, GameCore::INK);
        pix::disc(c, {x, 100}, 11, GameCore::CREAM);
        c.texture(Game.tex(emblem_of(r.name)), {x - 8, std::round(92 - 0.6 * pulse)});
        Game.draw_text_centered(c, x, 116, r.name, GameCore::CREAM, GameCore::INK);
        c.rect({x, 131, 1, 7}, alpha(WHITE, 0.5));
    }
}

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------

void StoryLog::_draw_column(eng::Canvas& c, int ci) {
    const LogColumn& col = cols[ci];
    const double cx = std::round(col.x - scroll);
    if (cx < -260 || cx > 760) return;
    // Columns enter from left to right. The delay grows from 0.05 s at screen x 20 to 0.3 s at
    // 660, and each entry lasts 0.35 s; at x 340 it starts after 0.175 s. From 0.65 s on this is 1
    // wherever the view scrolls.
    const double appear = ease_out((t - 0.05 - 0.25 * std::clamp((cx - 20) / 640, 0.0, 1.0)) / 0.35);
    if (appear <= 0) return;
    // Cards start 10 px low and rise to their place. pick_at leaves this offset out.
    const double lift = std::round((1 - appear) * 10);
    Fade fade(c, appear);
    for (int row = 0; row < int(col.items.size()); ++row) {
        const LogItem& it = col.items[row];
        if (it.kind == "chapter") _draw_chapter(c, ci, row, cx, lift);
        else if (it.kind == "choice") _draw_choice(c, ci, row, cx, lift);
        else _draw_ending(c, ci, row, cx, lift);
    }
}

void StoryLog::_draw_picture(eng::Canvas& c, const Rect2& r, const std::string& film, const std::string& region,
                             bool is_lit, bool) {
    const Color fill = region_col(region);
    const std::shared_ptr<eng::Texture> tex = thumb(film);
    if (tex) {
        const Rect2 src{0, 0, double(tex->width()), double(tex->height())};
        // A locked card shows its thumbnail multiplied almost to black, so just a silhouette is
        // left. The region wash and the question mark then go on top.
        c.texture_rect(tex, r, src, is_lit ? Color{1, 1, 1, 1} : Color{0.12f, 0.11f, 0.16f, 1});
    } else {
        c.rect(r, fill);
    }
    if (is_lit) return;
    c.rect(r, alpha(fill, 0.35));
    // The question mark's opacity moves between 0.3 and 0.8, shifted by the card's x so that
    // locked cards do not pulse in step.
    const double breathe = 0.55 + 0.25 * std::sin(2.4 * t + 0.05 * r.pos.x);
    question(c, r.center(), 3, alpha(GameCore::CREAM, breathe));
}

void StoryLog::_draw_chapter(eng::Canvas& c, int ci, int row, double cx, double lift) {
    const int k = cols[ci].items[row].k;
    const std::string state = ch_state(k);
    const bool is_lit = state == "done" || state == "now";
    const bool on = sel == Cell{ci, row};
    Rect2 r{cx - 72, 47 + lift, CARD_W, CARD_H};
    if (on) {
        // A 3 px swing that fades out in 0.35 s. At 0.175 s it is 3 * sin(10.5) * 0.5, about -1.3,
        // so the card stands 1 px to the left. The starting shake_t of 9 keeps a new journal
        // still.
        const double shake = 3 * std::sin(60 * std::min(shake_t, 0.35)) * std::max(0.0, 1 - shake_t / 0.35);
        // The shake and the growth change just r. The title tag and the chapter line are placed
        // from cx and hold still under the moving picture.
        r.pos.x += std::round(shake);
        r = r.grow(std::round(2 * ease_out(sel_t / 0.18)));
    }
    // Drawn before the frame, so that only the rim outside the card is left visible as a glow.
    if (state == "now") c.rect(r.grow(5), alpha(GameCore::GOLD, 0.25 + 0.15 * std::sin(3 * t)));
    frame(c, r, on);
    const std::string film = "ch" + std::to_string(k + 1);
    _draw_picture(c, r, film, CH_ISLE[k], is_lit, on);
    if (state == "now") {
        const double w = Game.text_width("NOW") + 10;
        c.rect({r.pos.x + 4, r.pos.y + 4, w, 11}, NOW_ORANGE);
        Game.draw_text(c, r.pos.x + 9, r.pos.y + 6, "NOW", GameCore::INK);
    }
    // The same test as replay_of makes for a chapter, so the play sign appears just where
    // activate() returns a film. A change to one needs the other.
    if (is_lit && on && Game.has_flag("cine_" + film)) {
        const Vec2 m = r.center();
        pix::disc(c, m, 11, alpha(GameCore::INK, 0.55));
        c.polygon({{std::round(m.x) - 3, std::round(m.y) - 5}, {std::round(m.x) + 5, std::round(m.y)},
                   {std::round(m.x) - 3, std::round(m.y) + 5}},
                  GameCore::CREAM);
    }
    // The "next" chapter already shows its real title, although with a lock. Only those further
    // ahead get the placeholder.
    const std::string title = state == "hidden" ? "A LATER CHAPTER" : Game.CHAPTERS[k].title;
    const std::string icon = state == "done" ? "done" : state == "now" ? "now" : "lock";
    _tag(c, cx - 72, 127 + lift, CARD_W, title, icon, is_lit ? GameCore::GOLD : LOCKED_GREY, on);
    Game.draw_text(c, cx - 72, 146 + lift, "CHAPTER " + std::to_string(k + 1) + "  -  " + CH_ISLE[k],
                   alpha(LIGHT_SAND, 0.85), alpha(GameCore::INK, 0.35));
}

void StoryLog::_draw_choice(eng::Canvas& c, int ci, int row, double cx, double lift) {
    const LogItem& it = cols[ci].items[row];
    const Branch* b = branch_of(it.k);
    if (!b) return;
    const bool gold = it.opt == "gold";
    const bool is_lit = lit(it.k);
    const bool on = sel == Cell{ci, row};
    const Color opt_col = gold ? GOLD_OPT : GREEN_OPT;
    // Has to agree with the choice boxes in pick_at. The growth below is cosmetic and does not
    // widen the area that can be hit.
    Rect2 r{cx - 58, (gold ? 176 : 206) + lift, 130, 19};
    const double mid = r.pos.y + 9;
    const Color line = alpha(WHITE, 0.28);
    // The upright is shared by both options, so the gold row alone draws it. Starting at 158 and
    // 58 px long, it covers row 215, where the green tag's connector leaves at 206 + 9.
    if (gold) c.rect({cx - 65, 158 + lift, 1, 58}, line);
    c.rect({cx - 65, std::round(mid), 7, 1}, line);
    if (on) r = r.grow(std::round(ease_out(sel_t / 0.18)));
    const std::string pick = branch_pick(b->key);
    const bool chosen = pick == it.opt;
    // Once a choice is made, the option not taken drops to 45% opacity. The connector lines come
    // before this point and keep their full strength.
    Fade dim(c, !pick.empty() && !chosen ? 0.45 : 1.0);
    const Color face = !is_lit ? Color{0.22f, 0.2f, 0.26f} : (on || chosen) ? GameCore::CREAM : Color{0.9f, 0.87f, 0.8f};
    c.rect(r, alpha(GameCore::INK, 0.85));
    c.rect(r.grow(-1), alpha(face, 0.95));
    const Vec2 dot{r.pos.x + 9, std::round(mid) + 0.5};
    if (is_lit) {
        pix::disc(c, dot, 6, GameCore::INK);
        pix::disc(c, dot, 5, opt_col);
        if (chosen) pix::ring(c, dot, 8 + std::sin(4 * t), 1, alpha(opt_col, 0.6));
        // The label is translated first, then shortened until it fits 104 px or is down to 3
        // bytes. It starts 19 px in and so ends at 123, clear of the chosen stripe at 126.
        std::string label = Game.t(tag_label(*b, it.opt));
        while (Game.text_width(label) > 104 && label.size() > 3) label.resize(label.size() - std::min<size_t>(2, label.size() - 3));
        Game.draw_text(c, r.pos.x + 19, r.pos.y + 6, label, GameCore::INK);
    } else {
        pix::disc(c, dot, 5, Color{0.35f, 0.33f, 0.4f});
        // Three question marks stand in for the label, so the options of a chapter ahead are not
        // given away.
        for (int i = 0; i < 3; ++i) small_question(c, r.pos.x + 40 + 8 * i, r.pos.y + 7, alpha(GameCore::CREAM, 0.6));
    }
    if (chosen) c.rect({r.pos.x + r.size.x - 4, r.pos.y + 2, 3, r.size.y - 4}, opt_col);
}

void StoryLog::_draw_ending(eng::Canvas& c, int ci, int row, double cx, double lift) {
    const std::string& e = cols[ci].items[row].e;
    // Reads the list taken when the journal was opened, which includes endings of earlier runs. A
    // card can therefore be lit without having a film to replay.
    const bool reached = _seen_has(e);
    const bool on = sel == Cell{ci, row};
    // base stays as it is while r grows with the selection. The title tag hangs from base and does
    // not shift.
    const Rect2 base{cx, (row == 0 ? 40 : 150) + lift, END_W, END_H};
    Rect2 r = base;
    if (on) r = r.grow(std::round(2 * ease_out(sel_t / 0.18)));
    if (reached) c.rect(r.grow(4), alpha(end_col(e), 0.18 + 0.1 * std::sin(2.5 * t)));
    frame(c, r, on);
    _draw_picture(c, r, "end_" + e, "ENDINGS", reached, on);
    const double ty = base.pos.y + base.size.y + 2;
    // The title is translated before it is cut, because short_name looks for the separator in the
    // text that will be shown.
    if (reached) _tag(c, cx, ty, END_W, short_name(Game.t(ending_title(e))), "done", end_col(e), on);
    else _tag(c, cx, ty, END_W, "HIDDEN ENDING", "lock", LOCKED_GREY, on);
}

void StoryLog::_tag(eng::Canvas& c, double x, double y, double w, const std::string& text, const std::string& icon,
                    Color stripe, bool on) {
    const double tw = Game.text_width(text);
    // 24 px are kept for the stripe, the padding and the icon. A longer text widens the tag around
    // its centre: 150 px in a 144 px tag gives 174 px, with x moved 15 to the left. The icon below
    // uses the adjusted values.
    if (tw > w - 24) {
        const double nw = tw + 24;
        x -= std::round((nw - w) / 2);
        w = nw;
    }
    const Rect2 r{x, y, w, 15};
    c.rect(r, alpha(GameCore::INK, 0.85));
    c.rect(r.grow(-1), on ? GameCore::CREAM : Color{0.93f, 0.9f, 0.84f, 0.92f});
    c.rect({x + 1, y + 1, 3, 13}, stripe);
    Game.draw_text(c, x + 7, y + 4, text, GameCore::INK);
    const double ix = x + w - 12;
    if (icon == "done") check_mark(c, ix, y + 3, DONE_GREEN);
    else if (icon == "now") c.rect({ix + 1, y + 5, 5, 5}, alpha(NOW_ORANGE, 0.6 + 0.4 * std::sin(5 * t)));
    else HudKit::_q_lock(c, ix, y + 3, STATUS_GREY);
}

// ---------------------------------------------------------------------------
// Header, buttons and dots
// ---------------------------------------------------------------------------

void StoryLog::_draw_header(eng::Canvas& c, double a) {
    // The plank slides in from 60 px to the left during the first 0.35 s. Everything on it carries
    // the same offset.
    const double off = std::round((1 - ease_out(t / 0.35)) * -60);
    // The plank, its right end stepped down twice.
    c.rect({off, 10, 142, 24}, PLANK);
    c.rect({off + 142, 12, 4, 20}, PLANK);
    c.rect({off + 146, 14, 4, 16}, PLANK);
    c.rect({off, 10, 142, 1}, PLANK_EDGE);
    c.rect({off, 33, 150, 1}, alpha(BLACK, 0.35));
    // An open book.
    c.rect({off + 9, 16, 6, 10}, GameCore::CREAM);
    c.rect({off + 16, 16, 6, 10}, GameCore::CREAM);
    c.rect({off + 15, 16, 1, 11}, GameCore::INK);
    c.rect({off + 9, 26, 13, 1}, HudKit::FRAME_DEEP);
    for (int i = 0; i < 3; ++i) {
        c.rect({off + 10, 18.0 + 2 * i, 4, 1}, HudKit::GREY);
        c.rect({off + 17, 18.0 + 2 * i, 4, 1}, HudKit::GREY);
    }
    Game.draw_text(c, off + 28, 19, "STORY LOG", GameCore::CREAM);

    // Starts after the plank, so only the counter fades in. cur_ch() + 1 is capped, since a
    // finished story would otherwise read 11/10.
    Fade fade(c, a);
    const std::string count = Game.t("CHAPTER " + std::to_string(std::min(cur_ch() + 1, CHAPTERS)) + "/10") + "   " +
                              Game.t("ENDINGS") + " " + std::to_string(_seen.size()) + "/4";
    const double w = Game.text_width(count) + 16;
    const bool touch = Game.inp && Game.inp->use_touch();
    // The counter is aligned to this right edge, with 8 px of padding on each side. With touch it
    // keeps 36 px free instead of 10. A null input manager counts as no touch.
    const double right = 640 - (touch ? 36 : 10);
    c.rect({right - w, 12, w, 18}, alpha(GameCore::INK, 0.6));
    Game.draw_text(c, right - w + 8, 18, count, GameCore::CREAM);
}

void StoryLog::_draw_arrows(eng::Canvas& c, double a) {
    for (int k = 0; k < 2; ++k) {
        const bool enabled = can_step(k == 0 ? -1 : 1);
        // Created inside the loop so that it ends with each button. At the first or last column
        // one button is dimmed to 40% while the other stays clear.
        Fade fade(c, enabled ? a : 0.4 * a);
        const double press = std::clamp(1 - arrow_t[k] / 0.15, 0.0, 1.0);
        Rect2 r = arrow_rect(k);
        // Rounding drops the button by 1 px for the first half of the 0.15 s press, while the gold
        // face lasts for all of it.
        r.pos.y += std::round(press);
        c.rect({r.pos.x, r.pos.y + 2, r.size.x, r.size.y}, alpha(BLACK, 0.3));
        c.rect(r, GameCore::INK);
        c.rect(r.grow(-1), press > 0 ? GameCore::GOLD : GameCore::CREAM);
        c.rect({r.pos.x + 1, r.pos.y + r.size.y - 3, r.size.x - 2, 2}, Color{0.85f, 0.8f, 0.7f});
        const std::string label = k == 0 ? "PREVIOUS" : "NEXT";
        // The label is centred 6 px away from the button's middle, on the side opposite the arrow
        // head, to leave room for it.
        const double from = r.pos.x + (k == 0 ? 18 : 6);
        Game.draw_text_centered(c, from + 36, r.pos.y + 5, label, GameCore::INK);
        // Just the positive half of the sine is used, so the arrow moves outward, returns and
        // rests. Rounding allows 0, 1 or 2 px, and a disabled button stays still.
        const double nudge = enabled ? std::round(1.5 * std::max(0.0, std::sin(3 * t))) : 0;
        const double cy = r.pos.y + 7;
        if (k == 0) arrow_head(c, r.pos.x + 6 - nudge, cy, -1, GameCore::INK);
        else arrow_head(c, r.pos.x + r.size.x - 7 + nudge, cy, 1, GameCore::INK);
    }
}

void StoryLog::_draw_dots(eng::Canvas& c, double a) {
    Fade fade(c, a);
    // The dots are 7 px apart and centred on x 320. Twelve columns start at 278, with the first
    // dot at 281.5.
    const double x0 = 320 - 3.5 * int(cols.size());
    for (int i = 0; i < int(cols.size()); ++i) {
        const double cx = x0 + 7 * i + 3.5, cy = 247;
        if (i == sel.x) c.rect({std::round(cx - 2), cy - 2, 4, 4}, GameCore::GOLD);
        else if (cols[i].kind == "chapter") c.rect({std::round(cx - 1.5), cy - 1.5, 3, 3}, alpha(WHITE, 0.35));
        else c.rect({std::round(cx - 1), cy - 1, 2, 2}, alpha(WHITE, 0.35));
    }
}

// ---------------------------------------------------------------------------
// The detail panel
// ---------------------------------------------------------------------------

void StoryLog::_draw_panel(eng::Canvas& c, double a) {
    const double slide = std::round((1 - ease_out(t / 0.4)) * 20);
    const Rect2 box{10, 262 + slide, 620, 88};
    c.rect(box, GameCore::INK);
    c.rect(box.grow(-1), alpha(GameCore::CREAM, 0.97));
    c.rect({box.pos.x + 1, box.pos.y + 1, box.size.x - 2, 2}, PLANK_EDGE);

    // What the selection says.
    std::string title, status, body;
    Color status_col = STATUS_GREY;
    // These values mean that no progress bar is drawn. Only the "done" and "now" chapters change
    // them.
    int done = -1, count = 0;
    const LogItem* it = selected();
    if (it && it->kind == "chapter") {
        const int k = it->k;
        const std::string state = ch_state(k);
        const ChapterRow& row = Game.CHAPTERS[k];
        title = chapter_line(k, state == "hidden" ? "A LATER CHAPTER" : row.title);
        body = CH_TEXT[k];
        if (state == "done") {
            status = "DONE";
            status_col = DONE_GREEN;
            done = count = 1;
        } else if (state == "now") {
            status = "IN PROGRESS";
            status_col = RUSSET;
            // first and last are both goal indexes inside the chapter, hence the + 1. With first
            // 4, last 8 and goal 6 the bar shows 2 of 5.
            count = row.last - row.first + 1;
            done = std::clamp(Game.goal - row.first, 0, count);
        } else if (state == "next") {
            // k counts from zero, so it is also the printed number of the chapter before. Index 3
            // is titled CHAPTER 4 and asks to finish chapter 3.
            status = "FINISH CHAPTER " + std::to_string(k);
            if (Game.level() < Game.CHAPTER_LEVEL[k]) status += "   NEEDS LEVEL " + std::to_string(Game.CHAPTER_LEVEL[k]);
        } else {
            status = "LOCKED";
            // Replaces the story text set above, which would tell of a chapter further ahead.
            body = "KEEP PLAYING TO FIND OUT.";
        }
    } else if (it && it->kind == "choice") {
        const Branch* b = branch_of(it->k);
        // A choice under the "next" chapter is concealed as well, although that chapter's own
        // title and text can already be read.
        if (!b || !lit(it->k)) {
            title = "A CHOICE AWAITS";
            status = "LOCKED";
            body = "KEEP PLAYING TO FIND OUT.";
        } else {
            const bool gold = it->opt == "gold";
            const bool seized = gold && std::string(b->key) == "final" && Game.has_flag("seized");
            title = std::string(b->title) + "  -  " + (seized ? "SEIZED" : gold ? b->gold : b->green);
            const std::string pick = branch_pick(b->key);
            if (pick == it->opt) {
                status = "YOUR CHOICE";
                status_col = gold ? GOLD_STATUS : DONE_GREEN;
            } else {
                status = pick.empty() ? "NOT DECIDED YET" : "NOT CHOSEN";
            }
            auto bt = BRANCH_TEXT.find(b->key);
            if (bt != BRANCH_TEXT.end()) body = gold ? bt->second.first : bt->second.second;
        }
    } else if (it) {
        if (_seen_has(it->e)) {
            title = ending_title(it->e);
            status = "REACHED";
            // The ending's colour is darkened by 30% because it is used for text on the cream
            // panel.
            status_col = darkened(end_col(it->e), 0.3);
            body = rules::ending_sub(it->e);
        } else {
            title = "HIDDEN ENDING";
            status = "LOCKED";
            auto h = END_HINT.find(it->e);
            body = Game.t("HINT") + ": " + Game.t(h == END_HINT.end() ? "" : h->second);
        }
    }

    // Follows sel_t, so the text fades in again at a new selection while the panel itself stays in
    // place.
    const double fa = ease_out(sel_t / 0.2);
    const double dy = slide + std::round((1 - fa) * 3);
    {
        Fade fade(c, fa);
        Game.draw_text(c, 22, 272 + dy, title, GameCore::INK);
        const double sw = Game.text_width(status);
        const double sx = 612 - sw;
        c.rect({sx - 4, 269 + dy, sw + 8, 13}, alpha(status_col, 0.15));
        Game.draw_text(c, sx, 272 + dy, status, status_col);
        c.rect({22, 285 + dy, 596, 1}, alpha(GameCore::INK, 0.25));
        double ly = 292 + dy;
        // Wrapping works on the translated text, since that is what sets the line widths. Lines
        // start at 292 and 303; a third would start at 314, just above the progress bar at 320.
        for (const std::string& line : HudKit::_wrap(Game.t(body), 596)) {
            Game.draw_text(c, 22, ly, line, PANEL_BROWN);
            ly += 11;
        }
        if (done >= 0 && count > 0) {
            const bool full = done >= count;
            c.rect({22, 320 + dy, 120, 7}, alpha(GameCore::INK, 0.7));
            c.rect({23, 321 + dy, 118, 5}, Color{0.85f, 0.8f, 0.72f});
            // The inside of the bar is 118 px wide, so 2 of 5 tasks fill 47 px. The count > 0 test
            // above also guards this division.
            const double fw = std::round(118.0 * done / count);
            if (fw > 0) c.rect({23, 321 + dy, fw, 5}, full ? DONE_GREEN : NOW_ORANGE);
            const std::string prog =
                full ? "DONE" : "TASKS " + std::to_string(done) + "/" + std::to_string(count);
            Game.draw_text(c, 148, 320 + dy, prog, RUSSET);
        }
    }
    {
        // Uses the opening opacity instead of the selection's, so the key hints do not flicker at
        // each step.
        Fade fade(c, a);
        const std::string scheme = Game.inp ? Game.inp->scheme : std::string("kb");
        const std::string hint = scheme == "touch" ? "SWIPE OR TAP THE ARROWS"
                                 : scheme == "pad" ? "CLICK THE ARROWS OR DRAG"
                                                   : "A/D MOVE   W/S BRANCH   Q CLOSE";
        Game.draw_keys(c, 22, 331 + slide, hint, RUSSET, 0.0);
    }

    // Cleared before the early return, so that a frame without the button leaves no old rectangle
    // for a tap to hit.
    _act_r.reset();
    if (!it || replay_of(*it).empty()) return;
    Fade fade(c, fa);
    const std::string hint = Game.inp && Game.inp->show_keys() ? "E WATCH AGAIN" : "WATCH AGAIN";
    const double w = std::round(Game.keys_width(hint)) + 14;
    // Its right edge is at 618, level with the rule above, and it grows to the left with the hint.
    // The stored rectangle includes the small entry offset, so it matches what this frame shows.
    const Rect2 r{618 - w, 326 + dy, w, 19};
    const double breathe = 0.95 + 0.05 * std::sin(4 * t);
    c.rect(r, GameCore::INK);
    c.rect(r.grow(-1), Color{float(0.97 * breathe), float(0.77 * breathe), float(0.32 * breathe)});
    c.rect({r.pos.x + 1, r.pos.y + r.size.y - 3, r.size.x - 2, 2}, RUSSET);
    Game.draw_keys(c, r.pos.x + 7, r.pos.y + 2, hint, GameCore::INK, 0.0);
    _act_r = r;
}
