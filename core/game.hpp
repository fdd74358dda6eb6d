#pragma once
// The global game object, the facade every subsystem reaches by the name
// `Game`: the signals, the services' seams, the named operations through
// which the rest of the game changes the run (earn, pay, add_stat, mark,
// set_flag, set_lang, use_profile, ...) and the forwards under the names the
// rest of the game uses. What it holds is in its bases, so their fields and
// operations read as Game's own:
// - the running program (the node in the tree, start-up, the frame loop,
//   the window, its services and switches): GameProgram, core/game_program.hpp;
// - the saved run record: RunState, core/run_state.hpp; the kept parts
//   beside it: core/game_state.hpp;
// - the day clock, the weather and the hour's light: DayClock,
//   core/day_clock.hpp;
// - the player slots, the settings and the save bookkeeping: Profiles,
//   core/profiles.hpp, with the safe writer core/safe_writer.* and the
//   save's form core/save_file.*;
// - the rule tables' names: RuleNames, core/rules/names.hpp; the rules that
//   read only the record are free functions in core/run_rules.hpp,
//   forwarded here;
// - text, assets and key caps: TextFace, core/text_face.hpp.
// The members with a body elsewhere are defined over core/game_*.cpp, one
// file per section below.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"

#include "core/day_clock.hpp"
#include "core/game_program.hpp"
#include "core/game_state.hpp"
#include "core/player_sheets.hpp"
#include "core/profiles.hpp"
#include "core/rules/names.hpp"
#include "core/run_rules.hpp"
#include "core/run_state.hpp"
#include "core/save_file.hpp"
#include "core/text_face.hpp"
#include "seams/game_iface.hpp"
#include "seams/palette.hpp"

namespace eng {
class Canvas;
class Texture;
class VariantDict;
}  // namespace eng

class GameCore : public GameProgram,
                 public RunState,
                 public DayClock,
                 public Profiles,
                 public RuleNames,
                 public TextFace {
public:
    GameCore();
    ~GameCore() override;

    // ========================================================================
    // Constants shared everywhere
    // ========================================================================
    static constexpr int VW = GameIface::VW;
    static constexpr int VH = GameIface::VH;
    static inline const eng::Color& INK = Palette::INK;
    static inline const eng::Color& CREAM = Palette::CREAM;
    static inline const eng::Color& GOLD = Palette::GOLD;
    // The version the build was made with; test builds begin with "0.".
    static inline const std::string& VERSION = GameIface::VERSION;
    // The name of the per-user data folder ($XDG_DATA_HOME/isles).
    static inline const std::string APP_NAME = "isles";
    // The scene keys SCENE_GARDEN and SCENE_PORT are the run record's.

    // ========================================================================
    // Signals
    // ========================================================================
    eng::Signal<> basket_changed;
    eng::Signal<> money_changed;
    eng::Signal<std::string, int> goal_done;                  // text, reward
    eng::Signal<std::string> notice;
    eng::Signal<std::vector<std::string>> morning_news;
    eng::Signal<std::string, int, int> side_done;             // name, coins, talent points
    eng::Signal<> quest_unlocked;
    eng::Signal<> guide_changed;
    eng::Signal<std::string, int> setoran_event;              // kind, amount

    // ========================================================================
    // Services: their seams (film player, sound, platform, host) and the
    // crash log are the running program's (GameProgram)
    // ========================================================================
    // Plays an effect through `audio`; silent while there is none.
    void sfx(const std::string& name, double vol_db = 0.0, double pitch = 1.0);

    // ========================================================================
    // Run state beside the saved record (RunState, core/run_state.hpp);
    // _reset_state resets these too
    // ========================================================================
    std::map<std::string, int> isle_n0;          // rebuilt by the isles scene
    // The level the level watch saw last; 0 after a reset or a load.
    int _lv_seen = 0;
    // The land health the save last read, for the slot card of a save made
    // before the isles are set up again (a run continued in the city).
    int _loaded_land = -1;
    std::string spawn_tag;
    std::optional<eng::Vec2> spawn_pos;
    std::string guide;
    bool has_flag(const std::string& k) const { return flags.count(k) > 0; }

    // ========================================================================
    // Named operations (core/game_ops.cpp): outside core/ the money, the
    // counters, the flags and the language change only through these
    // ========================================================================
    // Coins in, with money_changed. They count as earned (the trader quest,
    // the report) unless they are no sale of the harvest.
    void earn(int coins, bool counts_as_earned = true);
    // Coins out, all or nothing: false, and nothing taken, when short.
    bool pay(int coins);
    // Coins out as far as there are any (a fine); the coins taken.
    int pay_up_to(int coins);
    // Raises a counter of the record (n may be negative).
    void add_stat(const std::string& key, int n = 1);
    void set_stat(const std::string& key, int v);
    void set_stat_text(const std::string& key, const std::string& v);
    void drop_stat(const std::string& key);
    // Sets a flag without the goal check (set_flag runs it).
    void mark(const std::string& flag);
    // Switches to a listed language: empties the translation cache and saves
    // once (the save writes the settings first). False, and nothing changed,
    // for a code that is not listed.
    bool set_lang(const std::string& code);

    // ========================================================================
    // Beginning a run
    // ========================================================================
    void _reset_state();
    void new_game();
    std::string play_time_text() const;
    bool has_save() const;

    // ========================================================================
    // Saving (core/game_save.cpp): the safe writer (core/safe_writer.hpp)
    // and the save's form (core/save_file.hpp)
    // ========================================================================
    bool save_game(bool capture_position = true);
    void _load_save();
    // What the save holds beside the record, as it is now.
    SaveExtras _save_extras() const;
    static eng::VariantDict _mig_keys(const eng::VariantDict& d) { return SaveFile::mig_keys(d); }
    static std::string _mig_key(const std::string& k) { return SaveFile::mig_key(k); }
    int64_t _tick_ms() const;

    // ========================================================================
    // Player slots, settings file and autosave: Profiles (core/profiles.*),
    // a base; these tell the HUD what changed
    // ========================================================================
    using ProfileCard = ::ProfileCard;
    // Loads the slot and tells the HUD the bag and the purse changed.
    void use_profile(int i);
    // Deleting the current player switches to another one, if any, as
    // use_profile does.
    void delete_profile(int i);
    // The "SAVED" (or "SAVE FAILED") badge, drawn by the top layer's badge
    // surface each frame (core/saved_badge.cpp).
    void _draw_saved(eng::Canvas& ci);

    // ========================================================================
    // The world step of the frame loop (core/game_frame.cpp): the day clock
    // and the sky (DayClock, core/day_clock.hpp, a base), the mill and the
    // level watch, in order
    // ========================================================================
    void _world_step(double delta);

    // ========================================================================
    // Bag, items and prices
    // ========================================================================

    static std::string base_id(const std::string& id) { return run::base_id(id); }
    static int units(const std::string& id) { return run::units(id); }
    static bool is_item(const std::string& id) { return run::is_item(id); }
    static bool sellable(const std::string& id) { return run::sellable(id); }
    int bag_cap() const { return run::bag_cap(*this); }
    bool basket_full() const { return run::basket_full(*this); }
    bool has_sellable() const { return run::has_sellable(*this); }
    int count_units(const std::string& base) const { return run::count_units(*this, base); }
    int wood_count() const { return run::wood_count(*this); }
    int sold_wood() const { return run::sold_wood(*this); }
    int seed_box_left() const { return run::seed_box_left(*this); }
    void _fix_seed_box();
    double market() const { return run::market(*this); }
    int item_price(const std::string& id, int rate = 100) const { return run::item_price(*this, id, rate); }
    static int64_t round_ratio(int64_t num, int64_t den) { return run::round_ratio(num, den); }
    int basket_value(int rate = 100) const { return run::basket_value(*this, rate); }
    bool add_item(const std::string& id, bool first_pickup = true);
    std::string next_sellable() const;
    int sell_one();
    std::vector<ItemId> take_items(const std::vector<int>& idxs);
    int take_wood(int need);
    int slots_needed_after_take(const std::string& base, int n, int add = 0) const;
    bool room_after_take(const std::string& base, int n, int add = 0) const;
    static std::string free_bag_slots_text(int n);
    bool take_units(const std::string& base, int n);
    int pack_items(const std::string& base = "");
    int unpack_items();

    // ========================================================================
    // Land harm and isle health
    // ========================================================================

    int harm() const { return run::harm(*this); }
    int harm_stage() const { return run::harm_stage(*this); }
    int isle_health(const std::string& isle) const;
    static int isle_stage(double h) { return run::isle_stage(h); }
    static eng::Color isle_color(double h);
    int land_avg() const;
    int green_score() const;
    void draw_land_bar(eng::Canvas& ci, double x, double y, double w, double v,
                       double a = 1.0, double fill = 1.0, double h = 6.0) const;

    // ========================================================================
    // Experience, levels, ranks and talents
    // ========================================================================

    int xp() const { return run::xp(*this); }
    static int xp_need(int n) { return run::xp_need(n); }
    int level() const { return run::level(*this); }
    std::string rank() const { return run::rank(*this); }
    int sell_bonus() const { return run::sell_bonus(*this); }
    int tal(const std::string& id) const { return run::tal(*this, id); }
    bool has_talent(const std::string& id) const { return tal(id) > 0; }
    // Null for an id that names no talent.
    static const TalentRow* talent_def(const std::string& id) { return run::talent_def(id); }
    static int talent_max(const std::string& id) { return run::talent_max(id); }
    int talent_cost(const std::string& id) const { return run::talent_cost(*this, id); }
    int talent_spent() const { return run::talent_spent(*this); }
    int talent_total() const;
    int talent_points() const;
    int talent_required_level(const std::string& id) const { return run::talent_required_level(*this, id); }
    bool talents_open() const;
    bool learn_talent(const std::string& id);
    bool mentor_ready() const;
    void record_mentor_dash();
    int talent_badge() const;
    std::string tal_value(const std::string& id, int lv);
    int chop_power() const { return run::chop_power(*this); }
    // The dash numbers at the learned dash level.
    double dash_cooldown() const { return run::dash_cooldown(*this); }
    double dash_stamina() const { return run::dash_stamina(*this); }
    // The level-up watch, one step of the frame loop's world step: a rise
    // over `_lv_seen` shows the notice, plays "goal" and runs the level gate;
    // with `_lv_seen` 0 (after a reset or a load) the level is only adopted.
    void _level_watch();

    // ========================================================================
    // Tools: wear, repair and purchases
    // ========================================================================

    const ToolTier& tool() const { return run::tool(*this); }
    bool tool_broken() const { return run::tool_broken(*this); }
    std::string tool_icon() const { return run::tool_icon(*this); }
    double swing_cost() const { return run::swing_cost(*this); }
    void use_tool(int n);
    int repair_cost() const { return run::repair_cost(*this); }
    bool repair();
    int field_repair_cost() const { return run::field_repair_cost(*this); }
    bool field_repair();
    bool buy_tool();
    bool buy_bag();
    bool buy_extra(const std::string& id);
    std::string buy_seed();
    std::string buy_fseed();
    // One loose item bought into the bag; "" or the reason it was refused.
    std::string _buy_loose(const std::string& id, int price);
    // The player's sheet for the machete now (core/player_sheets.*).
    std::shared_ptr<eng::Texture> player_tex(bool broken = false);
    PlayerSheets player_sheets;

    // ========================================================================
    // Text drawing, asset loading and key caps: TextFace (core/text_face.hpp),
    // a base; these two read the game's own
    // ========================================================================
    // Start-up: routes the player sheets through tex and reads the font
    // description "font" (chars and widths).
    void _setup_text();
    // Steps to the next language of Lang::LANGS (an unlisted code counts as the
    // first) through set_lang.
    void next_lang();

    // ========================================================================
    // Side quests
    // ========================================================================
    // An empty quest for an unknown id.
    static const SideQuest& side_def(const std::string& id);
    int side_locked(const std::string& id) const;
    int side_tier(const std::string& id) const;
    static int side_tiers(const std::string& id);
    bool side_finished(const std::string& id) const;
    Prog side_prog(const std::string& id) const;
    std::string side_goal_text(const std::string& id) const;
    int side_tp() const;
    void _check_sides();

    // ========================================================================
    // Mill and workers
    // ========================================================================
    bool mill_fixed() const;
    int mill_give_logs();
    int mill_sell_all();
    int mill_cap() const { return run::mill_cap(*this); }
    int worker_price() const { return run::worker_price(*this); }
    bool hire_worker();
    int mill_collect();
    int worker_income() const;
    std::string mill_seedling();
    // Passive income, one step of the frame loop's world step.
    void _mill_tick(double delta);

    // ========================================================================
    // Goals and chapters
    // ========================================================================
    // The rows: core/rules/goal_table.*; the rules that read them: core/game_goals.cpp.
    static int chapter_of(int g) { return run::chapter_of(g); }
    static int goal_need_level(int g) { return run::goal_need_level(g); }
    int goal_locked() const;
    // The step of g with the story choices applied; outside the chain an
    // empty one (no text, the star icon, nothing to meet).
    const GoalStep& goal_step(int g) const;
    GoalRow goal_def(int g) const { return goal_step(g).row; }
    // Non-const: a counted goal without its start mark takes one now.
    Prog goal_prog(int g);
    // A buying goal: the coins its next purchase costs (0 for any other goal),
    // and how many of them the player still lacks.
    int goal_price(int g) const;
    int goal_coins_short(int g) const;
    std::string goal_text();
    std::string goal_icon() const;
    bool _goal_met();
    // The value a goal's rule counts now.
    int _goal_count(const GoalRule& rule) const;
    // The start value of a counted goal, -1 for a goal that counts from nothing.
    int _mark_src(int g) const;
    int _since(int g);
    void set_flag(const std::string& f);
    void check_goals();
    void _chapter_film(int g);
    // The level gate of the level watch: called with the level seen before and
    // the level now, after a rise.
    void _level_gate(int old_level, int new_level);
    bool pay_deed();
    bool bridge_done(const std::string& isle) const;
    bool bridge_open(const std::string& isle) const;
    std::string bridge_lock_text(const std::string& isle) const;
    int bridge_give(const std::string& isle);
    // Set while the goal check runs, so a check asked for from inside it
    // (a signal handler setting a flag) leaves the running loop to see it.
    bool _checking_goals = false;

    // ========================================================================
    // Story choices, delivery quota, news and endings
    // ========================================================================

    std::string choice(const std::string& id) const;
    void set_choice(const std::string& id, const std::string& v);
    int green_count() const { return run::green_count(*this); }
    int redam_fires() const;
    int days_since_contract() const;
    bool setoran_on() const;
    int setoran_need(int n) const;
    int setoran_got() const;
    std::string setoran_text() const;
    void _setoran_start();
    void _setoran_check();
    std::vector<std::string> news_today() const;
    std::string ending_kind() const;
    int pulih_count() const;
    int give_fseed(int n);
    bool film_ok(const std::string& cond) const;

    // ========================================================================
    // Travel, sleep, busy state, hit stop and guide target
    // ========================================================================

    void travel(const std::string& scene_path, const std::string& tag = "");
    bool is_busy() const;
    void sleep_until_morning();
    void hit_stop(double sec);
    void set_guide(const std::string& k);
    bool side_guidable(const std::string& id) const;
    // The steps of the night and the end of a hit stop, run by the fades and timers.
    void _sleep_dark();
    void _sleep_wake();
    void _end_hit_stop();

    // ========================================================================
    // The money text of the HUD (core/game_keys.cpp)
    // ========================================================================
    // "999", "1,00K", "123,46K".
    std::string money_text() const;
};

extern GameCore Game;
