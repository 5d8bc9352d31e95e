/*
 * Tests the record of frame timings. A capture adds one entry for each frame completed since the
 * previous capture, and timings injected by a test wait for the next capture before they can be
 * read. Reading fills the caller's array from the newest entry back and returns how many were
 * written, limited by the array and by the number kept.
 */
#include "platform/engine/frame_timing.h"

#include <array>

#include <gtest/gtest.h>

#include "tests/support/engine/stepped_player.h"

namespace {

using engine::FrameTiming;
using engine::FrameTimingManager;

class FrameTimingTest : public nibtest::PlayerTest {
protected:
    // Stands in for real time, so the CPU time measured is what a test advances.
    nibtest::ManualClock clock;
};

TEST_F(FrameTimingTest, MeasuresCpuTimeBetweenCapturesAndReportsNoGpuTime) {
    std::array<FrameTiming, 4> out{};
    FrameTimingManager::CaptureFrameTimings(); // starts the measurement only
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(out), 0u);

    // The clock moves 30 ms and two frames complete before the next capture, so each entry gets 30
    // / 2 = 15 ms.
    clock.Advance(0.030);
    player.Step(0.015, 2);
    FrameTimingManager::CaptureFrameTimings();
    FrameTimingManager::CaptureFrameTimings(); // no frame completed since: nothing new
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(out), 2u);
    EXPECT_NEAR(out[0].cpuFrameTime, 15.0, 1e-9);
    EXPECT_NEAR(out[1].cpuFrameTime, 15.0, 1e-9);
    EXPECT_EQ(out[0].gpuFrameTime, 0.0);
    EXPECT_FALSE(FrameTimingManager::IsGpuTimeAvailable());
}

TEST_F(FrameTimingTest, InjectedTimingsAppearAtTheNextCaptureNewestFirst) {
    FrameTimingManager::InjectForTests({1.0, 10.0});
    FrameTimingManager::InjectForTests({2.0, 20.0});
    std::array<FrameTiming, 1> one{};
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(one), 0u);
    FrameTimingManager::CaptureFrameTimings();
    FrameTimingManager::InjectForTests({3.0, 30.0});
    FrameTimingManager::CaptureFrameTimings();

    std::array<FrameTiming, 5> out{};
    // All three fit into the five slots. Newest first puts 3.0 at index 0 and the timing injected
    // first, with a GPU time of 10.0, at index 2.
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(out), 3u);
    EXPECT_EQ(out[0].cpuFrameTime, 3.0);
    EXPECT_EQ(out[2].gpuFrameTime, 10.0);
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(one), 1u);
    EXPECT_EQ(one[0].cpuFrameTime, 3.0);
    EXPECT_TRUE(FrameTimingManager::IsGpuTimeAvailable());
}

TEST_F(FrameTimingTest, KeepsOnlyTheLatestTimings) {
    // Three more than are kept, so the values 0, 1 and 2 drop out: the newest is total - 1 and the
    // oldest left is 3.
    const auto total = FrameTimingManager::kMaxTimings + 3;
    for (std::size_t i = 0; i < total; ++i) {
        FrameTimingManager::InjectForTests({static_cast<double>(i), 0.0});
    }
    FrameTimingManager::CaptureFrameTimings();
    // The array has room for all the injected timings, so the count returned shows the limit of
    // the record and not that of the array.
    std::array<FrameTiming, FrameTimingManager::kMaxTimings + 3> out{};
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(out), FrameTimingManager::kMaxTimings);
    EXPECT_EQ(out[0].cpuFrameTime, static_cast<double>(total - 1));
    EXPECT_EQ(out[FrameTimingManager::kMaxTimings - 1].cpuFrameTime, 3.0);
}

} // namespace
