// Entry point: the engine takes its own options and opens the window (or
// runs headless), the global game object starts up as the tree's autoload,
// and the first world scene opens.
#include "build_paths.hpp"
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/core/heap.hpp"
#include "engine/core/job_pool.hpp"
#include "engine/core/log.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/atlas.hpp"
#include "scenes/garden.hpp"
#include "scenes/isles_preload.hpp"
#include "scenes/port_scene.hpp"

namespace {

// --frames=N: unattended runs end by themselves after N frames through the
// game's own quit (exit code 0). 0 when not given or not a positive number.
long long frames_arg(const eng::App& app) {
    for (const auto& a : app.user_args()) {
        if (a.rfind("--frames=", 0) != 0) continue;
        long long n = 0;
        const char* b = a.data() + 9;
        auto [p, ec] = std::from_chars(b, a.data() + a.size(), n);
        if (ec == std::errc() && p == a.data() + a.size() && n > 0) return n;
        // Through the engine's log, so the error log keeps it too.
        eng::log::warning("--frames: wrong value \"" + std::string(b) + "\", running until closed");
    }
    return 0;
}

const char* const USAGE =
    "Usage: isles [options]\n"
    "  --help                 this list, then exit\n"
    "  --version              the game's version, then exit\n"
    "  --lang=id|en           the language of this run\n"
    "  --gfx=N                the graphics level, 0 to 3\n"
    "  --offline              no store or online accounts\n"
    "  --shot=DIR             an unattended developer run, pictures in DIR\n"
    "  --frames=N             end by itself after N frames\n"
    "Engine options:\n"
    "  --headless             no window, no sound\n"
    "  --fixed-fps N          step every frame by 1/N s\n"
    "  --scene=NAME           the first world scene (garden, port)\n"
    "  --max-frames=N         end with exit code 2 after N frames\n"
    "  --assets=DIR           read the assets from DIR\n";

// The game's own options, outside developer runs (which read their plans' own).
bool known_option(const std::string& a) {
    static const char* const exact[] = {"--offline", "--trlog", "--camlog", "--dev"};
    static const char* const prefix[] = {"--lang=", "--gfx=", "--frames=", "--shot=", "--tes="};
    for (const char* e : exact)
        if (a == e) return true;
    for (const char* p : prefix)
        if (a.rfind(p, 0) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    eng::tune_heap();
    eng::App app(argc, argv);
    // A wrong engine option the run cannot do without (the watchdog) ends it
    // here, before a window opens; the engine has logged the reason.
    if (!app.options().ok()) return eng::App::BAD_OPTION_EXIT_CODE;
    const auto& args = app.user_args();
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (std::find(args.begin(), args.end(), "--version") != args.end()) {
        std::printf("isles %s\n", GameCore::VERSION.c_str());
        return 0;
    }
    const bool dev_run = std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--shot=", 0) == 0; });
    if (!dev_run)
        for (const auto& a : args)
            if (a.rfind("--", 0) == 0 && !known_option(a)) eng::log::warning("unknown option " + a + " (see --help); going on without it");
    eng::AppConfig cfg;
    cfg.title = "Isles";
    cfg.assets_dir = ISLES_DATA_DIR "/assets";
    // The sprite atlas pages decode on the other cores while the window and
    // its GL context are made: the title's first frame draws from them.
    if (!app.options().headless) {
        eng::paths::set_assets_root(app.options().assets_dir.empty() ? cfg.assets_dir : app.options().assets_dir);
        eng::AtlasIndex::assets().decode_ahead(eng::JobPool::shared());
    }
    app.init(cfg);
    // A window was wanted and there is no screen: a windowless game would run
    // unseen at full speed until killed.
    if (app.no_display()) {
        std::fputs("isles: no display found; start it on a desktop, or give --headless\n", stderr);
        return 1;
    }
    // The isles' big pictures decode on the other cores while the game starts
    // up and the title comes up, so the title waits for none of them. (Started
    // once the window is there: decoding beside the GL driver's own loading
    // made the window slower.) Developer runs set the isles up in one go, as
    // their pictures expect.
    const auto& opts = app.options();
    if (!dev_run && !app.headless() && (opts.scene.empty() || opts.scene == GameCore::SCENE_GARDEN))
        IslesPreload::start(eng::paths::assets_root());

    eng::SceneTree& tree = app.tree();
    Garden::register_in(tree);
    PortScene::register_in(tree);
    // Game lives in the tree beside every scene and starts up before the first.
    tree.add_autoload(&Game);
    Game.start_up(app.user_args());
    app.start_scene(GameCore::SCENE_GARDEN);
    if (const long long n = frames_arg(app); n > 0)
        Game.after_frames(int(std::min<long long>(n, 1 << 30)), [] { Game.quit_game(); });

    const int code = app.run();
    // The services go while the engine they use is still there.
    tree.set_scene(nullptr);
    tree.remove_autoload(&Game);
    Game._end_services();
    return code;
}
