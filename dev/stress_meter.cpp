// The stress run's figures.
#include "dev/stress_meter.hpp"

#include <malloc.h>

#include <algorithm>

#include "engine/node/node.hpp"
#include "engine/node/node_count.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/video/gl_painter.hpp"
#include "engine/video/painter.hpp"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for the sanitizer, while Clang answers through __has_feature. That call sits
// in an inner #if because a compiler without it could not parse the condition.
#define STRESS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRESS_ASAN 1
#endif
#endif
#ifdef STRESS_ASAN
// The sanitizer runtime's own count of the heap in use (its allocator replaces malloc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Counts the node itself and everything below it: a node with two leaves gives 3.
int64_t count_nodes(const eng::Node* n) {
    if (!n) return 0;
    int64_t c = 1;
    for (const auto& ch : n->children()) c += count_nodes(ch.get());
    return c;
}

}  // namespace

int64_t StressMeter::heap_bytes() {
#ifdef STRESS_ASAN
    // The sanitizer's allocator replaces malloc's, and keeps its own figure.
    return int64_t(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 mi = mallinfo2();
    // Large blocks that malloc maps on their own are missing from uordblks, so hblkhd is added.
    return int64_t(mi.uordblks + mi.hblkhd);
#endif
}

StressCounts StressMeter::measure(eng::SceneTree* tree, eng::Painter* painter) {
    StressCounts c;
    c.mem_bytes = heap_bytes();
    if (auto* gl = dynamic_cast<eng::GLPainter*>(painter)) c.vram_bytes = gl->video_bytes();
    const int64_t live = int64_t(eng::live_node_count());
    if (tree) {
        c.nodes = count_nodes(tree->root());
        for (const eng::Node* a : tree->autoloads()) c.nodes += count_nodes(a);
        c.objects = live + int64_t(tree->timer_count()) + int64_t(tree->tween_count());
    } else {
        c.objects = live;
    }
    // Keeps the orphans from going below zero: 102 nodes counted with 100 alive become 100 and no
    // orphans. Without a tree, nodes is 0 and every live node counts as an orphan.
    c.nodes = std::min(c.nodes, live);
    c.orphans = live - c.nodes;
    return c;
}
