/*
 * Carries calls both ways between the scene and the isles' systems. A system asks through its host
 * methods, which read or change the Garden's trees, masks, HUD and effects. The builders place
 * sprites, shadows and obstacles once and keep raw pointers to them. The sync methods then copy
 * system state onto those sprites, creating worker sprites and flames on demand. Longer motions
 * run on timers: an event such as fell_giant or sprouted sets a timer to 0, and update_anims
 * carries it on from there. Trees are named by their index in g.trees throughout, so the fire's
 * states and the flames depend on that order staying put.
 */
#include "scenes/garden_systems.hpp"


#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/os/rng.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "world/draw_node.hpp"
#include "world/player.hpp"
#include "world/point_light.hpp"
#include "world/projected_shadow.hpp"
#include "world/reflection.hpp"
#include "world/occluder.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/shadow_shape.hpp"
#include "world/sliced_art.hpp"
#include "world/sprite2d.hpp"
#include "world/world_fx.hpp"
#include "world/ysort.hpp"

using eng::Color;
using eng::Vec2;

namespace {
// The global generator gives regrow times and the scatter of dust and drops. A draw added or
// removed in this code shifts the numbers that later users of the generator get.
eng::Rng& rng() { return eng::Rng::global(); }
const Color WHITE(1, 1, 1, 1);
const Color DEAD_PALM(0.74f, 0.56f, 0.42f, 1);
const Color ORANGE = Color::hex("f08a2e");
}  // namespace

// The systems receive *this as their host while this object is still being built, so those made
// first exist before the later ones. The mill is also handed its map record, which may be empty.
GardenSystems::GardenSystems(Garden& garden) : g(garden) {
    // Each system draws from a generator of its own, so the scene's shared
    // one gives the rest of the isles the same numbers as before.
    guide = std::make_unique<IslesGuide>(*this);
    bridges = std::make_unique<IslesBridges>(*this);
    harm = std::make_unique<IslesHarm>(*this);
    fire = std::make_unique<IslesFire>(*this);
    mill = std::make_unique<IslesMill>(*this, g.data.mill);
    volc = std::make_unique<IslesVolcanoes>(*this);
    regions = std::make_unique<IslesRegions>(*this);
    elder = std::make_unique<IslesElder>(*this);
}

GardenSystems::~GardenSystems() = default;

// ---------------------------------------------------------------------------
// What the systems read of the scene
// ---------------------------------------------------------------------------

IslesTree GardenSystems::view(const TreeRecord& t) const {
    // A snapshot by value: later changes to the record don't reach it, and writing to it doesn't
    // change the tree.
    IslesTree v;
    v.pos = t.pos;
    v.v = t.v;
    v.felled = t.felled;
    v.dead = t.dead;
    v.burning = t.burn > 0;
    // A slot value of 2 means a ripe fruit, and one is enough: slots {0, 2, 1} make a standing
    // palm ripe, {1, 1, 0} don't. A felled palm doesn't count, whatever its slots hold.
    v.ripe = t.is_palm() && !t.felled && std::find(t.sl.begin(), t.sl.end(), 2) != t.sl.end();
    v.plantable = g._plantable(t);
    v.hp = t.hp;
    v.hp_max = t.hp_max;
    v.wana = t.wana;
    v.isle = t.isle;
    return v;
}

// The returned reference points at one cached object that the next rebuild overwrites in place, so
// a caller that needs the values for longer than the current frame must copy them.
const IslesGuide::Points& GardenSystems::points() const {
    // Once a frame (the scene's clock moves every frame), and again when the
    // goal or the bag changed meanwhile (a menu may change them while the
    // world stands still).
    if (_pts_time == g.time && _pts_goal == Game.goal && _pts_bag == Game.basket.size() &&
        _pts.trees.size() == g.trees.size()) {
        // The player's position isn't part of the cache key, so it is refreshed even when the rest
        // is reused.
        _pts.player = player_pos();
        return _pts;
    }
    _pts_time = g.time;
    _pts_goal = Game.goal;
    _pts_bag = Game.basket.size();
    IslesGuide::Points& p = _pts;
    // Emptying the old points first matters twice: the push_back calls below would otherwise add
    // to last frame's bridges and trees, and optional places such as the mill door would keep a
    // stale value when they aren't set again.
    p = {};
    p.player = player_pos();
    p.darma = g.darma_pt;
    p.home = g.home_pt;
    p.dock = g.dock;
    if (mill->has_mill()) p.mill_door = g.mill_pt;
    p.bench = bench;
    p.ulin = ulin_pt;
    if (g.has_giant) p.elder = g.giant;
    p.npcs = regions->npcs;
    p.isles = g.data.isles;
    for (const auto& b : bridges->bridges) p.bridges.push_back({b.isle, b.ga, b.built});
    p.trees.reserve(g.trees.size());
    for (const auto& t : g.trees) p.trees.push_back(view(t));
    return p;
}

// Built afresh on each call, unlike points(). Palms are picked by kind and isle alone, so felled
// and dead ones are in the list too.
IslesRegions::CineData GardenSystems::cine_data() const {
    IslesRegions::CineData d;
    d.home = g.home_pt;
    d.dock = g.dock;
    if (mill->has_mill()) d.mill_pt = g.mill_pt;
    if (g.has_giant) d.elder = g.giant;
    for (const auto& t : g.trees)
        if (t.is_palm() && t.isle == "LINDUNG") d.lindung_palms.push_back(t.pos);
    for (const auto& b : bridges->bridges) d.bridge_mid[b.isle] = b.mid;
    d.isles = g.data.isles;
    return d;
}

int GardenSystems::world_w() const { return g.WW; }
int GardenSystems::world_h() const { return g.WH; }
int GardenSystems::kind_at(Vec2 p) const { return g.kind_at(p); }
int GardenSystems::kind_at(int x, int y) const { return g.kind_at(Vec2(x, y)); }
bool GardenSystems::solid_at(Vec2 p) const { return g.solid_at(p); }
bool GardenSystems::can_stand(Vec2 p) const { return g.can_stand(p); }
bool GardenSystems::in_gap(Vec2 p) const { return bridges->in_gap(p); }
// Falls back to the map's spawn point while there is no player, so set-up code can already ask for
// a position.
Vec2 GardenSystems::player_pos() const { return g.player ? g.player->pos_f : g.data.spawn; }
int GardenSystems::mended_bridges() const { return bridges->mended(); }
void GardenSystems::arrived() {
    g.add_float(player_pos() + Vec2(0, -40), "YOU ARE HERE", GameCore::GOLD);
    Game.sfx("ui_open", -4);
}
const std::vector<garden::IsleRow>& GardenSystems::isle_rows() const { return g.data.isles; }
// Takes cell coordinates rather than a world position; they are packed into the same key the scene
// uses for its dock cells.
bool GardenSystems::dock_cell(int cx, int cy) const { return g._dock_cells.count(Garden::_cell_key(cx, cy)) > 0; }
bool GardenSystems::bridge_done(const std::string& isle) const { return Game.bridge_done(isle); }
uint32_t GardenSystems::bg_rgba(int x, int y) const {
    // Read at set-up, while the background still has its pixels on this side.
    if (!g.bg || !g.bg->texture) return 0;
    return g.bg->texture->rgba_at(x, y);
}

namespace {
// The sea of each gap, sampled from the background texture the first time
// the isles are set up. Its pixels leave with the upload, so a later set-up
// (after the title's backdrop, after loading a save) paints the gaps from
// here instead of decoding the whole picture again. Tied to that texture: a
// new one (the assets read again) is sampled afresh.
struct SeaMemo {
    // Held for each read and write of the two fields below, which must change together: the seas
    // are valid for the texture in bg and no other.
    std::mutex lock;
    // Weak, so the memo doesn't keep an old background in memory. Once that texture is gone,
    // lock() gives null, which can't equal a live texture, whereas a bare address might be reused
    // by a new one.
    std::weak_ptr<const eng::Texture> bg;
    std::map<std::string, IslesBridges::Sea> sea;
};
SeaMemo& sea_memo() {
    // A local static is built on first use and outlives any one Garden, which is what lets a
    // second set-up find the seas of the first.
    static SeaMemo m;
    return m;
}
}  // namespace

// Gives nothing when there is no background, when the memo belongs to another texture, or when
// this isle wasn't kept; the caller then has to sample the sea itself. The result is a copy, so it
// stays valid after the lock is released.
std::optional<IslesBridges::Sea> GardenSystems::kept_sea(const std::string& isle) const {
    if (!g.bg || !g.bg->texture) return std::nullopt;
    SeaMemo& m = sea_memo();
    std::lock_guard<std::mutex> hold(m.lock);
    if (m.bg.lock() != g.bg->texture) return std::nullopt;
    auto it = m.sea.find(isle);
    if (it == m.sea.end()) return std::nullopt;
    return it->second;
}
void GardenSystems::keep_sea(const std::string& isle, const IslesBridges::Sea& sea) {
    if (!g.bg || !g.bg->texture) return;
    SeaMemo& m = sea_memo();
    std::lock_guard<std::mutex> hold(m.lock);
    // The first sea kept for a new texture throws away those of the old one before it is stored,
    // so colours of two pictures don't mix.
    if (m.bg.lock() != g.bg->texture) {
        m.bg = g.bg->texture;
        m.sea.clear();
    }
    m.sea[isle] = sea;
}
// Null means there are no pixels to paint, so callers must test the result. Painting through the
// pointer changes the picture in memory; mask_changed is the call that marks the painted area as
// dirty.
eng::Image* GardenSystems::water_mask() {
    // The scene's own mask: painting it leaves the picture on file untouched.
    if (!g.water_mask || !g.water_mask->has_pixels()) return nullptr;
    return &g.water_mask->image_mut();
}
void GardenSystems::mask_patch(const eng::Image& patch, Vec2 top_left) {
    // The corner is floored before the cast, because a cast alone rounds negative values towards
    // zero: -0.5 must become -1, not 0.
    if (g.water_mask) g.water_mask->update(patch, int(std::floor(top_left.x)), int(std::floor(top_left.y)));
}
void GardenSystems::mask_changed(const eng::Rect2& area) {
    if (!g.water_mask) return;
    g.water_mask->mark_dirty(int(std::floor(area.pos.x)), int(std::floor(area.pos.y)), int(std::ceil(area.size.x)),
                             int(std::ceil(area.size.y)));
}
void GardenSystems::add_gap_picture(const std::string& isle, const eng::Image& img, Vec2 tl) {
    // A child of the background: over it, and under the water drawn after it.
    if (!g.bg) return;
    // The node name "Gap" has a job: update_anims frees faded sprites of that name and merely
    // hides the others. Renaming it here alone would leave the mended gaps' sprites hidden in the
    // tree.
    auto* s = g.bg->add_child<Sprite2D>(eng::Texture::from_image(img, "gap_" + isle), Vec2(0, 0), 1, "Gap");
    s->position = tl;
    _gap_spr[isle] = s;
}
void GardenSystems::fade_gap_picture(const std::string& isle) {
    auto it = _gap_spr.find(isle);
    if (it == _gap_spr.end()) return;
    _fading.push_back({it->second, 0.0});
    // The sprite now belongs to the fade list. Dropping it from the map makes a second call for
    // the same isle do nothing, and leaves no pointer behind once update_anims frees the sprite.
    _gap_spr.erase(it);
}
void GardenSystems::mended(const std::string& isle, const std::vector<Vec2>& dust) {
    for (const auto& p : dust) g.burst("dust", p);
    g.bump_shake();
    Game.sfx("fall");
    char sub[64];
    // The sentence is translated before the name goes in, so each language can put the name where
    // it belongs. The buffer holds 63 bytes and the closing null; a longer line is cut there.
    std::snprintf(sub, sizeof sub, Game.t("THE WAY TO %s IS OPEN").c_str(), Game.t(isle).c_str());
    if (g.hud) g.hud->_show_banner("BRIDGE MENDED", sub, "good");
}
int GardenSystems::tree_count() const { return int(g.trees.size()); }
// The index isn't checked here or in the other per-tree calls: i must run from 0 to tree_count() -
// 1.
IslesTree GardenSystems::tree(int i) const { return view(g.trees[size_t(i)]); }
bool GardenSystems::palm_dead(int i) const { return g.trees[size_t(i)].dead; }
void GardenSystems::set_palm_dead(int i, bool dead) {
    TreeRecord& t = g.trees[size_t(i)];
    t.dead = dead;
    // Dying and recovering both empty the three fruit slots and draw new ripening times, so a palm
    // that comes back starts without fruit instead of with what it bore before.
    for (size_t k = 0; k < 3; ++k) {
        t.sl[k] = 0;
        t.tm[k] = g._ripen_time();
    }
    g._refresh_fruit(t);
    // Stored last, when the flag, slots and times all hold their new values. The colour isn't
    // touched here; tint_tree does that.
    g._remember_tree(t);
}
void GardenSystems::tint_tree(int i) {
    TreeRecord& t = g.trees[size_t(i)];
    if (!t.base) return;
    // The missing material is the sign that the sprite hasn't been set up for drying yet, so
    // mark_dry isn't repeated on a sprite that has one.
    if (harm->harm_seen() >= 0 && g.gx && !t.base->material) g.gx->mark_dry(t.base);
    const float a = t.base->modulate.a;
    // This also wipes the darkening left by burn_tint. The alpha is carried over, so a tree that
    // is drawn see-through at the moment doesn't jump to solid.
    t.base->modulate = (t.is_palm() && t.dead) ? DEAD_PALM.with_alpha(a) : WHITE.with_alpha(a);
}
// With at_once the banner is shown directly, otherwise it waits in the HUD's queue. The subtitle
// is passed on as given, while the two-argument form translates it first.
void GardenSystems::banner(const std::string& title, const std::string& sub, const std::string& kind, bool at_once) {
    if (!g.hud) return;
    if (at_once) g.hud->_show_banner(title, sub, kind);
    else g.hud->queue_banner(title, sub, false, kind);
}
void GardenSystems::sfx(const std::string& name) { Game.sfx(name); }
bool GardenSystems::land_banners() const {
    // Outside dev mode the answer is yes; in dev mode the banners appear when the game was started
    // with --land.
    if (!Game._dev_mode) return true;
    return std::find(Game.user_args.begin(), Game.user_args.end(), "--land") != Game.user_args.end();
}
bool GardenSystems::blight_blocked(Vec2 p) const {
    return g.solid_at(p) || g._in_pondok(p, 0.6) || mill->in_mill(p, 0.4);
}
std::string GardenSystems::player_isle() const { return g.isle_name(player_pos()); }
double GardenSystems::rain() const { return Game.env().rain; }
// Stricter than busy(): an open menu or a missing HUD also counts as not playing, even while Game
// itself isn't busy.
bool GardenSystems::play_live() const { return !Game.is_busy() && g.hud && g.hud->menu.empty(); }
int GardenSystems::tree_frame(int i) const {
    const TreeRecord& t = g.trees[size_t(i)];
    return t.base ? t.base->frame : 0;
}
// The fire system holds the running burn values, so they are copied into the record before it is
// stored. fires_ready makes the opposite trip and hands the recorded values back to the fire.
void GardenSystems::remember(int i) {
    TreeRecord& t = g.trees[size_t(i)];
    const auto& s = fire->state(i);
    t.burn = s.burn;
    t.spread = s.spread;
    g._remember_tree(t);
}
// Turns a burnt tree into a felled one. The record is completed and stored first, then the parts
// that belong to a standing tree are switched off, and the loss is counted before the isle check
// that follows it.
void GardenSystems::charred(int i, bool never) {
    TreeRecord& t = g.trees[size_t(i)];
    t.burn = 0;
    t.felled = true;
    t.charred = true;
    t.bare = false;
    t.dead = false;
    // A tree that may return gets a random wait between 200 and 280; otherwise the NEVER mark
    // takes its place.
    t.regrow = never ? Garden::NEVER : rng().randf_range(200, 280);
    if (t.is_palm()) {
        t.sl = {0, 0, 0};
        g._refresh_fruit(t);
    }
    g._remember_tree(t);
    // The occluder, shadow and reflection go at once, though the trunk still fades for 0.6
    // seconds. Left on, they would go on standing for a tree that is no longer there.
    if (t.occ) t.occ->on = false;
    if (t.shadow) t.shadow->visible = false;
    if (t.refl) t.refl->visible = false;
    if (t.stump) {
        t.stump->visible = true;
        t.stump->modulate = Color(0.34f, 0.3f, 0.32f, 1);
    }
    Game.add_stat("burned");
    g._count_isle(IsleStat::BURNED, t);
    g._isle_check();
    // Handed to update_anims, which fades the sprite out and then hides it.
    if (t.base) _fading.push_back({t.base, 0.0});
    g.burst("dust", t.pos);
}
void GardenSystems::doused(int i, bool by_player) {
    TreeRecord& t = g.trees[size_t(i)];
    t.burn = 0;
    tint_tree(i);
    for (int k = 0; k < 3; ++k) g.burst("dust", t.pos + Vec2(rng().randf_range(-10, 10), rng().randf_range(-36, -8)));
    // Rain or any other cause ends here: the fire is out and the colour restored, but the stats,
    // isle count, message and goals are for fires the player put out.
    if (!by_player) return;
    Game.add_stat("doused");
    g._count_isle(IsleStat::DOUSED, t);
    g._isle_check();
    g.add_float(t.pos + Vec2(0, -52), "FIRE OUT", Color::hex("9ad6c8"));
    Game.sfx("thud", -3);
    Game.check_goals();
}
void GardenSystems::burn_tint(int i, double k) {
    TreeRecord& t = g.trees[size_t(i)];
    if (!t.base) return;
    const float a = t.base->modulate.a;
    // k runs from 0, unburnt, to 1, fully dark, and is clamped to that range. Half-way the red is
    // 1 - 0.68 * 0.5 = 0.66. The alpha is kept, as in tint_tree, which is the call that undoes
    // this.
    t.base->modulate = WHITE.lerp(Color(0.32f, 0.27f, 0.27f, 1), float(std::clamp(k, 0.0, 1.0))).with_alpha(a);
}
bool GardenSystems::add_particle(const Particle& p) { return g.add_particle(p); }
size_t GardenSystems::particle_count() const { return g.parts.size(); }
// Fire smoke goes through the mill's own puffs instead of a second list, and smoke_count reads the
// size of the mill's list, so a limit based on it covers both sources.
void GardenSystems::add_smoke(Vec2 p, double age, double drift) { mill->add_puff(p, age, drift, true); }
size_t GardenSystems::smoke_count() const { return mill->puffs.size(); }
void GardenSystems::banner(const std::string& title, const std::string& sub) {
    if (g.hud) g.hud->_show_banner(title, Game.t(sub), "fire");
}
bool GardenSystems::in_hut(Vec2 p, double m) const { return g._in_pondok(p, m); }
void GardenSystems::worker_blow(int i, bool) {
    TreeRecord& t = g.trees[size_t(i)];
    t.shake = 0.22;
    // Health stops at 0 and the tree stays standing; bringing it down is left to worker_fell.
    t.hp = std::max(0, t.hp - 1);
    t.hp_show = 1.5;
}
int GardenSystems::worker_fell(int i) {
    TreeRecord& t = g.trees[size_t(i)];
    auto row = Garden::TREE.find(t.v);
    // Looked up before _fell runs, so whatever that does to the record can't alter the load. A
    // kind without a row in the table yields 1.
    const int load = row == Garden::TREE.end() ? 1 : row->second.drops;
    g._fell(t, true);
    return load;
}
void GardenSystems::burst(const std::string& kind, Vec2 p) { g.burst(kind, p); }
void GardenSystems::sfx(const std::string& name, double db) { Game.sfx(name, db); }
void GardenSystems::float_text(Vec2 p, const std::string& text) { g.add_float(p, text, GameCore::GOLD); }
Vec2 GardenSystems::view_centre() const { return g.cam_f; }
bool GardenSystems::busy() const { return Game.is_busy(); }
void GardenSystems::rumble(const std::vector<Vec2>& dust) {
    g.bump_shake();
    Game.sfx("thud", -10);
    for (const auto& p : dust) g.burst("dust", p);
}
std::optional<std::pair<Vec2, Vec2>> GardenSystems::bridge_ends(const std::string& isle) const {
    for (const auto& b : bridges->bridges)
        if (b.isle == isle) return std::make_pair(b.a, b.b);
    return std::nullopt;
}
// Without a HUD nothing is said and done isn't called either, so nothing that must happen may hang
// on it alone.
void GardenSystems::talk(const std::string& key, std::function<void()> done) {
    if (g.hud) g.hud->talk(key, std::move(done), 0);
}
void GardenSystems::ask(const std::string& who, const std::string& text, const std::vector<IslesRegions::Option>& opts,
                        std::function<void(int)> cb) {
    // With no HUD the question is dropped and cb doesn't run; there is no default answer.
    if (!g.hud) return;
    std::vector<ChoiceOption> o;
    for (const auto& x : opts) o.push_back({x.title, x.desc, x.enabled});
    g.hud->ask(who, text, std::move(o), std::move(cb));
}
void GardenSystems::defer(std::function<void()> f) { _deferred.push_back(std::move(f)); }
void GardenSystems::run_deferred() {
    // The list is taken out before it is run, because a function may call defer itself. Its
    // addition lands in the emptied member and waits for the next call, instead of growing the
    // vector under the loop.
    auto list = std::move(_deferred);
    // A moved-from vector is valid but its contents aren't specified, so it is cleared to be
    // certain.
    _deferred.clear();
    for (auto& f : list) f();
}
void GardenSystems::float_text(const std::string& text) { g.add_float(player_pos() + Vec2(0, -46), text, GameCore::GOLD); }
void GardenSystems::save() { Game.save_game(); }
double GardenSystems::swing_range() const { return g.swing_range(); }
double GardenSystems::swing_arc() const { return g.swing_arc(); }
double GardenSystems::stamina() const { return g.player ? g.player->stamina : 0; }
void GardenSystems::set_stamina(double s) {
    if (g.player) g.player->stamina = s;
}
void GardenSystems::bounced(int side) {
    // The sparks sit on the side opposite to side: with side = 1 they appear 10 left of the trunk,
    // at 20, 28 and 36 above its foot.
    for (int k = 0; k < 3; ++k) g.burst("spark", g.giant + Vec2(-side * 10, -20 - 8 * k));
    Game.sfx("deny");
    g.add_float(g.giant + Vec2(0, -84), "THE BLADE BOUNCES OFF", ORANGE);
    g._set_hint("@TOAST_WARN TOO HARD, ASK NEK IJAH", 4);
}
void GardenSystems::tired() {
    g.add_float(g.giant + Vec2(0, -84), "TOO TIRED", ORANGE);
    g._set_hint("@TOAST_HEAL CATCH YOUR BREATH FIRST", 4);
}
void GardenSystems::blow(int side) {
    Game.sfx("chop");
    Game.sfx("thud", -4);
    g.burst("spark", g.giant + Vec2(-side * 12, -24));
    g.burst("dust", g.giant + Vec2(-side * 12, -4));
    // Taking half the width off the corner keeps the boxes mirrored. For side = 1 the first runs
    // from -18 to -10, for side = -1 from 10 to 18, centred 14 from the trunk both times.
    g._add_leaves(g.giant, 8, {-side * 14.0 - 4, -30, 8, 20}, {-side * 60.0 - 20, -40, 40, 30}, {"b08c62", "866246"});
    g._add_leaves(g.giant, 4, {-40, -120, 80, 30}, {-20, -10, 40, 20}, {"58b548", "2f8a3e"});
    // A knock of 2 pixels away from the blow; update_anims slides the tree back to 0.
    if (_giant_spr) _giant_spr->position = Vec2(side * 2, 0);
}
void GardenSystems::felled(int side) { fell_giant(side); }
void GardenSystems::sprouted() {
    Game.crumb("elder seed planted");
    if (_sprout) {
        _sprout->visible = true;
        // The sprout starts at a fifth of its height, and setting the timer to 0 makes
        // update_anims grow it to full size.
        _sprout->scale = {1, 0.2};
        _sprout_t = 0;
    }
    for (int k = 0; k < 5; ++k) g.burst("dust", g.giant);
    Game.sfx("ui_open");
    if (g.hud) g.hud->queue_banner("A NEW ELDER TAKES ROOT", "RIMBA WILL REMEMBER THIS");
    Game.check_goals();
    // Saved after the goal check, so a goal reached by planting is in the file as well.
    Game.save_game();
}

// ---------------------------------------------------------------------------
// Builders
// ---------------------------------------------------------------------------

void GardenSystems::fires_ready() {
    fire->resize(int(g.trees.size()));
    std::set<int> kinds;
    for (size_t i = 0; i < g.trees.size(); ++i) {
        const TreeRecord& t = g.trees[i];
        if (t.burn > 0 && !t.felled) fire->restore(int(i), t.burn, t.spread);
        // A set, so each kind's picture is handed over once however many trees share it.
        if (t.v >= 1 && t.v <= 9) kinds.insert(t.v);
    }
    for (int k : kinds) {
        auto tex = Game.tex("tree_" + std::to_string(k));
        // The fire needs the picture's pixels on this side; a kind whose image is empty gets no
        // picture.
        if (tex && !tex->image().empty()) fire->set_picture(k, tex->image());
    }
}

void GardenSystems::build_mill() {
    if (!g.data.mill) return;
    const auto& m = *g.data.mill;
    // foot is the point on the ground, tl the corner of the picture: the map gives the foot and
    // the offset from the corner to it.
    const Vec2 foot(m.x, m.y), tl = foot - Vec2(m.ox, m.oy);
    auto tex = Game.tex("mill");
    const double h = tex ? tex->height() : 0;
    // The two looks lie side by side on one sheet, each m.fw wide. Both are placed at the same
    // spot, and sync_mill decides which one is seen.
    _mill_a = g.add_auto_sliced("mill", tl, eng::Rect2(0, 0, m.fw, h));
    _mill_b = g.add_auto_sliced("mill", tl, eng::Rect2(m.fw, 0, m.fw, h));
    g.add_shadow_box({foot + Vec2(-80, -40), foot + Vec2(-22.4, -68.8), foot + Vec2(57.6, -28.8), foot}, 30 / 0.78);
    if (mill->shed_at) {
        const Vec2 s = *mill->shed_at;
        _shed = g.add_sprite("sawshed", s, Vec2(-30, -71), 2);
        g.add_shadow_polygon({s + Vec2(4, 2), s + Vec2(52, -22), s + Vec2(30, -34), s + Vec2(-18, -10)});
        g._grid_add({s + Vec2(10, -17), 16, 7, nullptr});
        // Three small obstacles besides the large one: with s at (100, 200) they stand at (101,
        // 199), (145, 177) and (77, 187).
        for (Vec2 o : {Vec2(0, 0), Vec2(44, -22), Vec2(-24, -12)}) g._grid_add({s + Vec2(1, -1) + o, 3, 2, nullptr});
        if (_shed && _shed->parent2d()) g.add_occluder(_shed->parent2d(), {s.x - 30, s.y - 71, 80, 50}, s.y);
    }
    if (mill->pile_at) {
        const Vec2 p = *mill->pile_at;
        _pile = g.add_sprite("logpile", p, Vec2(-4, -31), 4);
        _pile_shadow = g.add_shadow_ellipse(p + Vec2(22, -8), 20, 5);
        g._grid_add({p + Vec2(20, -9), 18, 7, nullptr});
    }
    // Must come after the shed and pile exist, since it sets their frames; it also hides one of
    // the two mill looks, which are both present until then.
    sync_mill();
}

void GardenSystems::build_bench() {
    // The mill's own bench place wins; otherwise one is looked for near the home, and if that
    // fails too there is no bench and points() reports none.
    bench = mill->bench;
    if (!bench) bench = IslesElder::place_bench(*this, g.home_pt);
    if (!bench) return;
    const Vec2 b = *bench;
    g.add_sprite("packbench", b, Vec2(-33, -35), 1);
    for (Vec2 o : Garden::BENCH_FEET) g._grid_add({b + o, Garden::BENCH_RX, Garden::BENCH_RY, nullptr});
}

void GardenSystems::build_giant() {
    if (!g.has_giant) return;
    const Vec2 p = g.giant;
    const bool felled = Game.has_flag("elder");
    // Stump and tree are two sprites on one node with the same offset. That lets the stump appear
    // in place while the tree above it is still falling, and a save with the "elder" flag simply
    // starts with the other one visible.
    _giant_stump = g.add_sprite("giant", p, Vec2(-56, -136), 2);
    _giant_stump->frame = 1;
    _giant_stump->visible = felled;
    _giant_node = _giant_stump->parent2d();
    _giant_spr = _giant_node->add_child<Sprite2D>(Game.tex("giant"), Vec2(-56, -136), 2, "Giant");
    _giant_spr->frame = 0;
    _giant_spr->visible = !felled;
    _sprout = _giant_node->add_child<Sprite2D>(Game.tex("elder_sprout"), Vec2(-8, -30), 1, "Sprout");
    _sprout->visible = Game.has_flag("elder_sprout");
    g.add_shadow_ellipse(p + Vec2(5, 0), 34, 8);
    _giant_shadow = g.add_projected_shadow(_giant_spr, {112, 144}, {56, 136});
    if (_giant_shadow) _giant_shadow->visible = !felled;
    g._grid_add({p + Vec2(-9, -2), 13, 6, nullptr});
    g._grid_add({p + Vec2(9, -2), 13, 6, nullptr});
    // The address is kept so that fell_giant can switch the occluder off later; it has to stay
    // where it is for as long as the tree can be felled.
    _giant_occ = &g.add_occluder(_giant_node, {p.x - 56, p.y - 136, 112, 144}, p.y);
    _giant_occ->on = !felled;
    // NEK IJAH: PAK DARMA's sheet with his greens turned purple.
    ulin_pt = IslesElder::place_ulin(*this, p);
    ulin = g.add_npc(3, *ulin_pt);
    if (ulin && !ulin->kids2d().empty())
        if (Sprite2D* s = ulin->kids2d().front()->as_sprite(); s && s->texture && !s->texture->image().empty()) {
            eng::Image img = s->texture->image();
            IslesElder::recolour_ulin(img);
            // The recoloured picture becomes a texture of its own, set on this sprite alone, so
            // others drawn from the same sheet keep the old one. If the pixels aren't available,
            // the sprite keeps its first colours.
            _ulin_tex = eng::Texture::from_image(img, "npc_ulin");
            s->texture = _ulin_tex;
        }
    g.add_npc_shadow(*ulin_pt + Vec2(3, 0), 7, 2);
}

void GardenSystems::fell_giant(int side) {
    const Vec2 p = g.giant;
    // Ten logs along the line of the fall, from 14 to 14 + 9 * 9 = 95 away from the trunk, on the
    // side it falls to.
    for (int n = 0; n < 10; ++n) g._drop(p + Vec2(side * (14 + 9 * n), rng().randf_range(-4, 6)), "hard", 1.4);
    g._drop(p + Vec2(side * 4, 8), "eseed", 1.8);
    Game.crumb("elder felled, eseed dropped");
    Game.check_goals();
    // Drops, goals and save all happen before the fall is shown, so leaving the game during the
    // animation doesn't lose the result.
    Game.save_game();
    if (_giant_occ) _giant_occ->on = false;
    if (_giant_stump) _giant_stump->visible = true;
    Game.sfx("fall");
    // Starts the fall in update_anims, which hides the trunk at its end. That is why _giant_spr
    // stays visible here.
    _fall_t = 0;
    _fall_side = side;
}

void GardenSystems::build_volcanoes() {
    for (const auto& [name, p] : IslesVolcanoes::VOLC) {
        Sprite2D* s = g.add_sprite("volcano", p, Vec2(-88, -116), 4);
        // Fixed for CADAS; BARA's starting frame is replaced by sync_volcanoes.
        s->frame = name == "CADAS" ? 3 : 0;
        _volc_spr[name] = s;
        g.add_shadow_ellipse(p + Vec2(6, -6), 70, 14);
        // The cone's cast shadow: a foot ring drawn up to its top point.
        if (g.gx) {
            std::vector<Point3> cone;
            for (int i = 0; i < 16; ++i) {
                // Sixteen points on a flat ellipse, 66 by 16, around a centre 8 above the foot: i
                // = 0 gives (p.x + 66, p.y - 8), i = 4 gives (p.x, p.y + 8). The single point at
                // height 96 closes it to a cone.
                const double a = 2 * M_PI * i / 16;
                cone.push_back({p.x + 66 * std::cos(a), p.y - 8 + 16 * std::sin(a), 0});
            }
            cone.push_back({p.x, p.y - 8, 96});
            g.gx->add_solid(cone, 2);
        }
        if (name == "BARA") g.add_light(nullptr, p + Vec2(0, -104), 44, 0.9);
    }
}

void GardenSystems::build_npcs() {
    // Has to run first, because the loop reads the places from regions->npcs. People without a
    // place get no sprite.
    regions->build();
    for (const auto& id : IslesRegions::ORDER) {
        auto it = regions->npcs.find(id);
        if (it == regions->npcs.end()) continue;
        const Vec2 p = it->second;
        Sprite2D* s = g.add_sprite("npc_" + id, p, Vec2(-8, -18), 12);
        npc_nodes[id] = s->parent2d();
        g.add_npc_shadow(p + Vec2(3, 0), 7, 2);
        g._grid_add({p, 5, 3, nullptr});
    }
}

// ---------------------------------------------------------------------------
// Keeping the sprites in step
// ---------------------------------------------------------------------------

void GardenSystems::sync_mill() {
    if (!mill->has_mill()) return;
    const int st = Game.mill_fixed() ? 1 : 0;
    // _mill_shown remembers the look on screen, so the work below runs on a change and not each
    // frame; otherwise every call would add another light.
    if (st != _mill_shown) {
        if (_mill_a) _mill_a->visible = st == 0;
        if (_mill_b) _mill_b->visible = st == 1;
        if (st == 1) {
            const Vec2 foot = mill->mill;
            g.add_light(nullptr, foot + Vec2(8, -24), 46, 0.85);
            // Dust and shake belong to a repair seen in play, a change from 0 to 1. A scene that
            // opens with the mill already mended goes from -1 to 1 and gets the light alone.
            if (_mill_shown == 0) {
                for (int k = 0; k < 6; ++k)
                    g.burst("dust", foot + Vec2(rng().randf_range(-70, 40), rng().randf_range(-30, 0)));
                g.bump_shake();
            }
        }
        _mill_shown = st;
    }
    if (_shed) _shed->frame = mill->shed_frame();
    if (_pile) {
        _pile->visible = mill->pile_frame() >= 0;
        if (_pile_shadow) _pile_shadow->visible = _pile->visible;
        // A negative frame means no pile; the sprite is hidden then, and its frame is held at 0 so
        // it isn't given a negative one.
        _pile->frame = std::max(0, mill->pile_frame());
    }
    // Sprites are made when the mill has more workers than looks, and none are taken away. The
    // loop below reads one mill worker per look, so the mill's list must not become shorter than
    // _workers.
    while (_workers.size() < mill->workers.size()) {
        const int i = int(_workers.size());
        WorkerLook w;
        w.spr = g.add_sprite(i % 2 == 0 ? "worker_4" : "worker_5", mill->workers[size_t(i)].p, Vec2(-8, -18), 16);
        w.node = w.spr->parent2d();
        w.load = w.node->add_child<Sprite2D>(Game.tex("carry_logs"), Vec2(-7, -23), 1, "Load");
        w.sh = g.add_shadow_ellipse(mill->workers[size_t(i)].p + Vec2(3, 0), 7, 2);
        _workers.push_back(w);
    }
    for (size_t i = 0; i < _workers.size(); ++i) {
        const auto& w = mill->workers[i];
        WorkerLook& l = _workers[i];
        const Vec2 p = g.px_snap(w.p);
        l.node->position = p;
        l.spr->frame = w.frame;
        l.spr->flip_h = w.face < 0;
        // Three thresholds follow vis: the sprite fades with it, the shadow goes at 0.5, and the
        // whole node, load included, at 0.01.
        l.node->visible = w.vis > 0.01;
        l.spr->self_modulate = Color(1, 1, 1, float(w.vis));
        l.load->visible = w.load > 0 && (w.st == "carry" || w.st == "sell");
        // A carried load bobs by one pixel, changing every 0.2 of k: k = 0.3 gives step 1 and
        // lifts it, k = 0.5 gives step 2 and puts it back.
        l.load->position = Vec2(0, (w.st == "carry" && int(w.k / 0.2) % 2) ? -1 : 0);
        if (l.sh) {
            l.sh->position = p + Vec2(3, 0);
            l.sh->visible = w.vis > 0.5;
        }
    }
}

void GardenSystems::sync_volcanoes() {
    auto it = _volc_spr.find("BARA");
    if (it != _volc_spr.end()) it->second->frame = volc->frame();
}

void GardenSystems::sync_npcs() {
    int k = 0;
    for (const auto& id : IslesRegions::ORDER) {
        auto it = npc_nodes.find(id);
        if (it == npc_nodes.end()) {
            // k counts the people who are absent too, so each one keeps the same number, and with
            // it the same animation, whoever else is present.
            ++k;
            continue;
        }
        if (!it->second->kids2d().empty())
            if (Sprite2D* s = it->second->kids2d().front()->as_sprite()) {
                s->frame = IslesRegions::frame(k, g.time);
                s->flip_h = regions->mirrored(id);
            }
        it->second->visible = !Game.attract;
        ++k;
    }
    if (ulin && !ulin->kids2d().empty())
        if (Sprite2D* s = ulin->kids2d().front()->as_sprite()) {
            // Two frames of 0.55 seconds each: at 0.6 seconds frame 1 shows, at 1.2 frame 0 again.
            // She is flipped while the player stands to her left.
            s->frame = int(g.time / 0.55) % 2;
            s->flip_h = ulin_pt && player_pos().x < ulin_pt->x;
        }
}

// Compares each tree's fire with the flames on show and acts on a difference alone: a new fire
// gets its pair of nodes, an ended one loses them, and a steady one is left as it is.
void GardenSystems::sync_flames() {
    for (int i = 0; i < int(g.trees.size()); ++i) {
        const bool burning = fire->state(i).burn > 0;
        auto it = _flames.find(i);
        if (burning && it == _flames.end()) {
            const Vec2 p = g.trees[size_t(i)].pos;
            // The draw functions keep the index and position as they were when the fire began, and
            // reach the fire through this, so the systems must exist for as long as these nodes
            // are drawn.
            Flames f;
            // Sorted with the tree: the back tongues just before it, the front just after.
            f.back = g.ysort->add_child<DrawNode>("FlamesBack", [this, i, p](eng::Canvas& c) { fire->draw_tongues(c, i, false, p); });
            f.front = g.ysort->add_child<DrawNode>("FlamesFront", [this, i, p](eng::Canvas& c) { fire->draw_tongues(c, i, true, p); });
            f.back->position = p;
            f.back->sort_offset = -0.01;
            f.front->position = p;
            f.front->sort_offset = 0.01;
            _flames[i] = f;
        } else if (!burning && it != _flames.end()) {
            it->second.back->queue_free();
            it->second.front->queue_free();
            // Erased together with the nodes, so a tree that catches fire again gets a new pair.
            _flames.erase(it);
        }
    }
}

void GardenSystems::update_anims(double delta) {
    for (auto& f : _fading) {
        f.t += delta;
        // Opacity falls evenly over 0.6 seconds; at 0.3 it is 0.5.
        if (f.spr) f.spr->self_modulate = Color(1, 1, 1, float(std::max(0.0, 1 - f.t / 0.6)));
    }
    for (auto& f : _fading)
        if (f.t >= 0.6 && f.spr) {
            if (f.spr->name() == "Gap") f.spr->queue_free();
            else f.spr->visible = false;
            // Full opacity again, so a hidden trunk that is shown later isn't invisible. The null
            // pointer then marks the entry for removal below.
            f.spr->self_modulate = WHITE;
            f.spr = nullptr;
        }
    _fading.erase(std::remove_if(_fading.begin(), _fading.end(), [](const Fade& f) { return !f.spr; }), _fading.end());
    if (_sprout_t >= 0 && _sprout) {
        _sprout_t += delta;
        const double x = std::min(1.0, _sprout_t / 0.5);
        // An ease that overshoots: at x = 0 the bracket is 0 and the height 0.2, at x = 0.5 it is
        // about 1.09 and the height 1.07, and at x = 1 both are 1.
        const double c1 = 1.70158, c3 = c1 + 1, u = x - 1;
        _sprout->scale = {1, 0.2 + 0.8 * (1 + c3 * u * u * u + c1 * u * u)};
        if (x >= 1) _sprout_t = -1;
    }
    // Slides the knocked tree back at 40 pixels a second, so the 2 pixels of a blow take 0.05
    // seconds. The step is limited to what is left, so it stops at exactly 0 instead of swinging
    // past. Left alone while the tree falls.
    if (_giant_spr && _giant_spr->position.x != 0 && _fall_t < 0)
        _giant_spr->position.x += _giant_spr->position.x > 0 ? -std::min(delta * 40, _giant_spr->position.x)
                                                             : std::min(delta * 40, -_giant_spr->position.x);
    if (_fall_t >= 0 && _giant_spr) {
        _fall_t += delta;
        const double x = std::min(1.0, _fall_t / 1.3);
        // Squaring x makes the fall gather speed: half-way in time the tree has made a quarter of
        // its turn, 0.375 of 1.5.
        _giant_spr->rotation = _fall_side * 1.5 * x * x;
        // Fading begins at 1.1 seconds. About a third of the opacity is left at 1.3, when the
        // sprite is hidden outright.
        _giant_spr->self_modulate = Color(1, 1, 1, float(1 - std::clamp((_fall_t - 1.1) / 0.3, 0.0, 1.0)));
        if (_fall_t >= 1.3) {
            _fall_t = -1;
            _giant_spr->visible = false;
            if (_giant_shadow) _giant_shadow->visible = false;
            g.bump_shake();
            Game.sfx("thud");
            for (int k = 0; k < 8; ++k)
                g.burst("dust", g.giant + Vec2(_fall_side * (10 + 13 * k), rng().randf_range(-2, 8)));
            g.add_float(g.giant + Vec2(0, -60), "THE ELDER TREE FALLS", GameCore::GOLD);
            if (!Game._dev_mode)
                g._after(1.6, [this] {
                    // Checked when the 1.6 seconds are over, not when they start, so the talk is
                    // skipped if a menu has been opened meanwhile.
                    if (g.hud && g.hud->menu.empty()) g.hud->talk("ulin_fell");
                });
        }
    }
}
