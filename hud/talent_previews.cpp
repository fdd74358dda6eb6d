// The talents screen's preview scenes: a 2.8-second loop per talent that
// shows what it does at the level the button would reach, over a backdrop,
// with a cut of the player sheet as the actor.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "hud/hud.hpp"
#include "ui/hud_fmt.hpp"
#include "hud/talents_screen.hpp"

namespace {

const eng::Color PLATE = eng::Color::hex("342822");

// The swing of the wide, heavy and combo scenes: frames 10 to 13, one cycle
// every 0.7 s, while 0.45 < t < 1.6.
int swing_frame(double t) {
    // Frame 0 is the resting pose. At t = 1.0, u is 0.55 / 0.7 = 0.79, which gives frame 13. The
    // window holds one full swing and part of a second.
    if (!(t > 0.45 && t < 1.6)) return 0;
    const double u = std::fmod(t - 0.45, 0.7) / 0.7;
    return 10 + std::clamp(int(u * 4), 0, 3);
}

// An image drawn with its bottom centre at p, from a region of it.
void sprite(eng::Canvas& c, const std::shared_ptr<eng::Texture>& t, eng::Vec2 p, const eng::Rect2& src,
            float alpha = 1.0f) {
    if (!t) return;
    // Drawn at its source size and rounded to whole pixels, so the art is not scaled or blurred.
    const eng::Rect2 dst{std::round(p.x - src.size.x / 2), std::round(p.y - src.size.y), src.size.x, src.size.y};
    c.texture_rect(t, dst, src, eng::Color{1, 1, 1, alpha});
}

void centred(eng::Canvas& c, const std::shared_ptr<eng::Texture>& t, eng::Vec2 p, float alpha = 1.0f) {
    if (!t) return;
    c.texture(t, {std::round(p.x - t->width() / 2.0), std::round(p.y - t->height() / 2.0)},
              eng::Color{1, 1, 1, alpha});
}

}  // namespace

void TalentsScreen::arc(eng::Canvas& c, eng::Vec2 ctr, double radius, double a0, double a1, eng::Color col) {
    // A step of 1 / radius radians moves about one pixel along the curve, so the 2-pixel dots join
    // up. Below radius 4 the step stays at a quarter radian.
    const double step = 1.0 / std::max(4.0, radius);
    // The small margin keeps the last dot when the added steps drift just past a1.
    for (double a = a0; a <= a1 + 1e-9; a += step) {
        const eng::Vec2 p = (ctr + eng::Vec2::from_angle(a) * radius).round();
        c.rect({p.x - 1, p.y - 1, 2, 2}, col);
    }
}

void TalentsScreen::_tal_actor(eng::Canvas& c, eng::Vec2 p, int frame, double alpha) {
    auto sheet = Game.player_tex(Game.tool_broken());
    // Cells are 64 pixels and the actor is cut from row 4. Frame 10 starts at x = 644, y = 277, so
    // the sheet must be at least 700 by 314 to show it.
    const eng::Rect2 src{frame * 64.0 + 4, 4 * 64.0 + 21, 56, 37};
    // A sheet too small to hold the cell (a missing image) draws nothing.
    if (!sheet || sheet->width() < src.pos.x + src.size.x || sheet->height() < src.pos.y + src.size.y) return;
    c.texture_rect(sheet, {std::round(p.x - 26), std::round(p.y - 32), 56, 37}, src,
                   eng::Color{1, 1, 1, float(alpha)});
}

void TalentsScreen::_tal_scene_text(eng::Canvas& c, eng::Vec2 p, const std::string& text) {
    const double w = std::max(0, Game.text_width(text)) + 6;
    c.rect({std::round(p.x), std::round(p.y), w, 11}, PLATE);
    Game.draw_text(c, std::round(p.x) + 3, std::round(p.y) + 2, text, GameCore::CREAM);
}

// Each scene is worked out from the wrapped time alone and keeps nothing between frames, so the
// loop can start anywhere. The parameter lv is the level being previewed; owned matters only to
// the dash scene.
void TalentsScreen::_tal_preview(eng::Canvas& c, const eng::Rect2& r, const std::string& id, int lv, int owned,
                                 double time) {
    HudKit& kit = hud_.kit;
    c.rect_outline(r, GameCore::INK);
    if (r.size.y < 24) return;
    const eng::Rect2 in = r.grow(-1);
    auto back = kit._icon(id == "trade" ? "talent_megah" : "talent_lindung");
    c.texture_rect(back, in, {0, 0, double(back->width()), double(back->height())});
    // Matched by the pop_clip at the end. A scene that returned early would leave the clip in
    // force for whatever is drawn next.
    c.push_clip(in);
    const double t = std::fmod(std::max(0.0, time), LOOP_S);
    const eng::Vec2 feet{r.pos.x + 70, r.pos.y + r.size.y - 12};
    const eng::Vec2 label{in.pos.x + 3, in.pos.y + 3};
    const double right = in.pos.x + in.size.x;
    const eng::Vec2 body{feet.x + 2, feet.y - 10};

    if (id == "dash") {
        const double x0 = feet.x - 13;
        const bool moving = t > 0.35 && t < 0.69;
        // The dash covers 48 pixels between t = 0.35 and 0.69. At t = 0.52 the actor is 24 pixels
        // along, with one ghost left at the start and another trailing 14 behind.
        const double u = std::clamp((t - 0.35) / 0.34, 0.0, 1.0);
        const double x = std::round(x0 + 48 * u);
        for (int i = 0; i < 7; ++i) c.rect({x0 - 2 + 7.0 * i, feet.y + 1, 4, 1}, GameCore::CREAM);
        if (t > 0.35) _tal_actor(c, {x0, feet.y}, 5, 0.38);
        if (moving) _tal_actor(c, {x - 14, feet.y}, 7, 0.27);
        _tal_actor(c, {x, feet.y}, moving ? 7 : 0, 1.0);
        _tal_scene_text(c, label, "SAME DASH DISTANCE");
        std::vector<std::pair<int, eng::Color>> rows;
        // The owned level gets its own bar to compare with, unless there is none or it equals the
        // level shown.
        if (owned > 0 && owned != lv) rows.emplace_back(owned, GameCore::GOLD);
        rows.emplace_back(lv, HudKit::TEAL);
        double y = in.pos.y + 16;
        for (const auto& [level, col] : rows) {
            const double cd = GameCore::DASH_COOLDOWN[size_t(std::clamp(level, 0, 3))];
            // Full until the dash, then empty and refilling over twice the real cooldown, so the
            // difference between levels is easier to see. A cooldown of 0.5 s would be full again
            // at t = 1.35.
            const double fill = t < 0.35 ? 1.0 : std::clamp((t - 0.35) / (2 * cd), 0.0, 1.0);
            _tal_scene_text(c, {right - 96, y}, hud_fmt("LV%d", level));
            c.rect({right - 68, y + 2, 62, 7}, GameCore::INK);
            c.rect({right - 67, y + 3, std::round(60 * fill), 5}, col);
            y += 14;
        }
    } else if (id == "wide" || id == "heavy" || id == "combo") {
        const int frame = swing_frame(t);
        if (id == "wide") {
            // Each level adds a tenth of the base radius: level 2 gives 28 * 1.2 = 33.6. The fruit
            // sits at 80 percent of that, so it stays inside the arc.
            const double rad = 28 * (1 + 0.1 * lv);
            const bool on = frame != 0;
            for (const double a : {-0.55, 0.05})
                centred(c, kit._icon("ffb"), body + eng::Vec2::from_angle(a) * (rad * 0.8), 1.0f);
            arc(c, body, rad, -0.88, 0.28, HudKit::TEAL.with_alpha(on ? 1.0f : 0.55f));
        } else if (id == "heavy") {
            const eng::Vec2 at{feet.x + 42, feet.y + 2};
            sprite(c, kit._icon("tree_4"), at, {0, 9, 40, 47});
            const int chop = Game.tool().chop + lv;
            // Every 0.7 s counts as one finished blow that takes chop eighths off the bar. With
            // chop 3, two blows have landed at t = 1.5, leaving 1 - 6/8 = 0.25.
            const double left = std::clamp(1.0 - std::floor(t / 0.7) * chop / 8.0, 0.0, 1.0);
            // The bar sits 8 pixels above the tree but is pushed down if it would leave the top of
            // the panel.
            const double bx = at.x - 18, by = std::max(in.pos.y + 3, at.y - 47 - 8);
            c.rect({bx, by, 36, 5}, GameCore::INK);
            c.rect({bx + 1, by + 1, std::round(34 * left), 3}, GameCore::GOLD);
        } else {
            const double radii[3] = {12, 14, 16};
            // The moments at which the three arcs light up. Until its time each one is drawn
            // faint, and the third is gold.
            const double when[3] = {0.43, 0.80, 1.17};
            for (int i = 0; i < 3; ++i) {
                const eng::Vec2 ctr{feet.x + 12 + 24.0 * i, feet.y - 12};
                const eng::Color col = i == 2 ? GameCore::GOLD : HudKit::TEAL;
                const float a = t >= when[i] ? 1.0f : 0.42f;
                arc(c, ctr, radii[i], -1.2, 1.0, col.with_alpha(a));
                Game.draw_text_centered(c, ctr.x + radii[i] + 4, ctr.y - 4, std::to_string(i + 1),
                                        GameCore::CREAM.with_alpha(a), GameCore::INK.with_alpha(a));
            }
        }
        _tal_actor(c, feet, frame, 1.0);
    } else if (id == "wind") {
        _tal_actor(c, feet, int(3 * t) % 4, 1.0);
        const double bx = feet.x + 40, bw = right - 8 - bx;
        // The base bar fills in 2.4 s. At level 2 the other runs 1.4 times as fast and is full
        // after about 1.7 s.
        const double fills[2] = {t / 2.4, t * (1 + 0.2 * lv) / 2.4};
        const char* names[2] = {"BASE", "WITH BONUS"};
        for (int i = 0; i < 2; ++i) {
            const double y = in.pos.y + 12 + 24.0 * i;
            _tal_scene_text(c, {bx, y}, names[i]);
            c.rect({bx, y + 12, bw, 7}, GameCore::INK);
            c.rect({bx + 1, y + 13, std::round((bw - 2) * std::clamp(fills[i], 0.0, 1.0)), 5},
                   i == 0 ? HudKit::SAND : HudKit::GREEN);
        }
    } else if (id == "reach") {
        const eng::Vec2 bag{feet.x + 20, feet.y - 8};
        centred(c, kit._icon("icon_bag_1"), bag);
        // Level 1 reaches 39 * 1.4 = 54.6 pixels. Level 3 would give 85.8 and is held at 72.
        const double d = std::min(72.0, 39 * (1 + 0.4 * lv));
        const eng::Vec2 from{bag.x + d, bag.y};
        for (int i = 0; i < 6; ++i) {
            const eng::Vec2 p = (from + (bag - from) * ((i + 0.5) / 6.0)).round();
            c.rect({p.x, p.y - 1, 2, 2}, GameCore::CREAM);
        }
        // The fruit flies from t = 0.44 to 0.94, lifted up to 6 pixels by the sine, rests at the
        // bag until 1.18 and is then gone for the rest of the loop.
        if (t < 1.18) {
            const double u = std::clamp((t - 0.44) / 0.5, 0.0, 1.0);
            const eng::Vec2 p = from + (bag - from) * u;
            centred(c, kit._icon("ffb"), {p.x, p.y - 3 - std::round(6 * std::sin(3.14159265 * u))});
        }
        _tal_actor(c, feet, 0, 1.0);
    } else if (id == "green") {
        // The times at which each palm turns ripe. Level 2 brings 2.4 s down to 1.92, so the right
        // one changes first.
        const double ripe[2] = {2.4, 2.4 * (1 - 0.1 * lv)};
        const char* names[2] = {"BASE", "WITH BONUS"};
        for (int i = 0; i < 2; ++i) {
            const eng::Vec2 at{in.pos.x + 64 + 87.0 * i, feet.y + 4};
            const eng::Rect2 src{0, 15, 40, 41};
            sprite(c, kit._icon("tree_2"), at, src);
            sprite(c, kit._icon(t >= ripe[i] ? "tree_2_r" : "tree_2_u"), at, src);
            const double lw = std::max(0, Game.text_width(names[i])) + 6;
            _tal_scene_text(c, {std::round(at.x - lw / 2), in.pos.y + 4}, names[i]);
        }
    } else if (id == "lucky") {
        _tal_actor(c, feet, t > 0.4 && t < 0.8 ? 13 : 0, 1.0);
        centred(c, kit._icon("ffb"), {feet.x + 30, feet.y - 6});
        // The extra fruit appears while the actor still holds the swing pose, shown from 0.4 to
        // 0.8.
        if (t >= 0.66) {
            centred(c, kit._icon("ffb"), {feet.x + 44, feet.y - 6});
            _tal_scene_text(c, {feet.x + 38, feet.y - 26}, "+1");
        }
        _tal_scene_text(c, label, "POSSIBLE BONUS");
    } else if (id == "trade") {
        _tal_actor(c, feet, 0, 1.0);
        centred(c, kit._icon("box_ffb"), {feet.x + 26, feet.y - 8});
        // Adding i shifts each coin by one radian, so the three bob in a wave instead of together.
        for (int i = 0; i < 3; ++i)
            centred(c, kit._icon("icon_coin"), {feet.x + 48 + 13.0 * i, feet.y - 10 + std::round(2 * std::sin(4 * t + i))});
        _tal_scene_text(c, {feet.x + 90, feet.y - 16}, Game.tal_value("trade", lv));
    }
    c.pop_clip();
}
