#pragma once
// The global game object. One instance, `Game`, lives for the whole run and
// holds the run state and the rules; every subsystem reaches it by name.
//
// The class is large, so its members are defined over several core/game_*.cpp
// files, one per area, and declared here in matching sections. Add a new area
// as a new section with its own heading comment; keep every section when
// merging.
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
#include "core/rules/endings.hpp"
#include "core/rules/goal_table.hpp"
#include "seams/host_iface.hpp"
#include "core/key_caps.hpp"
#include "seams/palette.hpp"
#include "core/profiles.hpp"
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

struct RegionNpc {
    std::string name;
    std::string isle;
    int goal = 0;   // the goal at which the player meets them
};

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

struct BagTier {
    std::string name;
    int cap = 0;
    int price = 0;
};

struct TalentRow {
    std::string id;
    std::string name;
    std::string action;        // "" or the input action that learning enables
    std::vector<int> costs;    // points per level; its size is the highest level
    std::string desc;
};

struct ToolTier {
    std::string name;
    int dur = 0;        // full durability
    double cost = 0.0;  // stamina per swing
    int chop = 0;       // chop strength
    int price = 0;
};

struct ExtraRow {
    std::string id;
    std::string name;
    int price = 0;
    std::string text;
    std::string icon;
};

class GameCore : public eng::Node, public RunState {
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
    // The film player; null until start-up makes it (and in rule tests).
    CinemaIface* cinema = nullptr;
    // The sound service; null in tests and before start-up reaches it.
    AudioIface* audio = nullptr;
    // The platform account service (achievements); null in rule tests.
    PlatformIface* platform = nullptr;
    // Plays an effect through `audio`; silent while there is none.
    void sfx(const std::string& name, double vol_db = 0.0, double pitch = 1.0);
    // One breadcrumb line for the crash log; nothing before the crash log exists.
    void crumb(const std::string& text);
    // The crash log (made in start-up step 2) and the session reports (step
    // 15); Game owns them as children. Null in tests and before start-up.
    CrashLog* crashlog = nullptr;
    Tes* tes = nullptr;
    // The running program: window, current scene, system facts. Null in tests.
    HostIface* host = nullptr;
    // The services that keep sections of settings.cfg: input first, then
    // graphics. Either may be null; it is then skipped.
    SettingsSection* _cfg_input = nullptr;
    SettingsSection* _cfg_graphics = nullptr;
    // Where player_tex finds the source sheets ("player", "player_unarmed",
    // "player_broken"). The texture loader installs itself here at start-up;
    // unset, every sheet is an empty 16 by 16 image.
    std::function<std::shared_ptr<eng::Texture>(const std::string&)> texture_source;

    // ========================================================================
    // Game object fields of start-up and the frame loop
    // ========================================================================
    bool use_pad = false;
    bool use_touch = false;
    std::string steam_id;
    double saved_flash = 0.0;
    // The "SAVE FAILED" badge: shown once when saves start failing; the
    // "SAVED" badge shows again when one works after them.
    double save_fail_flash = 0.0;
    bool _save_failing = false;
    double _touch_t = 0.0;
    std::string _cur_key;
    int _lv_seen = 0;
    bool _dev_mode = false;
    bool dev_save = false;
    bool no_quit = false;
    bool _sticky_on = false;

    // ========================================================================
    // Run state beside the saved record (RunState, core/run_state.hpp);
    // _reset_state resets these too
    // ========================================================================
    std::map<std::string, int> isle_n0;          // rebuilt by the isles scene
    // The land health the save last read, for the slot card of a save made
    // before the isles are set up again (a run continued in the city).
    int _loaded_land = -1;
    double workers_live = 0.0;                   // kept by a reset
    std::string spawn_tag;
    std::optional<eng::Vec2> spawn_pos;
    std::string guide;

    // One-shot notices that keep a talk or banner from repeating.
    static inline const std::array<const char*, 10> FLAG_NOTICES = {
        "opening", "mill_seen", "wana_cut", "ulin_warn", "mentor_told",
        "tal_guided", "ash_seen", "g_ash", "pulih_tip", "co_move"};
    bool has_flag(const std::string& k) const { return flags.count(k) > 0; }

    // ========================================================================
    // Profile, settings and running-program fields (kept by a reset)
    // ========================================================================
    int profile = -1;
    std::string profile_name;
    std::string profiles_root;   // folder of the player slots, ends with "/"
    bool music_on = true;
    bool sound_on = true;
    bool shake_on = true;
    std::string lang = "en";
    bool welcomed = false;
    bool paused = false;
    bool attract = false;
    bool title_shown = false;
    int64_t input_block_until = 0;
    bool promo = false;
    std::optional<double> dev_aim;

    // ========================================================================
    // Characters
    // ========================================================================
    static inline const std::map<std::string, std::string> NAMES = {
        {"darma", "PAK DARMA"}, {"sari", "BU WULAN"}, {"jaya", "MANG UJANG"},
        {"ulin", "NEK IJAH"}, {"bahar", "PAK BAHAR"}, {"laras", "MBAK LARAS"},
        {"rawa", "BANG JALI"}, {"guntur", "KAKEK GUNTUR"}, {"", "LINDUNG"}};
    static inline const std::map<std::string, RegionNpc> REGION_NPC = {
        {"bahar", {"PAK BAHAR", "TELUK", 18}},
        {"laras", {"MBAK LARAS", "PESISIR", 21}},
        {"rawa", {"BANG JALI", "RAWA", 24}},
        {"guntur", {"KAKEK GUNTUR", "BARA", 27}}};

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
    // Every file step of the writer and reader goes through here; tests put a
    // fault-injecting one in its place.
    eng::FileOps* file_ops = nullptr;   // null: the system's
    // Counted on every call, so tests and tools can see that a save was asked for.
    int save_requests = 0;
    // Tick time (ms) of the last successful save, 0 before any.
    int64_t _save_tick_ms = 0;
    SafeWriter _writer{file_ops};

    eng::FileOps& _ops() { return _writer.ops(); }
    bool write_safely(const eng::ConfigFile& cf, const std::string& path) { return _writer.write(cf, path); }
    bool load_safely(eng::ConfigFile& cf, const std::string& path) { return _writer.load(cf, path); }
    static std::string _required_section(const std::string& path) { return Profiles::required_section(path); }
    bool save_game(bool capture_position = true);
    void _load_save();
    // What the save holds beside the record, as it is now.
    SaveExtras _save_extras() const;
    static eng::VariantDict _mig_keys(const eng::VariantDict& d) { return SaveFile::mig_keys(d); }
    static std::string _mig_key(const std::string& k) { return SaveFile::mig_key(k); }

    // ========================================================================
    // Settings file, player profiles and autosave (core/profiles.hpp)
    // ========================================================================
    Profiles _profiles{*this};
    using ProfileCard = ::ProfileCard;
    static constexpr int MAX_PROFILES = Profiles::MAX_PROFILES;
    static constexpr int NAME_MAX_CHARS = Profiles::NAME_MAX_CHARS;
    static constexpr double AUTOSAVE_S = Profiles::AUTOSAVE_S;
    // The per-user data folder, ending with "/"; "" until start-up sets it,
    // and while it is "" nothing is written or read there.
    std::string user_dir;
    // Set when start-up skipped the settings and profiles because options
    // were given: such a run must not write settings.cfg or profiles.cfg.
    bool _cfg_skipped = false;
    // Progress signature at the last save or load.
    int _saved_sig = 0;
    double _autosave_t = 0.0;
    // Monotonic milliseconds; tests may replace the clock.
    std::function<int64_t()> tick_source;
    int64_t _tick_ms() const;

    void set_user_dir(const std::string& dir) { _profiles.set_user_dir(dir); }
    std::string settings_path() const { return _profiles.settings_path(); }
    std::string profiles_path() const { return _profiles.profiles_path(); }
    std::string profile_dir(int i = -1) const { return _profiles.profile_dir(i); }
    std::string save_path(int i = -1) const { return _profiles.save_path(i); }
    bool profile_exists(int i) { return _profiles.profile_exists(i); }
    std::optional<ProfileCard> profile_info(int i) { return _profiles.profile_info(i); }
    std::string default_name(int i) { return _profiles.default_name(i); }
    static std::string clean_name(const std::string& s) { return Profiles::clean_name(s); }
    void use_profile(int i) { _profiles.use_profile(i); }
    void create_profile(int i, const std::string& nm) { _profiles.create_profile(i, nm); }
    void rename_profile(int i, const std::string& nm) { _profiles.rename_profile(i, nm); }
    void delete_profile(int i) { _profiles.delete_profile(i); }
    void _save_index() { _profiles.save_index(); }
    void save_settings() { _profiles.save_settings(); }
    void _load_settings(const eng::ConfigFile& cf) { _profiles.load_settings(cf); }
    // Start-up step 12.
    void _startup_profiles(bool options_given) { _profiles.start_up(options_given); }
    bool migrate_old(const std::string& old_save, const std::string& old_meta) {
        return _profiles.migrate_old(old_save, old_meta);
    }
    int progress_sig() const { return _profiles.progress_sig(); }
    bool is_dirty() const { return _profiles.is_dirty(); }
    // Frame loop step 3.
    void _autosave_tick(double delta) { _profiles.autosave_tick(delta); }
    // The application lost focus (background: sent to the background on a phone).
    void _on_focus_lost(bool background = false) { _profiles.on_focus_lost(background); }
    // Opacity of the "SAVED" badge now, 0 when hidden.
    double _saved_alpha() const { return _profiles.saved_alpha(); }
    // The badge, drawn by the top layer's badge surface each frame.
    void _draw_saved(eng::Canvas& ci) { _profiles.draw_saved(ci); }

    // ========================================================================
    // Day clock, weather and hour light
    // ========================================================================
    static constexpr double DAY_SECONDS = 480.0;
    static constexpr std::array<double, 4> SHIFT = {7.0, 12.0, 13.0, 17.0};
    struct EnvKey { double h, r, g, b, light; };
    static constexpr std::array<EnvKey, 10> _ENV_KEYS = {{
        {0.0, 0.3, 0.36, 0.6, 1.0},   {4.8, 0.3, 0.36, 0.6, 1.0},
        {5.8, 0.72, 0.7, 0.86, 0.5},  {6.6, 0.95, 1.0, 1.04, 0.0},
        {8.0, 1.0, 1.0, 1.0, 0.0},    {16.0, 1.0, 1.0, 1.0, 0.0},
        {17.3, 1.04, 0.96, 0.84, 0.0}, {18.3, 0.72, 0.68, 0.86, 0.6},
        {19.5, 0.3, 0.36, 0.6, 1.0},  {24.0, 0.3, 0.36, 0.6, 1.0}}};
    double _weather_t = 180.0;
    double _cloud_k = 0.0;
    double _rain_k = 0.0;
    std::string _icon_now = "sun";
    std::string _icon_prev = "sun";
    double _icon_t = 1.0;
    // Counted on every midnight; the quota check runs with it.
    int midnights = 0;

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
    static constexpr int PACK = 5;
    static constexpr int G_NEWPRICE = 30;   // goal from which the depot pays less
    static constexpr int FFB_PRICE = 50;    // base price of a palm bunch (dialogs quote it)
    static inline const std::map<std::string, int> PRICES = {
        {"ffb", FFB_PRICE}, {"log", 30}, {"hard", 60}, {"pine", 22}, {"stick", 9},
        {"banana", 16}, {"seed", 0}, {"fseed", 0}, {"eseed", 0}};
    static inline const std::map<std::string, std::string> ITEM_NAMES = {
        {"ffb", "PALM BUNCH"}, {"log", "FOREST LOG"}, {"hard", "IRONWOOD"},
        {"pine", "PINE LOG"}, {"stick", "KINDLING"}, {"banana", "BANANAS"},
        {"seed", "PALM SEEDLING"}, {"fseed", "FOREST SEEDLING"}, {"eseed", "ELDER SEED"}};
    static inline const std::vector<std::string> WOOD = {"log", "hard", "pine"};
    static inline const std::vector<std::string> ITEM_ORDER = {
        "eseed", "ffb", "banana", "log", "hard", "pine", "stick", "seed", "fseed"};
    static inline const std::vector<BagTier> BAGS = {
        {"BASKET", 5, 0},          {"BIG BASKET", 8, 300},     {"CARRY RACK", 12, 900},
        {"CARGO FRAME", 16, 2400}, {"PELGARO PACK", 20, 5200}, {"RATTAN TRUNK", 30, 9000},
        {"HAND CART", 40, 14000},  {"DOUBLE CART", 55, 21000}, {"PONY CART", 70, 30000},
        {"BULLOCK CART", 85, 42000}, {"PELGARO WAGON", 100, 60000}};

    static std::string base_id(const std::string& id);
    static int units(const std::string& id);
    static bool is_item(const std::string& id);
    static bool sellable(const std::string& id);
    int bag_cap() const;
    bool basket_full() const;
    bool has_sellable() const;
    int count_units(const std::string& base) const;
    int wood_count() const;
    int sold_wood() const;
    int seed_box_left() const;
    void _fix_seed_box();
    double market() const;
    int item_price(const std::string& id, int rate = 100) const;
    // num / den rounded to the nearest whole number, halves away from zero.
    static int64_t round_ratio(int64_t num, int64_t den);
    int basket_value(int rate = 100) const;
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
    static constexpr std::array<int, 33> _HARM_BY_GOAL = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        6, 10, 18, 26, 32, 38, 44, 48, 52, 56, 60, 62, 66, 70, 72, 76, 80, 82, 88, 94,
        100, 100, 100};
    static inline const std::vector<std::string> ISLES_NAMED = {
        "LINDUNG", "RIMBA", "TELUK", "PESISIR", "RAWA", "BARA", "CADAS"};
    static inline const std::vector<std::string> LAND_ISLES = {
        "LINDUNG", "RIMBA", "TELUK", "PESISIR", "RAWA"};
    static inline const std::array<const char*, 5> ISLE_STAGE = {
        "THRIVING", "TIRED", "DRYING", "BARREN", "DEAD LAND"};
    static inline const std::array<const char*, 5> ISLE_COLORS = {
        "58b548", "b5c94a", "f7c552", "f08a2e", "d9502a"};

    int harm() const;
    int harm_stage() const;
    int isle_health(const std::string& isle) const;
    static int isle_stage(double h);
    static eng::Color isle_color(double h);
    int land_avg() const;
    int green_score() const;
    void draw_land_bar(eng::Canvas& ci, double x, double y, double w, double v,
                       double a = 1.0, double fill = 1.0, double h = 6.0) const;

    // ========================================================================
    // Experience, levels, ranks and talents
    // ========================================================================
    static constexpr int MAX_LEVEL = 40;
    static constexpr int TALENT_LEVEL = 3;
    static inline const std::array<const char*, 5> RANKS = {
        "NEW HAND", "HARVESTER", "FOREMAN", "PLANTER", "PELGARO"};
    static inline const std::vector<TalentRow> TALENTS = {
        {"dash", "DASH", "dash", {1, 2, 3}, "UPGRADES SHORTEN COOLDOWN AND COST LESS STAMINA."},
        {"wide", "WIDE SWING", "", {1, 2, 3},
         "THE EGREK REACHES FARTHER AND SWEEPS A WIDER ARC, SO ONE SWING HITS MORE."},
        {"heavy", "HEAVY HAND", "", {2, 3, 4},
         "EVERY CHOP CUTS ONE MORE NOTCH, SO TREES FALL IN FEWER SWINGS."},
        {"combo", "FLOW", "", {1, 2, 3}, "SWING THREE TIMES IN A ROW: THE THIRD BLOW HITS EVEN HARDER."},
        {"wind", "SECOND WIND", "", {1, 1, 2, 2, 3},
         "STAMINA REFILLS FASTER, SO YOU CAN WORK LONGER WITHOUT A BREAK."},
        {"lucky", "LUCKY HARVEST", "", {1, 1, 2, 2, 3}, "EACH CUT HAS A CHANCE TO DROP AN EXTRA BUNCH OR LOG."},
        {"reach", "LONG REACH", "", {1, 1, 2}, "DROPS FLY INTO YOUR BAG FROM FARTHER AWAY."},
        {"trade", "SHARP TRADER", "", {1, 2, 2, 3, 3}, "EVERY SALE AT THE DEPOT OR THE MILL PAYS MORE."},
        {"green", "GREEN THUMB", "", {1, 2, 3}, "PALM FRUIT RIPENS SOONER, SO YOU CAN HARVEST MORE OFTEN."}};
    static inline const std::map<std::string, int> TALENT_UNLOCK_LEVELS = {
        {"heavy", 4}, {"combo", 4}, {"lucky", 4}, {"green", 5}, {"trade", 5}};
    static constexpr std::array<double, 4> DASH_COOLDOWN = {0.55, 0.55, 0.42, 0.3};
    static constexpr std::array<double, 4> DASH_STAMINA = {14, 14, 12, 10};

    int xp() const;
    static int xp_need(int n);
    int level() const;
    std::string rank() const;
    int sell_bonus() const;
    int tal(const std::string& id) const;
    bool has_talent(const std::string& id) const;
    // Null for an id that names no talent.
    static const TalentRow* talent_def(const std::string& id);
    static int talent_max(const std::string& id);
    int talent_cost(const std::string& id) const;
    int talent_spent() const;
    int talent_total() const;
    int talent_points() const;
    int talent_required_level(const std::string& id) const;
    bool talents_open() const;
    bool learn_talent(const std::string& id);
    bool mentor_ready() const;
    void record_mentor_dash();
    int talent_badge() const;
    std::string tal_value(const std::string& id, int lv);
    int chop_power() const;
    // The dash numbers at the learned dash level.
    double dash_cooldown() const;
    double dash_stamina() const;
    // The level-up watch, one step of the frame loop's world step: a rise
    // over `_lv_seen` shows the notice, plays "goal" and runs the level gate;
    // with `_lv_seen` 0 (after a reset or a load) the level is only adopted.
    void _level_watch();

    // ========================================================================
    // Tools: wear, repair and purchases
    // ========================================================================
    static inline const std::vector<ToolTier> TOOLS = {
        {"IRON EGREK", 60, 12.0, 1, 0},
        {"STEEL EGREK", 120, 10.0, 2, 450},
        {"MASTER EGREK", 220, 8.0, 3, 1400}};
    static inline const std::vector<ExtraRow> EXTRAS = {
        {"boots", "WORK BOOTS", 500, "WALK FASTER", "icon_boots"},
        {"stone", "WHETSTONE", 700, "EGREK WEARS HALF AS FAST", "icon_stone"}};
    static constexpr int SEED_PRICE = 20;
    static constexpr int FSEED_PRICE = 120;
    // Blade colours of the base sheet -> shade index, and the shades by tier.
    static inline const std::map<uint32_t, int> _BLADE = {
        {0xf6efe0u, 0}, {0xd9d2c5u, 1}, {0x8497a8u, 2}};
    static inline const std::array<std::array<uint32_t, 3>, 3> _BLADE_TO = {{
        {0xf6efe0u, 0xd9d2c5u, 0x8497a8u},
        {0x9ad6c8u, 0x4fa6b0u, 0x2b6c8au},
        {0xf7c552u, 0xf08a2eu, 0xd9502au}}};
    // Wear owed while the whetstone halves it; not saved.
    double _wear_rest = 0.0;

    const ToolTier& tool() const;
    bool tool_broken() const;
    std::string tool_icon() const;
    double swing_cost() const;
    void use_tool(int n);
    int repair_cost() const;
    bool repair();
    int field_repair_cost() const;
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
    // first), empties the translation cache and saves.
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
    struct Prog {
        int have = 0;
        int need = 0;
        bool operator==(const Prog&) const = default;
    };
    struct SideQuest {
        std::string id;
        std::string name;
        std::string goal;       // "%d" in a tiered text is the current target
        std::string where;
        std::string who;        // the giver's character id
        int coin = 0;           // paid per tier
        int tp = 0;             // talent points per tier
        std::string icon;
        int lv = 0;             // level lock, 0 for none
        std::vector<int> tiers; // targets of a tiered quest, empty otherwise
        std::string stat;       // the counter a tiered quest counts
        bool empty() const { return id.empty(); }
    };
    // Workers that finish the crew quest (the mill itself takes five).
    static constexpr int CREW_NEED = 3;
    static inline const std::vector<SideQuest> SIDES = {
        {"mentor", "PAK DARMA'S LESSON", "TALK TO PAK DARMA, THEN LEARN AND PRACTICE DASH",
         "PAK DARMA, NEXT TO THE HUT ON LINDUNG", "darma", 100, 1, "qi_star", 3, {}, ""},
        {"mill", "THE OLD MILL", "BRING 30 WOOD TO THE OLD MILL", "EAST OF THE HUT ON LINDUNG",
         "darma", 150, 1, "tal_mill", 0, {}, ""},
        {"elder", "THE ELDER TREE", "FIND WHAT CAN FELL THE ELDER TREE",
         "DEEP IN RIMBA. NEK IJAH KNOWS A RIDDLE", "ulin", 800, 2, "qi_tool", 0, {}, ""},
        {"pack", "TIDY CARGO", "PACK 10 BOXES AT THE PACKING BENCH", "THE BENCH NEXT TO THE HUT",
         "darma", 100, 1, "qi_bag", 0, {}, ""},
        {"crew", "A FULL CREW", "HIRE 3 WORKERS AT THE MILL", "THE MILL, ONCE IT RUNS AGAIN",
         "darma", 200, 1, "tal_worker", 0, {}, ""},
        {"harvest", "STEADY HANDS", "PICK UP %d THINGS IN TOTAL", "ANYWHERE ON THE ISLES",
         "darma", 150, 1, "qi_ffb", 0, {100, 300, 800, 2000}, "picked"},
        {"fell", "WOODCUTTER", "FELL %d TREES IN TOTAL", "ANY FOREST TREE",
         "jaya", 150, 1, "qi_tool", 0, {40, 120, 300, 800}, "felled"},
        {"trade", "BIG TRADER", "EARN %d COINS IN TOTAL", "THE DEPOT OR THE MILL",
         "sari", 200, 1, "icon_coin", 0, {5000, 15000, 40000, 100000}, "earned"}};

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
    static constexpr int MILL_LOGS = 30;
    static constexpr int MILL_RATE = 45;
    static constexpr std::array<int, 5> WORKER_PRICES = {400, 900, 1600, 2600, 4000};
    static constexpr double WORKER_EVERY = 30.0;
    static constexpr int WORKER_CAP = 400;
    static constexpr int SEED_FROM_FFB = 3;

    bool mill_fixed() const;
    int mill_give_logs();
    int mill_sell_all();
    int mill_cap() const;
    int worker_price() const;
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
    static constexpr int G_TELUK = 17;
    static constexpr int G_PESISIR = 20;
    static constexpr int G_RAWA = 23;
    static constexpr int G_BARA = 26;
    static constexpr int G_ASH = 28;
    static constexpr int G_DRY = 29;
    static constexpr int G_LAST = 31;
    static constexpr int DEED_PRICE = GoalTable::DEED_PRICE;
    static inline const std::array<GoalRow, GoalTable::COUNT>& GOALS = GoalTable::ROWS;
    static inline const std::array<ChapterRow, 10>& CHAPTERS = GoalTable::CHAPTERS;
    static constexpr const std::array<int, 10>& CHAPTER_LEVEL = GoalTable::CHAPTER_LEVEL;
    static inline const std::map<std::string, int>& BRIDGE_GOAL = GoalTable::BRIDGE_GOAL;
    static inline const std::map<std::string, int> BRIDGE_COST = {
        {"RIMBA", 12}, {"TELUK", 16}, {"PESISIR", 20}, {"RAWA", 24}, {"BARA", 28}};

    static int chapter_of(int g);
    static int goal_need_level(int g);
    int goal_locked() const;
    // The step of g with the story choices applied; outside the chain an
    // empty one (no text, the star icon, nothing to meet).
    const GoalStep& goal_step(int g) const;
    GoalRow goal_def(int g) const { return goal_step(g).row; }
    // Non-const: a counted goal without its start mark takes one now.
    Prog goal_prog(int g);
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
    struct NewsRow {
        int from = 0;
        std::string city;
        std::string isle;
    };
    static constexpr int SETORAN_DAYS = 2;
    static constexpr int SETORAN_MARKS = 3;
    static constexpr int PULIH_GOAL = 10;
    static const std::array<NewsRow, 9> NEWS;
    static inline const std::vector<std::string>& ENDINGS = rules::ENDINGS;
    static inline const std::map<std::string, std::string>& ENDING_NAMES = rules::ENDING_NAMES;

    std::string choice(const std::string& id) const;
    void set_choice(const std::string& id, const std::string& v);
    int green_count() const;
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
    static inline const std::vector<std::string> SIDE_GUIDE = {"mentor", "mill", "pack", "crew", "elder"};
    static constexpr double TRAVEL_FADE = 0.35;
    static constexpr double SLEEP_FADE = 0.6;
    static constexpr double HIT_STOP_SCALE = 0.05;
    // A travel or sleep runs.
    bool _busy = false;
    // Opacity of the whole-canvas ink rectangle of the top layer, 0 at rest.
    double _fade_alpha = 0.0;
    // A hit stop runs.
    bool _hit_stop = false;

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
    // Made in start-up step 3 by make_input_manager: a child of Game, so it
    // runs while the world is paused; its scheme_changed keeps use_pad and
    // use_touch. Step 7 puts its bindings into the action map (inp->setup()).
    // Null before that and in rule tests: callers check.
    InputManager* inp = nullptr;
    InputManager* make_input_manager();

    // ========================================================================
    // Touch controls (services/touch_controls.*)
    // ========================================================================
    // Made in start-up step 6 by _start_touch, after the input manager whose
    // scheme shows them; null before that and in rule tests.
    TouchControls* touch = nullptr;

    // ========================================================================
    // Start-up, frame loop, window, close and quit (app/game_startup.cpp,
    // core/game_frame.cpp, core/game_window.cpp)
    // ========================================================================
    static constexpr double LOCK_REFRESH_S = 30.0;
    static constexpr double SAVED_FLASH_S = 1.8;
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
    // quit_game ended the run (or would have, without an App).
    bool _quit_done = false;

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
    // Start-up step 10: the platform account's user id into steam_id.
    void _steam_init();
    // The platform account's user name (Steam persona or Play Games name), "" offline.
    std::string steam_name() const;
    // The frame-rate line of the graphics settings, bottom centre.
    static constexpr double FPS_LABEL_X = 76;
    void draw_fps_label(eng::Canvas& c, const std::string& text);

    // Start-up step 6: the touch controls as a child, fed by the window's events.
    void _start_touch();
    // The developer run driver for --shot= (dev/dev_make.cpp); it also puts
    // the engine on a fixed frame rate.
    std::unique_ptr<eng::Node> _make_dev_shot(const std::string& dir, bool log_on);

    // Recoloured sheets by tier, kept for the run (tests empty it).
    std::map<int, std::shared_ptr<eng::Texture>> _player_tex_cache;

private:
    std::shared_ptr<eng::Texture> _sheet(const std::string& name) const;
};

extern GameCore Game;
