#pragma once
// The keys of the two world scenes, as the scene tree registers them and the
// save records where a run resumes.
#include <string>

struct SceneKeys {
    static inline const std::string GARDEN = "garden";   // the isles
    static inline const std::string PORT = "port";       // the harbour city
};
