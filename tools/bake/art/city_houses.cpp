// The city's houses: one image per row of the wall and roof table, each a
// box of walls under a gabled roof whose ridge runs along ti, with the eaves
// and gable overhangs the house shadow assumes (0.3 and 0.4 tiles, 3 px
// below the wall top) and the ridge exactly wall + roof high. Fronts (+tj)
// face down-left and take the light; sides (+ti) are in shade.
#include "tools/bake/art.hpp"
#include "tools/bake/art/city_houses.hpp"

BAKE_ART(city_houses) {
    using namespace bake::city;
    for (const House& h : houses()) {
        const Rect r = rect_of(house_extent(h));
        bake::Img img = paint_house(h, r);
        sink.add(h.name, std::move(img));
    }
}
