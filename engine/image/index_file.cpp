/*
 * Turns RGBA pixels into palette indices, writes them out as a file and reads such a file back.
 * index_rgba and decode_indexed both yield an IndexedPixels, the form encode_indexed takes.
 * Failures return nullopt, with the reason put in err when the caller passed one. Decoding checks
 * the header fields before using sizes derived from them, and looks at the indices last.
 */
#include "engine/image/index_file.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/io/le_bytes.hpp"

namespace eng {

namespace {

constexpr char MAGIC[4] = {'P', 'I', 'D', 'X'};

using eng::le::get32;
using eng::le::put32;

void set_err(std::string* err, std::string why) {
    if (err) *err = std::move(why);
}

}  // namespace

std::optional<IndexedPixels> index_rgba(const uint8_t* rgba, int w, int h, std::string* err) {
    // The side limit keeps the byte offsets below within 16384 x 16384 x 4, or 2^30, which fits
    // even a 32-bit size_t.
    if (!rgba || w <= 0 || h <= 0 || w > INDEX_FILE_MAX_SIDE || h > INDEX_FILE_MAX_SIDE) {
        set_err(err, "size out of range: " + std::to_string(w) + "x" + std::to_string(h));
        return std::nullopt;
    }
    IndexedPixels out;
    out.w = w;
    out.h = h;
    const size_t n = size_t(w) * size_t(h);
    out.px.resize(n);
    std::unordered_map<uint32_t, uint8_t> seen;
    uint32_t last_key = 0;
    uint8_t last = 0;
    bool have_last = false;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = rgba + i * 4;
        // Alpha is part of the key, so pixels that differ only in alpha take separate palette
        // entries. Opaque red (255, 0, 0, 255) becomes 0xFF0000FF.
        const uint32_t key = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        // Pictures of few colours run in long stretches of one.
        if (have_last && key == last_key) {
            out.px[i] = last;
            continue;
        }
        auto it = seen.find(key);
        if (it == seen.end()) {
            if (seen.size() == 256) {
                set_err(err, "more than 256 colours");
                return std::nullopt;
            }
            // The size is read before the insert, so the first colour gets index 0 and the 256th
            // gets 255, the last that fits a byte. The palette grows in the same step, which keeps
            // entry and index matched.
            it = seen.emplace(key, uint8_t(seen.size())).first;
            out.palette.insert(out.palette.end(), p, p + 4);
        }
        out.px[i] = it->second;
        last_key = key;
        last = it->second;
        have_last = true;
    }
    return out;
}

// The caller must keep px at w x h bytes, since decode_indexed turns down a file whose length
// disagrees with its header.
std::vector<uint8_t> encode_indexed(const IndexedPixels& p) {
    const size_t pal = size_t(p.colours()) * 4;
    std::vector<uint8_t> out(INDEX_FILE_HEADER + pal + p.px.size());
    for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(MAGIC[i]);
    put32(out.data() + 4, INDEX_FILE_VERSION);
    put32(out.data() + 8, uint32_t(p.w));
    put32(out.data() + 12, uint32_t(p.h));
    put32(out.data() + 16, uint32_t(p.colours()));
    std::copy(p.palette.begin(), p.palette.begin() + ptrdiff_t(pal), out.begin() + ptrdiff_t(INDEX_FILE_HEADER));
    std::copy(p.px.begin(), p.px.end(), out.begin() + ptrdiff_t(INDEX_FILE_HEADER + pal));
    return out;
}

std::optional<IndexedPixels> decode_indexed(std::vector<uint8_t>&& file, std::string* err) {
    if (file.size() < INDEX_FILE_HEADER) {
        set_err(err, "too short for its header (" + std::to_string(file.size()) + " bytes)");
        return std::nullopt;
    }
    if (!std::equal(MAGIC, MAGIC + 4, file.begin())) {
        set_err(err, "not an indexed picture");
        return std::nullopt;
    }
    if (const uint32_t v = get32(file.data() + 4); v != INDEX_FILE_VERSION) {
        set_err(err, "version " + std::to_string(v) + ", this game reads " + std::to_string(INDEX_FILE_VERSION));
        return std::nullopt;
    }
    const uint32_t w = get32(file.data() + 8), h = get32(file.data() + 12), n = get32(file.data() + 16);
    if (w == 0 || h == 0 || w > uint32_t(INDEX_FILE_MAX_SIDE) || h > uint32_t(INDEX_FILE_MAX_SIDE)) {
        set_err(err, "size out of range: " + std::to_string(w) + "x" + std::to_string(h));
        return std::nullopt;
    }
    if (n == 0 || n > 256) {
        set_err(err, "colour count out of range: " + std::to_string(n));
        return std::nullopt;
    }
    const size_t pal = size_t(n) * 4, want = size_t(w) * size_t(h);
    // The palette test comes first so that the second subtraction can't wrap below zero. With 2
    // colours and 3 x 2 pixels, 8 palette bytes and 6 indices must follow the header, 34 bytes in
    // all.
    if (file.size() - INDEX_FILE_HEADER < pal || file.size() - INDEX_FILE_HEADER - pal != want) {
        set_err(err, std::to_string(file.size() - INDEX_FILE_HEADER) + " bytes for " + std::to_string(n) +
                         " colours and " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
        return std::nullopt;
    }
    IndexedPixels p;
    p.w = int(w);
    p.h = int(h);
    const auto pal_at = file.begin() + ptrdiff_t(INDEX_FILE_HEADER);
    p.palette.assign(pal_at, pal_at + ptrdiff_t(pal));
    // The palette is copied out by now, so the indices can slide to the front of the same buffer,
    // which then becomes px.
    file.erase(file.begin(), pal_at + ptrdiff_t(pal));
    // An index past the palette would read whatever the GPU's palette holds there.
    if (n < 256) {
        const uint8_t top = *std::max_element(file.begin(), file.end());
        if (top >= n) {
            set_err(err, "index " + std::to_string(top) + " past the " + std::to_string(n) + " colours");
            return std::nullopt;
        }
    }
    p.px = std::move(file);
    return p;
}

}  // namespace eng
