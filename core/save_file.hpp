#pragma once
// The profile save's form (save.cfg): one table of its keys in file order,
// each with how it is written and how it is read back (type-tested and
// clamped), the version that brought it and its place in the progress
// signature; the version numbers; and the steps that bring an older save up
// to date. A new saved field is one row of the table.
//
// Everything here works on values: a RunState and the SaveExtras go in, a
// settings-file object comes out, and back. Game does the rest (where the
// values come from and go to, the safe writer).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/run_state.hpp"
#include "engine/io/variant.hpp"

namespace eng {
class ConfigFile;
}

// The goal list a save was made with (key quest_v). Append only.
enum class QuestVersion : int {
    First = 1,      // the first goal list; saves without the key
    GoalList2 = 2,  // the goal list of today: older saves start the story again
};

// The world a save was made with (key world_v). Append only.
enum class WorldVersion : int {
    First = 1,          // saves without the key
    Second = 2,         // nothing that loading has to bring up to date
    BrokenBridges = 3,  // the bridges broke and are mended with wood: older saves get every bridge standing
    LaterChapters = 4,  // the chapters from goal 17 on rewritten: older saves go back to goal 17
    PlantedPalms = 5,   // the palms the player planted are remembered (planted_at)
    PlaceNames = 6,     // the places renamed (OLD_ISLES): older keys are renamed as they load
};

// What every save is written with.
inline constexpr QuestVersion QUEST_VERSION = QuestVersion::GoalList2;
inline constexpr WorldVersion WORLD_VERSION = WorldVersion::PlaceNames;

// What a save holds beside the run record.
struct SaveExtras {
    // [profile]: the summary the slot cards read without loading the run.
    std::string name;
    std::string steam_id;
    int chapter = 1;
    int level = 1;
    int land = -1;
    std::string ending;
    int64_t saved_at = 0;
    // The sky's easing values and the weather timer (kept by a reset).
    double rain = 0.0;
    double cloud = 0.0;
    double weather_timer = 180.0;
    // The film player's pending films; none without a film player (the key
    // is then left out). Read back, always a list.
    std::optional<std::vector<std::string>> pending_films;
    // While a film plays: the world as it was before it, written in place of
    // the run's weather and clock. Never set by reading.
    std::optional<std::string> world_weather;
    std::optional<double> world_clock;
    bool operator==(const SaveExtras&) const = default;
};

// The two version numbers of a save being read.
struct SaveVersions {
    QuestVersion quest = QuestVersion::First;
    WorldVersion world = WorldVersion::First;
};

class SaveFile {
public:
    // Ground items read back an area at most; more are a runaway file.
    static constexpr size_t GROUND_MAX = 2048;
    struct Out {
        const RunState& run;
        const SaveExtras& x;
    };
    struct In {
        RunState& run;
        SaveExtras& x;
    };
    // One key of the file.
    struct Key {
        const char* section;        // "profile" or "game"
        const char* key;
        WorldVersion since;         // the version that brought it: older saves read it as missing
        int sig;                    // its place in the progress signature; 0: not part of it
        // Its value in the file; none leaves the key out.
        std::optional<eng::Variant> (*put)(const Out&);
        // Takes the value (nil when missing) into the values read; null for
        // keys nothing reads back.
        void (*take)(const eng::Variant&, In&);
    };
    // A step that brings an older save's text up to date before its keys are read.
    struct FileStep {
        const char* name;
        bool (*applies)(const SaveVersions&);
        void (*run)(eng::ConfigFile&);
    };
    // A step that brings the values read from an older save up to date, after
    // every key was read; cf is the save as it was read.
    struct RunStep {
        const char* name;
        bool (*applies)(const SaveVersions&);
        void (*run)(const eng::ConfigFile& cf, RunState&);
    };

    // Old place names and the names that replace them, tried in this order.
    static const std::vector<std::pair<std::string, std::string>> OLD_ISLES;

    static const std::vector<Key>& keys();
    static const std::vector<FileStep>& file_steps();
    static const std::vector<RunStep>& run_steps();

    // The save's text form of the record and the extras, section by section.
    static void write(const RunState& run, const SaveExtras& x, eng::ConfigFile& cf);
    // The record and the extras as the save holds them, brought up to date.
    static void read(const eng::ConfigFile& cf, RunState& run, SaveExtras& x);
    static SaveVersions versions(const eng::ConfigFile& cf);
    // A hash of the keys of the signature, in their order: a run that was
    // just saved has the same one.
    static int progress_sig(const RunState& run);

    // Old place names in the keys replaced by the current ones.
    static eng::VariantDict mig_keys(const eng::VariantDict& d);
    static std::string mig_key(const std::string& key);
};
