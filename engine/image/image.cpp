/*
 * Holds pictures as tightly packed rows of bytes, either four channels (RGBA) or one, and moves
 * them between PNG data, files and pixel operations. File loaders read the bytes and hand them to
 * decode, which checks the chunk layout and size, tries the row decoder and falls back to stb.
 * Decoding reports failure through an empty optional and an optional error text, while factories
 * given a bad size return an empty image. Pixel access outside the picture reads as zero and
 * writes nothing, and every operation has to respect the channel count when it computes an offset.
 */
#include "engine/image/image.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <stb_image.h>
#include <zlib.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace eng {

namespace {

// Anything bigger is a broken or hostile file, not a picture of this game.
constexpr int MAX_SIDE = 16384;

// Clamped first, then rounded to nearest by the added 0.5, so 0.5 is stored as 128.
uint8_t to8(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Callers may pass no error string; the message is then dropped.
void set_err(std::string* err, std::string msg) {
    if (err) *err = std::move(msg);
}

// PNG stores its integers with the highest byte first; building them by shifts works on a machine
// of either byte order.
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
        // PNG limits a chunk length to 31 bits. The second test subtracts from what is left
        // instead of adding to p, so a huge n can't overflow it; the 12 bytes were already known
        // to be there.
        if (n > 0x7fffffffu || n > len - p - 12) {
            why = "chunk " + type + " at byte " + std::to_string(p) + " runs past the end of the file";
            return false;
        }
        // One comparison catches both mistakes: a first chunk that is not IHDR, and an IHDR that
        // is not first.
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
            // Only an empty IDAT ahead of all image data is refused; empty ones after a filled one
            // pass.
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
        // The next chunk starts after this one's 12 bytes and its data: IHDR at 8 with 13 bytes
        // puts the next at 33.
        p += 12 + size_t(n);
    }
}

}  // namespace

Image Image::one_channel(int w, int h, uint8_t fill) {
    Image img;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) return img;
    img.w_ = w;
    img.h_ = h;
    img.ch_ = 1;
    img.px_.assign(size_t(w) * size_t(h), fill);
    return img;
}

// Takes over the caller's buffer without copying. The buffer has to hold exactly w * h * channels
// bytes; on a refusal it is left with the caller, since the move comes last.
Image Image::adopt(int w, int h, int channels, std::vector<uint8_t>&& px) {
    Image img;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || (channels != 1 && channels != 4)) return img;
    if (px.size() != size_t(w) * size_t(h) * size_t(channels)) return img;
    img.w_ = w;
    img.h_ = h;
    img.ch_ = channels;
    img.px_ = std::move(px);
    return img;
}

// The first byte of the pixel: the value itself in a one-channel image, red in an RGBA one.
// Outside the picture it is 0.
uint8_t Image::value(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return px_[(size_t(y) * w_ + x) * ch_];
}

Image::Image(int w, int h, Color fill) {
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) return;
    w_ = w;
    h_ = h;
    px_.resize(size_t(w) * size_t(h) * 4);
    const uint8_t c[4] = {to8(fill.r), to8(fill.g), to8(fill.b), to8(fill.a)};
    // Four bytes at a time, in the R, G, B, A order that the rest of the class reads.
    for (size_t i = 0; i < px_.size(); i += 4) std::memcpy(&px_[i], c, 4);
}

Color Image::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color(0, 0, 0, 0);
    // A one-channel value comes back as red with full alpha, so inside the picture alpha is 1 and
    // outside it is 0.
    if (ch_ == 1) return Color(px_[size_t(y) * w_ + x] / 255.f, 0, 0, 1);
    const uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
}

void Image::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    if (ch_ == 1) {
        // One channel keeps red only; green, blue and alpha are dropped.
        px_[size_t(y) * w_ + x] = to8(c.r);
        return;
    }
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = to8(c.r);
    p[1] = to8(c.g);
    p[2] = to8(c.b);
    p[3] = to8(c.a);
}

// Packed as 0xRRGGBBAA, the layout of Color::rgba8. A one-channel value of 0x80 gives 0x800000ff.
uint32_t Image::rgba(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    if (ch_ == 1) return uint32_t(px_[size_t(y) * w_ + x]) << 24 | 0xffu;
    const uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Image::set_rgba(int x, int y, uint32_t v) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    if (ch_ == 1) {
        px_[size_t(y) * w_ + x] = uint8_t(v >> 24);
        return;
    }
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Copies bytes as they are, alpha included, with no blending. Images of different channel counts
// are not converted: the call then does nothing.
void Image::blit(const Image& src, int x, int y) {
    if (src.ch_ != ch_) return;
    // Clip the source rectangle against this image, then copy row by row.
    int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    // Bounds are in source coordinates. A source 10 wide placed at x = -3 in an image 8 wide gives
    // sx0 = 3 and sx1 = min(10, 11) = 10, so seven columns land on 0 to 6.
    int sx1 = std::min(src.w_, w_ - x), sy1 = std::min(src.h_, h_ - y);
    if (sx0 >= sx1 || sy0 >= sy1) return;
    const size_t row = size_t(sx1 - sx0) * ch_;
    for (int sy = sy0; sy < sy1; ++sy) {
        std::memcpy(&px_[(size_t(sy + y) * w_ + (sx0 + x)) * ch_], &src.px_[(size_t(sy) * src.w_ + sx0) * ch_], row);
    }
}

Image Image::region(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) return {};
    // A region partly outside reads transparent there, like get_pixel.
    Image out = ch_ == 1 ? one_channel(w, h) : Image(w, h);
    // Shifting by the negated corner brings (x, y) to (0, 0); blit clips whatever lies outside
    // this image, and the fill shows there.
    out.blit(*this, -x, -y);
    return out;
}

Image Image::resized(int w, int h, Filter f) const {
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || empty()) return {};
    Image out = ch_ == 1 ? one_channel(w, h) : Image(w, h);
    // Bytes per pixel, and also what decides below whether the filter has an alpha channel to
    // weight by: index 3 in RGBA, none in a one-channel image.
    const int n = ch_;
    if (f == Filter::Nearest) {
        // Sample at pixel centres so whole-number enlargements repeat pixels exactly.
        for (int y = 0; y < h; ++y) {
            // From 2 rows to 4, the centres fall at 0.25, 0.75, 1.25 and 1.75, giving source rows
            // 0, 0, 1, 1. The min keeps a result at the far edge inside the picture.
            int sy = std::min(h_ - 1, int((y + 0.5) * h_ / h));
            for (int x = 0; x < w; ++x) {
                int sx = std::min(w_ - 1, int((x + 0.5) * w_ / w));
                std::memcpy(&out.px_[(size_t(y) * w + x) * n], &px_[(size_t(sy) * w_ + sx) * n], size_t(n));
            }
        }
        return out;
    }
    // Alpha-weighted, so transparent pixels do not bleed their colour into the edges.
    int ok = stbir_resize_uint8_generic(px_.data(), w_, h_, 0, out.px_.data(), w, h, 0, n, n == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE, 0,
                                        STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR,
                                        nullptr);
    // The resizer answers 0 when it fails; the half-made output is dropped for an empty image.
    if (!ok) return {};
    return out;
}

std::optional<Image> Image::decode_png(const uint8_t* data, size_t len, std::string* err) {
    // Channel -1 without a map is how decode is asked for all four channels.
    return decode(data, len, -1, nullptr, err);
}

std::optional<Image> Image::decode_png_channel(const uint8_t* data, size_t len, int channel, std::string* err) {
    // Checked here because decode reads a negative channel as a request for RGBA, and a larger one
    // would index past a pixel's four bytes.
    if (channel < 0 || channel > 3) {
        set_err(err, "no channel " + std::to_string(channel) + " in an RGBA picture");
        return std::nullopt;
    }
    return decode(data, len, channel, nullptr, err);
}

std::optional<Image> Image::decode_png_mapped(const uint8_t* data, size_t len, const PixelMap& map,
                                              std::string* err) {
    // An empty map is refused before any decoding, since it would be called for every pixel.
    if (!map) {
        set_err(err, "no pixel map");
        return std::nullopt;
    }
    return decode(data, len, -1, &map, err);
}

namespace {

// The predictor of PNG filter 4: of left, up and corner, the one nearest to a + b - c. For 50, 60
// and 50 the estimate is 60, so up is taken. Ties go to left, then up; the order is part of the
// format, and changing it would corrupt rows.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// The common PNG (8 bits a sample, not interlaced) decoded row by row into the
// final pixels: zlib inflates one row at a time, it is unfiltered against the
// row before and spread to RGBA or narrowed to one byte as it goes. A big
// picture costs its pixels and two rows, not stb's buffers plus a copy (a
// one-channel load of an RGBA file never holds the RGBA pixels at all).
// Anything unusual returns false and goes to stb, which gives the same
// pixels, or the reason it refuses them.
bool decode_rows(const uint8_t* d, int channel, const Image::PixelMap* map, int& w_out, int& h_out,
                 std::vector<uint8_t>& px) {
    // Past the 8-byte signature and the chunk's length and type. The layout check has already made
    // sure that IHDR comes first with 13 bytes.
    const uint8_t* ihdr = d + 16;
    const int w = int(be32(ihdr)), h = int(be32(ihdr + 4));
    const int depth = ihdr[8], ctype = ihdr[9];
    // Bytes 10 to 12 are compression, filter method and interlacing; this decoder handles only 0
    // for each.
    if (depth != 8 || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] != 0) return false;
    int n = 0;
    // Samples per pixel by colour type: grey, RGB, palette index, grey with alpha, RGBA. With
    // 8-bit samples this is also the distance in bytes to the left neighbour.
    switch (ctype) {
        case 0: n = 1; break;
        case 2: n = 3; break;
        case 3: n = 1; break;
        case 4: n = 2; break;
        case 6: n = 4; break;
        default: return false;
    }
    uint8_t pal[256][4];
    // Every entry starts as opaque black: a tRNS shorter than the palette leaves the rest opaque,
    // and an index past the palette still reads a set value.
    for (auto& e : pal) e[0] = e[1] = e[2] = 0, e[3] = 255;
    int pal_len = 0;
    bool has_key = false;
    uint8_t key[3] = {0, 0, 0};
    std::vector<std::pair<const uint8_t*, uint32_t>> idat;
    // No bounds checks in this walk: png_layout_ok has proved that every chunk fits and that an
    // IEND ends it, so it must have passed on the same data.
    for (size_t p = 8;;) {
        const uint32_t cn = be32(d + p);
        const std::string type(reinterpret_cast<const char*>(d + p + 4), 4);
        const uint8_t* c = d + p + 8;
        if (type == "IEND") break;
        if (type == "CgBI") return false;   // Apple's variant: stb undoes its premultiplying
        if (type == "PLTE") {
            // A single palette of 1 to 256 three-byte entries, ahead of the image data; anything
            // else is left to stb.
            if (cn == 0 || cn > 768 || cn % 3 || !idat.empty() || pal_len) return false;
            pal_len = int(cn / 3);
            for (int i = 0; i < pal_len; ++i) pal[i][0] = c[i * 3], pal[i][1] = c[i * 3 + 1], pal[i][2] = c[i * 3 + 2];
        } else if (type == "tRNS") {
            if (!idat.empty()) return false;
            if (ctype == 3) {
                if (!pal_len || int(cn) > pal_len) return false;
                for (uint32_t i = 0; i < cn; ++i) pal[i][3] = c[i];
            } else if (ctype == 0 && cn == 2) {
                has_key = true;
                // Transparent samples are stored in 16 bits, high byte first; at 8 bits a sample
                // the value is in the second byte.
                key[0] = key[1] = key[2] = c[1];
            } else if (ctype == 2 && cn == 6) {
                has_key = true;
                key[0] = c[1], key[1] = c[3], key[2] = c[5];
            } else {
                return false;
            }
        } else if (type == "IDAT") {
            if (ctype == 3 && !pal_len) return false;
            // Only pointers into the caller's data are kept, so that data must stay in place until
            // inflating is done.
            if (cn) idat.emplace_back(c, cn);
        }
        p += 12 + size_t(cn);
    }
    if (idat.empty()) return false;

    const size_t rb = size_t(w) * n;
    // Deflate packs at most about 1032 bytes into one: data too short for the
    // header's size is a broken or hostile file, left to stb to refuse
    // before the pixels are allocated.
    size_t idat_len = 0;
    for (const auto& chunk : idat) idat_len += chunk.second;
    // For 1000x1000 RGBA, 1000 * 4001 / 1032 is 3876, so fewer than 3812 bytes of image data are
    // turned away; the 64 is slack for tiny pictures.
    if (size_t(h) * (rb + 1) / 1032 > idat_len + 64) return false;
    // Must match the channel count that decode gives the image, as the buffer becomes its pixels
    // unchanged.
    const int out_n = channel < 0 && !map ? 4 : 1;
    std::vector<uint8_t> out(size_t(w) * size_t(h) * out_n);
    // One block for two rows, each with its leading filter byte. The first row is unfiltered
    // against the zeros, as PNG defines it.
    std::vector<uint8_t> rows(2 * (rb + 1), 0);
    uint8_t* prev = rows.data();          // filter byte, then the row before (zeros above the first)
    uint8_t* cur = rows.data() + rb + 1;

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    size_t next_chunk = 0;
    bool ok = true, ended = false;
    size_t o = 0;
    for (int y = 0; y < h && ok; ++y) {
        zs.next_out = cur;
        // Asks for exactly one row with its filter byte. The stream keeps its state between calls,
        // so a row may span several IDAT chunks and a chunk may hold many rows.
        zs.avail_out = uInt(rb + 1);
        while (zs.avail_out > 0) {
            if (zs.avail_in == 0) {
                // Input has run out with the row unfinished; the test after the loop turns that
                // into a failure.
                if (next_chunk == idat.size()) break;
                zs.next_in = const_cast<Bytef*>(idat[next_chunk].first);
                zs.avail_in = uInt(idat[next_chunk].second);
                ++next_chunk;
            }
            const int r = inflate(&zs, Z_NO_FLUSH);
            // The end may come together with the last bytes of the last row, so it is no error in
            // itself: the space left in the row decides.
            if (r == Z_STREAM_END) {
                ended = true;
                break;
            }
            // Z_BUF_ERROR only says that no progress was possible just now; the loop goes on and
            // supplies the next chunk.
            if (r != Z_OK && r != Z_BUF_ERROR) break;
        }
        if (zs.avail_out > 0) {
            ok = false;   // fewer pixels than the header says, or broken data
            break;
        }
        uint8_t* row = cur + 1;
        const uint8_t* up = prev + 1;
        // Each row names its own filter. The sums are cut to a byte on purpose: PNG filters work
        // modulo 256.
        switch (cur[0]) {
            case 0: break;
            case 1:
                // Starts at the second pixel, since the first has no left neighbour, and runs
                // forwards because each byte needs the already restored one before it.
                for (size_t i = size_t(n); i < rb; ++i) row[i] = uint8_t(row[i] + row[i - n]);
                break;
            case 2:
                for (size_t i = 0; i < rb; ++i) row[i] = uint8_t(row[i] + up[i]);
                break;
            case 3:
                for (size_t i = 0; i < rb; ++i) {
                    const int left = i >= size_t(n) ? row[i - n] : 0;
                    // The sum is an int, so it keeps its carry: left 200 and up 101 average to
                    // 150, where byte arithmetic would lose the ninth bit.
                    row[i] = uint8_t(row[i] + ((left + up[i]) >> 1));
                }
                break;
            case 4:
                for (size_t i = 0; i < rb; ++i) {
                    const int left = i >= size_t(n) ? row[i - n] : 0, corner = i >= size_t(n) ? up[i - n] : 0;
                    row[i] = uint8_t(row[i] + paeth(left, up[i], corner));
                }
                break;
            default: ok = false; break;
        }
        if (!ok) break;
        const uint8_t* s = row;
        for (int x = 0; x < w; ++x, s += n) {
            uint8_t v[4];
            switch (ctype) {
                // A grey equal to the tRNS value becomes fully transparent; without a key every
                // pixel is opaque.
                case 0: v[0] = v[1] = v[2] = s[0], v[3] = has_key && s[0] == key[0] ? 0 : 255; break;
                case 2:
                    v[0] = s[0], v[1] = s[1], v[2] = s[2];
                    v[3] = has_key && s[0] == key[0] && s[1] == key[1] && s[2] == key[2] ? 0 : 255;
                    break;
                case 3: std::memcpy(v, pal[s[0]], 4); break;
                case 4: v[0] = v[1] = v[2] = s[0], v[3] = s[1]; break;
                default: std::memcpy(v, s, 4); break;
            }
            if (out_n == 4) {
                std::memcpy(&out[o], v, 4);
                o += 4;
            } else {
                // Narrowed here, one pixel at a time. The map sees the full RGBA values, after
                // palette and transparency are applied, just as in the stb path.
                out[o++] = map ? (*map)(v[0], v[1], v[2], v[3]) : v[channel];
            }
        }
        // The restored row becomes the one above for the next pass, and the older buffer is
        // overwritten. Filters refer to restored bytes, so the swap has to follow the unfiltering.
        std::swap(prev, cur);
    }
    (void)ended;
    // Before the test of ok, so zlib's state is released on failure as well.
    inflateEnd(&zs);
    if (!ok) return false;
    // Results are handed over only on success; after a false return the caller's image is
    // untouched and stb can start afresh.
    px = std::move(out);
    w_out = w;
    h_out = h;
    return true;
}

}  // namespace

// The common path of all decoders: a channel of 0 to 3 keeps that channel, a map turns each pixel
// into one byte, and neither gives RGBA. The checks run from cheapest to dearest, and pixels are
// allocated only after the last of them.
std::optional<Image> Image::decode(const uint8_t* data, size_t len, int channel, const PixelMap* map,
                                   std::string* err) {
    if (!data || len == 0) {
        set_err(err, "empty data");
        return std::nullopt;
    }
    // stb takes the length as an int, so a larger one would be cut by the casts below.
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
    // decode_rows relies on this bound: it turns the header's sides into int and multiplies them
    // without checks of its own.
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) {
        set_err(err, "image size out of range: " + std::to_string(w) + "x" + std::to_string(h));
        return std::nullopt;
    }
    Image img;
    img.ch_ = channel < 0 && !map ? 4 : 1;
    if (decode_rows(data, channel, map, img.w_, img.h_, img.px_)) return img;
    // The final 4 makes stb expand every kind of PNG to RGBA, so the copies below can step by four
    // whatever n says.
    unsigned char* px = stbi_load_from_memory(data, int(len), &w, &h, &n, 4);
    if (!px) {
        const char* why = stbi_failure_reason();
        set_err(err, std::string("broken PNG: ") + (why ? why : "unknown"));
        return std::nullopt;
    }
    img.w_ = w;
    img.h_ = h;
    const size_t count = size_t(w) * size_t(h);
    if (img.ch_ == 4) {
        img.px_.assign(px, px + count * 4);
    } else if (map) {
        img.px_.resize(count);
        for (size_t i = 0; i < count; ++i) img.px_[i] = (*map)(px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]);
    } else {
        img.px_.resize(count);
        for (size_t i = 0; i < count; ++i) img.px_[i] = px[i * 4 + size_t(channel)];
    }
    // The buffer belongs to stb and is freed only after the pixels have been copied out.
    stbi_image_free(px);
    return img;
}

// Reads the whole file and walks its chunks, but decodes no pixels, so broken image data can still
// yield a size.
std::optional<std::pair<int, int>> Image::png_size(const std::string& path, std::string* err) {
    std::vector<uint8_t> data;
    if (!files::read_bytes(path, data)) {
        set_err(err, "cannot open " + path);
        return std::nullopt;
    }
    std::string why;
    int w = 0, h = 0, n = 0;
    if (!png_layout_ok(data.data(), data.size(), why) || data.size() > size_t(std::numeric_limits<int>::max()) ||
        !stbi_info_from_memory(data.data(), int(data.size()), &w, &h, &n) || w <= 0 || h <= 0 || w > MAX_SIDE ||
        h > MAX_SIDE) {
        // Only the layout check fills in a reason; the other tests leave it empty and share this
        // one.
        if (why.empty()) why = "no readable PNG header";
        log_warning("image", path + ": refused, " + why);
        set_err(err, path + ": " + why);
        return std::nullopt;
    }
    return std::make_pair(w, h);
}

namespace {

// Reads a file and passes its bytes to the given decoder. A file that can't be read is reported
// through err alone, so a caller may try optional files quietly; one that fails to decode is
// logged too.
template <class Decode>
std::optional<Image> load_file(const std::string& path, std::string* err, Decode decode) {
    std::vector<uint8_t> data;
    if (!files::read_bytes(path, data)) {
        set_err(err, "cannot open " + path);
        return std::nullopt;
    }
    std::string why;
    // The reason goes to a local string, so it can be logged even when the caller passed no err.
    auto img = decode(data, &why);
    if (!img) {
        // The file is there but broken: worth a line whatever the caller says.
        log_warning("image", path + ": refused, " + why);
        set_err(err, path + ": " + why);
    }
    return img;
}

}  // namespace

std::optional<Image> Image::load_channel(const std::string& path, int channel, std::string* err) {
    return load_file(path, err, [&](const std::vector<uint8_t>& d, std::string* why) {
        return decode_png_channel(d.data(), d.size(), channel, why);
    });
}

std::optional<Image> Image::load_mapped(const std::string& path, const PixelMap& map, std::string* err) {
    // The map is held by reference, which is enough because load_file runs the decoder before it
    // returns.
    return load_file(path, err, [&](const std::vector<uint8_t>& d, std::string* why) {
        return decode_png_mapped(d.data(), d.size(), map, why);
    });
}

std::optional<Image> Image::load_png(const std::string& path, std::string* err) {
    return load_file(path, err, [](const std::vector<uint8_t>& d, std::string* why) {
        return decode_png(d.data(), d.size(), why);
    });
}

std::optional<std::vector<uint8_t>> Image::encode_png() const {
    if (empty()) return std::nullopt;
    std::vector<uint8_t> out;
    // stb hands over the encoded bytes through this callback, with the vector as its context. It
    // captures nothing, which lets it convert to the plain function pointer that stb expects.
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    // The last number is the row stride in bytes; rows lie back to back without padding.
    if (!stbi_write_png_to_func(sink, &out, w_, h_, ch_, px_.data(), w_ * ch_) || out.empty()) return std::nullopt;
    return out;
}

bool Image::save_png(const std::string& path) const {
    auto data = encode_png();
    if (!data) return false;
    // Written beside the target and renamed, so a failed write never leaves half a file.
    std::string tmp = path + ".tmp";
    // The rename runs only after a complete write. If either step fails the temporary file is
    // removed and the caller gets false.
    if (!files::write_bytes(tmp, *data) || !files::rename(tmp, path)) {
        files::remove_file(tmp);
        return false;
    }
    return true;
}

void Image::fill(Color c) {
    const uint8_t v[4] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    if (ch_ == 1) {
        // One channel takes the red of the colour, as set_pixel does.
        std::fill(px_.begin(), px_.end(), v[0]);
        return;
    }
    for (size_t i = 0; i < px_.size(); i += 4) std::memcpy(&px_[i], v, 4);
}

void Image::fill_rect(int x, int y, int w, int h, Color c) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // The far edges come from the unclipped x and y, so the part outside is cut off, not shifted
    // in: x = -2 with w = 5 fills columns 0 to 2. An empty or negative size runs no loop.
    int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) set_pixel(xx, yy, c);
}

void Image::flip_vertical() {
    const size_t row = size_t(w_) * ch_;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends through a one-row buffer. Stopping at half keeps them from being
    // swapped back; with 5 rows, 0 and 4 then 1 and 3 change places and the middle one stays.
    for (int y = 0; y < h_ / 2; ++y) {
        uint8_t* a = &px_[size_t(y) * row];
        uint8_t* b = &px_[size_t(h_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace eng
