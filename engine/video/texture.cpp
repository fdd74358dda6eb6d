/*
 * Makes the different kinds of texture and keeps their CPU pixels together with a dirty rectangle
 * and a version that tell what has to be sent. An atlas view borrows its pixels from a page until
 * something writes to it; the write paths first detach it into a texture of its own. A draw-only
 * texture can drop its pixels, and later updates to it are then queued as patches.
 */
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

std::shared_ptr<Texture> Texture::draw_only(Image img, std::string name) {
    auto t = std::make_shared<Texture>(std::move(img), std::move(name));
    t->draw_only_ = true;
    return t;
}

std::shared_ptr<Texture> Texture::indexed(Image indices, Image palette, std::string name) {
    if (indices.channels() != 1 || palette.channels() != 4 || palette.width() != 256 || palette.height() != 1)
        return nullptr;
    // name is copied here, not moved, because the palette's name is built from it on the next
    // line.
    auto t = draw_only(std::move(indices), name);
    t->palette_ = from_image(std::move(palette), name + "#palette");
    return t;
}

std::shared_ptr<Texture> Texture::indexed(IndexedPixels&& pixels, std::string name) {
    const int n = pixels.colours();
    if (n <= 0 || n > 256) return nullptr;
    Image palette(256, 1);
    // Four bytes per colour: 16 colours fill the first 64 bytes of the 256-entry row.
    std::copy(pixels.palette.begin(), pixels.palette.begin() + ptrdiff_t(n) * 4, palette.bytes().begin());
    Image indices = Image::adopt(pixels.w, pixels.h, 1, std::move(pixels.px));
    if (indices.empty()) return nullptr;
    return indexed(std::move(indices), std::move(palette), std::move(name));
}

Image Texture::colours() const {
    const Image& img = image();
    if (!palette_ || img.empty()) return img;
    Image out(img.width(), img.height());
    const std::vector<uint8_t>& pal = palette_->image().bytes();
    const std::vector<uint8_t>& idx = img.bytes();
    std::vector<uint8_t>& px = out.bytes();
    // Index 3 copies palette bytes 12 to 15 into the pixel.
    for (size_t i = 0; i < idx.size(); ++i) std::copy_n(pal.begin() + ptrdiff_t(idx[i]) * 4, 4, px.begin() + ptrdiff_t(i) * 4);
    return out;
}

uint32_t Texture::rgba_at(int x, int y) const {
    const Image& img = image();
    if (img.empty() || x < 0 || y < 0 || x >= img.width() || y >= img.height()) return 0;
    if (palette_) return palette_->image().rgba(img.value(x, y), 0);
    return img.rgba(x, y);
}

std::shared_ptr<Texture> Texture::size_only(int w, int h, std::string name) {
    auto t = std::make_shared<Texture>(Image{}, std::move(name));
    t->w_ = std::max(0, w);
    t->h_ = std::max(0, h);
    // With a size, no pixels and this flag, update() takes the patch route instead of allocating a
    // whole picture.
    t->draw_only_ = true;
    t->clear_dirty();   // nothing to send
    return t;
}

void Texture::release_pixels() {
    // A view is left alone, as its pixels belong to the page. The size in w_ and h_ outlives the
    // pixels, and update() clips against it.
    if (!draw_only_ || page_) return;
    image_ = Image();
}

std::shared_ptr<Texture> Texture::atlas_view(std::shared_ptr<Texture> page, int x, int y, int w, int h,
                                             std::string name) {
    if (!page) return nullptr;
    // A view of a view is a view of the same page.
    if (page->page_) {
        x += page->page_x_;
        y += page->page_y_;
        page = page->page_;
    }
    // Clipped to the page: x = -4 with w = 10 leaves columns 0 to 5, a view 6 wide. Nothing left
    // gives nullptr.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(page->width(), x + w), y1 = std::min(page->height(), y + h);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    auto t = std::make_shared<Texture>(Image{}, std::move(name));
    t->w_ = x1 - x0;
    t->h_ = y1 - y0;
    t->page_ = std::move(page);
    t->page_x_ = x0;
    t->page_y_ = y0;
    t->clear_dirty();   // uploads go through the page
    return t;
}

const Image& Texture::image() const {
    // The region is copied from the page at the first request and kept, so later calls return the
    // same copy.
    if (page_ && image_.empty()) image_ = page_->image().region(page_x_, page_y_, w_, h_);
    return image_;
}

// Gives a view its own pixels. They must be fetched before page_ is reset, because image() reads
// them through it; the whole texture is then marked, as it no longer uploads through the page.
void Texture::detach() {
    if (!page_) return;
    (void)image();
    page_.reset();
    page_x_ = page_y_ = 0;
    clear_dirty();
    mark_all_dirty();
}

Image& Texture::image_mut() {
    detach();
    return image_;
}

void Texture::mark_dirty(int x, int y, int w, int h) {
    detach();
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    // One rectangle covers all pending changes: (0, 0) to (4, 4) joined with (10, 10) to (12, 12)
    // becomes (0, 0) to (12, 12).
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
    detach();
    // A draw-only texture whose pixels went to the GPU keeps only the changed
    // rectangle, for the painter to send; the rest stays as it is there.
    if (image_.empty() && draw_only_ && w_ > 0 && h_ > 0) {
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(w_, x + img.width()), y1 = std::min(h_, y + img.height());
        if (x0 >= x1 || y0 >= y1) return;
        // The source offset makes up for clipping: an 8-wide picture at x = -2 is read from column
        // 2, 6 columns wide, and lands at 0.
        patches_.push_back({img.region(x0 - x, y0 - y, x1 - x0, y1 - y0), x0, y0});
        mark_dirty(x0, y0, x1 - x0, y1 - y0);
        return;
    }
    if (image_.empty() && w_ > 0 && h_ > 0) image_ = img.channels() == 1 ? Image::one_channel(w_, h_) : Image(w_, h_);
    image_.blit(img, x, y);
    mark_dirty(x, y, img.width(), img.height());
}

void Texture::replace(Image img) {
    if (gpu_only_) return;
    detach();
    // Queued patches belong to the old picture and must not be sent over the new one.
    patches_.clear();
    // Compared before image_ and the sizes are overwritten below; a new channel count matters as
    // much as a new size.
    size_changed = img.width() != w_ || img.height() != h_ || img.channels() != image_.channels();
    image_ = std::move(img);
    w_ = image_.width();
    h_ = image_.height();
    clear_dirty();
    mark_all_dirty();
}

}  // namespace eng
