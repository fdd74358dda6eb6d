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
    void blit(const Image& src, int x, int y);   // copies, no blending
    Image region(int x, int y, int w, int h) const;
    enum class Filter { Nearest, Smooth };
    Image resized(int w, int h, Filter f = Filter::Nearest) const;

    // PNG files. Loading gives nullopt (and the reason) for a missing or broken file.
    static std::optional<Image> load_png(const std::string& path, std::string* err = nullptr);
    static std::optional<Image> decode_png(const uint8_t* data, size_t len, std::string* err = nullptr);
    bool save_png(const std::string& path) const;
private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

}  // namespace eng
