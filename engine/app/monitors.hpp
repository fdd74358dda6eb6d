#pragma once
// The engine's own monitors: what the program holds now, for developer runs
// that print memory and object figures. Read on the main thread.
#include <cstdint>

namespace eng {

struct Monitors {
    int64_t static_bytes = 0;    // heap in use by the program (the allocator's count)
    int64_t texture_bytes = 0;   // textures and render targets on the GPU
    int64_t buffer_bytes = 0;    // vertex and index buffers on the GPU
    int64_t video_bytes = 0;     // both of those
    int64_t objects = 0;         // nodes alive, in the tree or not
    int64_t nodes = 0;           // nodes in the running app's tree
    int64_t orphans = 0;         // nodes alive outside that tree

    // The figures now; without an app the GPU and tree figures are 0.
    static Monitors read();
};

}  // namespace eng
