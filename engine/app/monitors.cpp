/*
 * Takes a snapshot of heap, GPU and node figures, leaving at 0 those whose source is absent.
 */
#include "engine/app/monitors.hpp"

#include <malloc.h>

#include "engine/app/app.hpp"
#include "engine/node/node.hpp"
#include "engine/node/node_count.hpp"
#include "engine/video/gl_painter.hpp"
#include "engine/node/scene_tree.hpp"

namespace eng {

namespace {
int64_t count_nodes(const Node* n) {
    if (!n) return 0;
    int64_t k = 1;
    for (const auto& c : n->children()) k += count_nodes(c.get());
    return k;
}
}  // namespace

Monitors Monitors::read() {
    Monitors m;
#if defined(__GLIBC__)
    const struct mallinfo2 mi = mallinfo2();
    // Blocks the allocator maps directly are counted in hblkhd, not in uordblks, so both are
    // needed.
    m.static_bytes = int64_t(mi.uordblks + mi.hblkhd);
#endif
    m.objects = int64_t(live_node_count());
    if (App* app = App::current()) {
        // The null painter of a headless run holds nothing on a GPU.
        if (const auto* gl = dynamic_cast<const GLPainter*>(&app->painter())) {
            const GLPainter::GpuBytes g = gl->gpu_bytes();
            m.texture_bytes = g.textures;
            m.buffer_bytes = g.buffers;
        }
        m.nodes = count_nodes(app->tree().root());
    }
    m.video_bytes = m.texture_bytes + m.buffer_bytes;
    // With 12 nodes alive and 9 in the tree, 3 are orphans; the test keeps the figure from going
    // negative.
    m.orphans = m.objects > m.nodes ? m.objects - m.nodes : 0;
    return m;
}

}  // namespace eng
