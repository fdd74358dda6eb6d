#pragma once
// The isles scene: the home isle LINDUNG and its neighbours. It reads its
// scene data (garden.json) and terrain kinds (garden_kind), places the fixed
// points, runs its builders in a fixed order and then, every frame, its
// frame loop: trees and palms ripening and regrowing, the swing resolution
// (harvest, chopping, felling, drops), the one interaction site the use key
// serves and its prompt, the small life of the isles and the hooks the
// world framework draws through.
//
// Source files, one per area of the scene:
//   garden.cpp           start-up, terrain kinds and the standing tests
//   garden_trees.cpp     tree records, ripening, regrowth and persistence
//   garden_swing.cpp     swing resolution, felling and the swing's feedback
//   garden_frame.cpp     the frame loop, interaction sites, prompts, the use key
//   garden_ambience.cpp  props, hens, butterflies, fireflies, leaves, prints
//   garden_planting.cpp  forest planting, the ripening hint, attract hooks, aim assist
//   garden_steps.cpp     the steps of the elder tree, the mill yard, bridges,
//                        land harm, fire, volcanoes, region people and the
//                        guide, each a named step in its place of the start-up
//                        and the frame; their systems live in classes of their own
//
// Distances on the ground are the length of (dx, 2 dy) unless a comment says plain.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "scenes/garden_data.hpp"
#include "scenes/garden_records.hpp"
#include "scenes/isles_preload.hpp"
#include "world/world_base.hpp"

namespace eng { class SceneTree; }
class GardenSystems;
struct TreeState;

class Garden : public world_base {
public:
    // --- trees and palms ----------------------------------------------------------
    struct ForestRow {
        int hp;
        const char* drop;
        int drops;
        double regrow;   // seconds before the multiplier
    };
    // Forest kinds 4-9.
    static const std::map<int, ForestRow> TREE;
    // Cut power a bunch of a kind-v palm needs (and bunches it yields).
    static constexpr std::array<int, 4> PALM_NEED = {0, 1, 2, 3};
    static constexpr double RIPEN_MIN = 80.0, RIPEN_MAX = 115.0;
    static constexpr double REGROW_MUL = 2.6;
    static constexpr double NEVER = 1e9;
    // Every test for "never regrows" is this or more.
    static constexpr double NEVER_AT = 1e8;
    // --- swings -------------------------------------------------------------------------
    static constexpr double RANGE = 46.0;
    static constexpr double HALF_ARC = 0.72;
    // --- the hens' spots (plus the data's offset) ----------------------------------------
    struct HenSpot {
        eng::Vec2 p;
        const char* kind;
    };
    static constexpr std::array<HenSpot, 6> HEN_SPOTS = {{{{497, 272}, "chicken"}, {{512, 280}, "chick"},
                                                          {{486, 284}, "chick"}, {{356, 304}, "chicken"},
                                                          {{640, 250}, "chicken"}, {{652, 258}, "chick"}}};
    static constexpr int MAX_PRINTS = 90;
    static constexpr int N_BUTTERFLIES = 6, N_FIREFLIES = 22;
    // Ripening hint and the forest-isle trees of old saves.
    static constexpr eng::Vec2 WANA_FROM{1576, 896};

    Garden();
    ~Garden() override;
    void _ready() override;
    void _process(double delta) override;
    // Everything the isles set up from their files and pictures, with the
    // pictures decoded ahead (or nothing: read here). Once.
    void _build_isles(std::optional<IslesPreload::Pictures> pics);
    // The isles are set up; until then only the HUD (the title) and the curtain stand.
    bool isles_in() const { return _isles_in; }
    bool place_player(eng::Vec2 p) override;
    // Registers the isles scene under its key.
    static void register_in(eng::SceneTree& tree);

    // ===========================================================================
    // Fixed points and what start-up read
    // ===========================================================================
    garden::Data data;
    eng::Vec2 truck, angk, pon, pon_anchor, boat, dock, dock_lamp, home_pt, off, darma_pt;
    bool darma_placed = false;
    Node2D* darma = nullptr;
    // Terrain kind (bits 0-2) and soil (bit 3) of every world pixel, read
    // from the bake's ground file at start-up; the big pictures themselves
    // are only drawn.
    std::vector<uint8_t> _ground;
    static constexpr const char* GROUND_FILE = "garden_ground.raw";
    // The background as the bake's indices into its palette (a quarter of
    // its RGBA size); a broken one is logged and the PNG is drawn instead.
    static constexpr const char* BG_FILE = "garden_bg.idx";
    void _add_background(std::optional<eng::IndexedPixels> ahead);
    int _gw = 0, _gh = 0;

    // ===========================================================================
    // Terrain kinds and standing tests
    // ===========================================================================
    int kind_at(eng::Vec2 p) const;
    bool solid_at(eng::Vec2 p) const;
    void _grid_add(const ObstacleEllipse& o);
    bool _in_pondok(eng::Vec2 p, double m) const;
    bool _is_soil(eng::Vec2 p) const;
    static eng::Vec2 _v(const nlohmann::ordered_json& a);
    // The key of a grid cell (64-px obstacle cells, 4-px plank and gap cells).
    static int64_t _cell_key(int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); }
    // The key of the 4-px cell under a point.
    static int64_t _cell4(eng::Vec2 p);
    bool can_stand(eng::Vec2 p) override;
    bool water_at(eng::Vec2 p) override;
    bool open_water(eng::Vec2 p) override;
    int rain_surface(eng::Vec2 p) override;
    // The isle a point belongs to (LINDUNG when none is near).
    std::string isle_name(eng::Vec2 p) const;
    // p when standable, else the first standable point on rings 3 px apart.
    eng::Vec2 _stand_near(eng::Vec2 p, double rmax = 60);
    // Loads the table from the ground file (start-up; tests give their own);
    // a missing, broken or wrong-sized one is logged and the pictures are read
    // instead. A whole table read ahead of the world's size is taken as it is.
    void _read_ground(std::optional<garden::Ground> ahead = std::nullopt);
    void _read_ground_pictures(const std::string& kind_name, const std::string& bg_name);
    // A table of kinds made in code: tests and tools.
    void _set_ground(int w, int h, const std::vector<uint8_t>& kinds, const std::vector<uint8_t>& soil = {});

    std::unordered_map<int64_t, std::vector<ObstacleEllipse>> _grid;

    // ===========================================================================
    // Trees and palms
    // ===========================================================================
    std::vector<TreeRecord> trees;
    // RIMBA forest trees, nearest first to WANA_FROM (old saves).
    std::vector<int> _wana_list;
    int _sway = 0;
    double _leaf_t = 0.0;

    void _build_trees();
    void _remember_tree(TreeRecord& t);
    void _restore_tree(TreeRecord& t);
    void _make_stump(TreeRecord& t);
    void _make_palm(TreeRecord& t, bool anim);
    void _regrow(TreeRecord& t);
    bool _plantable(const TreeRecord& t) const;
    static TreeKey _tree_key(eng::Vec2 p);
    TreeKey _tree_key(const TreeRecord& t) const { return t.key; }
    void _refresh_fruit(TreeRecord& t);
    double _ripen_time() const;
    void _update_trees(double delta);
    Sprite2D* _sprite_node(const std::string& tex, eng::Vec2 pos, eng::Vec2 offset, int frames);
    // The regrowth a felling gives (the kind's base, harm and the forest isle).
    double _fell_regrow(const TreeRecord& t) const;
    // The live state of a stored tree written back into Game.tree_states.
    void _sync_state(TreeRecord& t);
    void _show_standing(TreeRecord& t, bool on);
    void _update_fall(TreeRecord& t, double delta);

    // ===========================================================================
    // Swings
    // ===========================================================================
    double _cone_flash = 0.0;
    std::vector<SwingTrail> _trails;
    // A hit stop was asked for in the swing being resolved.
    bool _stop_asked = false;
    struct FlyingBlade {
        Sprite2D* spr = nullptr;
        eng::Vec2 from, to;
        int f = 1;
        double t = 0.0;
        bool landed = false;
    };
    std::vector<FlyingBlade> _blades;

    double swing_range() const;
    double swing_arc() const;
    // The swing from origin at aim reaches the point (the 12-px rule included).
    bool _reaches(eng::Vec2 origin, double aim, eng::Vec2 p, bool near_rule = true, bool strict = false) const;
    void _on_swing_hit(eng::Vec2 origin, double aim);
    void _handle_hit(eng::Vec2 origin, double aim);
    void _fell(TreeRecord& t, bool by_worker = false);
    bool _lucky();
    void _chop_feel(TreeRecord& t);
    void _snap_blade(double aim);
    void _on_slashed(int step, eng::Vec2 origin, double aim);
    void _update_trails(double delta);
    void _draw_trails(eng::Canvas& c);
    void _draw_cone(eng::Canvas& c);
    void _draw_pips(eng::Canvas& c);
    void _draw_combo(eng::Canvas& c);
    void _update_blades(double delta);
    void _count_isle(const std::string& prefix, const TreeRecord& t);
    // An item dropped out of a tree, flying from source after delay seconds.
    void _drop(eng::Vec2 source, const std::string& id, double delay);
    // The combo step of the swing now resolving (2 is the slam) and the count
    // of the combo pips; from the player body.
    int _combo_step() const;
    int _combo_count() const;
    double _player_aim() const;

    // ===========================================================================
    // The frame, interaction sites and prompts
    // ===========================================================================
    InteractSite _site;
    std::set<int64_t> _dock_cells;
    bool _live = false;
    // The time step of this frame (drawing reads it).
    double _frame_dt = 0.0;

    void _update_sites(double delta);
    bool _draw_site_prompt(eng::Canvas& c);
    bool _use_site();
    void _interact();
    bool _near_dock() const;
    bool _near_home() const;
    bool _near_darma() const;
    bool _can_sleep() const;
    void _scan_dock();
    double _iso(eng::Vec2 p) const;
    // How far the player's body stands from touching a footprint ellipse
    // (radii rx, ry about c), in plain pixels; 0 when touching or inside.
    double _reach_gap(eng::Vec2 c, double rx, double ry) const;
    // A person or a thing answers the use key this far beyond where the
    // player's body meets its footprint, from whichever side he comes.
    static constexpr double REACH = 16;
    // The packing bench's footprint: ellipses of BENCH_RX by BENCH_RY.
    static constexpr std::array<eng::Vec2, 5> BENCH_FEET = {{{-14, 7}, {-4, 2}, {6, -3}, {15, -7}, {26, -13}}};
    static constexpr double BENCH_RX = 9, BENCH_RY = 5;
    // The shallows or planks beside the dock's planks count as the dock.
    bool _beside_dock() const;
    void draw_over(eng::Canvas& c) override;
    void _plant_palm(TreeRecord& t);
    void _float_deny(const std::string& text);
    // A plain text centred in cream on ink, kept clear of name tags.
    void _plain_text(eng::Canvas& c, eng::Vec2 p, const std::string& text);
    void _set_hint(const std::string& text, double secs);
    std::string _stump_text(const TreeRecord& t) const;

    // ===========================================================================
    // Ambience and props
    // ===========================================================================
    std::vector<Hen> hens;
    std::vector<Leaf> leaves;
    std::vector<Footprint> prints;
    std::vector<Ripple> ripples;
    std::vector<Butterfly> bflies;
    std::vector<Firefly> flies;
    double _ripple_t = 0.0;
    int _ripple_n = 0;
    // Calls that wait a while (a later ripple); they die with the scene.
    struct Later {
        double t;
        std::function<void()> f;
    };
    std::vector<Later> _later;

    void _build_props();
    void _build_hens();
    void _build_ambient();
    void _update_hens(double delta);
    void _update_fx(double delta);
    void _update_ambient(double delta);
    void _on_stepped(eng::Vec2 p, bool wet);
    eng::Vec2 _free_spot(eng::Vec2 p);
    bool _hen_ok(eng::Vec2 p);
    void draw_ground(eng::Canvas& c) override;
    void draw_glow(eng::Canvas& c) override;
    void draw_fx(eng::Canvas& c) override;
    void _ellipse(eng::Canvas& c, eng::Vec2 centre, double rx, double ry, eng::Color col);
    void _scare_hen(Hen& h, double panic, double hop);
    // Leaves falling from a tree: count, start box (from the foot), speed box, colours, ground line box.
    void _add_leaves(eng::Vec2 foot, int n, eng::Rect2 start, eng::Rect2 speed, const std::vector<const char*>& cols,
                     double gy_lo = -2, double gy_hi = 8);
    void _after(double secs, std::function<void()> f);
    void _update_later(double delta);

    // ===========================================================================
    // Forest planting, the ripening hint, attract hooks, aim assist
    // ===========================================================================
    TreeRecord* _rh_tree = nullptr;
    double _rh_t = 0.0;

    bool _use_fseed() const;
    void _plant_forest(TreeRecord& t);
    double _ripe_eta(const TreeRecord& palm) const;
    void _draw_ripen_hint(eng::Canvas& c);
    std::vector<eng::Vec2> attract_points() override;
    void attract_poke(eng::Vec2 wp) override;
    std::optional<double> assist_aim(eng::Vec2 from) override;
    // The developer runs' named points and the tree records as they see them.
    std::optional<eng::Vec2> dev_point(const std::string& key) const override;
    std::vector<TreeView> dev_trees() const override;

    // ===========================================================================
    // The steps of the elder tree, mill yard, bridges, land harm, fire,
    // volcanoes, region people and the guide (garden_steps.cpp). Each is a
    // named step in its place; until its system is built it does nothing and
    // its tests answer "not there".
    // ===========================================================================
    // Start-up builders, in their order of the start-up.
    void _place_giant();
    void _plan_mill_yard();
    void _find_bridges();
    void _plan_clearings();
    void _build_mill();
    void _build_bench();
    void _build_giant();
    void _build_volcanoes();
    void _build_npcs();
    // Once the isles are built: forget the last harm stage, apply the look, check the isles.
    void _harm_start();
    // Frame steps.
    void _update_guide_step(double delta);
    void _update_mill(double delta);
    void _update_fire(double delta);
    void _update_volcanoes(double delta);
    void _update_npcs(double delta);
    // The land harm stage last applied, -1 before any.
    int _harm_seen = -1;
    void _apply_harm_look();
    double _haze() const;
    // Aging of the elder tree's timers, the fire notice, NEK IJAH's frames (site step).
    void _update_site_timers(double delta);
    // Placement tests of those systems (factor grows the area).
    bool _near_giant(eng::Vec2 p, double factor) const;
    bool _in_clearing(eng::Vec2 p) const;
    bool _in_mill_yard(eng::Vec2 p) const;
    bool _in_volcano(eng::Vec2 p, double factor) const;
    bool _in_mill(eng::Vec2 p, double m) const;
    bool _bridge_gap_cell(int64_t cell) const;
    // What those systems place, read by the sites and prompts (garden_frame.cpp):
    // the broken bridges in list order, the packing bench, NEK IJAH, the
    // elder tree, the region people in placement order.
    std::vector<BridgeRecord> _bridges;
    std::optional<eng::Vec2> bench;
    std::optional<eng::Vec2> ulin_pt;
    std::vector<RegionSpot> _rnpc;
    std::optional<int> _site_bridge() const;
    bool _site_bench() const;
    bool _site_ulin() const;
    bool _site_eseed() const;
    std::optional<std::string> _site_npc() const;
    bool _bridge_open(int b) const;
    std::string _bridge_isle(int b) const;
    // Opens a mended bridge (its gap walkable, the water back, the banner).
    void _finish_bridge(int b);
    void _open_bench();
    void _plant_eseed();
    void _talk_ulin();
    void _talk_npc(const std::string& id);
    // The swing meets the elder tree (wear grows by 2 when true).
    bool _hit_giant(eng::Vec2 origin, double aim, int power);
    bool _is_burning(const TreeRecord& t) const { return t.burn > 0; }
    void _douse(TreeRecord& t, bool by_player);
    // The tree's land tint (a palm's health look).
    void _land_tint(TreeRecord& t);
    void _isle_check();
    bool _near_mill() const;
    bool _mill_repaired() const;
    eng::Vec2 mill_pt;
    // The mill was built (the data has one and its builder placed it).
    bool _mill_built = false;
    bool has_mill() const { return _mill_built; }
    eng::Vec2 giant;
    bool has_giant = false;
    // Drawing steps of those systems.
    void _draw_guide(eng::Canvas& c);
    void _draw_blight(eng::Canvas& c);
    void _draw_debris(eng::Canvas& c);
    void _draw_fires(eng::Canvas& c);
    void _draw_smoke(eng::Canvas& c);
    void _draw_plumes(eng::Canvas& c);
    void _draw_haze(eng::Canvas& c);
    void _draw_giant_bar(eng::Canvas& c);
    void _draw_workers(eng::Canvas& c);
    void _draw_bridge_labels(eng::Canvas& c);
    void _draw_region_names(eng::Canvas& c);
    void _draw_fire_arrows(eng::Canvas& c);
    void _draw_mill_labels(eng::Canvas& c);
    bool _draw_mill_prompt(eng::Canvas& c);

    // The systems behind those steps (scenes/isles_*.hpp), made on first use
    // and held for the scene's life; see scenes/garden_systems.hpp.
    GardenSystems& sys();
    const GardenSystems& sys() const;
    // World hooks the systems answer: the quest and guide points, the map,
    // the films' camera points, the guide path for the quest journal.
    bool has_map() const override { return true; }
    std::optional<MapPoints> map_points() const override;
    std::optional<eng::Vec2> quest_point() const override;
    std::optional<eng::Vec2> guide_point() const override;
    std::optional<eng::Vec2> cine_point(const std::string& key) const override;
    bool can_update_guide() const override { return true; }
    void _update_guide(double delta) override { _update_guide_step(delta); }
    // The trees' material: the tree light while object lighting is on, else the dry one.
    std::shared_ptr<eng::ShaderProgram> dry_material() const override;
    // The compass word from the player toward a point; a fire on a tree.
    std::string _dir_name(eng::Vec2 p) const;
    void _ignite(TreeRecord& t);
    std::shared_ptr<eng::ShaderProgram> _dry_mat, _tree_mat;
    // The world size when the data has none that can be used: the terrain
    // picture's, or the isles' own without one.
    static constexpr int DEFAULT_W = 3200, DEFAULT_H = 1856;
    void _fix_world_size();

private:
    std::unique_ptr<GardenSystems> _sys;
    bool _isles_in = false;
    // Where the title's Continue put the body before the isles were in.
    std::optional<eng::Vec2> _place_later;
    void _connect_player();
    void _place_darma();
    void _add_lights();
    void _place_player();
    ShadowEllipse* _ground_shadow(eng::Vec2 p, double rx, double ry);
    std::shared_ptr<eng::Texture> _lamp_tex;
};
