#include "engine/video/texture.hpp"

#include <algorithm>

namespace eng {

std::shared_ptr<Texture> Texture::gpu_only(int w, int h, std::string name) {
    auto t = std::make_shared<Texture>(Image{}, std::move(name));
    t->w_ = std::max(0, w);
    t->h_ = std::max(0, h);
    t->gpu_only_ = true;
    t->clear_dirty();
    return t;
}

void Texture::mark_dirty(int x, int y, int w, int h) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    if (has_dirty()) {
        x0 = std::min(x0, dirty_x0);
        y0 = std::min(y0, dirty_y0);
        x1 = std::max(x1, dirty_x1);
        y1 = std::max(y1, dirty_y1);
    }
    dirty_x0 = x0;
    dirty_y0 = y0;
    dirty_x1 = x1;
    dirty_y1 = y1;
    ++version;
}

void Texture::update(const Image& img, int x, int y) {
    if (gpu_only_ || img.empty()) return;
    image_.blit(img, x, y);
    mark_dirty(x, y, img.width(), img.height());
}

void Texture::replace(Image img) {
    if (gpu_only_) return;
    size_changed = img.width() != w_ || img.height() != h_;
    image_ = std::move(img);
    w_ = image_.width();
    h_ = image_.height();
    clear_dirty();
    mark_all_dirty();
}

}  // namespace eng
