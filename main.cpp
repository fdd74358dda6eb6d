// Entry point: the engine takes its own options and opens the window (or
// runs headless), the global game object starts up as the tree's autoload,
// and the first world scene opens.
#include "build_paths.hpp"
#include <algorithm>
#include <charconv>
#include <string>

#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/node/scene_tree.hpp"
#include "scenes/garden.hpp"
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

}  // namespace

int main(int argc, char** argv) {
    eng::App app(argc, argv);
    // A wrong engine option the run cannot do without (the watchdog) ends it
    // here, before a window opens; the engine has logged the reason.
    if (!app.options().ok()) return eng::App::BAD_OPTION_EXIT_CODE;
    eng::AppConfig cfg;
    cfg.title = "Isles";
    cfg.assets_dir = ISLES_DATA_DIR "/assets";
    app.init(cfg);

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
