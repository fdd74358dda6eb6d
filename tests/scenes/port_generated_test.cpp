// The city the bake generates is the one under review: port.json matches the
// copy kept in assets/src/city. A change to the layout or a painter shows up
// here until the reviewed copy is refreshed on purpose.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(PortGenerated, PortJsonIsTheReviewedCopy) {
    const std::string made_path = std::string(ISLES_DATA_DIR) + "/assets/port.json";
    const std::string made = slurp(made_path);
    ASSERT_FALSE(made.empty()) << "the bake wrote no port.json";
    EXPECT_TRUE(made == slurp(std::string(ISLES_SOURCE_DIR) + "/assets/src/city/port.json"))
        << "the generated port.json differs from assets/src/city/port.json; look at the change, then copy " << made_path
        << " there";
}

}  // namespace
