#pragma once
// What the stress run reports as it goes: the heap memory in use, the video
// memory the painter holds, the objects alive, the nodes in the tree and the
// nodes alive outside it (orphans, which should not grow from round to round).
#include <cstdint>

namespace eng { class SceneTree; class Painter; }

struct StressCounts {
    int64_t mem_bytes = 0;    // heap in use by the process
    int64_t vram_bytes = 0;   // textures on the GPU
    int64_t objects = 0;      // nodes alive, timers and tweens
    int64_t nodes = 0;        // nodes inside the tree (autoloads and their children included)
    int64_t orphans = 0;      // nodes alive outside the tree
};

class StressMeter {
public:
    // Null tree or painter count as nothing of theirs.
    static StressCounts measure(eng::SceneTree* tree, eng::Painter* painter);
    static int64_t heap_bytes();
    static int64_t mib(int64_t bytes) { return bytes / (1024 * 1024); }
};
