#pragma once
// A texture: its pixels on the CPU (kept for hit tests, recolouring and code
// that reads them) and, once a GL painter has seen it, its GPU copy.
//
// Draw-only textures (draw_only, size_only) are for pictures nothing reads:
// the GL painter frees their CPU pixels once they are on the GPU, and a
// headless run never decodes them at all (size_only). They keep their size;
// image() is empty once the pixels are gone. Code that reads pixels loads an
// Image of its own (Image::load_png, load_channel) or keeps a plain texture.
//
// Atlas sprites: a texture made by atlas_view() is a window onto a page of
// a sprite atlas (see atlas.hpp). Callers cannot tell: width() and height()
// are the sprite's, source rectangles are in the sprite's own pixels, and
// image() gives the sprite's pixels (cut from the page on first use). The
// painters draw it from the page, so sprites of one page batch together.
// Changing a view's pixels (update, replace, image_mut, mark_dirty) turns
// it into a texture of its own first; the page stays as it was.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "engine/image/index_file.hpp"

namespace eng {

class Texture {
public:
    explicit Texture(Image img, std::string name = {}) : image_(std::move(img)), name_(std::move(name)) {
        w_ = image_.width();
        h_ = image_.height();
        dirty_x1 = w_;   // the first upload sends everything
        dirty_y1 = h_;
    }
    static std::shared_ptr<Texture> from_image(Image img, std::string name = {}) {
        return std::make_shared<Texture>(std::move(img), std::move(name));
    }
    // Pixels only until the painter has uploaded them.
    static std::shared_ptr<Texture> draw_only(Image img, std::string name = {});
    // A draw-only picture of few colours: `indices` one byte a pixel, each
    // naming a colour of `palette` (an RGBA image 256 wide, one high). The
    // painter samples the indices and looks the colour up, so programs that
    // draw it read their texture through tex_color() (see gl_painter.cpp).
    static std::shared_ptr<Texture> indexed(Image indices, Image palette, std::string name = {});
    // The same from a decoded index file (its indices moved in, its palette
    // padded to 256 colours); null for pixels that do not fit their size.
    static std::shared_ptr<Texture> indexed(IndexedPixels&& pixels, std::string name = {});
    // A size and no pixels: what a draw-only picture needs where nothing draws
    // for real (the null painter, headless runs).
    static std::shared_ptr<Texture> size_only(int w, int h, std::string name = {});
    // A texture whose pixels live only on the GPU: the colour buffer of a render
    // target. Its CPU image stays empty; capture the target to read it.
    static std::shared_ptr<Texture> gpu_only(int w, int h, std::string name = {});
    // The sprite at (x, y, w, h) of an atlas page, clipped to the page. Null
    // for a null page or a rectangle that misses it.
    static std::shared_ptr<Texture> atlas_view(std::shared_ptr<Texture> page, int x, int y, int w, int h,
                                               std::string name = {});

    int width() const { return w_; }
    int height() const { return h_; }
    // A view's pixels are cut from its page the first time they are asked for.
    const Image& image() const;
    const std::string& name() const { return name_; }
    bool is_gpu_only() const { return gpu_only_; }
    bool is_draw_only() const { return draw_only_; }
    // Whether image() holds the pixels (a view: whether its page does).
    bool has_pixels() const { return page_ ? page_->has_pixels() || !image_.empty() : !image_.empty(); }
    // The palette of an indexed texture; null for every other.
    const std::shared_ptr<Texture>& palette() const { return palette_; }
    // The colour at (x, y) as 0xRRGGBBAA, looked up for an indexed texture;
    // 0 outside or with no pixels on this side.
    uint32_t rgba_at(int x, int y) const;
    // The pixels as RGBA: an indexed texture's looked up, any other's as
    // they are; empty with no pixels on this side.
    Image colours() const;
    // Frees a draw-only texture's CPU pixels (the painter calls it after the
    // upload); other textures keep theirs.
    void release_pixels();
    // From now on the texture is draw-only: its pixels go once uploaded. For
    // a picture read at set-up and only drawn and patched after.
    void set_draw_only() { if (!gpu_only_ && !page_) draw_only_ = true; }

    // Changes to a draw-only texture whose pixels are already on the GPU:
    // each rectangle is kept on its own until the painter sends it.
    struct Patch {
        Image img;
        int x = 0, y = 0;
    };
    const std::vector<Patch>& patches() const { return patches_; }
    void clear_patches() { patches_.clear(); }

    // --- atlas views ------------------------------------------------------
    bool in_atlas() const { return page_ != nullptr; }
    const std::shared_ptr<Texture>& page() const { return page_; }
    int page_x() const { return page_x_; }   // the sprite's corner on its page
    int page_y() const { return page_y_; }
    // What the GPU samples: the page for a view, else the texture itself.
    const Texture* draw_texture() const { return page_ ? page_.get() : this; }

    // Copies img into the texture at (x, y), clipped to the texture; the painter
    // re-uploads only the changed rectangle.
    void update(const Image& img, int x = 0, int y = 0);
    // New pixels, possibly of another size: the painter sends them whole.
    void replace(Image img);
    // Call after writing image pixels directly through image_mut(): marks the
    // rectangle for upload.
    Image& image_mut();
    void mark_dirty(int x, int y, int w, int h);
    void mark_all_dirty() { mark_dirty(0, 0, w_, h_); }
    bool has_dirty() const { return dirty_x1 > dirty_x0 && dirty_y1 > dirty_y0; }
    void clear_dirty() { dirty_x0 = dirty_y0 = dirty_x1 = dirty_y1 = 0; }

    // GPU side, owned by the painter that uploaded it.
    uint32_t gl_id = 0;
    uint64_t version = 1;        // bumps on update so painters re-upload
    int dirty_x0 = 0, dirty_y0 = 0, dirty_x1 = 0, dirty_y1 = 0;   // pending rectangle, half-open
    bool size_changed = false;   // set by replace(); the painter reallocates
private:
    void detach();   // a view becomes a texture of its own
    mutable Image image_;   // a view's crop is made lazily
    std::string name_;
    int w_ = 0, h_ = 0;
    bool gpu_only_ = false;
    bool draw_only_ = false;
    std::shared_ptr<Texture> page_;
    std::shared_ptr<Texture> palette_;
    std::vector<Patch> patches_;
    int page_x_ = 0, page_y_ = 0;
};

}  // namespace eng
