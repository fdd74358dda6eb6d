// The world the bake generates is the one under review: garden.json matches
// the copy kept in assets/src/world, and the data images (kinds, water mask,
// map mask) match the digests kept beside it. A change to the layout or the
// generator shows up here until the reviewed copies are refreshed on purpose.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/image/image.hpp"
#include "scenes/garden_ground.hpp"

namespace {

const std::string DATA = std::string(ISLES_DATA_DIR) + "/assets";
const std::string SRC = std::string(ISLES_SOURCE_DIR) + "/assets/src/world";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// FNV-1a over the decoded pixels, so a different PNG encoder gives the same digest.
std::string digest(const std::string& png) {
    auto img = eng::Image::load_png(png);
    if (!img) return "missing";
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : img->bytes()) h = (h ^ b) * 1099511628211ull;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%dx%d %016llx", img->width(), img->height(), static_cast<unsigned long long>(h));
    return buf;
}

TEST(GardenGenerated, GardenJsonIsTheReviewedCopy) {
    const std::string made = slurp(DATA + "/garden.json");
    ASSERT_FALSE(made.empty()) << "the bake wrote no garden.json";
    EXPECT_TRUE(made == slurp(SRC + "/garden.json"))
        << "the generator's garden.json differs from assets/src/world/garden.json; look at the change, then copy "
        << DATA << "/garden.json there";
}

TEST(GardenGenerated, DataImagesMatchTheirDigests) {
    std::map<std::string, std::string> want;
    std::istringstream in(slurp(SRC + "/garden.digest"));
    for (std::string name, size, hash; in >> name >> size >> hash;) want[name] = size + " " + hash;
    std::string fresh;
    for (const char* name : {"garden_kind", "garden_water", "map_mask"}) {
        const std::string got = digest(DATA + "/" + name + ".png");
        fresh += std::string(name) + " " + got + "\n";
        EXPECT_EQ(want[name], got) << name;
    }
    if (HasFailure()) ADD_FAILURE() << "if the change is meant, assets/src/world/garden.digest becomes:\n" << fresh;
}

}  // namespace

// The ground file the scene reads holds exactly what it used to work out
// from the two pictures: the kind of each garden_kind pixel and the soil bit
// of each garden_bg pixel.
TEST(GardenGenerated, TheGroundFileAgreesWithTheKindAndBackgroundPictures) {
    std::vector<uint8_t> file;
    {
        const std::string bytes = slurp(DATA + "/garden_ground.raw");
        file.assign(bytes.begin(), bytes.end());
    }
    std::string why;
    auto g = garden::decode_ground(std::move(file), &why);
    ASSERT_TRUE(g) << why;
    auto kind = eng::Image::load_png(DATA + "/garden_kind.png"), bg = eng::Image::load_png(DATA + "/garden_bg.png");
    ASSERT_TRUE(kind && bg);
    ASSERT_EQ(g->w, kind->width());
    ASSERT_EQ(g->h, kind->height());
    EXPECT_EQ(g->px, garden::ground_from_rgba(kind->bytes().data(), bg->bytes().data(), g->w, g->h));
    size_t soil = 0;
    for (uint8_t v : g->px) soil += (v & garden::GROUND_SOIL_BIT) != 0;
    EXPECT_GT(soil, 0u) << "the isles have paths of open soil";
    EXPECT_LT(soil, g->px.size() / 2);
}
