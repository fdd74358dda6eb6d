#pragma once
// The four endings: their keys in order, the names the screens show and the
// line under the name on the ending screen and in the story journal.
#include <map>
#include <string>
#include <vector>

namespace rules {

inline const std::vector<std::string> ENDINGS = {"gemilang", "setengah", "lindung", "mati"};
inline const std::map<std::string, std::string> ENDING_NAMES = {
    {"gemilang", "ENDING: THE CITY OF KELABU"}, {"setengah", "ENDING: HALF WAY"},
    {"lindung", "ENDING: HELD IN TRUST"}, {"mati", "ENDING: DEAD LAND"}};

inline std::string ending_sub(const std::string& k) {
    if (k == "gemilang") return "THE COINS WENT TO THE CITY. SO DID YOU.";
    if (k == "lindung") return "THE FOREST STAYS. THE RAIN STAYS. SO DO THE NEIGHBOURS.";
    if (k == "mati") return "THE LAND IS STILL YOURS. NOTHING GROWS ON IT.";
    return "SOMETHING WAS SAVED. NOT ENOUGH, BUT SOMETHING.";
}

}  // namespace rules
