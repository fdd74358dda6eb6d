// The isles scene's steps for the elder tree and packing bench, the mill
// yard and its workers, the broken bridges, land harm, fire, the volcanoes,
// the region people and the guide. Each step stands in its place of the
// start-up, the frame loop, the sites, the swing and the drawing, and only
// calls into its system (scenes/isles_*.hpp) through GardenSystems, which
// answers the systems' seams from the scene.
//
// What the systems put in the scene's fields, for the parts of the scene
// that read them (sites, prompts, tour stops, standing): `giant` and
// `has_giant` (elder tree), `ulin_pt` (NEK IJAH), `bench`, `mill_pt` and
// `_mill_built`, `_bridges` (list order is the site's order; the gap cells
// stay with the bridges' system, which `_bridge_gap_cell` asks), `_rnpc`
// (placement order), and obstacles through _grid_add.
#include <cmath>

#include "core/game.hpp"
#include "hud/hud.hpp"
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"
#include "world/player.hpp"
#include "ui/shader_lib.hpp"
#include "world/sprite2d.hpp"
#include "world/world_fx.hpp"

using eng::Vec2;

GardenSystems& Garden::sys() {
    if (!_sys) _sys = std::make_unique<GardenSystems>(*this);
    return *_sys;
}
const GardenSystems& Garden::sys() const { return const_cast<Garden*>(this)->sys(); }

// --- start-up builders, in start-up order -------------------------------------
void Garden::_place_giant() {
    auto at = IslesElder::place_giant(sys(), data.isles);
    has_giant = at.has_value();
    giant = at.value_or(Vec2());
    sys().elder->build(at);
}
void Garden::_plan_mill_yard() {
    sys().mill->plan_yard(truck, angk, home_pt, pon);
    mill_pt = sys().mill->mill_pt;
}
void Garden::_find_bridges() {
    sys().bridges->scan();
    // The sites and prompts read the scene's own list.
    _bridges.clear();
    for (const auto& r : sys().bridges->bridges) {
        BridgeRecord b;
        b.isle = r.isle;
        b.a = r.a;
        b.b = r.b;
        b.ga = r.ga;
        b.gb = r.gb;
        b.mid = r.mid;
        b.built = r.built;
        // Its gap cells stay with the bridges' system, which answers the standing test.
        _bridges.push_back(std::move(b));
    }
}
void Garden::_plan_clearings() { sys().regions->plan_clearings(home_pt, has_giant ? std::optional<Vec2>(giant) : std::nullopt); }
void Garden::_build_mill() {
    sys().fires_ready();
    sys().build_mill();
    _mill_built = sys().mill->has_mill();
}
void Garden::_build_bench() {
    sys().build_bench();
    bench = sys().bench;
}
void Garden::_build_giant() {
    sys().build_giant();
    ulin_pt = sys().ulin_pt;
}
void Garden::_build_volcanoes() { sys().build_volcanoes(); }
void Garden::_build_npcs() {
    sys().build_npcs();
    _rnpc.clear();
    for (const auto& id : IslesRegions::ORDER) {
        auto it = sys().regions->npcs.find(id);
        if (it != sys().regions->npcs.end()) _rnpc.push_back({id, it->second, GameCore::REGION_NPC.at(id).isle});
    }
}
// At the scene's start-up, once the isles are built: forget the last seen harm stage, apply the land harm
// look and check the isles' health.
void Garden::_harm_start() {
    _harm_seen = -1;
    _apply_harm_look();
    _isle_check();
}

// --- frame steps ------------------------------------------------------------------------
void Garden::_update_guide_step(double delta) { sys().guide->update(delta, guide_point(), time); }
void Garden::_update_mill(double delta) {
    GardenSystems& s = sys();
    if (_tree_mat) dry_material();   // keeps the trees' light in step with the sun
    s.run_deferred();
    s.update_anims(delta);
    s.mill->update(delta, Game.attract);
    s.sync_mill();
}
void Garden::_update_fire(double delta) {
    for (const TreeRecord& t : trees)
        if (t.burn > 0 && !t.felled && sys().fire->state(t.idx).burn <= 0) sys().fire->restore(t.idx, t.burn, t.spread);
    sys().fire->update(delta, time);
    sys().sync_flames();
}
void Garden::_update_volcanoes(double delta) {
    sys().volc->update(delta, time);
    sys().sync_volcanoes();
}
void Garden::_update_npcs(double) { sys().sync_npcs(); }
void Garden::_update_site_timers(double delta) {
    sys().elder->update(delta);
    sys().fire->fire_note = std::max(0.0, sys().fire->fire_note - delta);
}
void Garden::_apply_harm_look() {
    GardenSystems& s = sys();
    if (!_dry_mat && bg) {
        // The dry material, made once, on the background and (through the
        // light object) on every tree; the trees' light program beside it.
        _dry_mat = ShaderLib::material("dry");
        _tree_mat = ShaderLib::material("tree_light");
        if (_dry_mat) {
            bg->material = _dry_mat;
            s.harm->add_material(_dry_mat);
        }
        s.harm->add_material(_tree_mat);
    }
    s.harm->apply();
    _harm_seen = s.harm->harm_seen();
}

std::shared_ptr<eng::ShaderProgram> Garden::dry_material() const {
    if (_tree_mat && gx && gx->obj_mat && world_fx::level("object") > 0) {
        // The object light's values of this frame, onto the trees' own program.
        for (const char* k : {"u_level", "u_sun", "u_sun_dir", "u_sun_color", "u_n_lamps", "u_lamps", "u_lamp_color"})
            if (gx->obj_mat->has(k)) _tree_mat->set(k, gx->obj_mat->uniforms().at(k));
        return _tree_mat;
    }
    return _dry_mat;
}
double Garden::_haze() const {
    const GardenSystems& s = sys();
    const bool fire_near = s.fire->fire_within(s.player_pos(), 420);
    return IslesHarm::haze_k(Game.harm_stage(), fire_near, Game.env().rain);
}

// --- placement tests ------------------------------------------------------------------
bool Garden::_near_giant(Vec2 p, double k) const { return sys().elder->near_giant(p, k); }
bool Garden::_in_clearing(Vec2 p) const { return sys().regions->in_clearing(p); }
bool Garden::_in_mill_yard(Vec2 p) const { return sys().mill->in_yard(p); }
bool Garden::_in_volcano(Vec2 p, double k) const { return IslesVolcanoes::in_volcano(p, k); }
bool Garden::_in_mill(Vec2 p, double m) const { return sys().mill->in_mill(p, m); }
bool Garden::_bridge_gap_cell(int64_t cell) const {
    // The bridges' own gap grid first (fast: the standing test asks often),
    // then any gap cells a record of the scene's list holds itself.
    if (sys().bridges->in_gap_cell(int(cell >> 32), int(cell & 0xffffffff))) return true;
    for (const BridgeRecord& b : _bridges)
        if (!b.built && !b.gap.empty() && b.gap.count(cell)) return true;
    return false;
}

// --- what the sites do ------------------------------------------------------------------
void Garden::_finish_bridge(int b) {
    auto& list = sys().bridges->bridges;
    if (b < 0 || b >= int(list.size())) return;
    sys().bridges->finish(list[size_t(b)]);
    if (size_t(b) < _bridges.size()) {
        _bridges[size_t(b)].built = true;
    }
}
void Garden::_open_bench() { hud->open_pack(); }
void Garden::_plant_eseed() { sys().elder->plant_seed(); }
void Garden::_talk_ulin() { hud->talk(sys().elder->ulin_key()); }
void Garden::_talk_npc(const std::string& id) { sys().regions->talk_region(id); }
bool Garden::_near_mill() const { return has_mill() && player && sys().mill->near_mill(player->pos_f); }
bool Garden::_mill_repaired() const { return Game.mill_fixed(); }

// --- the swing, fire and land ------------------------------------------------------------
bool Garden::_hit_giant(Vec2 origin, double aim, int power) { return sys().elder->hit(origin, aim, power); }
void Garden::_douse(TreeRecord& t, bool by_player) {
    // A burn set on the record itself (a tool, an old save) is the fire's too.
    if (t.burn > 0 && sys().fire->state(t.idx).burn <= 0) sys().fire->restore(t.idx, t.burn, t.spread);
    sys().fire->douse(t.idx, by_player);
}
void Garden::_land_tint(TreeRecord& t) { sys().tint_tree(t.idx); }
void Garden::_isle_check() { sys().harm->isle_check(); }

// --- the world hooks the systems answer ------------------------------------------------
// Before the isles are in (the title over its still) there is nothing to point at.
std::optional<Vec2> Garden::quest_point() const {
    if (!_isles_in) return std::nullopt;
    return IslesGuide::quest_point(sys().points());
}
std::optional<Vec2> Garden::guide_point() const {
    if (!_isles_in) return std::nullopt;
    return IslesGuide::guide_point(sys().points());
}
std::optional<Vec2> Garden::cine_point(const std::string& key) const {
    if (!_isles_in) return std::nullopt;
    return IslesRegions::cine_point(key, sys().cine_data());
}
std::optional<MapPoints> Garden::map_points() const {
    if (!_isles_in) return std::nullopt;
    const GardenSystems& s = sys();
    MapPoints m;
    m.tex = Game.tex("map_hd");
    m.mask = Game.tex("map_mask");
    m.scale = data.map_scale > 0 ? data.map_scale : 8;
    m.player = player ? player->pos_f : data.spawn;
    m.home = home_pt;
    m.boat = dock;
    if (Game.goal_locked() == 0) m.quest = quest_point();
    for (const auto& r : data.isles) m.isles.push_back({r.name, r.cx, r.cy, r.rx, r.ry});
    m.mill = has_mill() ? mill_pt : Vec2();
    m.gaps = s.bridges->gap_pins();
    m.elder = has_giant ? giant : Vec2();
    m.fires = s.fire->pins();
    m.guide = guide_point();
    m.guide_path = s.guide->path();
    return m;
}
std::string Garden::_dir_name(Vec2 p) const { return sys().fire->dir_name(p); }
void Garden::_ignite(TreeRecord& t) {
    sys().fire->ignite(t.idx);
    sys().sync_flames();
}

// --- drawing --------------------------------------------------------------------------------
void Garden::_draw_guide(eng::Canvas& c) {
    if (Game.attract || !hud->menu.empty()) return;
    draw_guide_path(c, sys().guide->path());
}
void Garden::_draw_blight(eng::Canvas& c) { sys().harm->draw_blight(c, cam_f - Vec2(320, 180)); }
void Garden::_draw_debris(eng::Canvas& c) { sys().bridges->draw_debris(c, time); }
void Garden::_draw_fires(eng::Canvas& c) { sys().fire->draw_fire(c, time); }
void Garden::_draw_smoke(eng::Canvas& c) { sys().mill->draw_smoke(c); }
void Garden::_draw_plumes(eng::Canvas& c) { sys().volc->draw(c); }
void Garden::_draw_haze(eng::Canvas& c) { IslesHarm::draw_haze(c, cam_f - Vec2(320, 180), time, _haze()); }
void Garden::_draw_giant_bar(eng::Canvas& c) { sys().elder->draw_bar(c); }
void Garden::_draw_workers(eng::Canvas& c) {
    if (Game.is_busy() || !sys().mill->has_mill()) return;
    bool inside = false;
    for (const auto& w : sys().mill->workers) inside = inside || w.st == "inside";
    if (inside)
        for (int k = 0; k < 3; ++k) {
            const double s = std::fmod(0.45 * time + k / 3.0, 1.0);
            const Vec2 p = mill_pt + Vec2(40, -58) + Vec2(4 * std::sin(2 * M_PI * s + k) + 10 * s, -26 * s);
            const float a = float(std::clamp(std::min(4 * s, 2.5 * (1 - s)), 0.0, 1.0));
            Game.draw_text(c, std::round(p.x), std::round(p.y), "Z", eng::Color(0.96f, 0.94f, 0.88f, a),
                           GameCore::INK.with_alpha(a));
        }
    for (const auto& [p, text] : sys().mill->status_labels()) draw_name(c, p, text);
}
void Garden::_draw_bridge_labels(eng::Canvas& c) {
    const std::string site_isle = _site.k == "bridge" ? _bridge_isle(_site.b) : "";
    if (player) sys().bridges->draw_labels(c, player->pos_f, site_isle);
    if (bench && _site.k != "bench") draw_name(c, *bench + Vec2(0, -8), "PACKING BENCH");
    if (ulin_pt) draw_name(c, *ulin_pt + Vec2(0, -24), "NEK IJAH");
    if (has_giant && !Game.has_flag("elder") && _iso(giant) < 150 && sys().elder->show <= 0) {
        const std::string t = Game.t("THE ELDER TREE");
        const double y = std::max(giant.y - 150, cam_f.y - 180 + 74);
        _plain_text(c, Vec2(giant.x, y), t);
    }
}
void Garden::_draw_region_names(eng::Canvas& c) {
    if (Game.mentor_ready() && darma_placed) draw_bang(c, darma_pt + Vec2(0, -30));
    for (const auto& [id, p] : sys().regions->npcs) {
        if (!(_site.k == "npc" && _site.id == id)) draw_name(c, p + Vec2(0, -24), GameCore::NAMES.at(id));
        if (sys().regions->attention(id)) draw_bang(c, p + Vec2(0, -30));
    }
}
void Garden::_draw_fire_arrows(eng::Canvas& c) {
    if (!hud || Game.attract) return;
    sys().fire->draw_arrows(c, cam_f, time);
}
