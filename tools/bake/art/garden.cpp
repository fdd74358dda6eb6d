// The isles' world: garden.json and its five images, generated from the
// layout and seed in assets/src/world/layout.json (see tools/bake/world/).
// The result is checked with the same rules the isles scene checks at
// set-up; any failure fails the bake, naming the rule.
#include <fstream>
#include <sstream>

#include "engine/image/index_file.hpp"
#include "scenes/garden_data.hpp"
#include "scenes/garden_ground.hpp"
#include "tools/bake/art.hpp"
#include "tools/bake/world/world.hpp"

BAKE_ART(garden) {
    const std::string path = sink.src_dir + "/assets/src/world/layout.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        sink.fail("cannot read " + path);
        return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    world::World w;
    std::string err;
    if (!world::parse_layout(ss.str(), w.layout, err)) {
        sink.fail("layout.json: " + err);
        return;
    }
    if (!world::build_terrain(w, err)) sink.fail("layout.json: " + err);   // still painted, to show why
    // Where the scene's searches will put the yard, the bench, the people and
    // the elder tree, so the planting keeps clear of them.
    garden::Images bare;
    bare.kind = w.t.kind;
    const garden::Report first = garden::validate(w.data, bare);
    world::place_props(w, first.plan);
    world::Pictures pic = world::paint(w);

    const std::vector<uint8_t> bg = pic.bg.rgba_bytes(), water = pic.water.rgba_bytes(), mask = pic.mask.rgba_bytes();
    garden::Images im;
    im.kind = w.t.kind;
    im.bg = {pic.bg.w, pic.bg.h};
    im.water = {pic.water.w, pic.water.h};
    im.map = {pic.map.w, pic.map.h};
    im.mask = {pic.mask.w, pic.mask.h};
    im.bg_rgba = bg.data();
    im.water_rgba = water.data();
    im.mask_rgba = mask.data();
    for (const auto& f : garden::validate(w.data, im).failures) sink.fail(f.name + ": " + f.detail);

    // The kinds and soil the scene reads, one byte a pixel, so it decodes no picture for them.
    if (pic.kind.w != pic.bg.w || pic.kind.h != pic.bg.h) {
        sink.fail("garden_kind and garden_bg differ in size");
    } else {
        const std::vector<uint8_t> kind = pic.kind.rgba_bytes();
        const std::vector<uint8_t> file = garden::encode_ground(
            pic.kind.w, pic.kind.h, garden::ground_from_rgba(kind.data(), bg.data(), pic.kind.w, pic.kind.h));
        sink.add_file("garden_ground.raw", std::string(file.begin(), file.end()));
    }
    // The background as indices into its few colours, so the game neither
    // decodes a PNG for it nor holds it at four bytes a pixel.
    std::string why;
    if (auto idx = eng::index_rgba(bg.data(), pic.bg.w, pic.bg.h, &why)) {
        const std::vector<uint8_t> file = eng::encode_indexed(*idx);
        sink.add_file("garden_bg.idx", std::string(file.begin(), file.end()));
    } else {
        sink.fail("garden_bg: " + why + " (the game draws it from a palette of at most 256)");
    }
    sink.add("garden_kind", std::move(pic.kind));
    sink.add("garden_bg", std::move(pic.bg));
    sink.add("garden_water", std::move(pic.water));
    sink.add("map_hd", std::move(pic.map));
    sink.add("map_mask", std::move(pic.mask));
    sink.add_file("garden.json", world::garden_json(w.data));
}
