/*
 * Keeps one toast on screen at a time in the _banner fields, with _banner_t counting down from
 * _banner_dur. Game's events arrive through the _on_ handlers, which show a toast, put it in
 * _banner_q, or store morning news and setoran results until later. decay runs the clock and takes
 * a toast down when a film covers it, while pump feeds waiting entries out when no menu is open.
 * Drawing takes two steps: _toast_layout wraps and places the text, then _draw_toast paints that
 * layout and times its animation from the two clock fields.
 */
#include "hud/hud_toasts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "seams/cinema_iface.hpp"

namespace {

constexpr double PI = 3.14159265358979323846;

// Both helpers refuse an empty pattern, which would otherwise match every title and give it the
// wrong kind.
bool begins(const std::string& s, const std::string& p) { return !p.empty() && s.rfind(p, 0) == 0; }
bool has(const std::string& s, const std::string& p) { return !p.empty() && s.find(p) != std::string::npos; }

// The result is cut at 95 characters, and f must take exactly one int; the overload below needs
// exactly two.
std::string fmt(const char* f, int a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

std::string fmt(const char* f, int a, int b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

eng::Color rgb(const char* h) { return eng::Color::hex(h); }

}  // namespace

// The accent colours the badge's border, the warning ring and the time bar; the second colour
// fills the badge. The "info" entry must stay, because style() falls back on it with at(), which
// throws when the key is absent.
const std::map<std::string, HudToasts::Style> HudToasts::_TOAST_STYLE = {
    {"land_dry", {rgb("b87b48"), rgb("e8caa3"), "toast_dry"}},
    {"land_recover", {rgb("62864b"), rgb("c9d3ad"), "toast_heal"}},
    {"fire", {rgb("b45c43"), rgb("e6b6a2"), "toast_fire"}},
    {"quest", {rgb("9b643e"), rgb("e9c89b"), "toast_quest"}},
    {"inventory", {rgb("628789"), rgb("c0d4d0"), "toast_bag"}},
    {"level", {rgb("ad813d"), rgb("efe0af"), "toast_level"}},
    {"goal", {rgb("52823c"), rgb("c9d3ad"), "qi_done"}},
    {"side", {rgb("52823c"), rgb("c9d3ad"), "qi_done"}},
    {"good", {rgb("52823c"), rgb("c9d3ad"), "qi_done"}},
    {"guide", {rgb("4b7c82"), rgb("c0d4d0"), "toast_guide"}},
    {"warn", {rgb("a84d39"), rgb("e6b6a2"), "toast_warn"}},
    {"news", {rgb("886787"), rgb("deccde"), "toast_news"}},
    {"day", {rgb("c08a3a"), rgb("f2ddb0"), "toast_day"}},
    {"mill", {rgb("8a6a3a"), rgb("e6d2a8"), "toast_mill"}},
    {"tool", {rgb("8a5a4a"), rgb("e6c8b8"), "toast_tool"}},
    {"map", {rgb("5a7a6a"), rgb("cfdcc8"), "toast_map"}},
    {"coin", {rgb("ad813d"), rgb("efe0af"), "toast_coin"}},
    {"grove", {rgb("6a6a3a"), rgb("dcd8b0"), "toast_grove"}},
    {"rare", {rgb("ad813d"), rgb("efe0af"), "eseed"}},
    {"info", {rgb("78716d"), rgb("ddd4c9"), "toast_info"}},
};

// Holds the same kinds as the style table, but in a chosen order where the map sorts by key. A new
// kind has to go into both.
const std::vector<std::string> HudToasts::TOAST_KINDS = {
    "land_dry", "land_recover", "fire", "quest", "inventory", "level", "goal", "side", "good", "guide",
    "warn", "news", "day", "mill", "tool", "map", "coin", "grove", "rare", "info"};

const HudToasts::Style& HudToasts::style(const std::string& kind) {
    auto it = _TOAST_STYLE.find(kind);
    return it == _TOAST_STYLE.end() ? _TOAST_STYLE.at("info") : it->second;
}

// Seconds on screen; a kind not named here gets 3.2. pump replaces the value for the morning news.
double HudToasts::duration(const std::string& kind) {
    if (kind == "level") return 3.8;
    if (kind == "warn" || kind == "fire" || kind == "land_dry") return 4.2;
    return 3.2;
}

// The first match wins, so the order matters: a title with both ELDER and GROVE is "rare", not
// "grove". Used only when the caller gives no kind.
std::string HudToasts::_banner_infer(const std::string& title) {
    // Titles may come already translated: the texts a translation changes
    // are looked for in the current language too.
    if (begins(title, "LEVEL UP")) return "level";
    if (begins(title, "GOAL COMPLETE")) return "goal";
    if (has(title, Game.t("SIDE QUEST DONE")) || begins(title, "SIDE QUEST DONE")) return "side";
    if (begins(title, "NEW QUEST") || begins(title, "NEW SIDE QUEST")) return "quest";
    if (begins(title, "GUIDE")) return "guide";
    if (title == "BRIDGE MENDED" || title == "THE ISLES BREATHE AGAIN") return "good";
    if (begins(title, Game.t("IN KELABU:"))) return "news";
    if (begins(title, "DAY ")) return "day";
    if (has(title, "ELDER")) return "rare";
    if (has(title, "MILL")) return "mill";
    if (begins(title, "EGREK BROKEN")) return "tool";
    if (begins(title, "NO MAP")) return "map";
    if (begins(title, "SETORAN")) return "coin";
    if (has(title, "GROVE") || has(title, "FOREST")) return "grove";
    if (has(title, "FIRE") || has(title, Game.t("THE PEAT IS BURNING")) || has(title, Game.t("FIRE TO THE")))
        return "warn";
    return "info";
}

// ---------------------------------------------------------------------------
// Showing and queueing
// ---------------------------------------------------------------------------

// A film playing, or owed and about to start, would cover a toast while its
// time runs out: announcements wait in the queue until the film is over.
bool HudToasts::film_owed() {
    // Without a cinema no film can come, so toasts never wait for one.
    if (!Game.cinema) return false;
    return Game.cinema->active() || !Game.cinema->pending_films().empty();
}

// Unlike queue_banner, this replaces a toast that is already up when no film is in the way.
void HudToasts::_show_or_wait(const std::string& title, const std::string& sub, const std::string& kind) {
    if (film_owed()) _banner_q.push_back({title, sub, kind});
    else _show_banner(title, sub, kind);
}

void HudToasts::queue_banner(const std::string& title, const std::string& sub, bool first, const std::string& kind) {
    if (!showing() && !film_owed()) {
        _show_banner(title, sub, kind);
        return;
    }
    // An urgent entry goes to the head of the queue; even so, it waits for the toast now showing.
    BannerEntry e{title, sub, kind};
    if (first) _banner_q.push_front(std::move(e));
    else _banner_q.push_back(std::move(e));
}

// Overwrites whatever is up, without saving it; callers that want the old toast back must queue it
// first. Setting both times to the same value makes the elapsed time in _draw_toast start at 0.
void HudToasts::_show_banner(const std::string& title, const std::string& sub, const std::string& kind) {
    _banner = title;
    _banner_sub = sub;
    _banner_kind = kind.empty() ? _banner_infer(title) : kind;
    _banner_dur = duration(_banner_kind);
    _banner_t = _banner_dur;
}

void HudToasts::decay(double delta) {
    // A toast that a film now covers goes back to the head of the queue, to
    // show whole once the film is over.
    if (showing() && film_owed()) {
        // The kind goes back already resolved, so it is not inferred from the title a second time.
        _banner_q.push_front({_banner, _banner_sub, _banner_kind});
        _banner_t = 0.0;
        return;
    }
    _banner_t = std::max(0.0, _banner_t - delta);
}

void HudToasts::pump() {
    // An open menu holds back all three queues, not just the toasts.
    if (!hud_.menu.empty()) return;
    if (!showing() && !_banner_q.empty() && !film_owed()) {
        BannerEntry e = std::move(_banner_q.front());
        _banner_q.pop_front();
        _show_banner(e.title, e.sub, e.kind);
    }
    const bool busy = Game.is_busy();
    // The news needs two lines, one for each half of the toast, and further lines are dropped by
    // the clear. It comes after the queue step, so a toast just taken from the queue makes it
    // wait.
    if (!showing() && _news_q.size() >= 2 && !busy) {
        _show_banner(Game.t("IN KELABU:") + " " + Game.t(_news_q[0]), Game.t("AT HOME:") + " " + Game.t(_news_q[1]),
                     "news");
        // Both fields change together: raising only one would make the elapsed time start away
        // from 0 and the animation begin part way through.
        _banner_t = _banner_dur = NEWS_S;
        _news_q.clear();
    }
    eng::SceneTree* t = hud_.tree();
    // A HUD outside a tree counts as running at normal speed; in slow motion the setoran results
    // stay queued.
    const bool normal_speed = !t || t->time_scale > 0.99;
    if (!_setoran_q.empty() && !busy && normal_speed) {
        // One a frame: a dialog opened here closes the way for the next.
        auto [kind, amount] = _setoran_q.front();
        // The entry was copied out above, since pop_front destroys it.
        _setoran_q.pop_front();
        if (kind == "ok") {
            const int need = Game.setoran ? Game.setoran->need : 0;
            // No kind is passed: the title starts with SETORAN, so it is inferred as "coin" and
            // shows for 3.2 seconds.
            queue_banner("SETORAN MET", fmt("NEXT: %d COINS IN %d DAYS", need, GameCore::SETORAN_DAYS), true);
        } else {
            // The kind is the tail of the dialog's key, and the amount goes along as its number.
            hud_.talk("setoran_" + kind, nullptr, amount);
        }
    }
}

// ---------------------------------------------------------------------------
// Game's events
// ---------------------------------------------------------------------------

void HudToasts::_on_goal_done(const std::string& text, int reward) {
    const std::string sub = reward > 0 ? text + "   +" + std::to_string(reward) : text;
    // A goal that closes a chapter is followed at once by the next chapter's
    // film: its toast waits for the film's end, and so does the one it would
    // have replaced (a level the same sale reached), right after it.
    const int g = Game.goal;
    // Game.goal must already have moved on when this runs: g is the new goal and g - 1 the
    // finished one. The range checks keep both indices valid, so after the last goal, where g
    // equals the size, the toast takes the ordinary path.
    const bool chapter_ends = Game.cinema && g > 0 && g < int(GameCore::GOALS.size()) &&
                              GameCore::chapter_of(g) != GameCore::chapter_of(g - 1);
    if (!chapter_ends) {
        _show_or_wait("GOAL COMPLETE", sub, "goal");
        return;
    }
    // The old toast is pushed first and the goal in front of it, which leaves the queue as goal,
    // old toast, then the rest.
    if (showing()) {
        _banner_q.push_front({_banner, _banner_sub, _banner_kind});
        _banner_t = 0.0;
    }
    _banner_q.push_front({"GOAL COMPLETE", sub, "goal"});
}

void HudToasts::_on_notice(const std::string& text) {
    // The text of a level notice is not shown; _level_toast builds its own from the current level.
    if (begins(text, "LEVEL UP")) _level_toast();
    else _show_or_wait(text, "");
}

void HudToasts::_level_toast() {
    const int lv = Game.level();
    std::string sub;
    if (Game.talents_open()) sub = "+1 TALENT POINT - PRESS T";
    else if (lv >= GameCore::TALENT_LEVEL) sub = "PAK DARMA HAS SOMETHING TO TEACH YOU";
    else sub = fmt("TALENTS OPEN AT LEVEL %d", GameCore::TALENT_LEVEL);
    // The kind is given because "REACHED LEVEL 5" does not begin with LEVEL UP and would be
    // inferred as "info".
    _show_or_wait(fmt("REACHED LEVEL %d", lv), sub, "level");
    // The mentor's lesson is announced once a run.
    if (lv >= GameCore::TALENT_LEVEL && !Game.talents_open() && !Game.has_flag("mentor_told")) {
        // The flag is set on the first announcement, so later levels skip it. The quest toast is
        // queued after the level toast and therefore follows it.
        Game.mark("mentor_told");
        queue_banner("NEW SIDE QUEST", Game.t(GameCore::side_def("mentor").name), false, "quest");
    }
}

void HudToasts::_on_quest_unlocked() {
    // Once all goals are done the index equals the size, so it is held at the last goal.
    const int g = std::min(Game.goal, int(GameCore::GOALS.size()) - 1);
    queue_banner("NEW QUEST UNLOCKED", Game.goal_def(g).text, true, "quest");
}

void HudToasts::_on_side_done(const std::string& name, int coins, int tp) {
    // Coins are left out when there are none: 40 coins and 2 points give "+40 COINS   +2 TALENT
    // POINTS", 0 coins just the points.
    std::string sub = coins > 0 ? fmt("+%d COINS   ", coins) : std::string();
    sub += fmt("+%d TALENT POINTS", tp);
    queue_banner(Game.t("SIDE QUEST DONE") + " - " + Game.t(name), sub, false, "side");
}

// New lines replace any that have not been shown yet.
void HudToasts::_on_morning_news(const std::vector<std::string>& lines) { _news_q = lines; }

void HudToasts::_on_setoran(const std::string& kind, int amount) { _setoran_q.emplace_back(kind, amount); }

// ---------------------------------------------------------------------------
// Layout and drawing
// ---------------------------------------------------------------------------

HudToasts::Layout HudToasts::_toast_layout(double widest) {
    Layout out;
    const std::string title = Game.t(_banner), sub = Game.t(_banner_sub);
    const double ideal = std::max(Game.text_width(title), Game.text_width(sub)) + _TOAST_PADDING;
    // The inner min keeps the lower bound from passing the upper one, which std::clamp does not
    // allow: with widest at 120, both bounds are 120.
    const double w = std::clamp(ideal, std::min(150.0, widest), widest);
    const double content = w - _TOAST_PADDING;
    out.title = HudKit::_wrap(title, content);
    out.sub = HudKit::_wrap(sub, content);
    const size_t dash = sub.find(" - ");
    // Only a subtitle that needs more than one line is split: "+1 TALENT POINT - PRESS T" becomes
    // "+1 TALENT POINT" and "PRESS T". The 3 skips the dash and its spaces.
    if (out.sub.size() > 1 && dash != std::string::npos) {
        // A two-part subtitle breaks at its dash rather than mid-thought.
        out.sub = HudKit::_wrap(sub.substr(0, dash), content);
        for (auto& l : HudKit::_wrap(sub.substr(dash + 3), content)) out.sub.push_back(l);
    }
    const double lines = double(out.title.size() + out.sub.size());
    const double h = std::max(34.0, lines * _TOAST_LINE_H + 12);
    const double x = std::round((GameCore::VW - w) / 2.0);
    double y = TOAST_Y;
    const eng::Rect2& qc = hud_.overlay._qc_rect;
    // A card of zero width counts as absent. With its right edge at 120, a toast starting left of
    // 124 is moved down.
    if (qc.size.x > 0 && x < qc.pos.x + qc.size.x + 4) {
        // The quest card holds the top left: the toast goes under it.
        const double card_bottom = qc.pos.y + qc.size.y;
        y = std::max(TOAST_Y, card_bottom + (Game.guide.empty() ? 4 : 16));
    }
    out.rect = {x, y, w, h};
    return out;
}

void HudToasts::_draw_toast(eng::Canvas& c, const Layout& lay) {
    const Style& st = style(_banner_kind);
    const double elapsed = _banner_dur - _banner_t;
    const double enter = HudKit::_ease_back(elapsed / 0.3);
    // Falls from 1 to 0 over the last 0.2 seconds: with 0.1 left it is 0.5, so the card is half
    // faded and, once enter has settled at 1, 4 pixels higher.
    const double exit = std::clamp(_banner_t / 0.2, 0.0, 1.0);
    const double a = std::clamp(elapsed / 0.12, 0.0, 1.0) * exit;
    // Leaves before the first push_modulate, so the pushes and pops below stay paired.
    if (a <= 0) return;
    eng::Rect2 r = lay.rect;
    r.pos.y -= std::round((1 - enter) * 14 + (1 - exit) * 8);
    const double x = r.pos.x, y = r.pos.y, w = r.size.x, h = r.size.y;

    c.push_modulate({1, 1, 1, float(a)});
    c.rect({x + 2, y + 3, w, h}, eng::Color(0, 0, 0, 0.3f));
    c.rect(r, GameCore::INK);
    c.rect({x + 1, y + 1, w - 2, h - 2}, HudKit::PAPER);

    // The badge pops in after the card and shrinks away at the end.
    const eng::Vec2 bc{x + 7 + 14, std::floor(y + h / 2)};
    const double scale = HudKit::_ease_back((elapsed - 0.06) / 0.24) * std::clamp(_banner_t / 0.14, 0.0, 1.0);
    const double bw = 28 * scale, bh = 26 * scale;
    // The inner rectangles are 2 pixels smaller, so a badge of 2 or less would give them no size.
    if (bw > 2 && bh > 2) {
        const eng::Rect2 b{std::round(bc.x - bw / 2), std::round(bc.y - bh / 2), std::round(bw), std::round(bh)};
        c.rect(b, st.accent);
        c.rect({b.pos.x + 1, b.pos.y + 1, b.size.x - 2, b.size.y - 2}, st.badge);
        c.rect({b.pos.x + 1, b.pos.y + 1, b.size.x - 2, 1}, eng::Color(1, 1, 1, 0.35f));
        if (_banner_kind == "warn" || _banner_kind == "fire" || _banner_kind == "land_dry") {
            // A ring spreads from the badge every 0.9 seconds: at 1.35 elapsed ph is 0.5, so it
            // stands 2.5 pixels out at half strength.
            const double ph = std::fmod(std::max(0.0, elapsed), 0.9) / 0.9;
            const double out = 1 + 3 * ph;
            c.rect_outline(b.grow(out), st.accent.with_alpha(float(1 - ph)));
        }
    }
    // The icon takes the fade as its own argument, so the modulate is lifted around it and pushed
    // again for the text.
    c.pop_modulate();
    Game.draw_anim_icon(c, st.icon, bc, elapsed - 0.12, _banner_t - 0.04, a);
    c.push_modulate({1, 1, 1, float(a)});

    const double lines = double(lay.title.size() + lay.sub.size());
    // Centres the text block; the 3 takes the spare space under the last line out of the height.
    double ty = std::floor(y + (h - (lines * _TOAST_LINE_H - 3)) / 2);
    const eng::Color sub_col(0.42f, 0.33f, 0.29f);
    for (const auto& l : lay.title) {
        Game.draw_text(c, x + _TOAST_TEXT_X, ty, l, GameCore::INK);
        ty += _TOAST_LINE_H;
    }
    for (const auto& l : lay.sub) {
        Game.draw_text(c, x + _TOAST_TEXT_X, ty, l, sub_col);
        ty += _TOAST_LINE_H;
    }
    // Guards the division; the bar is half its full width when 1.6 of 3.2 seconds remain.
    if (_banner_dur > 0) {
        const double lw = std::round((w - _TOAST_PADDING) * _banner_t / _banner_dur);
        if (lw > 0) c.rect({x + _TOAST_TEXT_X, y + h - 4, lw, 1}, st.accent);
    }
    // Eight sparks, 45 degrees apart, fly out on an ellipse that grows from 7 by 4 to 19 by 12,
    // fast at first. At 0.3 seconds k is 0.5 and e 0.875, so the radii are 17.5 and 11 and the
    // sparks are at about 0.57 strength.
    if (_banner_kind == "level" && elapsed < 0.7) {
        const double k = std::clamp(elapsed / 0.6, 0.0, 1.0);
        const double e = 1 - std::pow(1 - k, 3);
        const double rx = 7 + 12 * e, ry = 4 + 8 * e;
        const double fade = 1 - std::clamp(elapsed / 0.7, 0.0, 1.0);
        for (int i = 0; i < 8; ++i) {
            const double ang = i * PI / 4;
            const eng::Vec2 p{bc.x + std::cos(ang) * rx, bc.y + std::sin(ang) * ry};
            c.rect({std::round(p.x) - 1, std::round(p.y) - 1, 2, 2}, GameCore::GOLD.with_alpha(float(fade)));
        }
    }
    c.pop_modulate();
}
