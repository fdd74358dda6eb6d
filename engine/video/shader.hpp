#pragma once
// A shader program as the game sees it: GLSL sources and the uniform values,
// kept on the CPU. The GL painter compiles the sources (once per distinct
// source) and applies the values at each draw; the null painter and the tests
// just read them back.
//
// Shader files live in a shaders folder as NAME.vert and NAME.frag, GLSL ES 3.0
// / GLSL 3.30 compatible, with no #version line: the painter puts its own header
// first ("#version 330 core" on desktops; an ES build only changes that header).
// A missing NAME.vert uses the default vertex stage.
//
// What the default vertex stage gives the fragment stage:
//   in vec2 v_uv;         texture coordinate into u_texture
//   in vec4 v_color;      the request's colour or modulation (straight alpha)
//   in vec2 v_pos;        canvas position in canvas pixels (0..640, 0..360)
//   in vec2 v_world;      position with the canvas view (camera) taken out
//   in vec2 v_screen_uv;  coordinate into u_screen for this fragment
//   in vec4 v_uv_rect;    the request's source rectangle in texture coordinates
//                         (u0, v0, u1, v1; on the atlas page for atlas sprites),
//                         for keeping samples inside the sprite; 0 for shapes
// Uniforms the painter sets when a program declares them:
//   sampler2D u_texture;  the request's texture (a 1x1 white one for shapes)
//   vec2 u_texture_size;  its size in pixels
//   sampler2D u_screen;   a copy of the picture drawn so far (taken before the draw),
//                         or the previous pass's picture (frame_renderer.hpp)
//   vec2 u_canvas_size;   the canvas size in pixels
//   vec4 u_proj;          canvas pixels to clip space: a_pos * u_proj.xy + u_proj.zw
// Vertex inputs for a custom vertex stage: a_pos, a_uv, a_color, a_world, a_rect.
// GLSL ES 3.00 allows no uniform initialisers and no implicit int-to-float
// conversions: write 1.0, not 1, and treat an unset uniform (0) as a sound value.
// The world's programs (water, reflection, vignette, object_light,
// flat_shadow, shadow_blur, see_through, world_post) list their uniforms at
// the top of their files.
// The fragment stage writes `out vec4 frag_color;` in straight (not
// premultiplied) alpha.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class Texture;

struct UniformSampler {
    std::shared_ptr<Texture> texture;
    int unit = -1;   // -1: the painter picks a free unit (from 2 upwards)
    bool operator==(const UniformSampler&) const = default;
};

using UniformVec2 = std::array<float, 2>;
using UniformVec3 = std::array<float, 3>;
using UniformVec4 = std::array<float, 4>;

using UniformValue = std::variant<float, int, UniformVec2, UniformVec3, UniformVec4, std::vector<float>,
                                  std::vector<UniformVec2>, std::vector<UniformVec3>,
                                  std::vector<UniformVec4>, UniformSampler>;

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(std::string name, std::string vertex_src, std::string fragment_src);

    // Loads NAME.frag (and NAME.vert when present) from dir. nullptr and the
    // reason when the fragment file is missing or empty; compile errors show
    // only when a GL painter first uses the program.
    static std::shared_ptr<ShaderProgram> load(const std::string& dir, const std::string& name,
                                               std::string* err = nullptr);
    static std::shared_ptr<ShaderProgram> from_source(std::string name, std::string vertex_src,
                                                      std::string fragment_src);
    // Same sources (compiled once), own uniform values: one instance per material.
    std::shared_ptr<ShaderProgram> instance() const;

    const std::string& name() const { return name_; }
    const std::string& vertex_source() const { return vs_; }   // empty: the default vertex stage
    const std::string& fragment_source() const { return fs_; }
    // Source identity for the painter's compile cache.
    uint64_t source_hash() const { return hash_; }

    void set_float(const std::string& n, float v) { set(n, v); }
    void set_int(const std::string& n, int v) { set(n, v); }
    void set_vec2(const std::string& n, Vec2 v) { set(n, UniformVec2{float(v.x), float(v.y)}); }
    void set_vec2(const std::string& n, float x, float y) { set(n, UniformVec2{x, y}); }
    void set_vec3(const std::string& n, float x, float y, float z) { set(n, UniformVec3{x, y, z}); }
    void set_vec4(const std::string& n, float x, float y, float z, float w) { set(n, UniformVec4{x, y, z, w}); }
    void set_color(const std::string& n, Color c) { set(n, UniformVec4{c.r, c.g, c.b, c.a}); }
    void set_float_array(const std::string& n, std::vector<float> v) { set(n, std::move(v)); }
    void set_vec2_array(const std::string& n, std::vector<UniformVec2> v) { set(n, std::move(v)); }
    void set_vec3_array(const std::string& n, std::vector<UniformVec3> v) { set(n, std::move(v)); }
    void set_vec4_array(const std::string& n, std::vector<UniformVec4> v) { set(n, std::move(v)); }
    void set_sampler(const std::string& n, std::shared_ptr<Texture> t, int unit = -1) {
        set(n, UniformSampler{std::move(t), unit});
    }
    void set(const std::string& n, UniformValue v);
    void clear_uniform(const std::string& n);

    bool has(const std::string& n) const { return uniforms_.count(n) != 0; }
    const UniformValue* get(const std::string& n) const;
    std::optional<float> get_float(const std::string& n) const;
    std::optional<int> get_int(const std::string& n) const;
    const std::map<std::string, UniformValue>& uniforms() const { return uniforms_; }
    // Bumps on every change, so a painter re-applies only changed programs.
    uint64_t uniforms_version() const { return version_; }

private:
    std::string name_, vs_, fs_;
    uint64_t hash_ = 0;
    std::map<std::string, UniformValue> uniforms_;
    uint64_t version_ = 1;
};

}  // namespace eng
