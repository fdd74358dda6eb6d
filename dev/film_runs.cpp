// Film runs, journal thumbnails and movie capture: every film played shot by
// shot with a picture of each (--films), the journal's thumbnails cut from
// the chapter and ending films (--banners), and timed sequences at the
// game's own pace to be recorded from outside (--movie=); kinds beginning
// with "trailer" go on to the trailer capture (dev/trailer_capture.cpp).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.hpp"
#include "core/game.hpp"
#include "dev/dev_plans.hpp"
#include "dev/film_stage.hpp"
#include "dev/thumb_image.hpp"
#include "dev/trailer_capture.hpp"
#include "engine/core/log.hpp"
#include "engine/io/paths.hpp"
#include "hud/hud.hpp"
#include "hud/log_screen.hpp"
#include "story/cinema.hpp"
#include "story/story_log.hpp"
#include "seams/cinema_iface.hpp"

namespace fs = std::filesystem;

namespace {

using Fn = std::function<void()>;
std::string str(const char* s) { return s; }

Cinema* cinema() { return dynamic_cast<Cinema*>(Game.cinema); }

std::string arg_value(const std::vector<std::string>& args, const std::string& key) {
    for (const auto& a : args)
        if (a.rfind(key, 0) == 0) return a.substr(key.size());
    return "";
}

// The goal, flags and "sold" of a film about to play, so it sees the story at
// its chapter's start and is not taken for seen.
void ready_film(const std::string& id) {
    Game.goal = film_stage::goal_of(id);
    Game.flags.erase("cine_" + id);
    if (id == "end_gemilang") Game.flags.insert("sold");
    else Game.flags.erase("sold");
}

// The state of the film run between its cycles.
struct FilmCycle {
    std::vector<std::string> ids;
    size_t next = 0;
    bool ended = false;
};

void film_tick(dev_shot& d, FilmCycle& st) {
    Cinema* c = cinema();
    if (st.ended) return;
    if (c && c->active()) {
        // The picture of this cycle holds the shot's whole text.
        c->_full = true;
        return;
    }
    if (st.next >= st.ids.size()) {
        st.ended = true;
        d.end(0);
        return;
    }
    const std::string id = st.ids[st.next++];
    ready_film(id);
    d.say("FILM " + id + " goal=" + std::to_string(Game.goal));
    if (Game.cinema) Game.cinema->play_now(id, {});
    // The film's first shot is placed on the frames after its start, which
    // types its text afresh; its picture must hold the whole text too.
    d.row(d._f + 2, "call", std::function<void()>([] {
              if (Cinema* cc = cinema(); cc && cc->active()) cc->_full = true;
          }));
}

void film_next(FilmCycle&) {
    Cinema* c = cinema();
    // During a switch the next cycle pictures the same shot again.
    if (c && c->active() && !c->_switching) c->_next_shot();
}

std::string assets_folder() {
    fs::path p = fs::absolute(fs::path(eng::paths::assets_root()));
    return p.lexically_normal().string();
}

}  // namespace

bool dev_plans::films(dev_shot& d, DevScene*, const DevChoice&) {
    const auto args = d.args();
    std::string path = arg_value(args, "--path=");
    if (path != "green") {
        if (!path.empty() && path != "gold")
            eng::log::warning("dev_shot: --path=" + path + " is neither gold nor green; the films take gold");
        path = "gold";
    }
    auto st = std::make_shared<FilmCycle>();
    const std::string one = arg_value(args, "--film=");
    if (!one.empty()) {
        if (!Cinema::film_exists(one)) {
            d.fail("dev_shot: --film=" + one + " names no film");
            return false;
        }
        st->ids = {one};
    } else {
        st->ids = film_stage::film_list();
    }
    film_stage::film_preset(path);
    for (int n = 0; n < film_stage::FILM_CYCLES; ++n) {
        const int f0 = film_stage::cycle_start(n);
        char name[16];
        std::snprintf(name, sizeof name, "f%03d", n);
        d.row(f0, "call", Fn([&d, st] { film_tick(d, *st); }));
        d.row(f0 + 60, "shot", std::string(name));
        d.row(f0 + 79, "call", Fn([st] { film_next(*st); }));
    }
    return true;
}

bool dev_plans::banners(dev_shot& d, DevScene*, const DevChoice&) {
    film_stage::story_staging();
    const std::string folder = (fs::path(assets_folder()) / "banners").string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The grids the bake makes the same PNGs of, for the sources under assets/src/banners/.
    const std::string grids = (fs::path(d.dir) / "banners").string();
    fs::create_directories(grids, ec);
    const auto pal = std::make_shared<thumb_image::Palette>(
        thumb_image::read_palette(std::string(ISLES_SOURCE_DIR) + "/assets/src/palette.txt"));
    if (pal->empty()) eng::log::warning("dev_shot: the palette cannot be read; thumbnails take colours of their own");
    // How far the last slot was held back because the film before was still ending.
    auto late = std::make_shared<int>(0);
    const std::vector<std::string> ids = film_stage::thumb_list();
    for (size_t n = 0; n < ids.size(); ++n) {
        const std::string id = ids[n];
        const int f0 = film_stage::thumb_slot(int(n));
        auto start = std::make_shared<Fn>();
        *start = [&d, id, folder, grids, pal, late, start] {
            Cinema* c = cinema();
            if (c && c->active()) {
                // The film before is still in its closing fade: start on the frame it is idle.
                ++*late;
                d.row(d._f + 1, "call", *start);
                return;
            }
            ready_film(id);
            if (Game.cinema) Game.cinema->play_now(id, {});
            const int skips = film_stage::thumb_skips(id);
            for (int s = 0; s < skips; ++s)
                d.row(d._f + 30 + 70 * s, "call", Fn([] {
                          if (Cinema* cc = cinema(); cc && cc->active()) cc->_next_shot();
                      }));
            const int fc = d._f + 30 + 70 * skips + 90;
            d.row(fc, "call", Fn([] {
                      if (Cinema* cc = cinema()) cc->clean = true;
                  }));
            d.row(fc + 4, "call", Fn([&d, id, folder, grids, pal] {
                      d.take_picture("", [&d, id, folder, grids, pal] {
                          const eng::Image view = d.capture();
                          eng::Image th = thumb_image::cut_and_scale(view);
                          const thumb_image::Palette own = thumb_image::with_ramps(th, *pal);
                          th = thumb_image::on_palette(th, own);
                          // A folder that could not be made fails the write silently.
                          th.save_png((fs::path(folder) / (id + ".png")).string());
                          std::ofstream g(fs::path(grids) / (id + ".pix"), std::ios::trunc);
                          g << thumb_image::pix_text(th, own,
                                                     "Journal thumbnail of the film " + id +
                                                         " (build/isles --shot=DIR --banners)",
                                                     pal->colours.size());
                          d.say("BANNER " + id + " " + std::to_string(view.width()) + "x" +
                                std::to_string(view.height()));
                          if (Cinema* cc = cinema()) {
                              cc->clean = false;
                              if (cc->active()) cc->_finish();
                          }
                      });
                  }));
            if (id == film_stage::thumb_list().back())
                d.row(film_stage::THUMB_END + *late, "quit", str(""));
        };
        d.row(f0, "call", *start);
    }
    return true;
}

bool dev_plans::movie(dev_shot& d, DevScene* sc, const DevChoice& c) {
    const std::string kind = c.value;
    film_stage::story_staging();
    Game.stats["picked"] = 900;
    film_stage::clear_weather();
    if (kind.rfind("trailer", 0) == 0) return TrailerCapture::start(d, kind);
    if (kind.rfind("film:", 0) == 0) {
        const std::string id = kind.substr(5);
        if (!Cinema::film_exists(id)) {
            d.fail("dev_shot: --movie=film:" + id + " names no film");
            return false;
        }
        Game.goal = film_stage::goal_of(id);
        Game.choices = {{"karang", "green"}};
        d.row(30, "call", Fn([id] {
                  if (Game.cinema) Game.cinema->play_now(id, {});
              }));
        auto ending = std::make_shared<bool>(false);
        for (int k = 0; k < 6000; ++k)
            d.row(40 + 10 * k, "call", Fn([&d, ending] {
                      if (*ending || (Game.cinema && Game.cinema->active())) return;
                      *ending = true;
                      d.row(d._f + d.frames(0.6), "quit", str(""));
                  }));
        return true;
    }
    if (kind == "log") {
        Game.goal = 23;
        Game.choices = {{"karang", "green"}, {"landai", "gold"}};
        Game.flags.insert("elder");
        for (int i = 1; i <= 8; ++i) Game.flags.insert("cine_ch" + std::to_string(i));
        StoryLog::dev_seen = {"setengah"};
        d.row(30, "call", Fn([] {
                  if (HudIface* h = Game._hud()) h->open_log();
              }));
        d.row(70, "call", Fn([] {
                  auto* h = dynamic_cast<Hud*>(Game._hud());
                  if (auto* ls = h ? h->screen_as<LogScreen>("log") : nullptr) ls->_log.sel = {0, 0};
              }));
        for (const auto& [f, act] : film_stage::log_tour()) d.row(f, "tap", act);
        d.row(film_stage::LOG_END, "quit", str(""));
        return true;
    }
    if (kind == "walk") {
        const auto home = sc ? sc->point("home_pt") : std::nullopt;
        if (!home) {
            // Only the isles have the hut door the walk starts from.
            if (!sc)
                d.fail("dev_shot: the walk movie needs the isles scene, which " + dev_shot::NOT_BUILT);
            else if (sc->name() != "Garden")
                d.fail("dev_shot: the walk movie starts in the isles (--scene=garden), not in \"" + sc->name() + "\"");
            else
                d.fail("dev_shot: the isles scene names no hut door (home_pt) for the walk movie to start from");
            return false;
        }
        Game.goal = 3;
        Game.money = 240;
        Game.clock_h = 9.0;
        d.row(30, "place", *home + eng::Vec2{-40, 90});
        for (const auto& leg : film_stage::walk_legs()) {
            for (const auto& a : leg.actions) {
                d.row(leg.from, "press", a);
                d.row(leg.from + film_stage::LEG_HOLD, "release", a);
            }
        }
        d.row(604, "press", str("swing"));
        d.row(654, "release", str("swing"));
        d.row(684, "call", Fn([] {
                  Game.basket.push_back("ffb");
                  Game.basket_changed.emit();
                  Game.money += 50;
                  Game.money_changed.emit();
              }));
        d.row(724, "call", Fn([] {
                  Game.basket.push_back("ffb");
                  Game.basket_changed.emit();
              }));
        d.row(784, "quit", str(""));
        return true;
    }
    // Any other kind: the staging alone, to be recorded until it is closed.
    eng::log::warning("dev_shot: the movie kind \"" + kind + "\" has no sequence; the staged state runs until closed");
    return true;
}
