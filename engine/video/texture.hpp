#pragma once
// A texture: its pixels on the CPU (kept for hit tests, recolouring and the
// null painter) and, once a GL painter has seen it, its GPU copy.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/image/image.hpp"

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
    // A texture whose pixels live only on the GPU: the colour buffer of a render
    // target. Its CPU image stays empty; capture the target to read it.
    static std::shared_ptr<Texture> gpu_only(int w, int h, std::string name = {});

    int width() const { return w_; }
    int height() const { return h_; }
    const Image& image() const { return image_; }
    const std::string& name() const { return name_; }
    bool is_gpu_only() const { return gpu_only_; }

    // Copies img into the texture at (x, y), clipped to the texture; the painter
    // re-uploads only the changed rectangle.
    void update(const Image& img, int x = 0, int y = 0);
    // New pixels, possibly of another size: the painter sends them whole.
    void replace(Image img);
    // Call after writing image pixels directly through image_mut(): marks the
    // rectangle for upload.
    Image& image_mut() { return image_; }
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
    Image image_;
    std::string name_;
    int w_ = 0, h_ = 0;
    bool gpu_only_ = false;
};

}  // namespace eng
