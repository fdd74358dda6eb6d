#pragma once
// A small world scene for the tests and benchmarks of the world framework,
// before the isles exist: an isle of 800 by 480 with a pond to wade in,
// trees that sway and cast shadows, a hut cut into columns along its
// footprint, a crate that blocks walking, two people and lamps. Its pictures
// are the palette grids in tests/world/fixtures (and a background and water
// mask drawn here), baked into a folder of their own beside links to the
// build's baked assets (font, marker, shaders).
#include "build_paths.hpp"
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "engine/image/image.hpp"
#include "engine/io/json.hpp"
#include "engine/io/paths.hpp"
#include "engine/video/atlas.hpp"
#include "engine/node/scene_tree.hpp"
#include "tools/bake/pix.hpp"
#include "seams/hud_iface.hpp"
#include "hud/hud.hpp"
#include "world/ambient_life.hpp"
#include "world/canvas_layer_node.hpp"
#include "world/draw_node.hpp"
#include "world/shadow_group.hpp"
#include "world/player.hpp"
#include "world/point_light.hpp"
#include "world/projected_shadow.hpp"
#include "world/reflection.hpp"
#include "ui/shader_lib.hpp"
#include "world/shadow_ellipse.hpp"
#include "world/shadow_shape.hpp"
#include "world/sliced_art.hpp"
#include "world/sprite2d.hpp"
#include "world/world_base.hpp"
#include "world/world_fx.hpp"
#include "world/ysort.hpp"

namespace test_world {

inline constexpr int W = 800, H = 480;
inline constexpr eng::Vec2 ISLE{400, 250};
inline constexpr double ISLE_RX = 300, ISLE_RY = 160;
inline constexpr eng::Vec2 POND{560, 300};
inline constexpr double POND_RX = 44, POND_RY = 20;
// The people's sheet kind: a number no real sheet has.
inline constexpr int NPC_KIND = 99;

inline double ell(eng::Vec2 p, eng::Vec2 c, double rx, double ry) {
    const double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return dx * dx + dy * dy;
}

inline std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline eng::Image to_image(const bake::Img& b) {
    eng::Image img(b.w, b.h);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) img.set_rgba(x, y, b.at(x, y));
    return img;
}

inline eng::Image background() {
    eng::Image img(W, H);
    const eng::Color deep = eng::Color::hex("1d3f5c"), sea = eng::Color::hex("2b6c8a"), shallow = eng::Color::hex("4fa6b0");
    const eng::Color sand = eng::Color::hex("e8d9a8"), grass = eng::Color::hex("58b548"), grass2 = eng::Color::hex("4ea443");
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const eng::Vec2 p{x + 0.5, y + 0.5};
            const double e = ell(p, ISLE, ISLE_RX, ISLE_RY);
            const double pe = ell(p, POND, POND_RX, POND_RY);
            eng::Color c;
            if (pe < 1.0) c = pe < 0.5 ? sea : shallow;
            else if (e < 0.86) c = ((x / 7 + y / 5) % 5 == 0) ? grass2 : grass;
            else if (e < 1.0) c = sand;
            else if (e < 1.25) c = shallow;
            else c = e < 2.2 ? sea : deep;
            img.set_pixel(x, y, c);
        }
    return img;
}

// Red is the water level: 0 on land, shallow in the pond and by the shore, deep far out.
inline eng::Image water_mask() {
    eng::Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const eng::Vec2 p{x + 0.5, y + 0.5};
            const double e = ell(p, ISLE, ISLE_RX, ISLE_RY);
            double r = 0.0;
            if (ell(p, POND, POND_RX, POND_RY) < 1.0) r = 0.25;
            else if (e >= 1.0) r = std::min(1.0, 0.2 + (e - 1.0) * 0.6);
            img.set_pixel(x, y, eng::Color(float(r), 0, 0, 1));
        }
    return img;
}

// The build's atlas pages and the test world's sprites on a page of their
// own, in one manifest: the test world's sprites batch as the real ones do.
inline void make_atlas(const std::filesystem::path& baked_atlas, const std::filesystem::path& assets) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = assets / "atlas";
    if (fs::is_symlink(fs::symlink_status(dir))) fs::remove(dir, ec);
    fs::create_directories(dir, ec);
    eng::json::Json man = {{"format", 1}, {"padding", 2}, {"pages", eng::json::Json::array()},
                           {"sprites", eng::json::Json::object()}};
    if (auto j = eng::json::load_file((baked_atlas / "index.json").string()); j && j->is_object()) {
        if (j->contains("pages")) man["pages"] = (*j)["pages"];
        if (j->contains("sprites")) man["sprites"] = (*j)["sprites"];
        for (const auto& e : fs::directory_iterator(baked_atlas, ec))
            if (e.path().extension() == ".png") {
                const fs::path to = dir / e.path().filename();
                if (!fs::exists(fs::symlink_status(to))) fs::create_symlink(e.path(), to, ec);
            }
    }
    std::vector<std::pair<std::string, eng::Image>> imgs;
    for (const char* n : {"tw_tree", "tw_hut", "tw_crate", "tw_person"})
        if (auto img = eng::Image::load_png((assets / (std::string(n) + ".png")).string())) imgs.emplace_back(n, *img);
    if (auto img = eng::Image::load_png((assets / ("npc_" + std::to_string(NPC_KIND) + ".png")).string()))
        imgs.emplace_back("npc_" + std::to_string(NPC_KIND), *img);
    eng::AtlasIndex a = eng::AtlasIndex::build(imgs);
    const int first = int(man["pages"].size());
    for (int i = 0; i < a.page_count(); ++i) {
        const std::string name = "atlas/tw_page_" + std::to_string(i);
        if (auto pg = a.page(i)) pg->image().save_png((assets / (name + ".png")).string());
        man["pages"].push_back(name);
    }
    for (const std::string& n : a.names()) {
        const auto* e = a.entry(n);
        man["sprites"][n] = eng::json::Json::array({first + e->page, e->x, e->y, e->w, e->h});
    }
    std::ofstream((dir / "index.json").string()) << eng::json::dump(man);
}

// The folder of assets for the test world, made once per test program.
inline std::string assets_root() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        const char* tmp = std::getenv("ISLES_TEST_TMP");
        // One folder per process: ctest runs the cases of one program side by
        // side, and one remaking the links while another loads a shader made
        // the second miss it.
        static const fs::path base = fs::path(tmp && *tmp ? tmp : fs::temp_directory_path().string()) / "test_world" /
                                     std::to_string(::getpid());
        std::atexit([] {
            std::error_code gone;
            fs::remove_all(base, gone);
        });
        const fs::path assets = base / "assets";
        fs::create_directories(assets);
        const fs::path baked = fs::path(ISLES_DATA_DIR) / "assets";
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(baked, ec)) {
            if (e.path().filename() == "atlas") continue;   // made below, with our own page added
            const fs::path to = assets / e.path().filename();
            if (!fs::exists(fs::symlink_status(to))) fs::create_symlink(e.path(), to, ec);
        }
        const fs::path shaders = base / "shaders";
        fs::remove(shaders, ec);
        fs::create_directory_symlink(fs::path(ISLES_DATA_DIR) / "shaders", shaders, ec);
        // Our own pictures never go through a link into the build's folder.
        auto out = [&](const std::string& name) {
            const fs::path to = assets / (name + ".png");
            if (fs::is_symlink(fs::symlink_status(to))) fs::remove(to, ec);
            return to.string();
        };
        bake::Palette pal;
        std::string err;
        bake::parse_palette(read_text(fs::path(ISLES_SOURCE_DIR) / "assets/src/palette.txt"), pal, err);
        for (const auto& e : fs::directory_iterator(fs::path(ISLES_SOURCE_DIR) / "tests/world/fixtures", ec)) {
            if (e.path().extension() != ".pix") continue;
            bake::PixSheet sheet;
            if (!bake::parse_pix(read_text(e.path()), pal, sheet, err)) continue;
            to_image(sheet.img).save_png(out(e.path().stem().string()));
        }
        // The people's sheet holds 12 frames: standing and stepping in turn.
        if (auto p = eng::Image::load_png((assets / "tw_person.png").string())) {
            eng::Image sheet(16 * 12, 20);
            for (int f = 0; f < 12; ++f) sheet.blit(p->region((f % 2) * 16, 0, 16, 20), f * 16, 0);
            sheet.save_png(out("npc_" + std::to_string(NPC_KIND)));
        }
        background().save_png(out("tw_bg"));
        water_mask().save_png(out("tw_water"));
        make_atlas(baked / "atlas", assets);
        return assets.string();
    }();
    return root;
}

}  // namespace test_world

// The test world scene. Its content is built by build(); tests that want an
// empty world set `empty` before it enters the tree.
class TestWorld : public world_base {
public:
    TestWorld() : world_base("TestWorld") {}

    bool empty = false;
    int n_trees = 14;
    std::optional<eng::Vec2> quest, guide;
    std::vector<eng::Vec2> stops;
    bool stand_anywhere = false;
    std::vector<Sprite2D*> trees;
    std::vector<Node2D*> people;
    SlicedArt* hut = nullptr;
    SlicedArt* crate = nullptr;
    int frames = 0;

    static constexpr eng::Vec2 HUT_AT{230, 150};   // top-left of the hut picture
    static constexpr eng::Vec2 CRATE_AT{470, 230};

    void _ready() override {
        setup_world("tw_bg", test_world::W, test_world::H, "LINDUNG", true);
        player->place(test_world::ISLE + eng::Vec2{0, 20});
        cam_f = player->pos_f + eng::Vec2{0, -6};
        if (!empty) build();
        update_common(0.0);
    }

    void _process(double delta) override {
        ++frames;
        player->frozen = Game.is_busy() || Game.attract;
        player->tick(delta);
        update_common(delta);
    }

    void build() {
        // Trees in two rows, one by the pond with its reflection.
        for (int i = 0; i < n_trees; ++i) {
            const eng::Vec2 p{160.0 + (i % 7) * 70.0 + (i / 7) * 24.0, 200.0 + (i / 7) * 110.0 + (i % 3) * 6.0};
            add_tree(p);
        }
        add_tree({POND_SHORE.x, POND_SHORE.y});
        trees.back()->add_to_group("pond_tree");
        add_reflection(trees.back(), 20, 26, POND_SHORE.x - 10, POND_SHORE.y + 2);
        // The hut, sorted along its footprint; its box shadow.
        hut = add_iso_sliced("tw_hut", HUT_AT, HUT_AT + eng::Vec2{4, 34}, HUT_AT + eng::Vec2{24, 39},
                             HUT_AT + eng::Vec2{44, 34});
        add_shadow_box({HUT_AT + eng::Vec2{6, 37}, HUT_AT + eng::Vec2{42, 37}, HUT_AT + eng::Vec2{42, 30},
                        HUT_AT + eng::Vec2{6, 30}},
                       30);
        add_light(nullptr, HUT_AT + eng::Vec2{12, 22}, 46, 0.85);
        life->add_moth_lamp(HUT_AT + eng::Vec2{12, 20});
        // A crate that blocks walking along its lowest rows.
        crate = add_auto_sliced("tw_crate", CRATE_AT, std::nullopt, 3);
        add_shadow_polygon({CRATE_AT + eng::Vec2{2, 12}, CRATE_AT + eng::Vec2{18, 12}, CRATE_AT + eng::Vec2{20, 15},
                            CRATE_AT + eng::Vec2{4, 15}});
        // Two people that greet the player.
        for (eng::Vec2 p : {eng::Vec2{350, 300}, eng::Vec2{500, 330}}) {
            Node2D* n = add_npc(test_world::NPC_KIND, p);
            n->add_to_group("att_hide");
            add_npc_shadow(p + eng::Vec2{3, 0})->add_to_group("att_hide");
            people.push_back(n);
        }
        add_light(player, {5, -10}, 58, 0.95);
        add_player_reflection();
    }

    static constexpr eng::Vec2 POND_SHORE{560, 276};

    Sprite2D* add_tree(eng::Vec2 p) {
        Sprite2D* s = add_sprite("tw_tree", p, {-10, -27}, 2);
        s->frame = int(p.x) % 2;
        add_projected_shadow(s, {20, 28}, {10, 27});
        add_shadow_ellipse(p + eng::Vec2{2, 0}, 6, 2);
        add_occluder(s->parent() ? static_cast<Node2D*>(s->parent()) : s, eng::Rect2(p.x - 10, p.y - 27, 20, 28), p.y);
        trees.push_back(s);
        return s;
    }

    std::optional<eng::Vec2> quest_point() const override { return quest; }
    std::optional<eng::Vec2> guide_point() const override { return guide; }
    std::vector<eng::Vec2> attract_points() override {
        if (!stops.empty()) return stops;
        return world_base::attract_points();
    }
    bool can_stand(eng::Vec2 p) override {
        if (stand_anywhere) return true;
        const bool land = test_world::ell(p, test_world::ISLE, test_world::ISLE_RX - 8, test_world::ISLE_RY - 6) < 1.0;
        return land && !is_solid(p);
    }
    bool water_at(eng::Vec2 p) override { return test_world::ell(p, test_world::POND, test_world::POND_RX, test_world::POND_RY) < 1.0; }
    bool open_water(eng::Vec2 p) override { return test_world::ell(p, test_world::ISLE, test_world::ISLE_RX, test_world::ISLE_RY) > 1.3; }
};
