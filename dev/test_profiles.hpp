#pragma once
// Players made and deleted by the developer runs live in a folder of the
// runs' own in the user data folder ("_test_profiles/"), never among the
// player's own: the profile root points there and saves are allowed although
// developer mode is on. The player's settings, index and profiles are not
// read or written; a run cut off half-way leaves only that folder, which no
// ordinary start looks at and the next run empties before it begins.
#include <string>

class TestProfiles {
public:
    static inline const std::string FOLDER = "_test_profiles/";
    // Points the profile root at the run's folder (made empty), lets saves
    // through and starts with no player: every test slot deleted, slot -1.
    static void use();
    // Deletes the three test players through the game's own delete.
    static void delete_all();
    // Deletes the players, removes the folder and puts the profile root back.
    static void finish();
    // The run's folder, ending with "/"; "" before use().
    static const std::string& dir() { return _dir; }

private:
    static inline std::string _dir;
    static inline std::string _old_root;
};
