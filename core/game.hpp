#pragma once
// The global game object, the facade every subsystem reaches by the name
// `Game`. It holds the saved run record (RunState, which it derives from),
// the state of the running program beside it, the signals, the services it
// owns, the named operations through which the rest of the game changes the
// record (earn, pay, add_stat, mark, set_flag, set_lang, use_profile, ...)
// and forwards under the names the rest of the game uses:
// - the rule tables and constants live in core/rules/, aliased here;
// - the rules that read only the record are free functions in
//   core/run_rules.hpp, forwarded here;
// - the save's form is core/save_file.*, the safe writer core/safe_writer.*,
//   the player slots and settings core/profiles.*, the text kit
//   core/text_kit.*, the assets core/assets.*.
// The members with a body elsewhere are defined over core/game_*.cpp, one
// file per section below, and start-up in app/game_startup.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/image/image.hpp"
#include "engine/node/node.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/stretch.hpp"
#include "engine/video/texture.hpp"

#include "core/assets.hpp"
#include "seams/audio_iface.hpp"
#include "seams/cinema_iface.hpp"
#include "seams/game_iface.hpp"
#include "core/rules/characters.hpp"
#include "core/rules/clock.hpp"
#include "core/rules/items.hpp"
#include "core/rules/land.hpp"
#include "core/rules/levels.hpp"
#include "core/rules/mill.hpp"
#include "core/rules/sides.hpp"
#include "core/rules/story.hpp"
#include "core/rules/tools.hpp"
#include "core/rules/endings.hpp"
#include "core/rules/goal_table.hpp"
#include "seams/host_iface.hpp"
#include "core/key_caps.hpp"
#include "seams/palette.hpp"
#include "core/profiles.hpp"
#include "core/game_state.hpp"
#include "core/run_rules.hpp"
#include "core/run_state.hpp"
#include "core/save_file.hpp"
#include "core/safe_writer.hpp"
#include "seams/settings_section.hpp"
#include "core/text_kit.hpp"
#include "services/input_manager.hpp"

namespace eng {
class ConfigFile;
class FileOps;
class Variant;
class VariantDict;
}  // namespace eng
class CrashLog;
class Tes;
#include "seams/platform_iface.hpp"
#include "text/lang.hpp"

class Gfx;
class TouchControls;
class FadeRect;
class SavedBadge;
class HudIface;
class WorldScene;
namespace eng { class App; struct InputEvent; }

// ============================================================================
// Rule table rows and other shared value types (the run record's own types
// are in core/run_state.hpp)
// ============================================================================


// Light of the hour for the world, lamps, the HUD clock and the rain.
struct EnvLight {
    eng::Color mul;           // tint to multiply the world by, alpha 1
    double light = 0.0;       // lamps and night glow, 0-1
    std::string icon = "sun";
    std::string icon_prev = "sun";
    double icon_t = 1.0;
    double rain = 0.0;
    double cloud = 0.0;
};





using rules::RegionNpc;
using rules::BagTier;
using rules::TalentRow;
using rules::ToolTier;
using rules::ExtraRow;

// The saved record, the kept parts beside it (core/game_state.hpp) and the
// player slots with the settings (core/profiles.hpp) are bases, so their
// fields and operations read as Game's own.
class GameCore : public eng::Node,
                 public RunState,
                 public GameSeams,
                 public ProgramState,
                 public SkyState,
                 public Profiles {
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
    // Services and seams to other subsystems
    // ========================================================================
    // Plays an effect through `audio`; silent while there is none.
    void sfx(const std::string& name, double vol_db = 0.0, double pitch = 1.0);
    // One breadcrumb line for the crash log; nothing before the crash log exists.
    void crumb(const std::string& text);
    // The crash log (made first at start-up) and the session reports (made
    // after the sound); Game owns them as children. Null in tests and before start-up.
    CrashLog* crashlog = nullptr;
    Tes* tes = nullptr;
    // Where player_tex finds the source sheets ("player", "player_unarmed",
    // "player_broken"). The texture loader installs itself here at start-up;
    // unset, every sheet is an empty 16 by 16 image.
    std::function<std::shared_ptr<eng::Texture>(const std::string&)> texture_source;

    // ========================================================================
    // Game object fields of start-up and the frame loop
    // ========================================================================
    bool use_pad = false;
    bool use_touch = false;
    double _touch_t = 0.0;
    std::string _cur_key;
    int _lv_seen = 0;
    bool _sticky_on = false;

    // ========================================================================
    // Run state beside the saved record (RunState, core/run_state.hpp);
    // _reset_state resets these too
    // ========================================================================
    std::map<std::string, int> isle_n0;          // rebuilt by the isles scene
    // The land health the save last read, for the slot card of a save made
    // before the isles are set up again (a run continued in the city).
    int _loaded_land = -1;
    std::string spawn_tag;
    std::optional<eng::Vec2> spawn_pos;
    std::string guide;

    static inline const std::array<const char*, 10>& FLAG_NOTICES = rules::FLAG_NOTICES;
    bool has_flag(const std::string& k) const { return flags.count(k) > 0; }

    // ========================================================================
    // Profile, settings and running-program fields (kept by a reset)
    // ========================================================================
    bool title_shown = false;
    int64_t input_block_until = 0;
    bool promo = false;
    std::optional<double> dev_aim;

    // ========================================================================
    // Characters
    // ========================================================================
    static inline const std::map<std::string, std::string>& NAMES = rules::NAMES;
    static inline const std::map<std::string, RegionNpc>& REGION_NPC = rules::REGION_NPC;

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
    // Day clock, weather and hour light
    // ========================================================================
    using EnvKey = rules::EnvKey;
    static constexpr double DAY_SECONDS = rules::DAY_SECONDS;
    static constexpr const std::array<double, 4>& SHIFT = rules::SHIFT;
    static constexpr const std::array<EnvKey, 10>& _ENV_KEYS = rules::ENV_KEYS;

    EnvLight env() const;
    bool is_night() const;
    bool hour_in(double a, double b) const;
    std::string work_phase() const;
    // World-step pieces, called by the frame loop in its order.
    void _tick_clock(double delta);          // clock, midnight, quota check
    void _tick_sky(double delta);            // cloud and rain easing, weather icon
    void _tick_weather(double delta);        // weather timer and roll
    void _roll_weather();
    // Start-up: the first weather timer, 120 to 240 seconds.
    void _start_weather_timer();

    // ========================================================================
    // Bag, items and prices
    // ========================================================================
    static constexpr int PACK = rules::PACK;
    static constexpr int G_NEWPRICE = rules::G_NEWPRICE;
    static constexpr int FFB_PRICE = rules::FFB_PRICE;
    static inline const std::map<std::string, int>& PRICES = rules::PRICES;
    static inline const std::map<std::string, std::string>& ITEM_NAMES = rules::ITEM_NAMES;
    static inline const std::vector<std::string>& WOOD = rules::WOOD;
    static inline const std::vector<std::string>& ITEM_ORDER = rules::ITEM_ORDER;
    static inline const std::vector<BagTier>& BAGS = rules::BAGS;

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
    static constexpr const std::array<int, 33>& _HARM_BY_GOAL = rules::HARM_BY_GOAL;
    static inline const std::vector<std::string>& ISLES_NAMED = rules::ISLES_NAMED;
    static inline const std::vector<std::string>& LAND_ISLES = rules::LAND_ISLES;
    static inline const std::array<const char*, 5>& ISLE_STAGE = rules::ISLE_STAGE;
    static inline const std::array<const char*, 5>& ISLE_COLORS = rules::ISLE_COLORS;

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
    static constexpr int MAX_LEVEL = rules::MAX_LEVEL;
    static constexpr int TALENT_LEVEL = rules::TALENT_LEVEL;
    static inline const std::array<const char*, 5>& RANKS = rules::RANKS;
    static inline const std::vector<TalentRow>& TALENTS = rules::TALENTS;
    static inline const std::map<std::string, int>& TALENT_UNLOCK_LEVELS = rules::TALENT_UNLOCK_LEVELS;
    static constexpr const std::array<double, 4>& DASH_COOLDOWN = rules::DASH_COOLDOWN;
    static constexpr const std::array<double, 4>& DASH_STAMINA = rules::DASH_STAMINA;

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
    static inline const std::vector<ToolTier>& TOOLS = rules::TOOLS;
    static inline const std::vector<ExtraRow>& EXTRAS = rules::EXTRAS;
    static constexpr int SEED_PRICE = rules::SEED_PRICE;
    static constexpr int FSEED_PRICE = rules::FSEED_PRICE;
    static inline const std::map<uint32_t, int>& _BLADE = rules::BLADE;
    static inline const std::array<std::array<uint32_t, 3>, 3>& _BLADE_TO = rules::BLADE_TO;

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
    std::shared_ptr<eng::Texture> player_tex(bool broken = false);
    // The tier recolour on plain images (armed and unarmed sheets).
    static eng::Image recolor_sheet(const eng::Image& armed, const eng::Image& unarmed, int tier);

    // ========================================================================
    // Text drawing and asset loading (core/text_kit.*, core/font.*,
    // core/translator.*, core/assets.*)
    // ========================================================================
    // Images and JSON files by name, loaded once for the run.
    Assets assets;
    // The font, the translation and the text drawing; reads `lang` and `inp`.
    TextKit text_kit{lang, inp, assets};

    std::shared_ptr<eng::Texture> tex(const std::string& name) { return assets.tex(name); }
    const nlohmann::ordered_json& read_json(const std::string& name) { return assets.read_json(name); }
    // Start-up: routes texture_source through tex and reads the font
    // description "font" (chars and widths).
    void _setup_text();
    void _set_font(const std::string& chars, const std::vector<int>& widths) { text_kit.font.set(chars, widths); }

    std::string t(const std::string& text) { return text_kit.tr.t(text); }
    std::string _t_one(const std::string& text) const { return text_kit.tr.one(text); }
    DialogEntry dialog(const std::string& key) const { return text_kit.tr.dialog(key); }
    std::string lang_name() const { return text_kit.tr.lang_name(); }
    // Steps to the next language of Lang::LANGS (an unlisted code counts as the
    // first) through set_lang.
    void next_lang();

    int text_width(const std::string& text) { return text_kit.text_width(text); }
    void draw_text(eng::Canvas& ci, double x, double y, const std::string& text, eng::Color col,
                   std::optional<eng::Color> outline = std::nullopt) {
        text_kit.draw_text(ci, x, y, text, col, outline);
    }
    void draw_text_centered(eng::Canvas& ci, double cx, double y, const std::string& text, eng::Color col,
                            std::optional<eng::Color> outline = std::nullopt) {
        text_kit.draw_text_centered(ci, cx, y, text, col, outline);
    }
    std::string fit_text(const std::string& text, double max_w) { return text_kit.fit_text(text, max_w); }

    // ========================================================================
    // Side quests
    // ========================================================================
    // [have, need] of a goal or a side quest, as the journal shows it.
    // Workers that finish the crew quest (the mill itself takes five).
    using SideQuest = rules::SideQuest;
    using Prog = rules::Prog;
    static constexpr int CREW_NEED = rules::CREW_NEED;
    static inline const std::vector<SideQuest>& SIDES = rules::SIDES;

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
    static constexpr int MILL_LOGS = rules::MILL_LOGS;
    static constexpr int MILL_RATE = rules::MILL_RATE;
    static constexpr const std::array<int, 5>& WORKER_PRICES = rules::WORKER_PRICES;
    static constexpr double WORKER_EVERY = rules::WORKER_EVERY;
    static constexpr int WORKER_CAP = rules::WORKER_CAP;
    static constexpr int SEED_FROM_FFB = rules::SEED_FROM_FFB;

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
    using GoalRow = ::GoalRow;
    using ChapterRow = ::ChapterRow;
    using NewsRow = rules::NewsRow;
    static constexpr int G_TELUK = rules::G_TELUK;
    static constexpr int G_PESISIR = rules::G_PESISIR;
    static constexpr int G_RAWA = rules::G_RAWA;
    static constexpr int G_BARA = rules::G_BARA;
    static constexpr int G_ASH = rules::G_ASH;
    static constexpr int G_DRY = rules::G_DRY;
    static constexpr int G_LAST = rules::G_LAST;
    static constexpr int DEED_PRICE = GoalTable::DEED_PRICE;
    static inline const std::array<GoalRow, GoalTable::COUNT>& GOALS = GoalTable::ROWS;
    static inline const std::array<ChapterRow, 10>& CHAPTERS = GoalTable::CHAPTERS;
    static constexpr const std::array<int, 10>& CHAPTER_LEVEL = GoalTable::CHAPTER_LEVEL;
    static inline const std::map<std::string, int>& BRIDGE_GOAL = GoalTable::BRIDGE_GOAL;
    static inline const std::map<std::string, int>& BRIDGE_COST = rules::BRIDGE_COST;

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
    static constexpr int SETORAN_DAYS = rules::SETORAN_DAYS;
    static constexpr int SETORAN_MARKS = rules::SETORAN_MARKS;
    static constexpr int PULIH_GOAL = rules::PULIH_GOAL;
    static inline const std::array<NewsRow, 9>& NEWS = rules::NEWS;
    static inline const std::vector<std::string>& ENDINGS = rules::ENDINGS;
    static inline const std::map<std::string, std::string>& ENDING_NAMES = rules::ENDING_NAMES;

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
    static inline const std::vector<std::string>& SIDE_GUIDE = rules::SIDE_GUIDE;
    static constexpr double TRAVEL_FADE = rules::TRAVEL_FADE;
    static constexpr double SLEEP_FADE = rules::SLEEP_FADE;
    static constexpr double HIT_STOP_SCALE = rules::HIT_STOP_SCALE;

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
    // Key caps, hint runs and animated icons (core/key_caps.*; the money and
    // clock texts in core/game_keys.cpp)
    // ========================================================================
    static constexpr int CAP_H = KeyCaps::CAP_H;
    static inline const std::vector<std::string>& ANIM_ICONS = KeyCaps::ANIM_ICONS;
    KeyCaps key_caps{text_kit, inp, assets};

    // A hint split into runs for the current scheme (see KeyRun).
    std::vector<KeyRun> key_runs(const std::string& hint) { return key_caps.runs(hint); }
    double keys_width(const std::string& hint) { return key_caps.width(hint); }
    // Draws the hint from floor(x - width * align); the width drawn.
    double draw_keys(eng::Canvas& ci, double x, double y, const std::string& hint, eng::Color col,
                     double align = 0.5, std::optional<eng::Color> outline = std::nullopt) {
        return key_caps.draw(ci, x, y, hint, col, align, outline);
    }
    double cap_width(const std::string& label) { return key_caps.cap_width(label); }
    double draw_cap(eng::Canvas& ci, double x, double y, const std::string& label, double alpha = 1.0) {
        return key_caps.draw_cap(ci, x, y, label, alpha);
    }
    void _draw_mouse(eng::Canvas& ci, double x, double y, bool lit, double alpha = 1.0) {
        key_caps.draw_mouse(ci, x, y, lit, alpha);
    }
    void draw_anim_icon(eng::Canvas& ci, const std::string& name, eng::Vec2 centre, double age,
                        double left = 9.0, double alpha = 1.0) {
        key_caps.draw_anim_icon(ci, name, centre, age, left, alpha);
    }
    static int anim_icon_frame(double age, double left) { return KeyCaps::anim_icon_frame(age, left); }
    // "999", "1,00K", "123,46K".
    std::string money_text() const;
    // "13:40": the hour and the minutes down to a multiple of ten.
    std::string clock_text() const;

    // ========================================================================
    // Input manager (services/input_manager.*)
    // ========================================================================
    // Made early at start-up by make_input_manager: a child of Game, so it
    // runs while the world is paused; its scheme_changed keeps use_pad and
    // use_touch. Start-up then puts its bindings into the action map
    // (inp->setup()).
    // Null before that and in rule tests: callers check.
    InputManager* inp = nullptr;
    InputManager* make_input_manager();

    // ========================================================================
    // Touch controls (services/touch_controls.*)
    // ========================================================================
    // Made at start-up by _start_touch, after the input manager whose
    // scheme shows them; null before that and in rule tests.
    TouchControls* touch = nullptr;

    // ========================================================================
    // Start-up, frame loop, window, close and quit (app/game_startup.cpp,
    // core/game_frame.cpp, core/game_window.cpp)
    // ========================================================================
    static constexpr double LOCK_REFRESH_S = 30.0;
    static constexpr double SAVE_FAIL_FLASH_S = 5.0;
    // Counts a save that was tried: a failure starts the badge only at the
    // start of a streak of them, the first success after them shows "SAVED".
    void _save_outcome(bool ok);
    static constexpr int TOP_LAYER = 100;
    static constexpr int MAX_CURSOR_SCALE = 6;

    // The graphics settings; null until start-up makes them.
    Gfx* gfx = nullptr;
    // The top layer (100) with the fade rectangle and the "SAVED" badge.
    eng::Node* _top = nullptr;
    FadeRect* _fade = nullptr;
    SavedBadge* _saved_ind = nullptr;
    // The user arguments of this run; any of them turns off the profile
    // start-up, crash-session tracking, the sticky-keys switch and (without
    // --tes=) the session reports.
    std::vector<std::string> user_args;
    bool has_options() const { return !user_args.empty(); }
    bool has_arg(const std::string& a) const;
    // Start-up ran (it runs once per run; tests end it with _end_services).
    bool _started = false;
    // The stretch fit_window chose last.
    eng::StretchResult _stretch;
    // The cursor image installed last and its hot spot; counted per build.
    eng::Image _cursor_img;
    eng::Vec2 _cursor_hot;
    int _cursor_builds = 0;

    // Start-up of the run: the nineteen steps, with these user arguments.
    // The program calls it once Game is the tree's autoload, before the first
    // scene; tests that only need Game in a tree leave it out.
    void start_up(const std::vector<std::string>& args);
    // Frees what start-up made (tests, and the end of the run).
    void _end_services();
    void _process(double delta) override;
    void _exit_tree() override;

    // The world step of the frame loop, pieces in order.
    void _world_step(double delta);

    // The current world scene and its HUD; null when there is none.
    WorldScene* _world() const;
    HudIface* _hud() const;
    bool _film_playing() const;
    // The control scheme of the input manager: "kb", "pad" or "touch".
    std::string _scheme() const;

    // Injects a pressed event of the action now and its release at the end of the frame.
    void press_action(const std::string& action);
    // Logs "keluar game"; unless no_quit, undoes the sticky-keys switch and ends the program.
    void quit_game();
    void toggle_fullscreen();
    // Chooses the canvas stretch for the current window size.
    eng::StretchResult fit_window();
    static eng::StretchResult fit_window_for(int w, int h);
    void _close_requested();
    // What the application tells the game. The back key reaches the input
    // manager as a key, and a crash is caught by the crash log's own handler
    // of fatal signals, so neither comes through here.
    enum class AppNote { CloseRequest, FocusOut, Background, Terminate };
    void _notification(AppNote what);
    // The running program as the save code sees it (installed as `host`).
    std::unique_ptr<HostIface> _host;
    // F11, or Enter with Alt: toggles fullscreen and marks the event handled.
    bool _fullscreen_keys(eng::InputEvent& ev);

    // The cursor of this frame: the aim in play on the keyboard scheme, else the arrow.
    void _tick_cursor();
    bool _wants_aim() const;
    static int cursor_scale(double window_h);
    // Installs the cursor of that kind and scale unless it is the one installed.
    void _apply_cursor(bool aim, int scale);

    void _sticky_off();
    void _sticky_restore();
    // At start-up: the platform account's user id into steam_id.
    void _steam_init();
    // The platform account's user name (Steam persona or Play Games name), "" offline.
    std::string steam_name() const;
    // The frame-rate line of the graphics settings, bottom centre.
    static constexpr double FPS_LABEL_X = 76;
    void draw_fps_label(eng::Canvas& c, const std::string& text);

    // At start-up: the touch controls as a child, fed by the window's events.
    void _start_touch();
    // The developer run driver for --shot= (dev/dev_make.cpp); it also puts
    // the engine on a fixed frame rate.
    std::unique_ptr<eng::Node> _make_dev_shot(const std::string& dir, bool log_on);

    // Recoloured sheets by tier, kept for the run (tests empty it).
    std::map<int, std::shared_ptr<eng::Texture>> _player_tex_cache;
    // How the player slots reach the run (core/game.cpp).
    std::unique_ptr<ProfilesHost> _slots_host;

private:
    std::shared_ptr<eng::Texture> _sheet(const std::string& name) const;
};

extern GameCore Game;
