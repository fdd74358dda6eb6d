/*
 * Packs the two world pictures into one byte per pixel, puts a header in front of those bytes, and
 * reads such a file back. ground_from_rgba makes the bytes, encode_ground wraps them, and
 * decode_ground checks length, magic, version, sides and byte count before it hands out a Ground.
 * Writer and reader share the header offsets 4, 8 and 12, so they must change together.
 */
#include "scenes/garden_ground.hpp"

#include <algorithm>

#include "engine/io/le_bytes.hpp"
#include "scenes/garden_data.hpp"

namespace garden {

namespace {

constexpr char MAGIC[4] = {'G', 'R', 'N', 'D'};

using eng::le::get32;
using eng::le::put32;

void set_err(std::string* err, std::string why) {
    if (err) *err = std::move(why);
}

}  // namespace

std::vector<uint8_t> ground_from_rgba(const uint8_t* kind_rgba, const uint8_t* bg_rgba, int w, int h) {
    std::vector<uint8_t> out;
    if (!kind_rgba || w <= 0 || h <= 0) return out;
    const size_t n = size_t(w) * size_t(h);
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* k = kind_rgba + i * 4;
        uint8_t v = Kinds::classify(k[0], k[1], k[2]) & GROUND_KIND_BITS;
        // Without a background picture the bit stays clear. Red 120 over green 90 sets it, turning
        // kind 3 into 3 | 8 = 11; equal values do not.
        if (bg_rgba && bg_rgba[i * 4] > bg_rgba[i * 4 + 1]) v |= GROUND_SOIL_BIT;
        out[i] = v;
    }
    return out;
}

std::vector<uint8_t> encode_ground(int w, int h, const std::vector<uint8_t>& px) {
    std::vector<uint8_t> out(GROUND_HEADER + px.size());
    for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(MAGIC[i]);
    put32(out.data() + 4, GROUND_VERSION);
    put32(out.data() + 8, uint32_t(w));
    put32(out.data() + 12, uint32_t(h));
    std::copy(px.begin(), px.end(), out.begin() + ptrdiff_t(GROUND_HEADER));
    return out;
}

std::optional<Ground> decode_ground(std::vector<uint8_t>&& file, std::string* err) {
    if (file.size() < GROUND_HEADER) {
        set_err(err, "too short for its header (" + std::to_string(file.size()) + " bytes)");
        return std::nullopt;
    }
    if (!std::equal(MAGIC, MAGIC + 4, file.begin())) {
        set_err(err, "not a ground file");
        return std::nullopt;
    }
    if (const uint32_t v = get32(file.data() + 4); v != GROUND_VERSION) {
        set_err(err, "version " + std::to_string(v) + ", this game reads " + std::to_string(GROUND_VERSION));
        return std::nullopt;
    }
    const uint32_t w = get32(file.data() + 8), h = get32(file.data() + 12);
    if (w == 0 || h == 0 || w > uint32_t(GROUND_MAX_SIDE) || h > uint32_t(GROUND_MAX_SIDE)) {
        set_err(err, "size out of range: " + std::to_string(w) + "x" + std::to_string(h));
        return std::nullopt;
    }
    // The sides are limited by now, so the product is at most 16384 * 16384 = 2^28 and cannot
    // overflow. The first length check keeps the subtraction below from wrapping.
    const size_t want = size_t(w) * size_t(h);
    if (file.size() - GROUND_HEADER != want) {
        set_err(err, std::to_string(file.size() - GROUND_HEADER) + " bytes for " + std::to_string(w) + "x" +
                         std::to_string(h) + " pixels");
        return std::nullopt;
    }
    Ground g;
    g.w = int(w);
    g.h = int(h);
    file.erase(file.begin(), file.begin() + ptrdiff_t(GROUND_HEADER));
    g.px = std::move(file);
    return g;
}

}  // namespace garden
