// The isles scene: the frame loop, the interaction sites and their prompts,
// the use key at the sites and at the fixed places, the dock planks.
#include <algorithm>
#include <cmath>
#include <deque>

#include "core/game.hpp"
#include "engine/input/input.hpp"
#include "engine/os/rng.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "world/canvas_layer_node.hpp"
#include "world/player.hpp"
#include "world/sprite2d.hpp"

namespace {
// Shared by the refusal floats and the level notice in _interact, while GREEN marks a planting
// that went through.
const eng::Color ORANGE = eng::Color::hex("f08a2e");
const eng::Color GREEN = eng::Color::hex("58b548");

// Yields false when there is no current Input or its map has no such action, so _process can ask
// without a check of its own.
bool interact_pressed() {
    eng::Input* in = eng::Input::current();
    return in && in->map().has_action("interact") && in->is_action_just_pressed("interact");
}
}  // namespace

// Distance to the player with the vertical offset doubled, so a range drawn on the ground is an
// ellipse half as tall as it is wide. A point 10 px right and 10 px down measures hypot(10, 20),
// about 22.4. Without a player the huge result makes the "nearer than" tests fail.
double Garden::_iso(eng::Vec2 p) const {
    if (!player) return 1e9;
    const eng::Vec2 d = p - player->pos_f;
    return std::hypot(d.x, 2 * d.y);
}

// How far the player stands outside an ellipse round c, in plain pixels along the line from its
// centre. With rx 7, ry 4 and the player 24 px to the right, ax is 12, e is 2 and the gap is 24 *
// (1 - 1/2) = 12.
double Garden::_reach_gap(eng::Vec2 c, double rx, double ry) const {
    if (!player) return 1e9;
    // The footprint grown by the player's own body: 5 px to each side of
    // his feet, 4 px up (he meets it with his back coming from below) and
    // 2 px down (with his toes coming from above).
    const eng::Vec2 d = player->pos_f - c;
    const double ax = rx + 5, ay = ry + (d.y > 0 ? 4 : 2);
    const double e = std::hypot(d.x / ax, d.y / ay);
    // Touching or overlapping counts as no gap. This also catches the exact centre, where e is 0
    // and the division below would fail.
    if (e <= 1) return 0;
    return d.length() * (1 - 1 / e);
}

// ---------------------------------------------------------------------------
// The frame loop
// ---------------------------------------------------------------------------

void Garden::_process(double delta) {
    // Everything below uses player and hud without a null check, so nothing may run before this
    // flag is set.
    if (!_isles_in) return;
    // A NaN would spread into every timer it is added to, and a negative step would run them
    // backwards.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    // Kept for drawing code that gets no delta of its own, such as the fade in _draw_ripen_hint.
    _frame_dt = delta;
    const bool no_menu = hud->menu.empty();
    // In the title backdrop the world goes on moving, but drops, guide, fire, sites, talks and the
    // use key are left out and the player is frozen.
    _live = !Game.attract;
    // Set before the tick, so a talk or menu that made the game busy holds the player in this same
    // frame.
    player->frozen = Game.is_busy() || !_live;
    player->tick(delta);
    _update_trees(delta);
    if (_live) {
        _update_drops(delta);
        _update_guide_step(delta);
    }
    _update_hens(delta);
    _update_fx(delta);
    _update_trails(delta);
    _update_blades(delta);
    _update_ambient(delta);
    _update_later(delta);
    _update_mill(delta);
    if (_live) {
        // The fire waits while the game is busy; the sites are still refreshed.
        if (!Game.is_busy()) _update_fire(delta);
        _update_sites(delta);
    }
    _update_volcanoes(delta);
    _update_npcs(delta);
    if (Game.harm_stage() != _harm_seen) _apply_harm_look();
    if (darma) {
        if (auto* s = darma->kids2d().empty() ? nullptr : darma->kids2d().front()->as_sprite()) {
            // Two frames of half a second each: at time 1.2 the quotient is 2.4, cut to 2, which
            // gives frame 0.
            s->frame = int(time / 0.5) % 2;
            s->flip_h = player->pos_f.x < darma_pt.x;
        }
    }
    const std::string isle = isle_name(player->pos_f);
    hud->label = isle;
    hud->land_isle = isle;
    const bool calm = !Game.is_busy() && hud->menu.empty();
    if (calm && !Game._dev_mode && !Game.has_flag("opening") && _live) {
        // Marked together with starting the talk, so the flag test above does not start it again
        // in a later frame.
        Game.mark("opening");
        hud->talk("opening");
    }
    // The busy and menu state is asked afresh instead of reusing calm, because the opening talk
    // just above may have changed it.
    if (Game.has_flag("erupted") && !Game.has_flag("ash_seen") && !Game.is_busy() && hud->menu.empty() && _live) {
        Game.mark("ash_seen");
        hud->talk("ash_morning");
    }
    // The menu must have been closed already when the frame began, so a
    //     key that closed a dialog does not also act in the world.
    if (_live && no_menu && !Game.is_busy() && hud->menu.empty() && interact_pressed() &&
        Game._tick_ms() > Game.input_block_until)
        _interact();
    update_common(delta);
    // Comes after update_common and multiplies the tint the node holds by then, so it relies on
    // that tint being set anew each frame; otherwise the factors would pile up. A haze of 0.5
    // leaves red alone and scales green by 0.95 and blue by 0.88.
    const double hz = _haze();
    if (hz > 0 && modulate_node) {
        eng::Color m = modulate_node->modulate;
        m.r *= float(eng::lerp(1.0, 1.0, hz));
        m.g *= float(eng::lerp(1.0, 0.9, hz));
        m.b *= float(eng::lerp(1.0, 0.76, hz));
        modulate_node->modulate = m;
    }
}

// ---------------------------------------------------------------------------
// Sites
// ---------------------------------------------------------------------------

void Garden::_update_sites(double delta) {
    // Run ahead of the early returns below, so the timers advance whichever site is found.
    _update_site_timers(delta);
    // Starts empty, then the first match wins: held drops, bridge, bench, ulin, elder seed, npc,
    // stump. A later one in reach at the same time stays hidden. Only the fields that belong to
    // the chosen kind are filled, so readers must look at k first.
    _site = {};
    // A full basket skips this case, so drops that cannot be picked up do not block the site
    // behind them.
    if (!Game.basket_full() && !_held_near().empty()) {
        _site.k = "pick";
        return;
    }
    if (auto b = _site_bridge()) {
        _site.k = "bridge";
        _site.b = *b;
        return;
    }
    if (_site_bench()) {
        _site.k = "bench";
        return;
    }
    if (_site_ulin()) {
        _site.k = "ulin";
        return;
    }
    if (_site_eseed()) {
        _site.k = "eseed";
        return;
    }
    if (auto id = _site_npc()) {
        _site.k = "npc";
        _site.id = *id;
        return;
    }
    // Every stump has a state, so without states there is no stump.
    if (Game.tree_states.empty()) return;
    TreeRecord* best = nullptr;
    double best_d = 26;
    for (TreeRecord& t : trees) {
        // The x test loses no candidate: _iso is never smaller than the sideways offset, so a tree
        // 30 px aside could not get under 26.
        if (!_plantable(t) || std::abs(t.pos.x - player->pos_f.x) >= 30) continue;
        const double d = _iso(t.pos);
        if (d < best_d) {
            best_d = d;
            best = &t;
        }
    }
    if (!best) return;
    // Points at the record in trees, not at a copy, so planting through _site changes the tree
    // itself.
    _site.t = best;
    const bool palms = Game.goal >= 14 && Game.count_units("seed") > 0;
    // A plot is plantable with a forest seedling, or with a palm seedling from goal 14 on. At goal
    // 10 with palm seedlings alone it stays a "stump", which shows its text but does not take the
    // key.
    _site.k = _use_fseed() || palms ? "plant" : "stump";
}

// Gives the index of the first unbuilt bridge in reach, in list order and not by distance. The
// index is what _bridge_open and _bridge_isle expect.
std::optional<int> Garden::_site_bridge() const {
    for (size_t i = 0; i < _bridges.size(); ++i) {
        const BridgeRecord& b = _bridges[i];
        // The plank ends, and the two edges of the break where the wood goes:
        // on a long bridge the edges lie beyond reach of either end.
        if (!b.built && (_iso(b.a) < 46 || _iso(b.b) < 46 || _iso(b.ga) < 46 || _iso(b.gb) < 46)) return int(i);
    }
    return std::nullopt;
}

// The bench and the people answer within their own radius of their point, and
// also a short reach beyond where the player's body meets their footprint: the
// radius alone, with the vertical offset doubled, left a player who walked up
// from below, or to the bench's long ends, touching them without a prompt.
bool Garden::_site_bench() const {
    if (!bench) return false;
    if (_iso(*bench + eng::Vec2{0, 4}) < 42) return true;
    // The bench is too long for one ellipse, so each foot offset gets its own and touching one is
    // enough.
    for (eng::Vec2 o : BENCH_FEET)
        if (_reach_gap(*bench + o, BENCH_RX, BENCH_RY) < REACH) return true;
    return false;
}

// NEK IJAH stands in nobody's way; she answers as though she had PAK DARMA's footprint.
bool Garden::_site_ulin() const { return ulin_pt && (_iso(*ulin_pt) < 36 || _reach_gap(*ulin_pt, 7, 4) < REACH); }

bool Garden::_site_eseed() const {
    // Offered from the elder flag until the elder_sprout flag, and only with a seed in hand.
    // has_giant comes first because giant is no use as a place without it.
    return has_giant && Game.has_flag("elder") && !Game.has_flag("elder_sprout") && Game.count_units("eseed") > 0 &&
           _iso(giant + eng::Vec2{0, 10}) < 44;
}

std::optional<std::string> Garden::_site_npc() const {
    for (const RegionSpot& r : _rnpc)
        if (_iso(r.pt) < 34 || _reach_gap(r.pt, 5, 3) < REACH) return r.id;
    return std::nullopt;
}

// An index outside the list counts as a closed bridge, and _bridge_isle answers it with an empty
// name.
bool Garden::_bridge_open(int b) const {
    return b >= 0 && size_t(b) < _bridges.size() && Game.bridge_open(_bridges[size_t(b)].isle);
}

std::string Garden::_bridge_isle(int b) const {
    return b >= 0 && size_t(b) < _bridges.size() ? _bridges[size_t(b)].isle : std::string();
}

void Garden::_plain_text(eng::Canvas& c, eng::Vec2 p, const std::string& text) {
    const std::string s = Game.t(text);
    const double w = Game.text_width(s) + 8;
    // The box is 8 px wider than the text and starts on a whole pixel: p.x 100 and a text 41 px
    // wide give w 49 and a left edge at floor(75.5) = 75.
    const eng::Rect2 r{std::floor(p.x - w / 2), std::floor(p.y) - 1, w, 11};
    c.rect(r, eng::Color(GameCore::INK.r, GameCore::INK.g, GameCore::INK.b, 0.7f));
    Game.draw_text(c, r.pos.x + 4, r.pos.y + 2, s, GameCore::CREAM);
    block_names(r);
}

std::string Garden::_stump_text(const TreeRecord& t) const {
    // Tested first, since this large marker value would otherwise be printed as a waiting time.
    if (t.regrow >= NEVER_AT) return "NEEDS A FOREST SEEDLING";
    if (t.regrow <= 0) return "STEP BACK TO LET IT REGROW";
    // Rounded up, so the clock does not read 0:00 while time is left: 61.2 seconds show as 1:02.
    const int s = int(std::ceil(t.regrow));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return std::string("REGROWS IN ") + buf;
}

// Returns whether a prompt was drawn; draw_over then leaves out the mill and the fixed places. The
// kinds here have to match those in _use_site, or a prompt would promise a key that does nothing.
bool Garden::_draw_site_prompt(eng::Canvas& c) {
    const eng::Vec2 pp = player->pos_f;
    const std::string& k = _site.k;
    if (k.empty()) return false;
    if (k == "pick") {
        // Gathered again at drawing time, as the drops may have changed since the site was chosen.
        // If none are left, the other prompts get their turn.
        const std::vector<DropState*> near = _held_near();
        if (near.empty()) return false;
        _draw_pickup_prompt(c, near);
        return true;
    }
    if (k == "bridge") {
        const std::string isle = _bridge_isle(_site.b);
        if (!_bridge_open(_site.b)) {
            _plain_text(c, pp + eng::Vec2{0, -50}, Game.bridge_lock_text(isle));
        } else {
            char buf[64];
            // Looked up with find, so a bridge that has been given nothing shows 0 without gaining
            // an entry in the map.
            const auto given = Game.bridges.find(isle);
            std::snprintf(buf, sizeof buf, "MEND WITH WOOD %d/%d", given == Game.bridges.end() ? 0 : given->second,
                          GameCore::BRIDGE_COST.count(isle) ? GameCore::BRIDGE_COST.at(isle) : 0);
            draw_key_prompt(c, pp + eng::Vec2{0, -52}, buf);
        }
        return true;
    }
    if (k == "plant" && _site.t) {
        const eng::Vec2 at = _site.t->pos + eng::Vec2{0, -34};
        // The same question _use_site asks, so the seedling named here is the one that gets
        // planted.
        if (_use_fseed()) draw_key_prompt(c, at, "PLANT FOREST SEEDLING");
        else if (Game.count_units("seed") <= 0) _plain_text(c, at, "NEED A PALM SEEDLING");
        else draw_key_prompt(c, at, "PLANT PALM SEEDLING");
        return true;
    }
    if (k == "stump" && _site.t) {
        _plain_text(c, _site.t->pos + eng::Vec2{0, -30}, _stump_text(*_site.t));
        return true;
    }
    if (k == "bench" && bench) {
        draw_key_prompt(c, *bench + eng::Vec2{0, -50}, "PACKING BENCH");
        return true;
    }
    if (k == "ulin" && ulin_pt) {
        draw_key_prompt(c, *ulin_pt + eng::Vec2{0, -50}, "TALK");
        return true;
    }
    if (k == "eseed") {
        draw_key_prompt(c, giant + eng::Vec2{0, -40}, "PLANT THE ELDER SEED");
        return true;
    }
    if (k == "npc") {
        for (const RegionSpot& r : _rnpc)
            if (r.id == _site.id) {
                draw_key_prompt(c, r.pt + eng::Vec2{0, -50}, "TALK");
                return true;
            }
        return false;
    }
    return false;
}

bool Garden::_use_site() {
    const std::string& k = _site.k;
    // False passes the key on to the mill, PAK DARMA, the dock and home. The handled kinds return
    // true even when they refuse, so "NOT YET" at a bridge cannot also start a boat trip.
    if (k.empty() || k == "stump") return false;
    if (k == "pick") {
        _pick_held();
        return true;
    }
    if (k == "bridge") {
        const std::string isle = _bridge_isle(_site.b);
        if (!_bridge_open(_site.b)) {
            _float_deny("NOT YET");
            return true;
        }
        // Zero or less means no wood went in and is answered as a refusal. Otherwise the gift is
        // shown, and the press that completes the bridge also finishes it.
        const int n = Game.bridge_give(isle);
        if (n <= 0) {
            _float_deny("BRING LOGS");
            _set_hint("@LOG ANY LOG WILL DO", 4);
        } else {
            Game.sfx("thud");
            add_float(player->pos_f + eng::Vec2{0, -46}, "+" + std::to_string(n) + " WOOD", GameCore::GOLD);
            burst("dust", player->pos_f + eng::Vec2{0, -6});
            if (Game.bridge_done(isle)) _finish_bridge(_site.b);
        }
        return true;
    }
    if (k == "bench") {
        _open_bench();
        return true;
    }
    if (k == "eseed") {
        _plant_eseed();
        return true;
    }
    if (k == "ulin") {
        _talk_ulin();
        return true;
    }
    if (k == "npc") {
        _talk_npc(_site.id);
        return true;
    }
    if (k == "plant" && _site.t) {
        if (_use_fseed()) _plant_forest(*_site.t);
        else _plant_palm(*_site.t);
        return true;
    }
    return false;
}

void Garden::_float_deny(const std::string& text) {
    Game.sfx("deny");
    add_float(player->pos_f + eng::Vec2{0, -46}, text, ORANGE);
}

void Garden::_set_hint(const std::string& text, double secs) {
    hud->hint = text;
    hud->_hint_t = secs;
}

void Garden::_plant_palm(TreeRecord& t) {
    // The taking is the gate: on failure it returns before any count, list or tree has changed.
    if (!Game.take_units("seed", 1)) {
        _float_deny("NEED A PALM SEEDLING");
        _set_hint("@SEED GET SEEDLINGS IN KELABU", 5);
        return;
    }
    // Read before add_stat raises it, so the banner belongs to the first palm only.
    if (Game.stats.get("planted") == 0)
        hud->queue_banner("THE COMMON FOREST IS NOW YOUR GROVE", "IT USED TO FEED EVERYONE. NOW IT FEEDS ONE PURSE");
    Game.add_stat("planted");
    _count_isle(IsleStat::PLANTED, t);
    // The key is listed once however often this plot is replanted, while the planted count above
    // rises each time.
    if (std::find(Game.planted_at.begin(), Game.planted_at.end(), t.key) == Game.planted_at.end())
        Game.planted_at.push_back(t.key);
    if (t.stump) t.stump->modulate = eng::Color(1, 1, 1, 1);
    _make_palm(t, true);
    // The stump's entry goes before _remember_tree is called, so that call does not meet the old
    // state.
    Game.tree_states.erase(t.key);
    t.stored = false;
    _remember_tree(t);
    _isle_check();
    burst("dust", t.pos);
    Game.sfx("pickup");
    add_float(t.pos + eng::Vec2{0, -40}, "PALM SEEDLING PLANTED", GREEN);
    Game.check_goals();
    // Saved last, after the goal check, so the save comes after all the changes above.
    Game.save_game();
}

// ---------------------------------------------------------------------------
// The use key
// ---------------------------------------------------------------------------

bool Garden::_near_dock() const {
    return _iso(dock) < 72 || _dock_cells.count(_cell4(player->pos_f)) > 0 || _beside_dock();
}

// The pier is one plank wide, with standable shallows on both sides of its
// foot: a player who steps off it wades on beside it, and is still at the boat.
bool Garden::_beside_dock() const {
    if (!player || _dock_cells.empty()) return false;
    // Cells are 4 px squares. Floor comes before the shift so that negative positions land in the
    // right cell: -0.5 becomes -1 and then cell -1, where a plain cast would give cell 0.
    const int64_t cx = int64_t(std::floor(player->pos_f.x)) >> 2, cy = int64_t(std::floor(player->pos_f.y)) >> 2;
    // Looks four cells (16 px) to each side and two (8 px) up and down, asking at each cell's
    // centre.
    for (int64_t dy = -2; dy <= 2; ++dy)
        for (int64_t dx = -4; dx <= 4; ++dx)
            if (_dock_cells.count(_cell4({double((cx + dx) * 4 + 2), double((cy + dy) * 4 + 2)}))) return true;
    return false;
}

bool Garden::_near_home() const { return _iso(home_pt) < 44; }

bool Garden::_near_darma() const {
    return darma_placed && (_iso(darma_pt) < 34 || _reach_gap(darma_pt, 7, 4) < REACH);
}

// The night runs across midnight, hence the "or": 23.0 and 2.0 pass, 5.5 and 12.0 do not.
bool Garden::_can_sleep() const { return Game.clock_h >= 18.0 || Game.clock_h < 5.5; }

void Garden::_interact() {
    // One press does one thing, tried in the order in which draw_over picks its prompt. Change the
    // two together, or the key will act on something other than what is shown.
    if (_use_site()) return;
    if (_near_mill()) {
        if (!Game.has_flag("mill_seen")) {
            Game.mark("mill_seen");
            // Deferred, so the mill opens once the talk's callback has returned and not from
            // inside it.
            hud->talk("mill_found", [this] { call_deferred([this] { hud->open_mill(); }); });
        } else {
            hud->open_mill();
        }
        return;
    }
    if (_near_darma()) {
        // The order matters: the level lock must be tested before the plain G_DRY talk, whose
        // callback sets the dry flag. The flags are set in callbacks, not when the key is pressed.
        if (Game.goal == 0) {
            hud->talk("intro", [] { Game.set_flag("darma"); });
        } else if (Game.mentor_ready()) {
            hud->talk("talent_intro", [this] {
                Game.set_flag("talents");
                call_deferred([this] { hud->open_talents_guided(); });
            });
        } else if (Game.goal == GameCore::G_DRY && Game.goal_locked() > 0) {
            add_float(player->pos_f + eng::Vec2{0, -46},
                      "REACH LEVEL " + std::to_string(Game.goal_locked()) + " FIRST", ORANGE);
            Game.sfx("deny");
        } else if (Game.goal == GameCore::G_DRY) {
            hud->talk(Game.harm_stage() >= 3 ? "darma_dry" : "darma_dry_good", [] { Game.set_flag("dry"); });
        } else {
            hud->open_darma();
        }
        return;
    }
    if (_near_dock()) {
        Game.travel(GameCore::SCENE_PORT);
        return;
    }
    // By day the key does nothing here; draw_over shows a plain text without a key instead.
    if (_near_home() && _can_sleep()) {
        player->stamina = 100;
        Game.sleep_until_morning();
    }
}

// ---------------------------------------------------------------------------
// The overlay
// ---------------------------------------------------------------------------

void Garden::draw_over(eng::Canvas& c) {
    _draw_pips(c);
    _draw_giant_bar(c);
    _draw_trails(c);
    _draw_ripen_hint(c);
    _draw_combo(c);
    if (!Game.attract) _draw_workers(c);
    // What is drawn above stays visible during talks and menus; names and prompts below do not.
    if (Game.is_busy() || !hud->menu.empty()) return;
    _draw_bridge_labels(c);
    _draw_region_names(c);
    _draw_fire_arrows(c);
    _draw_mill_labels(c);
    if (darma_placed) draw_name(c, darma_pt + eng::Vec2{0, -24}, "PAK DARMA");
    if (Game.attract) return;
    if (_draw_site_prompt(c)) return;
    if (_draw_mill_prompt(c)) return;
    const eng::Vec2 pp = player->pos_f;
    if (_near_darma()) draw_key_prompt(c, darma_pt + eng::Vec2{0, -50}, "TALK");
    else if (_near_dock()) draw_key_prompt(c, pp + eng::Vec2{0, -52}, "TO KELABU");
    else if (_near_home()) {
        if (_can_sleep()) draw_key_prompt(c, pp + eng::Vec2{0, -52}, "SLEEP TILL MORNING");
        else _plain_text(c, pp + eng::Vec2{0, -50}, "HOME - SLEEP HERE AT NIGHT");
    }
}

// ---------------------------------------------------------------------------
// The mill's labels and prompt
// ---------------------------------------------------------------------------

void Garden::_draw_mill_labels(eng::Canvas& /*c*/) {
    // Hidden close by, where _draw_mill_prompt names the mill instead.
    if (!has_mill() || Game.promo || _near_mill()) return;
    const bool fixed = Game.mill_fixed();
    std::vector<LabelLine> lines{{fixed ? "PALM MILL" : "OLD MILL", GameCore::CREAM}};
    if (!fixed) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "LOGS %d/%d", Game.mill_logs, GameCore::MILL_LOGS);
        lines.push_back({buf, GameCore::GOLD});
    } else if (const int coins = int(std::floor(Game.mill_stock)); coins >= 1) {
        // Whole coins only: a stock of 2.7 reads +2, and 0.8 adds no line.
        lines.push_back({"+" + std::to_string(coins), GameCore::GOLD});
    }
    draw_label(mill_pt + eng::Vec2{0, -78}, std::move(lines), false);
}

bool Garden::_draw_mill_prompt(eng::Canvas& c) {
    if (!has_mill() || !_near_mill()) return false;
    draw_key_prompt(c, mill_pt + eng::Vec2{0, -62}, Game.mill_fixed() ? "PALM MILL" : "OLD MILL");
    return true;
}

// ---------------------------------------------------------------------------
// Dock planks
// ---------------------------------------------------------------------------

void Garden::_scan_dock() {
    // Finds the planks in two steps: a search outwards from dock for one pixel of kind 5, then a
    // flood fill over joined cells of that kind. _near_dock and _beside_dock read the result.
    _dock_cells.clear();
    std::optional<eng::Vec2> start;
    // Rings 4 px apart with twelve directions each, flattened to half height. The start test in
    // the condition is needed because the break leaves only the inner loop.
    for (int r = 0; r <= 76 && !start; r += 4) {
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6;
            const eng::Vec2 p = dock + eng::Vec2{r * std::cos(a), r * std::sin(a) * 0.5};
            if (kind_at(p) == 5) {
                start = p;
                break;
            }
        }
    }
    // With no plank found the set stays empty, and _near_dock falls back on its radius alone.
    if (!start) return;
    const int64_t sx = int64_t(std::floor(start->x)) >> 2, sy = int64_t(std::floor(start->y)) >> 2;
    std::deque<std::pair<int64_t, int64_t>> open{{sx, sy}};
    // Cells are inserted when queued, not when taken out, so none is queued twice.
    _dock_cells.insert(_cell_key(sx, sy));
    while (!open.empty() && _dock_cells.size() < 6000) {
        auto [cx, cy] = open.front();
        open.pop_front();
        const int64_t nb[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
        for (auto& n : nb) {
            // Checked here too, since one round can add up to four cells and would overshoot the
            // cap.
            if (_dock_cells.size() >= 6000) break;
            const int64_t key = _cell_key(n[0], n[1]);
            if (_dock_cells.count(key)) continue;
            if (kind_at({double(n[0] * 4 + 2), double(n[1] * 4 + 2)}) != 5) continue;
            _dock_cells.insert(key);
            open.push_back({n[0], n[1]});
        }
    }
}
