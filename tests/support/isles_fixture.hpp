/*
 * Feeds eight of the isles' systems from one object and keeps what they do in return. A test
 * paints the grid, adds trees and sets plain fields; the systems read these through the const
 * overrides, and their requests land in lists and counters for the test to check. Some requests
 * also change what later queries answer, such as a felled tree, a dead mark, a patched mask or a
 * kept sea. Dialog callbacks are stored, not run, so the test decides when a talk ends.
 */
#pragma once
// A small isles world for the isles' systems: a terrain-kind grid painted
// from ellipses and rectangles, trees as plain views, isle rows, and a fake
// scene that answers every system's host seam and records what they asked
// the scene to do (banners, talks, sounds, bursts).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "scenes/isles_bridges.hpp"
#include "scenes/isles_elder.hpp"
#include "scenes/isles_fire.hpp"
#include "scenes/isles_guide.hpp"
#include "scenes/isles_harm.hpp"
#include "scenes/isles_mill.hpp"
#include "scenes/isles_regions.hpp"
#include "scenes/isles_volcanoes.hpp"
#include "support/fresh_game.hpp"

// A function that several bases declare with the same signature is overridden once here, so
// systems asking through different interfaces get the same answer.
struct FakeIsles : IslesGuide::Host, IslesBridges::Host, IslesHarm::Host, IslesFire::Host, IslesMill::Host,
                   IslesVolcanoes::Host, IslesRegions::Host, IslesElder::Host {
    // W is also the row stride of kinds, so change the size through resize; setting W or H alone
    // makes the index y * W + x wrong.
    int W = 480, H = 320;
    std::vector<uint8_t> kinds;
    std::vector<std::pair<eng::Vec2, eng::Vec2>> solids;   // ellipse centre, radii
    std::vector<garden::IsleRow> rows;
    std::vector<IslesTree> trees;
    // Runs parallel to trees, one mark per index. Grow both through add_tree, or tree() and
    // palm_dead() read past the end.
    std::vector<bool> dead_marks;
    eng::Vec2 player{100, 100};
    eng::Vec2 view{320, 180};
    int mended_n = 0;
    double rain_k = 0.0;
    bool live = true, is_busy = false;
    std::set<std::pair<int, int>> docks;
    std::set<std::string> done_bridges;
    eng::Image bg, mask;
    // Left empty, it means there are no gaps; where it returns true, in_gap holds and can_stand
    // refuses.
    std::function<bool(eng::Vec2)> gap_test;
    double range = 30, arc = 1.2, stam = 100;

    struct Banner { std::string title, sub, kind; bool at_once; };
    std::vector<Banner> banners;
    std::vector<std::string> sounds, talks, floats;
    // Pushed together with talks, but close_talk pops only this list, so the indexes stop matching
    // after the first close.
    std::vector<std::function<void()>> talk_done;
    struct Asked { std::string who, text; std::vector<IslesRegions::Option> opts; std::function<void(int)> cb; };
    // Nothing here calls cb; a test picks an answer by calling it with a number.
    std::vector<Asked> asked;
    std::vector<int> charred_trees, doused_trees, blows;
    std::vector<Particle> particles;
    int smoke = 0, rumbles = 0, arrivals = 0, mask_changes = 0, gap_pictures = 0, fades = 0;
    eng::Image last_gap;   // the last gap picture painted
    std::vector<std::string> mended_isles;
    eng::Rect2 last_mask_area;   // of the mask, painted or restored
    std::map<std::string, IslesBridges::Sea> seas;   // the sea kept per gap

    // Kind 4 is the one can_stand refuses, so nobody can stand anywhere until a test paints
    // another kind.
    FakeIsles() { kinds.assign(size_t(W) * H, 4); }
    // Wipes all earlier painting, so call it before the fill methods.
    void resize(int w, int h) { W = w; H = h; kinds.assign(size_t(W) * H, 4); }
    void fill_ellipse(eng::Vec2 c, double rx, double ry, uint8_t k) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Samples the middle of each cell: with c = (10, 10) and both radii 2, row 10 gets
                // columns 8 to 11, since 11.5 gives 0.75 and 12.5 gives 1.25.
                const double ex = (x + 0.5 - c.x) / rx, ey = (y + 0.5 - c.y) / ry;
                if (ex * ex + ey * ey < 1) kinds[size_t(y) * W + x] = k;
            }
    }
    void fill_rect(int x0, int y0, int w, int h, uint8_t k) {
        // Clips the start but measures the end from the unclipped x0 and y0: x0 = -3 with w = 5
        // paints columns 0 and 1, not five columns.
        for (int y = std::max(0, y0); y < std::min(H, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(W, x0 + w); ++x) kinds[size_t(y) * W + x] = k;
    }
    void add_solid(eng::Vec2 c, eng::Vec2 r) { solids.push_back({c, r}); }
    // The reference points into trees, so a later add_tree may leave it dangling; finish setting
    // up one tree before adding the next.
    IslesTree& add_tree(eng::Vec2 p, int v, const std::string& isle = "LINDUNG") {
        IslesTree t;
        t.pos = p;
        t.v = v;
        t.isle = isle;
        if (v >= 4) t.hp = t.hp_max = 5;
        trees.push_back(t);
        dead_marks.push_back(false);
        return trees.back();
    }

    // --- shared
    int world_w() const override { return W; }
    int world_h() const override { return H; }
    int kind_at(eng::Vec2 p) const override { return kind_at(int(std::floor(p.x)), int(std::floor(p.y))); }
    // Points outside the world read the nearest edge cell: with W = 480, x = 500 answers for
    // column 479.
    int kind_at(int x, int y) const override {
        x = std::clamp(x, 0, W - 1);
        y = std::clamp(y, 0, H - 1);
        return kinds[size_t(y) * W + x];
    }
    bool solid_at(eng::Vec2 p) const override {
        for (auto& [c, r] : solids) {
            const double ex = (p.x - c.x) / r.x, ey = (p.y - c.y) / r.y;
            if (ex * ex + ey * ey < 1) return true;
        }
        return false;
    }
    bool can_stand(eng::Vec2 p) const override {
        const int k = kind_at(p);
        // The bounds are tested here because kind_at clamps; without them, land painted at the
        // edge would carry on outside the world.
        return k != 4 && !solid_at(p) && !(gap_test && gap_test(p)) && p.x >= 0 && p.y >= 0 && p.x < W && p.y < H;
    }
    eng::Vec2 player_pos() const override { return player; }
    const std::vector<garden::IsleRow>& isle_rows() const override { return rows; }
    int tree_count() const override { return int(trees.size()); }
    IslesTree tree(int i) const override {
        IslesTree t = trees[size_t(i)];
        // The mark overrides the tree's own dead field, so kill a tree with set_palm_dead and not
        // by editing trees.
        t.dead = dead_marks[size_t(i)];
        return t;
    }
    // --- guide
    bool in_gap(eng::Vec2 p) const override { return gap_test && gap_test(p); }
    int mended_bridges() const override { return mended_n; }
    void arrived() override { ++arrivals; }
    // --- bridges
    bool dock_cell(int cx, int cy) const override { return docks.count({cx, cy}) > 0; }
    bool bridge_done(const std::string& isle) const override { return done_bridges.count(isle) > 0; }
    // A background without pixels reads as nothing, as a given-up texture does.
    uint32_t bg_rgba(int x, int y) const override { return bg.empty() ? 0 : bg.rgba(x, y); }
    std::optional<IslesBridges::Sea> kept_sea(const std::string& isle) const override {
        auto it = seas.find(isle);
        return it == seas.end() ? std::nullopt : std::optional<IslesBridges::Sea>(it->second);
    }
    void keep_sea(const std::string& isle, const IslesBridges::Sea& s) override { seas[isle] = s; }
    // Set once the scene's mask would have gone to the GPU: nothing to read, patches only.
    bool mask_on_gpu = false;
    eng::Image* water_mask() override { return mask.empty() || mask_on_gpu ? nullptr : &mask; }
    // Patches reach mask even while mask_on_gpu makes water_mask return null, so a test can still
    // look at the resulting pixels.
    void mask_patch(const eng::Image& patch, eng::Vec2 tl) override { mask.blit(patch, int(tl.x), int(tl.y)); }
    void mask_changed(const eng::Rect2& area) override {
        ++mask_changes;
        last_mask_area = area;
    }
    void add_gap_picture(const std::string&, const eng::Image& img, eng::Vec2) override {
        ++gap_pictures;
        last_gap = img;
    }
    void fade_gap_picture(const std::string&) override { ++fades; }
    void mended(const std::string& isle, const std::vector<eng::Vec2>&) override { mended_isles.push_back(isle); }
    // --- harm
    bool palm_dead(int i) const override { return dead_marks[size_t(i)]; }
    void set_palm_dead(int i, bool d) override { dead_marks[size_t(i)] = d; }
    void banner(const std::string& t, const std::string& s, const std::string& k, bool now) override {
        banners.push_back({t, s, k, now});
    }
    void sfx(const std::string& n) override { sounds.push_back(n); }
    // --- fire
    std::string player_isle() const override { return IslesGuide::isle_name(rows, player); }
    double rain() const override { return rain_k; }
    bool play_live() const override { return live; }
    void charred(int i, bool) override {
        // Felled is set, but the dead mark and hp stay as they were.
        charred_trees.push_back(i);
        trees[size_t(i)].felled = true;
    }
    void doused(int i, bool by_player) override {
        // Only the player's dousing is recorded; a fire put out otherwise leaves no trace here.
        if (by_player) doused_trees.push_back(i);
    }
    bool add_particle(const Particle& p) override {
        particles.push_back(p);
        // No particle is refused, and the list shrinks only if a test clears it, so particle_count
        // keeps rising.
        return true;
    }
    size_t particle_count() const override { return particles.size(); }
    void add_smoke(eng::Vec2, double, double) override { ++smoke; }
    size_t smoke_count() const override { return size_t(smoke); }
    void banner(const std::string& t, const std::string& s) override { banners.push_back({t, s, "fire", true}); }
    // --- mill
    void worker_blow(int i, bool) override {
        blows.push_back(i);
        // Hp has no floor and reaching 0 fells nothing; that takes worker_fell. A tree added with
        // v = 4 starts at 5 and stands at 0 after five blows.
        trees[size_t(i)].hp -= 1;
    }
    int worker_fell(int i) override {
        trees[size_t(i)].felled = true;
        return 2;
    }
    // Shares one list with the other sfx, so sounds keep their order across both; the number is
    // dropped.
    void sfx(const std::string& n, double) override { sounds.push_back(n); }
    void float_text(eng::Vec2, const std::string& t) override { floats.push_back(t); }
    // --- volcanoes
    eng::Vec2 view_centre() const override { return view; }
    bool busy() const override { return is_busy; }
    void rumble(const std::vector<eng::Vec2>&) override { ++rumbles; }
    // --- regions
    std::map<std::string, std::pair<eng::Vec2, eng::Vec2>> bridge_end_map;
    std::optional<std::pair<eng::Vec2, eng::Vec2>> bridge_ends(const std::string& isle) const override {
        auto it = bridge_end_map.find(isle);
        if (it == bridge_end_map.end()) return std::nullopt;
        return it->second;
    }
    void talk(const std::string& key, std::function<void()> done) override {
        talks.push_back(key);
        talk_done.push_back(done);
    }
    void ask(const std::string& who, const std::string& text, const std::vector<IslesRegions::Option>& opts,
             std::function<void(int)> cb) override {
        asked.push_back({who, text, opts, cb});
    }
    void float_text(const std::string& t) override { floats.push_back(t); }
    // Closes the last dialog as the player would.
    void close_talk() {
        if (talk_done.empty()) return;
        auto f = talk_done.back();
        // Popped before it is called, because the callback may open another talk; popping
        // afterwards would drop that new entry instead.
        talk_done.pop_back();
        if (f) f();
    }
    // --- elder
    double swing_range() const override { return range; }
    double swing_arc() const override { return arc; }
    double stamina() const override { return stam; }
    void set_stamina(double s) override { stam = s; }
    // Leaves "deny" among the sounds, where a test can't tell it from an sfx call of that name.
    void bounced(int) override { sounds.push_back("deny"); }
    void tired() override { floats.push_back("TOO TIRED"); }
};

class IslesTest : public ::testing::Test {
protected:
    // Game is global, so it is reset on both sides: nothing leaks in from an earlier test or out
    // to the next.
    void SetUp() override { fresh_game(); }
    void TearDown() override { fresh_game(); }
    FakeIsles w;
};
