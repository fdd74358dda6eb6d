// The developer switches in their dispatch order, the choice among them and
// the staged story states the plans share.
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "dev/dev_shot.hpp"

// The table is built on the first call and shared by reference after that. Row order is priority:
// choose scans from the top and stops at the first matching row that is not a modifier, so moving
// a row can change which run wins. The two flags of a row are modifier and prefix.
const std::vector<DevSwitch>& dev_shot::switches() {
    static const std::vector<DevSwitch> table = {
        {"--tour", false, false, "harbour city walk-through"},
        {"--wx", false, false, "cars and rain"},
        {"--cinedbg", false, false, "film camera trace"},
        {"--welcome", false, false, "welcome check"},
        {"--menutest", false, false, "menu check"},
        {"--gfxfps", false, false, "frame rate by graphics option"},
        {"--gfxtest", false, false, "graphics pictures"},
        {"--v212", false, false, "progress plan v212"},
        {"--nomusic", true, false, ""},
        {"--ultra", true, false, ""},
        {"--movie=", false, true, "movie capture"},
        {"--work2", false, false, "mill worker robustness check"},
        {"--ui10", false, false, "talent, mentor and bag check"},
        {"--spots", false, false, "pictures at given points"},
        {"--npcs", false, false, "characters in view check"},
        {"--carbump", false, false, "harbour cars and the player"},
        {"--toasts", false, false, "banner and toast pictures"},
        {"--collmap", false, false, "walkability map"},
        {"--toolbreak", false, false, "tool wear check"},
        {"--touchtest", false, false, "touch controls check"},
        {"--attract", false, false, "attract tour pictures"},
        {"--stress", false, false, "stress tester"},
        {"--profstress", false, false, "player profile stress check"},
        {"--front", false, false, "front menu check"},
        {"--banners", false, false, "journal thumbnails"},
        {"--films", false, false, "film runs"},
        {"--dust", false, false, "walking dust pictures"},
        {"--v215", false, false, "plan v215"},
        {"--v210", false, false, "progress plan v210"},
        {"--probe", false, false, "walkability probes"},
        {"--work", false, false, "mill workers through a day"},
        {"--v29", false, false, "progress plan v29"},
        {"--v28", false, false, "progress plan v28"},
        {"--v27", false, false, "bridges to ending plan"},
        {"--v25", false, false, "swing frames plan"},
        {"--v24", false, false, "dock, hens, bag, mill and panels plan"},
        {"--v23", false, false, "map, profile, isles and broken tool plan"},
        {"--solid", false, false, "walkability overlay pictures"},
        {"--v21", false, false, "quest chain and first dialogs plan"},
        {"--ripehint", false, false, "ripening hint pictures"},
        {"--res", false, false, "window size picture"},
        {"--fs", false, false, "full screen pictures"},
        {"--story", false, false, "story dialogs plan"},
        {"--title", false, false, "title screen pictures"},
        {"--walk", false, false, "walk fuzz and reach map"},
        {"--dirs", false, false, "eight facing pictures"},
    };
    return table;
}

// Walks the table and looks each switch up in the arguments, so the order on the command line does
// not decide: "--stress --tour" runs --tour, whose row comes first. A modifier is seen only if no
// run switch above it matched.
DevChoice dev_shot::choose(const std::vector<std::string>& args, bool log_on, const std::string& scene) {
    DevChoice c;
    for (const DevSwitch& s : switches()) {
        const std::string sw = s.arg;
        bool hit = false;
        for (const auto& a : args) {
            // rfind from position 0 matches at the very start only, so this is a starts-with test;
            // other switches must equal the whole argument.
            if (s.prefix ? a.rfind(sw, 0) == 0 : a == sw) {
                hit = true;
                // "--movie=intro" leaves "intro" as the value, while `run` stays "--movie=", the
                // key the plan lookup needs.
                if (s.prefix) c.value = a.substr(sw.size());
                break;
            }
        }
        if (!hit) continue;
        // A run switch ends the search; a modifier sets its flag below and the scan goes on.
        if (!s.modifier) {
            c.run = sw;
            return c;
        }
        if (sw == "--nomusic") c.nomusic = true;
        if (sw == "--ultra") c.ultra = true;
    }
    // Without a run switch the camera log outranks the scene, and any scene but "Port", an empty
    // name included, falls to "isles".
    c.run = log_on ? "camlog" : scene == "Port" ? "port" : "isles";
    return c;
}

// The stages build on one another, so a flag added here reaches the later three as well. Each call
// returns a fresh set that the caller may change.
std::set<std::string> dev_shot::first_steps_flags() { return {"opening", "darma"}; }

std::set<std::string> dev_shot::met_flags() {
    auto s = first_steps_flags();
    s.insert({"sari", "jaya"});
    return s;
}

std::set<std::string> dev_shot::contract_flags() {
    auto s = met_flags();
    s.insert({"mill_seen", "contract", "tip_talent"});
    return s;
}

// The last stage holds nine flags: two first steps, two from met_flags, three from contract_flags
// and these two.
std::set<std::string> dev_shot::mill_flags() {
    auto s = contract_flags();
    s.insert({"deed", "mill"});
    return s;
}

// Replaces the game's flags as a whole: whatever was set before and is not in `set` is gone. An
// empty `extra` adds nothing.
void dev_shot::stage_flags(std::set<std::string> set, const std::string& extra) {
    if (!extra.empty()) set.insert(extra);
    Game.flags = std::move(set);
}

// Doubles dy before taking the angle, so an offset of (2, 1) gives atan2(2, 2), a quarter of pi.
// The result is in radians.
double dev_shot::aim_at(double dx, double dy) { return std::atan2(2.0 * dy, dx); }

// One log line, numbers parted by spaces: frame 21, camera (1.5, 2) and player (3, 4) give "21
// 1.500 2.000 3.000 4.000". snprintf cuts the text at the buffer's end instead of writing past it.
std::string dev_shot::camlog_line(int frame, eng::Vec2 cam, eng::Vec2 player) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d %.3f %.3f %.3f %.3f", frame, cam.x, cam.y, player.x, player.y);
    return buf;
}
