/*
 * Loads garden.json and five PNGs from one folder, recording each failed load by name and carrying
 * on with the rest.
 */
#include "scenes/garden_files.hpp"

#include "engine/io/json.hpp"

namespace garden {

Files load_files(const std::string& dir) {
    Files f;
    std::string err;
    // Assigns the whole failure list, so it must run before the image loads append to it.
    if (auto j = eng::json::load_file(dir + "/garden.json", &err)) f.parse_failures = parse(*j, f.data);
    else f.parse_failures.push_back({"data.file", "garden.json: " + err});
    auto img = [&](const char* name) {
        auto i = eng::Image::load_png(dir + "/" + name + ".png", &err);
        if (!i) f.parse_failures.push_back({std::string("images.") + name + ".missing", err});
        return i;
    };
    if (auto k = img("garden_kind"))
        f.images.kind = Kinds::from_rgba(k->bytes().data(), k->width(), k->height(), &f.images.impure_kind_px);
    f.bg = img("garden_bg");
    f.water = img("garden_water");
    f.map = img("map_hd");
    f.mask = img("map_mask");
    auto view = [](const std::optional<eng::Image>& i, Size& s, const uint8_t*& px) {
        // A missing image keeps size 0x0 and a null pointer, so validate skips its pixel checks.
        if (!i) return;
        s = {i->width(), i->height()};
        px = i->bytes().data();
    };
    const uint8_t* unused = nullptr;
    // These pointers borrow pixels owned by the images in f, which must outlive their use.
    view(f.bg, f.images.bg, f.images.bg_rgba);
    view(f.water, f.images.water, f.images.water_rgba);
    view(f.map, f.images.map, unused);
    view(f.mask, f.images.mask, f.images.mask_rgba);
    return f;
}

}  // namespace garden
