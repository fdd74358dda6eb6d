#pragma once
// Pixels in rows from the top: RGBA8, or one byte a pixel for the masks and
// kinds the code reads (a one-channel image reads back as GL_R8 samples do:
// the value in red, no green or blue, opaque).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class Image {
public:
    Image() = default;
    Image(int w, int h, Color fill = Color(0, 0, 0, 0));
    // One byte a pixel, every pixel `fill`.
    static Image one_channel(int w, int h, uint8_t fill = 0);
    // Takes `px` as the pixels (no copy): w x h x channels bytes, channels 1
    // or 4. An empty image when the sizes do not match.
    static Image adopt(int w, int h, int channels, std::vector<uint8_t>&& px);
    int width() const { return w_; }
    int height() const { return h_; }
    int channels() const { return ch_; }   // 4, or 1 for a one-channel image
    uint8_t value(int x, int y) const;     // a one-channel image's byte (an RGBA image's red); 0 outside
    bool empty() const { return w_ == 0 || h_ == 0; }
    Color get_pixel(int x, int y) const;       // transparent outside
    void set_pixel(int x, int y, Color c);     // ignored outside
    uint32_t rgba(int x, int y) const;         // 0xRRGGBBAA, 0 outside
    void set_rgba(int x, int y, uint32_t v);
    const std::vector<uint8_t>& bytes() const { return px_; }
    std::vector<uint8_t>& bytes() { return px_; }
    void blit(const Image& src, int x, int y);   // copies, no blending; clipped to both images; same channels only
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
    // One channel of the picture (0 red, 1 green, 2 blue, 3 alpha, as the RGBA
    // load would give it) as a one-channel image; only that byte is kept.
    static std::optional<Image> load_channel(const std::string& path, int channel, std::string* err = nullptr);
    static std::optional<Image> decode_png_channel(const uint8_t* data, size_t len, int channel,
                                                   std::string* err = nullptr);
    // One byte a pixel made from each RGBA pixel (as the RGBA load gives it) by
    // `map`: a kind or a class of the pixel, for pictures read only that way.
    using PixelMap = std::function<uint8_t(uint8_t r, uint8_t g, uint8_t b, uint8_t a)>;
    static std::optional<Image> load_mapped(const std::string& path, const PixelMap& map, std::string* err = nullptr);
    static std::optional<Image> decode_png_mapped(const uint8_t* data, size_t len, const PixelMap& map,
                                                  std::string* err = nullptr);
    // The sides from the header alone, without decoding the pixels.
    static std::optional<std::pair<int, int>> png_size(const std::string& path, std::string* err = nullptr);
    std::optional<std::vector<uint8_t>> encode_png() const;
    // Written to a temporary beside the file and renamed, so a failed write leaves no half file.
    bool save_png(const std::string& path) const;
private:
    static std::optional<Image> decode(const uint8_t* data, size_t len, int channel, const PixelMap* map,
                                       std::string* err);
    int w_ = 0, h_ = 0, ch_ = 4;
    std::vector<uint8_t> px_;
};

}  // namespace eng
