/*
 * Checks two parts of the main loop: the pacing of frames and the announcing of pauses. FramePacer
 * is asked how long to wait and is then told when the frame really started, which sets the due
 * time of the next one. Application keeps its pause handlers and pause state in static calls, so
 * they outlive a single test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Application.h"
#include "platform/render/FramePacer.h"

namespace ff {
namespace {

TEST(FramePacerTest, WaitsOutTheRestOfEachPeriodWithoutPayingBackLateFrames) {
    FramePacer pacer(100);  // 10 ms frames
    EXPECT_DOUBLE_EQ(pacer.WaitBefore(0), 0) << "the first frame starts at once";
    pacer.FrameStarted(1.000);
    struct Step {
        double now, wait, startedAt;
    };
    const Step steps[] = {
        {1.004, 0.006, 1.010},  // a quick frame waits for its period
        {1.010, 0.010, 1.020},  // on time: the cadence holds exactly
        {1.055, 0.000, 1.055},  // a late frame starts at once...
        {1.056, 0.009, 1.065},  // ...and the cadence restarts from it, rather than rushing to catch up
    };
    for (const Step& s : steps) {
        EXPECT_NEAR(pacer.WaitBefore(s.now), s.wait, 1e-9) << "at " << s.now;
        // The start time has to be reported after each wait. After the late start at 1.055 the
        // next frame is due at 1.065, so at 1.056 the wait is 9 ms.
        pacer.FrameStarted(s.startedAt);
    }
    EXPECT_DOUBLE_EQ(FramePacer(0).WaitBefore(5), 0) << "no cap, no wait";
}

class ApplicationTest : public ::testing::Test {
protected:
    // The handlers go first, because SetPaused(false) could otherwise call lambdas whose captured
    // locals ended with the test body.
    void TearDown() override {
        for (int id : ids) Application::RemovePauseHandler(id);
        Application::SetPaused(false);
    }
    std::vector<int> ids;
};

TEST_F(ApplicationTest, TellsHandlersInOrderOnlyWhenThePauseStateChanges) {
    std::vector<std::string> told;
    ids.push_back(
        Application::AddPauseHandler([&](bool p) { told.push_back(std::string("a") + (p ? "+" : "-")); }));
    ids.push_back(
        Application::AddPauseHandler([&](bool p) { told.push_back(std::string("b") + (p ? "+" : "-")); }));
    Application::SetPaused(true);
    Application::SetPaused(true);
    EXPECT_TRUE(Application::paused());
    Application::SetPaused(false);
    EXPECT_EQ(told, (std::vector<std::string>{"a+", "b+", "a-", "b-"}));
}

TEST_F(ApplicationTest, AHandlerMayRemoveItselfWhileBeingTold) {
    int calls = 0;
    // Declared before the handler and captured by reference, so the handler sees the id assigned
    // once AddPauseHandler has returned.
    int self = 0;
    self = Application::AddPauseHandler([&](bool) {
        ++calls;
        Application::RemovePauseHandler(self);
    });
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ff
