// The isles scene's steps for the elder tree and packing bench, the mill
// yard and its workers, the broken bridges, land harm, fire, the volcanoes,
// the region people and the guide. Each step stands in its place of the
// start-up, the frame loop, the sites, the swing and the drawing; the
// systems themselves live in classes of their own, and each step here only
// calls into its system. Until a system is in, its step does nothing and
// its tests answer "not there", so the rest of the isles runs without it.
//
// What the systems put in the scene's fields, for the parts written already
// (sites, prompts, tour stops, standing): `giant` and `has_giant` (elder
// tree), `ulin_pt` (NEK IJAH), `bench`, `mill_pt` and `_mill_built`, `_bridges` (list order is
// the site's order; `gap` holds _cell4 keys), `_rnpc` (placement order), and
// obstacles through _grid_add.
#include "scenes/garden.hpp"

#include "core/game.hpp"

// --- start-up builders, in start-up order -------------------------------------
// The elder tree's place (before the yard plan, which keeps clear of it).
void Garden::_place_giant() {}
// The mill yard's shed, log pile and (maybe) the bench spot.
void Garden::_plan_mill_yard() {}
// The five broken bridges and their gap cells.
void Garden::_find_bridges() {}
// The clearings kept free of trees, ferns and rocks around the region people.
void Garden::_plan_clearings() {}
// The mill and its yard's obstacles and workers.
void Garden::_build_mill() {}
// The packing bench and its five obstacles.
void Garden::_build_bench() {}
// The elder tree, its two obstacles, and NEK IJAH.
void Garden::_build_giant() {}
// The volcano cones of BARA and CADAS.
void Garden::_build_volcanoes() {}
// The region people and their obstacles.
void Garden::_build_npcs() {}
// Start-up step 11: forget the last seen harm stage, apply the land harm
// look and check the isles' health.
void Garden::_harm_start() {
    _harm_seen = -1;
    _apply_harm_look();
    _isle_check();
}

// --- frame steps ------------------------------------------------------------------------
void Garden::_update_guide_step(double) {}
void Garden::_update_mill(double) {}
void Garden::_update_fire(double) {}
void Garden::_update_volcanoes(double) {}
void Garden::_update_npcs(double) {}
void Garden::_update_site_timers(double) {}
void Garden::_apply_harm_look() { _harm_seen = Game.harm_stage(); }
double Garden::_haze() const { return 0.0; }

// --- placement tests ------------------------------------------------------------------
bool Garden::_near_giant(eng::Vec2, double) const { return false; }
bool Garden::_in_clearing(eng::Vec2) const { return false; }
bool Garden::_in_mill_yard(eng::Vec2) const { return false; }
bool Garden::_in_volcano(eng::Vec2, double) const { return false; }
bool Garden::_in_mill(eng::Vec2, double) const { return false; }
bool Garden::_bridge_gap_cell(int64_t cell) const {
    for (const BridgeRecord& b : _bridges)
        if (!b.built && b.gap.count(cell)) return true;
    return false;
}

// --- what the sites do ------------------------------------------------------------------
void Garden::_finish_bridge(int) {}
void Garden::_open_bench() {}
void Garden::_plant_eseed() {}
void Garden::_talk_ulin() {}
void Garden::_talk_npc(const std::string&) {}
bool Garden::_near_mill() const { return false; }
bool Garden::_mill_repaired() const { return false; }

// --- the swing, fire and land ------------------------------------------------------------
bool Garden::_hit_giant(eng::Vec2, double, int) { return false; }
// Puts a burning tree out.
void Garden::_douse(TreeRecord& t, bool) {
    t.burn = 0;
    t.spread = 0;
    _remember_tree(t);
}
void Garden::_land_tint(TreeRecord&) {}
void Garden::_isle_check() {}

// --- drawing --------------------------------------------------------------------------------
void Garden::_draw_guide(eng::Canvas&) {}
void Garden::_draw_blight(eng::Canvas&) {}
void Garden::_draw_debris(eng::Canvas&) {}
void Garden::_draw_fires(eng::Canvas&) {}
void Garden::_draw_smoke(eng::Canvas&) {}
void Garden::_draw_plumes(eng::Canvas&) {}
void Garden::_draw_haze(eng::Canvas&) {}
void Garden::_draw_giant_bar(eng::Canvas&) {}
void Garden::_draw_workers(eng::Canvas&) {}
void Garden::_draw_bridge_labels(eng::Canvas&) {}
void Garden::_draw_region_names(eng::Canvas&) {}
void Garden::_draw_fire_arrows(eng::Canvas&) {}
