/*
 * Turns the state of a run and the extras around it into the keys of a ConfigFile and back, and
 * gives the run's progress a hash. One table of rows drives all three: a row names its key, how
 * the value is put out, how it is taken in, from which world version it is read and its place in
 * the hash. Reading works on a copy of the file: steps for older saves first rename keys in it,
 * then the rows are taken in table order, then further steps correct the run that came out. Values
 * from the file are type-tested and mostly clamped as they are taken, so a wrong one falls back to
 * a default or is dropped.
 */
#include "core/save_file.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "core/rules/items.hpp"
#include "core/rules/mill.hpp"
#include "core/rules/story.hpp"
#include "core/rules/tools.hpp"
#include "core/run_rules.hpp"
#include "core/save_values.hpp"
#include "seams/scene_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/literal.hpp"
#include "seams/game_iface.hpp"

using eng::ConfigFile;
using eng::Variant;
using eng::VariantArray;
using eng::VariantDict;
using namespace save_values;

namespace {

using Put = std::optional<Variant>;
using Out = SaveFile::Out;
using In = SaveFile::In;

// ---- typed reads of outside values: a wrong kind, a non-finite or
// out-of-range number is treated as missing.

int to_int(const Variant& v, int def) {
    // Tested before any cast, because casting a NaN or an out-of-range double to int is undefined.
    // A fraction is cut toward zero (3.9 gives 3, -0.5 gives 0), and a number outside the int
    // range gives def, not the nearest limit.
    if (!v.is_finite_number()) return def;
    if (v.is_real()) {
        const double d = v.as_real();
        if (d < double(INT_MIN) || d > double(INT_MAX)) return def;
        return int(d);
    }
    const int64_t i = v.as_int(def);
    if (i < INT_MIN || i > INT_MAX) return def;
    return int(i);
}

// With lo above hi the result is lo, since the outer max is applied last.
int clampi(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

// Integers count as well as reals. An infinity or NaN passes is_number, so the value itself is
// tested again before it is returned.
double to_real(const Variant& v, double def) {
    if (!v.is_number()) return def;
    const double d = v.as_real(def);
    return std::isfinite(d) ? d : def;
}

// A number is not taken for a truth value: a saved 1 gives def, not true.
bool to_bool(const Variant& v, bool def) { return v.is_bool() ? v.as_bool() : def; }

// Integer and text keys both come out as text, so the maps keyed by text can take either kind.
std::string key_text(const eng::VariantKey& k) { return k.to_string(); }

// A map key that names an integer: an integer key or the decimal text of one.
std::optional<int> key_int(const eng::VariantKey& k) {
    if (k.is_int()) {
        if (k.int_value() < INT_MIN || k.int_value() > INT_MAX) return std::nullopt;
        return int(k.int_value());
    }
    const std::string& s = k.text();
    // At most ten characters keeps std::stoll far from overflow, so it cannot throw here.
    // "9999999999" gets this far and is refused by the int range test below.
    if (s.empty() || s.size() > 10) return std::nullopt;
    size_t i = s[0] == '-' ? 1 : 0;
    // A lone "-" has no digits, and std::stoll would throw on it.
    if (i == s.size()) return std::nullopt;
    for (size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9') return std::nullopt;
    const long long n = std::stoll(s);
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return int(n);
}

// Returns a reference into v, or to one shared empty map when v is no map, so callers can loop
// without a test. The result must not outlive v.
const VariantDict& dict_or_empty(const Variant& v) {
    static const VariantDict empty;
    return v.is_dict() ? v.dict() : empty;
}

// Text keys with number values, as bridges and marks keep them.
std::map<std::string, int> int_values(const Variant& v) {
    // An entry that is no finite number is dropped, while a finite one beyond the int range stays
    // under its key as 0.
    std::map<std::string, int> out;
    for (const auto& [k, e] : dict_or_empty(v))
        if (e.is_finite_number()) out[key_text(k)] = to_int(e, 0);
    return out;
}

// Keeps the order and any duplicates, and skips entries that are not text. Anything but an array
// gives an empty list.
std::vector<std::string> texts(const Variant& v) {
    std::vector<std::string> out;
    if (v.is_array())
        for (const Variant& e : v.array())
            if (e.is_string()) out.push_back(e.as_string());
    return out;
}

// The key names here must match those ground_of() reads, or a saved item comes back with its
// defaults.
Variant ground_value(const std::vector<GroundItem>& ground) {
    VariantArray a;
    for (const GroundItem& g : ground) {
        VariantDict d;
        d.set("id", g.id);
        d.set("area", g.area);
        d.set("x", g.x);
        d.set("y", g.y);
        d.set("hold", g.hold);
        d.set("first_pickup", g.first_pickup);
        a.emplace_back(std::move(d));
    }
    return Variant(std::move(a));
}

// Ground items of known kinds in the two world scenes only, and no more of
// them an area than a scene can hold and still run: a save that is whole but
// lists tens of thousands would take a frame each for ever.
std::vector<GroundItem> ground_of(const Variant& v) {
    std::vector<GroundItem> out;
    if (!v.is_array()) return out;
    std::map<std::string, size_t> kept, dropped;
    for (const Variant& e : v.array()) {
        if (!e.is_dict() || !e.get("id").is_string() || !run::is_item(e.get("id").as_string())) continue;
        GroundItem it;
        it.id = e.get("id").as_string();
        // An entry without a text area is taken as "garden" and then goes through the same scene
        // test as the others.
        it.area = e.get("area").is_string() ? e.get("area").as_string() : std::string("garden");
        if (it.area != SceneKeys::GARDEN && it.area != SceneKeys::PORT) continue;
        // Each area has its own count, and the order in the file decides which items stay. The
        // test comes before the count goes up, so exactly GROUND_MAX items are kept, and the rest
        // are only counted for one warning per area.
        if (kept[it.area] >= SaveFile::GROUND_MAX) {
            ++dropped[it.area];
            continue;
        }
        ++kept[it.area];
        it.x = to_real(e.get("x"), 0.0);
        it.y = to_real(e.get("y"), 0.0);
        it.hold = to_bool(e.get("hold"), true);
        it.first_pickup = to_bool(e.get("first_pickup"), false);
        out.push_back(std::move(it));
    }
    for (const auto& [area, n] : dropped)
        eng::log::warning("save: " + std::to_string(n) + " ground items in \"" + area + "\" beyond the first " +
                          std::to_string(SaveFile::GROUND_MAX) + " are left out");
    return out;
}

Variant tree_state_value(const TreeState& t) {
    VariantDict d;
    // A stump and a standing tree have separate sets of keys. For a stump the fields of a standing
    // tree are left out, and tree_state_of() does not look for them either.
    if (t.stump) {
        d.set("stump", true);
        d.set("regrow", t.regrow);
        d.set("clock", t.clock);
        d.set("char", t.charred);
        d.set("bare", t.bare);
        return Variant(std::move(d));
    }
    // Each of these is optional: a key is written only when the tree has the value, so that
    // reading can tell "not set" from zero.
    if (t.sl) d.set("sl", Variant(VariantArray{(*t.sl)[0], (*t.sl)[1], (*t.sl)[2]}));
    if (t.tm) d.set("tm", Variant(VariantArray{(*t.tm)[0], (*t.tm)[1], (*t.tm)[2]}));
    if (t.dead) d.set("dead", *t.dead);
    if (t.burn) d.set("burn", *t.burn);
    if (t.spread) d.set("spread", *t.spread);
    return Variant(std::move(d));
}

// Only the keys of the stored form are taken, each type-tested; the isles
// scene clamps the values when it restores the tree.
std::optional<TreeState> tree_state_of(const Variant& v) {
    if (!v.is_dict()) return std::nullopt;
    TreeState t;
    t.stump = to_bool(v.get("stump"), false);
    if (t.stump) {
        // A stump without a usable regrow gets 1e9, not 0, so a lost value is not read as a wait
        // that is already over.
        t.regrow = to_real(v.get("regrow"), 1e9);
        t.clock = to_real(v.get("clock"), 0.0);
        t.charred = to_bool(v.get("char"), false);
        t.bare = to_bool(v.get("bare"), false);
        return t;
    }
    const Variant& sl = v.get("sl");
    const Variant& tm = v.get("tm");
    // Only a list of exactly three is taken; a shorter or longer one leaves the field unset. A bad
    // number within a list of three becomes 0 and the other two are kept.
    if (sl.is_array() && sl.size() == 3) {
        std::array<int, 3> a{};
        for (size_t i = 0; i < 3; ++i) a[i] = to_int(sl.at(i), 0);
        t.sl = a;
    }
    if (tm.is_array() && tm.size() == 3) {
        std::array<double, 3> a{};
        for (size_t i = 0; i < 3; ++i) a[i] = to_real(tm.at(i), 0.0);
        t.tm = a;
    }
    if (v.get("dead").is_bool()) t.dead = v.get("dead").as_bool();
    // The kind is tested first, so a missing key leaves the field unset. A number that is not
    // finite still sets it, to 0.0.
    if (v.get("burn").is_number()) t.burn = to_real(v.get("burn"), 0.0);
    if (v.get("spread").is_number()) t.spread = to_real(v.get("spread"), 0.0);
    return t;
}

// Counters: the default keys first (a missing one is 0), then every saved
// key, a text as text and anything else as a number.
StatTable stats_of(const Variant& v) {
    const VariantDict& saved = dict_or_empty(v);
    StatTable st = RunState::default_stats();
    // A default key saved as text gets 0 here, and the loop below then stores its text. That loop
    // goes over the default keys again as well, with the same result for numbers.
    for (const char* k : RunState::DEFAULT_STAT_KEYS) {
        const Variant* e = saved.find(k);
        st[k] = e ? to_int(*e, 0) : 0;
    }
    for (const auto& [k, e] : saved) {
        const std::string key = key_text(k);
        if (e.is_string()) st.set_text(key, e.as_string());
        else st[key] = to_int(e, 0);
    }
    return st;
}

// Talents: only ids that name one, each within its levels.
std::map<std::string, int> talents_of(const Variant& v) {
    std::map<std::string, int> out;
    for (const auto& [k, e] : dict_or_empty(v)) {
        const std::string id = key_text(k);
        if (!run::talent_def(id) || !e.is_finite_number()) continue;
        // With a maximum of 5, a saved 9 loads as 5 and a saved -2 as 0. A level of 0 still gets
        // an entry in the map.
        out[id] = clampi(to_int(e, 0), 0, run::talent_max(id));
    }
    return out;
}

std::optional<SetoranState> setoran_of(const Variant& v) {
    // An empty map means the same as a missing one: no state at all, rather than one filled with
    // zeros.
    if (!v.is_dict() || v.empty()) return std::nullopt;
    SetoranState st;
    st.due = to_int(v.get("due"), 0);
    st.need = to_int(v.get("need"), 0);
    st.base = to_int(v.get("base"), 0);
    st.n = std::max(0, to_int(v.get("n"), 0));
    return st;
}

// A row marked with it is read from any save whose world version is First or above.
constexpr WorldVersion W1 = WorldVersion::First;
// The last goal index; 32 means every goal is done.
constexpr int GOAL_END = 32;

// The rows in file order. Where a value is read back depends on a value read
// before it (the blade's wear on the tool), the order of the file is the
// order of reading too.
const std::vector<SaveFile::Key> KEYS = {
    // [profile]
    {"profile", "name", W1, 0, [](const Out& o) -> Put { return Variant(o.x.name); },
     [](const Variant& v, In& in) { in.x.name = v.as_string(); }},
    {"profile", "steam_id", W1, 0, [](const Out& o) -> Put { return Variant(o.x.steam_id); }, nullptr},
    {"profile", "chapter", W1, 0, [](const Out& o) -> Put { return Variant(o.x.chapter); }, nullptr},
    {"profile", "level", W1, 0, [](const Out& o) -> Put { return Variant(o.x.level); }, nullptr},
    {"profile", "land", W1, 0, [](const Out& o) -> Put { return Variant(o.x.land); },
     [](const Variant& v, In& in) {
         // A number outside 0 to 100 is not clamped but becomes -1, the same as a missing one: 101
         // gives -1, not 100.
         const int n = to_int(v, -1);
         in.x.land = n >= 0 && n <= 100 ? n : -1;
     }},
    {"profile", "ending", W1, 0, [](const Out& o) -> Put { return Variant(o.x.ending); }, nullptr},
    {"profile", "saved_at", W1, 0, [](const Out& o) -> Put { return Variant(o.x.saved_at); }, nullptr},
    // [game]
    {"game", "money", W1, 1, [](const Out& o) -> Put { return Variant(o.run.money); },
     [](const Variant& v, In& in) { in.run.money = std::max(0, to_int(v, 0)); }},
    {"game", "basket", W1, 2, [](const Out& o) -> Put { return str_list(o.run.basket); },
     [](const Variant& v, In& in) {
         // Cleared first, because run may still hold an earlier basket. Ids that name no item are
         // dropped; duplicates stay, as a basket can hold several of a kind.
         in.run.basket.clear();
         for (std::string& id : texts(v))
             if (run::is_item(id)) in.run.basket.push_back(std::move(id));
     }},
    {"game", "resume_scene", W1, 0, [](const Out& o) -> Put { return Variant(o.run.resume_scene); },
     // Only the two world scenes can be continued in.
     [](const Variant& v, In& in) {
         // Anything other than the port, a missing key included, leads to the garden.
         in.run.resume_scene = v.as_string() == RunState::SCENE_PORT ? RunState::SCENE_PORT : RunState::SCENE_GARDEN;
     }},
    {"game", "resume_position", W1, 0,
     [](const Out& o) -> Put { return o.run.resume_position ? Variant(*o.run.resume_position) : Variant(); },
     [](const Variant& v, In& in) {
         // Reset first, so a missing, wrong or non-finite position leaves none instead of the one
         // run held before.
         in.run.resume_position.reset();
         if (v.is_vec2() && v.all_finite()) in.run.resume_position = v.as_vec2();
     }},
    {"game", "forest_plots", W1, 17, [](const Out& o) -> Put { return true_map(o.run.forest_plots); },
     [](const Variant& v, In& in) {
         // Only the keys count and their values are not looked at, so an entry belongs to the set
         // simply by being there.
         in.run.forest_plots.clear();
         for (const auto& [k, e] : dict_or_empty(v)) in.run.forest_plots.insert(key_text(k));
     }},
    {"game", "ground", W1, 0, [](const Out& o) -> Put { return ground_value(o.run.ground); },
     [](const Variant& v, In& in) { in.run.ground = ground_of(v); }},
    // Written only once the isles built their trees; present means ready.
    {"game", "tree_states", W1, 0,
     [](const Out& o) -> Put {
         // An empty Put makes write() skip the key. An empty map would not do instead: it reads
         // back as trees that are ready, with no states.
         if (!o.run.tree_states_ready) return std::nullopt;
         VariantDict d;
         for (const auto& [k, t] : o.run.tree_states) d.set(k, tree_state_value(t));
         return Variant(std::move(d));
     },
     [](const Variant& v, In& in) {
         // Without a map the states are emptied and the ready mark is taken off, whatever run held
         // before. An entry that is no map is skipped on its own and the others still load.
         in.run.tree_states.clear();
         in.run.tree_states_ready = v.is_dict();
         for (const auto& [k, e] : dict_or_empty(v))
             if (auto t = tree_state_of(e)) in.run.tree_states[key_text(k)] = *t;
     }},
    {"game", "weather", W1, 0, [](const Out& o) -> Put { return Variant(o.x.world_weather.value_or(o.run.weather)); },
     [](const Variant& v, In& in) { in.run.weather = v.as_string() == "rain" ? "rain" : "clear"; }},
    {"game", "rain", W1, 0, [](const Out& o) -> Put { return Variant(o.x.rain); },
     [](const Variant& v, In& in) { in.x.rain = std::clamp(to_real(v, 0.0), 0.0, 1.0); }},
    {"game", "cloud", W1, 0, [](const Out& o) -> Put { return Variant(o.x.cloud); },
     [](const Variant& v, In& in) { in.x.cloud = std::clamp(to_real(v, 0.0), 0.0, 1.0); }},
    {"game", "weather_timer", W1, 0, [](const Out& o) -> Put { return Variant(o.x.weather_timer); },
     [](const Variant& v, In& in) { in.x.weather_timer = std::max(0.0, to_real(v, 180.0)); }},
    {"game", "clock_h", W1, 0, [](const Out& o) -> Put { return Variant(o.x.world_clock.value_or(o.run.clock_h)); },
     [](const Variant& v, In& in) { in.run.clock_h = std::clamp(to_real(v, 8.0), 0.0, 23.99); }},
    {"game", "tool_lv", W1, 6, [](const Out& o) -> Put { return Variant(o.run.tool_lv); },
     [](const Variant& v, In& in) { in.run.tool_lv = clampi(to_int(v, 0), 0, int(rules::TOOLS.size()) - 1); }},
    {"game", "tool_dur", W1, 7, [](const Out& o) -> Put { return Variant(o.run.tool_dur); },
     [](const Variant& v, In& in) {
         // The tool level was taken by the row above and clamped to the table, so the index is
         // valid; that row must stay before this one. A missing wear value means a full blade, and
         // one above the tool's own full value is cut down to it.
         const int full = rules::TOOLS[size_t(in.run.tool_lv)].dur;
         in.run.tool_dur = clampi(to_int(v, full), 0, full);
     }},
    {"game", "bag_lv", W1, 8, [](const Out& o) -> Put { return Variant(o.run.bag_lv); },
     [](const Variant& v, In& in) { in.run.bag_lv = clampi(to_int(v, 0), 0, int(rules::BAGS.size()) - 1); }},
    {"game", "seed_used", W1, 19, [](const Out& o) -> Put { return Variant(o.run.seed_used); },
     [](const Variant& v, In& in) { in.run.seed_used = clampi(to_int(v, 0), 0, rules::PACK - 1); }},
    {"game", "goal", W1, 3, [](const Out& o) -> Put { return Variant(o.run.goal); },
     [](const Variant& v, In& in) { in.run.goal = clampi(to_int(v, 0), 0, GOAL_END); }},
    {"game", "quest_v", W1, 0, [](const Out&) -> Put { return Variant(int(QUEST_VERSION)); }, nullptr},
    {"game", "flags", W1, 4, [](const Out& o) -> Put { return true_map(o.run.flags); },
     [](const Variant& v, In& in) {
         // As with the forest plots, a flag is set by its key being there. The steps further down
         // that look for old flags rely on this set being filled first.
         in.run.flags.clear();
         for (const auto& [k, e] : dict_or_empty(v)) in.run.flags.insert(key_text(k));
     }},
    // The one playing first; the film player drops ids it does not know or
    // that were seen already.
    {"game", "pending_films", W1, 0,
     [](const Out& o) -> Put {
         // Unset extras leave the key out of the file. Reading does not restore that difference: a
         // missing key gives an empty list, not an unset one.
         if (!o.x.pending_films) return std::nullopt;
         return str_list(*o.x.pending_films);
     },
     [](const Variant& v, In& in) { in.x.pending_films = texts(v); }},
    {"game", "day", W1, 5, [](const Out& o) -> Put { return Variant(o.run.day); },
     [](const Variant& v, In& in) { in.run.day = std::max(1, to_int(v, 1)); }},
    {"game", "stats", W1, 18, [](const Out& o) -> Put { return stats_dict(o.run.stats); },
     [](const Variant& v, In& in) { in.run.stats = stats_of(v); }},
    {"game", "mill_logs", W1, 9, [](const Out& o) -> Put { return Variant(o.run.mill_logs); },
     [](const Variant& v, In& in) { in.run.mill_logs = clampi(to_int(v, 0), 0, rules::MILL_LOGS); }},
    {"game", "mill_workers", W1, 10, [](const Out& o) -> Put { return Variant(o.run.mill_workers); },
     [](const Variant& v, In& in) {
         // The size of the price table is itself a valid value here, unlike the tool and bag
         // levels above, which stop at the last index.
         in.run.mill_workers = clampi(to_int(v, 0), 0, int(rules::WORKER_PRICES.size()));
     }},
    {"game", "mill_stock", W1, 11, [](const Out& o) -> Put { return Variant(o.run.mill_stock); },
     [](const Variant& v, In& in) { in.run.mill_stock = std::max(0.0, to_real(v, 0.0)); }},
    {"game", "mill_cargo", W1, 12, [](const Out& o) -> Put { return int_map(o.run.mill_cargo); },
     [](const Variant& v, In& in) {
         // Keys may be integers or their decimal text, and both end up as the same index; if two
         // entries name one index, the later wins. Neither index nor amount is clamped to a range
         // of the game.
         in.run.mill_cargo.clear();
         for (const auto& [k, e] : dict_or_empty(v))
             if (auto idx = key_int(k); idx && e.is_finite_number()) in.run.mill_cargo[*idx] = to_int(e, 0);
     }},
    {"game", "talent_lv", W1, 13, [](const Out& o) -> Put { return int_map(o.run.talent_lv); },
     [](const Variant& v, In& in) { in.run.talent_lv = talents_of(v); }},
    {"game", "bridges", W1, 14, [](const Out& o) -> Put { return int_map(o.run.bridges); },
     [](const Variant& v, In& in) { in.run.bridges = int_values(v); }},
    {"game", "marks", W1, 0, [](const Out& o) -> Put { return int_map(o.run.marks); },
     [](const Variant& v, In& in) { in.run.marks = int_values(v); }},
    {"game", "planted_at", WorldVersion::PlantedPalms, 0, [](const Out& o) -> Put { return str_list(o.run.planted_at); },
     [](const Variant& v, In& in) { in.run.planted_at = texts(v); }},
    {"game", "world_v", W1, 0, [](const Out&) -> Put { return Variant(int(WORLD_VERSION)); }, nullptr},
    {"game", "choices", W1, 15, [](const Out& o) -> Put { return choices_dict(o.run.choices); },
     [](const Variant& v, In& in) {
         // A choice that is not text is dropped, so looking it up later finds nothing rather than
         // an empty answer.
         in.run.choices.clear();
         for (const auto& [k, e] : dict_or_empty(v))
             if (e.is_string()) in.run.choices[key_text(k)] = e.as_string();
     }},
    {"game", "setoran", W1, 16, [](const Out& o) -> Put { return setoran_dict(o.run.setoran); },
     [](const Variant& v, In& in) { in.run.setoran = setoran_of(v); }},
    {"game", "play_s", W1, 0, [](const Out& o) -> Put { return Variant(o.run.play_s); },
     [](const Variant& v, In& in) { in.run.play_s = std::max(0.0, to_real(v, 0.0)); }},
    // Written last: a save that holds it was not cut off.
    {"game", "version", W1, 0, [](const Out&) -> Put { return Variant(GameIface::VERSION); }, nullptr},
};

// ---- the steps that bring older saves up to date, in the order they run.

const std::vector<SaveFile::FileStep> FILE_STEPS = {
    {"old place names in the keys",
     [](const SaveVersions& v) { return v.world < WorldVersion::PlaceNames; },
     [](ConfigFile& cf) {
         // Changes only the working copy that read() made. mig_keys() builds a new map before
         // set_value() replaces the old one, so d is not used after its value is gone. A value
         // that is no map is left for the row to refuse.
         for (const char* key : {"stats", "bridges", "flags"})
             if (const Variant* d = cf.find_value("game", key); d && d->is_dict())
                 cf.set_value("game", key, Variant(SaveFile::mig_keys(d->dict())));
     }},
};

// The order matters. Talents are taken from the old flags before the story step clears all flags,
// and the return to goal 17 erases "ended" before the sale step tests for it. These steps run
// after all rows were taken, so what they set is final.
const std::vector<SaveFile::RunStep> RUN_STEPS = {
    // From before the bridges broke: every bridge stands.
    {"every bridge standing",
     [](const SaveVersions& v) { return v.world < WorldVersion::BrokenBridges; },
     [](const ConfigFile&, RunState& run) {
         // Overwrites whatever the row read for these isles: a bridge stands when its entry equals
         // its full cost.
         for (const auto& [isle, cost] : rules::BRIDGE_COST) run.bridges[isle] = cost;
     }},
    // Talents were once kept as flags "t_<id>": such a flag gives the talent.
    {"old talent flags", [](const SaveVersions&) { return true; },
     [](const ConfigFile&, RunState& run) {
         // A flag "t_x" gives talent "x" level 1 if there is a talent of that id. A higher level
         // stays, and the flag is left in place, so running this on every load changes nothing the
         // second time.
         for (const FlagKey& f : run.flags) {
             if (f.rfind("t_", 0) != 0 || !run::talent_def(f.substr(2))) continue;
             int& lv = run.talent_lv[f.substr(2)];
             lv = std::max(lv, 1);
         }
     }},
    // From before the goal list of today: the story starts again.
    {"story started again",
     [](const SaveVersions& v) { return v.quest < QuestVersion::GoalList2; },
     [](const ConfigFile&, RunState& run) {
         // Only the goal and the flags go; money, tools, talents and the other values just read
         // are kept.
         run.goal = 0;
         run.flags.clear();
     }},
    // From before the later chapters were rewritten: back to their start.
    {"back to goal 17",
     [](const SaveVersions& v) { return v.world < WorldVersion::LaterChapters; },
     [](const ConfigFile&, RunState& run) {
         // A goal of 25 becomes 17, while one of 12 is left alone along with its flags and marks.
         // A story just started again is at 0 and so passes untouched.
         if (run.goal < 17) return;
         run.goal = 17;
         for (const char* f : {"dry", "left", "ended"}) run.flags.erase(f);
         for (const char* m : {"17", "18", "19"}) run.marks.erase(m);
     }},
    // A green final choice is no sale until the ending is reached.
    {"no sale before the ending", [](const SaveVersions&) { return true; },
     [](const ConfigFile&, RunState& run) {
         // Once "ended" is set, "sold" is a true result and stays. Before that it is erased only
         // for a "green" final choice; any other choice leaves it.
         if (run.flags.count("ended")) return;
         auto it = run.choices.find("final");
         if (it != run.choices.end() && it->second == "green") run.flags.erase("sold");
     }},
    // Play time was once kept among the counters.
    {"play time from the counters", [](const SaveVersions&) { return true; },
     [](const ConfigFile& cf, RunState& run) {
         // Looks in the saved file, not in run: there a play time of 0 could mean either a missing
         // key or a real zero. With a finite number in the file, the value the row took stands.
         const Variant* v = cf.find_value("game", "play_s");
         if (v && v->is_number() && std::isfinite(v->as_real())) return;
         run.play_s = std::max(0.0, double(run.stats.get("play_s", 0)));
     }},
};

}  // namespace

// Old name first, new name second. Two old names may share a new one, as PASIR and LANDAI both
// become PESISIR. No new name is also an old one, so a key is renamed at most once and the order
// of the pairs does not matter; a new pair should keep to that.
const std::vector<std::pair<std::string, std::string>> SaveFile::OLD_ISLES = {
    {"MEGAH", "KELABU"}, {"RIMBANI", "LINDUNG"}, {"WANA", "RIMBA"}, {"PASIR", "PESISIR"},
    {"GAMBUT", "RAWA"}, {"GOSONG", "BARA"}, {"BATU", "CADAS"}, {"KARANG", "TELUK"},
    {"LANDAI", "PESISIR"}, {"REDAM", "RAWA"}};

const std::vector<SaveFile::Key>& SaveFile::keys() { return KEYS; }
const std::vector<SaveFile::FileStep>& SaveFile::file_steps() { return FILE_STEPS; }
const std::vector<SaveFile::RunStep>& SaveFile::run_steps() { return RUN_STEPS; }

// cf is not cleared first, so a key whose row puts out nothing keeps what cf already held. A row
// that returns a nil Variant is different from one that returns nothing: its value is still handed
// to set_value().
void SaveFile::write(const RunState& run, const SaveExtras& x, ConfigFile& cf) {
    const Out out{run, x};
    for (const Key& k : KEYS)
        if (Put v = k.put(out)) cf.set_value(k.section, k.key, std::move(*v));
}

// A missing or unusable number counts as 1, so a save without these keys is treated as an old one.
// A number above the known versions is kept as it is.
SaveVersions SaveFile::versions(const ConfigFile& cf) {
    auto num = [&](const char* key) {
        const Variant* v = cf.find_value("game", key);
        return v ? to_int(*v, 1) : 1;
    };
    return {QuestVersion(num("quest_v")), WorldVersion(num("world_v"))};
}

// The versions are read before anything is changed, and every step and row is judged by them.
void SaveFile::read(const ConfigFile& saved, RunState& run, SaveExtras& x) {
    const SaveVersions ver = versions(saved);
    // The file steps change keys, so they work on a copy. The run steps at the end are given the
    // untouched original.
    ConfigFile cf = saved;
    for (const FileStep& s : FILE_STEPS)
        if (s.applies(ver)) s.run(cf);
    In in{run, x};
    for (const Key& k : KEYS) {
        if (!k.take) continue;
        // A key that is in the file but belongs to a later world version than the save is treated
        // as missing. The row is still called, with nil, so that its field gets its default
        // instead of keeping what run held before.
        const Variant* v = ver.world >= k.since ? cf.find_value(k.section, k.key) : nullptr;
        k.take(v ? *v : Variant::nil(), in);
    }
    for (const RunStep& s : RUN_STEPS)
        if (s.applies(ver)) s.run(saved, run);
}

int SaveFile::progress_sig(const RunState& run) {
    std::vector<const Key*> rows;
    for (const Key& k : KEYS)
        if (k.sig > 0) rows.push_back(&k);
    // Sorted by sig, not by file order, so rows can be moved in the table without changing the
    // result. The numbers must differ, since std::sort gives equal ones no fixed order.
    std::sort(rows.begin(), rows.end(), [](const Key* a, const Key* b) { return a->sig < b->sig; });
    // Empty extras are enough, because the rows with a sig read only from the run. A signed row
    // that used the extras would hash their defaults.
    const SaveExtras none;
    const Out out{run, none};
    VariantArray a;
    // A row that puts out nothing still takes its place, as nil, so the values after it do not
    // move up.
    for (const Key* k : rows) a.push_back(k->put(out).value_or(Variant()));
    const std::string text = eng::write_literal(Variant(std::move(a)));
    // FNV-1a: stable across runs and builds, unlike std::hash.
    uint32_t h = 2166136261u;
    // Read as unsigned char, because a byte above 0x7f would otherwise be sign-extended where char
    // is signed and give another hash there. The multiplication wraps at 32 bits, as the hash
    // needs.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    // Clearing the top bit keeps the result from 0 to INT_MAX: 0x80000005 becomes 5.
    return int(h & 0x7fffffff);
}

// Renames a key that is an old name or ends in "_" and one: "PASIR" gives "PESISIR" and "x_PASIR"
// gives "x_PESISIR", but "xPASIR" stays. The size test comes first, so there is always a character
// before the name to compare with "_".
std::string SaveFile::mig_key(const std::string& key) {
    std::string k = key;
    for (const auto& [old_name, new_name] : OLD_ISLES) {
        if (k == old_name) {
            k = new_name;
        } else if (k.size() > old_name.size() &&
                   k.compare(k.size() - old_name.size(), old_name.size(), old_name) == 0 &&
                   k[k.size() - old_name.size() - 1] == '_') {
            k = k.substr(0, k.size() - old_name.size()) + new_name;
        }
    }
    return k;
}

VariantDict SaveFile::mig_keys(const VariantDict& d) {
    // Where two old keys become one, the one met later wins: set() keeps the
    // first one's place and takes the later value.
    VariantDict out;
    // {"PASIR": 1, "LANDAI": 2} becomes {"PESISIR": 2}. Integer keys come out as text here, which
    // the rows that read these maps turn them into anyway.
    for (const auto& [k, v] : d) out.set(mig_key(key_text(k)), v);
    return out;
}
