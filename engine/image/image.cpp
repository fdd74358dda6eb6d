#include "engine/image/image.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace eng {

namespace {

// Anything bigger is a broken or hostile file, not a picture of this game.
constexpr int MAX_SIDE = 16384;

uint8_t to8(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void set_err(std::string* err, std::string msg) {
    if (err) *err = std::move(msg);
}

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The decoder trusts a PNG's chunk layout further than it checks it (an
// empty first IDAT chunk has it copy from a null pointer), so the layout is
// walked here first: the signature, every chunk whole within the data, IHDR
// first and only once, image data before IEND, IEND present. CRCs are left
// to the decoder. Anything off refuses the file before the decoder sees it.
bool png_layout_ok(const uint8_t* d, size_t len, std::string& why) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (len < 8 || std::memcmp(d, SIGNATURE, 8) != 0) {
        why = "no PNG signature";
        return false;
    }
    size_t p = 8;
    bool first = true, data = false;
    while (true) {
        // Length, type and CRC: 12 bytes around the chunk's own data.
        if (len - p < 12) {
            why = "chunk cut off at byte " + std::to_string(p) + " (no IEND)";
            return false;
        }
        const uint32_t n = be32(d + p);
        const uint8_t* t = d + p + 4;
        for (int i = 0; i < 4; ++i) {
            if (!((t[i] >= 'A' && t[i] <= 'Z') || (t[i] >= 'a' && t[i] <= 'z'))) {
                why = "bad chunk type at byte " + std::to_string(p + 4);
                return false;
            }
        }
        const std::string type(reinterpret_cast<const char*>(t), 4);
        if (n > 0x7fffffffu || n > len - p - 12) {
            why = "chunk " + type + " at byte " + std::to_string(p) + " runs past the end of the file";
            return false;
        }
        if (first != (type == "IHDR")) {
            why = first ? "first chunk is " + type + ", not IHDR" : "a second IHDR chunk";
            return false;
        }
        if (first && n != 13) {
            why = "IHDR chunk of " + std::to_string(n) + " bytes, not 13";
            return false;
        }
        first = false;
        if (type == "IDAT") {
            if (n == 0 && !data) {
                why = "empty IDAT chunk before the image data";
                return false;
            }
            data = true;
        }
        if (type == "IEND") {
            if (!data) why = "no image data (IDAT) before IEND";
            return data;
        }
        p += 12 + size_t(n);
    }
}

}  // namespace

Image::Image(int w, int h, Color fill) {
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) return;
    w_ = w;
    h_ = h;
    px_.resize(size_t(w) * size_t(h) * 4);
    const uint8_t c[4] = {to8(fill.r), to8(fill.g), to8(fill.b), to8(fill.a)};
    for (size_t i = 0; i < px_.size(); i += 4) std::memcpy(&px_[i], c, 4);
}

Color Image::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color(0, 0, 0, 0);
    const uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
}

void Image::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = to8(c.r);
    p[1] = to8(c.g);
    p[2] = to8(c.b);
    p[3] = to8(c.a);
}

uint32_t Image::rgba(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    const uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Image::set_rgba(int x, int y, uint32_t v) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

void Image::blit(const Image& src, int x, int y) {
    // Clip the source rectangle against this image, then copy row by row.
    int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    int sx1 = std::min(src.w_, w_ - x), sy1 = std::min(src.h_, h_ - y);
    if (sx0 >= sx1 || sy0 >= sy1) return;
    const size_t row = size_t(sx1 - sx0) * 4;
    for (int sy = sy0; sy < sy1; ++sy) {
        std::memcpy(&px_[(size_t(sy + y) * w_ + (sx0 + x)) * 4], &src.px_[(size_t(sy) * src.w_ + sx0) * 4], row);
    }
}

Image Image::region(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) return {};
    // A region partly outside reads transparent there, like get_pixel.
    Image out(w, h);
    out.blit(*this, -x, -y);
    return out;
}

Image Image::resized(int w, int h, Filter f) const {
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || empty()) return {};
    Image out(w, h);
    if (f == Filter::Nearest) {
        // Sample at pixel centres so whole-number enlargements repeat pixels exactly.
        for (int y = 0; y < h; ++y) {
            int sy = std::min(h_ - 1, int((y + 0.5) * h_ / h));
            for (int x = 0; x < w; ++x) {
                int sx = std::min(w_ - 1, int((x + 0.5) * w_ / w));
                std::memcpy(&out.px_[(size_t(y) * w + x) * 4], &px_[(size_t(sy) * w_ + sx) * 4], 4);
            }
        }
        return out;
    }
    // Alpha-weighted, so transparent pixels do not bleed their colour into the edges.
    int ok = stbir_resize_uint8_generic(px_.data(), w_, h_, 0, out.px_.data(), w, h, 0, 4, 3, 0,
                                        STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR,
                                        nullptr);
    if (!ok) return {};
    return out;
}

std::optional<Image> Image::decode_png(const uint8_t* data, size_t len, std::string* err) {
    if (!data || len == 0) {
        set_err(err, "empty data");
        return std::nullopt;
    }
    if (len > size_t(std::numeric_limits<int>::max())) {
        set_err(err, "file too large");
        return std::nullopt;
    }
    std::string why;
    if (!png_layout_ok(data, len, why)) {
        set_err(err, "not a sound PNG: " + why);
        return std::nullopt;
    }
    int w = 0, h = 0, n = 0;
    // Check the header first: a hostile size must be refused before any allocation.
    if (!stbi_info_from_memory(data, int(len), &w, &h, &n)) {
        const char* why = stbi_failure_reason();
        set_err(err, std::string("not a PNG image: ") + (why ? why : "unknown"));
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) {
        set_err(err, "image size out of range: " + std::to_string(w) + "x" + std::to_string(h));
        return std::nullopt;
    }
    unsigned char* px = stbi_load_from_memory(data, int(len), &w, &h, &n, 4);
    if (!px) {
        const char* why = stbi_failure_reason();
        set_err(err, std::string("broken PNG: ") + (why ? why : "unknown"));
        return std::nullopt;
    }
    Image img;
    img.w_ = w;
    img.h_ = h;
    img.px_.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    return img;
}

std::optional<Image> Image::load_png(const std::string& path, std::string* err) {
    std::vector<uint8_t> data;
    if (!files::read_bytes(path, data)) {
        set_err(err, "cannot open " + path);
        return std::nullopt;
    }
    std::string why;
    auto img = decode_png(data.data(), data.size(), &why);
    if (!img) {
        // The file is there but broken: worth a line whatever the caller says.
        log_warning("image", path + ": refused, " + why);
        set_err(err, path + ": " + why);
    }
    return img;
}

std::optional<std::vector<uint8_t>> Image::encode_png() const {
    if (empty()) return std::nullopt;
    std::vector<uint8_t> out;
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(sink, &out, w_, h_, 4, px_.data(), w_ * 4) || out.empty()) return std::nullopt;
    return out;
}

bool Image::save_png(const std::string& path) const {
    auto data = encode_png();
    if (!data) return false;
    // Written beside the target and renamed, so a failed write never leaves half a file.
    std::string tmp = path + ".tmp";
    if (!files::write_bytes(tmp, *data) || !files::rename(tmp, path)) {
        files::remove_file(tmp);
        return false;
    }
    return true;
}

void Image::fill(Color c) {
    const uint8_t v[4] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    for (size_t i = 0; i < px_.size(); i += 4) std::memcpy(&px_[i], v, 4);
}

void Image::fill_rect(int x, int y, int w, int h, Color c) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) set_pixel(xx, yy, c);
}

void Image::flip_vertical() {
    const size_t row = size_t(w_) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < h_ / 2; ++y) {
        uint8_t* a = &px_[size_t(y) * row];
        uint8_t* b = &px_[size_t(h_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace eng
