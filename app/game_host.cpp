/*
 * Answers each question about the window, the world and the system by asking the engine or Game at
 * the moment of the call; the class declares no fields of its own. Window questions go through
 * display_app(), so a headless run and a run without an App get the same answers: no display, not
 * fullscreen, an empty GPU name.
 */
#include "app/game_host.hpp"

#include "core/game.hpp"
#include "seams/hud_iface.hpp"
#include "seams/world_scene.hpp"
#include "engine/app/app.hpp"
#include "engine/os/system.hpp"
#include "services/gfx.hpp"

namespace {
eng::App* display_app() {
    eng::App* a = eng::App::current();
    return a && !a->headless() ? a : nullptr;
}
}  // namespace

bool GameHost::has_display() const { return display_app() != nullptr; }

bool GameHost::is_mobile() const { return eng::os::has_feature("mobile"); }

bool GameHost::is_fullscreen() const {
    eng::App* a = display_app();
    return a && a->is_fullscreen();
}

void GameHost::set_fullscreen(bool on) {
    // Game is only asked to toggle, so the current state is compared first; without that, asking
    // for fullscreen while in it would leave it.
    if (eng::App* a = display_app(); a && a->is_fullscreen() != on) Game.toggle_fullscreen();
}

std::optional<eng::Vec2> GameHost::player_position() const {
    WorldScene* w = Game._world();
    return w ? w->player_position() : std::nullopt;
}

void GameHost::pause_from_background() {
    HudIface* h = Game._hud();
    // An open menu stays as it is; "pause" is set only when the menu state is empty.
    if (h && h->menu_state().empty()) h->_set_menu("pause");
}

std::string GameHost::os_version() const { return eng::os::os_version(); }

std::string GameHost::gpu_name() const {
    eng::App* a = display_app();
    return a ? a->adapter_name() : std::string();
}

std::string GameHost::platform_user_name() const { return Game.steam_name(); }

// 0 is also the answer while Game.gfx is null, so it does not prove that preset 0 was chosen.
int GameHost::gfx_preset() const { return Game.gfx ? Game.gfx->preset() : 0; }

std::string GameHost::scheme() const { return Game._scheme(); }

double GameHost::fps() const { return Game.gfx ? Game.gfx->fps_shown() : 0.0; }
