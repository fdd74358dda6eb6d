// The profile save: what it holds, how it is written through the safe
// writer and how older saves are brought up to date when they load.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "core/save_values.hpp"
#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/files.hpp"
#include "engine/io/variant.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/clock.hpp"

using eng::ConfigFile;
using eng::Variant;
using eng::VariantArray;
using eng::VariantDict;
using namespace save_values;

namespace {

std::string fmt(const char* f, const std::string& a, int code) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, f, a.c_str(), code);
    return buf;
}

// The reason code of a failed step: the system's when it left one.
int err_code() { return errno != 0 ? errno : 1; }

void log_err(const std::string& m, const std::source_location& at = std::source_location::current()) {
    eng::log::error(m, at);
}

// ---- typed reads of outside values: a wrong kind, a non-finite or
// out-of-range number is treated as missing.

int to_int(const Variant& v, int def) {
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

int clampi(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

double to_real(const Variant& v, double def) {
    if (!v.is_number()) return def;
    const double d = v.as_real(def);
    return std::isfinite(d) ? d : def;
}

bool to_bool(const Variant& v, bool def) { return v.is_bool() ? v.as_bool() : def; }

std::string key_text(const eng::VariantKey& k) { return k.to_string(); }

// A map key that names an integer: an integer key or the decimal text of one.
std::optional<int> key_int(const eng::VariantKey& k) {
    if (k.is_int()) {
        if (k.int_value() < INT_MIN || k.int_value() > INT_MAX) return std::nullopt;
        return int(k.int_value());
    }
    const std::string& s = k.text();
    if (s.empty() || s.size() > 10) return std::nullopt;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    for (size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9') return std::nullopt;
    const long long n = std::stoll(s);
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return int(n);
}

Variant tree_state_value(const TreeState& t) {
    VariantDict d;
    if (t.stump) {
        d.set("stump", true);
        d.set("regrow", t.regrow);
        d.set("clock", t.clock);
        d.set("char", t.charred);
        d.set("bare", t.bare);
        return Variant(std::move(d));
    }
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
        t.regrow = to_real(v.get("regrow"), 1e9);
        t.clock = to_real(v.get("clock"), 0.0);
        t.charred = to_bool(v.get("char"), false);
        t.bare = to_bool(v.get("bare"), false);
        return t;
    }
    const Variant& sl = v.get("sl");
    const Variant& tm = v.get("tm");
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
    if (v.get("burn").is_number()) t.burn = to_real(v.get("burn"), 0.0);
    if (v.get("spread").is_number()) t.spread = to_real(v.get("spread"), 0.0);
    return t;
}

}  // namespace

// ---------------------------------------------------------------------------
// Safe writer and reader (core/safe_writer.cpp)
// ---------------------------------------------------------------------------

eng::FileOps& GameCore::_ops() { return _writer.ops(); }

std::string GameCore::_required_section(const std::string& path) {
    const std::string name = eng::files::file_name(path);
    if (name == SAVE_PATH) return "game";
    if (name == SETTINGS_PATH) return "settings";
    if (name == PROFILES_PATH) return "profiles";
    return "";
}

FileForm GameCore::_file_form(const std::string& path) const {
    const std::string name = eng::files::file_name(path);
    // A save's last key is its version; the index has one key only.
    if (name == SAVE_PATH) return {"game", "game", "version"};
    if (name == PROFILES_PATH) return {"profiles", "profiles", "last"};
    // The settings file ends with whatever the last of its services writes
    // last: the form is the one save_settings would write now.
    if (name == SETTINGS_PATH) {
        ConfigFile probe;
        _fill_settings(probe);
        const std::string last = probe.sections().back();
        return {"settings", last, probe.section_keys(last).back()};
    }
    return {};
}

bool GameCore::write_safely(const ConfigFile& cf, const std::string& path) { return _writer.write(cf, path); }

bool GameCore::load_safely(ConfigFile& cf, const std::string& path) { return _writer.load(cf, path); }

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

bool GameCore::save_game(bool capture_position) {
    ++save_requests;
    // 1. Developer runs write nothing unless the tools allow it.
    if (_dev_mode && !dev_save) return false;
    // 2. The settings go first, with or without a profile.
    save_settings();
    // 3.
    if (profile < 0 || profiles_root.empty()) return false;
    // 4.
    if (!_ops().make_dirs(profile_dir())) {
        log_err(fmt("SIMPAN GAGAL (%s): kode %d", profile_dir(), err_code()));
        return false;
    }
    // 5. Where to continue.
    if (capture_position) {
        if (cinema && cinema->active()) {
            const std::string rs = cinema->ret_scene();
            if (!rs.empty()) resume_scene = rs;
            resume_position = cinema->ret_pos();
        } else if (host && !attract) {
            if (auto pos = host->player_position()) {
                const eng::SceneTree* t = tree();
                const std::string scene = t ? t->current_scene_name() : std::string();
                if (!scene.empty()) {
                    resume_scene = scene;
                    resume_position = *pos;
                }
            }
        }
    }
    // 6.
    ConfigFile cf;
    _fill_save(cf);
    if (!write_safely(cf, save_path())) return false;
    // 7.
    _save_tick_ms = std::max<int64_t>(1, _tick_ms());
    _saved_sig = progress_sig();
    return true;
}

void GameCore::_fill_save(ConfigFile& cf) const {
    const char* P = "profile";
    cf.set_value(P, "name", profile_name);
    cf.set_value(P, "steam_id", steam_id);
    cf.set_value(P, "chapter", chapter_of(goal) + 1);
    cf.set_value(P, "level", level());
    cf.set_value(P, "land", isle_n0.empty() ? -1 : land_avg());
    cf.set_value(P, "ending", stats.text("ending_k"));
    cf.set_value(P, "saved_at", eng::os::unix_time_s());

    const char* G = "game";
    const bool film = cinema && cinema->active();
    cf.set_value(G, "money", money);
    cf.set_value(G, "basket", str_list(basket));
    cf.set_value(G, "resume_scene", resume_scene);
    cf.set_value(G, "resume_position", resume_position ? Variant(*resume_position) : Variant());
    cf.set_value(G, "forest_plots", true_map(forest_plots));
    {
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
        cf.set_value(G, "ground", Variant(std::move(a)));
    }
    if (tree_states_ready) {
        VariantDict d;
        for (const auto& [k, t] : tree_states) d.set(k, tree_state_value(t));
        cf.set_value(G, "tree_states", Variant(std::move(d)));
    }
    std::string w = weather;
    if (film && !cinema->ret_weather().empty()) w = cinema->ret_weather();
    cf.set_value(G, "weather", w);
    cf.set_value(G, "rain", _rain_k);
    cf.set_value(G, "cloud", _cloud_k);
    cf.set_value(G, "weather_timer", _weather_t);
    cf.set_value(G, "clock_h", cinema ? cinema->world_clock() : clock_h);
    cf.set_value(G, "tool_lv", tool_lv);
    cf.set_value(G, "tool_dur", tool_dur);
    cf.set_value(G, "bag_lv", bag_lv);
    cf.set_value(G, "seed_used", seed_used);
    cf.set_value(G, "goal", goal);
    cf.set_value(G, "quest_v", QUEST_V);
    cf.set_value(G, "flags", true_map(flags));
    if (cinema) cf.set_value(G, "pending_films", str_list(cinema->pending_films()));
    cf.set_value(G, "day", day);
    cf.set_value(G, "stats", stats_dict(stats));
    cf.set_value(G, "mill_logs", mill_logs);
    cf.set_value(G, "mill_workers", mill_workers);
    cf.set_value(G, "mill_stock", mill_stock);
    cf.set_value(G, "mill_cargo", int_map(mill_cargo));
    cf.set_value(G, "talent_lv", int_map(talent_lv));
    cf.set_value(G, "bridges", int_map(bridges));
    cf.set_value(G, "marks", int_map(marks));
    cf.set_value(G, "planted_at", str_list(planted_at));
    cf.set_value(G, "world_v", WORLD_V);
    cf.set_value(G, "choices", choices_dict(choices));
    cf.set_value(G, "setoran", setoran_dict(setoran));
    cf.set_value(G, "play_s", play_s);
    cf.set_value(G, "version", VERSION);
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

void GameCore::_load_save() {
    if (profile < 0 || profiles_root.empty()) return;
    ConfigFile cf;
    if (!load_safely(cf, save_path())) return;
    _read_save(cf);
}

void GameCore::_read_save(const ConfigFile& cf) {
    auto g = [&](const char* key) -> const Variant& {
        const Variant* v = cf.find_value("game", key);
        return v ? *v : Variant::nil();
    };
    const int quest_v = to_int(g("quest_v"), 1);
    const int world_v = to_int(g("world_v"), 1);
    // Older saves name places by their old names; the keys are brought up to
    // date before anything reads them (no step below depends on the old form).
    auto dict_of = [&](const char* key) {
        const Variant& v = g(key);
        VariantDict d = v.is_dict() ? v.dict() : VariantDict{};
        return world_v < 6 ? _mig_keys(d) : d;
    };

    // 1. The name.
    {
        const Variant* n = cf.find_value("profile", "name");
        profile_name = clean_name(n ? n->as_string() : std::string());
        if (profile_name.empty()) profile_name = default_name(profile);
    }
    // 2. Money, tools, carrier, seedlings, goal.
    money = std::max(0, to_int(g("money"), 0));
    tool_lv = clampi(to_int(g("tool_lv"), 0), 0, int(TOOLS.size()) - 1);
    const int full = TOOLS[size_t(tool_lv)].dur;
    tool_dur = clampi(to_int(g("tool_dur"), full), 0, full);
    bag_lv = clampi(to_int(g("bag_lv"), 0), 0, int(BAGS.size()) - 1);
    seed_used = clampi(to_int(g("seed_used"), 0), 0, PACK - 1);
    goal = clampi(to_int(g("goal"), 0), 0, 32);
    // 3. Talents: only ids that name one, each within its levels.
    talent_lv.clear();
    if (g("talent_lv").is_dict()) {
        for (const auto& [k, v] : g("talent_lv").dict()) {
            const std::string id = key_text(k);
            if (!talent_def(id) || !v.is_finite_number()) continue;
            talent_lv[id] = clampi(to_int(v, 0), 0, talent_max(id));
        }
    }
    // 4. Bridges and marks.
    bridges.clear();
    for (const auto& [k, v] : dict_of("bridges"))
        if (v.is_finite_number()) bridges[key_text(k)] = to_int(v, 0);
    marks.clear();
    if (g("marks").is_dict())
        for (const auto& [k, v] : g("marks").dict())
            if (v.is_finite_number()) marks[key_text(k)] = to_int(v, 0);
    // 5. Palms the player planted, from saves that knew them.
    planted_at.clear();
    if (world_v >= 5 && g("planted_at").is_array())
        for (const Variant& v : g("planted_at").array())
            if (v.is_string()) planted_at.push_back(v.as_string());
    // 6. Saves from before the broken bridges: every bridge stands.
    if (world_v < 3)
        for (const auto& [isle, cost] : BRIDGE_COST) bridges[isle] = cost;
    // 7. Flags; the old talent flags "t_<id>" give that talent.
    flags.clear();
    for (const auto& [k, v] : dict_of("flags")) {
        const std::string f = key_text(k);
        flags.insert(f);
        if (f.rfind("t_", 0) == 0 && talent_def(f.substr(2))) {
            int& lv = talent_lv[f.substr(2)];
            lv = std::max(lv, 1);
        }
    }
    // 8. Saves from before the current goal list start the story again.
    if (quest_v < 2) {
        goal = 0;
        flags.clear();
    }
    // 9.
    day = std::max(1, to_int(g("day"), 1));
    // 10. Counters: the default keys first, then every saved one.
    {
        const VariantDict saved = dict_of("stats");
        StatTable st = default_stats();
        for (const char* k : DEFAULT_STAT_KEYS) {
            const Variant* v = saved.find(k);
            st[k] = v ? to_int(*v, 0) : 0;
        }
        for (const auto& [k, v] : saved) {
            const std::string key = key_text(k);
            if (v.is_string()) st.set_text(key, v.as_string());
            else st[key] = to_int(v, 0);
        }
        stats = std::move(st);
    }
    // 11. Saves from before the later chapters were rewritten go back to the
    // chapter's start.
    if (world_v < 4 && goal >= 17) {
        goal = 17;
        for (const char* f : {"dry", "left", "ended"}) flags.erase(f);
        for (const char* m : {"17", "18", "19"}) marks.erase(m);
    }
    // 12. Done with dict_of above.
    // 13. Choices.
    choices.clear();
    if (g("choices").is_dict())
        for (const auto& [k, v] : g("choices").dict())
            if (v.is_string()) choices[key_text(k)] = v.as_string();
    if (!has_flag("ended")) {
        auto it = choices.find("final");
        if (it != choices.end() && it->second == "green") flags.erase("sold");
    }
    // 14. The quota period.
    setoran.reset();
    if (g("setoran").is_dict() && !g("setoran").empty()) {
        const Variant& s = g("setoran");
        SetoranState st;
        st.due = to_int(s.get("due"), 0);
        st.need = to_int(s.get("need"), 0);
        st.base = to_int(s.get("base"), 0);
        st.n = std::max(0, to_int(s.get("n"), 0));
        setoran = st;
    }
    // 15. Play time; older saves kept it among the counters.
    play_s = std::max(0.0, to_real(g("play_s"), double(stats.get("play_s", 0))));
    // 16. The mill.
    mill_logs = clampi(to_int(g("mill_logs"), 0), 0, MILL_LOGS);
    mill_workers = clampi(to_int(g("mill_workers"), 0), 0, 5);
    mill_stock = std::max(0.0, to_real(g("mill_stock"), 0.0));
    mill_cargo.clear();
    if (g("mill_cargo").is_dict())
        for (const auto& [k, v] : g("mill_cargo").dict())
            if (auto idx = key_int(k); idx && v.is_finite_number()) mill_cargo[*idx] = to_int(v, 0);
    // 17. Only the two world scenes can be continued in.
    resume_scene = g("resume_scene").as_string() == SCENE_PORT ? SCENE_PORT : SCENE_GARDEN;
    resume_position.reset();
    if (g("resume_position").is_vec2() && g("resume_position").all_finite())
        resume_position = g("resume_position").as_vec2();
    // 18.
    forest_plots.clear();
    if (g("forest_plots").is_dict())
        for (const auto& [k, v] : g("forest_plots").dict()) forest_plots.insert(key_text(k));
    // 19. Ground items of known kinds.
    ground.clear();
    if (g("ground").is_array()) {
        for (const Variant& e : g("ground").array()) {
            if (!e.is_dict() || !e.get("id").is_string() || !is_item(e.get("id").as_string())) continue;
            GroundItem it;
            it.id = e.get("id").as_string();
            it.area = e.get("area").is_string() ? e.get("area").as_string() : std::string("garden");
            it.x = to_real(e.get("x"), 0.0);
            it.y = to_real(e.get("y"), 0.0);
            it.hold = to_bool(e.get("hold"), true);
            it.first_pickup = to_bool(e.get("first_pickup"), false);
            ground.push_back(std::move(it));
        }
    }
    // 20. Tree states: present means the isles were built from them.
    tree_states.clear();
    tree_states_ready = g("tree_states").is_dict();
    if (tree_states_ready)
        for (const auto& [k, v] : g("tree_states").dict())
            if (auto t = tree_state_of(v)) tree_states[key_text(k)] = *t;
    // 21. The bag: known items only.
    basket.clear();
    if (g("basket").is_array())
        for (const Variant& v : g("basket").array())
            if (v.is_string() && is_item(v.as_string())) basket.push_back(v.as_string());
    _fix_seed_box();
    // 22. Weather and clock.
    weather = g("weather").as_string() == "rain" ? "rain" : "clear";
    _rain_k = std::clamp(to_real(g("rain"), 0.0), 0.0, 1.0);
    _cloud_k = std::clamp(to_real(g("cloud"), 0.0), 0.0, 1.0);
    _weather_t = std::max(0.0, to_real(g("weather_timer"), 180.0));
    clock_h = std::clamp(to_real(g("clock_h"), 8.0), 0.0, 23.99);
    // 23. The films still to come, after the flags that say which were seen.
    if (cinema) {
        std::vector<std::string> ids;
        if (g("pending_films").is_array())
            for (const Variant& v : g("pending_films").array())
                if (v.is_string()) ids.push_back(v.as_string());
        cinema->restore_pending(ids);
    }
}

std::string GameCore::_mig_key(const std::string& key) {
    std::string k = key;
    for (const auto& [old_name, new_name] : _OLD_ISLES) {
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

VariantDict GameCore::_mig_keys(const VariantDict& d) {
    // Where two old keys become one, the one met later wins: set() keeps the
    // first one's place and takes the later value.
    VariantDict out;
    for (const auto& [k, v] : d) out.set(_mig_key(key_text(k)), v);
    return out;
}
