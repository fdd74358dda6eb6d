#pragma once
// An off-screen picture of w x h pixels. The world is drawn into a 640x360
// target, post-processed, then drawn stretched into the window. Its colour
// buffer is a GPU-only texture, so a canvas can draw the target like any other
// texture (texture_rect with the target's texture()). A target cannot draw its
// own texture into itself; copy through a second target (or use u_screen).
#include <memory>

#include "engine/video/texture.hpp"

namespace eng {

class RenderTarget {
public:
    RenderTarget(int w, int h) : tex_(Texture::gpu_only(w, h, "render_target")) {}
    int width() const { return tex_->width(); }
    int height() const { return tex_->height(); }
    const std::shared_ptr<Texture>& texture() const { return tex_; }
    // GPU side, set by the painter that made the framebuffer.
    uint32_t gl_fbo = 0;
private:
    std::shared_ptr<Texture> tex_;
};

}  // namespace eng
