// The isles scene: start-up, terrain kinds and the standing tests.
#include "scenes/garden.hpp"
#include "scenes/garden_systems.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "hud/hud.hpp"
#include "scenes/garden_ground.hpp"
#include "scenes/isles_curtain.hpp"
#include "scenes/port_data.hpp"
#include "world/ambient_life.hpp"
#include "world/player.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/sprite2d.hpp"
#include "world/ysort.hpp"

namespace {
constexpr uint8_t KIND_BITS = garden::GROUND_KIND_BITS, SOIL_BIT = garden::GROUND_SOIL_BIT;

int64_t cell_key(int64_t cx, int64_t cy) { return Garden::_cell_key(cx, cy); }
}  // namespace

Garden::Garden() : world_base("Garden") {}

Garden::~Garden() {
    // Left before its isles came in (Continue into the city): what was read
    // ahead is not held through the harbour; the next visit reads its files.
    if (!_isles_in) IslesPreload::drop();
}

void Garden::register_in(eng::SceneTree& tree) {
    if (!tree.has_scene(GameCore::SCENE_GARDEN))
        tree.register_scene(GameCore::SCENE_GARDEN, [] { return std::make_unique<Garden>(); });
}

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void Garden::_ready() {
    // Start-up began decoding the isles' pictures on workers: the title comes
    // up now, over a still of the sea, and the isles come in behind it once
    // their pictures are decoded and the title has been on the screen.
    if (IslesPreload::pending()) {
        make_hud("LINDUNG", true);
        add_child<IslesCurtain>([this] { _build_isles(IslesPreload::take()); }, hud);
        return;
    }
    _build_isles(IslesPreload::take());
}

void Garden::_build_isles(std::optional<IslesPreload::Pictures> pics) {
    if (_isles_in) return;
    // The big pictures are only drawn: held as draw-only textures before
    //    the world base asks for them, so their pixels leave once uploaded.
    for (auto& f : garden::parse(Game.read_json("garden"), data))
        eng::log::error("Data pulau salah: " + f.name + ": " + f.detail);
    _fix_world_size();
    // Where nothing draws for real (headless, no application) they keep only
    //    their size; so does the water mask, since the isles' rain reads the
    //    terrain kinds and the bridge gaps then need no painted water.
    const eng::App* app = eng::App::current();
    const bool headless = !app || app->headless();
    if (headless) Game.assets.set_size_only(true);
    mask_size_only = headless;
    // What was decoded ahead is taken as it is; whatever is missing or broken
    //    among it is read here again, and logged as ever.
    std::optional<garden::Ground> ground;
    if (pics) {
        if (!headless) _add_background(std::move(pics->bg));
        if (!headless && pics->water) water_mask_ahead = eng::Texture::from_image(std::move(*pics->water), "garden_water");
        ground = std::move(pics->ground);
        pics.reset();
    } else if (!headless) {
        _add_background(std::nullopt);
    }
    Game.assets.tex_draw_only("garden_bg");
    setup_world("garden_bg", data.w, data.h, "LINDUNG", true);
    off = data.off;
    _read_ground(std::move(ground));
    truck = data.truck;
    angk = data.angkong;
    pon = data.pondok;
    pon_anchor = data.pondok_anchor;
    boat = data.boat;
    dock = data.dock;
    dock_lamp = data.dock_lamp;
    home_pt = pon + eng::Vec2{-62, -8};
    // The builders; later ones see the obstacles and places of earlier ones.
    _place_giant();
    _plan_mill_yard();
    _scan_dock();
    _find_bridges();
    // The gaps are painted: from here nothing reads the mask on this side
    //    (the rain reads the kinds), so its pixels go once it is drawn and a
    //    mended gap goes up as a patch.
    if (water_mask) water_mask->set_draw_only();
    _plan_clearings();
    _build_trees();
    _build_props();
    _build_hens();
    _build_mill();
    _build_bench();
    _build_giant();
    _build_volcanoes();
    _build_npcs();
    _place_player();
    cam_f = player->pos_f + eng::Vec2{0, -6};
    _connect_player();
    _add_lights();
    _build_ambient();
    _place_darma();
    add_player_reflection();
    hud->hint = Hud::CONTROL_HINT;
    _harm_start();
    _isles_in = true;
    update_common(0.0);
}

bool Garden::place_player(eng::Vec2 p) {
    if (_isles_in) return world_base::place_player(p);
    // The title's Continue before the isles are in: the body goes there once they are.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    _place_later = p;
    return true;
}

void Garden::_add_background(std::optional<eng::IndexedPixels> ahead) {
    if (Game.assets.has_texture("garden_bg")) return;
    std::string why;
    if (!ahead) {
        const std::string path = eng::paths::resolve_asset(BG_FILE);
        std::vector<uint8_t> file;
        if (path.empty() || !eng::files::read_bytes(path, file, &why)) {
            if (why.empty()) why = "tidak ada";
        } else {
            ahead = eng::decode_indexed(std::move(file), &why);
        }
    }
    if (ahead && (ahead->w != data.w || ahead->h != data.h)) {
        why = "ukuran " + std::to_string(ahead->w) + " x " + std::to_string(ahead->h) + ", dunia " +
              std::to_string(data.w) + " x " + std::to_string(data.h);
    } else if (ahead) {
        if (auto t = eng::Texture::indexed(std::move(*ahead), "garden_bg")) {
            Game.assets.add_texture("garden_bg", std::move(t));
            return;
        }
        why = "warna atau piksel tidak cocok";
    }
    // Drawn from the PNG then, at four bytes a pixel.
    eng::log::error(std::string("Berkas latar rusak: ") + BG_FILE + ": " + why + "; dibaca dari gambarnya");
}

void Garden::_fix_world_size() {
    if (data.w > 0 && data.h > 0) return;
    // No usable size in the data: the isles take their terrain picture's, so
    // the world is the one drawn, never an empty one.
    const auto pic = port::sizes_in(eng::paths::assets_root())("garden_kind");
    const int w = pic ? pic->w : DEFAULT_W, h = pic ? pic->h : DEFAULT_H;
    eng::log::error("Data pulau salah: ukuran dunia tidak terbaca; pulau memakai ukuran " + std::string(pic ? "gambarnya " : "bawaan ") +
                    std::to_string(w) + "x" + std::to_string(h));
    data.w = w;
    data.h = h;
}

void Garden::_place_player() {
    eng::Vec2 at = Game.spawn_tag == "dock" ? dock + eng::Vec2{-6, -2} : data.spawn;
    if (Game.spawn_pos) {
        // A saved position is outside input: off the map or in the sea, the
        // player starts on the nearest ground or at the scene's spawn.
        at = stand_near(*Game.spawn_pos, data.spawn, "the saved position");
        Game.spawn_pos.reset();
    }
    if (_place_later) {
        at = stand_near(*_place_later, data.spawn, "the saved position");
        _place_later.reset();
    }
    Game.spawn_tag.clear();
    player->place(at);
}

void Garden::_add_lights() {
    add_light(player, {5, -10}, 58, 0.95);
    add_light(nullptr, pon + eng::Vec2{6, -20}, 46, 0.85);
    add_light(nullptr, dock_lamp + eng::Vec2{0, -20}, 42, 0.85);
    add_light(nullptr, truck + eng::Vec2{26, -2}, 30, 0.7);
    life->add_moth_lamp(pon + eng::Vec2{6, -20});
    life->add_moth_lamp(dock_lamp + eng::Vec2{0, -22});
}

void Garden::_place_darma() {
    const eng::Vec2 from = home_pt + eng::Vec2{-26, 12};
    darma_pt = from;
    bool found = false;
    for (int r = 0; r <= 56 && !found; r += 4) {
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            const eng::Vec2 p = from + eng::Vec2{r * std::cos(a), r * std::sin(a) * 0.5};
            if (can_stand(p) && kind_at(p) <= 2) {
                darma_pt = p;
                found = true;
                break;
            }
        }
    }
    darma_pt = {std::round(darma_pt.x), std::round(darma_pt.y)};
    darma = add_npc(3, darma_pt);
    add_npc_shadow(darma_pt + eng::Vec2{3, 0}, 7, 2);
    darma_placed = true;
}

// ---------------------------------------------------------------------------
// Terrain kinds
// ---------------------------------------------------------------------------

void Garden::_read_ground(std::optional<garden::Ground> ahead) {
    // Read ahead on a worker and whole: taken as it is.
    if (ahead && ahead->w == WW && ahead->h == WH && ahead->px.size() == size_t(WW) * size_t(WH)) {
        _gw = ahead->w;
        _gh = ahead->h;
        _ground = std::move(ahead->px);
        return;
    }
    // The bake's one-byte-a-pixel file, read straight into the table kept.
    const std::string path = eng::paths::resolve_asset(GROUND_FILE);
    std::string why;
    std::vector<uint8_t> file;
    if (path.empty() || !eng::files::read_bytes(path, file, &why)) {
        if (why.empty()) why = "tidak ada";
    } else if (auto g = garden::decode_ground(std::move(file), &why)) {
        if (g->w == WW && g->h == WH) {
            _gw = g->w;
            _gh = g->h;
            _ground = std::move(g->px);
            return;
        }
        why = "ukuran " + std::to_string(g->w) + " x " + std::to_string(g->h) + ", dunia " + std::to_string(WW) +
              " x " + std::to_string(WH);
    }
    // A broken or stale file: the kinds come from the pictures, as slow as that is.
    eng::log::error(std::string("Berkas tanah rusak: ") + GROUND_FILE + ": " + why + "; dibaca dari gambarnya");
    _read_ground_pictures("garden_kind", "garden_bg");
}

void Garden::_read_ground_pictures(const std::string& kind_name, const std::string& bg_name) {
    auto kinds = Game.assets.mapped(kind_name, [](uint8_t r, uint8_t g, uint8_t b, uint8_t) {
        return garden::Kinds::classify(r, g, b);
    });
    auto soil = Game.assets.mapped(bg_name, [](uint8_t r, uint8_t g, uint8_t, uint8_t) {
        return uint8_t(r > g ? 1 : 0);
    });
    std::vector<uint8_t> k, s;
    int w = 0, h = 0;
    if (kinds) {
        w = kinds->width();
        h = kinds->height();
        k = std::move(kinds->bytes());
        if (w != WW || h != WH)
            eng::log::error("Gambar jenis tanah salah ukuran: " + std::to_string(w) + " x " + std::to_string(h));
    }
    if (soil && soil->width() == w && soil->height() == h) s = std::move(soil->bytes());
    else if (soil) eng::log::error("Gambar latar tidak sebesar gambar jenis tanah");
    _set_ground(w, h, k, s);
}

void Garden::_set_ground(int w, int h, const std::vector<uint8_t>& kinds, const std::vector<uint8_t>& soil) {
    if (w <= 0 || h <= 0 || kinds.size() < size_t(w) * size_t(h)) {
        if (w != 0 || h != 0 || !kinds.empty()) eng::log::error("Jenis tanah tidak lengkap");
        _gw = _gh = 0;
        _ground.clear();
        return;
    }
    _gw = w;
    _gh = h;
    _ground.assign(kinds.begin(), kinds.begin() + ptrdiff_t(size_t(w) * size_t(h)));
    const bool with_soil = soil.size() >= _ground.size();
    for (size_t i = 0; i < _ground.size(); ++i) {
        _ground[i] &= KIND_BITS;
        if (with_soil && soil[i]) _ground[i] |= SOIL_BIT;
    }
}

int Garden::kind_at(eng::Vec2 p) const {
    // Clamped to the picture's own size, so a picture smaller than the world
    // never reads past its end.
    if (_ground.empty()) {
        static bool told = false;
        if (!told) eng::log::error("Jenis tanah kosong: semua rumput");
        told = true;
        return 1;
    }
    const int x = std::clamp(int(std::floor(std::isfinite(p.x) ? p.x : 0)), 0, _gw - 1);
    const int y = std::clamp(int(std::floor(std::isfinite(p.y) ? p.y : 0)), 0, _gh - 1);
    const int k = _ground[size_t(y) * size_t(_gw) + size_t(x)] & KIND_BITS;
    return k >= 1 && k <= 5 ? k : 1;
}

bool Garden::_is_soil(eng::Vec2 p) const {
    if (_ground.empty()) return false;
    const int x = std::clamp(int(std::floor(std::isfinite(p.x) ? p.x : 0)), 0, _gw - 1);
    const int y = std::clamp(int(std::floor(std::isfinite(p.y) ? p.y : 0)), 0, _gh - 1);
    return (_ground[size_t(y) * size_t(_gw) + size_t(x)] & SOIL_BIT) != 0;
}

eng::Vec2 Garden::_v(const nlohmann::ordered_json& a) {
    if (!a.is_array() || a.size() < 2 || !a[0].is_number() || !a[1].is_number()) return {};
    return {a[0].get<double>(), a[1].get<double>()};
}

int64_t Garden::_cell4(eng::Vec2 p) {
    return _cell_key(int64_t(std::floor(p.x)) >> 2, int64_t(std::floor(p.y)) >> 2);
}

std::string Garden::isle_name(eng::Vec2 p) const { return garden::isle_name(data.isles, p); }

// ---------------------------------------------------------------------------
// Obstacles and standing tests
// ---------------------------------------------------------------------------

void Garden::_grid_add(const ObstacleEllipse& o) {
    const double w = std::max(14.0, o.rx + 1), h = std::max(12.0, o.ry + 1);
    const int64_t x0 = int64_t(std::floor(o.pos.x - w)) >> 6, x1 = int64_t(std::floor(o.pos.x + w)) >> 6;
    const int64_t y0 = int64_t(std::floor(o.pos.y - h)) >> 6, y1 = int64_t(std::floor(o.pos.y + h)) >> 6;
    for (int64_t cy = y0; cy <= y1; ++cy)
        for (int64_t cx = x0; cx <= x1; ++cx) _grid[cell_key(cx, cy)].push_back(o);
}

bool Garden::_in_pondok(eng::Vec2 p, double m) const {
    const double dx = (p.x - pon.x) / 16, dy = (p.y - pon.y) / 8;
    const double u = (dx + dy) / 2, v = (dy - dx) / 2;
    if (-3.6 - m < u && u < m && -3.2 - m < v && v < m) return true;
    return -3.15 < u && u < -1.85 && 0 <= v && v < 0.95;
}

bool Garden::solid_at(eng::Vec2 p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;
    const int64_t cx = int64_t(std::floor(p.x)) >> 6, cy = int64_t(std::floor(p.y)) >> 6;
    if (auto it = _grid.find(cell_key(cx, cy)); it != _grid.end()) {
        for (const ObstacleEllipse& o : it->second) {
            const double sc = o.t && o.t->felled ? 0.6 : 1.0;
            const double rx = o.rx * sc, ry = o.ry * sc;
            const eng::Vec2 d = p - o.pos;
            if (std::abs(d.x) < rx + 1 && std::abs(d.y) < ry + 1 && rx > 0 && ry > 0 &&
                (d.x / rx) * (d.x / rx) + (d.y / ry) * (d.y / ry) < 1)
                return true;
        }
    }
    // The buildings, then the walk mask.
    if (_in_pondok(p, 0.38)) return true;
    if (_in_mill(p, 0.3)) return true;
    if (_in_volcano(p, 1.0)) return true;
    if (is_solid(p)) return true;
    const eng::Vec2 c = angk + eng::Vec2{0, -3};
    const double ex = (p.x - c.x) / 14, ey = (p.y - c.y) / 6;
    return ex * ex + ey * ey < 1;
}

bool Garden::can_stand(eng::Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (p.x < 8 || p.x > WW - 8 || p.y < 14 || p.y > WH - 4) return false;
    if (kind_at(p) == 4) return false;
    if (_bridge_gap_cell(_cell4(p))) return false;
    if (darma_placed) {
        const double ex = (p.x - darma_pt.x) / 7, ey = (p.y - darma_pt.y) / 4;
        if (ex * ex + ey * ey < 1) return false;
    }
    if (solid_at(p)) return false;
    return !is_solid(p + eng::Vec2{4, 0}) && !is_solid(p - eng::Vec2{4, 0});
}

bool Garden::water_at(eng::Vec2 p) { return kind_at(p) == 3; }

bool Garden::open_water(eng::Vec2 p) {
    if (!(p.x > 4 && p.x < WW - 4 && p.y > 4 && p.y < WH - 4)) return false;
    const int k = kind_at(p);
    return k == 3 || k == 4;
}

int Garden::rain_surface(eng::Vec2 p) {
    const int k = kind_at(p);
    return k == 3 || k == 4 ? 1 : 0;
}

eng::Vec2 Garden::_stand_near(eng::Vec2 p, double rmax) {
    if (can_stand(p)) return p;
    for (double r = 3; r <= rmax; r += 3) {
        for (int k = 0; k < 16; ++k) {
            const double a = k * M_PI / 8;
            const eng::Vec2 q = p + eng::Vec2{r * std::cos(a), r * std::sin(a) * 0.6};
            if (can_stand(q)) return q;
        }
    }
    return p;
}
