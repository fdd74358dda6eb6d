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
    explicit Texture(Image img, std::string name = {}) : image_(std::move(img)), name_(std::move(name)) {}
    static std::shared_ptr<Texture> from_image(Image img, std::string name = {}) {
        return std::make_shared<Texture>(std::move(img), std::move(name));
    }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    const std::string& name() const { return name_; }
    // Replaces the pixels; the painter re-uploads only the changed rectangle.
    void update(const Image& img, int x = 0, int y = 0);
    // GPU side, owned by the painter that uploaded it.
    uint32_t gl_id = 0;
    uint64_t version = 1;        // bumps on update so painters re-upload
    int dirty_x0 = 0, dirty_y0 = 0, dirty_x1 = 0, dirty_y1 = 0;
private:
    Image image_;
    std::string name_;
};

}  // namespace eng
