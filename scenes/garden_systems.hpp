/*
 * Declares the one object through which eight systems see the scene. Each system holds game rules
 * and calls back through its Host base; the builders are called at set-up, and the sync methods,
 * update_anims and run_deferred keep the world and the queued work going afterwards. The private
 * part is mostly pointers to sprites and the timers that move them.
 */
#pragma once
// The isles scene's own systems (scenes/isles_*.hpp) over the scene: this
// object owns them and answers each one's host seam from the Garden's trees,
// terrain, obstacles, HUD and world services, and keeps the sprites the
// systems need in the world (the gap pictures, flames, volcanoes, mill,
// yard, workers, elder tree, NEK IJAH and the region people).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenes/isles_bridges.hpp"
#include "scenes/isles_elder.hpp"
#include "scenes/isles_fire.hpp"
#include "scenes/isles_guide.hpp"
#include "scenes/isles_harm.hpp"
#include "scenes/isles_mill.hpp"
#include "scenes/isles_regions.hpp"
#include "scenes/isles_volcanoes.hpp"

class Garden;
struct TreeRecord;
class Node2D;
class Sprite2D;
class DrawNode;
class SlicedArt;
class ProjectedShadow;
class ShadowEllipse;
struct Occluder;

// A signature declared by more than one host is answered by the same override. Calls such as
// banner, sfx and float_text also come in forms with different parameters, and these don't behave
// alike, so check which form a system uses before changing one.
class GardenSystems : public IslesGuide::Host,
                      public IslesBridges::Host,
                      public IslesHarm::Host,
                      public IslesFire::Host,
                      public IslesMill::Host,
                      public IslesVolcanoes::Host,
                      public IslesRegions::Host,
                      public IslesElder::Host {
public:
    explicit GardenSystems(Garden& g);
    ~GardenSystems() override;

    // Members are destroyed in reverse order of declaration: the private state below goes first,
    // then the systems from elder back to guide. A system must therefore not use this private
    // state, or a system declared after it, while it is being destroyed.
    std::unique_ptr<IslesGuide> guide;
    std::unique_ptr<IslesBridges> bridges;
    std::unique_ptr<IslesHarm> harm;
    std::unique_ptr<IslesFire> fire;
    std::unique_ptr<IslesMill> mill;
    std::unique_ptr<IslesVolcanoes> volc;
    std::unique_ptr<IslesRegions> regions;
    std::unique_ptr<IslesElder> elder;

    // What the guide and quest points read of the scene now; made once a
    // frame (the marker, the guide and the map each ask every frame).
    const IslesGuide::Points& points() const;
    IslesRegions::CineData cine_data() const;
    IslesTree view(const TreeRecord& t) const;

    // Builders.
    void build_mill();
    void build_bench();
    void build_giant();
    void build_volcanoes();
    void build_npcs();
    // Call after the scene's trees are in place, and before sync_flames.
    void fires_ready();
    // Frame parts that keep sprites in step.
    void sync_mill();
    void sync_volcanoes();
    void sync_npcs();
    void sync_flames();
    void fell_giant(int side);

    // Empty until build_bench has found a place, and still empty afterwards if there is none.
    std::optional<eng::Vec2> bench;
    // Set by build_giant, so it stays empty in a scene without the elder tree.
    std::optional<eng::Vec2> ulin_pt;
    // Raw pointers here and below don't own their nodes, and may be null where the thing wasn't
    // built.
    Node2D* ulin = nullptr;
    // Has an entry just for those people who were given a place by build_npcs.
    std::map<std::string, Node2D*> npc_nodes;

    // --- the hosts --------------------------------------------------------------
    int world_w() const override;
    int world_h() const override;
    int kind_at(eng::Vec2 p) const override;
    int kind_at(int x, int y) const override;
    bool solid_at(eng::Vec2 p) const override;
    bool can_stand(eng::Vec2 p) const override;
    bool in_gap(eng::Vec2 p) const override;
    eng::Vec2 player_pos() const override;
    int mended_bridges() const override;
    void arrived() override;
    const std::vector<garden::IsleRow>& isle_rows() const override;
    bool dock_cell(int cx, int cy) const override;
    bool bridge_done(const std::string& isle) const override;
    uint32_t bg_rgba(int x, int y) const override;
    std::optional<IslesBridges::Sea> kept_sea(const std::string& isle) const override;
    void keep_sea(const std::string& isle, const IslesBridges::Sea& sea) override;
    eng::Image* water_mask() override;
    void mask_patch(const eng::Image& patch, eng::Vec2 top_left) override;
    void mask_changed(const eng::Rect2& area) override;
    void add_gap_picture(const std::string& isle, const eng::Image& img, eng::Vec2 tl) override;
    void fade_gap_picture(const std::string& isle) override;
    void mended(const std::string& isle, const std::vector<eng::Vec2>& dust) override;
    int tree_count() const override;
    // Returns a copy made by view(); changes go through the setters.
    IslesTree tree(int i) const override;
    bool palm_dead(int i) const override;
    void set_palm_dead(int i, bool dead) override;
    void tint_tree(int i) override;
    void banner(const std::string& title, const std::string& sub, const std::string& kind, bool at_once) override;
    void sfx(const std::string& name) override;
    bool land_banners() const override;
    bool blight_blocked(eng::Vec2 p) const override;
    std::string player_isle() const override;
    double rain() const override;
    bool play_live() const override;
    int tree_frame(int i) const override;
    void remember(int i) override;
    void charred(int i, bool never_regrow) override;
    void doused(int i, bool by_player) override;
    void burn_tint(int i, double k) override;
    bool add_particle(const Particle& p) override;
    size_t particle_count() const override;
    void add_smoke(eng::Vec2 p, double age, double drift) override;
    size_t smoke_count() const override;
    void banner(const std::string& title, const std::string& sub) override;
    bool in_hut(eng::Vec2 p, double m) const override;
    void worker_blow(int i, bool near_player) override;
    // Returns the size of the load the worker takes away.
    int worker_fell(int i) override;
    void burst(const std::string& kind, eng::Vec2 p) override;
    void sfx(const std::string& name, double db) override;
    void float_text(eng::Vec2 p, const std::string& text) override;
    eng::Vec2 view_centre() const override;
    bool busy() const override;
    void rumble(const std::vector<eng::Vec2>& dust) override;
    std::optional<std::pair<eng::Vec2, eng::Vec2>> bridge_ends(const std::string& isle) const override;
    void talk(const std::string& key, std::function<void()> done) override;
    void ask(const std::string& who, const std::string& text, const std::vector<IslesRegions::Option>& opts,
             std::function<void(int)> cb) override;
    // Holds f until the next run_deferred, for work that mustn't happen in the middle of the
    // current step.
    void defer(std::function<void()> f) override;
    void float_text(const std::string& text) override;
    void save() override;
    double swing_range() const override;
    double swing_arc() const override;
    double stamina() const override;
    void set_stamina(double s) override;
    void bounced(int side) override;
    void tired() override;
    void blow(int side) override;
    void felled(int side) override;
    void sprouted() override;

private:
    // A reference, so the Garden must outlive this object.
    Garden& g;
    // Pictures of gaps still open, by isle; an entry leaves when its fade begins.
    std::map<std::string, Sprite2D*> _gap_spr;
    struct Fade {
        // Set to null by update_anims when the fade is done, which is the mark for removal.
        Sprite2D* spr;
        // Seconds since the fade began.
        double t;
    };
    std::vector<Fade> _fading;
    struct Flames {
        DrawNode* back = nullptr;
        DrawNode* front = nullptr;
    };
    // Keyed by tree index; an entry exists as long as the tree's flames are on show.
    std::map<int, Flames> _flames;
    std::map<std::string, Sprite2D*> _volc_spr;
    // The mill's looks and yard.
    SlicedArt* _mill_a = nullptr;
    SlicedArt* _mill_b = nullptr;
    // -1 before the first sync, then 0 for the broken look and 1 for the mended one.
    int _mill_shown = -1;
    Sprite2D* _shed = nullptr;
    Sprite2D* _pile = nullptr;
    ShadowEllipse* _pile_shadow = nullptr;   // shown only with the pile above it
    struct WorkerLook {
        Node2D* node = nullptr;
        Sprite2D* spr = nullptr;
        Sprite2D* load = nullptr;
        ShadowEllipse* sh = nullptr;
    };
    // The entry at i belongs to the mill's worker at i, so neither list may be reordered alone.
    std::vector<WorkerLook> _workers;
    // The elder tree.
    Node2D* _giant_node = nullptr;
    Sprite2D* _giant_spr = nullptr;
    Sprite2D* _giant_stump = nullptr;
    Sprite2D* _sprout = nullptr;
    ProjectedShadow* _giant_shadow = nullptr;
    Occluder* _giant_occ = nullptr;
    // Both timers count seconds while their motion runs and are negative when it doesn't; setting
    // one to 0 starts it.
    double _sprout_t = -1;
    double _fall_t = -1;
    // The sign gives the direction of the fall, 1 for right and -1 for left.
    int _fall_side = 1;
    std::shared_ptr<eng::Texture> _ulin_tex;
    std::vector<std::function<void()>> _deferred;
    // Mutable because points() is const for its callers but refills the cache. The three fields
    // after it record what the cache was made from; the time of -1 makes the first call build it.
    mutable IslesGuide::Points _pts;
    mutable double _pts_time = -1;
    mutable int _pts_goal = -1;
    mutable size_t _pts_bag = 0;

public:
    // The yard's log pile and its shadow (tests read them).
    const Sprite2D* pile() const { return _pile; }
    const ShadowEllipse* pile_shadow() const { return _pile_shadow; }
    // Takes the step in seconds and moves the fades, the sprout, the knocked trunk and the fall of
    // the elder tree.
    void update_anims(double delta);
    void run_deferred();
};
