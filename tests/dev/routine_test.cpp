// Checks written as routines: waits counted in frames, pictures of the frame
// just drawn, routines that await routines, and a routine that throws.
#include <filesystem>
#include <stdexcept>

#include "dev_fixture.hpp"

namespace {

class RoutineTest : public DevFixture {
protected:
    std::vector<std::string> seen;
    // Stamps each entry with the driver's frame, so the lists compared below check when a step ran
    // as well as the order.
    void note(const std::string& what) { seen.push_back(std::to_string(d->_f) + ":" + what); }

    // The text is taken by reference across a wait. That holds because the caller awaits the
    // routine in the same expression, which keeps the temporary alive; started and stored for
    // later, it would dangle.
    DevRoutine pause_then(const std::string& what, int n) {
        co_await d->_wait_frames(n);
        note(what);
    }
    DevRoutine check() {
        note("start");
        co_await d->_wait(0.05);   // three frames at 60 a second
        note("waited");
        co_await d->_wait(0.0);    // no wait at all
        note("no wait");
        co_await d->_att_shot("one");
        note(d->captures == 1 ? "after one" : "before one");
        co_await d->_att_shot("two");
        note(d->captures == 2 ? "after two" : "before two");
        co_await pause_then("inner", 2);
        note("outer");
    }
    // The error comes from an inner routine after a wait, so it has to travel out through the
    // awaiting one, whose note must never run.
    DevRoutine throws() {
        co_await d->_wait_frames(1);
        co_await thrower();
        note("never");
    }
    DevRoutine thrower() {
        co_await d->_wait_frames(1);
        throw std::runtime_error("no palm to swing at");
    }
};

TEST_F(RoutineTest, WaitsCountFramesPicturesComeAfterTheirDrawAndInnerRoutinesRunToTheirEnd) {
    bare();
    frames_until(1);
    d->start(check());
    // start runs the routine at once, up to its first wait, without needing another frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:start"}));
    EXPECT_TRUE(d->routines_running());
    frames_until(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:start", "4:waited", "4:no wait", "4:after one"}));
    // The second picture is asked for after frame 4 was drawn, so it has to wait for the draw of
    // frame 5.
    frame();
    EXPECT_EQ(seen.back(), "5:after two");
    frames_until(7);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:start", "4:waited", "4:no wait", "4:after one", "5:after two",
                                              "7:inner", "7:outer"}));
    EXPECT_FALSE(d->routines_running());
    EXPECT_TRUE(std::filesystem::exists(d->dir + "/one.png"));
    EXPECT_TRUE(std::filesystem::exists(d->dir + "/two.png"));
    EXPECT_TRUE(d->ends.empty());
}

TEST_F(RoutineTest, APictureOfAFrameThatIsNeverDrawnIsTakenAtTheNextFrameStep) {
    bare();
    frames_until(1);
    d->start(check());
    frames_until(3);
    tree.step(1.0 / 60.0);   // frame 4: the picture is asked for, no draw comes
    input.begin_frame();
    EXPECT_EQ(d->captures, 0);
    tree.step(1.0 / 60.0);
    EXPECT_EQ(d->captures, 1);
    // The late picture is taken before the new step counts its frame, so the note still carries 4.
    EXPECT_EQ(seen.back(), "4:after one");
}

TEST_F(RoutineTest, AnErrorInsideARoutineEndsTheRunWithItsMessageAndExitCodeOne) {
    bare();
    frames_until(1);
    d->start(throws());
    // Started in frame 1, the two waits of one frame each put the throw in frame 3, well before
    // this limit.
    frames_until(5);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(d->routines_running());
    EXPECT_EQ(d->ends, (std::vector<int>{1}));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no palm to swing at"), std::string::npos);
}

}  // namespace
