#pragma once
// What the benchmarks set up of the game, once for all of them: the baked
// assets with their text, the key hints of one scheme, a scene tree with the
// game as its autoload and graphics at a level, and the process's size. Each
// piece undoes what it set, so the next benchmark of the program starts from
// a fresh run.
#include "build_paths.hpp"
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/game.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/frame_renderer.hpp"
#include "engine/video/null_painter.hpp"
#include "services/gfx.hpp"
#include "services/input_manager.hpp"

namespace bench {

inline std::string baked_assets() { return std::string(ISLES_DATA_DIR) + "/assets"; }

// The real font and text tables.
inline void use_assets(const std::string& root = baked_assets()) {
    eng::paths::set_assets_root(root);
    Game._setup_text();
}

// Key hints drawn for one scheme ("kb" or "pad"), on the real text.
struct Keys {
    std::unique_ptr<InputManager> im = std::make_unique<InputManager>();
    explicit Keys(const char* scheme = "kb") {
        use_assets();
        im->_mobile = false;
        im->setup();
        im->set_scheme(scheme);
        Game.inp = im.get();
    }
    ~Keys() { Game.inp = nullptr; }
    Keys(const Keys&) = delete;
    Keys& operator=(const Keys&) = delete;
};

// A fresh run past the title and welcome, graphics at `preset`, and a scene
// tree with the game as its autoload; set the run up, then the scene.
struct Stage {
    std::unique_ptr<Gfx> gfx;
    std::unique_ptr<eng::SceneTree> tree;
    explicit Stage(int preset = 3, const std::string& root = baked_assets()) {
        eng::paths::set_assets_root(root);
        Game._reset_state();
        Game.title_shown = Game.welcomed = true;
        Game._setup_text();
        gfx = std::make_unique<Gfx>();
        gfx->set_preset(preset);
        Game.gfx = gfx.get();
        tree = std::make_unique<eng::SceneTree>();
        tree->add_autoload(&Game);
    }
    ~Stage() {
        tree->set_scene(nullptr);
        tree->remove_autoload(&Game);
        tree.reset();
        Game.gfx = nullptr;
        Game._reset_state();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
};

// The draw half of a frame as the window loop makes it, without a window:
// the tree's draw list, then every pass planned by a painter that draws
// nothing, at a render scale (2: as ULTRA draws).
struct Frame {
    eng::Canvas canvas;
    eng::NullPainter painter;
    eng::FrameRenderer fr{eng::FrameRenderer::world_then_screen()};
    int scale;
    explicit Frame(int render_scale = 1) : scale(render_scale) {}
    void draw(eng::SceneTree& tree) {
        canvas.clear();
        tree.draw(canvas);
        painter.begin_frame();
        fr.render(painter, canvas, scale, eng::Color(0, 0, 0, 1));
        benchmark::DoNotOptimize(painter.stats().draw_calls);
    }
    int draw_calls() const { return painter.stats().draw_calls; }
};

// The process's resident size now and its peak so far, in MB.
inline double rss_mb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline double peak_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

}  // namespace bench
