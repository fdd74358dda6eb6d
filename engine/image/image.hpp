#pragma once
// RGBA8 pixels in rows from the top.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class Image {
public:
    Image() = default;
    Image(int w, int h, Color fill = Color(0, 0, 0, 0));
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    Color get_pixel(int x, int y) const;       // transparent outside
    void set_pixel(int x, int y, Color c);     // ignored outside
    uint32_t rgba(int x, int y) const;         // 0xRRGGBBAA, 0 outside
    void set_rgba(int x, int y, uint32_t v);
    const std::vector<uint8_t>& bytes() const { return px_; }
    std::vector<uint8_t>& bytes() { return px_; }
    void blit(const Image& src, int x, int y);   // copies, no blending; clipped to both images
    Image region(int x, int y, int w, int h) const;  // parts outside read transparent
    void fill(Color c);
    void fill_rect(int x, int y, int w, int h, Color c);
    void flip_vertical();
    enum class Filter { Nearest, Smooth };
    // Nearest repeats pixels exactly on whole-number enlargements; Smooth is an
    // alpha-weighted filter (Mitchell down, Catmull-Rom up). Sides above 16384 give an empty image.
    Image resized(int w, int h, Filter f = Filter::Nearest) const;

    // PNG files. Loading gives nullopt (and the reason) for a missing or broken file,
    // or one whose sides are above 16384 pixels; it never crashes.
    static std::optional<Image> load_png(const std::string& path, std::string* err = nullptr);
    static std::optional<Image> decode_png(const uint8_t* data, size_t len, std::string* err = nullptr);
    std::optional<std::vector<uint8_t>> encode_png() const;
    // Written to a temporary beside the file and renamed, so a failed write leaves no half file.
    bool save_png(const std::string& path) const;
private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

}  // namespace eng
