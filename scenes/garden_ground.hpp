#pragma once
// The isles' ground file, "garden_ground.raw": the terrain kind and the soil
// of every world pixel, one byte each, worked out by the bake from
// garden_kind and garden_bg. The scene reads it straight into the buffer it
// keeps, with no picture decoded. Little-endian layout:
//
//     "GRND"   uint32 version   uint32 width   uint32 height
//     width x height bytes, rows from the top:
//         bits 0-2 the kind (Kinds::classify of garden_kind's pixel)
//         bit 3    soil (garden_bg's red above its green)
//
// Plain standard C++ (no engine, no GL), so the bake builds it too and any
// thread may read a file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace garden {

constexpr uint8_t GROUND_KIND_BITS = 0x07, GROUND_SOIL_BIT = 0x08;
constexpr uint32_t GROUND_VERSION = 1;
constexpr size_t GROUND_HEADER = 16;
constexpr int GROUND_MAX_SIDE = 16384;

struct Ground {
    int w = 0, h = 0;
    std::vector<uint8_t> px;   // w x h bytes
};

// The ground bytes of two RGBA8 pictures of w x h pixels (rows from the top).
std::vector<uint8_t> ground_from_rgba(const uint8_t* kind_rgba, const uint8_t* bg_rgba, int w, int h);

// The file: header and bytes. `px` must hold w x h bytes.
std::vector<uint8_t> encode_ground(int w, int h, const std::vector<uint8_t>& px);

// The file's ground, its bytes moved into the result (no second copy).
// nullopt, and the reason in `err`, for anything but a whole file of this
// version: another magic or version, sides out of range, too few or too
// many bytes for its sides.
std::optional<Ground> decode_ground(std::vector<uint8_t>&& file, std::string* err = nullptr);

}  // namespace garden
