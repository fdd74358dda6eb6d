/*
 * Holds the fixed schedules and staged story states that the film, thumbnail and movie plans run
 * on. The tables are built once, on first use, and the lists are handed out as const references to
 * that one copy. The staging functions write straight into the global Game, so they have to run
 * before the films and pictures that depend on them.
 */
#include "dev/film_stage.hpp"

#include <map>

#include "core/game.hpp"
#include "dev/dev_shot.hpp"

namespace film_stage {

const std::vector<std::string>& film_list() {
    static const std::vector<std::string> ids = {"ch1", "ch2", "ch3", "ch4", "ch5", "ch6", "ch7", "ch8",
                                                 "ch9", "ch10", "end_gemilang", "end_setengah", "end_lindung",
                                                 "end_mati", "pulih_return"};
    return ids;
}

const std::vector<std::string>& thumb_list() {
    // Dropping the last entry leaves 14 films, the count THUMB_END is worked out from, so the film
    // without a thumbnail has to stay last in film_list.
    static const std::vector<std::string> ids(film_list().begin(), film_list().end() - 1);
    return ids;
}

int goal_of(const std::string& id) {
    static const std::map<std::string, int> goals = {{"ch1", 1},   {"ch2", 3},   {"ch3", 7},  {"ch4", 10},
                                                     {"ch5", 14},  {"ch6", 17},  {"ch7", 20}, {"ch8", 23},
                                                     {"ch9", 26},  {"ch10", 29}};
    auto it = goals.find(id);
    return it == goals.end() ? 32 : it->second;
}

int thumb_skips(const std::string& id) {
    // Each skip takes 70 frames of the 420-frame slot: with 4 skips the picture falls 30 + 280 +
    // 90 + 4 = 404 frames in, and a fifth would push it past the slot's end.
    static const std::map<std::string, int> skips = {
        {"ch3", 0}, {"ch4", 3}, {"ch5", 1}, {"ch7", 1}, {"ch8", 2}, {"ch9", 1}, {"ch10", 3},
        {"end_gemilang", 1}, {"end_setengah", 2}, {"end_lindung", 4}, {"end_mati", 3}};
    auto it = skips.find(id);
    return it == skips.end() ? 0 : it->second;
}

void story_staging(bool bridges) {
    dev_shot::stage_flags(dev_shot::mill_flags());
    if (bridges) Game.bridges = GameCore::BRIDGE_COST;
}

void film_preset(const std::string& path) {
    for (const char* c : {"karang", "landai", "redam"}) Game.choices[c] = path;
    Game.stats["picked"] = 3000;
    Game.stats["f_RIMBA"] = 120;
    Game.stats["p_RIMBA"] = 20;
    Game.stats["f_TELUK"] = 6;
    Game.stats["f_PESISIR"] = 10;
    Game.stats["f_LINDUNG"] = 40;
    story_staging(false);
}

void clear_weather() {
    Game.weather = "clear";
    Game._cloud_k = 0.0;
    Game._rain_k = 0.0;
}

const std::vector<std::pair<int, std::string>>& log_tour() {
    // Each tap moves on from where the one before left the selection, so adding or dropping one
    // shifts what follows. The first waits for frame 98 because the movie plan opens the journal
    // at 30 and sets its selection at 70.
    static const std::vector<std::pair<int, std::string>> taps = [] {
        std::vector<std::pair<int, std::string>> t;
        for (int f : {98, 126, 154, 182, 210, 238, 266}) t.push_back({f, "move_right"});
        t.push_back({306, "move_down"});
        t.push_back({346, "move_down"});
        t.push_back({396, "move_right"});
        t.push_back({436, "move_down"});
        t.push_back({486, "move_up"});
        t.push_back({516, "move_up"});
        t.push_back({546, "move_right"});
        t.push_back({576, "move_right"});
        t.push_back({636, "interact"});
        t.push_back({696, "move_right"});
        t.push_back({756, "move_right"});
        t.push_back({806, "move_down"});
        t.push_back({856, "move_right"});
        t.push_back({916, "move_up"});
        for (int f : {986, 1016, 1046}) t.push_back({f, "move_left"});
        return t;
    }();
    return taps;
}

const std::vector<Leg>& walk_legs() {
    // Legs start 94 frames apart and are held for 70, which leaves 24 frames of rest; the last is
    // let go at 570, before the swing at 604.
    static const std::vector<Leg> legs = {{30, {"move_left"}},
                                          {124, {"move_down"}},
                                          {218, {"move_right", "move_down"}},
                                          {312, {"move_right"}},
                                          {406, {"move_up"}},
                                          {500, {"move_up", "move_left"}}};
    return legs;
}

}  // namespace film_stage
