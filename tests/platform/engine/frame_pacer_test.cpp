/*
 * Tests the count of work in flight and the pacer that holds game time to real time while there is
 * such work. A token adds to the count from Begin until End or its destruction. The pacer is
 * called before each frame and waits through a callback, which here moves a manual clock instead
 * of sleeping, so a test can end the work in the middle of a wait.
 */
#include "platform/engine/frame_pacer.h"

#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/in_flight.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::InFlight;
using engine::InFlightToken;

TEST(InFlightToken, CountsOnceFromBeginUntilEndOrDestruction) {
    // The count is shared by the whole process, so the checks compare with its value at the start
    // and not with zero.
    const int before = InFlight::Count();
    InFlightToken first;
    EXPECT_EQ(InFlight::Count(), before) << "not counted until it begins";
    first.Begin();
    first.Begin();
    {
        InFlightToken second;
        second.Begin();
        EXPECT_EQ(InFlight::Count(), before + 2);
    }
    // The second token never called End; leaving the block destroyed it and took its share off the
    // count.
    EXPECT_EQ(InFlight::Count(), before + 1);
    first.End();
    first.End();
    EXPECT_EQ(InFlight::Count(), before);
}

TEST(FramePacer, HoldsGameTimeToRealTimeOnlyWhileWorkIsInFlight) {
    struct Case {
        const char* name;
        bool work;                    // work is in flight when the paced frames begin
        int freeFrames;               // frames run before it begins
        std::optional<double> answer; // the real time at which the work ends
        double frameCost;             // real time each frame takes to run
        std::vector<double> starts;   // the real times at which the three frames of 0.1 s start
        int waits;
    };
    // With an answer at 0.15 the first frame waits its full 0.1, the second wait is cut short at
    // 0.15 and the third frame runs freely, so there are two waits. With frames that cost 0.25,
    // the first starts at 0.1 and ends at 0.35; the second was due at 0.2, so it starts at once,
    // and so does the third.
    const std::vector<Case> cases = {
        {"nothing in flight", false, 0, std::nullopt, 0.0, {0.0, 0.0, 0.0}, 0},
        {"work that never ends", true, 0, std::nullopt, 0.0, {0.1, 0.2, 0.3}, 3},
        {"game time run ahead freely is not owed", true, 50, std::nullopt, 0.0, {0.1, 0.2, 0.3}, 3},
        {"an early answer ends the wait", true, 0, 0.03, 0.0, {0.03, 0.03, 0.03}, 1},
        {"an answer during the second frame's wait", true, 0, 0.15, 0.0, {0.1, 0.15, 0.15}, 2},
        {"frames slower than real time", true, 0, std::nullopt, 0.25, {0.1, 0.35, 0.6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nibtest::ManualClock clock;
        InFlightToken work;
        int waits = 0;
        // Sleeps through the wait, unless the answer comes first.
        engine::FramePacer pacer([&](double seconds) {
            ++waits;
            // The answer falls within this wait, so the clock moves only up to it and the work
            // ends there. The pacer must accept a wait that returns early.
            if (c.answer && *c.answer <= clock.Now() + seconds) {
                clock.Advance(*c.answer - clock.Now());
                work.End();
                return;
            }
            clock.Advance(seconds);
        });
        for (int i = 0; i < c.freeFrames; ++i) {
            pacer.BeforeFrame(0.1);
        }
        if (c.work) {
            work.Begin();
        }
        std::vector<double> starts;
        for (int i = 0; i < 3; ++i) {
            pacer.BeforeFrame(0.1);
            starts.push_back(clock.Now());
            clock.Advance(c.frameCost);
        }
        // Sums such as 0.1 + 0.1 + 0.1 are not exact in binary, hence the tolerance.
        EXPECT_THAT(starts, testing::Pointwise(testing::DoubleNear(1e-9), c.starts));
        EXPECT_EQ(waits, c.waits);
    }
}

} // namespace
