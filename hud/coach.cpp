/*
 * Picks the beginner's next step from the game's state and shows it on a card. Each frame
 * _coach_tick compares the fresh step with hud_._co_id, the one on show: a step forward starts the
 * _co_done countdown, and the card changes when that runs out, while other changes swap it at
 * once. _draw_coach only reads this state, with _co_t, the card's age, driving the slide-in and
 * the icon's bob.
 */
#include "hud/coach.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "ui/hud_fmt.hpp"

namespace {

const eng::Color LIGHT_GREEN = eng::Color::hex("9bd65a");

// The name of the world scene's root node ("Garden" on the isles).
std::string world_name(const Hud& hud) {
    for (eng::Node* n = hud.parent(); n; n = n->parent())
        if (WorldScene::of(n)) return n->name();
    return "";
}

}  // namespace

// Unknown names and "" give -1, which ranks below every real step when _coach_tick compares two.
int Coach::order_of(const std::string& step) {
    for (int i = 0; i < int(COACH_ORDER.size()); ++i)
        if (step == COACH_ORDER[i]) return i;
    return -1;
}

std::string Coach::_coach_step() const {
    WorldScene* w = hud_.world();
    if (!hud_.coach_on || !w || !w->has_player() || Game.goal > 2 || !Game.has_flag("opening")) return "";
    if (Game.goal == 0) return Game.has_flag("co_move") ? "darma" : "move";
    const auto drops = w->drop_ids();
    if (!drops) return "";
    const bool isles = world_name(hud_) == "Garden";
    // Only goal 2 looks at carried fruit; at goal 1 the step stays "pick" or "cut" however much is
    // in the bag.
    if (Game.goal == 2 && Game.count_units("ffb") > 0) {
        eng::SceneTree* t = hud_.tree();
        if (t && t->current_scene_name() == GameCore::SCENE_PORT) return "sell";
        if (isles) return "sail";
    }
    if (!isles) return "";
    // On the isles: pick up what lies cut, else cut.
    if (std::find(drops->begin(), drops->end(), "ffb") != drops->end()) return "pick";
    return "cut";
}

void Coach::_coach_tick(double dt) {
    std::string now = _coach_step();
    // The walk: each frame counts at most a few pixels, so a jump counts little.
    if (now == "move") {
        WorldScene* w = hud_.world();
        const std::optional<eng::Vec2> p = w ? w->player_position() : std::nullopt;
        if (p) {
            if (_co_from && hud_.menu.empty()) {
                const eng::Vec2 d = *p - *_co_from;
                // With a cap of 8 and a need of more than 70, the walk takes at least nine frames,
                // however far one jump goes.
                _co_walk += std::min(WALK_CAP, std::sqrt(d.x * d.x + d.y * d.y));
            }
            // Kept up to date behind a menu too, so a move made there is not counted on return.
            _co_from = p;
        }
        if (_co_walk > WALK_NEED && !Game.has_flag("co_move")) {
            Game.mark("co_move");
            // The new flag changes the answer from "move" to "darma", so the celebration can start
            // in this same frame.
            now = _coach_step();
        }
    }
    // Menus and busy moments hold the card's clocks, so a celebration is not spent unseen.
    if (!hud_.menu.empty() || Game.is_busy()) return;
    _co_t += dt;
    // Each of these steps offers the guide once; one switched off stays off.
    if (now == "darma" || now == "sail" || now == "sell") {
        const std::string mark = "co_" + now;
        if (!Game.has_flag(mark)) {
            // Marked even when a guide is already on, so this step will not bring it back later.
            Game.mark(mark);
            if (Game.guide.empty()) Game.set_guide("story");
        }
    }
    if (_co_done > 0) {
        _co_done = std::max(0.0, _co_done - dt);
        if (_co_done <= 0) {
            // Takes the step as it stands now, not as it stood when the celebration began, so
            // steps passed meanwhile are skipped.
            hud_._co_id = now;
            _co_t = 0;
        }
        // _co_id still names the finished step here; going on would start the countdown again each
        // frame.
        return;
    }
    if (now == hud_._co_id) return;
    // "cut" to "pick" goes from 2 to 3 and celebrates, as does running out of steps; "pick" back
    // to "cut" just swaps the card.
    if (!hud_._co_id.empty() && (now.empty() || order_of(now) > order_of(hud_._co_id))) {
        _co_done = DONE_S;
        hud_.kit._spark({320, _coach_y() + 14}, 10, {GameCore::GOLD, LIGHT_GREEN, HudKit::PAPER});
        Game.sfx("ui_open", -4);
    } else {
        hud_._co_id = now;
        _co_t = 0;
    }
}

std::optional<double> Coach::closed_until() const {
    WorldScene* w = hud_.world();
    return w ? w->sale_opens_at() : std::nullopt;
}

bool Coach::_hint_basic() const {
    // The second test matches only the start, so whatever follows in the guide hint does not
    // matter.
    return hud_.hint == Hud::CONTROL_HINT || hud_.hint.rfind("@TOAST_GUIDE FOLLOW THE ARROW", 0) == 0;
}

double Coach::_coach_y() const { return Game._scheme() == "touch" ? 44 : 264; }

double Coach::_clear_of_marker(const eng::Rect2& card, const std::optional<HudToasts::Layout>& toast) const {
    WorldScene* w = hud_.world();
    const std::optional<eng::Rect2> m = w ? w->marker_screen_rect() : std::nullopt;
    if (!m || !card.intersects(m->grow(4))) return card.pos.y;
    // The card sends the player to what it would cover: it takes the other
    // end of the screen, under the toast when one shows, when that is clear.
    const double top = toast ? toast->rect.pos.y + toast->rect.size.y + 4 : 44;
    // A card at 264 goes to the top, at 44 or 4 below the toast; one already in the upper half
    // goes to 264. If the marker is in the way there too, the card stays put.
    const double alt = card.pos.y < 180 ? 264 : top;
    const eng::Rect2 moved{card.pos.x, alt, card.size.x, card.size.y};
    return moved.intersects(m->grow(4)) ? card.pos.y : alt;
}

void Coach::_draw_coach(eng::Canvas& c, const std::optional<HudToasts::Layout>& toast) {
    if (hud_._co_id.empty()) return;
    if (!hud_.hint.empty() && !_hint_basic() && hud_._hint_t > 0) return;
    auto it = COACH.find(hud_._co_id);
    if (it == COACH.end()) return;
    // A copy, because the closed depot rewrites the line below and the table is const.
    Step st = it->second;
    const std::string scheme = Game._scheme();
    const bool touch = scheme == "touch";
    bool plain = touch;
    std::string second = touch ? st.touch : st.keys;
    if (scheme == "pad" && hud_._co_id == "cut") second = "X SWING";
    // Arriving after the depot's hours, "sell" would send the player to a shut
    // counter: the card says until when, and what to do meanwhile.
    if (hud_._co_id == "sell" && !finishing_now())
        if (auto opens = closed_until()) {
            // Rounded to whole minutes before splitting, so 7.5 gives 450 and reads 07:30, and the
            // minutes never show as 60.
            const int mins = int(std::lround(*opens * 60));
            st.line = hud_fmt("THE DEPOT IS CLOSED TILL %02d:%02d", mins / 60, mins % 60);
            second = "WAIT HERE, OR SAIL HOME AND SLEEP";
            plain = true;   // words, no key caps
        }
    const double sw = plain ? Game.text_width(second) : Game.keys_width(second);
    const double w = 44 + std::max(double(Game.text_width(st.line)), sw) + 14, h = 36;
    const double x = std::floor(320 - w / 2);
    const bool finishing = finishing_now();
    // Opening eases out over a quarter second: at 0.125 s, e is 1 - 0.5^3 = 0.875. Finishing holds
    // at 1 and fades over the last 0.2 s.
    const double e = finishing ? std::min(1.0, _co_done / 0.2) : 1 - std::pow(1 - std::min(1.0, 4 * _co_t), 3);
    double y = std::round(_coach_y() + (1 - e) * 10);
    if (touch && toast) y = toast->rect.pos.y + toast->rect.size.y + 4;
    y = _clear_of_marker({x, y, w, h}, toast);
    c.push_modulate({1, 1, 1, float(e)});
    HudKit::cut_rect(c, {x, y, w, h}, GameCore::INK.with_alpha(0.84f), 2);
    const int cur = order_of(hud_._co_id);
    // Six marks with gaps of 2 share the width less 8: a card 200 wide gets marks of 30.
    const double mw = std::floor((w - 8) / 6) - 2;
    for (int i = 0; i < 6; ++i) {
        // On "cut", index 2, two marks are green, the third gold and three muted; finishing turns
        // the third green as well.
        eng::Color col = i < cur || (i == cur && finishing) ? LIGHT_GREEN : i == cur ? GameCore::GOLD : HudKit::MUTED;
        c.rect({x + 4 + i * (mw + 2), y + 1, mw, 2}, col);
    }
    const eng::Rect2 box{x + 6, y + 6, 26, 26};
    HudKit::_q_box(c, box, HudKit::DARK, HudKit::FRAME_MID);
    if (finishing) {
        // DONE_S less the time left is the time since the step was done, so the animation plays
        // from 0.
        Game.draw_anim_icon(c, "qi_done", box.pos + eng::Vec2{13, 13}, DONE_S - _co_done);
    } else if (auto ic = hud_.kit._icon(st.icon)) {
        const double bob = std::round(std::abs(std::sin(3.6 * _co_t)) * 2);
        const double iw = std::min(22, ic->width()), ih = std::min(22, ic->height());
        c.texture_rect(ic, {std::floor(box.pos.x + 13 - iw / 2), std::floor(box.pos.y + 13 - ih / 2) - bob, iw, ih},
                       {0, 0, double(ic->width()), double(ic->height())});
    }
    Game.draw_text(c, x + 40, y + 7, st.line, finishing ? LIGHT_GREEN : HudKit::PAPER);
    if (plain) Game.draw_text(c, x + 40, y + 20, second, GameCore::GOLD);
    else Game.draw_keys(c, x + 40, y + 19, second, GameCore::GOLD, 0.0);
    // Pairs with push_modulate above; the early returns all come before that push, so the two stay
    // balanced.
    c.pop_modulate();
}
