/*
 * Tests the performance module: frame rate over a window of wall-clock time, CPU and GPU frame
 * times, their on-screen labels and a forced script collection. The switches add and remove
 * components on the module's root object, and the module reports what these have measured. Tests
 * drive time frame by frame, then read numbers from the module and the drawn labels from
 * GUI::Labels().
 */
#include "framework/perf/default_perf.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "framework/perf/mirel_monitor.h"
#include "platform/engine/screen.h"
#include "tests/framework/perf/perf_fixture.h"

namespace {

using engine::ui::GUI;
using MirelFramework::FPSBehaviour;
using MirelFramework::FPSGUI;
using MirelFramework::FrameTimingSample;

class DefaultPerfTest : public perftest::PerfTest {
protected:
    // frames frames whose last one comes windowMs after the first.
    void Window(int frames, std::int64_t windowMs) {
        // This frame opens the window, the loop adds frames without letting time pass, and the
        // last one brings all the time. For ten frames that is 1 + 8 + 1, so frames must be at
        // least 2.
        Frame(16);
        for (int i = 0; i < frames - 2; ++i) {
            Frame(0);
        }
        Frame(windowMs);
    }
};

TEST_F(DefaultPerfTest, CountsFramesPerWholeSecondOfWallClock) {
    struct Case {
        std::int64_t windowMs;
        int expected;
    };
    // Ten frames; more than 1000 ms closes the window, which divides by its whole seconds.
    const Case cases[] = {{1000, 0}, {1001, 10}, {1999, 10}, {2000, 5}, {3500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowMs);
        perf = std::make_shared<MirelFramework::DefaultPerf>();
        MakeHost();
        Window(10, c.windowMs);
        // At exactly 1000 ms the window is still open and the count stays 0. Both 1001 and 1999
        // hold one whole second, giving 10; 2000 gives 10 / 2 = 5, and 3500 gives 10 / 3 = 3.
        EXPECT_EQ(perf->FPSCount(), c.expected);
        // Called by hand so that no host or open window reaches the next case. The framework calls
        // it once more after the last case, so it has to bear a second run.
        TearDown();
    }
}

TEST_F(DefaultPerfTest, ACountedWindowStartsTheNextOne) {
    MakeHost();
    Window(10, 1001);
    // The frame that closed the first window also starts this one but is not counted again: 4 + 1
    // frames over 2 seconds give 2, whereas six would give 3.
    for (int i = 0; i < 4; ++i) {
        Frame(0);
    }
    Frame(2000); // five frames over two seconds
    EXPECT_EQ(perf->FPSCount(), 2);
    ASSERT_NE(perf->Root(), nullptr);
    EXPECT_EQ(perf->Root()->Parent(), root.get());
    EXPECT_NE(perf->Root()->GetComponent<FPSBehaviour>(), nullptr);
}

TEST_F(DefaultPerfTest, FrameRateLabelIsSizedForTheDisplayAndColouredByRate) {
    engine::Display::SetCurrentResolution({1880, 3340, 60});
    MakeHost();
    perf->SetIsShowFPS(true);
    // Switching on twice must not add a second component, which would draw the label twice.
    perf->SetIsShowFPS(true);
    EXPECT_EQ(perf->Root()->GetComponents<FPSGUI>().size(), 1u);

    // The 1.5 seconds count as one, so the rate equals the number of frames. 41 is drawn in green
    // and 40 in red, which puts the limit between them.
    Window(41, 1500);
    ASSERT_EQ(GUI::Labels().size(), 1u);
    const engine::ui::GUILabel label = GUI::Labels()[0];
    EXPECT_EQ(label.text, "fps:41");
    EXPECT_EQ(label.style.fontSize, 56);
    EXPECT_EQ(label.style.fontStyle, engine::ui::FontStyle::Bold);
    EXPECT_EQ(label.style.alignment, engine::ui::TextAnchor::MiddleCenter);
    EXPECT_EQ(label.style.textColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(label.position, (engine::Rect{1880 - 440, 3340 - 100, 220, 50}));

    Window(40, 1500);
    EXPECT_EQ(GUI::Labels()[0].text, "fps:40");
    EXPECT_EQ(GUI::Labels()[0].style.textColor, (engine::Color{1, 0, 0, 1}));

    perf->SetIsShowFPS(false);
    // This component is gone at once, unlike the timing sampler, which stays until the frame ends.
    EXPECT_EQ(perf->Root()->GetComponent<FPSGUI>(), nullptr);
    EXPECT_FALSE(perf->IsShowFPS());
    Frame();
    EXPECT_TRUE(GUI::Labels().empty());
}

TEST_F(DefaultPerfTest, LabelsUseTheScreenSizeInTheEditor) {
    engine::Application::SetIsEditor(true);
    // Screen and display differ on purpose, so the result tells which one was used. The width is
    // half the display's but the height is not.
    engine::Screen::SetSize(940, 1000);
    engine::Display::SetCurrentResolution({1880, 3340, 60});
    perf->SetIsShowFPS(true); // before initialisation: stored, applied when the module starts
    MakeHost();
    Frame();
    ASSERT_EQ(GUI::Labels().size(), 1u);
    // The font and the offsets from the corner scale with the width: 56 becomes 28, and 440 and
    // 100 become 220 and 50. The label's own size of 220 x 50 does not scale.
    EXPECT_EQ(GUI::Labels()[0].style.fontSize, 28);
    EXPECT_EQ(GUI::Labels()[0].position, (engine::Rect{720, 950, 220, 50}));
}

TEST_F(DefaultPerfTest, FrameTimesAreMinusOneUntilThreeTimingsAndAfterSamplingStops) {
    engine::Display::SetCurrentResolution({1880, 3340, 60});
    MakeHost();
    EXPECT_FALSE(perf->IsShowFrameTiming());
    perf->SetIsShowFrameTiming(true); // no sampler: ignored
    EXPECT_FALSE(perf->IsShowFrameTiming());

    perf->EnableFrameTime(true);
    perf->EnableFrameTime(true);
    EXPECT_EQ(perf->Root()->GetComponents<FrameTimingSample>().size(), 1u);
    // Two timings are too few, and -1 stands for "no value yet". The third makes the times ready,
    // and they are its own, rounded: 12.4 gives 12, where an average with the two nines would give
    // 10.
    engine::FrameTimingManager::InjectForTests({9.0, 9.0});
    engine::FrameTimingManager::InjectForTests({9.0, 9.0});
    Frame();
    EXPECT_FALSE(perf->IsFrameTimeReady());
    EXPECT_EQ(perf->CPUFrameTime(), -1);
    EXPECT_EQ(perf->GPUFrameTime(), -1);

    engine::FrameTimingManager::InjectForTests({12.4, 3.6});
    Frame();
    EXPECT_TRUE(perf->IsFrameTimeReady());
    EXPECT_EQ(perf->CPUFrameTime(), 12);
    EXPECT_EQ(perf->GPUFrameTime(), 4);
    ASSERT_EQ(GUI::Labels().size(), 1u);
    const engine::ui::GUILabel label = GUI::Labels()[0];
    EXPECT_EQ(label.text, "cpu:12ms  gpu:4ms");
    EXPECT_EQ(label.style.fontSize, 70);
    EXPECT_EQ(label.style.textColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(label.position, (engine::Rect{1880 - 800, 3340 - 140, 200, 30}));

    // Nothing switched the label on after the sampler was added, so enabling the sampler did that
    // too.
    EXPECT_TRUE(perf->IsShowFrameTiming());
    perf->SetIsShowFrameTiming(false);
    Frame();
    EXPECT_TRUE(GUI::Labels().empty());

    // Readers get -1 at once although the component lives until the frame ends, so its presence
    // does not tell whether sampling is on.
    perf->EnableFrameTime(false);
    EXPECT_EQ(perf->CPUFrameTime(), -1);
    EXPECT_FALSE(perf->IsShowFrameTiming());
    EXPECT_NE(perf->Root()->GetComponent<FrameTimingSample>(), nullptr); // gone at the end of the frame
    Frame();
    EXPECT_EQ(perf->Root()->GetComponent<FrameTimingSample>(), nullptr);
}

TEST_F(DefaultPerfTest, FrameTimesRoundHalfToEvenAndUnconvertibleValuesGiveZeros) {
    struct Case {
        double cpu;
        double gpu;
        int expectedCpu;
        int expectedGpu;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4. A NaN, or a value beyond int such as
    // 3e9, turns both numbers to zero, even the one that would convert. 2147483647.4 still fits,
    // as it rounds down.
    const Case cases[] = {
        {2.5, 3.5, 2, 4},
        {-0.5, 0.49, 0, 0},
        {7.0, nan, 0, 0},
        {3e9, 1.0, 0, 0},
        {1.0, 2147483647.4, 1, 2147483647},
    };
    MakeHost();
    perf->EnableFrameTime(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cpu);
        // Three timings are the least that makes the times ready.
        for (int i = 0; i < 3; ++i) {
            engine::FrameTimingManager::InjectForTests({c.cpu, c.gpu});
        }
        Frame();
        EXPECT_EQ(perf->CPUFrameTime(), c.expectedCpu);
        EXPECT_EQ(perf->GPUFrameTime(), c.expectedGpu);
    }
}

TEST_F(DefaultPerfTest, GCCollectRunsAFullScriptCollectionThatTheMonitorCounts) {
    nibtest::ManualClock clock;
    MakeHost(true);
    perf->GCCollect(); // no runtime yet: nothing
    js->InitEnv();
    ASSERT_NE(js->JsEnv(), nullptr);
    // Only growth is checked, since the runtime may also collect by itself; the exact number is
    // not fixed.
    const auto before = js->JsEnv()->GetHeapStats().majorGcCount;

    MirelFramework::MirelMonitor monitor;
    monitor.Begin("collect");
    perf->GCCollect();
    // The clock moves between Begin and End, so the elapsed time is known. The tolerance allows
    // for float rounding.
    clock.Advance(1.5);
    const MirelFramework::MonitorData data = monitor.End();

    EXPECT_GT(js->JsEnv()->GetHeapStats().majorGcCount, before);
    EXPECT_EQ(data.Name, "collect");
    EXPECT_GE(data.GCCount, 1);
    EXPECT_NEAR(data.Elapsed, 1.5f, 0.01f);
}

} // namespace
