#pragma once
// A picture of at most 256 colours kept as one byte a pixel and a palette:
// a quarter of its RGBA size on both sides of the GPU, and read without a
// PNG decode. Little-endian file layout:
//
//     "PIDX"   uint32 version   uint32 width   uint32 height   uint32 colours
//     colours x 4 bytes (r, g, b, a)
//     width x height bytes, rows from the top, each a palette index
//
// Plain standard C++ (no GL, no engine state), so the asset bake writes it
// with the same code the game reads it with, and any thread may decode one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

constexpr uint32_t INDEX_FILE_VERSION = 1;
constexpr size_t INDEX_FILE_HEADER = 20;
constexpr int INDEX_FILE_MAX_SIDE = 16384;

struct IndexedPixels {
    int w = 0, h = 0;
    std::vector<uint8_t> palette;   // 4 bytes (r, g, b, a) a colour, at most 256 colours
    std::vector<uint8_t> px;        // w x h indices, each below the palette's count
    int colours() const { return int(palette.size() / 4); }
};

// The palette and indices of an RGBA8 picture, colours in order of first
// appearance; nullopt (and why) for more than 256 colours or a bad size.
std::optional<IndexedPixels> index_rgba(const uint8_t* rgba, int w, int h, std::string* err = nullptr);

// The file: header, palette and indices.
std::vector<uint8_t> encode_indexed(const IndexedPixels& p);

// The file's picture, its bytes moved into the result (no second copy).
// nullopt, and the reason in `err`, for anything but a whole file of this
// version: another magic or version, sides or colour count out of range,
// too few or too many bytes, an index past the palette.
std::optional<IndexedPixels> decode_indexed(std::vector<uint8_t>&& file, std::string* err = nullptr);

}  // namespace eng
