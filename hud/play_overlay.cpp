// The play overlay: per-frame easing of the shown values, the effects, and
// the HUD's one drawing pass with the overlay's pieces.
#include "hud/play_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "engine/image/image.hpp"
#include "engine/video/texture.hpp"
#include "hud/hud.hpp"
#include "hud/map_screen.hpp"
#include "services/touch_controls.hpp"
#include "services/input_manager.hpp"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double SPARK_GRAVITY = 160;
// Hover strength per second: a full change from 0 to 1 takes about a ninth of a second.
constexpr double HOVER_RATE = 9;

const eng::Color XP_GREEN = eng::Color::hex("b8d65a");
const eng::Color LEAF = eng::Color::hex("8fd14f");
const eng::Color BADGE_RED = eng::Color::hex("d9402a");
const eng::Color BROKEN_RED = eng::Color::hex("f04a2a");
const eng::Color DASH_LOW = eng::Color::hex("f08a67");
const eng::Color WHITE{1, 1, 1, 1};

// Moves v towards target by the factor 1 - e^(-k dt), landing on it once
// the gap is below what the picture can show.
double ease_to(double v, double target, double k, double dt, double snap) {
    // The exponential makes the result independent of the frame rate: two steps of half the time
    // end where one whole step does, as long as the target holds. With k 8 and 16 ms, about 12
    // percent of the gap closes.
    v += (target - v) * (1.0 - std::exp(-k * dt));
    // Without the snap the value would creep up on the target for many frames more.
    if (std::fabs(target - v) < snap) v = target;
    return v;
}

std::string fmt(const char* f, int a, int b) {
    // The format must use exactly two ints. A longer result is cut to 63 characters, not written
    // past the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// "HARVEST 3 RIPE BUNCHES  1/3" without its trailing count.
std::string strip_count(std::string s) {
    size_t e = s.size();
    // Walks i back over a run of digits and reports whether there was at least one.
    auto digits = [&](size_t& i) {
        const size_t from = i;
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
        return i < from;
    };
    size_t i = e;
    // Reads from the end: digits, a slash, digits, then blanks. In the example above that takes
    // off "3", "/", "1" and both spaces, and what is left ends in BUNCHES.
    if (!digits(i) || i == 0 || s[i - 1] != '/') return s;
    --i;
    if (!digits(i)) return s;
    const size_t end_words = i;
    while (i > 0 && (s[i - 1] == ' ' || s[i - 1] == '\t')) --i;
    // A count glued to a word, or a text that is nothing but a count, is returned whole.
    if (i == end_words || i == 0) return s;
    return s.substr(0, i);
}

bool kb_scheme() { return Game._scheme() == "kb"; }

std::string key_label(const std::string& action, const std::string& fallback) {
    // The label comes from the input manager when there is one; the fallback covers a HUD running
    // without it.
    return Game.inp ? Game.inp->label(action) : fallback;
}

}  // namespace

// ---------------------------------------------------------------------------
// Easing and effects
// ---------------------------------------------------------------------------

std::string PlayOverlay::money_text(int v) {
    if (v < 1000) return std::to_string(v);
    // Adding 5 before dividing by 10 rounds to the nearest hundredth of a thousand: 1234 becomes
    // 1,23K and 1235 becomes 1,24K. The wider type keeps that addition from overflowing near the
    // top of int.
    const long long hundredths = (static_cast<long long>(v) + 5) / 10;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld,%02lldK", hundredths / 100, hundredths % 100);
    return buf;
}

double PlayOverlay::xp_target() {
    const int lv = Game.level();
    // Level 1 starts from zero; later levels start where the one before ended. With bounds 100 and
    // 200 at level 3, 150 points give 3.5. The max guards against two equal bounds, and the clamp
    // keeps the result between lv and lv + 1.
    const int lo = lv > 1 ? GameCore::xp_need(lv - 1) : 0;
    const int hi = GameCore::xp_need(lv);
    const double fr = double(Game.xp() - lo) / std::max(1, hi - lo);
    return lv + std::clamp(fr, 0.0, 1.0);
}

void PlayOverlay::_hud_tick(double dt) {
    // The animations that count from a change (a new hint, place or day)
    // count from the frame it happened, drawn or not, and from the HUD's start.
    hud_._since("hint", hud_.hint, true);
    hud_._since("place", hud_.label, true);
    hud_._since("day", std::to_string(Game.day));
    // Quest card and effects keep their own record of the last values seen, so they do not depend
    // on the eased numbers worked out below.
    _qc_tick(dt);
    _fx_tick(dt);
    // Money: at least 8 dt coins a frame, else 8 dt of the gap; never past it.
    if (_money_show < 0) {
        // A negative value marks the first tick: the purse shows its real sum at once and does not
        // count up from zero.
        _money_show = Game.money;
    } else {
        const double gap = Game.money - _money_show;
        // For a gap of 100 coins at 60 frames a second the step is about 13; for a gap of half a
        // coin it is about 0.13, so the end is reached at a steady pace.
        const double step = std::max(1.0, std::fabs(gap)) * 8.0 * dt;
        _money_show = step >= std::fabs(gap) ? double(Game.money) : _money_show + (gap > 0 ? step : -step);
    }
    // Experience, as level plus the fraction of the level done.
    const int lv = Game.level();
    if (_xp_show < 0) {
        _xp_show = xp_target();
        // Recorded together with the first shown value, so starting at a high level sets off no
        // level-up flash.
        _lv_seen = lv;
    } else {
        _xp_show = ease_to(_xp_show, xp_target(), 6, dt, 0.001);
        // Only a rise sets off the flash and sparks. _lv_seen is updated in either case, so a
        // lower level passes quietly and the next rise counts from there.
        if (lv > _lv_seen) {
            _lv_flash = 1;
            hud_.kit._spark({_XP_RECT.pos.x - 16, _XP_RECT.pos.y + 5}, 10, {GameCore::GOLD, GameCore::CREAM, XP_GREEN});
        }
        _lv_seen = lv;
    }
    _lv_flash = std::max(0.0, _lv_flash - 1.2 * dt);
    if (const auto g = hud_.player()) {
        // Must come before the easing on the next line, which would close part of the gap and hide
        // small costs. The flash needs a drop of more than half a point below the shown value.
        if (g->stamina < _stam_show - 0.5) _stam_flash = 0.25;
        _stam_show = ease_to(_stam_show, g->stamina, 14, dt, 0.05);
        // Held at 1 through the swing, then run down to 0 in a fifth of a second; _draw_tool_dial
        // turns that run-down into the tilt.
        _tool_kick = g->swinging ? 1.0 : std::max(0.0, _tool_kick - 5 * dt);
    }
    _stam_flash = std::max(0.0, _stam_flash - dt);
    // A negative _dur_prev means there is no earlier value, so the first tick does not flash. A
    // rise, such as a repair, does not flash either.
    if (_dur_prev >= 0 && Game.tool_dur < _dur_prev) _dur_flash = 0.2;
    _dur_prev = Game.tool_dur;
    _dur_flash = std::max(0.0, _dur_flash - dt);
}

void PlayOverlay::_qc_tick(double dt) {
    // A new goal slides its card in again and starts its bar from empty. Setting _qc_last to -1
    // keeps the new goal's first count from being taken for progress.
    if (Game.goal != _qc_goal) {
        _qc_goal = Game.goal;
        _qc_in = 0;
        _qc_fr = 0;
        _qc_last = -1;
    }
    _qc_in = std::min(1.0, _qc_in + dt / 0.35);
    // A goal index outside GOALS means there is nothing left to do, so goal_prog is not asked
    // about it.
    const bool all_done = Game.goal < 0 || Game.goal >= int(GameCore::GOALS.size());
    const GameCore::Prog p = all_done ? GameCore::Prog{} : Game.goal_prog(Game.goal);
    // A goal without a count has need 0 and gets an empty bar; having more than needed still stops
    // at 1.
    const double want = p.need > 0 ? std::clamp(double(p.have) / std::max(1, p.need), 0.0, 1.0) : 0.0;
    if (p.have != _qc_last) {
        if (_qc_last >= 0 && p.have > _qc_last) {
            _qc_flash = 0.4;
            // The sparks start at the point the bar is heading for, within its 38 px of inner
            // width. _qc_rect is the card's place from the last draw.
            hud_.kit._spark({_qc_rect.pos.x + 80 + 38 * want, _qc_rect.pos.y + 10}, 5, {GameCore::GOLD, GameCore::CREAM});
        }
        _qc_last = p.have;
    }
    _qc_fr = ease_to(_qc_fr, want, 8, dt, 0.001);
    _qc_flash = std::max(0.0, _qc_flash - dt);
}

void PlayOverlay::_fx_tick(double dt) {
    auto& sparks = hud_.kit._sparks;
    for (auto& s : sparks) {
        s.t += dt;
        // Speed changes before position in each step, with y pointing down, so sparks arc up and
        // fall back.
        s.v.y += SPARK_GRAVITY * dt;
        s.p += s.v * dt;
    }
    // Done after the ageing above, so the drawing pass never meets a spark whose life is over.
    std::erase_if(sparks, [](const HudKit::Spark& s) { return s.t >= s.life; });

    const int bag = int(Game.basket.size());
    // Both records start negative, so the coins and goods already there at the first tick throw no
    // sparks. Spending or selling lowers the count and passes without effect.
    if (_money_seen >= 0 && Game.money > _money_seen)
        hud_.kit._spark({_BASKET_POS.x + 66, 348}, 6, {GameCore::GOLD, HudKit::ORANGE, GameCore::CREAM});
    if (_bag_seen >= 0 && bag > _bag_seen) hud_.kit._spark(_BASKET_POS + eng::Vec2{28, 14}, 4, {GameCore::CREAM, LEAF});
    _money_seen = Game.money;
    _bag_seen = bag;

    // Hover glow belongs to play with a pointer: under a menu, in a busy moment or on touch, the
    // glows fade out.
    const bool free = hud_.menu.empty() && !Game.is_busy() && Game._scheme() != "touch";
    // Without an input manager the pointer is placed well off the screen, where no area contains
    // it.
    const eng::Vec2 ptr = Game.inp ? Game.inp->pointer : eng::Vec2{-100, -100};
    const std::pair<const char*, eng::Rect2> areas[] = {
        {"quest", _qc_rect}, {"map", _MINIMAP}, {"bag", _BAG_HIT}, {"xp", _TAL_BTN}};
    for (const auto& [key, r] : areas) {
        // The map area responds only where the world has a map, since _on_draw shows no minimap
        // elsewhere.
        const bool in = free && r.has_point(ptr) && !(std::string(key) == "map" && !hud_.world_has_map());
        // The map creates a missing entry at 0, so an area needs no setting up before its first
        // use.
        double& h = _hot[key];
        h = in ? std::min(1.0, h + HOVER_RATE * dt) : std::max(0.0, h - HOVER_RATE * dt);
    }
}

// ---------------------------------------------------------------------------
// Small shapes
// ---------------------------------------------------------------------------

void PlayOverlay::_pill(eng::Canvas& c, const eng::Rect2& r, double alpha) {
    HudKit::cut_rect(c, r, GameCore::INK.with_alpha(float(alpha)), 1);
}

void PlayOverlay::_ring(eng::Canvas& c, eng::Vec2 ctr, double radius, double frac, eng::Color on, eng::Color off,
                        int n) {
    // The dark band is made of at least 24 pieces even when fewer dots are asked for, which keeps
    // it round. It is 5 px wide, centred on the radius.
    const int seg = std::max(24, n);
    for (int i = 0; i < seg; ++i) {
        const double a0 = 2 * PI * i / seg, a1 = 2 * PI * (i + 1) / seg;
        const double r0 = radius - 2.5, r1 = radius + 2.5;
        c.polygon({ctr + eng::Vec2::from_angle(a0) * r0, ctr + eng::Vec2::from_angle(a0) * r1,
                   ctr + eng::Vec2::from_angle(a1) * r1, ctr + eng::Vec2::from_angle(a1) * r0},
                  GameCore::INK);
    }
    for (int i = 0; i < n; ++i) {
        // Clockwise from the top.
        const double a = -PI / 2 + 2 * PI * i / n;
        const eng::Vec2 p = (ctr + eng::Vec2::from_angle(a) * radius).round();
        // Dot i is lit while i / n is below frac. With 24 dots, 0.5 lights the first 12; 0 lights
        // none, and the smallest amount above it lights one.
        c.rect({p.x - 1, p.y - 1, 2, 2}, double(i) / n < frac ? on : off);
    }
}

eng::Vec2 PlayOverlay::_dash_at() const {
    // On touch the dash picture sits on the touch button itself, so the drawing and the place to
    // press agree.
    if (Game._scheme() == "touch" && Game.touch) return Game.touch->_dash_c();
    return _DASH_C;
}

std::string PlayOverlay::emblem_of(const std::string& place) {
    // The table holds the places whose picture has another name; the rest use their own name in
    // lower case. Only A to Z are converted.
    auto it = _PLACE_EMBLEM.find(place);
    if (it != _PLACE_EMBLEM.end()) return "reg_" + it->second;
    std::string low = place;
    for (char& ch : low)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return "reg_" + low;
}

eng::Rect2 PlayOverlay::_art_box(const std::string& name) {
    // Reading each pixel is slow, so the box is worked out once per picture and kept by name.
    auto it = _art_boxes.find(name);
    if (it != _art_boxes.end()) return it->second;
    const auto tex = hud_.kit._icon(name);
    const eng::Image& img = tex->image();
    // Starts inside out, with the minimum at the far side and the maximum at -1, so the first
    // visible pixel sets all four. If x1 is still -1 afterwards, the picture is fully transparent
    // and its whole area is used.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.rgba(x, y) & 0xffu) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // Both ends count as inside, hence the + 1: visible columns 3 to 10 give x 3 and a width of 8.
    const eng::Rect2 box = x1 < 0 ? eng::Rect2{0, 0, double(tex->width()), double(tex->height())}
                                  : eng::Rect2{double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
    _art_boxes.emplace(name, box);
    return box;
}

// ---------------------------------------------------------------------------
// The drawing pass
// ---------------------------------------------------------------------------

void PlayOverlay::_on_draw(eng::Canvas& c) {
    const std::string& menu = hud_.menu;
    FrontMenuIface* fm = hud_.front();
    // The title and its screens over the attract tour show alone.
    _held.clear();
    // On this path nothing of the HUD is drawn, so its held areas and toast are cleared too;
    // otherwise those of the last play frame would stay behind the title.
    if (Hud::is_front(menu) && fm && fm->covers_hud()) {
        _held_last.clear();
        _toast.reset();
        hud_._draw_menu(c);
        return;
    }
    const bool play = menu.empty();
    const bool play_or_talk = play || menu == "talk";
    const bool body = hud_.show_tool && hud_.player().has_value();
    // The order below is the stacking order, and each piece adds the area it covers to _held as it
    // is drawn.
    _draw_top(c);
    if (body) {
        _draw_tool_dial(c);
        if (play_or_talk) _draw_dash_hud(c);
    }
    // The basket and the level bar.
    _draw_basket(c);
    if (play_or_talk) _draw_xp(c);
    if (play && hud_.world_has_map()) _draw_minimap(c);
    _toast.reset();
    // The toast is laid out well before it is drawn, because the coach's card and the touch hint
    // place themselves by it. The canvas width counts as 150 to 640, less 40 for margins: 320
    // gives 280.
    if (play && hud_.toasts.showing())
        _toast = hud_.toasts._toast_layout(std::max(150.0, std::min(640.0, double(c.width())) - 40));
    if (play && !Game.is_busy()) hud_.coach._draw_coach(c, _toast);
    // The hint, the toast and the sparks over them.
    if (play) _draw_hint(c);
    if (_toast) {
        hud_.toasts._draw_toast(c, *_toast);
        _hold(_toast->rect);
    }
    _draw_sparks(c);
    // Copied once all the HUD's pieces are in, so _held_last is a finished list while the next
    // pass clears _held and fills it again. It is taken before the menu is drawn.
    _held_last = _held;
    if (!play) hud_._draw_menu(c);
}

void PlayOverlay::_draw_sparks(eng::Canvas& c) {
    for (const auto& s : hud_.kit._sparks) {
        // Sparks shrink from 2 px to 1 after 60 percent of their life.
        const double sz = s.t < 0.6 * s.life ? 2 : 1;
        const eng::Vec2 p = s.p.round();
        c.rect({p.x, p.y, sz, sz}, s.c);
    }
}

void PlayOverlay::_draw_minimap(eng::Canvas& c) {
    // The ring with its glow, and the land chip under it.
    _hold({_MINIMAP.pos.x - 4, _MINIMAP.pos.y - 4, _MINIMAP.size.x + 8, _MINIMAP.size.y + 28});
    const double glow = _hot["map"];
    if (MapScreen* m = hud_.map_screen()) {
        m->_draw_minimap(c, glow);
        return;
    }
    // Base disc for a HUD without a map screen. Shadow, glow and ink have the same sizes as in
    // MapScreen::_draw_minimap, so a change to one needs the same change in the other.
    c.circle(_MINI_C + eng::Vec2{1, 3}, 35, GameCore::INK.with_alpha(0.35f));
    if (glow > 0) c.circle(_MINI_C, 35 + 2 * glow, GameCore::GOLD);
    c.circle(_MINI_C, 35, GameCore::INK);
}

void PlayOverlay::_draw_hint(eng::Canvas& c) {
    if (hud_.hint.empty() || hud_._hint_t <= 0) return;
    // The coach's card takes the place of the basic hints while it shows a step.
    if (!hud_._co_id.empty() && hud_.coach._hint_basic()) return;
    std::string h = Hud::_scheme_hint(hud_.hint);
    // "Follow the arrow" only while an arrow is drawn: with the target
    // where the player stands (the landing at night) the rest of it stays.
    static const std::string FOLLOW = "@TOAST_GUIDE FOLLOW THE ARROW";
    // rfind with position 0 tests only the start of the text, so the phrase further along does not
    // count.
    if (h.rfind(FOLLOW, 0) == 0) {
        WorldScene* w = hud_.world();
        if (!w || !w->marker_screen_rect()) {
            h = h.substr(FOLLOW.size());
            // If nothing but blanks follows, find_first_not_of gives npos and the whole text is
            // erased; the check below then draws no empty pill.
            h.erase(0, h.find_first_not_of(' '));
        }
    }
    if (h.empty()) return;
    const double fade_in = std::min(1.0, hud_._since("hint", hud_.hint, true) / 0.25);
    // _hint_t counts as opacity once it is under 1, so the hint fades out over its last second,
    // while fade_in covers its first quarter second.
    const double alpha = std::min(1.0, hud_._hint_t) * fade_in;
    if (alpha <= 0) return;
    double y = HINT_Y;
    if (Game._scheme() == "touch") y = _toast ? _toast->rect.pos.y + _toast->rect.size.y + 4 : HINT_Y_TOUCH;
    // The pill starts 8 px low and rises into place, slowing as it goes: halfway through the fade
    // it is 2 px low.
    y += std::round((1 - fade_in) * (1 - fade_in) * 8);
    const double w = Game.keys_width(h) + 16;
    // The early returns all stand above this line, which keeps the push matched with the pop at
    // the end.
    c.push_modulate({1, 1, 1, float(alpha)});
    _pill(c, {std::floor(320 - w / 2), y, w, 18}, 0.66);
    _hold({std::floor(320 - w / 2), y, w, 18});
    Game.draw_keys(c, 320, y + 2, h, GameCore::CREAM);
    c.pop_modulate();
}

// --- top line -----------------------------------------------------------------

void PlayOverlay::_draw_top(eng::Canvas& c) {
    // The card comes first because its height varies with its lines and the guide pill, and the
    // delivery line below hangs from its lower edge.
    const eng::Rect2 card = _draw_quest_card(c);
    _hold({card.pos.x, card.pos.y, card.size.x, card.size.y + 14});
    if (hud_.menu.empty()) {
        const std::string q = Game.setoran_text();
        if (!q.empty() && Game.setoran) {
            // Late means at most one day left, or already past, with too little delivered. Due on
            // day 12, it turns orange on day 11.
            const bool late = Game.setoran->due - Game.day <= 1 && Game.setoran_got() < Game.setoran->need;
            const double tw = Game.text_width(q);
            // Each mark takes 7 px: a 5 px square and a 2 px gap.
            const double w = tw + 12 + GameCore::SETORAN_MARKS * 7;
            const eng::Rect2 r{_QC_POS.x, card.pos.y + card.size.y + 3, w, 13};
            _pill(c, r);
            _hold(r);
            Game.draw_text(c, r.pos.x + 5, r.pos.y + 3, q, late ? HudKit::ORANGE : GameCore::GOLD);
            const int marks = Game.stats.get("land_marks", 0);
            for (int i = 0; i < GameCore::SETORAN_MARKS; ++i) {
                const eng::Rect2 b{r.pos.x + 8 + tw + 7 * i, r.pos.y + 4, 5, 5};
                c.rect(b, i < marks ? HudKit::RED : GameCore::CREAM);
            }
        }
    }
    // The clock pill, centred at the top.
    const EnvLight env = Game.env();
    const std::string clock = Game.clock_text();
    const std::string day = "DAY " + std::to_string(Game.day);
    const double cw = Game.text_width(clock), dw = Game.text_width(day);
    // Margin, icon, gap, clock, gap, divider, gap, day, margin. The steps of x below follow the
    // same sum, so a change here must be made there as well.
    const double w = 5 + 12 + 4 + cw + 5 + 1 + 5 + dw + 6;
    const eng::Rect2 pill{std::floor(320 - w / 2), 5, w, 18};
    _pill(c, pill);
    _hold(pill);
    const double age = hud_._since("day", std::to_string(Game.day));
    // The icon makes one 4 px hop in the first 0.4 s of a day; after that the sine is taken at PI
    // and rounds to zero.
    const double hop = std::round(4 * std::sin(PI * std::min(1.0, age / 0.4)));
    const eng::Vec2 icon_at{pill.pos.x + 5, pill.pos.y + 3 - hop};
    const auto draw_icon = [&](const std::string& name, double a) {
        if (a <= 0) return;
        const auto t = hud_.kit._icon("hud_clock_" + name);
        c.texture(t, {icon_at.x + std::floor((12 - t->width()) / 2.0), icon_at.y + std::floor((12 - t->height()) / 2.0)},
                  {1, 1, 1, float(a)});
    };
    // While the sky changes, the old icon fades out as the new one fades in. When both are the
    // same, one is drawn at full strength, so it does not dim halfway.
    if (env.icon_t < 1 && env.icon_prev != env.icon) draw_icon(env.icon_prev, 1 - env.icon_t);
    draw_icon(env.icon, env.icon_t < 1 && env.icon_prev != env.icon ? env.icon_t : 1.0);
    double x = pill.pos.x + 5 + 12 + 4;
    Game.draw_text(c, x, pill.pos.y + 5, clock, GameCore::CREAM);
    x += cw + 5;
    c.rect({x, pill.pos.y + 4, 1, 10}, GameCore::CREAM.with_alpha(0.25f));
    x += 6;
    // A new day's number stays gold for 1.2 s, then turns grey over the next 0.8 s.
    const double grey_k = std::clamp((age - 1.2) / 0.8, 0.0, 1.0);
    Game.draw_text(c, x, pill.pos.y + 5, day, GameCore::GOLD.lerp(HudKit::LIGHT_GREY, float(grey_k)));
    if (!hud_.label.empty()) _draw_place_sign(c);
}

std::vector<std::string> PlayOverlay::_qc_lines(const std::string& text) {
    if (Game.text_width(text) <= _QC_TEXT_MAX) return {text};
    // A long line (Indonesian runs longer) takes a second line before it is
    // ever cut: the place at its end is what the player needs.
    std::vector<std::string> lines = HudKit::_wrap(text, _QC_TEXT_MAX);
    // Wrapping can give three lines or more, but the card has room for two. The surplus is joined
    // to the second line, and fit_text then shortens that one, so the first line stays whole.
    if (lines.size() > 2) {
        std::string rest = lines[1];
        for (size_t i = 2; i < lines.size(); ++i) rest += " " + lines[i];
        lines.resize(2);
        lines[1] = rest;
    }
    for (std::string& l : lines) l = Game.fit_text(l, _QC_TEXT_MAX);
    return lines;
}

eng::Rect2 PlayOverlay::_draw_quest_card(eng::Canvas& c) {
    const int g = Game.goal;
    const bool all_done = g < 0 || g >= int(GameCore::GOALS.size());
    const int locked = all_done ? 0 : Game.goal_locked();
    const GameCore::Prog p = all_done ? GameCore::Prog{} : Game.goal_prog(g);
    const bool counted = p.need > 0;
    // A goal waiting for a level shows "LV" and the two levels in place of its count, so it gets
    // no bar either.
    const bool bar = counted && locked == 0;
    std::string text = Game.t(Game.goal_text());
    if (bar) {
        // The count stands in the side text; the line keeps the words.
        text = strip_count(text);
    }
    const std::vector<std::string> lines = _qc_lines(text);
    const std::string chip = all_done ? std::string() : Game.t("CHAPTER") + " " + std::to_string(GameCore::chapter_of(g) + 1);
    std::string side;
    if (locked > 0) side = fmt("LV %d/%d", Game.level(), locked);
    else if (counted) side = fmt("%d/%d", p.have, p.need);
    // A purchase the player cannot pay for yet says so, or the arrow to the
    // boat would make no sense.
    else if (const int lack = all_done ? 0 : Game.goal_coins_short(g); lack > 0)
        side = "EARN " + std::to_string(lack) + " MORE COINS";
    const bool kb = kb_scheme();
    const std::string qkey = key_label("quests", "Q");
    const double keyw = kb ? Game.cap_width(qkey) + 4 : 0;
    const double chip_w = chip.empty() ? 0 : std::max(0, Game.text_width(chip));
    const double side_w = side.empty() ? 0 : std::max(0, Game.text_width(side));
    double text_w = 0;
    for (const std::string& l : lines) text_w = std::max(text_w, double(Game.text_width(l)));
    // The card is as wide as the longer of its two rows. The bar's 44 px are 40 of bar and 4 of
    // gap, as in the drawing below.
    const double tw = std::max(text_w, chip_w + 8 + (bar ? 44 : 0) + side_w + 4);
    const double H = _QC_H + _QC_LINE * double(lines.size() - 1);
    const double content = std::max(tw, 100.0);
    // 34 px on the left hold the face with a margin on both sides, and text starts there in both
    // rows. A short goal still gets 100 px of text width.
    const double W = 34 + content + 6 + keyw;
    // This is the card's resting place, not where the slide or hover lift has it now, so the hover
    // test does not flicker as the card moves.
    _qc_rect = {_QC_POS.x, _QC_POS.y, W, H};

    const double glow = _hot["quest"];
    // Fast at first, then slowing: halfway through the time the card has covered 87.5 percent of
    // the way. It starts its own width plus 10 px to the left.
    const double e = 1 - std::pow(1 - _qc_in, 3);
    const double x = std::round(_QC_POS.x - (1 - e) * (W + 10));
    const double y = std::round(_QC_POS.y - 2 * glow);
    if (glow > 0) c.rect({x + 2, _QC_POS.y + H, W - 4, 1}, GameCore::INK.with_alpha(float(0.5 * glow)));
    HudKit::cut_rect(c, {x, y, W, H}, GameCore::INK.with_alpha(0.66f), 1);
    c.rect({x + 1, y, W - 2, 1}, GameCore::GOLD.with_alpha(float(0.55 + 0.45 * glow)));

    // The quest giver's face, greyed with a lock while the goal waits for a level.
    const eng::Rect2 face{x + 4, y + 4, 26, 24};
    // The table is indexed by goal, so it needs an entry for each of GOALS. An empty name means no
    // giver, and the goal's icon fills the space.
    const std::string giver = all_done ? std::string() : Hud::_Q_GIVER[size_t(g)];
    if (!giver.empty()) {
        c.rect(face, locked > 0 ? HudKit::MUTED : HudKit::TEAL);
        // The portrait is larger than its window, so it is clipped; the matching pop must come
        // before the lock is drawn and before the rest of the card.
        c.push_clip(face);
        if (locked == 0) c.texture_rect(hud_.kit._icon("face_bg"), {face.pos.x - 3, face.pos.y - 4, 32, 32}, {2, 4, 32, 32});
        c.texture(hud_.kit._icon("face_" + giver), {face.pos.x - 3, face.pos.y - 2},
                  {1, 1, 1, locked > 0 ? 0.55f : 1.f});
        c.pop_clip();
        if (locked > 0) {
            c.rect({face.pos.x + 17, face.pos.y + 13, 9, 11}, GameCore::INK);
            HudKit::_q_lock(c, face.pos.x + 18, face.pos.y + 14, GameCore::CREAM);
        }
    } else {
        const auto icon = hud_.kit._icon(Game.goal_icon());
        c.texture(icon, {face.pos.x + std::floor((26 - icon->width()) / 2.0), face.pos.y + std::floor((24 - icon->height()) / 2.0)});
    }

    double lx = x + 34;
    if (!chip.empty()) {
        Game.draw_text(c, lx, y + 6, chip, HudKit::HIGHLIGHT);
        lx += chip_w + 8;
    }
    if (bar) {
        const bool gold = _qc_flash > 0 && (hud_.now_ms() / 100) % 2 == 0;
        c.rect({lx, y + 7, 40, 6}, GameCore::INK);
        c.rect({lx + 1, y + 8, 38, 4}, HudKit::DARK);
        const double fw = std::round(38 * std::clamp(_qc_fr, 0.0, 1.0));
        if (fw > 0) c.rect({lx + 1, y + 8, fw, 4}, gold ? GameCore::GOLD : HudKit::ORANGE);
        lx += 44;
    }
    if (!side.empty()) Game.draw_text(c, lx, y + 6, side, locked > 0 ? HudKit::ORANGE : HudKit::LIGHT_GREY);
    for (size_t i = 0; i < lines.size(); ++i) Game.draw_text(c, x + 34, y + 18 + _QC_LINE * double(i), lines[i], GameCore::CREAM);
    if (kb) Game.draw_cap(c, x + 34 + content + 2, y + 9, qkey);

    eng::Rect2 out{x, y, W, H};
    // Cleared on each draw, so the pill's area does not outlast the guide. Like _qc_rect, it holds
    // the resting place.
    _qc_guide = {};
    if (!Game.guide.empty()) {
        const std::string gt = "GUIDE ON";
        const double gw = Game.text_width(gt) + 22;
        const eng::Rect2 pill{x, y + H + 2, gw, 12};
        HudKit::cut_rect(c, pill, HudKit::TEAL, 1);
        const int step = int((hud_.now_ms() / 200) % 3);
        for (int i = 0; i < 3; ++i)
            c.rect({pill.pos.x + 4 + 3 * i, pill.pos.y + 5, 2, 2}, GameCore::INK.with_alpha(i == step ? 1.f : 0.45f));
        Game.draw_text(c, pill.pos.x + 15, pill.pos.y + 3, gt, GameCore::INK);
        _qc_guide = {_QC_POS.x, _QC_POS.y + H + 2, gw, 12};
        // The 12 px pill and its 2 px gap count as part of the card, which pushes the delivery
        // line down while a guide is on.
        out.size.y += 14;
    }
    _qc_bottom = out.pos.y + out.size.y;
    return out;
}

void PlayOverlay::_draw_place_sign(eng::Canvas& c) {
    const std::string& place = hud_.label;
    const std::string text = Game.t(place + (place == "KELABU" ? " TOWN" : " ISLE"));
    const double tw = Game.text_width(text);
    // The text's width plus 32 leaves 22 px on the left for the emblem, 4 px on the right and a
    // little air. Short names still get a board of 68.
    const double w = std::max(68.0, tw + 32);
    const double h = 20;
    // The right edge is fixed 4 px past the minimap's, so longer names grow to the left.
    const double right = _MINIMAP.pos.x + _MINIMAP.size.x + 4;
    const double age = hud_._since("place", place, true);
    double y = 5;
    // The board drops in from 28 px higher during the first 0.45 s; the emblem's hop and the shine
    // wait for that to end.
    if (age < 0.45) y -= std::round(28 * (1 - HudKit::_ease_back(age / 0.45)));
    const eng::Rect2 r{right - w, y, w, h};
    c.rect({r.pos.x + 1, r.pos.y + 2, w, h}, GameCore::INK.with_alpha(0.35f));
    HudKit::cut_rect(c, r, GameCore::INK, 1);
    _hold({r.pos.x, r.pos.y, w + 1, h + 2});
    c.rect({r.pos.x + 1, r.pos.y + 1, w - 2, h - 2}, HudKit::FRAME_MID);
    c.rect({r.pos.x + 1, r.pos.y + 1, w - 2, 1}, eng::Color::hex("a47a52"));
    c.rect({r.pos.x + 1, r.pos.y + h - 3, w - 2, 2}, HudKit::FRAME_DARK);
    // Two nails hold the board.
    c.rect({r.pos.x + 3, r.pos.y + 3, 1, 1}, HudKit::FRAME_DEEP);
    c.rect({r.pos.x + w - 4, r.pos.y + 3, 1, 1}, HudKit::FRAME_DEEP);
    // The emblem, centred on its drawn pixels, hops once the board has landed.
    const std::string em = emblem_of(place);
    const auto icon = hud_.kit._icon(em);
    const eng::Rect2 box = _art_box(em);
    const double hop = age > 0.45 && age < 0.75 ? std::round(2 * std::sin(PI * (age - 0.45) / 0.3)) : 0;
    const eng::Vec2 ec{r.pos.x + 13, r.pos.y + h / 2 - 1 - hop};
    // The offset of the visible box is taken off, so pictures with uneven empty margins still look
    // centred.
    c.texture(icon, {std::round(ec.x - box.pos.x - box.size.x / 2), std::round(ec.y - box.pos.y - box.size.y / 2)});
    if (age > 0.5 && age < 0.95) {
        const double k = (age - 0.5) / 0.45;
        // The shine's slanted stripe starts and ends outside the board, so it has to be clipped to
        // the wood.
        c.push_clip({r.pos.x + 1, r.pos.y + 1, w - 2, h - 2});
        const double sx = r.pos.x - 6 + k * (w + 12);
        c.polygon({{sx, r.pos.y}, {sx + 5, r.pos.y}, {sx + 1, r.pos.y + h}, {sx - 4, r.pos.y + h}},
                  GameCore::CREAM.with_alpha(0.35f));
        c.pop_clip();
    }
    const double left = r.pos.x + 22, room = w - 22 - 4;
    Game.draw_text(c, std::floor(left + (room - tw) / 2), r.pos.y + 6, text, GameCore::CREAM, GameCore::INK);
}

// --- bottom left: bag, stamina, money, items ----------------------------------------

void PlayOverlay::_draw_basket(eng::Canvas& c) {
    const int n = int(Game.basket.size());
    const int cap = Game.bag_cap();
    const double bump = hud_._basket_bump;
    const double glow = _hot["bag"];
    // Four pictures cover all loads: empty, one, two, and three or more.
    const auto img = hud_.kit._icon("hud_basket_" + std::to_string(std::min(n, 3)));
    // While the basket bumps it gets wider as it gets lower: at the peak 1.08 wide and 0.92 high.
    const double sq = bump > 0 ? 1 + 0.08 * std::sin(PI * bump / BUMP_S) : 1.0;
    const double grow = 1 + 0.06 * glow;
    // The bag with its stamina bar, money and item rows beside it.
    _hold({0, _BASKET_POS.y - 6, _BASKET_POS.x + 70, 360 - _BASKET_POS.y + 6});
    const eng::Vec2 foot{_BASKET_POS.x + 28, _BASKET_POS.y + 58};
    // Scaling round the foot keeps the basket standing on its base; the picture is then drawn
    // upwards from that point.
    c.push_transform(eng::Transform2D::translate(foot) * eng::Transform2D::scale({sq * grow, (2 - sq) * grow}));
    c.texture(img, {-std::floor(img->width() / 2.0), -double(img->height())});
    c.pop_transform();

    // The counter over the basket; orange and shaking while the bag is full.
    const bool full = n >= cap;
    // A bag can hold more than its limit, and the surplus is shown apart: 12 pieces with room for
    // 10 read "10/10 +2".
    const std::string count = n <= cap ? fmt("%d/%d", n, cap) : fmt("%d/%d", cap, cap) + " +" + std::to_string(n - cap);
    const double cw = Game.text_width(count) + 8;
    const int64_t ms = hud_.now_ms();
    // The full bag shakes for 600 ms out of every 1800, changing side each 50 ms.
    const double shake = full && (ms / 600) % 3 == 0 ? ((ms / 50) % 2 ? 1.0 : -1.0) : 0.0;
    const eng::Rect2 pill{std::floor(foot.x - cw / 2) + shake, _BASKET_POS.y + 10, cw, 12};
    HudKit::cut_rect(c, pill, full ? HudKit::ORANGE : HudKit::DARK, 1);
    Game.draw_text(c, pill.pos.x + 4, pill.pos.y + 3, count, GameCore::CREAM);
    if (kb_scheme() && hud_.menu.empty()) {
        const std::string bkey = key_label("bag", "B");
        Game.draw_cap(c, pill.pos.x - Game.cap_width(bkey) - 2, pill.pos.y - 1, bkey);
    }

    if (hud_.show_tool && hud_.player()) {
        const eng::Rect2 bar{3, _BASKET_POS.y + 2, 5, 54};
        c.rect(bar, GameCore::INK.with_alpha(0.7f));
        const double fr = std::clamp(_stam_show / 100.0, 0.0, 1.0);
        eng::Color col = fr > 0.5 ? LEAF : fr > 0.25 ? GameCore::GOLD : HudKit::RED;
        // A fresh loss starts at 0.625 white, from the 0.25 s flash set in _hud_tick, and fades
        // from there.
        col = col.lerp(WHITE, float(std::min(1.0, 2.5 * _stam_flash)));
        const double fh = std::round(52 * fr);
        if (fh > 0) {
            // The fill is measured from the bottom of the 52 px inside, so it drains downwards.
            c.rect({bar.pos.x + 1, bar.pos.y + 1 + 52 - fh, 3, fh}, col);
            c.rect({bar.pos.x + 1, bar.pos.y + 1 + 52 - fh, 1, fh}, col.lerp(WHITE, 0.4f));
        }
    }

    // Money, with the coin lifted while it bumps.
    const bool mbump = hud_._money_bump > 0;
    const auto coin = hud_.kit._icon("icon_coin");
    const eng::Vec2 cp{_BASKET_POS.x + 60, 343.0 - (mbump ? 2 : 0)};
    c.texture(coin, cp);
    // Shows the eased sum rounded to whole coins, so the number runs towards the real one.
    Game.draw_text(c, cp.x + coin->width() + 3, 344, money_text(int(std::round(_money_show))),
                   mbump ? GameCore::GOLD : GameCore::CREAM, GameCore::INK);

    // The kinds in the bag, in the order they first came.
    std::vector<std::pair<std::string, int>> kinds;
    // A plain list searched from the front, not a map, because a map would sort the kinds and the
    // icons would change places.
    for (const auto& id : Game.basket) {
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == id; });
        if (it == kinds.end()) kinds.emplace_back(id, 1);
        else ++it->second;
    }
    const std::string last = Game.basket.empty() ? std::string() : Game.basket.back();
    const double x0 = _BASKET_POS.x + 60 - 2;
    // There is room for six kinds; later ones are left out here, though the counter above still
    // includes them.
    for (size_t i = 0; i < kinds.size() && i < 6; ++i) {
        const double ix = x0 + 19.0 * double(i);
        // The newest piece is the last in the basket, and its kind's icon is lifted for as long as
        // the bump lasts.
        const double iy = 322 - (bump > 0 && kinds[i].first == last ? 2 : 0);
        c.texture(hud_.kit._icon(kinds[i].first), {ix, iy});
        const std::string k = std::to_string(kinds[i].second);
        Game.draw_text(c, ix + 17 - Game.text_width(k), iy + 9, k, GameCore::CREAM, GameCore::INK);
    }
}

// --- bottom middle: experience -------------------------------------------------------

void PlayOverlay::_draw_xp(eng::Canvas& c) {
    const int lv = Game.level();
    const double flash = std::clamp(_lv_flash, 0.0, 1.0);
    const std::string lvt = "LV " + std::to_string(lv);
    const double lw = Game.text_width(lvt) + 8;
    const eng::Rect2 box{_XP_RECT.pos.x - lw - 3, _XP_RECT.pos.y - 1, lw, 12};
    HudKit::cut_rect(c, box, HudKit::DARK.lerp(GameCore::GOLD, float(flash)), 1);
    // One area covers the level box, the bar and the talent button, down to the bottom of the
    // screen.
    _hold({box.pos.x, _TAL_BTN.pos.y, _TAL_BTN.pos.x + _TAL_BTN.size.x - box.pos.x, 360 - _TAL_BTN.pos.y});
    Game.draw_text(c, box.pos.x + 4, box.pos.y + 3, lvt, GameCore::GOLD.lerp(GameCore::INK, float(flash)));

    const double glow = _hot["xp"];
    if (glow > 0) c.rect_outline(_XP_RECT.grow(2), GameCore::GOLD.with_alpha(float(glow)));
    c.rect(_XP_RECT, GameCore::INK);
    const eng::Rect2 in{_XP_RECT.pos.x + 1, _XP_RECT.pos.y + 1, _XP_RECT.size.x - 2, _XP_RECT.size.y - 2};
    c.rect(in, HudKit::DARK);
    // Right after a level-up the shown value is still below the level: empty.
    const double fr = std::clamp(_xp_show - lv, 0.0, 1.0);
    const double fw = std::round(in.size.x * fr);
    if (fw > 0) {
        const eng::Color col = XP_GREEN.lerp(WHITE, float(0.8 * flash));
        c.rect({in.pos.x, in.pos.y, fw, in.size.y}, col);
        c.rect({in.pos.x, in.pos.y, fw, 2}, col.lerp(WHITE, 0.35f));
        // The gleam is 2 px wide, so it needs a longer fill than that; the test also keeps the
        // remainder below from dividing by zero.
        if (fw > 2) {
            // The gleam moves a pixel every 12 ms and starts again at the end of the fill: a fill
            // of 50 px takes 600 ms.
            const double sx = double((hud_.now_ms() / 12) % int64_t(fw));
            c.rect({in.pos.x + std::min(sx, fw - 2), in.pos.y, 2, in.size.y}, WHITE.with_alpha(0.45f));
        }
    }
    const int badge = Game.talent_badge();
    if (badge > 0) {
        const std::string bt = std::to_string(badge);
        const double bw = Game.text_width(bt) + 6;
        const double bob = double((hud_.now_ms() / 350) % 2);
        // Centred on the level box's right edge, so the badge keeps its place there as its number
        // gets wider.
        const eng::Rect2 b{box.pos.x + box.size.x - std::floor(bw / 2), box.pos.y - 7 - bob, bw, 11};
        HudKit::cut_rect(c, b.grow(1), GameCore::INK, 1);
        HudKit::cut_rect(c, b, BADGE_RED, 1);
        Game.draw_text(c, b.pos.x + 3, b.pos.y + 2, bt, GameCore::CREAM);
    }
    if (kb_scheme() && hud_.menu.empty())
        Game.draw_keys(c, _XP_RECT.pos.x + _XP_RECT.size.x + 6, _XP_RECT.pos.y - 2, "T TALENT", GameCore::CREAM, 0.0,
                       GameCore::INK);
}

// --- bottom right: blade dial and dash --------------------------------------------------

void PlayOverlay::_draw_tool_dial(eng::Canvas& c) {
    // Keeps the division valid for a tool with no durability of its own.
    const int full = std::max(1, Game.tool().dur);
    const double k = std::clamp(double(Game.tool_dur) / full, 0.0, 1.0);
    const bool broken = k <= 0;
    const int64_t ms = hud_.now_ms();
    c.circle(_TOOL_C, 26, GameCore::INK.with_alpha(0.7f));
    _hold({_TOOL_C.x - 30, _TOOL_C.y - 30, 60, 56});
    eng::Color on = HudKit::GREEN;
    if (broken) on = HudKit::DEEP_RED;
    else if (k < 0.25) on = (ms / 300) % 2 ? HudKit::ORANGE : HudKit::RED;
    else if (k < 0.5) on = GameCore::GOLD;
    // A loss of durability tints the ring towards white, by 0.6 at the start of the 0.2 s flash.
    on = on.lerp(WHITE, float(std::min(1.0, 3 * _dur_flash)));
    _ring(c, _TOOL_C, 28, k, on, HudKit::DARK, 56);

    const auto icon = hud_.kit._icon(Game.tool_icon());
    // A broken tool shakes for 700 ms out of every 2800, so it draws the eye without moving all
    // the time.
    const double shake = broken && (ms / 700) % 4 == 0 ? ((ms / 60) % 2 ? 1.0 : -1.0) : 0.0;
    // The sine is zero at both ends of the kick, so the icon stands straight during the swing,
    // leans half a radian as the kick passes 0.5, and ends upright.
    const double tilt = -0.5 * std::sin(PI * _tool_kick);
    const eng::Vec2 ctr{_TOOL_C.x + shake, _TOOL_C.y};
    c.push_transform(eng::Transform2D::translate(ctr) * eng::Transform2D::rotate(tilt));
    // The icon is drawn at twice its size with its centre on the origin, which makes the rotation
    // turn it round its middle.
    c.texture_rect(icon, {-double(icon->width()), -double(icon->height()), icon->width() * 2.0, icon->height() * 2.0},
                   {0, 0, double(icon->width()), double(icon->height())});
    c.pop_transform();
    for (int i = 0; i < 3; ++i) {
        const eng::Rect2 pip{_TOOL_C.x - 9 + 7 * i, _TOOL_C.y + 19, 4, 4};
        c.rect(pip.grow(1), GameCore::INK);
        // Level 0 already lights one pip, and level 2 lights all three.
        c.rect(pip, i <= Game.tool_lv ? HudKit::ORANGE : GameCore::CREAM);
    }
    if (broken) Game.draw_text_centered(c, _TOOL_C.x, _TOOL_C.y - 42, "BROKEN", BROKEN_RED, GameCore::INK);
}

void PlayOverlay::_draw_dash_hud(eng::Canvas& c) {
    const eng::Vec2 ctr = _dash_at();
    const auto g = hud_.player();
    const auto icon = hud_.kit._icon("tal_dash");
    const eng::Rect2 dst{ctr.x - 8, ctr.y - 8, 16, 16};
    const eng::Rect2 src{0, 0, double(icon->width()), double(icon->height())};
    c.circle(ctr, _DASH_RADIUS, GameCore::INK.with_alpha(0.7f));
    _hold({ctr.x - _DASH_RADIUS - 2, ctr.y - _DASH_RADIUS - 2, 2 * _DASH_RADIUS + 4, 2 * _DASH_RADIUS + 4});
    // Without the talent the button still shows, faded, with an empty ring and a lock, so its
    // place is known beforehand.
    if (!Game.has_talent("dash")) {
        c.texture_rect(icon, dst, src, {1, 1, 1, 0.4f});
        _ring(c, ctr, _DASH_RADIUS, 0, HudKit::DARK, HudKit::DARK, 24);
        c.rect({ctr.x + 4, ctr.y + 2, 9, 11}, GameCore::INK);
        HudKit::_q_lock(c, ctr.x + 5, ctr.y + 3, GameCore::CREAM);
    } else {
        const double wait = g ? std::clamp(g->dash_wait, 0.0, 1.0) : 0.0;
        eng::Color rim = GameCore::GOLD;
        // Too little stamina comes before the waiting colour, because the dash would not be paid
        // for even once the ring is full. During a dash the test is skipped, since the cost may
        // just have been taken.
        if (g && g->stamina < g->dash_cost && !g->dashing) rim = DASH_LOW;
        else if (wait > 0) rim = HudKit::TEAL;
        c.texture_rect(icon, dst, src);
        // The ring fills as the wait runs out: 0.25 left to wait lights 18 of the 24 dots.
        _ring(c, ctr, _DASH_RADIUS, 1 - wait, rim, HudKit::DARK, 24);
    }
    if (Game._scheme() != "touch") {
        const std::string label = key_label("dash", "SHIFT");
        // An action without a label gets no box, which would otherwise show as an empty chip.
        if (!label.empty()) {
            const double lw = Game.text_width(label) + 6;
            const eng::Rect2 b{ctr.x - _DASH_RADIUS - 5 - lw, ctr.y - 5, lw, 11};
            HudKit::cut_rect(c, b, GameCore::INK.with_alpha(0.8f), 1);
            Game.draw_text(c, b.pos.x + 3, b.pos.y + 2, label, GameCore::CREAM);
        }
    }
}
