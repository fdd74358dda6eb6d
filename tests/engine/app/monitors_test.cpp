// The engine's monitors count the nodes alive, in a tree or orphaned, and the heap.
#include <memory>

#include <gtest/gtest.h>

#include "engine/app/monitors.hpp"
#include "engine/node/node.hpp"

TEST(Monitors, ObjectsFollowTheNodesAliveAndTheHeapIsCounted) {
    const eng::Monitors before = eng::Monitors::read();
    EXPECT_GT(before.static_bytes, 0);
    {
        auto a = std::make_unique<eng::Node>("a");
        a->add_child<eng::Node>("b");
        auto orphan = std::make_unique<eng::Node>("c");
        const eng::Monitors m = eng::Monitors::read();
        EXPECT_EQ(m.objects, before.objects + 3);
        // Without a running app there is no tree and no GPU to count.
        EXPECT_EQ(m.video_bytes, m.texture_bytes + m.buffer_bytes);
        EXPECT_GE(m.orphans, 3);
    }
    EXPECT_EQ(eng::Monitors::read().objects, before.objects);
}
