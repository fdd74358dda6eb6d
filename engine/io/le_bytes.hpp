#pragma once
// Little-endian 32-bit fields of the baked binary files (the ground table,
// the indexed pictures): the same bytes whatever machine bakes or reads them.
#include <cstdint>

namespace eng::le {

inline void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

inline uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace eng::le
