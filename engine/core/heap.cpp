#include "engine/core/heap.hpp"

#include <cstdlib>   // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void tune_heap() {
#if defined(__GLIBC__)
    // 128 KiB: glibc's own starting value, kept from rising with each big free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace eng
