#pragma once
// Bytes from the system's random source (for ids and seeds), not the
// game's seedable Rng.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng::os {

// Fills buf; false when no system source could deliver (buf then undefined).
bool random_bytes(void* buf, size_t n);
uint64_t random_u64();
// n random bytes as 2n lower-case hex digits; "" on failure.
std::string random_hex(size_t n);

}  // namespace eng::os
