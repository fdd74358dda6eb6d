/*
 * Checks shader programs through their public calls, without drawing anything. The first test
 * writes small source files into a temporary folder and loads them by name, covering both what is
 * accepted and what is refused with an error text. The second builds a program from strings and
 * follows its uniform values: how they are stored by kind, when the version counter moves, and
 * what an instance shares with the program it came from.
 */
#include "engine/video/shader.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/video/texture.hpp"
#include "support/temp_dir.hpp"

using namespace eng;

TEST(Shader, LoadsFromTheShadersFolderAndRefusesMissingOrEscapingNames) {
    auto dir = test_case_dir("engine_video");
    // glow has only a fragment file and must still load, with an empty vertex source; blank holds
    // nothing but whitespace and must be refused.
    std::ofstream(dir / "glow.frag") << "void main() { frag_color = vec4(1.0); }\n";
    std::ofstream(dir / "wave.frag") << "void main() { frag_color = vec4(0.0); }\n";
    std::ofstream(dir / "wave.vert") << "void main() { gl_Position = vec4(a_pos, 0.0, 1.0); }\n";
    std::ofstream(dir / "blank.frag") << "  \n";
    std::string err;
    auto glow = ShaderProgram::load(dir.string(), "glow", &err);
    ASSERT_TRUE(glow) << err;
    EXPECT_TRUE(glow->vertex_source().empty());
    EXPECT_NE(glow->fragment_source().find("frag_color"), std::string::npos);
    auto wave = ShaderProgram::load(dir.string(), "wave");
    ASSERT_TRUE(wave);
    EXPECT_FALSE(wave->vertex_source().empty());
    EXPECT_NE(glow->source_hash(), wave->source_hash());
    for (const char* bad : {"missing", "blank", "../glow", "sub/glow", ""}) {
        // Emptied each round, so a message left by the previous name cannot satisfy the check
        // below.
        err.clear();
        EXPECT_FALSE(ShaderProgram::load(dir.string(), bad, &err)) << bad;
        EXPECT_FALSE(err.empty()) << bad;
    }
}

TEST(Shader, UniformsKeepEveryKindAndVersionMovesOnlyOnChange) {
    auto p = ShaderProgram::from_source("p", "", "void main(){}");
    auto tex = Texture::from_image(Image(2, 2));
    p->set_float("dry", 0.25f);
    p->set_int("n_isl", 3);
    p->set_vec2("off", Vec2(1, 2));
    p->set_vec3("tint", 1, 2, 3);
    p->set_color("col", Color(0.5f, 0.25f, 0, 1));
    p->set_float_array("idry", {0.1f, 0.2f});
    p->set_vec4_array("isl", {{1, 2, 3, 4}, {5, 6, 7, 8}});
    p->set_sampler("mask", tex, 3);
    EXPECT_EQ(p->get_float("dry"), 0.25f);
    EXPECT_EQ(p->get_int("n_isl"), 3);
    EXPECT_FALSE(p->get_float("n_isl"));   // wrong kind reads as absent
    EXPECT_FALSE(p->get_float("nope"));
    // A colour is stored as a plain vec4 in r, g, b, a order; std::get would throw on any other
    // kind.
    EXPECT_EQ(std::get<UniformVec4>(*p->get("col")), (UniformVec4{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(std::get<std::vector<UniformVec4>>(*p->get("isl")).size(), 2u);
    EXPECT_EQ(std::get<UniformSampler>(*p->get("mask")).unit, 3);

    uint64_t v = p->uniforms_version();
    p->set_float("dry", 0.25f);   // same value: nothing to re-apply
    EXPECT_EQ(p->uniforms_version(), v);
    p->set_float("dry", 0.5f);
    EXPECT_GT(p->uniforms_version(), v);

    auto q = p->instance();   // same sources, own values
    q->set_float("dry", 0.9f);
    EXPECT_EQ(p->get_float("dry"), 0.5f);
    // The hash covers sources, not values: dry is 0.9 in q and 0.5 in p here.
    EXPECT_EQ(q->source_hash(), p->source_hash());
    q->clear_uniform("dry");
    EXPECT_FALSE(q->has("dry"));
}
