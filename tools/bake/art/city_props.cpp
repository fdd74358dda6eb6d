// The city's props, street trees and the boat to the isles (see city_props.hpp).
#include <set>

#include "tools/bake/art.hpp"
#include "tools/bake/art/city_props.hpp"
#include "tools/bake/art/city_trees.hpp"

namespace {

using namespace bake::city;

bake::Img paint(const Rect& r, const std::vector<Part>& parts, double edge = 0.3) {
    Traced t = trace(r.w, r.h, iso_at(r.x, r.y), parts);
    part_edges(t, edge);
    outline(t.img);
    return std::move(t.img);
}

}  // namespace

BAKE_ART(city_props) {
    // The stalls and the bench in one image, each where the scene cuts it.
    const StallsCut cut = stalls_cut();
    if (!cut.fits) sink.fail("pdec_stalls: the two stalls and the bench do not fit the pieces the scene cuts");
    bake::Img stalls(STALLS_W, STALLS_H);
    const std::vector<Part> pieces[3] = {stall_piece_parts(0), stall_piece_parts(1), stall_piece_parts(2)};
    for (int i = 0; i < 3; ++i) {
        const Rect& p = STALL_PIECES[i];
        const Rect world{cut.x + p.x, cut.y + p.y, p.w, p.h};
        const bake::Img im = paint(world, pieces[i]);
        // the piece must hold all of its stall, or the scene's cut would clip it
        auto count = [](const bake::Img& m) {
            int n = 0;
            for (uint32_t c : m.px) n += (c & 0xffu) ? 1 : 0;
            return n;
        };
        const Rect big{world.x - 8, world.y - 8, world.w + 16, world.h + 16};
        if (count(im) != count(paint(big, pieces[i])))
            sink.fail("pdec_stalls: piece " + std::to_string(i) + " does not hold all of its drawing");
        stalls.paste(im, p.x, p.y);
    }
    sink.add("pdec_stalls", std::move(stalls));

    std::set<std::string> done;
    for (const Prop& p : decor_props()) {
        if (!done.insert(p.name).second) continue;   // one image for every bollard
        sink.add(p.name, paint(p.rect, p.parts));
    }

    const Rect fr = ferry_rect();
    sink.add("port_boat", paint(fr, ferry_parts()));

    for (int v = 1; v <= 3; ++v) sink.add("ptree_" + std::to_string(v), tree_sheet(v));
}
