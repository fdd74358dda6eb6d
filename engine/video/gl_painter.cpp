/*
 * Draws canvases with OpenGL: a canvas becomes a plan and its geometry, which go up in one vertex
 * and one index buffer and are drawn batch by batch. render and render_to_window prepare the
 * destination and describe it in an Output, then hand over to draw, which fills the group pictures
 * before the main batches. Programs, textures and framebuffers are made on first use and cached.
 * Textures and framebuffers are keyed by a texture's address, with a weak reference that shows
 * when the texture has died. The GL context must be current for construction, drawing and
 * destruction.
 */
#include "engine/video/gl_painter.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"

namespace eng {

namespace {

// Fixed attribute slots: compile() ties the shader names to these numbers before linking, so the
// one vertex array set up in the constructor fits every program.
constexpr GLuint A_POS = 0, A_UV = 1, A_COLOR = 2, A_WORLD = 3, A_RECT = 4;
constexpr GLint UNIT_TEXTURE = 0, UNIT_SCREEN = 1, FIRST_FREE_UNIT = 2;
// The palette of an indexed texture: the last of the 16 units every GL 3.3 and
// ES 3.0 fragment stage has, clear of the units materials are given.
constexpr GLint UNIT_PALETTE = 15;

// Before every fragment program: a program reads its texture through
// tex_color(), which gives the colour of an indexed texture (one byte a pixel
// naming a colour of a 256 x 1 palette) and the plain sample of any other.
// Textures are sampled nearest, so the index and its colour are exact. One
// line, followed by a #line, so error lines still count from the file.
const char* PALETTE_LOOKUP =
    "uniform sampler2D u_palette; uniform int u_indexed; "
    "vec4 tex_color(sampler2D s, vec2 uv) { vec4 c = texture(s, uv); "
    "return u_indexed == 0 ? c : texelFetch(u_palette, ivec2(int(c.r * 255.0 + 0.5), 0), 0); }\n";

// u_proj holds a scale in xy and an offset in zw. For a 640x360 canvas drawn into a target it is
// (1/320, 1/180, -1, -1): the point (320, 90) gets clip position (0, -0.5) and v_screen_uv (0.5,
// 0.25).
const char* DEFAULT_VS = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_world;
in vec4 a_rect;
uniform vec4 u_proj;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_pos;
out vec2 v_world;
out vec2 v_screen_uv;
out vec4 v_uv_rect;
void main() {
    vec2 ndc = a_pos * u_proj.xy + u_proj.zw;
    gl_Position = vec4(ndc, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_pos = a_pos;
    v_world = a_world;
    v_screen_uv = ndc * 0.5 + 0.5;
    v_uv_rect = a_rect;
}
)";

// Shapes carry NO_TEXEL (-2) at their vertices. Testing against -1 instead of for equality leaves
// room for interpolation error. They come out in their plain colour whatever texture is bound,
// which lets shapes and sprites share a batch.
const char* SPRITE_FS = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    vec4 t = v_uv.x < -1.0 ? vec4(1.0) : tex_color(u_texture, v_uv);
    frag_color = t * v_color;
}
)";

// Drops a #version line the file may carry; the painter's header decides it.
std::string strip_version(const std::string& src) {
    size_t p = src.find("#version");
    if (p == std::string::npos) return src;
    size_t line_start = src.rfind('\n', p);
    line_start = line_start == std::string::npos ? 0 : line_start + 1;
    // Only blanks may come before the directive on its line. The first match decides: if that one
    // stands behind other text, as in "// #version", the source is returned unchanged.
    if (src.find_first_not_of(" \t", line_start) != p) return src;
    size_t e = src.find('\n', p);
    std::string out = src.substr(0, p);
    if (e != std::string::npos) out += "\n" + src.substr(e + 1);   // keeps line numbers
    return out;
}


// Returns 0 on failure, with the driver's message in log and the shader object already deleted, so
// the caller has only its other objects to clean up.
GLuint compile_stage(GLenum kind, const std::string& src, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
        // The length may be reported as 0, and one byte keeps the buffer valid then. Assigning
        // through c_str() drops the closing zeros from the log.
        std::string l(size_t(std::max(n, 1)), '\0');
        glGetShaderInfoLog(s, n, nullptr, l.data());
        log = l.c_str();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// One-channel images go up as GL_R8: a mask costs a byte a pixel on the GPU
// too, and shaders read it from red as they would an RGBA mask's red.
GLenum internal_format(int channels) { return channels == 1 ? GL_R8 : GL_RGBA8; }
GLenum pixel_format(int channels) { return channels == 1 ? GL_RED : GL_RGBA; }

// A null px reserves storage with undefined contents, as render targets need. Sides of 0 are
// raised to 1 so that the texture has storage at all. The nearest filter needs no mipmaps, so the
// texture is complete with level 0 alone. It is left bound on the active unit.
GLuint new_texture(int w, int h, const void* px, int channels = 4) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default alignment of 4 would expect padded rows: a one-channel image 5 pixels wide has
    // rows of 5 bytes, but GL would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal_format(channels)), std::max(1, w), std::max(1, h), 0,
                 pixel_format(channels), GL_UNSIGNED_BYTE, px);
    return id;
}

}  // namespace

// A handler in on_error replaces the log instead of adding to it. last_kind_ is set first, so it
// already fits the message when the handler runs.
void GLPainter::report(const std::string& msg, log::Kind kind) {
    last_kind_ = kind;
    if (on_error) on_error(msg);
    else log_report(kind, "video", msg);
}

GLPainter::GLPainter(std::string shader_header) : header_(std::move(shader_header)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is recorded in the vertex array, as are the attribute pointers
    // below, each of which remembers the vbo_ bound now. Drawing therefore needs only vao_ bound
    // again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(DrawVertex);
    glEnableVertexAttribArray(A_POS);
    glVertexAttribPointer(A_POS, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, x)));
    glEnableVertexAttribArray(A_UV);
    glVertexAttribPointer(A_UV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, u)));
    glEnableVertexAttribArray(A_COLOR);
    glVertexAttribPointer(A_COLOR, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, r)));
    glEnableVertexAttribArray(A_WORLD);
    glVertexAttribPointer(A_WORLD, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, wx)));
    glEnableVertexAttribArray(A_RECT);
    glVertexAttribPointer(A_RECT, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, ru0)));
    glBindVertexArray(0);

    // A sampler object overrides the texture's own filter on the unit it is bound to. The same
    // picture can so be sampled nearest as a sprite and smoothly as u_screen, without changing the
    // texture.
    glGenSamplers(1, &mip_sampler_);
    glSamplerParameteri(mip_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(mip_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(mip_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(mip_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenSamplers(1, &linear_sampler_);
    glSamplerParameteri(linear_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(linear_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(linear_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(linear_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = new_texture(1, 1, white);
    // If the built-in program does not compile, ok_ stays false and draw() returns before issuing
    // any draw call, since there would be nothing to fall back on.
    ok_ = compile(sprite_, "", SPRITE_FS, "sprite");
}

// Textures count at their level 0 size, the screen copy and group pictures at 4 bytes a pixel, and
// the buffers at their capacity, not their fill. A 640x360 group picture adds 921,600 bytes.
GLPainter::GpuBytes GLPainter::gpu_bytes() const {
    GpuBytes b;
    for (const auto& [k, e] : textures_) b.textures += int64_t(std::max(1, e.w)) * std::max(1, e.h) * e.channels;
    b.textures += int64_t(screen_w_) * screen_h_ * 4;
    for (const auto& g : group_targets_) b.textures += int64_t(g.w) * g.h * 4;
    b.buffers = int64_t(vbo_cap_ + ibo_cap_);
    return b;
}

GLPainter::~GLPainter() {
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
    for (auto& [k, e] : fbos_) glDeleteFramebuffers(1, &e.fbo);
    for (auto& [k, e] : progs_)
        if (e.id) glDeleteProgram(e.id);
    if (sprite_.id) glDeleteProgram(sprite_.id);
    if (white_) glDeleteTextures(1, &white_);
    if (screen_tex_) glDeleteTextures(1, &screen_tex_);
    for (auto& g : group_targets_) {
        if (g.fbo) glDeleteFramebuffers(1, &g.fbo);
        if (g.tex) glDeleteTextures(1, &g.tex);
    }
    if (mip_sampler_) glDeleteSamplers(1, &mip_sampler_);
    if (linear_sampler_) glDeleteSamplers(1, &linear_sampler_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Builds one program from both stages; an empty vs_src selects DEFAULT_VS. Every failure is
// reported and marks the entry as failed, which program_for reads so that a broken shader is not
// compiled again each frame.
bool GLPainter::compile(ProgEntry& e, const std::string& vs_src, const std::string& fs_src, const std::string& what) {
    std::string log;
    std::string vs = header_ + strip_version(vs_src.empty() ? DEFAULT_VS : vs_src);
    const int header_lines = int(std::count(header_.begin(), header_.end(), '\n'));
    std::string fs = header_ + PALETTE_LOOKUP + "#line " + std::to_string(header_lines + 1) + "\n" + strip_version(fs_src);
    GLuint v = compile_stage(GL_VERTEX_SHADER, vs, log);
    if (!v) {
        last_error_ = "shader " + what + " (vertex): " + log;
        report(last_error_, log::Kind::Shader);
        e.failed = true;
        return false;
    }
    GLuint f = compile_stage(GL_FRAGMENT_SHADER, fs, log);
    if (!f) {
        glDeleteShader(v);
        last_error_ = "shader " + what + " (fragment): " + log;
        report(last_error_, log::Kind::Shader);
        e.failed = true;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // Attribute and output locations take effect at link time, so these calls must stay ahead of
    // glLinkProgram.
    glBindAttribLocation(p, A_POS, "a_pos");
    glBindAttribLocation(p, A_UV, "a_uv");
    glBindAttribLocation(p, A_COLOR, "a_color");
    glBindAttribLocation(p, A_WORLD, "a_world");
    glBindAttribLocation(p, A_RECT, "a_rect");
    glBindFragDataLocation(p, 0, "frag_color");
    glLinkProgram(p);
    // An attached shader is only marked for deletion and lives on until its program is deleted, so
    // this covers both outcomes of the link.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
        std::string l(size_t(std::max(n, 1)), '\0');
        glGetProgramInfoLog(p, n, nullptr, l.data());
        last_error_ = "shader " + what + " (link): " + std::string(l.c_str());
        report(last_error_, log::Kind::Shader);
        glDeleteProgram(p);
        e.failed = true;
        return false;
    }
    e.id = p;
    e.failed = false;
    // A uniform the linked program does not use gives -1; hence the tests for >= 0 wherever a
    // location is used.
    e.loc_proj = glGetUniformLocation(p, "u_proj");
    e.loc_tex = glGetUniformLocation(p, "u_texture");
    e.loc_tex_size = glGetUniformLocation(p, "u_texture_size");
    e.loc_screen = glGetUniformLocation(p, "u_screen");
    e.loc_canvas = glGetUniformLocation(p, "u_canvas_size");
    e.loc_indexed = glGetUniformLocation(p, "u_indexed");
    // Sampler units are fixed and uniform values stay with their program, so setting them once
    // here is enough. The program is left in use; draw_batches still switches correctly, because a
    // new id differs from its bound_prog.
    glUseProgram(p);
    if (e.loc_tex >= 0) glUniform1i(e.loc_tex, UNIT_TEXTURE);
    if (GLint pal = glGetUniformLocation(p, "u_palette"); pal >= 0) glUniform1i(pal, UNIT_PALETTE);
    if (e.loc_indexed >= 0) glUniform1i(e.loc_indexed, 0);
    if (e.loc_screen >= 0) glUniform1i(e.loc_screen, UNIT_SCREEN);
    return true;
}

// Keyed by the hash of the source, so ShaderProgram objects with the same source share one
// compiled program; their uniform values are applied per batch. Null means that compiling failed
// now or earlier, and the caller then uses the sprite program.
GLPainter::ProgEntry* GLPainter::program_for(const ShaderProgram& p) {
    auto it = progs_.find(p.source_hash());
    if (it == progs_.end()) {
        it = progs_.emplace(p.source_hash(), ProgEntry{}).first;
        compile(it->second, p.vertex_source(), p.fragment_source(), p.name());
    }
    return it->second.failed ? nullptr : &it->second;
}

// Lets the caller compile ahead of the first draw, so the delay does not fall into a frame.
bool GLPainter::prepare(const ShaderProgram& program) { return program_for(program) != nullptr; }

// Sets the uniforms of p on the program in use, which must be e's. Locations are looked up once
// per name and cached, including -1 for names the program lacks.
void GLPainter::apply_uniforms(ProgEntry& e, const ShaderProgram& p, int& next_unit) {
    for (const auto& [name, value] : p.uniforms()) {
        auto it = e.locs.find(name);
        if (it == e.locs.end()) it = e.locs.emplace(name, glGetUniformLocation(e.id, name.c_str())).first;
        GLint loc = it->second;
        if (loc < 0) continue;   // not used by the program: fine, it was optimised out
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) glUniform1f(loc, v);
                else if constexpr (std::is_same_v<T, int>) glUniform1i(loc, v);
                else if constexpr (std::is_same_v<T, UniformVec2>) glUniform2fv(loc, 1, v.data());
                else if constexpr (std::is_same_v<T, UniformVec3>) glUniform3fv(loc, 1, v.data());
                else if constexpr (std::is_same_v<T, UniformVec4>) glUniform4fv(loc, 1, v.data());
                else if constexpr (std::is_same_v<T, std::vector<float>>) {
                    if (!v.empty()) glUniform1fv(loc, GLsizei(v.size()), v.data());
                } else if constexpr (std::is_same_v<T, std::vector<UniformVec2>>) {
                    // GL reads two floats per element in one run from the first, so the elements
                    // must lie in memory without gaps; the vec3 and vec4 arrays work the same way.
                    // Empty arrays are skipped because v[0] would not exist.
                    if (!v.empty()) glUniform2fv(loc, GLsizei(v.size()), v[0].data());
                } else if constexpr (std::is_same_v<T, std::vector<UniformVec3>>) {
                    if (!v.empty()) glUniform3fv(loc, GLsizei(v.size()), v[0].data());
                } else if constexpr (std::is_same_v<T, std::vector<UniformVec4>>) {
                    if (!v.empty()) glUniform4fv(loc, GLsizei(v.size()), v[0].data());
                } else if constexpr (std::is_same_v<T, UniformSampler>) {
                    // Units 0 and 1 belong to the batch texture and u_screen, so a smaller v.unit
                    // means "pick one": two such samplers in a batch get units 2 and 3.
                    int unit = v.unit >= FIRST_FREE_UNIT ? v.unit : next_unit++;
                    GLuint id = white_;
                    if (v.texture) {
                        std::shared_ptr<Texture> t = v.texture;
                        if (t->in_atlas()) {
                            // The shader should see the sprite alone, not its whole page.
                            auto& sc = sampler_copies_[t.get()];
                            // Made on first use and again when the key's texture has died, since a
                            // new texture may have its address. Otherwise the copy is kept from
                            // frame to frame.
                            if (sc.ref.expired() || !sc.copy) {
                                sc.ref = t;
                                sc.copy = Texture::from_image(t->image(), t->name());
                            }
                            t = sc.copy;
                        }
                        if (TexEntry* te = texture_entry(t)) id = te->id;
                    }
                    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
                    glBindTexture(GL_TEXTURE_2D, id);
                    // Back to unit 0 before the next uniform: texture_entry binds on whatever unit
                    // is active when it uploads, and would otherwise displace a sampler bound
                    // here.
                    glActiveTexture(GL_TEXTURE0);
                    glUniform1i(loc, unit);
                }
            },
            value);
    }
}

// Returns the GL texture for t with its pending changes sent up. Atlas views resolve to their
// page, so all sprites of a page share one entry. A known texture takes one of three paths: a full
// upload after a size change, its patches when the pixels are no longer in memory, or the dirty
// rectangle alone. Null comes back for a null texture or page.
GLPainter::TexEntry* GLPainter::texture_entry(const std::shared_ptr<Texture>& t) {
    if (!t) return nullptr;
    if (t->in_atlas()) return texture_entry(t->page());
    auto it = textures_.find(t.get());
    // An entry whose texture died belongs to an old object at the same address.
    if (it != textures_.end() && it->second.ref.expired()) {
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
        it = textures_.end();
    }
    const Image& img = t->image();
    const bool cpu = !t->is_gpu_only() && !img.empty();
    if (it == textures_.end()) {
        TexEntry e;
        e.ref = t;
        e.w = t->width();
        e.h = t->height();
        // The format comes from the pixels, failing that from the first waiting patch, failing
        // that RGBA. It matters even without pixels, because send_patches passes over patches with
        // another channel count.
        e.channels = cpu ? img.channels() : !t->patches().empty() ? t->patches().front().img.channels() : 4;
        e.id = new_texture(e.w, e.h, cpu ? img.bytes().data() : nullptr, e.channels);
        // img refers to the texture's own image, so its size is counted before release_pixels()
        // below may drop it. cpu was worked out earlier and keeps its value.
        if (cpu) {
            ++stats_.texture_uploads;
            stats_.texture_bytes += int64_t(img.bytes().size());
        }
        t->clear_dirty();
        t->size_changed = false;
        t->gl_id = e.id;
        t->release_pixels();   // a draw-only texture lives on the GPU from here
        // Changes made to pixels that went to another painter before.
        if (!cpu && !t->patches().empty()) send_patches(e, *t);
        return &textures_.emplace(t.get(), e).first->second;
    }
    TexEntry& e = it->second;
    // The storage is replaced under the same GL name, so framebuffers that have this texture
    // attached stay valid and need no rebuilding.
    if (t->size_changed || e.w != t->width() || e.h != t->height()) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        e.w = t->width();
        e.h = t->height();
        if (cpu) e.channels = img.channels();
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal_format(e.channels)), std::max(1, e.w), std::max(1, e.h), 0,
                     pixel_format(e.channels), GL_UNSIGNED_BYTE, cpu ? img.bytes().data() : nullptr);
        if (cpu) {
            ++stats_.texture_uploads;
            stats_.texture_bytes += int64_t(img.bytes().size());
        }
        t->size_changed = false;
        t->clear_dirty();
        t->release_pixels();
    } else if (!cpu && !t->patches().empty()) {
        send_patches(e, *t);
    } else if (cpu && t->has_dirty() && img.channels() == e.channels) {
        // Only the changed rectangle goes up, read in place from the full image.
        int x0 = t->dirty_x0, y0 = t->dirty_y0, w = t->dirty_x1 - x0, h = t->dirty_y1 - y0;
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // With the row length set to the full width, GL skips the rest of each row by itself. In
        // an RGBA image 100 pixels wide, a rectangle starting at (10, 5) begins at byte (5 * 100 +
        // 10) * 4 = 2040.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, img.width());
        const int n = img.channels();
        glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, pixel_format(n), GL_UNSIGNED_BYTE,
                        img.bytes().data() + (size_t(y0) * img.width() + x0) * size_t(n));
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        ++stats_.texture_partial_uploads;
        stats_.texture_bytes += int64_t(w) * h * n;
        t->clear_dirty();
        t->release_pixels();
    }
    return &e;
}

void GLPainter::send_patches(TexEntry& e, Texture& t) {
    // Pixels long gone to the GPU: only the patched rectangles go up.
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (const Texture::Patch& p : t.patches()) {
        // A patch in another format cannot be written into this storage; it is passed over and
        // goes with the rest in clear_patches().
        if (p.img.channels() != e.channels) continue;
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.img.width(), p.img.height(), pixel_format(e.channels),
                        GL_UNSIGNED_BYTE, p.img.bytes().data());
        ++stats_.texture_partial_uploads;
        stats_.texture_bytes += int64_t(p.img.bytes().size());
    }
    t.clear_patches();
    t.clear_dirty();
}

uint32_t GLPainter::fbo_for(RenderTarget& rt) {
    const auto& tex = rt.texture();
    // Called even when the framebuffer exists already, because this is what resizes the texture or
    // sends its changes.
    TexEntry* te = texture_entry(tex);
    if (!te) return 0;
    auto it = fbos_.find(tex.get());
    if (it != fbos_.end() && it->second.ref.expired()) {
        glDeleteFramebuffers(1, &it->second.fbo);
        fbos_.erase(it);
        it = fbos_.end();
    }
    if (it == fbos_.end()) {
        FboEntry f;
        f.ref = tex;
        glGenFramebuffers(1, &f.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, te->id, 0);
        GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (st != GL_FRAMEBUFFER_COMPLETE) {
            report("render target " + std::to_string(rt.width()) + "x" + std::to_string(rt.height()) +
                      " incomplete: " + std::to_string(st));
        }
        // Stored even when incomplete, so the report above comes once per framebuffer and not on
        // every render.
        it = fbos_.emplace(tex.get(), f).first;
    }
    rt.gl_fbo = it->second.fbo;
    return it->second.fbo;
}

// Frees the GL objects of textures that have died since. The order matters: erasing a sampler copy
// can end its texture's life, and the last loop then frees that one in the same call. Framebuffers
// go before the textures attached to them.
void GLPainter::collect_garbage() {
    for (auto it = sampler_copies_.begin(); it != sampler_copies_.end();) {
        if (it->second.ref.expired()) it = sampler_copies_.erase(it);
        else ++it;
    }
    for (auto it = fbos_.begin(); it != fbos_.end();) {
        if (it->second.ref.expired()) {
            glDeleteFramebuffers(1, &it->second.fbo);
            it = fbos_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.ref.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GLPainter::begin_frame() {
    Painter::begin_frame();
    collect_garbage();
}

void GLPainter::copy_screen(const Output& out) {
    if (!screen_tex_ || screen_w_ != out.w || screen_h_ != out.h) {
        if (screen_tex_) glDeleteTextures(1, &screen_tex_);
        screen_tex_ = new_texture(out.w, out.h, nullptr);
        screen_w_ = out.w;
        screen_h_ = out.h;
    }
    glActiveTexture(GL_TEXTURE0 + UNIT_SCREEN);
    glBindTexture(GL_TEXTURE_2D, screen_tex_);
    // Reads the framebuffer bound for reading, which must be the one being drawn into. The copy so
    // holds every batch up to this point. The scissor left by a batch does not limit it.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, out.x, out.y, out.w, out.h);
    glActiveTexture(GL_TEXTURE0);
    ++stats_.screen_copies;
}

// Pictures are pooled by position in the plan, not by group id, and reused from render to render.
// The vector may grow and move, so the returned reference holds only until the next call.
GLPainter::GroupTarget& GLPainter::group_target(size_t i, int w, int h) {
    if (group_targets_.size() <= i) group_targets_.resize(i + 1);
    GroupTarget& g = group_targets_[i];
    if (g.tex && g.w == w && g.h == h) return g;
    if (!g.tex) {
        g.tex = new_texture(w, h, nullptr);
        glGenFramebuffers(1, &g.fbo);
    } else {
        glBindTexture(GL_TEXTURE_2D, g.tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, w), std::max(1, h), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    g.w = w;
    g.h = h;
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.tex, 0);
    GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (st != GL_FRAMEBUFFER_COMPLETE)
        report("group picture " + std::to_string(w) + "x" + std::to_string(h) + " incomplete: " + std::to_string(st));
    return g;
}

// Puts the picture for u_screen on its unit. Without opt.screen a fresh copy is taken for each
// batch that asks, since the batches in between have changed the picture. With opt.screen the
// source is fixed and one binding serves the whole render.
void GLPainter::bind_screen(const Output& out, const RenderOptions& opt) {
    auto sampler = [&] {
        switch (opt.screen_filter) {
        // Builds the mipmaps of the texture bound on the active unit, so sampler() may be called
        // only after UNIT_SCREEN is active and the source is bound there.
        case ScreenFilter::Mipmaps: glGenerateMipmap(GL_TEXTURE_2D); return mip_sampler_;
        case ScreenFilter::Linear: return linear_sampler_;
        case ScreenFilter::Nearest: break;
        }
        return 0u;
    };
    if (!opt.screen) {
        copy_screen(out);
        glActiveTexture(GL_TEXTURE0 + UNIT_SCREEN);
        glBindSampler(UNIT_SCREEN, sampler());
        glActiveTexture(GL_TEXTURE0);
        return;
    }
    if (screen_bound_) return;   // once per render: the source does not change meanwhile
    GLuint id = white_;
    // Only a target this painter has drawn into has a framebuffer here; for any other the shader
    // reads plain white, without a sampler.
    auto it = fbos_.find(opt.screen->texture().get());
    if (it != fbos_.end()) {
        if (TexEntry* te = texture_entry(opt.screen->texture())) id = te->id;
    }
    glActiveTexture(GL_TEXTURE0 + UNIT_SCREEN);
    glBindTexture(GL_TEXTURE_2D, id);
    glBindSampler(UNIT_SCREEN, id != white_ ? sampler() : 0u);
    glActiveTexture(GL_TEXTURE0);
    screen_bound_ = true;
}

// Draws batches b0 up to but not including b1 into the framebuffer that is bound. The caller must
// have set the viewport, blending, the vertex array and the scissor test.
void GLPainter::draw_batches(const Canvas& canvas, uint32_t b0, uint32_t b1, const Output& out,
                             const RenderOptions& opt) {
    // In a target, canvas y = 0 maps to -1, the first row of the texture, so pictures are stored
    // top row first. In a window it maps to +1, the upper edge, as GL counts window rows from the
    // bottom.
    const float proj[4] = {float(2.0 / out.cw), float(out.top_down ? 2.0 / out.ch : -2.0 / out.ch), -1.f,
                           out.top_down ? -1.f : 1.f};
    const auto& cmds = canvas.commands();
    GLuint bound_prog = 0;
    for (uint32_t bi = b0; bi < b1; ++bi) {
        const DrawBatch& b = plan_.batches[bi];
        uint32_t i0 = geo_.batch_first[bi], i1 = geo_.batch_first[bi + 1];
        if (i1 == i0) continue;

        // Scissor: the clip in canvas pixels, mapped to the output, inside the viewport.
        int sx0 = out.x, sy0 = out.y, sx1 = out.x + out.w, sy1 = out.y + out.h;
        if (b.clipped) {
            double cx0 = b.clip.pos.x * out.sx, cx1 = b.clip.end().x * out.sx;
            double cy0 = b.clip.pos.y * out.sy, cy1 = b.clip.end().y * out.sy;
            // Each edge is rounded by itself, not a start and a width, so two clips that touch on
            // the canvas also touch in pixels, without gap or overlap.
            int gx0 = out.x + int(std::lround(cx0)), gx1 = out.x + int(std::lround(cx1));
            int gy0, gy1;
            if (out.top_down) {
                gy0 = out.y + int(std::lround(cy0));
                gy1 = out.y + int(std::lround(cy1));
            } else {
                // The window case turns the range over. At scale 2 with out.h 720 and out.y 0, a
                // clip from y 10 to 30 becomes 20 to 60, and so rows 660 to 700 from the bottom.
                gy0 = out.y + out.h - int(std::lround(cy1));
                gy1 = out.y + out.h - int(std::lround(cy0));
            }
            sx0 = std::max(sx0, gx0);
            sy0 = std::max(sy0, gy0);
            sx1 = std::min(sx1, gx1);
            sy1 = std::min(sy1, gy1);
            // Nothing of the clip is visible; glScissor would also reject a negative size.
            if (sx1 <= sx0 || sy1 <= sy0) continue;
        }
        glScissor(sx0, sy0, sx1 - sx0, sy1 - sy0);

        ProgEntry* pe = &sprite_;
        const ShaderProgram* custom = nullptr;
        if (b.shader) {
            // A batch holds commands with one and the same shader object, as the plan compares
            // addresses, so the first command's uniforms hold for all of it.
            const ShaderProgram& sp = *cmds[plan_.order[b.first]].shader;
            if (ProgEntry* e = program_for(sp)) {
                pe = e;
                custom = &sp;
            }
        }
        if (pe->id != bound_prog) {
            glUseProgram(pe->id);
            bound_prog = pe->id;
        }
        // Set for each batch, because the values stay with the program: it may last have drawn a
        // group picture, whose projection differs from the window's.
        if (pe->loc_proj >= 0) glUniform4fv(pe->loc_proj, 1, proj);
        if (pe->loc_canvas >= 0) glUniform2f(pe->loc_canvas, float(out.cw), float(out.ch));

        GLuint tex_id = white_;
        int tw = 1, th = 1;
        const std::shared_ptr<Texture>* palette = nullptr;
        if (b.group) {
            // The group's picture, drawn before; it holds premultiplied colour.
            for (size_t gi = 0; gi < plan_.groups.size(); ++gi)
                if (plan_.groups[gi].composite_batch == bi) tex_id = group_tex_[gi];
            tw = out.w;
            th = out.h;
            // Multiplying by alpha again would darken soft edges. White at half alpha is stored as
            // 0.5 in all four channels and should add 0.5 to the picture; the usual factor would
            // make that 0.25.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else if (geo_.batch_tex[bi]) {
            if (TexEntry* te = texture_entry(geo_.batch_tex[bi])) {
                tex_id = te->id;
                tw = te->w;
                th = te->h;
            }
            if (geo_.batch_tex[bi]->palette()) palette = &geo_.batch_tex[bi]->palette();
        }
        if (palette) {
            // The report comes once per compiled program, not once per frame.
            if (pe->loc_indexed < 0 && !pe->told_indexed) {
                pe->told_indexed = true;
                report("a program that does not read through tex_color() draws the indexed texture " +
                       geo_.batch_tex[bi]->name() + ": its indices show as colours");
            }
            if (TexEntry* pal = texture_entry(*palette)) {
                glActiveTexture(GL_TEXTURE0 + UNIT_PALETTE);
                glBindTexture(GL_TEXTURE_2D, pal->id);
                glActiveTexture(GL_TEXTURE0);
            }
        }
        // Reset to 0 for plain textures too, since the program would otherwise keep the value of
        // its last indexed batch.
        if (pe->loc_indexed >= 0) glUniform1i(pe->loc_indexed, palette ? 1 : 0);
        if (custom) {
            int next_unit = FIRST_FREE_UNIT;
            apply_uniforms(*pe, *custom, next_unit);
            // Done only for programs that read u_screen, as the copy is costly, and before the
            // draw call, so the batch does not see itself.
            if (pe->loc_screen >= 0) bind_screen(out, opt);
        }
        if (pe->loc_tex_size >= 0) glUniform2f(pe->loc_tex_size, float(tw), float(th));
        // Bound last on purpose: the uploads and lookups above use unit 0 for their own bindings
        // and may have left another texture there.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex_id);
        // The last argument is a byte offset into the bound index buffer: a batch whose first
        // index is 600 starts at byte 2400.
        glDrawElements(GL_TRIANGLES, GLsizei(i1 - i0), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(uintptr_t(i0) * sizeof(uint32_t)));
        ++stats_.draw_calls;
        if (b.group) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void GLPainter::draw(const Canvas& canvas, const Output& out, const RenderOptions& opt) {
    plan_.build(canvas.commands(), opt.first_layer, opt.last_layer);
    geo_.build(canvas.commands(), plan_, out.cw, out.ch);
    const auto& verts_ = geo_.verts;
    const auto& idx_ = geo_.idx;
    ++stats_.renders;
    stats_.commands += int(plan_.order.size());
    stats_.vertices += int(verts_.size());
    stats_.groups += int(plan_.groups.size());
    // Recorded before the early return below, so capture() also works after an empty canvas, when
    // the output holds just its background.
    last_out_ = out;
    have_last_ = true;
    screen_bound_ = false;
    if (!ok_ || idx_.empty()) return;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t vbytes = verts_.size() * sizeof(DrawVertex), ibytes = idx_.size() * sizeof(uint32_t);
    // Orphan and refill: the driver hands out fresh storage instead of waiting on the GPU.
    if (vbytes > vbo_cap_) vbo_cap_ = std::max(vbytes, vbo_cap_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbo_cap_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), verts_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // Growth at least doubles the capacity, which never shrinks: from 1000 bytes, a need of 1200
    // gives 2000 and a need of 5000 gives 5000.
    if (ibytes > ibo_cap_) ibo_cap_ = std::max(ibytes, ibo_cap_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibo_cap_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), idx_.data());

    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up properly: a shape at alpha 0.5 over an
    // empty picture leaves alpha 0.5, not 0.25. Over a cleared group picture the same blending
    // leaves colour already multiplied by alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);

    // Each group into its own picture first: only its bounds are cleared and drawn.
    group_tex_.assign(plan_.groups.size(), white_);
    for (size_t gi = 0; gi < plan_.groups.size(); ++gi) {
        const DrawGroupPlan& g = plan_.groups[gi];
        GroupTarget& gt = group_target(gi, out.w, out.h);
        group_tex_[gi] = gt.tex;
        Output go = out;
        go.fbo = gt.fbo;
        // A group picture has the size of the viewport without the bars around it, so its origin
        // is 0. It is stored top row first even when the final output is a window, which suits the
        // composite's texture coordinates.
        go.x = go.y = 0;
        go.fb_w = out.w;
        go.fb_h = out.h;
        go.top_down = true;
        const Rect2& bb = geo_.group_bounds[gi];
        // The bounds are widened by a pixel on each side to cover rounding at the edges: at scale
        // 2, x from 10 to 20 clears columns 19 to 41. Beyond that the picture may still hold older
        // contents.
        int x0 = std::clamp(int(std::floor(bb.pos.x * out.sx)) - 1, 0, out.w);
        int y0 = std::clamp(int(std::floor(bb.pos.y * out.sy)) - 1, 0, out.h);
        int x1 = std::clamp(int(std::ceil(bb.end().x * out.sx)) + 1, 0, out.w);
        int y1 = std::clamp(int(std::ceil(bb.end().y * out.sy)) + 1, 0, out.h);
        if (x1 <= x0 || y1 <= y0) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, gt.fbo);
        glViewport(0, 0, out.w, out.h);
        // glClear obeys the scissor, which limits it to these bounds. draw_batches then sets a
        // scissor for each batch.
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        draw_batches(canvas, g.first_batch, g.first_batch + g.batch_count, go, opt);
    }
    // group_target and the loop above bind other framebuffers, even for a group that is then
    // skipped, so any group at all calls for binding the output again.
    if (!plan_.groups.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
        glViewport(out.x, out.y, out.w, out.h);
    }
    draw_batches(canvas, plan_.main_first, uint32_t(plan_.batches.size()), out, opt);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GLPainter::render(const Canvas& canvas, RenderTarget& target, const RenderOptions& opt) {
    GLuint fbo = fbo_for(target);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    Output out;
    out.fbo = fbo;
    out.w = out.fb_w = target.width();
    out.h = out.fb_h = target.height();
    out.cw = std::max(1, canvas.width());
    out.ch = std::max(1, canvas.height());
    out.sx = double(out.w) / out.cw;
    out.sy = double(out.h) / out.ch;
    out.top_down = true;
    glViewport(0, 0, out.w, out.h);
    // The scissor cuts both glClear and glBlitFramebuffer, so it must be off for them to cover the
    // whole target.
    glDisable(GL_SCISSOR_TEST);
    auto under = opt.under ? fbos_.find(opt.under->texture().get()) : fbos_.end();
    if (under != fbos_.end() && opt.under != &target) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, under->second.fbo);
        glBlitFramebuffer(0, 0, opt.under->width(), opt.under->height(), 0, 0, out.w, out.h, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // The blit left the read side on the other target, and copy_screen reads from there; this
        // points both sides at the target again.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    } else if (opt.clear || opt.under) {
        // Also reached when opt.under was given but has no framebuffer here, so the target does
        // not show an earlier picture.
        glClearColor(opt.clear_color.r, opt.clear_color.g, opt.clear_color.b, opt.clear_color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    draw(canvas, out, opt);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

StretchResult GLPainter::render_to_window(const Canvas& canvas, int win_w, int win_h, const RenderOptions& opt) {
    StretchResult s = fit_canvas(win_w, win_h, canvas.width(), canvas.height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Output out;
    out.fbo = 0;
    out.fb_w = std::max(1, win_w);
    out.fb_h = std::max(1, win_h);
    out.x = s.viewport.x;
    out.w = s.viewport.w;
    out.h = s.viewport.h;
    // In a window 800 high, a picture 720 high that starts 30 below the top gets y = 800 - 30 -
    // 720 = 50.
    out.y = out.fb_h - s.viewport.y - s.viewport.h;   // GL counts from the bottom
    out.cw = std::max(1, canvas.width());
    out.ch = std::max(1, canvas.height());
    out.sx = double(out.w) / out.cw;
    out.sy = double(out.h) / out.ch;
    out.top_down = false;
    // Black bars around the picture, then the picture's own background.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, out.fb_w, out.fb_h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(out.x, out.y, out.w, out.h);
    // Without clear the picture's area keeps the black of the bars, since the clear above covered
    // the whole window.
    if (opt.clear) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(out.x, out.y, out.w, out.h);
        glClearColor(opt.clear_color.r, opt.clear_color.g, opt.clear_color.b, opt.clear_color.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    draw(canvas, out, opt);
    return s;
}

// Reads back the output of the last draw, empty if there was none. For a window this must happen
// before the swap, after which the back buffer's contents are undefined.
Image GLPainter::capture() {
    if (!have_last_ || last_out_.w <= 0 || last_out_.h <= 0) return {};
    Image img(last_out_.w, last_out_.h);
    glBindFramebuffer(GL_FRAMEBUFFER, last_out_.fbo);
    if (last_out_.fbo == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(last_out_.x, last_out_.y, last_out_.w, last_out_.h, GL_RGBA, GL_UNSIGNED_BYTE, img.bytes().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Targets are stored top row first already; the window counts from the bottom.
    if (!last_out_.top_down) img.flip_vertical();
    return img;
}

// Counts the cached textures alone, unlike gpu_bytes(), which adds the screen copy, group pictures
// and buffers. The minimum side of 1 matches what new_texture allocates.
int64_t GLPainter::video_bytes() const {
    int64_t n = 0;
    for (const auto& [t, e] : textures_) n += int64_t(std::max(1, e.w)) * std::max(1, e.h) * e.channels;
    return n;
}

// Gives an empty image for a target this painter has not drawn into. No flip is needed, as targets
// hold their top row first, and the output remembered for the other capture() stays as it was.
Image GLPainter::capture(const RenderTarget& target) {
    auto it = fbos_.find(target.texture().get());
    if (it == fbos_.end() || target.width() <= 0 || target.height() <= 0) return {};
    Image img(target.width(), target.height());
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, img.bytes().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return img;
}

}  // namespace eng
