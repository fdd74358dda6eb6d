/*
 * Checks that a connection handle controls its slot: dropping it disconnects, it may outlive its
 * signal, and a blocked signal skips its slots without losing them.
 */
#include <gtest/gtest.h>
#include "engine/core/signal.hpp"

TEST(Signal, DroppedHandleEndsConnection) {
    eng::Signal<int> s;
    int got = 0;
    {
        auto c = s.connect([&](int v) { got += v; });
        s.emit(2);
    }
    s.emit(5);
    EXPECT_EQ(got, 2);
    EXPECT_EQ(s.connection_count(), 0u);
}

TEST(Signal, HandleOutlivingSignalIsHarmless) {
    eng::Connection c;
    {
        eng::Signal<> s;
        c = s.connect([] {});
    }
    EXPECT_FALSE(c.connected());
    c.disconnect();
}

TEST(Signal, BlockedSignalReachesNoSlotAndKeepsItsConnections) {
    eng::Signal<int> s;
    int got = 0;
    auto c = s.connect([&](int v) { got += v; });
    // set_blocked returns the previous state, hence false here and true when the block is lifted.
    EXPECT_FALSE(s.set_blocked(true));
    s.emit(3);
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(c.connected());
    EXPECT_TRUE(s.set_blocked(false));
    s.emit(4);
    EXPECT_EQ(got, 4);
}
