/*
 * Draws the profile page anew from the live game state, with the heir's panel on the left and a
 * column of gear cards on the right. The static helpers turn that state into plain values
 * (GearCard rows, a bar fill, short texts), and the draw methods lay these out, so nothing is
 * cached between frames. Layout rectangles describe the frame at rest. _draw_profile gets the
 * frame's present top edge from _big_frame and shifts the panel and the cards by the same offset,
 * so the frame has to be drawn before them.
 */
#include "hud/profile_screen.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "hud/hud.hpp"
#include "ui/hud_fmt.hpp"

namespace {

// An empty string measures 0 without asking the font, and a negative width is raised to 0, so
// right-aligned text can't start beyond its edge.
int width_of(const std::string& s) { return s.empty() ? 0 : std::max(0, Game.text_width(s)); }

void right_text(eng::Canvas& c, double right, double y, const std::string& s, eng::Color col) {
    Game.draw_text(c, right - width_of(s), y, s, col);
}

}  // namespace

std::vector<GearCard> ProfileScreen::gear_cards() {
    std::vector<GearCard> out;
    const ToolTier& tool = Game.tool();
    // The level is held to the table's index range because tl + 1 becomes the number of lit pips,
    // out of one pip per row of TOOLS. Level 0 thus shows as LV 1.
    const int tl = std::clamp(Game.tool_lv, 0, int(GameCore::TOOLS.size()) - 1);
    // The bar is the share of durability left: 30 of 120 gives 0.25. A tool whose maximum is 0
    // gets an empty bar instead of a division by zero.
    out.push_back({Game.tool_icon(), tool.name, tl + 1, int(GameCore::TOOLS.size()), true,
                   hud_fmt("CHOP %d   DURABILITY %d/%d", tool.chop, Game.tool_dur, tool.dur),
                   tool.dur > 0 ? std::clamp(double(Game.tool_dur) / tool.dur, 0.0, 1.0) : 0.0});
    const int bl = std::clamp(Game.bag_lv, 0, int(GameCore::BAGS.size()) - 1);
    // Bag icons are numbered from 1 and the higher levels share number 3, so index 4 still asks
    // for icon_bag_3. The -1 suppresses the bar, where 0 would draw an empty one.
    out.push_back({"icon_bag_" + std::to_string(std::min(3, bl + 1)), GameCore::BAGS[size_t(bl)].name, bl + 1,
                   int(GameCore::BAGS.size()), true, hud_fmt("HOLDS %d", Game.bag_cap()), -1});
    for (const ExtraRow& e : GameCore::EXTRAS) {
        const bool own = Game.has_flag(e.id);
        // An extra has a single step, so owning it is level 1 of 1 and lacking it 0 of 1.
        out.push_back({e.icon, e.name, own ? 1 : 0, 1, own, e.text, -1});
    }
    return out;
}

double ProfileScreen::xp_fill() {
    const int lv = Game.level();
    if (lv >= GameCore::MAX_LEVEL) return 1.0;
    // The present level runs from x0 to x1. With thresholds 100 and 250, 160 points fill (160 -
    // 100) / 150 = 0.4 of the bar. The max with 1 keeps equal thresholds from dividing by zero.
    const int x0 = GameCore::xp_need(lv - 1), x1 = GameCore::xp_need(lv);
    return std::clamp(double(Game.xp() - x0) / std::max(1, x1 - x0), 0.0, 1.0);
}

std::string ProfileScreen::xp_text() {
    const int lv = Game.level();
    if (lv >= GameCore::MAX_LEVEL) return "";
    const int x0 = GameCore::xp_need(lv - 1), x1 = GameCore::xp_need(lv);
    // Both numbers count from the start of the level, so 160 points between 100 and 250 read
    // 60/150, in step with the bar.
    return hud_fmt("%d/%d", Game.xp() - x0, x1 - x0);
}

std::string ProfileScreen::talents_text() {
    int have = 0, all = 0;
    for (const TalentRow& r : GameCore::TALENTS) {
        // Each entry in costs is one learnable step. The min keeps a stored level above the table
        // from lifting the sum past the total.
        have += std::min(Game.tal(r.id), int(r.costs.size()));
        all += int(r.costs.size());
    }
    std::string s = hud_fmt("%d/%d", have, all);
    const int free = Game.talent_badge();
    if (free > 0) s = hud_fmt("%d POINTS FREE", free) + "   " + s;
    return s;
}

void ProfileScreen::_draw_profile(eng::Canvas& c) {
    HudKit& kit = hud_.kit;
    const double top = kit._big_frame(c, "PROFILE");
    const double off = top - HudKit::_QY;
    draw_heir(c, off);
    const std::vector<GearCard> cards = gear_cards();
    for (int k = 0; k < int(cards.size()); ++k) {
        eng::Rect2 r = card_rect(k);
        r.pos.y += off;
        draw_card(c, r, cards[size_t(k)]);
    }
    kit._dialog_foot(c, {HudKit::_QX, top, HudKit::_QW, HudKit::_QH}, "T TALENTS   B BACKPACK   ESC CLOSE");
}

void ProfileScreen::draw_heir(eng::Canvas& c, double off) {
    HudKit& kit = hud_.kit;
    eng::Rect2 h = HEIR;
    h.pos.y += off;
    HudKit::_q_box(c, h, HudKit::PAPER, HudKit::GREY);
    // Margins of 8 px on both sides leave 180 of the panel's 196 px, which is exactly BAR_W;
    // change the two together.
    const double x = h.pos.x + 8, right = h.pos.x + h.size.x - 8;
    double y = h.pos.y + 8;
    // 1. The portrait and the rank.
    c.rect({x, y, 36, 36}, GameCore::INK);
    c.texture_rect(kit._icon("face_bg"), {x + 2, y + 2, 32, 32}, {2, 4, 32, 32});
    c.texture(kit._icon("face_player"), {x + 2, y + 2});
    Game.draw_text(c, x + 44, y + 10, "THE HEIR OF WIRA", GameCore::INK);
    Game.draw_text(c, x + 44, y + 22, Game.rank(), HudKit::BROWN);
    // 2. Level and experience.
    y += 46;
    const int lv = Game.level();
    Game.draw_text(c, x, y, hud_fmt("LEVEL %d", lv), HudKit::COPPER);
    if (lv >= GameCore::MAX_LEVEL) {
        HudKit::_q_bar(c, x, y + 12, BAR_W, 1.0, HudKit::GREEN);
        Game.draw_text(c, x, y + 23, "TOP LEVEL", HudKit::DARK_GREEN);
    } else {
        HudKit::_q_bar(c, x, y + 12, BAR_W, xp_fill(), HudKit::ORANGE);
        Game.draw_text(c, x, y + 23, "TO NEXT LEVEL", HudKit::GREY);
        right_text(c, right, y + 23, xp_text(), HudKit::BROWN);
    }
    // 3. Sell bonus.
    y += 40;
    const int bonus = Game.sell_bonus();
    Game.draw_text(c, x, y, "SELL BONUS", HudKit::BROWN);
    right_text(c, right, y, hud_fmt("+%d PERCENT", bonus), bonus > 0 ? HudKit::DARK_GREEN : HudKit::GREY);
    // 4. Talents.
    y += 14;
    Game.draw_text(c, x, y, "TALENTS", HudKit::BROWN);
    right_text(c, right, y, talents_text(), Game.talent_badge() > 0 ? HudKit::COPPER : GameCore::INK);
    // 5. The work log.
    y += 14;
    c.rect({x, y, h.size.x - 16, 1}, HudKit::SAND);
    y += 6;
    Game.draw_text(c, x, y, "WORK LOG", HudKit::COPPER);
    const std::pair<const char*, const char*> rows[] = {{"qi_star", "DAY"},           {"icon_coin", "COINS EARNED"},
                                                        {"qi_ffb", "BUNCHES SOLD"},   {"qi_log", "LOGS SOLD"},
                                                        {"qi_tool", "TREES FELLED"}, {"qi_done", "QUESTS DONE"}};
    // Values pair with rows by position and the loop below counts to six, so a new entry needs
    // both arrays and the loop bound changed.
    const std::string values[] = {std::to_string(Game.day),
                                  std::to_string(Game.stats.get("earned")),
                                  std::to_string(Game.stats.get("ffb")),
                                  std::to_string(Game.stats.get("log")),
                                  std::to_string(Game.stats.get("felled")),
                                  hud_fmt("%d/%d", std::min(Game.goal, 32), 32)};
    y += 15;
    // With the frame at rest the rows start at y 195, 16 px apart. The sixth sits at 275; a
    // seventh would start at 291, one pixel above the panel's bottom edge.
    for (int i = 0; i < 6; ++i) {
        auto icon = kit._icon(rows[i].first);
        c.texture(icon, {std::round(x + 8 - icon->width() / 2.0), std::round(y + 3 - icon->height() / 2.0)});
        Game.draw_text(c, x + 20, y, rows[i].second, HudKit::BROWN);
        right_text(c, right, y, values[i], GameCore::INK);
        y += 16;
    }
}

void ProfileScreen::draw_card(eng::Canvas& c, const eng::Rect2& r, const GearCard& g) {
    HudKit& kit = hud_.kit;
    HudKit::_q_box(c, r, g.own ? HudKit::PAPER : GameCore::CREAM, g.own ? GameCore::INK : HudKit::GREY);
    const eng::Rect2 ib{r.pos.x + 8, r.pos.y + 8, 28, 28};
    HudKit::_q_box(c, ib, HudKit::SAND, g.own ? HudKit::FRAME_MID : HudKit::GREY);
    auto icon = kit._icon(g.icon);
    // Centring an icon of odd size gives half pixels, so the corner is rounded to whole ones. Gear
    // not owned is drawn at about a third of full opacity.
    c.texture(icon, {std::round(ib.center().x - icon->width() / 2.0), std::round(ib.center().y - icon->height() / 2.0)},
              eng::Color{1, 1, 1, g.own ? 1.0f : 0.35f});
    const double x = r.pos.x + 44, right = r.pos.x + r.size.x - 8;
    Game.draw_text(c, x, r.pos.y + 10, g.name, g.own ? GameCore::INK : HudKit::GREY);
    // Level pips at the top right, the level text before them.
    const double pw = 8.0 * g.of - 2;
    const double px = right - pw;
    for (int i = 0; i < g.of; ++i) c.rect({px + 8.0 * i, r.pos.y + 10, 6, 6}, i < g.lv ? HudKit::ORANGE : HudKit::SAND);
    const std::string lv = hud_fmt("LV %d/%d", g.lv, g.of);
    Game.draw_text(c, px - 6 - width_of(lv), r.pos.y + 10, lv, g.own ? HudKit::COPPER : HudKit::GREY);
    if (g.own) {
        Game.draw_text(c, x, r.pos.y + 24, g.fx, HudKit::BROWN);
        if (g.bar >= 0) {
            // The limits belong to the better colour: exactly 0.25 is gold and exactly 0.5 is
            // green.
            const eng::Color col = g.bar < 0.25 ? HudKit::DEEP_RED : g.bar < 0.5 ? GameCore::GOLD : HudKit::GREEN;
            HudKit::_q_bar(c, x, r.pos.y + 38, 120, g.bar, col);
            // A GearCard doesn't say what kind of gear it is, so the tool's card is recognised by
            // its icon.
            if (g.icon == Game.tool_icon() && Game.tool_broken())
                Game.draw_text(c, x + 128, r.pos.y + 38, "BROKEN - REPAIR IT", HudKit::DEEP_RED);
        }
    } else {
        HudKit::_q_lock(c, x, r.pos.y + 23, HudKit::GREY);
        Game.draw_text(c, x + 11, r.pos.y + 24, "NOT OWNED - TOOL SHOP IN KELABU", HudKit::GREY);
        // The lock notice takes the line where an owned card shows its effect, so here the effect
        // moves down to the bar's place.
        Game.draw_text(c, x, r.pos.y + 38, g.fx, HudKit::GREY);
    }
}
