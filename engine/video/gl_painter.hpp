#pragma once
// The OpenGL 3.3 core painter (functions through libepoxy). Needs a current
// context (GLContext) for its whole life, including its destruction.
//
// Per canvas: requests sorted by layer (stable), one vertex upload, then one
// draw call per run of equal texture + shader + clip (see DrawPlan). Textures
// are sampled nearest-neighbour and clamped; blending is straight alpha (see
// painter.hpp). Off-screen targets are stored top row first, so a target's
// texture is drawn like any image and capture() needs no flip.
//
// Canvas groups are drawn into pictures of the output's size (kept from
// frame to frame; only the group's bounds are cleared and drawn), which then
// compose premultiplied. Atlas views draw from their page; a view given to a
// shader as a sampler uniform is sent as a texture of its own, so the shader
// sees the sprite alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/video/draw_geometry.hpp"
#include "engine/video/draw_plan.hpp"
#include "engine/video/painter.hpp"

namespace eng {

class ShaderProgram;

class GLPainter : public Painter {
public:
    // "#version 330 core" on desktops; a GLSL ES 3.0 build passes
    // "#version 300 es\nprecision highp float;\n".
    static constexpr const char* DESKTOP_HEADER = "#version 330 core\n";

    explicit GLPainter(std::string shader_header = DESKTOP_HEADER);
    ~GLPainter() override;
    GLPainter(const GLPainter&) = delete;
    GLPainter& operator=(const GLPainter&) = delete;

    // False when the built-in shaders did not compile (then nothing draws).
    bool ok() const { return ok_; }
    // The last shader compile or link failure.
    const std::string& last_error() const { return last_error_; }
    // Where shader and framebuffer errors go; the engine log (log.hpp) when unset.
    std::function<void(const std::string&)> on_error;
    // The kind of the error reported last: Shader for compile and link failures.
    log::Kind last_error_kind() const { return last_kind_; }

    bool is_null() const override { return false; }
    void begin_frame() override;
    void render(const Canvas& canvas, RenderTarget& target, const RenderOptions& opt = {}) override;
    StretchResult render_to_window(const Canvas& canvas, int win_w, int win_h,
                                   const RenderOptions& opt = {}) override;
    Image capture() override;
    Image capture(const RenderTarget& target) override;
    // Bytes of texture memory held on the GPU now.
    int64_t video_bytes() const;

    // Compiles a program now (otherwise it happens at its first draw); false
    // with last_error() on failure. A failed program draws with the sprite shader.
    bool prepare(const ShaderProgram& program);
    // Frees the GPU copies of textures, targets and programs nobody holds any
    // more. begin_frame does it too.
    void collect_garbage();
    // Bytes held on the GPU now: textures and targets, and vertex and index buffers.
    struct GpuBytes {
        int64_t textures = 0, buffers = 0;
    };
    GpuBytes gpu_bytes() const;

private:
    struct TexEntry {
        std::weak_ptr<Texture> ref;
        uint32_t id = 0;
        int w = 0, h = 0;
        int channels = 4;   // 1: GL_R8
    };
    struct FboEntry {
        std::weak_ptr<Texture> ref;
        uint32_t fbo = 0;
    };
    struct ProgEntry {
        uint32_t id = 0;
        bool failed = false;
        std::unordered_map<std::string, int> locs;
        int loc_proj = -1, loc_tex = -1, loc_tex_size = -1, loc_screen = -1, loc_canvas = -1;
        int loc_indexed = -1;   // -1: the program cannot draw an indexed texture
        bool told_indexed = false;
    };
    struct Output {
        uint32_t fbo = 0;          // 0: the window
        int x = 0, y = 0, w = 0, h = 0;   // GL viewport (bottom-left origin)
        int fb_w = 0, fb_h = 0;    // whole framebuffer
        double sx = 1, sy = 1;     // output pixels per canvas pixel
        bool top_down = true;      // canvas y = 0 at GL y = 0 (off-screen targets)
        int cw = 640, ch = 360;
    };

    struct GroupTarget {
        uint32_t tex = 0, fbo = 0;
        int w = 0, h = 0;
    };
    struct SamplerCopy {
        std::weak_ptr<Texture> ref;
        std::shared_ptr<Texture> copy;
    };

    void draw(const Canvas& canvas, const Output& out, const RenderOptions& opt);
    void draw_batches(const Canvas& canvas, uint32_t b0, uint32_t b1, const Output& out, const RenderOptions& opt);
    GroupTarget& group_target(size_t i, int w, int h);
    void bind_screen(const Output& out, const RenderOptions& opt);
    TexEntry* texture_entry(const std::shared_ptr<Texture>& t);
    uint32_t fbo_for(RenderTarget& rt);
    ProgEntry* program_for(const ShaderProgram& p);
    void send_patches(TexEntry& e, Texture& t);
    bool compile(ProgEntry& e, const std::string& vs, const std::string& fs, const std::string& what);
    void apply_uniforms(ProgEntry& e, const ShaderProgram& p, int& next_unit);
    void copy_screen(const Output& out);
    void report(const std::string& msg, log::Kind kind = log::Kind::Error);

    std::string header_;
    bool ok_ = false;
    std::string last_error_;
    log::Kind last_kind_ = log::Kind::Error;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vbo_cap_ = 0, ibo_cap_ = 0;
    uint32_t white_ = 0;
    uint32_t screen_tex_ = 0;
    int screen_w_ = 0, screen_h_ = 0;
    uint32_t mip_sampler_ = 0, linear_sampler_ = 0;
    bool screen_bound_ = false;   // the pass's screen source is bound (mipmaps made) this render
    std::vector<GroupTarget> group_targets_;
    std::vector<uint32_t> group_tex_;   // per plan group of the current draw: its picture
    std::unordered_map<const Texture*, SamplerCopy> sampler_copies_;
    ProgEntry sprite_;
    std::unordered_map<uint64_t, ProgEntry> progs_;   // by source hash
    std::unordered_map<const Texture*, TexEntry> textures_;
    std::unordered_map<const Texture*, FboEntry> fbos_;

    DrawPlan plan_;
    DrawGeometry geo_;

    Output last_out_;
    bool have_last_ = false;
};

}  // namespace eng
