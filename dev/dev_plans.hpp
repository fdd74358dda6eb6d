#pragma once
// The plans behind the developer switches, one function a switch, kept in
// files by theme. Each sets up its run on the driver (rows, checks, result
// lines) and answers true, or ends the run through `fail` and answers false.
// `sc` is the current world scene as the runs see it, or null before one runs.
#include <string>

#include "dev/dev_shot.hpp"

using DevPlan = bool (*)(dev_shot& d, DevScene* sc, const DevChoice& c);

namespace dev_plans {

// The plan of a switch of the dispatch table, or null for one set up by the driver itself.
DevPlan find(const std::string& run);

// Scene walk-throughs and debug pictures (tour_plans.cpp).
bool tour(dev_shot& d, DevScene* sc, const DevChoice& c);
bool wx(dev_shot& d, DevScene* sc, const DevChoice& c);
bool cinedbg(dev_shot& d, DevScene* sc, const DevChoice& c);
bool dust(dev_shot& d, DevScene* sc, const DevChoice& c);
bool story(dev_shot& d, DevScene* sc, const DevChoice& c);
bool title(dev_shot& d, DevScene* sc, const DevChoice& c);

// Feature plans of the early versions (feature_plans.cpp).
bool v27(dev_shot& d, DevScene* sc, const DevChoice& c);
bool v25(dev_shot& d, DevScene* sc, const DevChoice& c);
bool v24(dev_shot& d, DevScene* sc, const DevChoice& c);
bool v23(dev_shot& d, DevScene* sc, const DevChoice& c);
bool v21(dev_shot& d, DevScene* sc, const DevChoice& c);
bool ripehint(dev_shot& d, DevScene* sc, const DevChoice& c);

// Progress plans (progress_plans.cpp).
bool v212(dev_shot& d, DevScene* sc, const DevChoice& c);
bool v215(dev_shot& d, DevScene* sc, const DevChoice& c);
bool v210(dev_shot& d, DevScene* sc, const DevChoice& c);
bool probe(dev_shot& d, DevScene* sc, const DevChoice& c);
bool work(dev_shot& d, DevScene* sc, const DevChoice& c);
bool v29(dev_shot& d, DevScene* sc, const DevChoice& c);
bool v28(dev_shot& d, DevScene* sc, const DevChoice& c);

// Walk fuzz and maps (walk_plans.cpp).
bool walk(dev_shot& d, DevScene* sc, const DevChoice& c);
bool collmap(dev_shot& d, DevScene* sc, const DevChoice& c);
bool spots(dev_shot& d, DevScene* sc, const DevChoice& c);

// Play checks (play_checks.cpp).
bool touchtest(dev_shot& d, DevScene* sc, const DevChoice& c);
bool work2(dev_shot& d, DevScene* sc, const DevChoice& c);
bool toolbreak(dev_shot& d, DevScene* sc, const DevChoice& c);
bool ui10(dev_shot& d, DevScene* sc, const DevChoice& c);
bool npcs(dev_shot& d, DevScene* sc, const DevChoice& c);
bool carbump(dev_shot& d, DevScene* sc, const DevChoice& c);
bool toasts(dev_shot& d, DevScene* sc, const DevChoice& c);

// Menu and profile checks (menu_checks.cpp).
bool front(dev_shot& d, DevScene* sc, const DevChoice& c);
bool profstress(dev_shot& d, DevScene* sc, const DevChoice& c);
bool attract(dev_shot& d, DevScene* sc, const DevChoice& c);
bool welcome(dev_shot& d, DevScene* sc, const DevChoice& c);
bool menutest(dev_shot& d, DevScene* sc, const DevChoice& c);
bool gfxfps(dev_shot& d, DevScene* sc, const DevChoice& c);
bool gfxtest(dev_shot& d, DevScene* sc, const DevChoice& c);

// The stress tester (stress_run.cpp).
bool stress(dev_shot& d, DevScene* sc, const DevChoice& c);

// Film runs, journal thumbnails, movie and trailer capture (film_runs.cpp).
bool films(dev_shot& d, DevScene* sc, const DevChoice& c);
bool banners(dev_shot& d, DevScene* sc, const DevChoice& c);
bool movie(dev_shot& d, DevScene* sc, const DevChoice& c);

}  // namespace dev_plans
