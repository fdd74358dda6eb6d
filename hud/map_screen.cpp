/*
 * Both pictures are built from a MapPoints fetched anew through _map_info on each tick, input
 * event and draw, and the code returns early when the world has none. _draw_map fixes the image's
 * corner in _map_o, and the pins, the labels and the mouse picking all measure from it, so picking
 * works with the corner of the last draw. The tick in _update_map_layers moves the timers and sets
 * _mini_show, which the minimap reads before it draws more than its base disc. The selection
 * _map_sel counts within the list of named isles, not within mp.isles.
 */
#include "hud/map_screen.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/paths.hpp"
#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"
#include "hud/hud.hpp"
#include "services/input_manager.hpp"

namespace {

constexpr double PI = 3.14159265358979323846;
const eng::Color WHITE{1, 1, 1, 1};
const eng::Color FIRE_RED = eng::Color::hex("f04a2a");
const eng::Color PURPLE = eng::Color::hex("a878b8");
const eng::Color RIM_LIT = eng::Color::hex("a07a52");

// An isle without an entry in isle_n0 has no health of its own: it counts as 100 for the shader
// and gets no land bar, number or stage.
bool tracked(const std::string& name) { return Game.isle_n0.count(name) > 0; }

// Floor, not a cast to int, so points left of or above the origin round the same way as the
// others: -0.5 becomes -1, not 0.
eng::Vec2 floor2(eng::Vec2 p) { return {std::floor(p.x), std::floor(p.y)}; }

// k is the share taken away, so 0.3 leaves 70 percent of each channel; alpha is kept.
eng::Color darker(eng::Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }

}  // namespace

MapScreen::MapScreen(Hud& hud) : hud_(hud) {
    // One program, built once; each image keeps its own values on an instance.
    // The bake puts shaders/ beside assets/; a root that holds both works too.
    std::string err;
    const std::string root = eng::paths::assets_root();
    // The first folder that yields a program ends the loop. With an empty root nothing is tried
    // and no warning is logged below.
    for (const char* dir : {"/../shaders", "/shaders"}) {
        if (root.empty() || _map_prog) break;
        _map_prog = eng::ShaderProgram::load(root + dir, "map", &err);
    }
    // Going on without the program is allowed: _map_big and _map_mini stay null, and _draw_image
    // takes that as the sign to draw the plain texture.
    if (!_map_prog) {
        if (!root.empty()) eng::log::warning("map: no map shader (" + err + "); the map draws plain and square");
        return;
    }
    _map_big = _map_prog->instance();
    _map_mini = _map_prog->instance();
}

// --- data --------------------------------------------------------------------

std::optional<MapPoints> MapScreen::_map_info() const {
    WorldScene* w = hud_.world();
    if (!w || !w->has_map()) return std::nullopt;
    return w->map_points();
}

std::vector<int> MapScreen::_map_isles(const MapPoints& mp) {
    // Callers hold a position in this list and go through it to reach the isle. With isles "A", ""
    // and "C" the result is {0, 2}, so _map_sel 1 means mp.isles[2].
    std::vector<int> out;
    for (int i = 0; i < int(mp.isles.size()); ++i)
        if (!mp.isles[i].name.empty()) out.push_back(i);
    return out;
}

std::array<float, 9> MapScreen::_isle_health_arr(const MapPoints& mp) {
    // Nine slots, indexed like mp.isles itself and not like the named list. Slots past the end of
    // the list and isles that are not tracked stay at 100.
    std::array<float, 9> h{};
    for (int i = 0; i < 9; ++i) {
        h[i] = 100.f;
        if (i < int(mp.isles.size()) && tracked(mp.isles[i].name)) h[i] = float(Game.isle_health(mp.isles[i].name));
    }
    return h;
}

eng::Vec2 MapScreen::_at(const MapPoints& mp, eng::Vec2 p) const {
    // The scale is world units per map pixel, and anything not above zero falls back to 1 so the
    // division holds. With scale 8 and the corner at (60, 48), the world point (100, 50) gives
    // 12.5 and 6.25, floored to (72, 54) on screen.
    const double s = mp.scale > 0 ? mp.scale : 1.0;
    return _map_o + floor2(p / s);
}

eng::Rect2 MapScreen::_map_label_rect(const MapPoints& mp, int row) const {
    // row indexes mp.isles directly, so callers pass named[k] and not k. Drawing and mouse picking
    // both take the rectangle from here, which keeps the hit area on the drawn label.
    const MapIsle& is = mp.isles[row];
    const double s = mp.scale > 0 ? mp.scale : 1.0;
    // A text 30 wide would need 40 and gets the minimum of 44. Tracked isles are 7 px taller to
    // make room for the land bar under the name.
    const double w = std::max(double(Game.text_width(is.name)) + 10, 44.0);
    const double h = tracked(is.name) ? 21 : 14;
    const double cx = _map_o.x + std::floor(is.cx / s);
    // The label's middle sits 2 px above the top of the isle's ellipse, so the name covers the
    // shore rather than the land's centre.
    const double mid = _map_o.y + std::floor((is.cy - is.ry) / s) - 2;
    return {std::floor(cx - w / 2), std::floor(mid - h / 2), w, h};
}

eng::Vec2 MapScreen::_mini_src(const MapPoints& mp) {
    const double s = mp.scale > 0 ? mp.scale : 1.0;
    const eng::Vec2 pp = floor2(mp.player / s);
    // The inner max keeps the upper bound from falling below zero on an image smaller than 64 px,
    // since std::clamp needs its bounds in order. In an image 200 wide, a player at pixel 20 gives
    // corner 0 instead of -12, and one at 190 gives 136 instead of 158.
    const double tw = mp.tex ? mp.tex->width() : 64, th = mp.tex ? mp.tex->height() : 64;
    // A window centred on the player, kept inside the image.
    return {std::clamp(pp.x - 32, 0.0, std::max(0.0, tw - 64)), std::clamp(pp.y - 32, 0.0, std::max(0.0, th - 64))};
}

eng::Vec2 MapScreen::_mini_pos(const MapPoints& mp, eng::Vec2 p, bool* at_edge) {
    const double s = mp.scale > 0 ? mp.scale : 1.0;
    // The same window corner as the image's is taken off here, so marks stay on the land they
    // belong to even where the window has stopped at the image's border and the player is off
    // centre.
    eng::Vec2 q = _MINI_C - eng::Vec2{32, 32} + floor2(p / s) - _mini_src(mp);
    const eng::Vec2 d = q - _MINI_C;
    const double len = std::sqrt(d.x * d.x + d.y * d.y);
    // Marks keep 4 px inside the radius, so the limit is 28. A point 56 px to the right has the
    // factor 28 / 56 and lands 28 px to the right: the direction is kept, the distance is not.
    const double lim = _MINI_R - 4;
    const bool edge = len > lim;
    if (edge) q = _MINI_C + d * (lim / len);
    if (at_edge) *at_edge = edge;
    return q;
}

// --- opening, picking ------------------------------------------------------------

void MapScreen::_map_pick_default() {
    // Reset before the early returns, so the land bar grows again on each opening. Without map
    // data the old selection stays as it was.
    _map_sel_t = 0.0;
    const auto mp = _map_info();
    if (!mp) return;
    const auto named = _map_isles(*mp);
    if (named.empty()) {
        _map_sel = -1;
        return;
    }
    // The first named isle is the fallback when the player's isle has no match. The index is set
    // directly and not through _select, so opening the map plays no move sound.
    _map_sel = 0;
    for (int k = 0; k < int(named.size()); ++k)
        if (mp->isles[named[k]].name == hud_.land_isle) _map_sel = k;
}

void MapScreen::_select(int k) {
    // Mouse motion calls this over and over while the pointer rests on one isle; without this
    // return the sound would repeat and the bar would start growing again each time.
    if (k == _map_sel) return;
    _map_sel = k;
    _map_sel_t = 0.0;
    Game.sfx("ui_move");
}

void MapScreen::_map_input(eng::InputEvent& ev) {
    const auto mp = _map_info();
    if (!mp) return;
    const auto named = _map_isles(*mp);
    const int n = int(named.size());
    if (n == 0) return;
    // Brings -1, or an index left from a longer list, back into range before the steps below use
    // it.
    const int cur = std::clamp(_map_sel, 0, n - 1);
    if (Hud::_act(ev, "move_left", true) || Hud::_act(ev, "move_up", true)) {
        // Adding n - 1 steps back without going negative, because % keeps the sign in C++: with
        // five isles, 0 becomes 4 and not -1.
        _select((cur + n - 1) % n);
        return;
    }
    if (Hud::_act(ev, "move_right", true) || Hud::_act(ev, "move_down", true)) {
        _select((cur + 1) % n);
        return;
    }
    if (ev.kind != eng::InputKind::MouseMotion) return;
    const eng::Vec2 p = ev.position;
    // A label wins over any ellipse: the names are what the player aims at.
    for (int k = 0; k < n; ++k) {
        const eng::Rect2 r = _map_label_rect(*mp, named[k]);
        // The hit area is the label grown by 2 px on each side. Where two grown labels overlap,
        // the earlier one in the list wins.
        if (eng::Rect2{r.pos.x - 2, r.pos.y - 2, r.size.x + 4, r.size.y + 4}.has_point(p)) {
            _select(k);
            return;
        }
    }
    const double s = mp->scale > 0 ? mp->scale : 1.0;
    int best = -1;
    // The scaled squared distance is 1 on an ellipse's edge, so starting here admits only points
    // strictly inside. Where ellipses overlap, the one whose centre is nearest for its size wins.
    double best_d = 1.0;
    for (int k = 0; k < n; ++k) {
        const MapIsle& is = mp->isles[named[k]];
        // Radii count as at least 4 px, which keeps tiny isles reachable and the divisor above
        // zero. With radii 20 and 10, a pointer 10 right and 5 down scores 0.25 + 0.25 = 0.5, a
        // hit.
        const double dx = (p.x - _map_o.x - is.cx / s) / std::max(4.0, is.rx / s);
        const double dy = (p.y - _map_o.y - is.cy / s) / std::max(4.0, is.ry / s);
        const double d = dx * dx + dy * dy;
        if (d < best_d) {
            best_d = d;
            best = k;
        }
    }
    // Over open sea nothing is found and the last selection stays.
    if (best >= 0) _select(best);
}

// --- every frame ---------------------------------------------------------------------

void MapScreen::_update_map_layers(double delta) {
    // Wrapping keeps the ping between 0 and PING_S, so the drawing code can divide by PING_S for a
    // phase below 1.
    _ping = std::fmod(_ping + delta, PING_S);
    _map_sel_t += delta;
    _land_flash = std::max(0.0, _land_flash - delta);
    const auto mp = _map_info();
    // Both the image and its mask must be there; with either one missing, neither layer counts as
    // shown.
    const bool data = mp && mp->tex && mp->mask;
    _map_show = data && hud_.menu == "map";
    _mini_show = data && hud_.menu.empty() && !Game.is_busy();
}

void MapScreen::_draw_image(eng::Canvas& c, const MapPoints& mp, const std::shared_ptr<eng::ShaderProgram>& prog,
                            const eng::Rect2& dst, const eng::Rect2& region, bool round) {
    const double tw = mp.tex->width(), th = mp.tex->height();
    if (prog) {
        // Health is read at each draw, so a change shows in the next frame on both pictures.
        const auto h = _isle_health_arr(mp);
        prog->set_sampler("u_mask", mp.mask);
        prog->set_float_array("u_health", std::vector<float>(h.begin(), h.end()));
        // The part to show goes to the program as fractions of the texture: a 64 px window
        // starting at pixel 32 of a 256 px image becomes 0.125 and 0.25. The call below therefore
        // spans the whole texture, while the plain branch passes the region itself.
        prog->set_vec4("u_region", float(region.pos.x / tw), float(region.pos.y / th), float(region.size.x / tw),
                       float(region.size.y / th));
        prog->set_float("u_round_mask", round ? 1.f : 0.f);
        prog->set_vec2("u_tex_px", float(tw), float(th));
        prog->set_vec2("u_out_px", float(dst.size.x), float(dst.size.y));
        prog->set_float("u_t", float(double(hud_.now_ms()) / 1000.0));
        c.set_shader(prog);
        c.texture_rect(mp.tex, dst, {0, 0, tw, th});
        // The program must come off again, or the pins, text and rim drawn next would go through
        // it.
        c.set_shader(nullptr);
    } else {
        // Without the program the image still shows, undried and square.
        c.texture_rect(mp.tex, dst, region);
    }
}

// --- the map panel -----------------------------------------------------------------------

void MapScreen::_draw_map(eng::Canvas& c) {
    // The panel's frame comes before the data checks, so without a map the panel still opens, only
    // empty.
    const double top = hud_.kit._big_frame(c, "MAP");
    const auto mp = _map_info();
    if (!mp || !mp->tex) return;
    const double tw = mp->tex->width(), th = mp->tex->height();
    // Must be set before _draw_map_over, whose pins and labels all start from it. Flooring keeps
    // the image and its marks on whole pixels.
    _map_o = {std::floor(HudKit::_QX + (HudKit::_QW - tw) / 2), std::floor(top + 14)};
    const eng::Rect2 img{_map_o.x, _map_o.y, tw, th};
    const eng::Color frame[] = {GameCore::INK, HudKit::FRAME_MID, HudKit::FRAME_DARK};
    // Three filled rectangles from the outside in, 3, 2 and 1 px larger than the image; each
    // covers all but one pixel of the last, which leaves three thin borders with ink outermost.
    for (int i = 0; i < 3; ++i) {
        const double k = 3 - i;
        c.rect({img.pos.x - k, img.pos.y - k, img.size.x + 2 * k, img.size.y + 2 * k}, frame[i]);
    }
    if (mp->mask) {
        _draw_image(c, *mp, _map_big, img, {0, 0, tw, th}, false);
        _draw_map_over(c, *mp);
    }
}

eng::Vec2 MapScreen::_star_spot(eng::Vec2 q, eng::Vec2 player, double w, double h) {
    // The player's pin with its ink rim and the bob of the star.
    const eng::Rect2 you{player.x - 4, player.y - 5, 9, 10};
    // Tried in the order above, right, left, under. For a 12 by 12 star on a quest at (100, 100)
    // with the player at (98, 88), the spot above at (94, 84) is covered, so the star goes right
    // to (105, 94).
    const eng::Vec2 spots[] = {{std::floor(q.x - w / 2.0), q.y - 4 - h},
                               {q.x + 5, std::floor(q.y - h / 2.0)},
                               {q.x - 5 - w, std::floor(q.y - h / 2.0)},
                               {std::floor(q.x - w / 2.0), q.y + 5}};
    for (const eng::Vec2& s : spots)
        if (!eng::Rect2{s.x, s.y - 1, w, h + 1}.intersects(you)) return s;
    // When all four sides meet the player's pin, the star goes above after all.
    return spots[0];
}

void MapScreen::_map_pin(eng::Canvas& c, eng::Vec2 p, eng::Color col) {
    // The two ink bars cross into a 7 by 7 shape without its corners, centred on p, and the 5 by 5
    // colour on top leaves a one pixel outline.
    c.rect({p.x - 3, p.y - 2, 7, 5}, GameCore::INK);
    c.rect({p.x - 2, p.y - 3, 5, 7}, GameCore::INK);
    c.rect({p.x - 2, p.y - 2, 5, 5}, col);
    c.rect({p.x - 1, p.y - 1, 1, 1}, GameCore::CREAM);
}

void MapScreen::_ring_px(eng::Canvas& c, eng::Vec2 centre, double radius, eng::Color col, double w) {
    // Seven dots per pixel of radius is a little more than the circumference of 2 * PI * radius,
    // so neighbours lie under a pixel apart and the ring has no gaps. Radius 10 gives 70 dots.
    const int n = int(radius * 7);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * PI * i / n;
        c.rect({std::floor(centre.x + std::cos(a) * radius), std::floor(centre.y + std::sin(a) * radius), w, w}, col);
    }
}

void MapScreen::_pips(eng::Canvas& c, eng::Vec2 p, int n, int total) {
    for (int i = 0; i < total; ++i) {
        const double x = p.x + 8 * i;
        c.rect({x, p.y, 6, 6}, GameCore::INK);
        c.rect({x + 1, p.y + 1, 4, 4}, i < n ? HudKit::ORANGE : HudKit::SAND);
    }
}

void MapScreen::_key_box(eng::Canvas& c, eng::Vec2 p, const std::string& token) {
    Game.draw_cap(c, p.x, p.y, token);
}

void MapScreen::_draw_map_over(eng::Canvas& c, const MapPoints& mp) {
    const int64_t ms = hud_.now_ms();
    const double s = mp.scale > 0 ? mp.scale : 1.0;
    const double tw = mp.tex->width(), th = mp.tex->height();
    // A zero vector stands for "no such place" here, as it does for the mill. The result is kept
    // because the legend must follow the same choice as the pin.
    const bool elder = mp.elder != eng::Vec2{} && !Game.has_flag("elder");
    // Pins.
    _map_pin(c, _at(mp, mp.home), HudKit::ORANGE);
    _map_pin(c, _at(mp, mp.boat), HudKit::SEA);
    if (mp.mill != eng::Vec2{}) _map_pin(c, _at(mp, mp.mill), PURPLE);
    for (const auto& g : mp.gaps) _map_pin(c, _at(mp, g), HudKit::DEEP_RED);
    if (elder) _map_pin(c, _at(mp, mp.elder), HudKit::DARK_GREEN);
    const eng::Color fire = (ms / 250) % 2 == 0 ? FIRE_RED : GameCore::GOLD;
    for (const auto& f : mp.fires) _map_pin(c, _at(mp, f), fire);
    // Isle labels.
    const auto named = _map_isles(mp);
    for (int k = 0; k < int(named.size()); ++k) {
        const MapIsle& is = mp.isles[named[k]];
        const eng::Rect2 r = _map_label_rect(mp, named[k]);
        const bool sel = k == _map_sel;
        // A gold shape one pixel larger goes under the label, so the selected one gets a gold
        // edge.
        if (sel) HudKit::cut_rect(c, {r.pos.x - 1, r.pos.y - 1, r.size.x + 2, r.size.y + 2}, GameCore::GOLD);
        HudKit::cut_rect(c, r, GameCore::INK.with_alpha(sel ? 0.82f : 0.62f));
        Game.draw_text_centered(c, r.pos.x + r.size.x / 2, r.pos.y + 3, is.name, sel ? GameCore::GOLD : GameCore::CREAM);
        if (tracked(is.name))
            Game.draw_land_bar(c, r.pos.x + 4, r.pos.y + r.size.y - 8, r.size.x - 8, Game.isle_health(is.name), 1.0,
                               1.0, 5.0);
    }
    // The guide path, dotted with marching cream dots, and its target.
    if (mp.guide) {
        bool have_last = false;
        eng::Vec2 last;
        // Written as i + 1 < size so that an empty path gives no rounds; size() - 1 would wrap
        // round to a huge number.
        for (size_t i = 0; i + 1 < mp.guide_path.size(); ++i) {
            const eng::Vec2 a = mp.guide_path[i], b = mp.guide_path[i + 1];
            const double len = std::sqrt((b - a).x * (b - a).x + (b - a).y * (b - a).y);
            // About one dot for every 3 map pixels: 90 world units at scale 3 are 30 px, so n is
            // 11. The added 1 keeps n above zero for the division when two points coincide.
            const int n = int(len / s / 3) + 1;
            for (int j = 0; j <= n; ++j) {
                const eng::Vec2 q = _at(mp, a + (b - a) * (double(j) / n));
                // Skips dots that would crowd the last one drawn, among them the corner shared by
                // two segments, which is visited twice.
                if (have_last && std::hypot(q.x - last.x, q.y - last.y) < 3) continue;
                // One step in four is cream. The phase comes from the screen position x + y plus
                // time, so the cream dots drift towards the upper left whichever way the path
                // runs.
                const bool cream = ((int(q.x + q.y) / 3 + int(ms / 120)) % 4) == 0;
                c.rect({q.x, q.y, 2, 2}, cream ? GameCore::CREAM : GameCore::GOLD);
                last = q;
                have_last = true;
            }
        }
        const eng::Vec2 g = _at(mp, *mp.guide);
        _map_pin(c, g, HudKit::SEA);
        _ring_px(c, g, 4 + double((ms / 200) % 4), HudKit::SEA.with_alpha(0.8f));
    }
    // The quest: its star bobbing above a gold pin, or beside or under it
    // when the player's pin stands where the star would hide it.
    const eng::Vec2 pl = _at(mp, mp.player);
    if (mp.quest) {
        const eng::Vec2 q = _at(mp, *mp.quest);
        if (auto star = hud_.kit._icon("qi_star")) {
            const double bob = double((ms / 300) % 2);
            // The bob is taken off after the spot is chosen; _star_spot has already tested the
            // extra pixel it needs.
            c.texture(star, _star_spot(q, pl, star->width(), star->height()) - eng::Vec2{0, bob});
        }
        _map_pin(c, q, GameCore::GOLD);
    }
    // The player, with a ping ring spreading out.
    const double frac = _ping / PING_S;
    // The ring lives for the first 70 percent of the ping and then pauses. At a phase of 0.35 it
    // has radius 8.6 and alpha 0.3.
    if (frac < 0.7) _ring_px(c, pl, 3 + frac * 16, WHITE.with_alpha(float(0.6 * (1 - frac / 0.7))));
    // Blinking cream and white: a red would read as a broken bridge.
    _map_pin(c, pl, (ms / 350) % 2 == 0 ? GameCore::CREAM : WHITE);
    // The selected isle's line.
    const double mid = _map_o.x + tw / 2;
    const double ly = _map_o.y + th + 9;
    // Covers both -1, when no isle has a name, and an index past the end of the list.
    if (_map_sel >= 0 && _map_sel < int(named.size())) {
        const std::string& name = mp.isles[named[_map_sel]].name;
        const bool tr = tracked(name);
        const int h = tr ? Game.isle_health(name) : 100;
        const std::string num = std::to_string(h);
        const std::string stage = tr ? Game.t(GameCore::ISLE_STAGE[std::clamp(GameCore::isle_stage(h), 0, 4)]) : "";
        double w = Game.text_width(name);
        // The gaps and the bar's 80 px must match the steps of x further down, or the line sits
        // off centre and the D cap lands on the text.
        if (tr) w += 6 + 80 + 6 + Game.text_width(num) + 6 + Game.text_width(stage);
        double x = std::floor(mid - w / 2);
        if (Game.inp && Game.inp->show_keys()) {
            _key_box(c, {x - Game.cap_width("A") - 6, ly - 2}, "A");
            _key_box(c, {x + w + 6, ly - 2}, "D");
        }
        Game.draw_text(c, x, ly, name, HudKit::BROWN);
        x += Game.text_width(name);
        if (tr) {
            // _select sets the timer to zero, so the bar grows from empty to full length within
            // BAR_GROW_S after each change.
            const double grow = std::min(1.0, _map_sel_t / BAR_GROW_S);
            Game.draw_land_bar(c, x + 6, ly + 1, 80, h, 1.0, grow);
            x += 6 + 80 + 6;
            Game.draw_text(c, x, ly, num, darker(GameCore::isle_color(h), 0.3f));
            x += Game.text_width(num) + 6;
            Game.draw_text(c, x, ly, stage, HudKit::GREY);
        }
    }
    // The legend.
    struct Entry {
        eng::Color c;
        const char* name;
    };
    // YOU is always present, so size() - 1 below cannot wrap. The optional entries repeat the
    // conditions of their pins, and a new kind of pin needs both.
    std::vector<Entry> legend{{GameCore::CREAM, "YOU"}};
    if (mp.quest) legend.push_back({GameCore::GOLD, "QUEST"});
    legend.push_back({HudKit::ORANGE, "HOME"});
    legend.push_back({HudKit::SEA, "BOAT"});
    if (mp.mill != eng::Vec2{}) legend.push_back({PURPLE, "MILL"});
    if (!mp.gaps.empty()) legend.push_back({HudKit::DEEP_RED, "BROKEN BRIDGE"});
    if (elder) legend.push_back({HudKit::DARK_GREEN, "ELDER TREE"});
    if (!mp.fires.empty()) legend.push_back({FIRE_RED, "FIRE"});
    double total = 0;
    for (const auto& e : legend) total += 10 + Game.text_width(e.name);
    // A gap of 14 goes between entries but not after the last. Three entries with texts 20 wide
    // make 90 + 28 = 118.
    total += 14.0 * (legend.size() - 1);
    double x = std::floor(mid - total / 2);
    const double gy = ly + 19;
    for (const auto& e : legend) {
        _map_pin(c, {x + 3, gy + 3}, e.c);
        Game.draw_text(c, x + 10, gy, e.name, HudKit::GREY);
        x += 10 + Game.text_width(e.name) + 14;
    }
}

// --- the minimap ------------------------------------------------------------------------------

const std::vector<MapScreen::RimPx>& MapScreen::_ring_cache() {
    // The pixels are offsets from the centre and depend on nothing that changes, so they are
    // worked out on the first draw and reused.
    if (_rim_built) return _rim;
    _rim_built = true;
    const double r0 = 31.5;
    for (int y = -36; y <= 36; ++y)
        for (int x = -36; x <= 36; ++x) {
            // Measured at the pixel's middle, hence the half. The ring kept is 4 px wide, from
            // 31.5 to 35.5.
            const double d = std::hypot(x + 0.5, y + 0.5);
            if (d < r0 || d > r0 + 4) continue;
            // Close to the cosine of the angle to the upper left: about 1 there, about 0.7
            // straight up and about -1 at the lower right. The 0.35 limits turn it into a lit, a
            // middle and a dark part.
            const double lit = -(x + y) / std::max(1.0, d) / 1.4142;
            eng::Color col = HudKit::FRAME_DEEP;
            if (d > r0 + 3) col = GameCore::INK;
            else if (d > r0 + 2) col = lit > 0.35 ? RIM_LIT : lit < -0.35 ? HudKit::FRAME_DARK : HudKit::FRAME_MID;
            else if (d > r0 + 1) col = lit > -0.35 ? HudKit::FRAME_MID : HudKit::FRAME_DARK;
            _rim.push_back({x, y, col});
        }
    return _rim;
}

void MapScreen::_draw_minimap(eng::Canvas& c, double glow) {
    // Base: the overlay asks only where the world has a map.
    c.circle(_MINI_C + eng::Vec2{1, 3}, 35, GameCore::INK.with_alpha(0.35f));
    // Drawn between the shadow and the ink disc, so of the gold only the 1 or 2 px beyond the disc
    // show.
    if (glow > 0) c.circle(_MINI_C, 35 + 2 * glow, GameCore::GOLD);
    c.circle(_MINI_C, 35, GameCore::INK);
    if (!_mini_show) return;
    const auto mp = _map_info();
    if (!mp || !mp->tex || !mp->mask) return;
    const int64_t ms = hud_.now_ms();
    // The image: the 64 px window round the player.
    const eng::Vec2 src = _mini_src(*mp);
    // 64 px of map go onto 64 px of screen, unscaled, which is what lets _mini_pos place marks by
    // plain offsets.
    _draw_image(c, *mp, _map_mini, {_MINI_C.x - 32, _MINI_C.y - 32, 64, 64}, {src.x, src.y, 64, 64}, true);
    // Rim and studs.
    for (const auto& p : _ring_cache()) c.rect({_MINI_C.x + p.x, _MINI_C.y + p.y, 1, 1}, p.c);
    for (double deg : {45.0, 135.0, 225.0, 315.0}) {
        const double a = deg * PI / 180;
        const eng::Vec2 s = floor2(_MINI_C + eng::Vec2{std::cos(a), std::sin(a)} * 33.5);
        c.rect({s.x - 1, s.y - 1, 3, 3}, GameCore::INK);
        c.rect({s.x, s.y, 1, 1}, GameCore::GOLD);
    }
    // Fires.
    const eng::Color fire = (ms / 250) % 2 == 0 ? FIRE_RED : GameCore::GOLD;
    // No edge flag is asked for: a fire outside the window still shows, held at the edge in its
    // direction.
    for (const auto& f : mp->fires) {
        const eng::Vec2 p = _mini_pos(*mp, f);
        c.rect({p.x - 1, p.y - 1, 3, 3}, GameCore::INK);
        c.rect({p.x, p.y, 1, 1}, fire);
    }
    // The quest: an arrow on the rim when it lies outside, else its star.
    if (mp->quest) {
        bool edge = false;
        const eng::Vec2 p = _mini_pos(*mp, *mp->quest, &edge);
        if (edge) {
            eng::Vec2 d = p - _MINI_C;
            const double len = std::max(1e-6, std::sqrt(d.x * d.x + d.y * d.y));
            d = d / len;
            const eng::Vec2 side{-d.y, d.x};
            // The tip moves between 2 and 4 px beyond the edge point, while the two base corners
            // stay 2 px behind it and 3 px to each side.
            const eng::Vec2 tip = (p + d * (2 + std::round(1 + std::sin(ms / 180.0)))).round();
            const eng::Vec2 b1 = p - d * 2 + side * 3, b2 = p - d * 2 - side * 3;
            const eng::Vec2 o = d * 1.2;
            // The larger ink triangle goes first so that it shows as an outline round the gold
            // one.
            c.polygon({tip + o, b1 - d * 0.8 + side * 1.0, b2 - d * 0.8 - side * 1.0}, GameCore::INK);
            c.polygon({tip, b1, b2}, GameCore::GOLD);
        } else if (auto star = hud_.kit._icon("qi_star")) {
            const double bob = std::round(std::sin(ms / 220.0));
            c.texture(star, {std::floor(p.x - star->width() / 2.0), std::floor(p.y - star->height() / 2.0) + bob});
        }
    }
    // The player.
    const eng::Vec2 pl = _mini_pos(*mp, mp->player);
    const double frac = _ping / PING_S;
    if (frac < 0.7) _ring_px(c, pl, 2 + frac * 14, WHITE.with_alpha(float(0.55 * (1 - frac / 0.7))));
    c.rect({pl.x - 2, pl.y - 2, 5, 5}, GameCore::INK);
    c.rect({pl.x - 1, pl.y - 1, 3, 3}, HudKit::ORANGE);
    c.rect({pl.x - 1, pl.y - 1, 1, 1}, GameCore::CREAM);
    // The map key.
    if (Game.inp && Game.inp->show_keys()) _key_box(c, {_MINIMAP.pos.x - 4, _MINIMAP.pos.y - 4}, "M");
    _draw_land_chip(c);
}

void MapScreen::_draw_land_chip(eng::Canvas& c) {
    const std::string& isle = hud_.land_isle;
    if (isle.empty() || !tracked(isle)) return;
    const int h = Game.isle_health(isle);
    // A fall since the last frame flashes the chip red.
    if (_land_prev >= 0 && h < _land_prev) _land_flash = FLASH_S;
    _land_prev = h;
    const eng::Rect2 r{_MINI_C.x - 31, _MINIMAP.pos.y + _MINIMAP.size.y + 6, 62, 14};
    HudKit::cut_rect(c, r, GameCore::INK.with_alpha(0.7f));
    // Below 40 the bar pulses between 70 and 100 percent opacity.
    const double a = h < 40 ? 0.7 + 0.3 * std::abs(std::sin(hud_.now_ms() / 400.0)) : 1.0;
    Game.draw_land_bar(c, r.pos.x + 4, r.pos.y + 4, 36, h, a);
    Game.draw_text(c, r.pos.x + 44, r.pos.y + 3, std::to_string(h), GameCore::isle_color(h));
    // The red starts at alpha 0.35 and fades out over FLASH_S; the countdown itself runs in
    // _update_map_layers.
    if (_land_flash > 0)
        HudKit::cut_rect(c, r, eng::Color{0.95f, 0.3f, 0.2f, float(0.35 * _land_flash / FLASH_S)});
}
